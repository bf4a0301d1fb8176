/*
 * Restores a backup folder into a data folder or onto a database server. run first has the engine
 * check the copy and counts its rows per table, refuses a copy that is the target folder itself,
 * and then branches. For a folder, it builds a staging folder next to the target from a snapshot
 * of the copy's database plus its other files, counts again, and swaps the staging folder in,
 * moving the old data to a timestamped safety folder. For a server, it backs the server up to a
 * safety folder, stages the copy's files, refills every table in one transaction and then swaps
 * the files. A failure before the swap gives a refused Result.
 */
#include "data/restore_store.h"

#include "data/attachment_paths.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/server_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace restore {

namespace {

// Private connection names, so the copy and the server open apart from the main connection. They
// are dropped after each use.
const QString kCopyConnection = QStringLiteral("domora-restore-copy");
const QString kServerConnection = QStringLiteral("domora-restore-server");

bool isDatabaseFile(const QString &name)
{
    // Matches the database file itself and any file named after it followed by '-' or '.', so
    // filesOf leaves all of them out.
    return name == database::kFileName || name.startsWith(database::kFileName + QLatin1Char('-')) ||
           name.startsWith(database::kFileName + QLatin1Char('.'));
}

Result refused(const QString &why)
{
    Result r;
    // Only the message is set here, whereas restored() sets ok explicitly.
    r.message = QStringLiteral("되살리지 않았습니다. 지금의 자료는 그대로입니다.\n%1").arg(why);
    return r;
}

QString shown(const QString &path)
{
    // A server address is shown in its display form, and a path with native separators.
    return database::isServerAddress(path) ? database::shownAddress(path) : QDir::toNativeSeparators(path);
}

// The copy's rows per table, once it has passed the engine's full check; throws DbError.
QList<qint64> checkedCounts(const QString &copy)
{
    const QString file = database::fileIn(copy);
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("백업 폴더에 자료가 없습니다 : %1").arg(QDir::toNativeSeparators(copy)));
    if (const QString problem = database::checkFile(file, false); !problem.isEmpty())
        throw DbError(QStringLiteral("백업 복사본이 검사를 통과하지 못했습니다 (손상되었습니다) : %1")
                          .arg(QDir::toNativeSeparators(copy)),
                      problem);
    // The counts follow schema::tables() by position, which is how refillServer compares them.
    return backup::rowCounts(file);
}

// The files and folders of the copy other than its database.
QFileInfoList filesOf(const QString &copy)
{
    QFileInfoList found;
    // Hidden entries and whole directories are included, so everything in the copy except its
    // database travels with it.
    for (const QFileInfo &f : QDir(copy).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!(f.isFile() && isDatabaseFile(f.fileName())))
            found << f;
    return found;
}

// Copies one entry of the copy to `dest`; false with `error` filled.
bool copyEntry(const QFileInfo &f, const QString &dest, const backup::CopyFolder &copyFolder, QString *error)
{
    if (f.isDir())
        return copyFolder(f.absoluteFilePath(), dest, error);
    // QFile::copy does not overwrite an existing destination, which is why intoServer removes each
    // staged name before copying.
    if (QFile::copy(f.absoluteFilePath(), dest))
        return true;
    *error += QStringLiteral("복사할 수 없는 파일 : %1\n").arg(QDir::toNativeSeparators(f.absoluteFilePath()));
    return false;
}

Result restored(const QString &copy, const QList<qint64> &counts, const QString &safety)
{
    Result r;
    r.ok = true;
    r.safetyCopy = safety;
    r.listings = backup::listingsIn(counts);
    r.customers = backup::customersIn(counts);
    // Numbers are grouped the Korean-locale way, so 12345 is shown as "12,345".
    r.message = QStringLiteral("백업(%1)으로 되살렸습니다 : 매물 %2건, 고객 %3건.")
                    .arg(QDir::toNativeSeparators(copy), QLocale(QLocale::Korean).toString(r.listings),
                         QLocale(QLocale::Korean).toString(r.customers));
    // A restore into a folder that did not exist yet has no safety folder, and then no note about
    // it.
    if (!safety.isEmpty())
        r.message +=
            QStringLiteral("\n되살리기 전의 자료는 %1 에 따로 보관했습니다.").arg(QDir::toNativeSeparators(safety));
    return r;
}

Result intoFolder(const QString &copy, const QString &folderIn, const QList<qint64> &counts,
                  const backup::CopyFolder &copyFolder, const QDateTime &now)
{
    const QString folder = QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
    const QString parent = QFileInfo(folder).absolutePath();
    // The parent must exist because both the staging folder and the swap live beside the folder.
    if (!QDir().mkpath(parent))
        return refused(backup::writeFault(parent, 0));
    backup::recover(folder);
    const QString staging = backup::stagingFolderOf(folder);
    if (!QDir().mkpath(staging))
        return refused(
            QStringLiteral("데이터 폴더 옆에 폴더를 만들 수 없습니다 : %1").arg(QDir::toNativeSeparators(staging)));
    // Every failure after this point removes the staging folder, so only the untouched target
    // remains.
    auto abandon = [&](const QString &why) {
        QDir(staging).removeRecursively();
        return refused(why);
    };
    // The copy's database through the engine (whatever journal it was left with), then its files.
    const QString file = database::fileIn(staging);
    QString problem;
    try {
        QSqlDatabase db = database::openPrivate(database::fileIn(copy), kCopyConnection, true);
        QSqlQuery q(db);
        if (!q.exec(dialect::snapshotInto(file)))
            problem = q.lastError().databaseText();
    } catch (const DbError &e) {
        problem = e.text();
    }
    // Dropped on both paths, so the copy's file is not held open during the file copies and the
    // swap.
    database::dropConnection(kCopyConnection);
    if (!problem.isEmpty()) {
        const QString fault = backup::writeFault(parent, QFileInfo(database::fileIn(copy)).size());
        // A write fault found at the parent is reported in place of the engine's message.
        return abandon(fault.isEmpty() ? QStringLiteral("백업의 자료를 옮겨 적을 수 없습니다.\n") + problem : fault);
    }
    QString error;
    for (const QFileInfo &f : filesOf(copy))
        if (!copyEntry(f, QDir(staging).filePath(f.fileName()), copyFolder, &error)) {
            const QString fault = backup::writeFault(parent, 0);
            return abandon(fault.isEmpty() ? error.trimmed() : fault);
        }
    try {
        // The staged database must hold exactly the counts checked at the start, table by table.
        // Any difference or read failure abandons the restore.
        if (backup::rowCounts(file) != counts)
            return abandon(QStringLiteral("옮겨 적은 자료의 건수가 백업과 다릅니다."));
    } catch (const DbError &e) {
        return abandon(e.text());
    }
    // The data as it is now steps aside whole, and the rebuilt folder takes its place.
    const QString safety = QFileInfo::exists(folder) ? safetyFolderFor(folder, now) : QString();
    QString why;
    if (!backup::swapFolders(staging, folder, safety.isEmpty() ? backup::retiredFolderOf(folder) : safety, &why))
        return abandon(
            QStringLiteral("데이터 폴더를 바꿀 수 없습니다 (다른 프로그램이 쓰고 있지 않은지 확인하십시오) : %1")
                .arg(why));
    return restored(copy, counts, safety);
}

// Empties the server's tables and fills them from the copy, in one transaction that holds the write
// lock every desk's save takes; throws DbError (and nothing is changed) on any fault.
void refillServer(const QString &copy, const QString &address, const QList<qint64> &counts)
{
    QSqlDatabase source = database::openPrivate(database::fileIn(copy), kCopyConnection, true);
    QSqlDatabase server = database::openServerPrivate(address, kServerConnection);
    QSqlQuery q(server);
    // Every failed statement becomes a DbError, which the catch below turns into a rollback.
    auto run = [&q](const QString &sql) {
        if (!q.exec(sql))
            throw DbError::fromEngine(q.lastError());
    };
    const QStringList begin = dialect::beginWrite(dialect::Engine::PostgreSQL);
    for (const QString &sql : begin)
        run(sql);
    try {
        // The index i pairs each table with counts.at(i), so the counts must be in
        // schema::tables() order.
        for (qsizetype i = 0; i < schema::tables().size(); ++i) {
            const schema::Table &t = schema::tables().at(i);
            // A copy older than a table keeps that table as it is on the server.
            if (t.addedLater && !schema::hasTable(source, t.name))
                continue;
            // A table the server lacks is skipped as well. The counts of skipped tables are not
            // compared.
            if (t.addedLater && !schema::hasTable(server, t.name))
                continue;
            run(QStringLiteral("delete from %1").arg(t.name));
            servercopy::copyRows(source, server, t, true);
            const qint64 stored = servercopy::countOf(server, t.name);
            // One mismatch throws and rolls back every table. For example, a backup count of 120
            // against 119 stored fails the whole refill.
            if (stored != counts.at(i))
                throw DbError(QStringLiteral("되살린 자료의 건수가 맞지 않습니다 : %1 표, 백업 %2건, 서버 %3건")
                                  .arg(t.name)
                                  .arg(counts.at(i))
                                  .arg(stored));
        }
        // Commits only after every table has been refilled and counted.
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback's own result is ignored, and the original error is rethrown to be reported.
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

Result intoServer(const QString &copy, const QString &address, const QList<qint64> &counts,
                  const backup::CopyFolder &copyFolder, const QDateTime &now)
{
    // 1. The server's data as it is now, as a data folder with this desk's pictures.
    const QString safety = safetyFolderFor(address, now);
    backup::Options options;
    options.compareWithLastCopy = false;
    // The current server data is saved first, without comparing against the last copy. If that
    // fails, nothing has been touched yet.
    const backup::Result kept = backup::run(address, safety, copyFolder, options);
    if (!kept.ok)
        return refused(QStringLiteral("지금의 자료를 따로 보관하지 못했습니다.\n") + kept.message);

    // 2. The copy's pictures beside the ones in use, under names of their own.
    const QString files = attachments::filesFolderOf(address);
    if (!QDir().mkpath(files))
        return refused(backup::writeFault(files, 0));
    QStringList staged;
    auto dropStaged = [&] {
        for (const QString &s : std::as_const(staged))
            QFileInfo(s).isDir() ? void(QDir(s).removeRecursively()) : void(QFile::remove(s));
    };
    QString error;
    const QFileInfoList entries = filesOf(copy);
    for (const QFileInfo &f : entries) {
        // Each entry is staged under its staging name beside the live entry, and a leftover from
        // an earlier attempt is removed first.
        const QString dest = backup::stagingFolderOf(QDir(files).filePath(f.fileName()));
        QFileInfo(dest).isDir() ? void(QDir(dest).removeRecursively()) : void(QFile::remove(dest));
        // Recorded before copying, so dropStaged also clears a copy that was only partly made.
        staged << dest;
        if (!copyEntry(f, dest, copyFolder, &error)) {
            dropStaged();
            const QString fault = backup::writeFault(files, 0);
            return refused(fault.isEmpty() ? error.trimmed() : fault);
        }
    }

    // 3. The tables, in one transaction.
    try {
        // The tables are refilled only after every file is staged, so a file failure changes no
        // table.
        refillServer(copy, address, counts);
    } catch (const DbError &e) {
        database::dropConnection(kServerConnection);
        database::dropConnection(kCopyConnection);
        dropStaged();
        return refused(e.text());
    }
    database::dropConnection(kServerConnection);
    database::dropConnection(kCopyConnection);

    // 4. The pictures: the copy's take the place of the ones in use (kept in the safety copy).
    QStringList failed;
    // A failed file swap is only reported, because the tables are already committed at this point.
    for (const QFileInfo &f : entries) {
        const QString in = QDir(files).filePath(f.fileName());
        const QString fresh = backup::stagingFolderOf(in);
        const QString retired = backup::retiredFolderOf(in);
        QString why;
        if (!backup::swapFolders(fresh, in, retired, &why)) {
            failed << QDir::toNativeSeparators(in);
            continue;
        }
        // Once the swap succeeds, the retired entry is deleted, since the safety folder holds the
        // old files.
        QFileInfo(retired).isDir() ? void(QDir(retired).removeRecursively()) : void(QFile::remove(retired));
    }
    Result r = restored(copy, counts, safety);
    if (!failed.isEmpty()) {
        // Clears the staging names that are left over after the failed swaps.
        dropStaged();
        r.message += QStringLiteral("\n사진 폴더는 바꾸지 못했습니다 : %1\n사진은 %2 에서 직접 복사하십시오.")
                         .arg(failed.join(QStringLiteral(", ")), QDir::toNativeSeparators(copy));
    }
    return r;
}

} // namespace

QString safetyFolderFor(const QString &target, const QDateTime &now)
{
    const QString files = QDir::cleanPath(attachments::filesFolderOf(target));
    // The stamp follows the pattern yyyyMMdd-HHmmss, so each restore gets its own safety folder.
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString parent = QFileInfo(files).absolutePath();
    // When the files folder's parent cannot be written, a "domora" folder in the user's generic
    // data location is used instead.
    if (!QFileInfo(parent).isWritable())
        parent = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                     .filePath(QStringLiteral("domora"));
    return QDir(parent).filePath(QStringLiteral("%1-복원전-%2").arg(QFileInfo(files).fileName(), stamp));
}

Result run(const QString &copyIn, const QString &target, const backup::CopyFolder &copyFolder, const QDateTime &now)
{
    // Normalised so the comparison with a folder target below matches paths written differently.
    const QString copy = QDir::cleanPath(QFileInfo(copyIn).absoluteFilePath());
    QList<qint64> counts;
    try {
        counts = checkedCounts(copy);
    } catch (const DbError &e) {
        return refused(e.text());
    }
    // Only folder targets are compared with the copy; server addresses are not.
    if (!database::isServerAddress(target) && QDir::cleanPath(QFileInfo(target).absoluteFilePath()) == copy)
        return refused(QStringLiteral("백업 폴더가 데이터 폴더와 같습니다 : %1").arg(shown(target)));
    return database::isServerAddress(target) ? intoServer(copy, target, counts, copyFolder, now)
                                             : intoFolder(copy, target, counts, copyFolder, now);
}

} // namespace restore
