// An office on a database server, driven through the program's command line as the desks would:
// creating the tables on an empty server database (or refusing, saying why), several desks
// importing at once, two desks saving at once, and moving a data folder onto the server. Runs when
// a test server is named (scripts/test starts one).

#include "app/data_folder.h"
#include "data/alias_registry.h"
#include "data/attachment_paths.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/listing_record.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <atomic>

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

// The program, in the test's configuration home.
Run program(const QStringList &args)
{
    QProcess p;
    // Its messages alone on stderr: without a runtime folder Qt would add a warning of its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtime = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("../runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::cleanPath(runtime));
    p.setProcessEnvironment(environment);
    p.start(qEnvironmentVariable("DOMORA_PROGRAM"), args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString withDatabase(const QString &address, const QString &name)
{
    QUrl url(address);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

// The tables of a server database, its rows counted: "table rows" per line.
QStringList serverCounts(const QString &address)
{
    database::open(address);
    QStringList lines;
    for (const char *t :
         {"mamul_table", "cust_table", "id_table", "Scedule", "ZIPCODE", "SIDO", "SIGUN", "UMD", "domora_option"})
        lines << QStringLiteral("%1 %2").arg(QLatin1String(t),
                                             sqlValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))));
    database::close();
    return lines;
}

// How many tables a server database holds, asked on a connection of the test's own (the program's
// opening refuses a database without its tables).
int tablesOf(const QString &address)
{
    int tables = -1;
    {
        QSqlDatabase db = engines::connectTo(QStringLiteral("tables"), address);
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select count(*) from information_schema.tables where table_schema = 'public'")) &&
            q.next())
            tables = q.value(0).toInt();
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));
    return tables;
}

// Another desk that writes `statement` in a write transaction of its own, on a thread of its own,
// and holds it open: until this program's write waits for it, or until let go.
class OtherDesk {
public:
    enum class Until { ThisDeskWaits, LetGo };

    OtherDesk(const QString &address, const QString &statement, Until until)
    {
        m_thread.reset(QThread::create([this, address, statement, until] { work(address, statement, until); }));
        m_thread->start();
        m_holding.acquire();
    }
    ~OtherDesk() { finish(); }

    // Ends the desk's transaction (when it is let go) and waits for the desk to be done.
    void finish()
    {
        if (!m_thread)
            return;
        m_letGo.release();
        m_thread->wait();
        m_thread.reset();
    }
    QString error() const { return m_error; }
    bool sawThisDeskWait() const { return m_sawWait; }

private:
    void work(const QString &address, const QString &statement, Until until)
    {
        {
            QSqlDatabase db = engines::connectTo(QStringLiteral("other-desk"), address);
            QSqlQuery q(db);
            bool ok = true;
            for (const QString &sql : dialect::beginWrite(dialect::Engine::PostgreSQL))
                ok = ok && q.exec(sql);
            ok = ok && q.exec(statement);
            if (!ok)
                m_error = q.lastError().text();
            m_holding.release();
            if (until == Until::LetGo) {
                m_letGo.acquire();
            } else {
                // A session of this database waiting for a lock is this program's write (bounded,
                // so that a write that never waits fails the test instead of stopping it).
                for (int i = 0; i < 1000 && !m_sawWait; ++i) {
                    if (q.exec(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                              "current_database() and wait_event_type = 'Lock'")) &&
                        q.next() && q.value(0).toInt() > 0)
                        m_sawWait = true;
                    else
                        QThread::msleep(10);
                }
            }
            q.exec(QStringLiteral("COMMIT"));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other-desk"));
    }

    std::unique_ptr<QThread> m_thread;
    QSemaphore m_holding, m_letGo;
    QString m_error;
    std::atomic<bool> m_sawWait = false;
};

} // namespace

class TestServer : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty(engines::kServerVariable))
            QSKIP("no test server is named (DOMORA_TEST_PG); scripts/test starts one");
    }
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        env.reset();
        database::setBusyTimeout(database::kBusyTimeoutMs);
    }

    void newDatabase_data()
    {
        QTest::addColumn<QString>("target"); // "new", "filled", "missing", or an address as it is
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("an empty database") << "new" << 0 << "";
        QTest::newRow("a database with tables") << "filled" << 1 << "이미 자료가 있는 데이터베이스입니다";
        QTest::newRow("a database that is not there")
            << "missing" << 1 << "데이터베이스 서버에 데이터베이스 'domora_nowhere'이(가) 없습니다";
        QTest::newRow("no database named")
            << "postgresql://domora@127.0.0.1" << 1 << "데이터베이스 서버 주소가 올바르지 않습니다";
        QTest::newRow("a folder") << "/tmp/office" << 1 << "데이터베이스 서버 주소는";
        QTest::newRow("nobody listening")
            << "postgresql://domora@127.0.0.1:1/office" << 1 << "데이터베이스 서버에 연결할 수 없습니다";
    }
    void newDatabase()
    {
        QFETCH(QString, target);
        QFETCH(int, code);
        QFETCH(QString, message);
        QString address = target;
        if (target == QLatin1String("new") || target == QLatin1String("filled"))
            address = engines::createDatabase();
        else if (target == QLatin1String("missing"))
            address = withDatabase(qEnvironmentVariable(engines::kServerVariable), QStringLiteral("domora_nowhere"));
        if (target == QLatin1String("filled")) {
            QCOMPARE(program({QStringLiteral("--new-database"), address}).code, 0);
            aliases::remove(aliases::kAlias);
        }
        const Run r = program({QStringLiteral("--new-database"), address});
        QCOMPARE(r.code, code);
        if (code != 0) {
            QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
            // A refusal points the program nowhere new.
            QVERIFY(!aliases::exists(aliases::kAlias));
            return;
        }
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
        database::open(address);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from id_table")), QStringLiteral("1"));
        QCOMPARE(engines::objectCount(QStringLiteral("mamul_match")), 1);
        database::close();
    }

    // Two desks write at once: the second waits for the first to finish and then goes on; held up
    // longer than a write waits, it stops with the busy message, stores nothing, and the next try
    // goes through.
    void aWriteWaitsForAnotherDesk_data()
    {
        QTest::addColumn<QString>("held");    // what the other desk writes while this desk writes
        QTest::addColumn<bool>("newListing"); // this desk's write: a new listing, else a change of listing 1
        QTest::addColumn<bool>("heldTooLong");
        const QString drawing = QStringLiteral("insert into mamul_table (Id_seq, Bld_nme) select max(Id_seq) + 1, "
                                               "'다른 책상' from mamul_table");
        const QString changing = QStringLiteral("update mamul_table set Bld_nme = '다른 책상' where Id_seq = 1");
        QTest::newRow("a new number after the other desk's") << drawing << true << false;
        QTest::newRow("a new number held up too long") << drawing << true << true;
        QTest::newRow("a change of the row the other desk changes") << changing << false << false;
        QTest::newRow("a change held up too long") << changing << false << true;
    }
    void aWriteWaitsForAnotherDesk()
    {
        QFETCH(QString, held);
        QFETCH(bool, newListing);
        QFETCH(bool, heldTooLong);
        const QString address = engines::createDatabase();
        datafolder::create(address, datafolder::Contents::TablesOnly);
        if (heldTooLong)
            database::setBusyTimeout(300);
        database::open(address);
        env->dm->DataPath = address;
        addListing(1, {{QStringLiteral("Bld_nme"), QStringLiteral("처음")}});
        mamulRecord mine = newListing ? mamulRecord() : env->dm->ReadListing(1);
        mine["Bld_nme"] = QStringLiteral("이 책상");
        // The number of the listing written (0 when the change found no row).
        auto write = [&]() -> qint64 {
            if (newListing)
                return env->dm->InsertNewListing(mine);
            return env->dm->UpdateListing(mine) ? 1 : 0;
        };
        const auto stored = [] {
            return sqlColumn(QStringLiteral("select Bld_nme from mamul_table order by Id_seq")).join(QLatin1Char(','));
        };

        OtherDesk desk(address, held, heldTooLong ? OtherDesk::Until::LetGo : OtherDesk::Until::ThisDeskWaits);
        QVERIFY2(desk.error().isEmpty(), qPrintable(desk.error()));
        if (heldTooLong) {
            try {
                write();
                QFAIL("the write went through while another desk held it up");
            } catch (const DbError &e) {
                QCOMPARE(e.kind(), DbError::Kind::Busy);
                QCOMPARE(e.message(),
                         QStringLiteral(
                             "저장하지 못했습니다. 다른 프로그램이 자료를 쓰고 있습니다. 잠시 후 다시 시도하십시오."));
            }
            QVERIFY(!database::inWrite());
            desk.finish();
            QCOMPARE(stored(), newListing ? QStringLiteral("처음,다른 책상") : QStringLiteral("다른 책상"));
        }
        const qint64 id = write();
        desk.finish();
        QVERIFY2(heldTooLong || desk.sawThisDeskWait(), "this desk's write did not wait for the other desk");
        // Written after the other desk's: the next number, and the change that stays.
        QCOMPARE(id, newListing ? 3 : 1);
        QCOMPARE(stored(), newListing ? QStringLiteral("처음,다른 책상,이 책상") : QStringLiteral("이 책상"));
        database::close();
    }

    // Another desk joins: pointed at the database only when it holds the program's tables.
    void anotherDeskUsesTheDatabase()
    {
        const QString address = engines::createDatabase();
        const Run empty = program({QStringLiteral("--use-database"), address});
        QCOMPARE(empty.code, 1);
        QVERIFY2(empty.err.startsWith(QStringLiteral("데이터베이스에 이 프로그램의 자료가 없습니다")),
                 qPrintable(empty.err));
        QVERIFY(!aliases::exists(aliases::kAlias));
        QCOMPARE(program({QStringLiteral("--new-database"), address}).code, 0);
        aliases::remove(aliases::kAlias);
        QCOMPARE(program({QStringLiteral("--use-database"), address}).code, 0);
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
    }

    // Three desks import the same file into one server database at once: every row is stored, each
    // under a number of its own.
    void threeDesksImportAtOnce()
    {
        const QString folder = env->path(QStringLiteral("office/data"));
        QCOMPARE(program({QStringLiteral("--new-data-folder"), folder, QStringLiteral("--demo")}).code, 0);
        const QString csv = env->path(QStringLiteral("listings.csv"));
        const Run exported =
            program({QStringLiteral("--export"), QStringLiteral("listings"), QStringLiteral("--csv"), csv});
        QCOMPARE(exported.code, 0);
        // "매물 310건을 저장했습니다 : …"
        const int perFile =
            exported.out.section(QStringLiteral("매물 "), 1).section(QStringLiteral("건"), 0, 0).toInt();
        QVERIFY2(perFile > 100, qPrintable(exported.out));
        const QString address = engines::createDatabase();
        QCOMPARE(program({QStringLiteral("--new-database"), address}).code, 0);

        QList<QProcess *> desks;
        for (int i = 0; i < 3; ++i) {
            auto *p = new QProcess(this);
            p->start(qEnvironmentVariable("DOMORA_PROGRAM"),
                     {QStringLiteral("--import-listings"), csv, QStringLiteral("--allow-duplicates")});
            desks << p;
        }
        for (QProcess *p : desks) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
        database::open(address);
        const int all = 3 * perFile;
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QString::number(all));
        QCOMPARE(sqlValue(QStringLiteral("select count(distinct Id_seq) from mamul_table")), QString::number(all));
        QCOMPARE(sqlValue(QStringLiteral("select min(Id_seq) from mamul_table")), QStringLiteral("1"));
        QCOMPARE(sqlValue(QStringLiteral("select max(Id_seq) from mamul_table")), QString::number(all));
        database::close();
    }

    // A data folder moves onto the server whole: the same rows in every table, the pictures beside
    // it, and the program pointed at the server; a second move onto the same database is refused.
    void moveADataFolderOntoTheServer()
    {
        const QString folder = env->path(QStringLiteral("office/data"));
        QCOMPARE(program({QStringLiteral("--new-data-folder"), folder, QStringLiteral("--demo")}).code, 0);
        QStringList expected;
        database::open(folder);
        for (const char *t :
             {"mamul_table", "cust_table", "id_table", "Scedule", "ZIPCODE", "SIDO", "SIGUN", "UMD", "domora_option"})
            expected << QStringLiteral("%1 %2").arg(
                QLatin1String(t), sqlValue(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))));
        const QString someListings = sqlValue(QStringLiteral("select count(*) from mamul_table where Pic_pic1 <> ''"));
        database::close();
        QVERIFY(someListings.toInt() > 0);

        const QString address = engines::createDatabase();
        const Run r = program({QStringLiteral("--copy-data-folder"), folder, QStringLiteral("--to"), address});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
        QCOMPARE(serverCounts(address), expected);
        for (const QString &line : expected)
            QVERIFY2(r.out.contains(line), qPrintable(r.out));
        // Every picture the folder's listings name is found from the server's data.
        database::open(address);
        QSqlQuery q(database::connection());
        QVERIFY(q.exec(QStringLiteral("select Pic_pic1 from mamul_table where Pic_pic1 <> ''")));
        int found = 0;
        while (q.next()) {
            const QString path = attachments::locate(q.value(0).toString(), address);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(q.value(0).toString()));
            QVERIFY(!path.startsWith(folder));
            ++found;
        }
        QCOMPARE(QString::number(found), someListings);
        database::close();

        const Run again = program({QStringLiteral("--copy-data-folder"), folder, QStringLiteral("--to"), address});
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.startsWith(QStringLiteral("이미 자료가 있는 데이터베이스입니다")), qPrintable(again.err));
        QCOMPARE(serverCounts(address), expected);
    }

    // A value the server cannot keep stops the move before anything is kept there.
    void aMoveThatCannotFinishKeepsNothing()
    {
        const QString folder = env->path(QStringLiteral("office/data"));
        env->newDataFolder();
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Bld_nme, Sales_amt) values (1, '자이', 5000), "
                               "(2, '래미안', '5천')"));
        database::close();
        const QString address = engines::createDatabase();
        const Run r = program({QStringLiteral("--copy-data-folder"), folder, QStringLiteral("--to"), address});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Sales_amt = '5천'")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("mamul_table 표, Id_seq 2 줄")), qPrintable(r.err));
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
        QCOMPARE(tablesOf(address), 0);
        // Once the value is mended, the move goes through.
        database::open(folder);
        execSql(QStringLiteral("update mamul_table set Sales_amt = 5000 where Id_seq = 2"));
        database::close();
        QCOMPARE(program({QStringLiteral("--copy-data-folder"), folder, QStringLiteral("--to"), address}).code, 0);
        database::open(address);
        QCOMPARE(sqlValue(QStringLiteral("select sum(Sales_amt) from mamul_table")), QStringLiteral("10000"));
        database::close();
    }
};

QTEST_MAIN(TestServer)
#include "test_server.moc"
