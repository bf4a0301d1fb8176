// One limit per stored text: the windows hold typing to it, and the listing and customer stores
// refuse what exceeds it (a value a row already holds still saves), said in characters a user counts.
#include "data/column_limits.h"
#include "data/customer_store.h"
#include "data/db_error.h"
#include "data/listing_store.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"

#include <QTest>

// Each slot runs once per engine row that engines::addRows adds, on a data folder that init makes
// fresh for that slot.
class TestColumnLimits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { engines::addRows(); }
    // A new TestEnv and empty data folder before every test function and data row, so rows stored
    // by one test never reach the next.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    // Drops the environment after each test so the next init starts with nothing left open.
    void cleanup() { env.reset(); }

    // Each row gives the byte limit maxBytes should return. A 0 stands for "no limit": money and
    // memo columns, and any column or table the limits do not know. The limits must also match a
    // column named in lower case and a table named with the ".db" suffix that statements use.
    void limitOfAColumn_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("bytes");
        QTest::newRow("held below its width") << "mamul_table"
                                              << "Bld_layer" << 3;
        QTest::newRow("named in lower case") << "mamul_table"
                                             << "bld_layer" << 3;
        QTest::newRow("second address line") << "mamul_table"
                                             << "add_village_nme" << 50;
        QTest::newRow("note number") << "mamul_table"
                                     << "C1" << 15;
        QTest::newRow("a width only") << "mamul_table"
                                      << "Etc_youngdo" << 50;
        QTest::newRow("picture path, named by the program") << "mamul_table"
                                                            << "Pic_pic1" << 255;
        QTest::newRow("money") << "mamul_table"
                               << "Sales_amt" << 0;
        QTest::newRow("memo") << "mamul_table"
                              << "Spec" << 0;
        QTest::newRow("customer name") << "cust_table"
                                       << "Cname" << 30;
        QTest::newRow("table named as statements do") << "cust_table.db"
                                                      << "cname" << 30;
        QTest::newRow("customer memo") << "cust_table"
                                       << "CMemo" << 0;
        QTest::newRow("office phone") << "id_table"
                                      << "phone" << 30;
        QTest::newRow("no such column") << "cust_table"
                                        << "Bld_nme" << 0;
        QTest::newRow("no such table") << "nothing"
                                       << "Cname" << 0;
    }
    void limitOfAColumn()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, bytes);
        QCOMPARE(limits::maxBytes(table, column), bytes);
    }

    // Bytes are counted two per Hangul syllable and one per Latin letter, so 30 bytes is 15
    // syllables or 30 letters.
    void saidInCharacters()
    {
        QCOMPARE(limits::describe(30), QStringLiteral("최대 한글 15자 또는 영문 30자"));
        // 16 syllables are 32 bytes, over 30, so the sentence is returned. 15 syllables are
        // exactly 30 bytes and give an empty string.
        QCOMPARE(limits::tooLong(QStringLiteral("이름"), QString(16, QChar(0xAC00)), 30),
                 QStringLiteral("[이름]이(가) 너무 깁니다 (최대 한글 15자 또는 영문 30자)."));
        QVERIFY(limits::tooLong(QStringLiteral("이름"), QString(15, QChar(0xAC00)), 30).isEmpty());
        // A limit of 0 never refuses, even 500 letters.
        QVERIFY(limits::tooLong(QStringLiteral("이름"), QString(500, QLatin1Char('a')), 0).isEmpty());
    }

    // A new listing or customer with a text longer than its column keeps is refused whole.
    void storesRefuseWhatExceeds()
    {
        mamulRecord rec;
        rec[QStringLiteral("Obj_kind")] = QStringLiteral("아파트");
        // 26 syllables at two bytes each give 52 bytes, over the 50 bytes the message below states
        // for Bld_nme (25 syllables or 50 letters).
        rec[QStringLiteral("Bld_nme")] = QString(26, QChar(0xB798)); // 52 bytes
        try {
            listingstore::insertNew(rec);
            QFAIL("a 52-byte building name was stored");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("[Bld_nme]이(가) 너무 깁니다 (최대 한글 25자 또는 영문 50자)."));
        }
        // The refused insert left no row behind.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("0"));

        // 31 letters are one byte over Cname's 30, so this insert throws. The 30-letter name two
        // lines down fits, and insertNew returns a positive number for it.
        CustomerValues customer{{QStringLiteral("Cname"), QString(31, QLatin1Char('k'))}};
        QVERIFY_THROWS_EXCEPTION(DbError, customerstore::insertNew(customer));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table")), QStringLiteral("0"));
        customer[QStringLiteral("Cname")] = QString(30, QLatin1Char('k'));
        QVERIFY(customerstore::insertNew(customer) > 0);
    }

    // A row written under an older limit (or by another program) saves again with its long value as
    // it is; a new value must fit.
    void longStoredValuesStillSave()
    {
        // "지하12" is two syllables and two digits, 6 bytes, over Bld_layer's 3. addListing stores
        // it without going through the store's check.
        addListing(7, {{"Bld_layer", "지하12"}});
        mamulRecord rec = listingstore::read(7);
        rec[QStringLiteral("Sales_amt")] = QStringLiteral("70000");
        // Only Sales_amt changed, so the long Bld_layer goes back unchanged and the update
        // succeeds. The same holds when updateColumns names Bld_layer but its value is the one
        // already stored.
        QVERIFY(listingstore::update(rec));
        QCOMPARE(listingstore::read(7)[QStringLiteral("Bld_layer")], QStringLiteral("지하12"));
        QVERIFY(listingstore::updateColumns(rec, {QStringLiteral("Bld_layer"), QStringLiteral("Sales_amt")}));
        // "지하3" is 5 bytes, still over 3. Since it differs from the stored value, both update
        // paths must refuse it.
        rec[QStringLiteral("Bld_layer")] = QStringLiteral("지하3");
        QVERIFY_THROWS_EXCEPTION(DbError, listingstore::update(rec));
        QVERIFY_THROWS_EXCEPTION(DbError, listingstore::updateColumns(rec, {QStringLiteral("Bld_layer")}));
        // The refused saves left the old long value in place.
        QCOMPARE(listingstore::read(7)[QStringLiteral("Bld_layer")], QStringLiteral("지하12"));

        // 20 syllables are 40 bytes, over Cname's 30, written by a raw statement rather than
        // through the store.
        execSql(QStringLiteral("insert into cust_table (Num, Cname, Cphone) values (3, '%1', '02-1')")
                    .arg(QString(20, QChar(0xAC00))));
        CustomerValues values = *customerstore::readEdited(3);
        values[QStringLiteral("Cphone")] = QStringLiteral("02-2");
        QVERIFY(customerstore::update(3, values));
        // 16 syllables are 32 bytes, a new value over the limit, so it is refused. The Cphone read
        // back is still "02-2" from the save that succeeded.
        values[QStringLiteral("Cname")] = QString(16, QChar(0xAC01));
        QVERIFY_THROWS_EXCEPTION(DbError, customerstore::update(3, values));
        QCOMPARE(customerstore::readEdited(3)->value(QStringLiteral("Cphone")), QStringLiteral("02-2"));
    }

private:
    // Held by pointer so init and cleanup can make and drop one environment per test.
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestColumnLimits)
#include "test_column_limits.moc"
