/*
 * Imports a spreadsheet of listings or customers in two phases. check reads every row with no lock
 * held, maps file columns through the header, validates each row, and appends the rows to store to
 * a RowSpool. store then copies their pictures into the image folder under names of this import.
 * In one write transaction it inserts the spooled rows and renames each staged picture to its
 * listing's kept name. A file with any bad row stores nothing, a failure while storing rolls
 * everything back and removes the pictures placed, and look-alikes of stored rows are skipped
 * unless duplicates are allowed.
 */
#include "exchange/import.h"

#include "catalogue/entry_catalogue.h"
#include "catalogue/entry_checks.h"
#include "catalogue/kinds.h"
#include "data/attachment_paths.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/listing_store.h"
#include "data/look_alike.h"
#include "data/schema.h"
#include "exchange/import_checks.h"
#include "exchange/row_spool.h"
#include "exchange/table_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace exchange {

namespace {

// Bad rows listed one by one; the rest are counted.
constexpr int kListedErrors = 100;

QString noun(Subject s)
{
    return s == Subject::Listings ? QStringLiteral("매물") : QStringLiteral("고객");
}

// The keys of what is stored already, to tell the rows that look like them (see look_alike.h).
QSet<QString> storedKeys(Subject subject)
{
    return subject == Subject::Listings ? lookalike::storedListingKeys() : lookalike::storedCustomerKeys();
}

// Columns beyond those an export writes that a file may carry (notes of the office's own); more
// than these stop the reading with one short message.
constexpr int kExtraColumns = 64;
// Unknown headers named in the report; the rest are counted.
constexpr int kNamedHeaders = 5;
// The most rows one import stores: their writing holds the write lock, and another desk's save
// waits for it at most the busy timeout (a hundred thousand listings take about five seconds).
constexpr int kMaxStoredRows = 100000;

// Holds the state of one import; importFile makes a fresh one per call and calls run() once.
class Importer {
public:
    Importer(Subject subject, const QString &path, const ImportOptions &options)
        : m_subject(subject), m_path(path), m_options(options), m_columns(columns(subject))
    {
        m_report.subject = subject;
        // The token joins the current time in milliseconds and a random number, both in base 36.
        // Staged picture names of two imports therefore differ, and dropPictures removes only
        // files carrying its own token.
        m_token = QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('-') +
                  QString::number(QRandomGenerator::global()->generate(), 36);
    }

    ImportReport run();

private:
    bool readHeader(TableReader &reader);
    void fail(int row, const QString &why);
    // The checks of one row; empty when it passes. `pictures` gets the files a listing's picture
    // columns name (empty where none).
    QString listingFault(mamulRecord &rec, QStringList *pictures);
    QString customerFault(const QStringList &values);
    // A value with a character no column may hold; empty when there is none.
    QString characterFault(int column, const QString &value) const;
    void progress(const TableReader &reader, bool force = false);
    void tooManyToStore();
    // Reads and checks the whole file, no lock held; the rows to store go into `spool`.
    void check(TableReader &reader, RowSpool &spool);
    // Copies the pictures of the rows in `spool` beside the image folder under names of this import.
    bool stagePictures(RowSpool &spool);
    // Stores the rows in one write transaction; the pictures take their listing's names.
    void store(RowSpool &spool);
    QString stagedPicture(int row, int slot, const QString &source) const;
    void dropPictures(RowSpool &spool, int placedRows, qint64 firstId);

    Subject m_subject;
    QString m_path;
    ImportOptions m_options;
    const QList<ExchangeColumn> &m_columns;
    ImportReport m_report;
    QList<int> m_map; // per file column: the exchange column, -1 for none
    // The exchange columns the header names, each once. This tells a column the file lacks from
    // one it has but leaves empty.
    QSet<int> m_present;
    // The look-alike keys of stored rows, loaded when checking starts.
    QSet<QString> m_keys;
    QString m_token; // names the pictures of this import until they are placed
    // The last whole percent passed to the progress callback; -1 makes the first report go
    // through.
    int m_lastPercent = -1;
};

// Row 0 means a message about the whole file, listed without a line prefix. After 100 listed
// errors the rest only raise `moreErrors`.
void Importer::fail(int row, const QString &why)
{
    if (m_report.errors.size() >= kListedErrors) {
        ++m_report.moreErrors;
        return;
    }
    m_report.errors << (row > 0 ? QStringLiteral("%1번째 줄: %2").arg(row).arg(why) : why);
}

// The callback runs only when the whole percent changes, or when forced at the end. A large file
// thus makes about a hundred calls, however many rows it has.
void Importer::progress(const TableReader &reader, bool force)
{
    if (!m_options.progress)
        return;
    const int percent = int(reader.progress() * 100);
    if (force || percent != m_lastPercent) {
        m_lastPercent = percent;
        m_options.progress(reader.progress());
    }
}

void Importer::tooManyToStore()
{
    // The Korean locale writes the limit with grouping, as "100,000".
    fail(0, QStringLiteral("한 번에 가져올 수 있는 %1은(는) %2건까지입니다. 파일을 나누어 가져오십시오.")
                .arg(noun(m_subject), QLocale(QLocale::Korean).toString(kMaxStoredRows)));
}

QString Importer::characterFault(int column, const QString &value) const
{
    const ExchangeColumn &c = m_columns.at(column);
    const QString found = controlCharacter(value, isMemo(m_subject, c.name));
    if (found.isEmpty())
        return QString();
    return QStringLiteral("%1에 쓸 수 없는 제어 문자(%2)가 있습니다.").arg(bracket(c), found);
}

// Blank lines before the header are skipped: the first line with any non-blank cell is the header.
bool Importer::readHeader(TableReader &reader)
{
    QStringList header;
    while (reader.next(&header)) {
        if (std::any_of(header.begin(), header.end(), [](const QString &h) { return !h.trimmed().isEmpty(); }))
            break;
        header.clear();
    }
    // Stopping the loop may mean a read error rather than the end of the file, so the reader's
    // error is checked first.
    if (!reader.error().isEmpty()) {
        fail(0, reader.error());
        return false;
    }
    if (header.isEmpty()) {
        fail(0, QStringLiteral("파일에 머리글 줄이 없습니다."));
        return false;
    }
    if (!reader.rowFault().isEmpty()) {
        fail(reader.rowNumber(), reader.rowFault());
        return false;
    }
    for (const QString &h : std::as_const(header))
        if (const QString found = controlCharacter(h, false); !found.isEmpty()) {
            fail(reader.rowNumber(),
                 QStringLiteral("머리글 \"%1\"에 쓸 수 없는 제어 문자(%2)가 있습니다.").arg(shownValue(h), found));
            return false;
        }
    // Maps each exchange column to the first header text that named it. A second header for the
    // same column is an error, but scanning goes on so every such pair is reported.
    QHash<int, QString> taken;
    for (const QString &h : header) {
        const int c = columnOfHeader(m_subject, h);
        m_map << c;
        if (c < 0) {
            // Blank headers are not reported as unknown; their cells are simply ignored through
            // the -1 in m_map.
            if (!h.trimmed().isEmpty())
                m_report.unknownHeaders << shownValue(h.trimmed());
            continue;
        }
        if (taken.contains(c)) {
            fail(reader.rowNumber(), QStringLiteral("머리글 \"%1\"과(와) \"%2\"이(가) 같은 항목(%3)입니다.")
                                         .arg(taken.value(c), h.trimmed(), m_columns.at(c).caption));
            continue;
        }
        taken.insert(c, h.trimmed());
        m_present.insert(c);
    }
    if (m_present.isEmpty()) {
        // The example caption is that of column 1, the first after the record number.
        fail(reader.rowNumber(), QStringLiteral("머리글 줄에 아는 항목이 없습니다. 내보낸 파일의 머리글(예: %1)을 "
                                                "써 주십시오.")
                                     .arg(m_columns.at(1).caption));
        return false;
    }
    if (m_subject == Subject::Listings) {
        // A listing file must name both the kind and the deal; each missing one is listed as its
        // own error.
        for (const char *required : {"Obj_kind", "Obj_kubun1"}) {
            const int c = columnOfHeader(m_subject, QString::fromLatin1(required));
            if (!m_present.contains(c))
                fail(reader.rowNumber(), QStringLiteral("머리글에 %1이(가) 없습니다.").arg(bracket(m_columns.at(c))));
        }
    }
    // False when any error was listed, duplicate headers and missing kind or deal included.
    return m_report.errors.isEmpty();
}

// Checks run in a fixed order, and the first fault found is returned: the kind present; the kind
// and deal known; the entry window's own checks; each column's value; and last the pictures.
QString Importer::listingFault(mamulRecord &rec, QStringList *pictures)
{
    auto column = [this](const char *name) -> const ExchangeColumn & {
        return m_columns.at(columnOfHeader(m_subject, QString::fromLatin1(name)));
    };
    const QString kind = rec["Obj_kind"].trimmed();
    const QString deal = rec["Obj_kubun1"].trimmed();
    if (kind.isEmpty())
        return QStringLiteral("%1이(가) 비어 있습니다.").arg(bracket(column("Obj_kind")));
    // A buyer's or tenant's request (as a request list writes it): its kind is the deal it asks for.
    const EntryWindowSpec *requests = catalogue::entryWindowForDeal(QStringLiteral("매수임차"));
    // A row is a request only when its deal is the request window's and its kind is one of the
    // request deals; any other row must be an ordinary listing.
    const bool request = requests && deal == requests->objKubun1 &&
                         catalogue::valueList(QStringLiteral("requestDeals")).items.contains(kind);
    const EntryWindowSpec *window = requests;
    if (!request) {
        if (!catalogue::valueList(QStringLiteral("allKinds")).items.contains(kind))
            return QStringLiteral("%1 \"%2\"을(를) 알 수 없습니다.").arg(bracket(column("Obj_kind")), shownValue(kind));
        // Ordinary listings take only the exact deals 매매 and 임대.
        if (deal != u"매매" && deal != u"임대")
            return QStringLiteral("%1 \"%2\"은(는) 매매 또는 임대여야 합니다.")
                .arg(bracket(column("Obj_kubun1")), shownValue(deal));
        const QString code = kinds::codeOf(kind);
        const Kind *k = kinds::byCode(code);
        // A kind whose lease list is empty cannot be leased; a kind byCode does not know passes
        // this test.
        if (deal == u"임대" && k && k->leaseList.isEmpty())
            return QStringLiteral("%1은(는) 임대로 등록할 수 없습니다.").arg(kind);
        window = catalogue::entryWindowFor(code, kinds::dealOf(code, deal));
        if (!window)
            return QStringLiteral("%1 %2을(를) 등록하는 창이 없습니다.").arg(kind, deal);
    } else if (const int state = mamulRecord::indexOf(QStringLiteral("Obj_state")); !m_present.contains(state)) {
        rec[state] = window->appendValues.value(QStringLiteral("Obj_state"), rec[state]);
    }
    // The trimmed kind and deal are written back, so they are stored without surrounding blanks.
    rec["Obj_kind"] = kind;
    rec["Obj_kubun1"] = deal;
    // What the window asks for is asked of the columns the file has; a column it lacks stays empty.
    const std::optional<entrychecks::Failure> failure = entrychecks::firstFailure(
        *window, [&rec](const QString &c) { return mamulRecord::indexOf(c) < 0 ? QString() : rec[c]; },
        [window](const QString &c) { return window->has(c); },
        [this](const QString &c) { return m_present.contains(columnOfHeader(m_subject, c)); });
    if (failure)
        return failure->message.trimmed();
    for (int i = 0; i < m_columns.size(); ++i)
        if (const QString why = valueFault(m_columns.at(i), rec[i]); !why.isEmpty())
            return why;
    // Pictures come only from the imported file's folder (or below it), and only real ones: a sheet
    // must not be able to bring any other file of this computer into the data folder.
    const QString folder = QFileInfo(m_path).absolutePath();
    pictures->clear();
    // Slot 4 is checked as a video and slots 1 to 3 as pictures. A row that passes leaves exactly
    // four entries, empty for a blank slot, and store reads them by position.
    for (int slot = 1; slot <= 4; ++slot) {
        const QString name = QStringLiteral("Pic_pic%1").arg(slot);
        const QString named = rec[name];
        if (named.trimmed().isEmpty()) {
            *pictures << QString();
            continue;
        }
        const AttachmentCheck found = checkAttachment(
            named, folder, slot == 4 ? AttachmentKind::Video : AttachmentKind::Picture, m_options.pictureLoads);
        if (!found.fault.isEmpty())
            return bracket(m_columns.at(mamulRecord::indexOf(name))) + QLatin1Char(' ') + found.fault;
        *pictures << found.file;
    }
    return QString();
}

QString Importer::customerFault(const QStringList &values)
{
    // The record number (first) is drawn anew.
    for (int i = 1; i < m_columns.size(); ++i)
        if (const QString why = valueFault(m_columns.at(i), values.at(i)); !why.isEmpty())
            return why;
    return QString();
}

void Importer::check(TableReader &reader, RowSpool &spool)
{
    // Column 0 is the record number, cleared below so the store draws a new one.
    const int idColumn = 0;
    const int stateColumn = mamulRecord::indexOf(QStringLiteral("Obj_state"));
    const QStringList dateDefaults = {QStringLiteral("Insert_date"), QStringLiteral("Update_date")};
    m_keys = storedKeys(m_subject);
    QStringList cells, values, pictures;
    while (reader.next(&cells)) {
        progress(reader);
        const int row = reader.rowNumber();
        if (!reader.rowFault().isEmpty()) {
            fail(row, reader.rowFault());
            continue;
        }
        // Rows with only blank cells are skipped silently: they are neither errors nor counted.
        if (std::all_of(cells.begin(), cells.end(), [](const QString &v) { return v.trimmed().isEmpty(); }))
            continue;
        // One empty value per exchange column, so columns the file lacks reach the checks as
        // empty.
        values = QStringList(m_columns.size(), QString());
        QString bad;
        // Cells past the header, or headers past a short row, are ignored. Only the first
        // control-character fault is kept, though every cell is still copied; date cells pass
        // through dateText.
        for (int f = 0; f < cells.size() && f < m_map.size(); ++f) {
            const int c = m_map.at(f);
            if (c < 0)
                continue;
            if (bad.isEmpty())
                bad = characterFault(c, cells.at(f));
            values[c] = m_columns.at(c).kind == CellKind::Date ? dateText(cells.at(f)) : cells.at(f);
        }
        if (!bad.isEmpty()) {
            fail(row, bad);
            continue;
        }
        if (m_subject == Subject::Listings) {
            mamulRecord rec;
            for (int i = 0; i < m_columns.size(); ++i)
                rec[i] = values.at(i);
            // Numbers are drawn anew, as the windows draw them.
            rec[idColumn].clear();
            // What a new listing gets from its window where the file says nothing.
            if (!m_present.contains(stateColumn))
                rec[stateColumn] = QStringLiteral("일반");
            // The dates default to today only when the file lacks them and `today` is valid;
            // otherwise they stay empty.
            for (const QString &d : dateDefaults)
                if (!m_present.contains(mamulRecord::indexOf(d)) && m_options.today.isValid())
                    rec[d] = m_options.today.toString(QStringLiteral("yyyy-MM-dd"));
            // The c1 and c2 values are upper-cased before the checks and the look-alike key see
            // them.
            for (const char *upper : {"c1", "c2"})
                rec[QString::fromLatin1(upper)] = rec[QString::fromLatin1(upper)].toUpper();
            if (const QString why = listingFault(rec, &pictures); !why.isEmpty()) {
                fail(row, why);
                continue;
            }
            // An empty key is never taken for a look-alike. In the skipped line, simplified()
            // collapses the gaps left by empty address parts, so an empty Bld_degree leaves just
            // the building number.
            const QString key = lookalike::listingKey(rec);
            if (!key.isEmpty() && m_keys.contains(key) && !m_options.allowDuplicates) {
                m_report.skipped << QStringLiteral("%1번째 줄: %2 %3 %4 %5 %6 (%7)")
                                        .arg(row)
                                        .arg(rec["Add_district"], rec["Add_town"], rec["Addr_number"], rec["Bld_nme"],
                                             (rec["Bld_degree"] + QLatin1Char(' ') + rec["Bld_num"]).trimmed(),
                                             rec["Obj_kubun1"])
                                        .simplified();
                continue;
            }
            // Once an error is listed, the remaining rows are still checked for the report, but no
            // longer spooled.
            if (!m_report.errors.isEmpty())
                continue; // nothing will be stored: the rest is only checked
            // Reaching the limit stops reading with a single error; the final forced progress
            // report is then not made.
            if (spool.size() >= kMaxStoredRows)
                return tooManyToStore();
            // A spooled listing is the kColumns record values followed by the four picture files;
            // stagePictures, store and dropPictures read these at kColumns + slot - 1.
            QStringList kept;
            for (int i = 0; i < mamulRecord::kColumns; ++i)
                kept << rec[i];
            if (!spool.append(row, kept + pictures)) {
                fail(0, spool.error());
                return;
            }
        } else {
            if (const QString why = customerFault(values); !why.isEmpty()) {
                fail(row, why);
                continue;
            }
            // Look-alike keys come from the name and all three phones; the skipped line shows only
            // the name and Cphone.
            const QString name = values.at(columnOfHeader(m_subject, QStringLiteral("Cname")));
            const QString phone = values.at(columnOfHeader(m_subject, QStringLiteral("Cphone")));
            QStringList phones;
            for (const char *c : {"Cphone", "Chandphone", "Cophone"})
                phones << values.at(columnOfHeader(m_subject, QString::fromLatin1(c)));
            const QStringList keys = lookalike::customerKeys(name, phones);
            const bool alike =
                std::any_of(keys.begin(), keys.end(), [this](const QString &k) { return m_keys.contains(k); });
            if (alike && !m_options.allowDuplicates) {
                m_report.skipped << QStringLiteral("%1번째 줄: %2 %3").arg(row).arg(name, phone).trimmed();
                continue;
            }
            if (!m_report.errors.isEmpty())
                continue;
            if (spool.size() >= kMaxStoredRows)
                return tooManyToStore();
            if (!spool.append(row, values)) {
                fail(0, spool.error());
                return;
            }
        }
    }
    // A read error ends the loop like the end of the file, so it is reported here as a file-wide
    // error.
    if (!reader.error().isEmpty())
        fail(0, reader.error());
    // "Nothing to import" is an error only when nothing happened at all. A file whose every row
    // was skipped as a look-alike is not an error.
    if (m_report.errors.isEmpty() && m_report.moreErrors == 0 && spool.size() == 0 && m_report.skipped.isEmpty())
        fail(0, QStringLiteral("가져올 %1이(가) 없습니다.").arg(noun(m_subject)));
    progress(reader, true);
}

// The name is fixed by token, row and slot, so store finds the staged file again without keeping a
// list. For example, row 12, slot 2 of "a.jpg" becomes ".import-<token>-12-2.jpg" in the image
// folder.
QString Importer::stagedPicture(int row, int slot, const QString &source) const
{
    const QString name = QFileInfo(source).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return QDir(QDir(attachments::filesFolderOf(database::folder())).filePath(QStringLiteral("img")))
        .filePath(QStringLiteral(".import-%1-%2-%3%4")
                      .arg(m_token)
                      .arg(row)
                      .arg(slot)
                      .arg(dot < 0 ? QString() : name.mid(dot)));
}

bool Importer::stagePictures(RowSpool &spool)
{
    // Customers have no pictures, and a spool that cannot rewind stages nothing; both report only
    // whether the spool is free of errors.
    if (m_subject != Subject::Listings || !spool.rewind())
        return spool.error().isEmpty();
    int row = 0;
    QStringList kept;
    while (spool.next(&row, &kept)) {
        for (int slot = 1; slot <= 4; ++slot) {
            const QString source = kept.value(mamulRecord::kColumns + slot - 1);
            // The first picture that cannot be copied stops staging, with the row named in the
            // error.
            if (!source.isEmpty() && !attachments::keep(source, stagedPicture(row, slot, source))) {
                fail(row, QStringLiteral("그림 파일을 데이터 폴더에 복사할 수 없습니다 : %1")
                              .arg(QDir::toNativeSeparators(source)));
                return false;
            }
        }
    }
    return spool.error().isEmpty();
}

// The first `placedRows` spooled listings are given numbers firstId, firstId + 1, and so on in
// spool order, and their kept pictures are deleted. Then every staged file still carrying this
// import's token is deleted as well.
void Importer::dropPictures(RowSpool &spool, int placedRows, qint64 firstId)
{
    if (m_subject != Subject::Listings)
        return;
    const QString folder = database::folder();
    if (spool.rewind()) {
        int row = 0, index = 0;
        QStringList kept;
        while (index < placedRows && spool.next(&row, &kept)) {
            for (int slot = 1; slot <= 4; ++slot)
                if (const QString source = kept.value(mamulRecord::kColumns + slot - 1); !source.isEmpty())
                    QFile::remove(attachments::keptPath(folder, firstId + index, slot, source));
            ++index;
        }
    }
    const QDir img(QDir(attachments::filesFolderOf(folder)).filePath(QStringLiteral("img")));
    for (const QString &left : img.entryList({QStringLiteral(".import-%1-*").arg(m_token)}, QDir::Files | QDir::Hidden))
        QFile::remove(img.filePath(left));
}

void Importer::store(RowSpool &spool)
{
    const QString folder = database::folder();
    int placed = 0;
    qint64 firstId = 0;
    // Staging happens before the write lock is taken, so copying never holds it up. On failure the
    // staged files are removed, nothing is written, and `ok` stays false.
    if (!stagePictures(spool) || !spool.rewind()) {
        if (!spool.error().isEmpty())
            fail(0, spool.error());
        dropPictures(spool, 0, 0);
        return;
    }
    // Everything is read and checked: the lock is held only while the rows are written.
    database::beginWrite();
    try {
        // Only the batch for the subject is made. Both are reset before commit, so each is
        // destroyed inside the transaction.
        std::optional<listingstore::BatchInsert> listings;
        std::optional<customerstore::BatchInsert> customers;
        if (m_subject == Subject::Listings) {
            listings.emplace();
            // The number of the first listing this import inserts, which dropPictures needs to
            // find the kept pictures after a rollback.
            firstId = listings->nextNumber();
        } else {
            customers.emplace();
        }
        int row = 0;
        QStringList kept;
        while (spool.next(&row, &kept)) {
            if (m_subject == Subject::Listings) {
                mamulRecord rec;
                for (int i = 0; i < mamulRecord::kColumns; ++i)
                    rec[i] = kept.at(i);
                // The callback reads r[0], so it runs after the listing has its number. Each slot
                // is pointed at the kept path for that number, and the staged file is renamed
                // there. A failed rename throws, which rolls back the whole import.
                listings->insert(rec, [&](mamulRecord &r) {
                    const qint64 id = r[0].toLongLong();
                    for (int slot = 1; slot <= 4; ++slot) {
                        QString &pic = r[QStringLiteral("Pic_pic%1").arg(slot)];
                        const QString source = kept.value(mamulRecord::kColumns + slot - 1);
                        if (source.isEmpty()) {
                            pic.clear();
                            continue;
                        }
                        pic = attachments::keptPath(folder, id, slot, source);
                        std::error_code ec;
                        std::filesystem::rename(
                            std::filesystem::path(stagedPicture(row, slot, source).toStdU16String()),
                            std::filesystem::path(pic.toStdU16String()), ec);
                        if (ec)
                            throw DbError(QStringLiteral("그림 파일을 데이터 폴더에 둘 수 없습니다 : %1")
                                              .arg(QDir::toNativeSeparators(pic)),
                                          QString::fromLocal8Bit(ec.message()));
                    }
                });
                // Counts the listings whose pictures reached their kept names, so a rollback knows
                // how many to remove.
                ++placed;
            } else {
                CustomerValues v;
                // Index 0, the record number, is not passed; the customer store gives the number.
                for (int i = 1; i < m_columns.size(); ++i)
                    v.insert(m_columns.at(i).name, kept.at(i));
                customers->insert(v);
            }
            ++m_report.stored;
        }
        // A spool read error partway through throws, so the rows already inserted are rolled back
        // rather than half stored.
        if (!spool.error().isEmpty())
            throw DbError(spool.error());
        listings.reset();
        customers.reset();
        database::commit();
        m_report.ok = true;
    } catch (...) {
        database::rollback();
        m_report.stored = 0;
        dropPictures(spool, placed, firstId);
        throw;
    }
}

ImportReport Importer::run()
{
    // A data folder that cannot be written is said at once, not after the whole file was read.
    database::requireWritable();
    // A file may carry up to 64 columns beyond the exchange columns before reading stops.
    std::unique_ptr<TableReader> reader = TableReader::open(m_path, int(m_columns.size()) + kExtraColumns);
    if (!reader->error().isEmpty()) {
        fail(0, reader->error());
        return m_report;
    }
    if (!readHeader(*reader))
        return m_report;
    RowSpool spool;
    if (!spool.error().isEmpty()) {
        fail(0, spool.error());
        return m_report;
    }
    check(*reader, spool);
    // The file is closed once it is checked, before any writing starts.
    reader.reset();
    // A file with any error stores nothing; the report carries the listed and counted errors.
    if (!m_report.errors.isEmpty() || m_report.moreErrors > 0)
        return m_report;
    store(spool);
    return m_report;
}

} // namespace

// On success, lists the count stored and each skipped row. On failure, lists the errors, the count
// beyond those listed, and that nothing was saved. Unknown headers are added in both cases.
QString ImportReport::text() const
{
    QStringList lines;
    if (ok) {
        lines << QStringLiteral("%1 %2건을 가져왔습니다.").arg(noun(subject)).arg(stored);
        if (!skipped.isEmpty()) {
            lines << QStringLiteral("이미 있는 %1 %2건은 건너뛰었습니다 :").arg(noun(subject)).arg(skipped.size());
            for (const QString &s : skipped)
                lines << QStringLiteral("  ") + s;
        }
    } else {
        lines << errors;
        if (moreErrors > 0)
            lines << QStringLiteral("… 이 밖에도 %1줄이 잘못되었습니다.").arg(moreErrors);
        lines << QStringLiteral("아무것도 저장하지 않았습니다.");
    }
    // A header of thousands of unknown names is told in one short line: the first few and a count.
    if (unknownHeaders.size() > kNamedHeaders)
        lines << QStringLiteral("모르는 머리글 %1개는 읽지 않았습니다 : %2 외 %3개")
                     .arg(unknownHeaders.size())
                     .arg(unknownHeaders.mid(0, kNamedHeaders).join(QStringLiteral(", ")))
                     .arg(unknownHeaders.size() - kNamedHeaders);
    else if (!unknownHeaders.isEmpty())
        lines << QStringLiteral("모르는 머리글은 읽지 않았습니다 : %1").arg(unknownHeaders.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

ImportReport importFile(Subject subject, const QString &path, const ImportOptions &options)
{
    // A fresh Importer per call, so no state carries over from one import to the next.
    return Importer(subject, path, options).run();
}

} // namespace exchange
