#include "data/database.h"

#include "data/dialect.h"
#include "data/schema.h"
#include "data/server_copy.h"
#include "data/server_link.h"

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace database {

static const QString kConnection = QStringLiteral("domora");
static QString g_folder; // the data folder, or the address of the server database
static bool g_server = false;
static bool g_readOnly = false;
static bool g_inWrite = false;
static int g_busyTimeoutMs = kBusyTimeoutMs;

struct Pooled {
    QString name;
    bool busy = false;
};
static QList<Pooled> g_pool;

void setBusyTimeout(int ms)
{
    g_busyTimeoutMs = ms;
}

int busyTimeout()
{
    return g_busyTimeoutMs;
}

QString fileIn(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kFileName);
}

// A file or folder counts as writable when the program may write it and its owner has not taken
// the write permission away (an administrator passes the first test even on a file marked
// read-only; the office marked it so on purpose).
static bool writable(const QString &path)
{
    const QFileInfo info(path);
    return info.isWritable() && (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

bool opensReadOnly(const QString &file)
{
    return !writable(file) || !writable(QFileInfo(file).absolutePath());
}

static bool hasPendingLog(const QString &file)
{
    const QFileInfo wal(file + QStringLiteral("-wal"));
    return wal.exists() && wal.size() > 0;
}

// Opens `db` on `file`. A read-only database is opened so that the engine creates no file beside it:
// with its log when one was left behind (and can be read), else as an unchanging file.
static bool openOn(QSqlDatabase &db, const QString &file, bool readOnly, bool immutable)
{
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeoutMs);
    if (readOnly) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
        const QString path = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/"));
        db.setDatabaseName(QStringLiteral("file:%1?%2")
                               .arg(path, immutable ? QStringLiteral("immutable=1") : QStringLiteral("mode=ro")));
    } else {
        db.setDatabaseName(file);
    }
    db.setConnectOptions(options);
    return db.open();
}

static bool openReadOnly(QSqlDatabase &db, const QString &file)
{
    if (hasPendingLog(file) && openOn(db, file, true, false)) {
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("select count(*) from sqlite_master")))
            return true;
        db.close();
    }
    return openOn(db, file, true, true);
}

static bool openConfigured(QSqlDatabase &db, const QString &file, bool readOnly)
{
    return readOnly ? openReadOnly(db, file) : openOn(db, file, false, false);
}

bool isServerAddress(const QString &path)
{
    return path.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

namespace {

struct ServerAddress {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString name;
};

// postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME; empty when it is not one.
std::optional<ServerAddress> parseAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !isServerAddress(address))
        return std::nullopt;
    ServerAddress a;
    a.host = url.host();
    a.port = url.port(5432);
    a.user = url.userName();
    a.password = url.password();
    a.name = url.path().mid(1);
    if (a.host.isEmpty() || a.user.isEmpty() || a.name.isEmpty() || a.name.contains(QLatin1Char('/')))
        return std::nullopt;
    return a;
}

DbError badAddress(const QString &address)
{
    return DbError(QStringLiteral("데이터베이스 서버 주소가 올바르지 않습니다 : %1\n%2 처럼 적어 주십시오.")
                       .arg(shownAddress(address), kServerAddressForm),
                   {}, DbError::Kind::Missing);
}

// Why a connection to the server could not be made, in words the office can act on.
DbError connectError(const QString &address, const ServerAddress &a, const QSqlError &error)
{
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString shown = shownAddress(address);
    if (detail.contains(QLatin1String("database \"") + a.name + QLatin1String("\" does not exist")))
        return DbError(QStringLiteral("데이터베이스 서버에 데이터베이스 '%1'이(가) 없습니다 : %2\n"
                                      "서버 관리자에게 데이터베이스를 만들어 달라고 하십시오.")
                           .arg(a.name, shown),
                       detail, DbError::Kind::Missing);
    if (detail.contains(QLatin1String("password authentication failed")) ||
        detail.contains(QLatin1String("no password supplied")) ||
        (detail.contains(QLatin1String("role \"")) && detail.contains(QLatin1String("does not exist"))))
        return DbError(QStringLiteral("데이터베이스 서버가 사용자 '%1'의 접속을 거부했습니다. 사용자 이름과 "
                                      "비밀번호를 확인하십시오 : %2")
                           .arg(a.user, shown),
                       detail, DbError::Kind::Missing);
    return DbError(QStringLiteral("데이터베이스 서버에 연결할 수 없습니다 : %1\n서버가 켜져 있는지, 주소와 포트가 "
                                  "맞는지 확인하십시오.")
                       .arg(shown),
                   detail, DbError::Kind::Missing);
}

// Text in and out as UTF-8 whatever the server's default, statements as SQLite reads them ('\' in a
// literal is a backslash), no notices on the command line, and a write that waits for another
// desk's as long as one waits for another program on a data folder.
void startSession(QSqlDatabase &db)
{
    QSqlQuery q(db);
    for (const QString &sql :
         {QStringLiteral("set client_encoding to 'UTF8'"), QStringLiteral("set standard_conforming_strings to on"),
          QStringLiteral("set client_min_messages to warning"),
          QStringLiteral("set lock_timeout to %1").arg(g_busyTimeoutMs)})
        q.exec(sql);
}

QSqlDatabase openServer(const QString &address, const QString &name)
{
    const std::optional<ServerAddress> a = parseAddress(address);
    if (!a)
        throw badAddress(address);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw DbError(QStringLiteral("PostgreSQL 서버에 연결하는 모듈이 설치되어 있지 않습니다 (libqt6sql6-psql)."), {},
                      DbError::Kind::Missing);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(a->host);
    db.setPort(a->port);
    db.setUserName(a->user);
    db.setPassword(a->password);
    db.setDatabaseName(a->name);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=domora"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw connectError(address, *a, error);
    }
    startSession(db);
    return db;
}

// Opens again a server connection whose link broke; throws DbError when the server cannot be
// reached. The connection stays registered (closed) when it fails, for the next attempt.
void reopenServer(const QString &address, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::database(name, false);
    db.close();
    if (!db.open())
        throw connectError(address, parseAddress(address).value_or(ServerAddress{}), db.lastError());
    startSession(db);
}

} // namespace

QString shownAddress(const QString &path)
{
    if (!isServerAddress(path))
        return QDir::toNativeSeparators(path);
    QUrl url(path);
    url.setPassword(QString());
    return url.toString();
}

bool isServer()
{
    return g_server;
}

QSqlDatabase openServerPrivate(const QString &address, const QString &name)
{
    return openServer(address, name);
}

QSqlDatabase openPrivate(const QString &file, const QString &name, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (!openConfigured(db, file, readOnly)) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError::fromEngine(error);
    }
    return db;
}

void dropConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

static void closeConnections()
{
    for (const Pooled &p : g_pool)
        dropConnection(p.name);
    g_pool.clear();
    dropConnection(kConnection);
    g_inWrite = false;
    g_server = false;
    dialect::setEngine(dialect::Engine::SQLite);
}

// The first rows of the tables every window needs: a file that is not a database, or lacks them,
// fails here rather than in the first window.
static void probe(QSqlDatabase &db, const QString &dataFolder)
{
    for (const char *table : {"mamul_table", "id_table"}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select * from %1 limit 1").arg(QLatin1String(table)))) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            if (classify(error) == DbError::Kind::Damaged)
                throw DbError(damageMessage(), error.databaseText(), DbError::Kind::Damaged);
            if (isServerAddress(dataFolder))
                throw DbError(QStringLiteral("데이터베이스에 이 프로그램의 자료가 없습니다 : %1\n빈 데이터베이스라면 "
                                             "--new-database 로 표를 먼저 만드십시오.")
                                  .arg(shownAddress(dataFolder)),
                              error.databaseText());
            throw DbError(QStringLiteral("데이터 폴더의 자료를 읽을 수 없습니다 : %1").arg(shownAddress(dataFolder)),
                          error.databaseText());
        }
        q.next();
    }
}

// Checks the tables every window needs and, when the database may be written, adds the tables and
// indexes an older one lacks.
static void probeAndComplete(QSqlDatabase &db, const QString &where, bool writable)
{
    probe(db, where);
    if (!writable)
        return;
    // Another program may be writing just now; the first write of an option creates the table
    // again, and reports what stops it.
    try {
        schema::createMissing(db);
    } catch (const DbError &) {
    }
}

// Connects to a server database as the database of the run, in place of the one open before.
static QSqlDatabase connectAsTheRun(const QString &address)
{
    close();
    QSqlDatabase db = openServer(address, kConnection);
    g_folder = address;
    g_server = true;
    dialect::setEngine(dialect::Engine::PostgreSQL);
    return db;
}

// The database of a server: every desk of the office works on it at once, so it is never read-only
// and its tables are checked, not copied.
static void openOnServer(const QString &address)
{
    QSqlDatabase db = connectAsTheRun(address);
    try {
        probeAndComplete(db, address, true);
    } catch (...) {
        db = QSqlDatabase();
        close();
        throw;
    }
}

void open(const QString &dataFolder)
{
    if (isServerAddress(dataFolder)) {
        openOnServer(dataFolder);
        return;
    }
    const QString file = fileIn(dataFolder);
    if (dataFolder.isEmpty() || !QFileInfo(file).isFile())
        throw DbError(QStringLiteral("데이터 폴더에 자료가 없습니다 : %1")
                          .arg(dataFolder.isEmpty() ? QStringLiteral("(없음)") : QDir::toNativeSeparators(dataFolder)),
                      {}, DbError::Kind::Missing);
    close();
    const bool readOnly = !writable(file) || !writable(dataFolder);
    g_folder = dataFolder;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    try {
        if (!openConfigured(db, file, readOnly))
            throw DbError::fromEngine(db.lastError());
        if (!readOnly) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        probeAndComplete(db, dataFolder, !readOnly);
    } catch (...) {
        db = QSqlDatabase();
        close();
        throw;
    }
    g_readOnly = readOnly;
}

// Creates the tables on a server database that holds none of them yet, all or nothing.
static void createOnServer(const QString &address, const std::function<void(QSqlDatabase &)> &fill)
{
    QSqlDatabase db = connectAsTheRun(address);
    try {
        QStringList present;
        for (const schema::Table &t : schema::tables())
            if (schema::hasTable(db, t.name))
                present << t.name;
        if (!present.isEmpty())
            throw DbError(QStringLiteral("이미 자료가 있는 데이터베이스입니다 : %1\n(있는 표: %2)")
                              .arg(shownAddress(address), present.join(QStringLiteral(", "))));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN")))
            throw DbError::fromEngine(q.lastError());
        try {
            schema::createAll(db);
        } catch (const DbError &e) {
            q.exec(QStringLiteral("ROLLBACK"));
            if (e.detail().contains(QLatin1String("permission denied")))
                throw DbError(QStringLiteral("데이터베이스에 표를 만들 권한이 없습니다 : %1\n서버 관리자에게 이 "
                                             "사용자가 표를 만들 수 있게 해 달라고 하십시오.")
                                  .arg(shownAddress(address)),
                              e.detail());
            throw;
        }
        if (fill) {
            try {
                fill(db);
            } catch (...) {
                q.exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
        if (!q.exec(QStringLiteral("COMMIT")))
            throw DbError::fromEngine(q.lastError());
    } catch (...) {
        db = QSqlDatabase();
        close();
        throw;
    }
}

void create(const QString &dataFolder, const std::function<void(QSqlDatabase &)> &fill)
{
    if (isServerAddress(dataFolder)) {
        createOnServer(dataFolder, fill);
        return;
    }
    QDir().mkpath(dataFolder);
    close();
    QSqlDatabase db = openPrivate(fileIn(dataFolder), kConnection, false);
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    schema::createAll(db);
    g_folder = dataFolder;
    g_readOnly = false;
}

void close()
{
    closeConnections();
    g_folder.clear();
    g_readOnly = false;
}

bool isOpen()
{
    return QSqlDatabase::contains(kConnection) && QSqlDatabase::database(kConnection, false).isOpen();
}

QString folder()
{
    return g_folder;
}

bool readOnly()
{
    return g_readOnly;
}

// How often a server connection is checked before it is handed out, at most.
constexpr qint64 kLinkCheckMs = 5000;

QSqlDatabase connection()
{
    // A server connection left closed by a failed attempt to connect again tries once more; one not
    // checked for a while is checked first (a round trip every few seconds of work at most), so a
    // server restarted since the last command is reached again before any statement fails.
    if (g_server && !g_inWrite && QSqlDatabase::contains(kConnection)) {
        static QElapsedTimer checked;
        if (!isOpen() || !checked.isValid() || checked.elapsed() > kLinkCheckMs) {
            checked.start();
            if (connectionLost(kConnection))
                reconnect();
        }
    }
    if (!isOpen())
        throw DbError(QStringLiteral("데이터 폴더가 열려 있지 않습니다."));
    return QSqlDatabase::database(kConnection, false);
}

QString acquireRead()
{
    connection();
    if (g_inWrite)
        return kConnection;
    for (Pooled &p : g_pool) {
        if (!p.busy) {
            p.busy = true;
            return p.name;
        }
    }
    const QString name = QStringLiteral("domora-read-%1").arg(g_pool.size());
    if (g_server)
        openServer(g_folder, name);
    else
        openPrivate(fileIn(g_folder), name, g_readOnly);
    g_pool.append({name, true});
    return name;
}

void releaseRead(const QString &name)
{
    for (Pooled &p : g_pool)
        if (p.name == name)
            p.busy = false;
}

QSqlDatabase connectionNamed(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        throw DbError(QStringLiteral("데이터 폴더가 열려 있지 않습니다."));
    return QSqlDatabase::database(name, false);
}

QString translate(const QString &sql)
{
    return dialect::translate(sql);
}

// PostgreSQL reports its five-character SQLSTATE codes.
static DbError::Kind classifyServer(const QSqlError &error)
{
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("40P01") || state == QLatin1String("55P03") || state == QLatin1String("40001"))
        return DbError::Kind::Busy;
    if (state == QLatin1String("25006"))
        return DbError::Kind::ReadOnly;
    if (state == QLatin1String("53100"))
        return DbError::Kind::DiskFull;
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return DbError::Kind::Damaged;
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return DbError::Kind::Missing;
    if (error.type() == QSqlError::ConnectionError)
        return DbError::Kind::Missing;
    return DbError::Kind::General;
}

DbError::Kind classify(const QSqlError &error)
{
    if (g_server) {
        const DbError::Kind kind = classifyServer(error);
        // The driver words a broken link in many ways and gives it no code: asked, a connection
        // that no longer answers says so.
        if (kind == DbError::Kind::General && connectionLost(kConnection))
            return DbError::Kind::Missing;
        return kind;
    }
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (ok) {
        switch (code) {
        case 5: // busy
        case 6: // locked
            return DbError::Kind::Busy;
        case 8: // read-only
            return DbError::Kind::ReadOnly;
        case 11: // damaged
        case 26: // not a database
            return DbError::Kind::Damaged;
        case 13: // disk full
            return DbError::Kind::DiskFull;
        case 14: // cannot open
            return DbError::Kind::Missing;
        default:
            break;
        }
    }
    const QString text = error.databaseText().toLower();
    if (text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database table is locked")))
        return DbError::Kind::Busy;
    if (text.contains(QLatin1String("malformed")) || text.contains(QLatin1String("not a database")))
        return DbError::Kind::Damaged;
    if (text.contains(QLatin1String("readonly")) || text.contains(QLatin1String("read-only")))
        return DbError::Kind::ReadOnly;
    return DbError::Kind::General;
}

QString damageMessage()
{
    return QStringLiteral("데이터 폴더의 자료가 손상되었습니다 : %1\n"
                          "환경설정 › \"백업에서 복원\"에서 요일별 백업(1=일요일 … 7=토요일) 중 검사가 정상인 "
                          "가장 최근의 복사본으로 되살리십시오.")
        .arg(shownAddress(g_folder));
}

QString checkFile(const QString &file, bool quick)
{
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("domora-check-%1").arg(counter.fetchAndAddRelaxed(1));
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!openConfigured(db, file, opensReadOnly(file))) {
            problem = db.lastError().databaseText();
        } else {
            QSqlQuery q(db);
            if (!q.exec(quick ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check"))) {
                problem = q.lastError().databaseText();
            } else {
                QStringList found;
                while (q.next())
                    found << q.value(0).toString();
                if (q.lastError().isValid())
                    found << q.lastError().databaseText();
                if (found != QStringList{QStringLiteral("ok")})
                    problem = found.isEmpty() ? QStringLiteral("검사 결과가 없습니다.") : found.join(QLatin1Char('\n'));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

static void exec(const QString &sql)
{
    QSqlQuery q(connection());
    if (!q.exec(sql))
        throw DbError::fromEngine(q.lastError());
}

void requireWritable()
{
    connection();
    if (g_readOnly)
        throw DbError(QStringLiteral("읽기 전용 데이터 폴더입니다. 저장할 수 없습니다 : %1")
                          .arg(QDir::toNativeSeparators(g_folder)),
                      {}, DbError::Kind::ReadOnly);
}

bool connectionLost(const QString &name)
{
    if (!g_server || !QSqlDatabase::contains(name))
        return false;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return true;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select 1")))
        return false;
    // A connection that answers with a code of its own (a transaction a failed statement left
    // aborted, for one) is still there; a broken link gives no code or one of its own classes.
    const QString state = q.lastError().nativeErrorCode();
    return state.isEmpty() || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"));
}

void reconnect()
{
    if (!g_server)
        return;
    // A list still open keeps its read connection until it closes; the others go, and are made
    // again when a read needs one.
    QList<Pooled> kept;
    for (const Pooled &p : std::as_const(g_pool)) {
        if (p.busy)
            kept << p;
        else
            dropConnection(p.name);
    }
    g_pool = kept;
    g_inWrite = false;
    reopenServer(g_folder, kConnection);
}

void beginWrite()
{
    requireWritable();
    const QStringList statements = dialect::beginWrite(dialect::engine());
    {
        // Nothing is written yet: a server link broken since the last command is made again.
        QSqlQuery q(connection());
        if (!q.exec(statements.first())) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            if (!connectionLost(kConnection))
                throw DbError::fromEngine(error);
            reconnect();
            exec(statements.first());
        }
    }
    g_inWrite = true;
    try {
        for (const QString &sql : statements.mid(1))
            exec(sql);
    } catch (...) {
        rollback();
        throw;
    }
}

void commit()
{
    exec(QStringLiteral("COMMIT"));
    g_inWrite = false;
}

void rollback()
{
    g_inWrite = false;
    if (!isOpen())
        return;
    // Straight to the connection: a rollback never connects again (nor throws).
    QSqlQuery q(QSqlDatabase::database(kConnection, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

bool inWrite()
{
    return g_inWrite;
}

} // namespace database
