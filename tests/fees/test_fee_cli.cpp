// `domora --fee`: the program itself prints the maximum fee of a deal, one figure a line, and refuses
// wrong words in Korean with a non-zero exit.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one run of the program. exitCode stays -1 when the run timed out or did not exit
// normally, so a hang or crash fails both the exit-0 check of prints and the exit-1 check of
// refuses.
struct Result {
    int exitCode = -1;
    QString out, err;
};

// Runs the program named by the DOMORA_PROGRAM environment variable with the option first and the
// test's words after it. Passing "--fee=월세" as the option joins the deal to it, as
// dealJoinedToTheOption does.
Result runProgram(const QStringList &args, const QString &option = QStringLiteral("--fee"))
{
    // A configuration folder of its own: the command must not need (or touch) the office's.
    static QTemporaryDir home;
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The temporary folder is static, so every run in this test binary shares one configuration
    // folder that lives until the process ends.
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // Dropping QT_QPA_PLATFORM and DISPLAY means no platform or display settings reach the child
    // from the test's environment, so the command has to work without them.
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(e);
    p.start(qEnvironmentVariable("DOMORA_PROGRAM"), QStringList{option} + args);
    // A run that does not finish within sixty seconds gives the default Result: exit code -1 and
    // empty texts.
    if (!p.waitForFinished(60000))
        return {};
    // Both streams are decoded as UTF-8 so the Korean lines compare as text. A run that ended
    // abnormally reports -1 instead of whatever exit code it carried.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestFeeCli : public QObject {
    Q_OBJECT
private slots:
    // Each row holds the words after --fee and the lines expected on standard output, in this
    // order: deal amount, maximum rate, cap and maximum fee.
    void prints_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        // 520,000,000 × 0.4 % = 2,080,000.
        QTest::newRow("home sale") << QStringList{"매매", "주택", "52000"}
                                   << QStringList{"거래금액 : 520,000,000원", "상한요율 : 0.4%", "한도액 : 없음",
                                                  "중개보수 상한 : 2,080,000원"};
        // 49,990,000 × 0.6 % = 299,940 → the cap.
        QTest::newRow("home sale at the cap") << QStringList{"매매", "주택", "4,999"}
                                              << QStringList{"거래금액 : 49,990,000원", "상한요율 : 0.6%",
                                                             "한도액 : 250,000원", "중개보수 상한 : 250,000원"};
        // 500 + 40 × 100 = 4,500만 → × 70: 3,300만 → 165,000.
        QTest::newRow("home monthly") << QStringList{"월세", "주택", "500", "40"}
                                      << QStringList{"거래금액 : 33,000,000원", "상한요율 : 0.5%", "한도액 : 200,000원",
                                                     "중개보수 상한 : 165,000원"};
        // A 전세 on an officetel: 200,000,000 × 0.4 % = 800,000, with no cap.
        QTest::newRow("officetel jeonse")
            << QStringList{"전세", "오피스텔", "20000"}
            << QStringList{"거래금액 : 200,000,000원", "상한요율 : 0.4%", "한도액 : 없음", "중개보수 상한 : 800,000원"};
        // 1,000,000,000 × 0.9 % = 9,000,000, with no cap.
        QTest::newRow("other sale") << QStringList{"매매", "기타", "100000"}
                                    << QStringList{"거래금액 : 1,000,000,000원", "상한요율 : 0.9%", "한도액 : 없음",
                                                   "중개보수 상한 : 9,000,000원"};
    }
    void prints()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        const Result r = runProgram(args);
        // On failure the program's standard error is shown as the reason.
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // SkipEmptyParts drops the final newline and any blank lines, so only the figure lines and
        // their order are compared.
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    }

    // The deal may also be joined to the option, as other options take their values.
    void dealJoinedToTheOption()
    {
        // The deal comes inside the option, so only kind, deposit and rent follow as separate
        // words.
        const Result r = runProgram({"주택", "300", "300"}, QStringLiteral("--fee=월세"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // 300 + 300 × 100 = 3억 300만 → 303,000,000 × 0.3 % = 909,000.
        QCOMPARE(
            r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{"거래금액 : 303,000,000원", "상한요율 : 0.3%", "한도액 : 없음", "중개보수 상한 : 909,000원"}));
    }

    // Each row holds the words and a piece of the message expected on standard error. The "too
    // many" row checks only the start of the usage line.
    void refuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{}
                                 << "사용법 : domora --fee 매매|전세|월세 주택|오피스텔|기타 금액(만원) [월세(만원)]";
        QTest::newRow("too many") << QStringList{"월세", "주택", "500", "40", "3"} << "사용법 : domora --fee";
        QTest::newRow("deal") << QStringList{"임대", "주택", "500"}
                              << "거래 구분은 매매, 전세, 월세 중 하나입니다 : 임대";
        QTest::newRow("kind") << QStringList{"매매", "상가", "500"}
                              << "물건 구분은 주택, 오피스텔, 기타 중 하나입니다 : 상가";
        QTest::newRow("decimals") << QStringList{"매매", "주택", "1.5"}
                                  << "금액은 소수점 없는 숫자(만원 단위)로 입력하세요 : 1.5";
        QTest::newRow("negative") << QStringList{"전세", "주택", "-500"}
                                  << "금액은 소수점 없는 숫자(만원 단위)로 입력하세요 : -500";
        QTest::newRow("empty amount") << QStringList{"매매", "주택", ""}
                                      << "금액은 소수점 없는 숫자(만원 단위)로 입력하세요 : ";
        // Zero is a well-formed number, so it passes the amount check and is refused by a separate
        // message about the missing price.
        QTest::newRow("zero") << QStringList{"매매", "주택", "0"} << "매매가(교환 대상물의 가액)를 입력하세요.";
        QTest::newRow("rent on a sale") << QStringList{"매매", "주택", "500", "40"}
                                        << "월세는 월세 거래에만 입력합니다 : 40";
        QTest::newRow("no rent") << QStringList{"월세", "주택", "500"} << "월세 거래는 보증금과 월세를 입력하세요.";
        QTest::newRow("rent in words") << QStringList{"월세", "주택", "500", "사십"}
                                       << "월세는 소수점 없는 숫자(만원 단위)로 입력하세요 : 사십";
    }
    void refuses()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = runProgram(args);
        // The exit code must be exactly 1, not just non-zero.
        QCOMPARE(r.exitCode, 1);
        // The check uses contains, so the message may have other text around it, such as the usage
        // line.
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Standard output must stay empty, so a refused request prints no partial figures.
        QCOMPARE(r.out, QString());
    }
};

// The test drives only a child process, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestFeeCli)
#include "test_fee_cli.moc"
