/*
 * Lets store tests run on SQLite and, when the environment names a server address, also on
 * PostgreSQL. addRows registers the per-engine global rows and current reads the row that is
 * running. On the server, createDatabase hands out a database from the free pool when it can, or
 * else makes a new one. recycleCreated later empties each handed-out database and returns it to
 * the pool. dropAll is registered once, when the first database is made, and drops the pooled
 * databases and the maintenance connection as the program ends.
 */
#include "support/engines.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>
#include <QUrl>

namespace engines {

// Set only by addRows; without it there is no "engine" column to fetch, so current() answers
// "sqlite".
static bool g_hasRows = false;
// Names handed out since the last recycleCreated(), whether reused or newly made.
static QStringList g_created;
static const QString kAdmin = QStringLiteral("domora-test-admin");

static QString serverAddress()
{
    // Empty when the variable is unset, which leaves out the server row.
    return qEnvironmentVariable(kServerVariable);
}

void addRows()
{
    g_hasRows = true;
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    if (!serverAddress().isEmpty())
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

QString current()
{
    if (!g_hasRows)
        return QStringLiteral("sqlite");
    // QFETCH_GLOBAL reads the "engine" column of the global row that is running.
    QFETCH_GLOBAL(QString, engine);
    return engine;
}

bool onServer()
{
    return current() == QLatin1String("postgresql");
}

QSqlDatabase connectTo(const QString &connection, const QString &address)
{
    const QUrl url(address);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(url.host());
    // Port 5432 is used when the address gives none.
    db.setPort(url.port(5432));
    db.setUserName(url.userName());
    db.setPassword(url.password());
    // The URL path with its leading slash removed is the database name: "/t4321_2" gives
    // "t4321_2".
    db.setDatabaseName(url.path().mid(1));
    // qFatal stops the whole test program, not just the running test.
    if (!db.open())
        qFatal("test server %s: %s", qPrintable(address), qPrintable(db.lastError().text()));
    return db;
}

void execElsewhere(const QString &sql)
{
    static const QString kDesk = QStringLiteral("domora-test-other-desk");
    {
        QSqlDatabase db;
        if (database::isServer()) {
            db = connectTo(kDesk, database::folder());
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kDesk);
            db.setDatabaseName(database::fileIn(database::folder()));
            if (!db.open())
                QFAIL(qPrintable(db.lastError().text()));
        }
        QSqlQuery q(db);
        const bool ok = q.exec(database::translate(sql));
        const QString error = q.lastError().text();
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(kDesk);
        // The check comes after the cleanup, so a failing statement still leaves the connection
        // name free for the next call.
        QVERIFY2(ok, qPrintable(sql + QStringLiteral(": ") + error));
    }
}

static QString addressOf(const QString &name)
{
    QUrl url(serverAddress());
    // The server address keeps its host and credentials and only swaps its path: a name t42_1
    // gives an address ending in "/t42_1".
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

// A statement on the server's maintenance connection (databases are made and removed outside any
// database the tests use).
static void admin(const QString &sql)
{
    // The maintenance connection is opened on first use and then kept; database(kAdmin, false)
    // fetches it without opening it again.
    if (!QSqlDatabase::contains(kAdmin))
        connectTo(kAdmin, serverAddress());
    QSqlQuery q(QSqlDatabase::database(kAdmin, false));
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

void serverAdmin(const QString &sql)
{
    admin(sql);
}

int objectCount(const QString &name)
{
    QSqlQuery q(database::connection());
    // On the server, tables and indexes in the current schema are counted separately and summed;
    // on SQLite, sqlite_master holds both kinds. Each of the two placeholders is bound separately,
    // with the same name. The result is -1 when the query fails.
    q.prepare(database::isServer()
                  ? QStringLiteral("select (select count(*) from information_schema.tables where table_schema = "
                                   "current_schema() and lower(table_name) = lower(:n1)) + (select count(*) from "
                                   "pg_indexes where schemaname = current_schema() and lower(indexname) = "
                                   "lower(:n2))")
                  : QStringLiteral("select count(*) from sqlite_master where lower(name) = lower(:n1) or "
                                   "lower(name) = lower(:n2)"));
    q.bindValue(QStringLiteral(":n1"), name);
    q.bindValue(QStringLiteral(":n2"), name);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Databases this program made and emptied again, ready for the next test (making a database takes a
// tenth of a second; emptying one a hundredth).
static QStringList g_free;

static void dropAll()
{
    // "with (force)" ends any connections still open to a database before it is dropped.
    for (const QString &name : std::as_const(g_free))
        admin(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    g_free.clear();
    if (QSqlDatabase::contains(kAdmin)) {
        QSqlDatabase::database(kAdmin, false).close();
        QSqlDatabase::removeDatabase(kAdmin);
    }
}

QString createDatabase()
{
    static int counter = 0;
    QString name;
    if (!g_free.isEmpty()) {
        name = g_free.takeFirst();
    } else {
        // Registered only once, on the first new database, so dropAll runs a single time when the
        // application object is destroyed.
        if (counter == 0)
            qAddPostRoutine(dropAll);
        // The process id keeps names apart between test programs sharing a server: pid 4321's
        // third database is "t4321_3".
        name = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        admin(QStringLiteral("create database %1").arg(name));
    }
    g_created << name;
    return addressOf(name);
}

void recycleCreated()
{
    static const QString kCleaner = QStringLiteral("domora-test-cleaner");
    for (const QString &name : std::as_const(g_created)) {
        {
            QSqlDatabase db = connectTo(kCleaner, addressOf(name));
            QSqlQuery q(db);
            // Whatever the test left (tables, functions, a lock) goes with the schema.
            if (!q.exec(QStringLiteral("set client_min_messages = warning")) ||
                !q.exec(QStringLiteral("drop schema public cascade")) ||
                !q.exec(QStringLiteral("create schema public")))
                qFatal("emptying %s: %s", qPrintable(name), qPrintable(q.lastError().text()));
            db.close();
        }
        // The connection is removed only after the block, once its QSqlDatabase and QSqlQuery are
        // gone.
        QSqlDatabase::removeDatabase(kCleaner);
        g_free << name;
    }
    g_created.clear();
}

} // namespace engines
