// The fee calculator against the rates compiled into the program: every band edge, the monthly-rent
// rule, the caps, the agreed rate, VAT and the rounding, each fee worked out by hand in the table.
#include "fees/fee_calculator.h"

#include <QTest>

using fees::Deal;

// Registering Deal lets it be a test-data column and be read back with QFETCH.
Q_DECLARE_METATYPE(fees::Deal)

class TestFeeCalculator : public QObject {
    Q_OBJECT
private slots:
    // The rates must load without error and carry the expected effective date, a 10 % VAT and the
    // three fee kinds in this order.
    void ratesLoad()
    {
        QVERIFY2(fees::loadError().isEmpty(), qPrintable(fees::loadError()));
        QCOMPARE(fees::rates().effective, QDate(2021, 10, 19));
        QCOMPARE(fees::rates().vatPercent, 10);
        QStringList keys;
        for (const fees::FeeKind &k : fees::rates().kinds)
            keys << k.key;
        QCOMPARE(keys, (QStringList{"주택", "오피스텔", "기타"}));
    }

    // Amounts are in 만원 and rates in thousandths of a percent, so the fee in 원 is amount × 10,000
    // × rate / 100,000; for 4999 at 600 that is 49,990,000 × 600 / 100,000 = 299,940, which the
    // cap of 250,000 then bounds. dealAmount equals the amount except for 월세, where it is the
    // deposit plus the scaled rent.
    void maximumFee_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Deal>("deal");
        QTest::addColumn<qint64>("amount");  // 만원
        QTest::addColumn<qint64>("monthly"); // 만원
        QTest::addColumn<qint64>("dealAmount");
        QTest::addColumn<int>("rate");   // thousandths of a percent
        QTest::addColumn<qint64>("cap"); // 원, -1 for none
        QTest::addColumn<qint64>("fee"); // 원
        const QString home = QStringLiteral("주택"), oft = QStringLiteral("오피스텔"), other = QStringLiteral("기타");

        // Homes, sale: 49,990,000 × 0.6 % = 299,940 → the cap of 250,000.
        QTest::newRow("sale 4999 cap reached")
            << home << Deal::Sale << 4999LL << 0LL << 4999LL << 600 << 250000LL << 250000LL;
        // 41,660,000 × 0.6 % = 249,960, just under the cap.
        QTest::newRow("sale 4166 under cap")
            << home << Deal::Sale << 4166LL << 0LL << 4166LL << 600 << 250000LL << 249960LL;
        // 10,000 × 0.6 % = 60.
        QTest::newRow("sale 1") << home << Deal::Sale << 1LL << 0LL << 1LL << 600 << 250000LL << 60LL;
        // 50,000,000 × 0.5 % = 250,000 (cap 800,000 not reached).
        QTest::newRow("sale 5000") << home << Deal::Sale << 5000LL << 0LL << 5000LL << 500 << 800000LL << 250000LL;
        // 159,990,000 × 0.5 % = 799,950, just under the cap.
        QTest::newRow("sale 15999 under cap")
            << home << Deal::Sale << 15999LL << 0LL << 15999LL << 500 << 800000LL << 799950LL;
        // 199,990,000 × 0.5 % = 999,950 → 800,000.
        QTest::newRow("sale 19999 cap reached")
            << home << Deal::Sale << 19999LL << 0LL << 19999LL << 500 << 800000LL << 800000LL;
        // 200,000,000 × 0.4 % = 800,000, no cap any more.
        QTest::newRow("sale 2억") << home << Deal::Sale << 20000LL << 0LL << 20000LL << 400 << -1LL << 800000LL;
        // 899,990,000 × 0.4 % = 3,599,960.
        QTest::newRow("sale 89999") << home << Deal::Sale << 89999LL << 0LL << 89999LL << 400 << -1LL << 3599960LL;
        // 900,000,000 × 0.5 % = 4,500,000.
        QTest::newRow("sale 9억") << home << Deal::Sale << 90000LL << 0LL << 90000LL << 500 << -1LL << 4500000LL;
        // 1,199,990,000 × 0.5 % = 5,999,950.
        QTest::newRow("sale 119999") << home << Deal::Sale << 119999LL << 0LL << 119999LL << 500 << -1LL << 5999950LL;
        // 1,200,000,000 × 0.6 % = 7,200,000.
        QTest::newRow("sale 12억") << home << Deal::Sale << 120000LL << 0LL << 120000LL << 600 << -1LL << 7200000LL;
        // 1,499,990,000 × 0.6 % = 8,999,940.
        QTest::newRow("sale 149999") << home << Deal::Sale << 149999LL << 0LL << 149999LL << 600 << -1LL << 8999940LL;
        // 1,500,000,000 × 0.7 % = 10,500,000.
        QTest::newRow("sale 15억") << home << Deal::Sale << 150000LL << 0LL << 150000LL << 700 << -1LL << 10500000LL;

        // Homes, 전세: 49,990,000 × 0.5 % = 249,950 → 200,000.
        QTest::newRow("jeonse 4999 cap reached")
            << home << Deal::Jeonse << 4999LL << 0LL << 4999LL << 500 << 200000LL << 200000LL;
        // 39,990,000 × 0.5 % = 199,950.
        QTest::newRow("jeonse 3999 under cap")
            << home << Deal::Jeonse << 3999LL << 0LL << 3999LL << 500 << 200000LL << 199950LL;
        // 50,000,000 × 0.4 % = 200,000 (cap 300,000).
        QTest::newRow("jeonse 5000") << home << Deal::Jeonse << 5000LL << 0LL << 5000LL << 400 << 300000LL << 200000LL;
        // 74,990,000 × 0.4 % = 299,960.
        QTest::newRow("jeonse 7499 under cap")
            << home << Deal::Jeonse << 7499LL << 0LL << 7499LL << 400 << 300000LL << 299960LL;
        // 99,990,000 × 0.4 % = 399,960 → 300,000.
        QTest::newRow("jeonse 9999 cap reached")
            << home << Deal::Jeonse << 9999LL << 0LL << 9999LL << 400 << 300000LL << 300000LL;
        // 100,000,000 × 0.3 % = 300,000.
        QTest::newRow("jeonse 1억") << home << Deal::Jeonse << 10000LL << 0LL << 10000LL << 300 << -1LL << 300000LL;
        // 599,990,000 × 0.3 % = 1,799,970.
        QTest::newRow("jeonse 59999") << home << Deal::Jeonse << 59999LL << 0LL << 59999LL << 300 << -1LL << 1799970LL;
        // 600,000,000 × 0.4 % = 2,400,000.
        QTest::newRow("jeonse 6억") << home << Deal::Jeonse << 60000LL << 0LL << 60000LL << 400 << -1LL << 2400000LL;
        // 1,199,990,000 × 0.4 % = 4,799,960.
        QTest::newRow("jeonse 119999") << home << Deal::Jeonse << 119999LL << 0LL << 119999LL << 400 << -1LL
                                       << 4799960LL;
        // 1,200,000,000 × 0.5 % = 6,000,000.
        QTest::newRow("jeonse 12억") << home << Deal::Jeonse << 120000LL << 0LL << 120000LL << 500 << -1LL << 6000000LL;
        // 1,499,990,000 × 0.5 % = 7,499,950.
        QTest::newRow("jeonse 149999") << home << Deal::Jeonse << 149999LL << 0LL << 149999LL << 500 << -1LL
                                       << 7499950LL;
        // 1,500,000,000 × 0.6 % = 9,000,000.
        QTest::newRow("jeonse 15억") << home << Deal::Jeonse << 150000LL << 0LL << 150000LL << 600 << -1LL << 9000000LL;

        // Homes, 월세: 1,000 + 50 × 100 = 6,000만 → 60,000,000 × 0.4 % = 240,000.
        QTest::newRow("monthly ×100") << home << Deal::Monthly << 1000LL << 50LL << 6000LL << 400 << 300000LL
                                      << 240000LL;
        // 0 + 50 × 100 = 5,000만, not under 5,000만: ×100 stays → 200,000.
        QTest::newRow("monthly ×100 at 5000")
            << home << Deal::Monthly << 0LL << 50LL << 5000LL << 400 << 300000LL << 200000LL;
        // 0 + 49 × 100 = 4,900만 < 5,000만 → 49 × 70 = 3,430만 → 34,300,000 × 0.5 % = 171,500.
        QTest::newRow("monthly ×70 just under")
            << home << Deal::Monthly << 0LL << 49LL << 3430LL << 500 << 200000LL << 171500LL;
        // 500 + 40 × 100 = 4,500만 → 500 + 40 × 70 = 3,300만 → 165,000.
        QTest::newRow("monthly ×70") << home << Deal::Monthly << 500LL << 40LL << 3300LL << 500 << 200000LL << 165000LL;
        // 4,000 + 9 × 100 = 4,900만 → 4,000 + 630 = 4,630만 → 231,500 → the cap of 200,000.
        QTest::newRow("monthly ×70 cap reached")
            << home << Deal::Monthly << 4000LL << 9LL << 4630LL << 500 << 200000LL << 200000LL;
        // 10,000 + 300 × 100 = 4억 → 400,000,000 × 0.3 % = 1,200,000.
        QTest::newRow("monthly 4억") << home << Deal::Monthly << 10000LL << 300LL << 40000LL << 300 << -1LL
                                     << 1200000LL;

        // Officetels: one rate each way, no cap.
        QTest::newRow("officetel sale 4999") << oft << Deal::Sale << 4999LL << 0LL << 4999LL << 500 << -1LL << 249950LL;
        // 300,000,000 × 0.5 % = 1,500,000, with no cap even at this size.
        QTest::newRow("officetel sale 3억")
            << oft << Deal::Sale << 30000LL << 0LL << 30000LL << 500 << -1LL << 1500000LL;
        // 200,000,000 × 0.4 % = 800,000.
        QTest::newRow("officetel jeonse 2억")
            << oft << Deal::Jeonse << 20000LL << 0LL << 20000LL << 400 << -1LL << 800000LL;
        // 1,000 + 60 × 100 = 7,000만 → 280,000.
        QTest::newRow("officetel monthly")
            << oft << Deal::Monthly << 1000LL << 60LL << 7000LL << 400 << -1LL << 280000LL;

        // Everything else: up to 0.9 %, no cap.
        QTest::newRow("other sale 10억") << other << Deal::Sale << 100000LL << 0LL << 100000LL << 900 << -1LL
                                         << 9000000LL;
        // 30,000,000 × 0.9 % = 270,000.
        QTest::newRow("other jeonse 3000")
            << other << Deal::Jeonse << 3000LL << 0LL << 3000LL << 900 << -1LL << 270000LL;
        // 500 + 30 × 100 = 3,500만 → 500 + 30 × 70 = 2,600만 → 234,000.
        QTest::newRow("other monthly ×70")
            << other << Deal::Monthly << 500LL << 30LL << 2600LL << 900 << -1LL << 234000LL;
    }
    // With VAT off and no agreed rate, the fee charged must equal the maximum fee and the total
    // must equal the fee; a missing cap reads as -1 through value_or, matching the table.
    void maximumFee()
    {
        QFETCH(QString, kind);
        QFETCH(Deal, deal);
        QFETCH(qint64, amount);
        QFETCH(qint64, monthly);
        QFETCH(qint64, dealAmount);
        QFETCH(int, rate);
        QFETCH(qint64, cap);
        QFETCH(qint64, fee);
        fees::FeeInput in;
        in.kind = kind;
        in.deal = deal;
        in.amount = amount;
        in.monthly = monthly;
        in.vat = false;
        const fees::FeeResult r = fees::calculate(in);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.dealAmount, dealAmount);
        QCOMPARE(r.maxRate, rate);
        QCOMPARE(r.capWon.value_or(-1), cap);
        QCOMPARE(r.maxFeeWon, fee);
        QCOMPARE(r.feeWon, fee);
        QCOMPARE(r.vatWon, 0LL);
        QCOMPARE(r.totalWon, fee);
    }

    // The agreed rate is given as text and parsed with parseRate; an empty string leaves no agreed
    // rate, so the maximum applies.
    void agreedRateAndVat_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("agreed");
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("vat");
        // Home sales. 300,000,000 × 0.3 % = 900,000; VAT 90,000.
        QTest::newRow("below the maximum") << 30000LL << "0.3" << 900000LL << 90000LL;
        // The maximum itself may be agreed: 1,200,000.
        QTest::newRow("at the maximum") << 30000LL << "0.4" << 1200000LL << 120000LL;
        // 123,450,000 × 0.333 % = 411,088.5 → 411,088 (below 1원 dropped); VAT 41,108.8 → 41,108.
        QTest::newRow("fractions dropped") << 12345LL << "0.333" << 411088LL << 41108LL;
        // 49,990,000 × 0.55 % = 274,945: the cap holds at the agreed rate too → 250,000; VAT 25,000.
        QTest::newRow("cap at the agreed rate") << 4999LL << "0.55" << 250000LL << 25000LL;
        // No agreed rate: the maximum, 10,000 × 0.6 % = 60; VAT 6.
        QTest::newRow("maximum, tiny") << 1LL << "" << 60LL << 6LL;
        // 159,990,000 × 0.5 % = 799,950; VAT 79,995.
        QTest::newRow("maximum") << 15999LL << "" << 799950LL << 79995LL;
    }
    // The first calculation leaves in.vat at its default, which these checks expect to add VAT;
    // the same input is then run with VAT off, and the fee must not change while VAT becomes 0.
    void agreedRateAndVat()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, agreed);
        QFETCH(qint64, fee);
        QFETCH(qint64, vat);
        fees::FeeInput in;
        in.kind = QStringLiteral("주택");
        in.deal = Deal::Sale;
        in.amount = amount;
        if (!agreed.isEmpty())
            in.agreedRate = fees::parseRate(agreed);
        const fees::FeeResult withVat = fees::calculate(in);
        QVERIFY2(withVat.ok(), qPrintable(withVat.error));
        QCOMPARE(withVat.feeWon, fee);
        QCOMPARE(withVat.vatWon, vat);
        QCOMPARE(withVat.totalWon, fee + vat);
        in.vat = false;
        const fees::FeeResult without = fees::calculate(in);
        QCOMPARE(without.feeWon, fee);
        QCOMPARE(without.vatWon, 0LL);
        QCOMPARE(without.totalWon, fee);
    }

    // agreed is in thousandths of a percent with -1 for none, so 401 is one step above the 0.4 %
    // maximum for a home sale of 3억, and 0 is a given rate of zero rather than no rate.
    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Deal>("deal");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("monthly");
        QTest::addColumn<int>("agreed"); // -1 for none
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown kind") << "상가" << Deal::Sale << 100LL << 0LL << -1
                                      << "물건 구분은 주택, 오피스텔, 기타 중 하나입니다 : 상가";
        QTest::newRow("no price") << "주택" << Deal::Sale << 0LL << 0LL << -1
                                  << "매매가(교환 대상물의 가액)를 입력하세요.";
        QTest::newRow("no deposit") << "주택" << Deal::Jeonse << 0LL << 0LL << -1 << "전세 보증금을 입력하세요.";
        QTest::newRow("no rent") << "주택" << Deal::Monthly << 5000LL << 0LL << -1 << "월세를 입력하세요.";
        QTest::newRow("above the maximum")
            << "주택" << Deal::Sale << 30000LL << 0LL << 401 << "협의요율은 상한요율 0.4%를 넘을 수 없습니다.";
        QTest::newRow("zero rate") << "기타" << Deal::Sale << 30000LL << 0LL << 0 << "협의요율은 0보다 커야 합니다.";
        // One above kMaxAmount as the price is refused.
        QTest::newRow("too large") << "주택" << Deal::Sale << fees::kMaxAmount + 1 << 0LL << -1
                                   << "금액이 너무 크거나 올바르지 않습니다.";
        // A rent of kMaxAmount with no deposit gets the same message as an over-large amount,
        // though the value itself is not above kMaxAmount.
        QTest::newRow("rent too large") << "주택" << Deal::Monthly << 0LL << fees::kMaxAmount << -1
                                        << "금액이 너무 크거나 올바르지 않습니다.";
    }
    // Only the error text is checked, so each row pins the exact message for its cause.
    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(Deal, deal);
        QFETCH(qint64, amount);
        QFETCH(qint64, monthly);
        QFETCH(int, agreed);
        QFETCH(QString, message);
        fees::FeeInput in;
        in.kind = kind;
        in.deal = deal;
        in.amount = amount;
        in.monthly = monthly;
        if (agreed >= 0)
            in.agreedRate = agreed;
        QCOMPARE(fees::calculate(in).error, message);
    }

    // manwonText splits 만원 into 억 (10,000만) and the rest: 52000 gives 5억 2,000만원, a whole 50000
    // gives 5억원 with no 0만, and zero gives 0원. rateText turns thousandths into a percentage with
    // trailing zeros dropped: 350 gives 0.35 % and 1000 gives 1 %.
    void texts()
    {
        QCOMPARE(fees::manwonText(0), QStringLiteral("0원"));
        QCOMPARE(fees::manwonText(5000), QStringLiteral("5,000만원"));
        QCOMPARE(fees::manwonText(50000), QStringLiteral("5억원"));
        QCOMPARE(fees::manwonText(52000), QStringLiteral("5억 2,000만원"));
        QCOMPARE(fees::manwonText(12345678), QStringLiteral("1,234억 5,678만원"));
        QCOMPARE(fees::wonText(60), QStringLiteral("60원"));
        QCOMPARE(fees::wonText(2080000), QStringLiteral("2,080,000원"));
        QCOMPARE(fees::rateText(400), QStringLiteral("0.4%"));
        QCOMPARE(fees::rateText(350), QStringLiteral("0.35%"));
        QCOMPARE(fees::rateText(333), QStringLiteral("0.333%"));
        QCOMPARE(fees::rateText(1500), QStringLiteral("1.5%"));
        QCOMPARE(fees::rateText(1000), QStringLiteral("1%"));
    }

    // parseAmount trims spaces and drops thousands commas, reads an empty text as 0, and reads
    // "999999999999" as kMaxAmount.
    void typedValues()
    {
        QCOMPARE(fees::parseAmount(QStringLiteral(" 52,000 ")), std::optional<qint64>(52000));
        QCOMPARE(fees::parseAmount(QString()), std::optional<qint64>(0));
        QCOMPARE(fees::parseAmount(QStringLiteral("999999999999")), std::optional<qint64>(fees::kMaxAmount));
        // The forms an office writes amounts in, as every amount input takes them.
        QCOMPARE(fees::parseAmount(QStringLiteral("5억 2천")), std::optional<qint64>(52000));
        QCOMPARE(fees::parseAmount(QStringLiteral("5억")), std::optional<qint64>(50000));
        // Fractions, signs, letters, thirteen digits and any text after the units are refused
        // rather than cut off.
        for (const char *bad : {"1.5", "-5", "abc", "1234567890123", "5억원짜리"})
            QVERIFY2(!fees::parseAmount(QString::fromUtf8(bad)), bad);
        // parseRate yields thousandths of a percent, so "0.4" gives 400 and "1" gives 1000.
        QCOMPARE(fees::parseRate(QStringLiteral("0.4")), std::optional<int>(400));
        QCOMPARE(fees::parseRate(QStringLiteral("0.35")), std::optional<int>(350));
        QCOMPARE(fees::parseRate(QStringLiteral("1")), std::optional<int>(1000));
        // More than three decimals, a sign, no leading digit, a decimal comma or a bare percent
        // sign are refused.
        for (const char *bad : {"0.3333", "-0.1", ".5", "0,4", "%"})
            QVERIFY2(!fees::parseRate(QString::fromUtf8(bad)), bad);
        // Only the three deal words are recognised; 임대 yields no deal.
        QCOMPARE(fees::dealOfWord(QStringLiteral("매매")), std::optional<Deal>(Deal::Sale));
        QCOMPARE(fees::dealOfWord(QStringLiteral("전세")), std::optional<Deal>(Deal::Jeonse));
        QCOMPARE(fees::dealOfWord(QStringLiteral("월세")), std::optional<Deal>(Deal::Monthly));
        QVERIFY(!fees::dealOfWord(QStringLiteral("임대")));
    }

    // Which listings count as homes: the seventeen kinds (and the kinds chosen inside the villa and
    // other-kind windows).
    void listingKinds_data()
    {
        // Each home kind maps to 주택, 오피스텔 to itself, the listed commercial and land kinds to 기타,
        // and an empty kind to 기타 as well.
        QTest::addColumn<QString>("objKind");
        QTest::addColumn<QString>("feeKind");
        for (const char *home : {"아파트", "아파트분양권", "단독주택", "다가구", "빌라", "다세대", "연립", "상가주택",
                                 "원룸", "전원주택", "투룸", "원룸/투룸", "점포주택"})
            QTest::newRow(home) << QString::fromUtf8(home) << "주택";
        QTest::newRow("오피스텔") << "오피스텔"
                                  << "오피스텔";
        for (const char *other : {"상가", "사무실", "빌딩", "토지", "공장", "주유소", "모텔", "가든", "학원", "기타"})
            QTest::newRow(other) << QString::fromUtf8(other) << "기타";
        QTest::newRow("no kind") << ""
                                 << "기타";
    }
    void listingKinds()
    {
        QFETCH(QString, objKind);
        QFETCH(QString, feeKind);
        // The mapping comes from the loaded rates, not from the fee calculator's input.
        QCOMPARE(fees::rates().kindOfListing(objKind), feeKind);
    }

    void rateFileIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        // The shared head sets the 월세 rule the maximumFee rows rely on: rent × 100 plus the
        // deposit, or rent × 70 when that total is under 5,000만.
        const QByteArray head = R"({"effective": "2021-10-19", "vatPercent": 10,
            "monthlyRent": {"times": 100, "smallTimes": 70, "smallBelow": 5000}, "otherListingKinds": "기타",)";
        // A well-formed file: every band except the last needs "below", and the last band is
        // open-ended.
        QTest::newRow("good") << head + R"("listingKinds": {"아파트": "주택"}, "kinds": [
            {"key": "주택", "caption": "주택", "sale": [{"below": 5000, "rate": "0.6", "cap": 25}, {"rate": "0.5"}],
             "lease": [{"rate": "0.4"}]},
            {"key": "기타", "caption": "기타", "sale": [{"rate": "0.9"}], "lease": [{"rate": "0.9"}]}]})"
                              << "";
        // Keys outside the known set are refused; the message names the file, the kind, sale or
        // lease, and the 1-based band number.
        QTest::newRow("unknown key") << head + R"("listingKinds": {}, "kinds": [
            {"key": "기타", "caption": "기타", "sale": [{"rate": "0.9", "max": 3}], "lease": [{"rate": "0.9"}]}]})"
                                     << "f.json: 기타 sale band 1: unknown key \"max\"";
        // A band followed by another must have a "below" limit.
        QTest::newRow("band without limit") << head + R"("listingKinds": {}, "kinds": [
            {"key": "기타", "caption": "기타", "sale": [{"rate": "0.9"}, {"rate": "0.8"}], "lease": [{"rate": "0.9"}]}]})"
                                            << "f.json: 기타 sale band 1: missing key \"below\"";
        // Band limits must rise; 400 after 500 is refused at band 2.
        QTest::newRow("bands falling") << head + R"("listingKinds": {}, "kinds": [
            {"key": "기타", "caption": "기타", "sale": [{"below": 500, "rate": "0.9"}, {"below": 400, "rate": "0.9"},
             {"rate": "0.8"}], "lease": [{"rate": "0.9"}]}]})"
                                       << "f.json: 기타 sale band 2: bands must rise";
        // Rates are text read as percentages, so a decimal comma is refused, as in parseRate.
        QTest::newRow("rate not a percentage") << head + R"("listingKinds": {}, "kinds": [
            {"key": "기타", "caption": "기타", "sale": [{"rate": "0.9"}], "lease": [{"rate": "0,9"}]}]})"
                                               << "f.json: 기타 lease band 1: rate is not a percentage";
        // A listing kind must map to a fee kind the file defines.
        QTest::newRow("listing of no kind") << head + R"("listingKinds": {"토지": "땅"}, "kinds": [
            {"key": "기타", "caption": "기타", "sale": [{"rate": "0.9"}], "lease": [{"rate": "0.9"}]}]})"
                                            << "f.json: listingKinds 토지: no such fee kind";
        // The effective date must be in yyyy-MM-dd form.
        QTest::newRow("no date") << QByteArray(R"({"effective": "19.10.2021", "vatPercent": 10,
            "monthlyRent": {"times": 100, "smallTimes": 70, "smallBelow": 5000}, "otherListingKinds": "기타",
            "listingKinds": {}, "kinds": []})")
                                 << "f.json: effective: not a date (yyyy-MM-dd)";
    }
    void rateFileIsReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        // The error text starts as "not set", so a reader that never writes it fails even the good
        // row, which expects an empty string.
        QString got = QStringLiteral("not set");
        const fees::FeeRates r = fees::readRates(json, QStringLiteral("f.json"), &got);
        QCOMPARE(got, error);
        // A refused file must come back with no kinds, and an accepted one with at least one.
        QCOMPARE(r.kinds.isEmpty(), !error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFeeCalculator)
#include "test_fee_calculator.moc"
