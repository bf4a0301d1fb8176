#include "data/backup_store.h"

#include "data/attachment_paths.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/server_copy.h"

#include <QAtomicInteger>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace backup {

namespace {

// SQLite's primary result codes the messages tell apart.
constexpr int kCorrupt = 11, kFull = 13, kNotADatabase = 26;

QString connectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("domora-backup-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool isDatabaseFile(const QString &name)
{
    return name == database::kFileName || name.startsWith(database::kFileName + QLatin1Char('-')) ||
           name.startsWith(database::kFileName + QLatin1Char('.'));
}

bool renamePath(const QString &from, const QString &to, QString *why)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (ec && why)
        *why = QString::fromLocal8Bit(ec.message());
    return !ec;
}

// Moves into `to` what `from` holds and `to` lacks, looking into the sub-folders both have; at the
// top level only folders move. Each move is recorded in `moved` so that it can be undone.
bool carryOver(const QString &from, const QString &to, bool top, QList<QPair<QString, QString>> *moved, QString *why)
{
    const QDir source(from);
    for (const QFileInfo &e :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (top && !e.isDir())
            continue;
        const QString into = QDir(to).filePath(e.fileName());
        const QFileInfo there(into);
        if (!there.exists() && !there.isSymLink()) {
            if (!renamePath(e.absoluteFilePath(), into, why))
                return false;
            moved->append({e.absoluteFilePath(), into});
        } else if (e.isDir() && !e.isSymLink() && there.isDir()) {
            if (!carryOver(e.absoluteFilePath(), into, false, moved, why))
                return false;
        }
    }
    return true;
}

Result failed(const QString &why)
{
    return {false, QStringLiteral("백업하지 못했습니다. 이전 백업은 그대로 남아 있습니다.\n%1").arg(why)};
}

qint64 treeSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += it.nextFileInfo().size();
    return total;
}

// An engine's failure: what it said, and SQLite's primary result code (0 when there is none).
struct Fault {
    QString detail;
    int code = 0;
};

Fault faultOf(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return {error.databaseText().isEmpty() ? error.text() : error.databaseText(), ok ? (code & 0xff) : 0};
}

// Writes the engine's own copy of `source` into `copy` from a connection of its own.
Fault snapshot(const QString &source, const QString &copy)
{
    const QString name = connectionName();
    Fault fault;
    try {
        QSqlDatabase db = database::openPrivate(source, name, database::opensReadOnly(source));
        QSqlQuery q(db);
        if (!q.exec(dialect::snapshotInto(copy)))
            fault = faultOf(q.lastError());
        q = QSqlQuery();
        db.close();
    } catch (const DbError &e) {
        fault.detail = e.detail().isEmpty() ? e.message() : e.detail();
        fault.code = e.kind() == DbError::Kind::Damaged ? kCorrupt : 0;
    }
    database::dropConnection(name);
    return fault;
}

// Every table of the server database at `address` into a new database file `copy`, the format of a
// data folder, read in one transaction that sees one moment of the server. `counts` gets the server's
// rows per table in schema order (0 for a table added since the server database was made).
Fault serverSnapshot(const QString &address, const QString &copy, QList<qint64> *counts)
{
    const QString from = connectionName(), to = connectionName();
    Fault fault;
    counts->clear();
    try {
        QSqlDatabase server = database::openServerPrivate(address, from);
        QSqlQuery moment(server);
        if (!moment.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")))
            throw DbError::fromEngine(moment.lastError());
        QSqlDatabase file = database::openPrivate(copy, to, false);
        schema::createAll(file);
        file.transaction();
        for (const schema::Table &t : schema::tables()) {
            if (t.addedLater && !schema::hasTable(server, t.name)) {
                counts->append(0);
                continue;
            }
            servercopy::copyRows(server, file, t, false);
            counts->append(servercopy::countOf(server, t.name));
        }
        if (!file.commit())
            fault = faultOf(file.lastError());
        moment.exec(QStringLiteral("COMMIT"));
        moment = QSqlQuery();
        file.close();
        server.close();
    } catch (const DbError &e) {
        fault.detail = e.detail().isEmpty() ? e.message() : e.detail();
        fault.code = e.kind() == DbError::Kind::DiskFull ? kFull : 0;
    }
    database::dropConnection(to);
    database::dropConnection(from);
    return fault;
}

qint64 countOfTable(const QList<qint64> &counts, const char *table)
{
    const QList<schema::Table> &tables = schema::tables();
    for (int i = 0; i < tables.size() && i < counts.size(); ++i)
        if (tables.at(i).name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0)
            return counts.at(i);
    return 0;
}

QString number(qint64 n)
{
    return QLocale(QLocale::Korean).toString(n);
}

// The question asked (or the refusal given) when the source holds far fewer rows than the last
// good copy; empty when it does not.
QString shrinkQuestion(const Copy &last, const QList<qint64> &now)
{
    const qint64 listings = listingsIn(now), customers = customersIn(now);
    const bool fewer =
        (last.listings > 0 && listings * 2 < last.listings) || (last.customers > 0 && customers * 2 < last.customers);
    if (!fewer)
        return QString();
    return QStringLiteral("자료가 크게 줄었습니다 : 매물 %1건 → %2건, 고객 %3건 → %4건 (%5의 백업과 비교).\n"
                          "실수로 지운 것이 아니라면 '예'를 누르십시오. 이 자료로 백업을 바꿉니다.\n"
                          "'아니요'를 누르면 지난 백업을 그대로 둡니다.")
        .arg(number(last.listings), number(listings), number(last.customers), number(customers),
             QLocale(QLocale::Korean).toString(last.taken, QStringLiteral("yyyy-MM-dd HH:mm")));
}

// The newest weekday copy under `root` whose rows can be counted.
std::optional<Copy> lastGoodCopy(const QString &root)
{
    for (const Copy &c : copies(root, false))
        if (c.listings >= 0 && c.problem.isEmpty())
            return c;
    return std::nullopt;
}

} // namespace

QList<qint64> rowCounts(const QString &file)
{
    const QString name = connectionName();
    QList<qint64> counts;
    QString problem;
    {
        QSqlDatabase db = database::openPrivate(file, name, database::opensReadOnly(file));
        QSqlQuery q(db);
        for (const schema::Table &t : schema::tables()) {
            bool missing = false;
            try {
                missing = t.addedLater && !schema::hasTable(db, t.name);
            } catch (const DbError &e) {
                problem = e.detail();
                break;
            }
            if (missing) {
                counts << 0;
                continue;
            }
            if (!q.exec(QStringLiteral("select count(*) from \"%1\"").arg(t.name)) || !q.next()) {
                problem = q.lastError().databaseText();
                break;
            }
            counts << q.value(0).toLongLong();
        }
        q = QSqlQuery();
        db.close();
    }
    database::dropConnection(name);
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("자료의 건수를 셀 수 없습니다."), problem, DbError::Kind::Damaged);
    return counts;
}

qint64 listingsIn(const QList<qint64> &counts)
{
    return countOfTable(counts, "mamul_table");
}

qint64 customersIn(const QList<qint64> &counts)
{
    return countOfTable(counts, "cust_table");
}

QList<Copy> copies(const QString &root, bool check)
{
    QList<Copy> found;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const QString folder = QDir(root).filePath(QString::number(weekday));
        const QFileInfo file(database::fileIn(folder));
        if (!file.isFile())
            continue;
        Copy c;
        c.folder = folder;
        c.weekday = weekday;
        c.taken = file.lastModified();
        try {
            const QList<qint64> counts = rowCounts(file.absoluteFilePath());
            c.listings = listingsIn(counts);
            c.customers = customersIn(counts);
        } catch (const DbError &e) {
            c.problem = e.detail().isEmpty() ? e.message() : e.detail();
        }
        if (check && c.problem.isEmpty())
            c.problem = database::checkFile(file.absoluteFilePath(), false);
        found << c;
    }
    std::stable_sort(found.begin(), found.end(), [](const Copy &a, const Copy &b) { return a.taken > b.taken; });
    return found;
}

QString stagingFolderOf(const QString &folder)
{
    const QFileInfo f(QDir::cleanPath(folder));
    return f.dir().filePath(QStringLiteral(".%1.new").arg(f.fileName()));
}

QString retiredFolderOf(const QString &folder)
{
    const QFileInfo f(QDir::cleanPath(folder));
    return f.dir().filePath(QStringLiteral(".%1.old").arg(f.fileName()));
}

bool swapFolders(const QString &fresh, const QString &folder, const QString &retired, QString *why)
{
    const bool had = QFileInfo::exists(folder);
    if (had && !renamePath(folder, retired, why))
        return false;
    if (renamePath(fresh, folder, why))
        return true;
    if (had)
        renamePath(retired, folder, nullptr);
    return false;
}

void recover(const QString &folder)
{
    const QString retired = retiredFolderOf(folder);
    if (QFileInfo::exists(retired)) {
        if (!QFileInfo::exists(folder))
            renamePath(retired, folder, nullptr);
        else
            QDir(retired).removeRecursively();
    }
    const QString staging = stagingFolderOf(folder);
    if (QFileInfo::exists(staging))
        QDir(staging).removeRecursively();
}

QString writeFault(const QString &folder, qint64 needed)
{
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(existing) && QFileInfo(existing).dir().path() != existing)
        existing = QFileInfo(existing).dir().path();
    const QStorageInfo storage(existing);
    const QString shown = QDir::toNativeSeparators(folder);
    if ((storage.isValid() && storage.isReadOnly()) || !QFileInfo(existing).isWritable())
        return QStringLiteral("백업 폴더에 쓸 수 없습니다 (읽기 전용이거나 쓰기 권한이 없습니다) : %1").arg(shown);
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QStringLiteral("백업할 디스크에 빈 자리가 모자랍니다 (필요 %1MB, 남은 자리 %2MB) : %3\n"
                              "디스크를 비우거나 다른 곳에 백업하십시오.")
            .arg(number((needed + (1 << 20) - 1) >> 20), number(storage.bytesAvailable() >> 20), shown);
    return QString();
}

Result run(const QString &source, const QString &target, const CopyFolder &copyFolder, const Options &options)
{
    // A server database's pictures are files of this desk, in the folder set aside for it.
    const bool server = database::isServerAddress(source);
    const QString filesRoot = server ? attachments::filesFolderOf(source) : source;
    const QDir src(filesRoot);
    const QString dbFile = server ? QString() : database::fileIn(source);
    if (!server) {
        if (source.isEmpty() || !src.exists())
            return failed(QStringLiteral("데이터 폴더가 없습니다 : %1").arg(QDir::toNativeSeparators(source)));
        if (!QFileInfo(dbFile).isFile())
            return failed(QStringLiteral("데이터 폴더에 자료가 없습니다 : %1").arg(QDir::toNativeSeparators(source)));
    }
    const QString root = QFileInfo(QDir::cleanPath(target)).absolutePath();
    // What the copy takes on the disk; a server's database is known once it has been copied.
    qint64 needed = (server ? 0 : QFileInfo(dbFile).size()) + (src.exists() ? treeSize(filesRoot) : 0);
    if (!QDir().mkpath(root)) {
        const QString fault = writeFault(root, needed);
        return failed(fault.isEmpty()
                          ? QStringLiteral("백업 폴더를 만들 수 없습니다 : %1").arg(QDir::toNativeSeparators(root))
                          : fault);
    }
    // The new copy is written whole into a folder of its own; the previous copy is not touched
    // until that folder is complete and checked.
    recover(target);
    const QString staging = stagingFolderOf(target);
    if (QFileInfo::exists(staging) || !QDir().mkpath(staging)) {
        QDir(staging).removeRecursively();
        const QString fault = writeFault(root, needed);
        return failed(fault.isEmpty()
                          ? QStringLiteral("백업 폴더를 만들 수 없습니다 : %1").arg(QDir::toNativeSeparators(staging))
                          : fault);
    }
    // Gives up: nothing of the attempt is left, and the message says what the user can do.
    auto abandon = [&](const QString &why, int code = 0) {
        QDir(staging).removeRecursively();
        const QString fault = writeFault(root, needed);
        if (!fault.isEmpty())
            return failed(fault);
        if (code == kFull)
            return failed(QStringLiteral("백업할 디스크에 빈 자리가 없습니다 : %1\n디스크를 비우거나 다른 곳에 "
                                         "백업하십시오.")
                              .arg(QDir::toNativeSeparators(root)));
        return failed(why);
    };

    // 1. The database, checked before it may replace anything.
    const QString newCopy = QDir(staging).filePath(database::kFileName);
    QList<qint64> sourceCounts;
    try {
        // Another program may write between the copy and the count: then the copy is taken again.
        for (int attempt = 0;; ++attempt) {
            QFile::remove(newCopy);
            const Fault fault = server ? serverSnapshot(source, newCopy, &sourceCounts) : snapshot(dbFile, newCopy);
            if (!fault.detail.isEmpty()) {
                const bool damaged = fault.code == kCorrupt || fault.code == kNotADatabase;
                QString why = server ? QStringLiteral("데이터베이스 서버의 자료를 복사할 수 없습니다.")
                              : damaged
                                  ? QStringLiteral("데이터베이스를 복사할 수 없습니다 (자료가 손상되었을 수 있습니다).")
                                  : QStringLiteral("데이터베이스를 복사할 수 없습니다.");
                return abandon(why + QLatin1Char('\n') + fault.detail, fault.code);
            }
            if (const QString problem = database::checkFile(newCopy, false); !problem.isEmpty())
                throw DbError(QStringLiteral("복사본이 검사를 통과하지 못했습니다 (자료가 손상되었을 수 있습니다)."),
                              problem);
            // The server's copy was read in one transaction with its counts; a file is counted again.
            if (!server)
                sourceCounts = rowCounts(dbFile);
            if (rowCounts(newCopy) == sourceCounts) {
                if (server)
                    needed += QFileInfo(newCopy).size();
                break;
            }
            if (attempt == 2)
                throw DbError(QStringLiteral("복사본의 자료 건수가 원본과 다릅니다."));
        }
        if (options.compareWithLastCopy) {
            if (const std::optional<Copy> last = lastGoodCopy(root)) {
                const QString question = shrinkQuestion(*last, sourceCounts);
                if (!question.isEmpty() && (!options.confirmShrink || !options.confirmShrink(question)))
                    throw DbError(QStringLiteral("자료가 크게 줄어 (매물 %1건 → %2건, 고객 %3건 → %4건) 지난 백업을 "
                                                 "바꾸지 않았습니다.")
                                      .arg(number(last->listings), number(listingsIn(sourceCounts)),
                                           number(last->customers), number(customersIn(sourceCounts))));
            }
        }
    } catch (const DbError &e) {
        QDir(staging).removeRecursively();
        return failed(e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char('\n') + e.detail());
    }

    // 2. Pictures and every other file, into the new folder.
    QString error;
    for (const QFileInfo &f : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (f.isFile() && isDatabaseFile(f.fileName()))
            continue;
        const QString dest = QDir(staging).filePath(f.fileName());
        bool copied = false;
        if (f.isDir())
            copied = copyFolder(f.absoluteFilePath(), dest, &error);
        else
            copied = QFile::copy(f.absoluteFilePath(), dest);
        if (!copied) {
            if (!f.isDir())
                error +=
                    QStringLiteral("복사할 수 없는 파일 : %1\n").arg(QDir::toNativeSeparators(f.absoluteFilePath()));
            return abandon(error.trimmed());
        }
    }

    // 3. The complete, checked copy takes the place of the previous one. What the previous copy
    // holds in its sub-folders and the new one lacks (pictures of listings deleted since, folders of
    // the office's own) stays with the copy; its top-level files go.
    QString why;
    QList<QPair<QString, QString>> moved;
    auto putBack = [&] {
        for (auto it = moved.crbegin(); it != moved.crend(); ++it)
            renamePath(it->second, it->first, nullptr);
    };
    if (!carryOver(target, staging, true, &moved, &why)) {
        putBack();
        return abandon(QStringLiteral("이전 백업의 폴더를 옮길 수 없습니다 : %1").arg(why));
    }
    if (!swapFolders(staging, target, retiredFolderOf(target), &why)) {
        putBack();
        return abandon(QStringLiteral("복사본을 제자리에 둘 수 없습니다 : %1").arg(why));
    }
    QDir(retiredFolderOf(target)).removeRecursively();
    return {true, QString()};
}

} // namespace backup
