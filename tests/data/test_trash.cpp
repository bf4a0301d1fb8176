// The 휴지통: a deleted listing or customer leaves its table for the trash in the same write, comes
// back whole under its own number, keeps that number from being given out again, leaves for good
// after 30 days or when the trash is emptied, and is counted and copied by the weekday back-up. A
// folder made before the trash gets it on its first write.
#include "data/backup_store.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/trash_store.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"

#include <QSqlQuery>
#include <QTest>

namespace {

int rows(const QString &table, const QString &where = QString())
{
    return sqlValue(QStringLiteral("select count(*) from %1 %2").arg(table, where)).toInt();
}

const QDate kToday(2026, 12, 9);

} // namespace

class TestTrash : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase_data() { engines::addRows(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    // A listing goes to the trash whole, stays out of its table (so out of every list and count), and
    // comes back exactly as it was, under its own number.
    void listingGoesAndComesBack()
    {
        addListing(4, {{"Bld_nme", "래미안 'A'"}, {"Spec", "남향\n역세권"}, {"Gnd_png", "34.5"}});
        addListing(5);
        const mamulRecord before = env->dm->ReadListing(4);
        env->dm->DeleteListing(4, kToday);
        QVERIFY(env->dm->ReadListing(4).isEmpty());
        QCOMPARE(rows(QStringLiteral("mamul_table")), 1);
        QCOMPARE(trash::count(trash::Subject::Listings), 1);
        const QList<trash::Item> items =
            trash::items(trash::Subject::Listings, {QStringLiteral("Bld_nme"), QStringLiteral("Obj_kind")});
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().number, 4);
        QVERIFY2(items.first().deletedAt.startsWith(QStringLiteral("2026-12-09 ")),
                 qPrintable(items.first().deletedAt));
        QCOMPARE(items.first().values, (QStringList{QStringLiteral("래미안 'A'"), QStringLiteral("아파트")}));

        QCOMPARE(trash::restore(trash::Subject::Listings, 4), 4);
        QCOMPARE(env->dm->ReadListing(4), before);
        QCOMPARE(trash::count(trash::Subject::Listings), 0);
        // Nothing there any more: nothing comes back.
        QCOMPARE(trash::restore(trash::Subject::Listings, 4), 0);
        QCOMPARE(rows(QStringLiteral("mamul_table")), 2);
    }

    void customerGoesAndComesBack()
    {
        const qint64 num = customerstore::insertNew(
            {{QStringLiteral("Cname"), QStringLiteral("김철수")}, {QStringLiteral("Cphone"), QStringLiteral("02-1")}});
        execSql(QStringLiteral("update cust_table set Cemail = 'a@b.kr' where Num = %1").arg(num));
        const CustomerValues before = customerstore::read(num);
        QVERIFY(customerstore::remove(num, kToday));
        QVERIFY(customerstore::read(num).isEmpty());
        QVERIFY(!customerstore::remove(num, kToday)); // gone already
        QCOMPARE(trash::count(trash::Subject::Customers), 1);
        QCOMPARE(trash::restore(trash::Subject::Customers, num), num);
        QCOMPARE(customerstore::read(num), before);
    }

    // The highest listing number in the trash is not drawn again, so a restored listing keeps its
    // number and the pictures named after it stay its own. A customer's number is drawn again, and
    // the customer restored after that comes back under the next one.
    void numbersInTheTrash()
    {
        addListing(1);
        addListing(2);
        env->dm->DeleteListing(2, kToday);
        QCOMPARE(env->dm->NextListingId(), QStringLiteral("3"));
        mamulRecord rec;
        rec[QStringLiteral("Obj_kind")] = QStringLiteral("아파트");
        QCOMPARE(env->dm->InsertNewListing(rec), 3);
        QCOMPARE(trash::restore(trash::Subject::Listings, 2), 2);

        const qint64 num = customerstore::insertNew({{QStringLiteral("Cname"), QStringLiteral("가")}});
        customerstore::remove(num, kToday);
        QCOMPARE(env->dm->NextCustNum(), QString::number(num));
        QCOMPARE(customerstore::insertNew({{QStringLiteral("Cname"), QStringLiteral("나")}}), num);
        QCOMPARE(trash::restore(trash::Subject::Customers, num), num + 1);
        QCOMPARE(customerstore::read(num + 1).value(QStringLiteral("Cname")), QStringLiteral("가"));
        QCOMPARE(customerstore::read(num).value(QStringLiteral("Cname")), QStringLiteral("나"));
    }

    // A number another program stored meanwhile (a desk still running an older version) is not
    // overwritten: the row comes back under the next number.
    void takenNumberComesBackUnderTheNext()
    {
        addListing(7, {{"Bld_nme", "지운 것"}});
        env->dm->DeleteListing(7, kToday);
        addListing(7, {{"Bld_nme", "새 것"}});
        QCOMPARE(trash::restore(trash::Subject::Listings, 7), 8);
        QCOMPARE(env->dm->ReadListing(7)[QStringLiteral("Bld_nme")], QStringLiteral("새 것"));
        QCOMPARE(env->dm->ReadListing(8)[QStringLiteral("Bld_nme")], QStringLiteral("지운 것"));
    }

    void purgeAfterThirtyDays_data()
    {
        QTest::addColumn<int>("daysLater");
        QTest::addColumn<int>("left");
        QTest::newRow("the same day") << 0 << 2;
        QTest::newRow("30 days later") << 30 << 2;
        QTest::newRow("31 days later") << 31 << 0;
    }
    void purgeAfterThirtyDays()
    {
        QFETCH(int, daysLater);
        QFETCH(int, left);
        addListing(1);
        env->dm->DeleteListing(1, kToday);
        const qint64 num = customerstore::insertNew({{QStringLiteral("Cname"), QStringLiteral("가")}});
        customerstore::remove(num, kToday);
        QCOMPARE(trash::purge(kToday.addDays(daysLater)), 2 - left);
        QCOMPARE(trash::count(trash::Subject::Listings) + trash::count(trash::Subject::Customers), left);
    }

    void emptyingRemovesEverything()
    {
        addListing(1);
        addListing(2);
        env->dm->DeleteListing(1, kToday);
        env->dm->DeleteListing(2, kToday.addDays(-3));
        customerstore::remove(customerstore::insertNew({{QStringLiteral("Cname"), QStringLiteral("가")}}), kToday);
        // The most recently deleted first.
        const QList<trash::Item> items = trash::items(trash::Subject::Listings, {});
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().number, 1);
        QCOMPARE(trash::empty(), 3);
        QCOMPARE(trash::count(trash::Subject::Listings), 0);
        QCOMPARE(trash::count(trash::Subject::Customers), 0);
        QCOMPARE(trash::restore(trash::Subject::Listings, 1), 0);
    }

    // A folder made before the trash: nothing in it to show, numbers drawn as before, and the first
    // delete makes the trash (as does the next writable opening).
    void olderFolderWithoutTheTrash()
    {
        addListing(3);
        execSql(QStringLiteral("drop table mamul_trash"));
        execSql(QStringLiteral("drop table cust_trash"));
        QCOMPARE(trash::count(trash::Subject::Listings), 0);
        QVERIFY(trash::items(trash::Subject::Customers, {}).isEmpty());
        QCOMPARE(env->dm->NextListingId(), QStringLiteral("4"));
        QCOMPARE(trash::purge(kToday), 0);
        env->dm->DeleteListing(3, kToday);
        QCOMPARE(engines::objectCount(QStringLiteral("mamul_trash")), 1);
        QCOMPARE(trash::count(trash::Subject::Listings), 1);
        execSql(QStringLiteral("drop table cust_trash"));
        database::open(env->dm->DataPath);
        QCOMPARE(engines::objectCount(QStringLiteral("cust_trash")), 1);
        QCOMPARE(engines::objectCount(QStringLiteral("cust_trash_num")), 1);
    }

    // The weekday back-up copies the trash too, and checks its rows as it checks every table's.
    void backUpKeepsTheTrash()
    {
        addListing(1);
        addListing(2);
        env->dm->DeleteListing(2, kToday);
        const backup::Result r =
            env->dm->BackupData(env->clock->date, [](const QString &from, const QString &to, QString *error) {
                return seams::shell().copyFolder(from, to, error);
            });
        QVERIFY2(r.ok, qPrintable(r.message));
        const QString copy = env->dm->backupFolderFor(env->clock->date) + QLatin1Char('/') + database::kFileName;
        const QList<qint64> counts = backup::rowCounts(copy);
        QCOMPARE(counts.size(), schema::tables().size());
        for (int i = 0; i < schema::tables().size(); ++i) {
            if (schema::tables().at(i).name == QLatin1String("mamul_trash"))
                QCOMPARE(counts.at(i), 1);
            if (schema::tables().at(i).name == QLatin1String("mamul_table"))
                QCOMPARE(counts.at(i), 1);
        }
    }
};

QTEST_MAIN(TestTrash)
#include "test_trash.moc"
