#include "data/backup_store.h"

#include "data/attachment_paths.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/server_copy.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

namespace backup {

namespace {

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

// Replaces `to` by `from` in one step where the system allows it.
bool replaceFile(const QString &from, const QString &to, QString *why)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                            ec);
    if (ec && why)
        *why = QString::fromLocal8Bit(ec.message());
    return !ec;
}

Result failed(const QString &why)
{
    return {false, QStringLiteral("백업하지 못했습니다. 이전 백업은 그대로 남아 있습니다.\n%1").arg(why)};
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

static qint64 listingsIn(const QList<qint64> &counts)
{
    const QList<schema::Table> &tables = schema::tables();
    for (int i = 0; i < tables.size() && i < counts.size(); ++i)
        if (tables.at(i).name.compare(QLatin1String("mamul_table"), Qt::CaseInsensitive) == 0)
            return counts.at(i);
    return 0;
}

// Writes the engine's own copy of `source` into `copy` from a connection of its own.
static QString snapshot(const QString &source, const QString &copy)
{
    const QString name = connectionName();
    QString problem;
    try {
        QSqlDatabase db = database::openPrivate(source, name, database::opensReadOnly(source));
        QSqlQuery q(db);
        if (!q.exec(dialect::snapshotInto(copy)))
            problem = q.lastError().databaseText();
        q = QSqlQuery();
        db.close();
    } catch (const DbError &e) {
        problem = e.detail().isEmpty() ? e.message() : e.detail();
    }
    database::dropConnection(name);
    return problem;
}

// Every table of the server database at `address` into a new database file `copy`, the format of a
// data folder, read in one transaction that sees one moment of the server. `counts` gets the server's
// rows per table in schema order (0 for a table added since the server database was made).
static QString serverSnapshot(const QString &address, const QString &copy, QList<qint64> *counts)
{
    const QString from = connectionName(), to = connectionName();
    QString problem;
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
            throw DbError::fromEngine(file.lastError());
        moment.exec(QStringLiteral("COMMIT"));
        moment = QSqlQuery();
        file.close();
        server.close();
    } catch (const DbError &e) {
        problem = e.detail().isEmpty() ? e.message() : e.detail();
    }
    database::dropConnection(to);
    database::dropConnection(from);
    return problem;
}

Result run(const QString &source, const QString &target, const CopyFolder &copyFolder)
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
    if (!QDir().mkpath(target))
        return failed(QStringLiteral("백업 폴더를 만들 수 없습니다 : %1").arg(QDir::toNativeSeparators(target)));

    // 1. The database, under a temporary name, checked before it may replace anything.
    const QString finalCopy = QDir(target).filePath(database::kFileName);
    const QString newCopy = finalCopy + QStringLiteral(".new");
    try {
        // Another program may write between the copy and the count: then the copy is taken again.
        QList<qint64> sourceCounts;
        for (int attempt = 0;; ++attempt) {
            QFile::remove(newCopy);
            const QString problem = server ? serverSnapshot(source, newCopy, &sourceCounts) : snapshot(dbFile, newCopy);
            if (!problem.isEmpty())
                throw DbError(
                    server ? QStringLiteral("데이터베이스 서버의 자료를 복사할 수 없습니다.")
                           : QStringLiteral("데이터베이스를 복사할 수 없습니다 (자료가 손상되었을 수 있습니다)."),
                    problem);
            if (const QString problem = database::checkFile(newCopy, false); !problem.isEmpty())
                throw DbError(QStringLiteral("복사본이 검사를 통과하지 못했습니다 (자료가 손상되었을 수 있습니다)."),
                              problem);
            // The server's copy was read in one transaction with its counts; a file is counted again.
            if (!server)
                sourceCounts = rowCounts(dbFile);
            if (rowCounts(newCopy) == sourceCounts)
                break;
            if (attempt == 2)
                throw DbError(QStringLiteral("복사본의 자료 건수가 원본과 다릅니다."));
        }
        if (listingsIn(sourceCounts) == 0 && QFileInfo(finalCopy).isFile()) {
            qint64 previous = 0;
            try {
                previous = listingsIn(rowCounts(finalCopy));
            } catch (const DbError &) {
                previous = 0; // an unreadable previous copy is no good copy to keep
            }
            if (previous > 0)
                throw DbError(
                    QStringLiteral("데이터 폴더에 매물이 하나도 없어, 매물 %1건이 든 이전 백업을 덮어쓰지 않았습니다.")
                        .arg(previous));
        }
    } catch (const DbError &e) {
        QFile::remove(newCopy);
        return failed(e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char('\n') + e.detail());
    }

    // 2. Pictures and every other file, copied over the previous copy before anything is removed.
    QString error;
    bool ok = true;
    QStringList kept;
    for (const QFileInfo &f : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (f.isFile() && isDatabaseFile(f.fileName()))
            continue;
        kept << f.fileName();
        const QString dest = QDir(target).filePath(f.fileName());
        if (f.isDir()) {
            ok = copyFolder(f.absoluteFilePath(), dest, &error) && ok;
            continue;
        }
        const QString part = dest + QStringLiteral(".new");
        QFile::remove(part);
        QString why;
        if (!QFile::copy(f.absoluteFilePath(), part) || !replaceFile(part, dest, &why)) {
            QFile::remove(part);
            ok = false;
            error += QStringLiteral("복사할 수 없는 파일 : %1\n").arg(QDir::toNativeSeparators(f.absoluteFilePath()));
        }
    }
    if (!ok) {
        QFile::remove(newCopy);
        return failed(error.trimmed());
    }

    // 3. The checked copy takes the place of the previous one; then last week's loose files go.
    QString why;
    if (!replaceFile(newCopy, finalCopy, &why)) {
        QFile::remove(newCopy);
        return failed(QStringLiteral("복사본을 제자리에 둘 수 없습니다 : %1").arg(why));
    }
    for (const QFileInfo &f : QDir(target).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (f.fileName() != database::kFileName && !kept.contains(f.fileName()))
            QFile::remove(f.absoluteFilePath());
    }
    return {true, QString()};
}

} // namespace backup
