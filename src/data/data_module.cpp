#include "data/data_module.h"

#include "data/alias_registry.h"
#include "data/attachment_paths.h"
#include "data/column_limits.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/listing_store.h"
#include "data/schedule_store.h"
#include "data/trash_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cmath>

static Tdm *g_dm = nullptr;
Tdm *dataModule()
{
    return g_dm;
}
void setDataModule(Tdm *dm)
{
    g_dm = dm;
}

Tdm::Tdm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));
    if (!g_dm)
        g_dm = this;
}

Tdm::~Tdm()
{
    if (g_dm == this)
        g_dm = nullptr;
}

QString Tdm::quoted(const QString &value)
{
    return dialect::quoted(value);
}

// ---- the list column set ----

const QStringList &Tdm::listColumnPieces()
{
    static const QStringList pieces = {
        QStringLiteral("id_seq,Obj_kind,Obj_kubun1,Obj_kubun2,Obj_kubun3,"),
        QStringLiteral("Bld_nme,Add_degree,Bld_degree,Bld_num,Bld_layer,"),
        QStringLiteral("Bld_hi_layer,Bld_lo_layer,Gnd_png,Gnd_area,Room_num,"),
        QStringLiteral("Sales_amt,N1,Warrenty_amt,Monthly_amt,Premium_amt,"),
        QStringLiteral("C1,Sales_person,Cont_date,Cont_end_date,Insert_date,"),
        QStringLiteral("Update_date,add_city,add_district,add_town,addr_number,"),
        QStringLiteral("obj_state,sales_pnum,sales_onum,sales_cnum,lent_person,"),
        QStringLiteral("lent_pnum,lent_onum,lent_cnum,add_village_nme,"),
        QStringLiteral("move_into_amt,official_amt,pyeong_amt,divide_amt,"),
        QStringLiteral("divide_pi_amt,gnd_gnd,youngdo,dosi,gimok,c_youngdo,land_amt"),
        QStringLiteral(" "),
    };
    return pieces;
}

void Tdm::AppendListColumns()
{
    for (const QString &piece : listColumnPieces())
        ListColumns += piece;
}

// ---- record numbers ----

QString Tdm::allocate(SqlQuery &q)
{
    q.close();
    q.open();
    const QString next = q.fieldByName(QStringLiteral("MSEQ")).asString();
    q.close();
    return next.isEmpty() ? QStringLiteral("1") : next;
}

// A listing's number in the 휴지통 is not given out again (see trash_store.h).
QString Tdm::NextListingId()
{
    getMAXQry.close();
    getMAXQry.setSql(trash::nextNumber(trash::Subject::Listings));
    return allocate(getMAXQry);
}
QString Tdm::NextCustNum()
{
    return allocate(getCustMAXQry);
}
int Tdm::NextScheduleCode()
{
    return ScheduleStore().nextCode();
}

// ---- listings ----

mamulRecord Tdm::ReadListing(qint64 idSeq)
{
    return listingstore::read(idSeq);
}
void Tdm::InsertListing(const mamulRecord &rec)
{
    listingstore::insert(rec);
}
bool Tdm::UpdateListing(const mamulRecord &rec)
{
    return listingstore::update(rec);
}
bool Tdm::UpdateListingColumns(const mamulRecord &rec, const QStringList &columns)
{
    return listingstore::updateColumns(rec, columns);
}
void Tdm::DeleteListing(qint64 idSeq, const QDate &deletedOn)
{
    listingstore::remove(idSeq, deletedOn);
}
qint64 Tdm::InsertNewListing(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber)
{
    return listingstore::insertNew(rec, withNumber);
}

// ---- address pick lists ----

const QStringList &Tdm::cityNames()
{
    static const QStringList names = {
        QStringLiteral("서울"), QStringLiteral("경기"), QStringLiteral("인천"), QStringLiteral("부산"),
        QStringLiteral("광주"), QStringLiteral("대구"), QStringLiteral("대전"), QStringLiteral("울산"),
        QStringLiteral("강원"), QStringLiteral("충북"), QStringLiteral("충남"), QStringLiteral("전북"),
        QStringLiteral("전남"), QStringLiteral("경북"), QStringLiteral("경남"), QStringLiteral("제주"),
    };
    return names;
}

static QStringList namesOf(SqlQuery &q, const char *column)
{
    q.close();
    q.open();
    QStringList values;
    for (; !q.eof(); q.next())
        values << q.fieldByName(QString::fromLatin1(column)).asString();
    q.close();
    return values;
}

QStringList Tdm::DistrictNames(const QString &sido)
{
    qry_gugun.setText(QStringLiteral("sido"), sido);
    return namesOf(qry_gugun, "sigun");
}

QStringList Tdm::TownNames(const QString &sido, const QString &sigun)
{
    qry_umd.setText(QStringLiteral("sido"), sido);
    qry_umd.setText(QStringLiteral("sigun"), sigun);
    return namesOf(qry_umd, "umd");
}

// ---- the data folder ----

QString Tdm::GetDataPath()
{
    return aliases::pathOf(aliases::kAlias);
}

bool Tdm::LoadDataPath()
{
    if (!aliases::exists(aliases::kAlias))
        return false;
    const QStringList params = aliases::params(aliases::kAlias);
    DataPath = params.value(0).mid(5).left(255);
    return true;
}

QString Tdm::defaultBackupRoot(const QString &dataFolder)
{
    // A server database is backed up on this desk as a data folder of its own, beside the desk's
    // other back-ups (not inside the folder of its pictures, which the back-up copies), so that it
    // never takes the place of a data folder's back-ups.
    if (database::isServerAddress(dataFolder))
        return QDir(defaultBackupRoot(QString())).filePath(attachments::serverFolderName(dataFolder));
    if (!dataFolder.isEmpty()) {
        QDir parent(QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath()));
        if (parent.cdUp() && QFileInfo(parent.absolutePath()).isWritable())
            return parent.filePath(QStringLiteral("backup"));
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("domora/backup"));
}

int Tdm::weekdayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7 + 1;
}

QString Tdm::backupFolderFor(const QDate &date) const
{
    return QDir(BackupRoot).filePath(QString::number(weekdayNumber(date)));
}

QString Tdm::filesFolder() const
{
    return attachments::filesFolderOf(DataPath);
}

QString Tdm::imageFolder() const
{
    return attachments::imageFolderOf(DataPath);
}

QString Tdm::imgFolder() const
{
    return DataPath.isEmpty() ? QString() : QDir(filesFolder()).filePath(QStringLiteral("img"));
}

backup::Result Tdm::BackupData(const QDate &today, const backup::CopyFolder &copyFolder, const backup::Ask &confirm)
{
    if (!aliases::exists(aliases::kAlias))
        return {false, aliases::kMissingMessage};
    const QString source = aliases::params(aliases::kAlias).value(0).mid(5).left(255);
    if (BackupRoot.isEmpty())
        BackupRoot = defaultBackupRoot(source);
    backup::Options options;
    options.confirmShrink = confirm;
    return backup::run(source, backupFolderFor(today), copyFolder, options);
}

// ---- input limits ----

int Tdm::ColumnMaxLength(const QString &column)
{
    return limits::inputLimit(column); // the name must match exactly, case included
}

// ---- calculated columns ----

static QString text(const QSqlRecord &row, const char *column)
{
    const int i = row.indexOf(QString::fromLatin1(column));
    return i < 0 ? QString() : SqlField(row.value(i)).asString();
}

QString Tdm::addrList(const QSqlRecord &row)
{
    return text(row, "add_city") + QLatin1Char(' ') + text(row, "add_district") + QLatin1Char(' ') +
           text(row, "add_town") + QLatin1Char(' ') + text(row, "addr_number");
}

QString Tdm::layerSum(const QSqlRecord &row)
{
    return text(row, "bld_layer") + QLatin1Char('/') + text(row, "bld_hi_layer");
}

QString Tdm::phones(const QSqlRecord &row)
{
    const QString mobile = text(row, "Sales_cnum");
    if (!mobile.isEmpty())
        return mobile;
    const QString home = text(row, "Sales_pnum");
    if (!home.isEmpty())
        return home;
    return text(row, "Sales_onum");
}

QString Tdm::cntC(int rowIndex)
{
    return rowIndex < 0 ? QString() : QString::number(rowIndex + 1);
}

// ---- office information ----

QString Tdm::emptyLogoText()
{
    return QStringLiteral("로고를 입력해주세요");
}

void Tdm::ApplySavedOffice(const office::Settings &o, bool withFonts)
{
    LoginId = o.loginId;
    BackupOnExit = o.backupOnExit;
    SpecUploadDefault = o.specUploadDefault;
    SortByInputOrder = o.sortByInputOrder;
    ActiveStatesOnly = o.activeStatesOnly;
    OfficeName = o.officeName;
    OfficePhone = o.fullPhone();
    OfficeMainPhone = o.ddd + o.phone;
    OfficeMobile = o.mobile;
    DefaultCity = o.defaultCity;
    DefaultDistrict = o.defaultDistrict;
    DefaultTown = o.defaultTown;
    LogoText = o.logoText.isEmpty() ? emptyLogoText() : o.logoText;
    PrintLogo = o.printLogo == QLatin1String("NO") ? QStringLiteral("NO") : QStringLiteral("YES");
    MainLogoFile = o.mainLogoFile;
    if (!withFonts)
        return;
    const office::StoredFont &l = o.labelFont;
    LabelFontName = l.name, LabelFontCharset = l.charset, LabelFontColor = l.color, LabelFontSize = l.size,
    LabelFontStyle = l.style;
    const office::StoredFont &i = o.inputFont;
    InputFontName = i.name, InputFontCharset = i.charset, InputFontColor = i.color, InputFontSize = i.size,
    InputFontStyle = i.style;
}

void Tdm::LoadOfficeInformation(bool atStartup, const office::StoredFont &own)
{
    tbl_id.fieldByName(QStringLiteral("Id")); // a closed registrant query is an error, as any other read
    const office::Settings o = office::fromRecord(tbl_id.record());
    LoginId = o.loginId;
    OfficeName = o.officeName;
    OfficeMainPhone = o.phone;
    OfficeMobile = o.mobile;
    DefaultCity = o.defaultCity;
    DefaultDistrict = o.defaultDistrict;
    DefaultTown = o.defaultTown;
    if (atStartup) {
        BackupOnExit = o.backupOnExit;
        SpecUploadDefault = o.specUploadDefault;
        OfficePhone = o.fullPhone();
        LogoText = o.logoText.isEmpty() ? emptyLogoText() : o.logoText;
        SortByInputOrder = o.sortByInputOrder;
        ActiveStatesOnly = o.activeStatesOnly;
        PrintLogo = o.printLogo == QLatin1String("NO") ? QStringLiteral("NO") : QStringLiteral("YES");
        MainLogoFile = o.mainLogoFile;
    } else {
        OfficePhone = o.phone;
    }
    auto loadFont = [](const office::StoredFont &stored, const office::StoredFont &fallback, QString *name,
                       QString *charset, QString *color, QString *size, QString *style) {
        const office::StoredFont &f = stored.isEmpty() ? fallback : stored;
        *name = f.name;
        *charset = f.charset;
        *color = f.color;
        *size = f.size;
        *style = f.style;
    };
    loadFont(o.labelFont, own, &LabelFontName, &LabelFontCharset, &LabelFontColor, &LabelFontSize, &LabelFontStyle);
    loadFont(o.inputFont, own, &InputFontName, &InputFontCharset, &InputFontColor, &InputFontSize, &InputFontStyle);
}
