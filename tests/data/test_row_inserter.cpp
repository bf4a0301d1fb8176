// Rows stored many at a time (the spreadsheet import): each value with the type the single-row save
// gives it, empty texts empty rather than NULL, numbers drawn in turn, and an engine refusal told in
// Korean with the engine's text, the statement still usable afterwards.

#include "data/customer_store.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/listing_store.h"
#include "data/row_inserter.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QTest>
#include <memory>

// Each test starts a write, stores through a batch that goes out of scope before the commit or
// rollback, and then reads the rows back with plain SQL.
class TestRowInserter : public QObject {
    Q_OBJECT
private slots:
    // Each test runs once per engine row that engines::addRows adds.
    void initTestCase_data() { engines::addRows(); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void listingsKeepTheirTypesAndNumbers()
    {
        // On an empty table this gives 0, so the first number drawn is expected to be before plus
        // one.
        const QString before = sqlValue(QStringLiteral("select coalesce(max(Id_seq), 0) from mamul_table"));
        database::beginWrite();
        qint64 first = 0, second = 0;
        {
            listingstore::BatchInsert batch;
            mamulRecord rec;
            rec["Obj_kind"] = QStringLiteral("아파트");
            rec["Obj_kubun1"] = QStringLiteral("매매");
            rec["Bld_nme"] = QStringLiteral("O'Brien 한빛타워");
            // The spaces and the thousands comma must not stop the amount from being stored as the
            // integer 185000.
            rec["Sales_amt"] = QStringLiteral(" 185,000 ");
            rec["Gnd_png"] = QStringLiteral("25.7");
            first = batch.insert(rec);
            mamulRecord other = rec;
            // The cleared name must be stored as empty text, not NULL, which the check at the end
            // of the test proves.
            other["Bld_nme"].clear();
            second = batch.insert(other);
        }
        // The commit comes after the batch's scope has ended, so the batch is gone before its rows
        // are made final.
        database::commit();
        QCOMPARE(first, before.toLongLong() + 1);
        QCOMPARE(second, first + 1);
        const QString row = QStringLiteral(" from mamul_table where Id_seq = %1").arg(first);
        // The engine's own name of the type a value was stored as.
        const QString typeOf = engines::onServer() ? QStringLiteral("pg_typeof") : QStringLiteral("typeof");
        const bool server = engines::onServer();
        QCOMPARE(sqlValue(QStringLiteral("select %1(Sales_amt) || ' ' || Sales_amt").arg(typeOf) + row),
                 server ? QStringLiteral("bigint 185000") : QStringLiteral("integer 185000"));
        QCOMPARE(sqlValue(QStringLiteral("select %1(Gnd_png) || ' ' || Gnd_png").arg(typeOf) + row),
                 server ? QStringLiteral("double precision 25.7") : QStringLiteral("real 25.7"));
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme") + row), QStringLiteral("O'Brien 한빛타워"));
        QCOMPARE(
            sqlValue(QStringLiteral("select %1(Bld_nme) from mamul_table where Id_seq = %2").arg(typeOf).arg(second)),
            QStringLiteral("text"));
        // Compares with '' rather than testing for null, so a NULL here would not give 1.
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme = '' from mamul_table where Id_seq = %1").arg(second)),
                 QStringLiteral("1"));
        // The same values through the single-row save read back the same.
        const mamulRecord stored = listingstore::read(first);
        QCOMPARE(stored["Sales_amt"], QStringLiteral("185000"));
        QCOMPARE(stored["Obj_kind"], QStringLiteral("아파트"));
    }

    void aNumberThatDoesNotConvertStopsTheBatch()
    {
        const QString count = sqlValue(QStringLiteral("select count(*) from mamul_table"));
        database::beginWrite();
        try {
            listingstore::BatchInsert batch;
            mamulRecord rec;
            // 1.5 cannot become an integer amount, so the batch throws a DbError whose text names
            // the column.
            rec["Sales_amt"] = QStringLiteral("1.5");
            batch.insert(rec);
            QFAIL("a decimal amount was stored");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("Sales_amt")), qPrintable(e.text()));
        }
        // After the rollback the row count equals the one taken before, so the refused batch left
        // nothing behind.
        database::rollback();
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), count);
    }

    void customersNumberedInTurn()
    {
        database::beginWrite();
        qint64 a = 0, b = 0;
        {
            // Each customer gets the next Num in turn; only Cname is given.
            customerstore::BatchInsert batch;
            a = batch.insert({{QStringLiteral("Cname"), QStringLiteral("김하나")}});
            b = batch.insert({{QStringLiteral("Cname"), QStringLiteral("이둘")}});
        }
        database::commit();
        QCOMPARE(b, a + 1);
        QCOMPARE(sqlValue(QStringLiteral("select Cname from cust_table where Num = %1").arg(b)),
                 QStringLiteral("이둘"));
        // Counts rows where Cphone is null, so 0 means the text column left unset was stored as
        // empty text.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table where Num = %1 and Cphone is null").arg(a)),
                 QStringLiteral("0"));
    }

    void aRefusedRowIsToldAndTheNextOneGoesIn()
    {
        // The primary key on a lets a repeated 1 be refused; the not null on b lets an empty text
        // be checked at 620.
        execSql(QStringLiteral("create table probe (a integer primary key, b text not null)"));
        database::beginWrite();
        {
            RowInserter insert(QStringLiteral("probe"), {QStringLiteral("a"), QStringLiteral("b")});
            insert.setInteger(0, 1);
            insert.setText(1, QStringLiteral("하나"));
            insert.exec();
            insert.setInteger(0, 1);
            insert.setText(1, QStringLiteral("둘"));
            try {
                insert.exec();
                QFAIL("a repeated key was stored");
            } catch (const DbError &e) {
                // message is the fixed Korean text, and detail carries the engine's own text,
                // which names the UNIQUE rule.
                QCOMPARE(e.message(), QStringLiteral("자료를 처리하지 못했습니다."));
                QVERIFY2(e.detail().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive), qPrintable(e.detail()));
            }
            if (engines::onServer()) {
                // A server ends the whole transaction at a refused row: nothing of the batch is kept
                // and the next row is refused as well, until the transaction is rolled back.
                insert.setInteger(0, 2);
                // QString() is null, but the local engine stores it in the not-null column b as
                // empty text; the result reads "2:".
                insert.setText(1, QString());
                QVERIFY_THROWS_EXCEPTION(DbError, insert.exec());
                database::rollback();
                QCOMPARE(sqlValue(QStringLiteral("select count(*) from probe")), QStringLiteral("0"));
                return;
            }
            insert.setInteger(0, 2);
            insert.setText(1, QString());
            insert.exec();
        }
        database::commit();
        // Row 1 is kept in spite of the refused repeat, and row 2 has an empty b.
        QCOMPARE(sqlColumn(QStringLiteral("select a || ':' || b from probe order by a")).join(QLatin1Char(',')),
                 QStringLiteral("1:하나,2:"));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestRowInserter)
#include "test_row_inserter.moc"
