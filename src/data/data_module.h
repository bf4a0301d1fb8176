#pragma once
// The shared data module `dm`: the named queries over the data folder, the office information of
// the registrant in use, the hand-over fields between windows, and the services every window calls.

#include "data/backup_store.h"
#include "data/dialect.h"
#include "data/listing_record.h"
#include "data/office_settings.h"
#include "data/sql_query.h"

#include <QDate>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <functional>

class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(QObject *parent = nullptr);
    ~Tdm() override;

    // Queries over the alias (their design statements; windows set their own before use).
    SqlQuery qry_mamul{QStringLiteral("qry_mamul")};
    SqlQuery procQry{QStringLiteral("procQry")};
    SqlQuery getMAXQry{QStringLiteral("getMAXQry"),
                       dialect::nextNumber(QStringLiteral("mamul_table"), QStringLiteral("Id_seq"))};
    SqlQuery getCustMAXQry{QStringLiteral("getCustMAXQry"),
                           dialect::nextNumber(QStringLiteral("cust_table"), QStringLiteral("Num"))};
    SqlQuery getSchMAXQry{QStringLiteral("getSchMAXQry"),
                          dialect::nextNumber(QStringLiteral("Scedule"), QStringLiteral("SCode"))};
    SqlQuery tbl_id{QStringLiteral("tbl_id"), QStringLiteral("select * from id_table")};
    SqlQuery qry_user{QStringLiteral("qry_user"), QStringLiteral("select * from id_table")};
    SqlQuery qry_cust{QStringLiteral("qry_cust"), QStringLiteral("select * from cust_table")};
    SqlQuery tbl_cust{QStringLiteral("tbl_cust"), QStringLiteral("select * from cust_table")};
    SqlQuery all_qry{QStringLiteral("all_qry")};
    SqlQuery qry_zip{QStringLiteral("qry_zip"), QStringLiteral("select ZIPCODE,SIDO,GUGUN,DONG,BUNJI,GITA,ADDR\n"
                                                               " from ZIPCODE where DONG = :P_DONG")};
    SqlQuery qry_gugun{QStringLiteral("qry_gugun"), QStringLiteral("select  sigun from SIGUN where sido = :sido")};
    SqlQuery qry_umd{QStringLiteral("qry_umd"),
                     QStringLiteral("select  umd from UMD where sido = :sido and sigun = :sigun")};
    SqlQuery SchTable{QStringLiteral("SchTable")};

    // Office information of the registrant in use.
    QString LoginId, BackupOnExit, SpecUploadDefault, SortByInputOrder, ActiveStatesOnly;
    QString OfficeName, OfficePhone, DataPath, MainLogoFile;
    QString DefaultCity, DefaultDistrict, DefaultTown;
    QString LogoText, PrintLogo, OfficeMainPhone, OfficeMobile;
    QString LabelFontName, LabelFontCharset, LabelFontColor, LabelFontSize, LabelFontStyle;
    QString InputFontName, InputFontCharset, InputFontColor, InputFontSize, InputFontStyle;

    // Hand-over fields between windows.
    QString OtherKindChoice, OtherDealChoice;
    QString CustSearchName;
    QString SavedFlag;
    QString ListColumns;
    QString PickedCustName, PickedCustPhone, PickedCustOfficePhone, PickedCustMobile, PickedCustNum;

    // Where the weekday back-up folders go; empty until the first back-up, which takes
    // defaultBackupRoot() of the data folder.
    QString BackupRoot;

    // The fixed pieces of the list column set, appended in this order at start-up.
    static const QStringList &listColumnPieces();
    void AppendListColumns();

    // Record numbers: MAX+1 of the key, "1" (1) on an empty table.
    QString NextListingId();
    QString NextCustNum();
    int NextScheduleCode();

    mamulRecord ReadListing(qint64 idSeq);
    void InsertListing(const mamulRecord &rec);
    // False when no listing has the record's Id_seq any more (deleted meanwhile): nothing was written.
    bool UpdateListing(const mamulRecord &rec);
    // The same for `columns` of the row only; the other columns keep what they hold.
    bool UpdateListingColumns(const mamulRecord &rec, const QStringList &columns);
    // Moves the listing into the 휴지통 (see trash_store.h), deleted on `deletedOn` (today when none is
    // given).
    void DeleteListing(qint64 idSeq, const QDate &deletedOn = {});
    // Draws the next Id_seq and inserts the row in one write transaction; the record's Id_seq is set
    // to the number stored, which is returned.
    // `withNumber`, when given, runs once the number is drawn and before the row is written (the
    // attachment paths are named after the number).
    qint64 InsertNewListing(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber = {});

    // Address pick lists.
    static const QStringList &cityNames();
    QStringList DistrictNames(const QString &sido);
    QStringList TownNames(const QString &sido, const QString &sigun);

    // The data folder: the PATH of the alias.
    QString GetDataPath();
    // False when there is no alias (DataPath is left as it was).
    bool LoadDataPath();
    // Copies the data folder of the alias into today's weekday folder (see backup_store.h); the
    // result says what went wrong, in Korean.
    // A source that shrank by more than half since the last good copy replaces it only when
    // `confirm` answers Yes.
    backup::Result BackupData(const QDate &today, const backup::CopyFolder &copyFolder,
                              const backup::Ask &confirm = {});
    // The folder "backup" beside the data folder `dataFolder`, or under the user's data folder when
    // that one cannot be written. Never inside the program's own (build) folder.
    static QString defaultBackupRoot(const QString &dataFolder = {});
    // 1 for Sunday, 2 for Monday, ... 7 for Saturday.
    static int weekdayNumber(const QDate &date);
    QString backupFolderFor(const QDate &date) const;

    // The folder "image" beside the data folder, and the image folder "img" inside it.
    // The folder that holds the pictures ("img") for the data in use: the data folder itself, or for
    // a server database a folder of this desk set aside for it.
    QString filesFolder() const;
    QString imageFolder() const;
    QString imgFolder() const;

    // Fonts of the office, as stored.
    office::StoredFont labelFont() const
    {
        return {LabelFontName, LabelFontCharset, LabelFontColor, LabelFontSize, LabelFontStyle};
    }
    office::StoredFont inputFont() const
    {
        return {InputFontName, InputFontCharset, InputFontColor, InputFontSize, InputFontStyle};
    }

    // Input limits in bytes of code page 949 text.
    static int ColumnMaxLength(const QString &column);

    // The calculated columns of the listing lists, from a row read by column name.
    static QString addrList(const QSqlRecord &row);
    static QString layerSum(const QSqlRecord &row);
    static QString phones(const QSqlRecord &row);
    static QString cntC(int rowIndex);
    QString qry_mamuladdr_listGetText() const { return addrList(qry_mamul.record()); }
    QString qry_mamullayer_sumGetText() const { return layerSum(qry_mamul.record()); }
    QString qry_mamulcnt_cGetText() const { return cntC(qry_mamul.recNo()); }
    QString qry_mamulphonesGetText() const { return phones(qry_mamul.record()); }

    // Fills the office information from the current row of tbl_id: `atStartup` loads everything
    // (the automatic start), otherwise only what a login loads. `own` stands in for an empty stored
    // font.
    void LoadOfficeInformation(bool atStartup, const office::StoredFont &own);
    // The office information of the run after the registrant window saved `o`; the fonts only when
    // `withFonts` (the saved ID is the one in use).
    void ApplySavedOffice(const office::Settings &o, bool withFonts);
    // What sheets print where the office has not typed its logo text yet.
    static QString emptyLogoText();

    // Typed text made safe between single quotes in an assembled statement (see dialect.h).
    static QString quoted(const QString &value);

private:
    QString allocate(SqlQuery &q);
};

// The one data module of the run (created at start-up).
Tdm *dataModule();
void setDataModule(Tdm *dm);
