// Amounts and areas as the office types and reads them: the typed forms of an amount, the Korean and
// grouped forms it prints in, and the conversion between 평 and square metres (1평 = 400/121 ㎡).
#include "data/units.h"

#include <QRegularExpression>
#include <QTest>

// Each slot whose name ends in _data fills a table, and the slot of the same name runs once per
// row of it, so every row below is one separate check of units' amount (in 만원) and area (in 평)
// handling.
class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        // A row with -1 here must be refused: typedAmounts then checks that no value comes back
        // instead of comparing numbers.
        QTest::addColumn<qint64>("manwon"); // -1: refused
        QTest::newRow("digits") << "185000" << qint64(185000);
        QTest::newRow("grouped") << "185,000" << qint64(185000);
        // 18억 is 18 × 10000 = 180000 만원, and the bare digits after 억 are 만원, so 180000 + 5000 =
        // 185000.
        QTest::newRow("억 and digits") << "18억5000" << qint64(185000);
        QTest::newRow("억 and 천") << "18억 5천" << qint64(185000);
        QTest::newRow("as printed") << "18억 5,000만원" << qint64(185000);
        QTest::newRow("억 alone") << "18억" << qint64(180000);
        QTest::newRow("억원") << "18억원" << qint64(180000);
        QTest::newRow("만원") << "5000만원" << qint64(5000);
        QTest::newRow("천만원") << "3천만원" << qint64(3000);
        QTest::newRow("천 and 백") << "3천5백" << qint64(3500);
        // A decimal count of 억 is accepted when it lands on whole 만원: 1.5 × 10000 = 15000.
        QTest::newRow("decimal 억") << "1.5억" << qint64(15000);
        // 1조 is 10000억, or 100000000 만원; adding 2억 (20000) gives 100020000.
        QTest::newRow("조") << "1조 2억" << qint64(100020000);
        QTest::newRow("blanks around") << "  250 " << qint64(250);
        QTest::newRow("empty") << "" << qint64(-1);
        // 0.5 would be half a 만원, which is not a whole amount, so it is refused.
        QTest::newRow("part of a 만원") << "0.5" << qint64(-1);
        QTest::newRow("won, not 만원") << "185000원" << qint64(-1);
        QTest::newRow("units out of order") << "18만5억" << qint64(-1);
        // Unlike 18만5억, 천 before the 억 counts inside it: 5천18 is 5018 억, × 10000 = 50180000.
        QTest::newRow("천 inside 억") << "5천18억" << qint64(50180000);
        QTest::newRow("unit twice") << "1억2억" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("unit alone") << "억" << qint64(-1);
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, manwon);
        const std::optional<qint64> parsed = units::parseAmount(typed);
        if (manwon < 0) {
            // On a wrong acceptance, the failure message shows the value that was let through.
            QVERIFY2(!parsed, qPrintable(QString::number(parsed.value_or(0))));
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(*parsed, manwon);
    }

    void printedAmounts_data()
    {
        QTest::addColumn<qint64>("manwon");
        QTest::addColumn<QString>("korean");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("억 and 만") << qint64(185000) << "18억 5,000만원"
                                   << "185,000";
        QTest::newRow("억 only") << qint64(180000) << "18억원"
                                 << "180,000";
        QTest::newRow("만 only") << qint64(5000) << "5,000만원"
                                 << "5,000";
        QTest::newRow("one") << qint64(1) << "1만원"
                             << "1";
        QTest::newRow("thousands of 억") << qint64(12345678) << "1,234억 5,678만원"
                                         << "12,345,678";
        QTest::newRow("조") << qint64(100020000) << "1조 2억원"
                            << "100,020,000";
        // Zero prints nothing in the Korean form but "0" grouped; printedAmounts skips the
        // read-back for it, since an empty text is refused.
        QTest::newRow("zero") << qint64(0) << ""
                              << "0";
    }
    void printedAmounts()
    {
        QFETCH(qint64, manwon);
        QFETCH(QString, korean);
        QFETCH(QString, grouped);
        QCOMPARE(units::koreanAmount(manwon), korean);
        QCOMPARE(units::groupedAmount(manwon), grouped);
        // What prints is read back as the same amount.
        if (manwon > 0) {
            // Both printed forms must parse back to the amount, so the printing and parseAmount
            // stay each other's inverse.
            QCOMPARE(units::parseAmount(korean), std::optional<qint64>(manwon));
            QCOMPARE(units::parseAmount(grouped), std::optional<qint64>(manwon));
        }
    }

    void storedAmountsOnSheetsAndGrids_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("korean");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grid");
        QTest::newRow("whole") << "185000"
                               << "18억 5,000만원"
                               << "185000만원"
                               << "185,000";
        // A stored float loses its ".0" in the Korean and grid forms, while the plain form keeps
        // the stored text and only appends 만원.
        QTest::newRow("money as a float") << "98500.0"
                                          << "9억 8,500만원"
                                          << "98500.0만원"
                                          << "98,500";
        QTest::newRow("zero prints nothing") << "0"
                                             << ""
                                             << ""
                                             << "0";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        // Text that is not a number passes through all three forms unchanged.
        QTest::newRow("not a number") << "협의"
                                      << "협의"
                                      << "협의"
                                      << "협의";
    }
    void storedAmountsOnSheetsAndGrids()
    {
        QFETCH(QString, stored);
        QFETCH(QString, korean);
        QFETCH(QString, plain);
        QFETCH(QString, grid);
        // The second argument picks the plain form (true) over the Korean one.
        QCOMPARE(units::amountOnSheet(stored, false), korean);
        QCOMPARE(units::amountOnSheet(stored, true), plain);
        QCOMPARE(units::amountInGrid(stored), grid);
    }

    // The conversion table: 1평 = 400/121 ㎡.
    void squareMetres_data()
    {
        QTest::addColumn<double>("pyeong");
        QTest::addColumn<QString>("metres");
        // 1 × 400/121 = 3.3057…, printed to two places as 3.31; trailing zeros go, so 34평
        // (112.396…) prints 112.4 and 30.25평 (exactly 100) prints 100.
        QTest::newRow("1평") << 1.0 << "3.31㎡";
        QTest::newRow("10평") << 10.0 << "33.06㎡";
        QTest::newRow("25.7평") << 25.7 << "84.96㎡";
        QTest::newRow("30.25평") << 30.25 << "100㎡";
        QTest::newRow("34평") << 34.0 << "112.4㎡";
        QTest::newRow("121평") << 121.0 << "400㎡";
    }
    void squareMetres()
    {
        QFETCH(double, pyeong);
        QFETCH(QString, metres);
        QCOMPARE(units::squareMetreText(pyeong), metres);
        // The same figure must come out when the 평 arrive as text; QString::number(25.7) gives
        // "25.7".
        QCOMPARE(units::squareMetreTextOf(QString::number(pyeong)), metres);
        // 평 to ㎡ and back must return the starting value within 1e-9.
        QVERIFY(qAbs(units::pyeongOf(units::squareMetresOf(pyeong)) - pyeong) < 1e-9);
    }

    void typedAreas_data()
    {
        QTest::addColumn<QString>("typed");
        // The metres column is what isSquareMetreText must say, even for rows that parseArea
        // refuses.
        QTest::addColumn<QString>("stored"); // "": refused
        QTest::addColumn<bool>("metres");
        QTest::newRow("평 as a number") << "25.7"
                                        << "25.7" << false;
        QTest::newRow("평 with its unit") << "34평"
                                          << "34" << false;
        QTest::newRow("평형") << "34평형"
                              << "34" << false;
        // Square metres are stored as 평: 84.97 × 121/400 = 25.703425, stored to four places as
        // 25.7034.
        QTest::newRow("㎡") << "84.97㎡"
                            << "25.7034" << true;
        QTest::newRow("m2") << "84.97m2"
                            << "25.7034" << true;
        QTest::newRow("M2 with a blank") << "84.97 M2"
                                         << "25.7034" << true;
        QTest::newRow("m²") << "100m²"
                            << "30.25" << true;
        // The grouping comma is dropped before converting: 1000 × 121/400 = 302.5.
        QTest::newRow("grouped ㎡") << "1,000㎡"
                                    << "302.5" << true;
        QTest::newRow("empty") << ""
                               << "" << false;
        // The unit alone counts as square-metre text but holds no number, so parseArea refuses it.
        QTest::newRow("unit alone") << "㎡"
                                    << "" << true;
        QTest::newRow("letters") << "넓음"
                                 << "" << false;
    }
    void typedAreas()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, metres);
        QCOMPARE(units::isSquareMetreText(typed), metres);
        const std::optional<double> v = units::parseArea(typed);
        if (stored.isEmpty()) {
            QVERIFY(!v);
            return;
        }
        QVERIFY(v);
        // For square-metre rows, the stored 평 converted back must print the typed figure: 25.7034
        // × 400/121 = 84.9699…, which prints as 84.97.
        QCOMPARE(units::pyeongStored(*v), stored);
        // Square metres typed read back as the same square metres from what is stored.
        if (metres)
            QCOMPARE(units::squareMetreTextOf(stored), QString(typed)
                                                           .remove(QLatin1Char(','))
                                                           .remove(QLatin1Char(' '))
                                                           .replace(QRegularExpression("(m2|M2|m²)$"), "㎡"));
    }

    void columns()
    {
        // Amount columns are recognised whatever their case, as MONTHLY_AMT and warrenty_amt show.
        for (const char *c : {"Sales_amt", "warrenty_amt", "MONTHLY_AMT", "Premium_amt", "Pyeong_amt", "Divide_pi_amt"})
            QVERIFY2(units::isAmountColumn(QString::fromLatin1(c)), c);
        for (const char *c : {"Gnd_png", "gnd_area", "Gnd_gnd"})
            QVERIFY2(units::isAreaColumn(QString::fromLatin1(c)), c);
        // A name ending in _amt is not enough (Oth_amt), and an empty name is neither an amount
        // nor an area column.
        for (const char *c : {"Oth_amt", "Bld_nme", "Room_num", ""}) {
            QVERIFY2(!units::isAmountColumn(QString::fromLatin1(c)), c);
            QVERIFY2(!units::isAreaColumn(QString::fromLatin1(c)), c);
        }
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUnits)
#include "test_units.moc"
