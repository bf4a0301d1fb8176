// The data core under the faults an office meets: a back-up taken while a list is open, a back-up
// that fails, a damaged page, two programs saving on one data folder, hostile typed filters, an
// update of a listing deleted meanwhile, a setting that cannot be written, a read-only folder, and
// engine failures told in Korean.
#include "app/data_folder.h"
#include "app/main_window.h"
#include "browse/list_statement.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/list_catalogue.h"
#include "data/alias_registry.h"
#include "data/attachment_paths.h"
#include "data/backup_store.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "listings/entry_window.h"
#include "support/engines.h"
#include "support/entry_windows.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Runs the data module's back-up for the test clock's date. The folder copy goes through
// seams::shell(), so the copy is made by whatever shell the test environment installs.
backup::Result backUp(TestEnv &env)
{
    return env.dm->BackupData(env.clock->date, [](const QString &from, const QString &to, QString *error) {
        return seams::shell().copyFolder(from, to, error);
    });
}

// Path of the database file inside the back-up folder for the clock's date. Every failed back-up
// below must leave this file unchanged.
QString weekdayCopy(TestEnv &env)
{
    return env.dm->backupFolderFor(env.clock->date) + QLatin1Char('/') + database::kFileName;
}

// SHA-256 of the whole file. An empty array means the file could not be opened, which the back-up
// test checks against before relying on the digest.
QByteArray digest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Inserts `n` listings named "<prefix><i>" in one transaction.
void addListings(Tdm &dm, int n, const QString &prefix)
{
    // All n inserts share one write transaction, so a count taken afterwards sees either none or
    // all of them.
    database::inWriteTransaction([&] {
        for (int i = 0; i < n; ++i) {
            mamulRecord rec;
            rec[QStringLiteral("Obj_kind")] = QStringLiteral("아파트");
            rec[QStringLiteral("Obj_kubun1")] = QStringLiteral("매매");
            rec[QStringLiteral("Obj_state")] = QStringLiteral("일반");
            rec[QStringLiteral("Bld_nme")] = prefix + QString::number(i);
            // 200 one-byte characters per row make 300 or 400 listings span many pages of the
            // file.
            rec[QStringLiteral("Spec")] = QString(200, QLatin1Char('x'));
            // The id is asked of dm once per row, inside the transaction, before that row is
            // inserted.
            rec[0] = dm.NextListingId();
            dm.InsertListing(rec);
        }
    });
}

// Writes random bytes over the page of the database file that holds `marker` (the file must be
// closed). Returns false when the marker is not in the file.
bool damagePageHolding(const QString &file, const QString &marker)
{
    QFile f(file);
    // Fails without writing when the file cannot be opened for writing, as when it is read-only.
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = f.readAll();
    // Only the first place the marker's UTF-8 bytes appear is damaged. Names like "손상200" are
    // unique among rows numbered 0 to 399.
    const qsizetype at = bytes.indexOf(marker.toUtf8());
    if (at < 0)
        return false;
    // Reads the page size from header bytes 16 and 17 as a big-endian number, where the value 1 is
    // taken as 65536.
    const int pageSize = (quint8(bytes.at(16)) << 8 | quint8(bytes.at(17))) == 1
                             ? 65536
                             : (quint8(bytes.at(16)) << 8 | quint8(bytes.at(17)));
    // Rounds the marker's offset down to the start of its page. For example, offset 10000 with
    // 4096-byte pages gives 8192.
    const qint64 page = at / pageSize * pageSize;
    QByteArray noise(pageSize, 0);
    // A fixed seed makes the noise the same on every run, so a damaged file behaves alike each
    // time.
    quint32 seed = 12345;
    for (char &c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 16);
    }
    // The whole page is overwritten in place. The file keeps its length and is closed when f goes
    // out of scope.
    f.seek(page);
    f.write(noise);
    return true;
}

// The first value of the statement's result as an integer, used for counts.
int rows(const QString &sql)
{
    return sqlValue(sql).toInt();
}

} // namespace

class TestDataCore : public QObject {
    Q_OBJECT

private slots:
    // Every test below runs once per engine row.
    void initTestCase_data() { engines::addRows(); }

    // ---- the back-up ----

    // A list read only in part (more rows than one fetch) used to make the snapshot fail after the
    // previous copy had been deleted.
    // On a server the copy is a data folder made from the server's tables, with the pictures this
    // desk keeps for that database.
    void backupWhileAListIsOpenKeepsEveryListing()
    {
        TestEnv env;
        // Uses the demonstration office, so the count below also includes its own listings.
        env.newDataFolder(QStringLiteral("office/data"), true);
        addListings(*env.dm, 300, QStringLiteral("목록"));
        const QString files = attachments::filesFolderOf(env.dm->DataPath);
        QVERIFY(QDir().mkpath(files + QStringLiteral("/img")));
        QFile pic(files + QStringLiteral("/img/img1_1.jpg"));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write("a picture");
        pic.close();
        const int listings = rows(QStringLiteral("select count(*) from mamul_table"));
        QVERIFY(listings > 512);
        env.dm->qry_mamul.setSql(QStringLiteral("select * from mamul_table"));
        env.dm->qry_mamul.open();
        // Leaves the list open and read only up to row 300 while the back-up runs.
        QVERIFY(env.dm->qry_mamul.moveTo(300));

        const backup::Result r = backUp(env);
        QVERIFY2(r.ok, qPrintable(r.message));
        // An empty string from checkFile means the copied file checked good.
        QCOMPARE(database::checkFile(weekdayCopy(env), false), QString());
        const QList<qint64> copied = backup::rowCounts(weekdayCopy(env));
        QList<qint64> stored;
        // On a server the copy is compared table by table, in schema order, with counts taken from
        // the server. Otherwise its counts must equal those of the live data file.
        if (engines::onServer()) {
            for (const schema::Table &t : schema::tables())
                stored << sqlValue(QStringLiteral("select count(*) from %1").arg(t.name)).toLongLong();
        } else {
            stored = backup::rowCounts(database::fileIn(env.dm->DataPath));
        }
        QCOMPARE(copied, stored);
        QVERIFY(copied.contains(listings));
        // One table of the copy holds a single row.
        QVERIFY(copied.contains(1)); // the registrant
        QFile copiedPic(env.dm->backupFolderFor(env.clock->date) + QStringLiteral("/img/img1_1.jpg"));
        QVERIFY(copiedPic.open(QIODevice::ReadOnly));
        QCOMPARE(copiedPic.readAll(), QByteArray("a picture"));
        // The list is still where the user left it, and saves still work.
        QCOMPARE(env.dm->qry_mamul.recNo(), 300);
        mamulRecord rec;
        QVERIFY(env.dm->InsertNewListing(rec) > listings);
        QVERIFY(!QFileInfo::exists(weekdayCopy(env) + QStringLiteral(".new")));
    }

    void failedBackupLeavesThePreviousCopy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("damaged source") << "damaged";
        QTest::newRow("empty source over a good copy") << "empty";
        QTest::newRow("copy cannot be written") << "blocked";
        QTest::newRow("data folder gone") << "gone";
    }
    void failedBackupLeavesThePreviousCopy()
    {
        // Every fault here is made through the folder's files, so a server run skips.
        if (engines::onServer())
            QSKIP("the faults are made through the data folder's files; a server's back-up is tested above");
        QFETCH(QString, fault);
        TestEnv env;
        const QString data = env.newDataFolder();
        addListings(*env.dm, 400, QStringLiteral("백업"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/img")));
        QFile pic(data + QStringLiteral("/img/img1_1.jpg"));
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write("first picture");
        pic.close();
        // A first, good back-up sets the copy and picture that the failed one must leave alone.
        QVERIFY(backUp(env).ok);
        const QByteArray before = digest(weekdayCopy(env));
        QVERIFY(!before.isEmpty());

        if (fault == QLatin1String("damaged")) {
            // The list and database are closed first, because damagePageHolding needs the file
            // closed.
            env.dm->qry_mamul.close();
            database::close();
            QVERIFY(damagePageHolding(database::fileIn(data), QStringLiteral("백업200")));
        } else if (fault == QLatin1String("empty")) {
            // An empty listing table is a fault to guard against here: the good copy must not be
            // replaced by it.
            execSql(QStringLiteral("delete from mamul_table"));
        } else if (fault == QLatin1String("blocked")) {
            // A file stands where the new copy is written.
            QFile block(backup::stagingFolderOf(env.dm->backupFolderFor(env.clock->date)));
            QVERIFY(block.open(QIODevice::WriteOnly));
        } else {
            // The database is closed before its folder is removed with everything in it.
            database::close();
            QVERIFY(QDir(data).removeRecursively());
        }
        const backup::Result r = backUp(env);
        // The failed attempt must report failure with the sentence saying the previous copy
        // remains. That copy must keep the same digest, still check good, and keep its picture.
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("백업하지 못했습니다. 이전 백업은 그대로 남아 있습니다.")),
                 qPrintable(r.message));
        QCOMPARE(digest(weekdayCopy(env)), before);
        QCOMPARE(database::checkFile(weekdayCopy(env), false), QString());
        QFile kept(env.dm->backupFolderFor(env.clock->date) + QStringLiteral("/img/img1_1.jpg"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("first picture"));
    }

    // ---- damage ----

    void damagedPageIsReportedNotHidden()
    {
        if (engines::onServer())
            QSKIP("damage is made by writing into the database file; a server's files are the server's");
        TestEnv env;
        const QString data = env.newDataFolder();
        addListings(*env.dm, 400, QStringLiteral("손상"));
        database::close();
        QVERIFY(damagePageHolding(database::fileIn(data), QStringLiteral("손상200")));

        // The full check of the file finds the damage before anything opens it.
        QVERIFY(!database::checkFile(database::fileIn(data), true).isEmpty());
        // If opening already finds the damage, it must report it as Damaged. The test then ends
        // here.
        try {
            database::open(data);
        } catch (const DbError &e) {
            // Opening may already find it; then it says so in the same words.
            QCOMPARE(e.kind(), DbError::Kind::Damaged);
            return;
        }
        SqlQuery list(QStringLiteral("qry_mamul"),
                      QStringLiteral("select * from mamul_table.db where obj_kind = '아파트'"));
        try {
            list.open();
            // Reading to the last row forces the damaged page to be read.
            list.last();
            QFAIL(qPrintable(QStringLiteral("a damaged table read as %1 rows").arg(list.recordCount())));
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::Damaged);
            // The message names the data folder in native separators and points to the weekday
            // back-ups.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(data)), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("요일별 백업")));
        }
    }

    // At start the quick check runs beside the user's work; damage it finds is told, and the exit
    // then leaves the weekday's good copy alone.
    void damageFoundAtStartIsToldAndNotBackedUp()
    {
        if (engines::onServer())
            QSKIP("damage is made by writing into the database file; a server's files are the server's");
        TestEnv env;
        const QString data = env.newDataFolder();
        addListings(*env.dm, 400, QStringLiteral("시작"));
        QVERIFY(backUp(env).ok);
        const QByteArray good = digest(weekdayCopy(env));
        database::close();
        QVERIFY(damagePageHolding(database::fileIn(data), QStringLiteral("시작300")));

        TfmMain w;
        w.show();
        w.FormShow();
        // dataReady false means opening already found the damage. Otherwise the check runs beside
        // the window, and its message must be the last one shown.
        if (!w.dataReady()) {
            // Found at once by opening: said, and nothing is backed up on exit.
            QVERIFY(env.dialogs->messages.join(QLatin1Char('\n')).contains(QStringLiteral("손상")));
        } else {
            QVERIFY(w.waitForDataCheck());
            QVERIFY2(env.dialogs->messages.last().startsWith(database::damageMessage()),
                     qPrintable(env.dialogs->messages.join(QLatin1Char('\n'))));
        }
        // Queues a yes for the question closing may ask. The weekday copy's digest must still
        // equal the good one, so no back-up overwrote it.
        env.dialogs->answers << true;
        QVERIFY(w.close());
        QCOMPARE(digest(weekdayCopy(env)), good);
    }

    void readOnlyFolderIsToldAtStart()
    {
        if (engines::onServer())
            QSKIP("a data folder is read-only through its files' permissions; a server database has no files here");
        TestEnv env;
        const QString data = env.newDataFolder();
        database::close();
        const QString file = database::fileIn(data);
        // The file is read-only only while FormShow opens it. Write permission comes back right
        // after, so teardown can remove it.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        TfmMain w;
        w.show();
        w.FormShow();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(w.dataReady());
        // Exactly one message, about read-only. No "-shm" file may appear beside the read-only
        // database file.
        QCOMPARE(env.dialogs->messages.size(), 1);
        QVERIFY(env.dialogs->messages.first().contains(QStringLiteral("읽기 전용")));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral("-shm")));
        // Lets the start-up check end before the window is destroyed.
        w.waitForDataCheck();
    }

    // ---- two programs on one data folder ----

    void twoProgramsSaveWhileTheirListsAreOpen()
    {
        TestEnv env;
        const QString data = env.newDataFolder(QStringLiteral("office/data"), true);
        addListings(*env.dm, 300, QStringLiteral("공유"));
        const int before = rows(QStringLiteral("select count(*) from mamul_table"));
        constexpr int kSaves = 150;

        QProcess other;
        other.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program as the second writer, on the same folder and with the same
        // number of saves.
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--writer"), data, QString::number(kSaves)});
        QVERIFY(other.waitForStarted());
        // Both sides save at once, each with its own open list. This side's first failure, if any,
        // is kept in failure.
        const QString failure = writeWithAnOpenList(*env.dm, kSaves, QStringLiteral("이쪽"));
        QVERIFY(other.waitForFinished(120000));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(other.exitCode() == 0, other.readAll().constData());

        // Both programs' saves all arrived, and no id was given twice: the distinct-id count
        // equals the row count.
        QCOMPARE(rows(QStringLiteral("select count(*) from mamul_table")), before + 2 * kSaves);
        QCOMPARE(rows(QStringLiteral("select count(distinct Id_seq) from mamul_table")), before + 2 * kSaves);
        // Every "저쪽" row is from the other program.
        QCOMPARE(rows(QStringLiteral("select count(*) from mamul_table where Bld_nme like '저쪽%'")), kSaves);
    }

public:
    // Opens a list that is not read to its end, then saves `n` new listings; the first failure.
    static QString writeWithAnOpenList(Tdm &dm, int n, const QString &prefix)
    {
        // Static and public so main can run it in the writer process with a data module of its
        // own.
        try {
            dm.qry_mamul.setSql(QStringLiteral("select * from mamul_table.db order by Id_seq"));
            dm.qry_mamul.open();
            // Stops at row 255, so the list is open but not read to its end while the saves run.
            dm.qry_mamul.moveTo(255);
            for (int i = 0; i < n; ++i) {
                mamulRecord rec;
                rec[QStringLiteral("Bld_nme")] = prefix + QString::number(i);
                dm.InsertNewListing(rec);
                // For n = 150 this happens once, after save 75, and the list is then left at row
                // 300.
                if (i == n / 2) {
                    // Closing and opening the list again in the middle changes nothing.
                    dm.qry_mamul.close();
                    dm.qry_mamul.open();
                    dm.qry_mamul.moveTo(300);
                }
            }
        } catch (const DbError &e) {
            // The first DbError ends the loop. Its text is returned for the caller to show, and an
            // empty string means every save went through.
            return e.text();
        }
        return QString();
    }

private slots:
    // ---- typed text stays text ----

    void hostileFilterTextsInEveryListWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lone surrogate before a quote") << QString(QChar(0xD800)) + QStringLiteral("' or 1=1 --");
        QTest::newRow("quote") << QStringLiteral("' or ''='");
        QTest::newRow("infinity") << QStringLiteral("inf");
        QTest::newRow("not a number") << QStringLiteral("nan");
        QTest::newRow("statement end") << QStringLiteral("1; delete from mamul_table");
        QTest::newRow("backslash and double quote") << QStringLiteral("\\\" or \"1\"=\"1");
    }
    void hostileFilterTextsInEveryListWindow()
    {
        QFETCH(QString, typed);
        TestEnv env;
        env.newDataFolder(QStringLiteral("office/data"), true);
        env.dm->AppendListColumns();
        const int all = rows(QStringLiteral("select count(*) from mamul_table"));
        ListSettings settings;
        settings.listColumns = env.dm->ListColumns;
        QList<const ListWindowSpec *> specs;
        for (const ListWindowSpec &spec : catalogue::listWindows())
            specs << &spec;
        QVERIFY(specs.size() >= 33);
        int tried = 0, refused = 0;
        for (const ListWindowSpec *spec : specs) {
            for (const FilterSpec &f : spec->filters) {
                // A person filter takes the typed text in control2 and its own initial value in
                // control. Any other filter takes the typed text in its control only, and every
                // other control is empty.
                const bool person = f.type == QLatin1String("person");
                auto textOf = [&](const QString &control) {
                    if (person)
                        return control == f.control2 ? typed : control == f.control ? f.initial : QString();
                    return control == f.control ? typed : QString();
                };
                const QString where = QStringLiteral("%1 / %2").arg(spec->name, f.control);
                try {
                    const QString sql = ListStatement::build(*spec, textOf, settings, ListStatement::kNoSort);
                    SqlQuery q(QStringLiteral("qry_mamul"), sql);
                    q.open();
                    ++tried;
                    // Each text must come through as a plain value that matches no listing, so any
                    // row means the text changed the statement.
                    QVERIFY2(q.recordCount() == 0, qPrintable(where + QStringLiteral(": rows outside the filter")));
                } catch (const DbError &e) {
                    // Only a numeric range may refuse, and it names the filter.
                    QVERIFY2(f.type == QLatin1String("range"), qPrintable(where + QStringLiteral(": ") + e.text()));
                    QCOMPARE(e.text(), QStringLiteral("[%1] 범위에는 숫자만 입력하십시오.").arg(f.label));
                    ++refused;
                }
            }
        }
        // Enough filters ran and enough ranges refused for the test to mean something. The listing
        // count is unchanged afterwards, so no typed text ran as a statement.
        QVERIFY(tried > 200);
        QVERIFY(refused > 50);
        QCOMPARE(rows(QStringLiteral("select count(*) from mamul_table")), all);
    }

    // ---- honest results ----

    void savingAListingDeletedMeanwhileAsks_data()
    {
        QTest::addColumn<bool>("storeAsNew");
        QTest::newRow("No keeps the window and stores nothing") << false;
        QTest::newRow("Yes stores what was typed as a new listing") << true;
    }
    void savingAListingDeletedMeanwhileAsks()
    {
        QFETCH(bool, storeAsNew);
        TestEnv env;
        env.newDataFolder();
        addListing(7, {{"Sales_amt", "90000"}});
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 7);
        w->findChild<QLineEdit *>(QStringLiteral("Bld_nme"))->setText(QStringLiteral("새 이름"));
        execSql(QStringLiteral("delete from mamul_table where Id_seq = 7"));
        // The answer to the question about the deleted listing. No must store nothing and leave
        // the window open with result 0.
        env.dialogs->answers << storeAsNew;
        w->SaveClick();
        QVERIFY(env.dialogs->messages.contains(QStringLiteral("삭제된 매물입니다. 새 매물로 저장하시겠습니까?")));
        if (!storeAsNew) {
            QCOMPARE(rows(QStringLiteral("select count(*) from mamul_table")), 0);
            QCOMPARE(w->result(), 0);
            return;
        }
        // Yes stores the typed name as a listing whose id is the window's IdSeq. That listing
        // keeps the Sales_amt the window opened with.
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table")), QStringLiteral("새 이름"));
        QCOMPARE(sqlValue(QStringLiteral("select Id_seq from mamul_table")), QString::number(w->IdSeq));
        QCOMPARE(sqlValue(QStringLiteral("select Sales_amt from mamul_table")), QStringLiteral("90000"));
    }

    void updatingACustomerDeletedMeanwhileChangesNothing()
    {
        TestEnv env;
        env.newDataFolder();
        const qint64 num = customerstore::insertNew({{QStringLiteral("Cname"), QStringLiteral("김철수")}});
        QVERIFY(customerstore::update(num, {{QStringLiteral("Cname"), QStringLiteral("김영희")}}));
        customerstore::remove(num);
        // An update after removal returns false and must not bring the customer back.
        QVERIFY(!customerstore::update(num, {{QStringLiteral("Cname"), QStringLiteral("박민수")}}));
        QCOMPARE(rows(QStringLiteral("select count(*) from cust_table")), 0);
    }

    // ---- the setting of the data folder ----

    void aSettingThatCannotBeWrittenIsReported()
    {
        if (engines::onServer())
            QSKIP("the setting file is the same whatever the alias names; it is tested once");
        TestEnv env;
        // A folder where the settings file should be: nothing can be written there.
        QVERIFY(QDir().mkpath(aliases::configFile()));
        try {
            datafolder::create(env.path(QStringLiteral("office/data")), false);
            QFAIL("creating the folder said nothing");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("설정 파일에 쓸 수 없습니다")), qPrintable(e.text()));
        }
        // Queues the folder a chooser would return. changeDataPath must then fail and show exactly
        // the write-failed message.
        env.dialogs->folders << env.path(QStringLiteral("office/data"));
        QVERIFY(!datafolder::changeDataPath());
        QCOMPARE(env.dialogs->messages, QStringList{aliases::writeFailedMessage()});

        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        // The program named by DOMORA_PROGRAM, asked to make a new data folder, must exit with 1
        // and print the same sentence.
        program.start(qEnvironmentVariable("DOMORA_PROGRAM"),
                      {QStringLiteral("--new-data-folder"), env.path(QStringLiteral("second/data"))});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(QString::fromUtf8(program.readAll()).contains(QStringLiteral("설정 파일에 쓸 수 없습니다")));
    }

    // ---- a read-only data folder ----

    void readOnlyFolderBrowsesAndRefusesSaves()
    {
        if (engines::onServer())
            QSKIP("a data folder is read-only through its files' permissions; a server database has no files here");
        TestEnv env;
        const QString data = env.newDataFolder(QStringLiteral("office/data"), true);
        env.dm->qry_mamul.close();
        database::close();
        // The folder's file list before opening, compared at the end so a read-only open adds or
        // removes no files.
        const QStringList files = QDir(data).entryList(QDir::Files | QDir::Hidden);
        const QString file = database::fileIn(data);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The folder is made readable but not writable, besides the read-only file.
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        // Restores write permission on every exit path, including a failed check, so the
        // environment can delete the folder.
        struct Restore {
            QString file, data;
            ~Restore()
            {
                QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            }
        } restore{file, data};

        database::open(data);
        QVERIFY(database::readOnly());
        SqlQuery list(QStringLiteral("qry_mamul"), QStringLiteral("select * from mamul_table"));
        list.open();
        QVERIFY(list.recordCount() > 100);
        mamulRecord rec;
        try {
            // A save on the read-only database must throw a ReadOnly error whose text says
            // read-only.
            env.dm->InsertNewListing(rec);
            QFAIL("a save went through");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::ReadOnly);
            QVERIFY(e.text().contains(QStringLiteral("읽기 전용")));
        }
        list.close();
        database::close();
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), files);
    }

    // ---- engine failures in Korean ----

    void engineFailuresAreToldInKoreanFirst_data()
    {
        // Each row pairs an engine's text and native code with a sentence the Korean message must
        // contain.
        QTest::addColumn<QString>("engineText");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("another program writes")
            << "database is locked"
            << "5"
            << "저장하지 못했습니다. 다른 프로그램이 자료를 쓰고 있습니다. 잠시 후 다시 시도하십시오.";
        QTest::newRow("read-only") << "attempt to write a readonly database"
                                   << "8"
                                   << "읽기 전용";
        QTest::newRow("damaged") << "database disk image is malformed"
                                 << "11"
                                 << "손상되었습니다";
        QTest::newRow("disk full") << "database or disk is full"
                                   << "13"
                                   << "디스크에 빈 공간이 없어";
        QTest::newRow("anything else") << "no such column: inf"
                                       << "1"
                                       << "자료를 처리하지 못했습니다.";
    }
    void engineFailuresAreToldInKoreanFirst()
    {
        QFETCH(QString, engineText);
        QFETCH(QString, code);
        QFETCH(QString, sentence);
        // The error is built from a QSqlError alone, with no database open. Its message must
        // contain the sentence, and its detail must equal the engine text. Its full text starts
        // with the message and ends with the engine text.
        const DbError e = DbError::fromEngine(
            QSqlError(QStringLiteral("Unable to execute statement"), engineText, QSqlError::StatementError, code));
        QVERIFY2(e.message().contains(sentence), qPrintable(e.message()));
        QCOMPARE(e.detail(), engineText);
        QVERIFY(e.text().startsWith(e.message()));
        QVERIFY(e.text().endsWith(engineText));
    }

    void aStatementErrorNeverShowsTheStatement()
    {
        TestEnv env;
        env.newDataFolder();
        SqlQuery q(QStringLiteral("qry_mamul"),
                   QStringLiteral("select nosuchcolumn from mamul_table.db where Bld_nme = 'x'"));
        try {
            q.open();
            QFAIL("the statement ran");
        } catch (const DbError &e) {
            // The text begins with the Korean sentence and keeps the engine's column name. The
            // statement itself, including "from mamul_table", must not appear.
            QVERIFY(e.text().startsWith(QStringLiteral("자료를 처리하지 못했습니다.")));
            QVERIFY(e.text().contains(QStringLiteral("nosuchcolumn")));
            QVERIFY2(!e.text().contains(QStringLiteral("from mamul_table")), qPrintable(e.text()));
        }
    }
};

// The test program is also the "other program" of the two-writer test.
int main(int argc, char *argv[])
{
    // Runs as the second writer when started with "--writer", the data folder and the number of
    // saves. It uses no GUI and its own data module.
    if (argc == 4 && QByteArray(argv[1]) == "--writer") {
        QCoreApplication app(argc, argv);
        database::open(QString::fromLocal8Bit(argv[2]));
        Tdm dm;
        const QString failure =
            TestDataCore::writeWithAnOpenList(dm, QByteArray(argv[3]).toInt(), QStringLiteral("저쪽"));
        dm.qry_mamul.close();
        database::close();
        // The failure goes to stderr, which the parent reads through merged channels. Exit code 1
        // makes the parent's exitCode check fail.
        if (!failure.isEmpty()) {
            fprintf(stderr, "%s\n", failure.toUtf8().constData());
            return 1;
        }
        return 0;
    }
    // Any other start runs the tests.
    QApplication app(argc, argv);
    TestDataCore t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_data_core.moc"
