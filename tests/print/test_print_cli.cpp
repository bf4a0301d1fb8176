// Printing a listing's detail sheet from the command line: the program itself, run on a data folder
// or on a server database, writes the PDF that the entry window of the listing's kind would print.
#include "data/alias_registry.h"
#include "support/engines.h"
#include "support/program_run.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

// The owner's and the tenant's secrets, and the agency's own numbers.
const QStringList kSecretPhones = {"02-111-0001", "02-111-0002", "010-1111-0003",
                                   "02-222-0004", "02-222-0005", "010-2222-0006"};
// The agency's three numbers are printed on every sheet whatever --secret says, while the six
// numbers in kSecretPhones belong to the owner and tenant and depend on it.
const QStringList kAgencyPhones = {"02-555-0101", "02-555-0102", "010-5555-0103"};

} // namespace

// Each test starts the program as its own process through runProgram, then reads the text back out
// of the PDF it wrote.
class TestPrintCli : public QObject {
    Q_OBJECT
private slots:
    // With global data rows from engines::addRows, QtTest runs every test once per row, so each
    // check repeats for each engine.
    void initTestCase_data() { engines::addRows(); }
    void init()
    {
        // A fresh environment and data folder for every test, so an update made by one test never
        // leaks into the next.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        // The office's area code '02' and phone '555-1234' are expected to appear joined as
        // "02-555-1234", and c4 as the office name on the sheet.
        execSql("update id_table set ddd = '02', phone = '555-1234', c4 = '행복부동산', c5 = 'YES'");
        // Listing 41 is a sold apartment. Sales_amt 95000 is expected as "9억 5,000만원" (95000 =
        // 9×10000 + 5000). The owner's and tenant's phones are kSecretPhones in order, and the
        // agency's are kAgencyPhones.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Addr_number, "
                "Bld_nme, Bld_degree, Bld_num, Sales_amt, Sales_person, Sales_pnum, Sales_onum, Sales_cnum, "
                "Lent_person, Lent_pnum, Lent_onum, Lent_cnum, Estate_nme, Estate_rep, Estate_pnum, Estate_cnum, "
                "Insert_date) values (41, '아파트', '매매', '서울', '강남구', '역삼동', '823-15', '래미안', '105', "
                "'1203', 95000, '김철수', '02-111-0001', '02-111-0002', '010-1111-0003', '이영희', '02-222-0004', "
                "'02-222-0005', '010-2222-0006', '행복공인중개사', '02-555-0101', '02-555-0102', '010-5555-0103', "
                "'2026-12-01')");
    }
    // Releasing the environment after each test keeps every run isolated.
    void cleanup() { env.reset(); }

    void detailSheet_data()
    {
        QTest::addColumn<QString>("secret");
        // "N" asks for the secrets to be masked, "Y" for them to be printed.
        QTest::newRow("masked") << "N";
        QTest::newRow("shown") << "Y";
    }
    void detailSheet()
    {
        QFETCH(QString, secret);
        const QString pdf = env->path("apt.pdf");
        const ProgramResult r = runProgram({"--print", "detail", "--listing", "41", "--secret", secret, "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString text = pdfText(pdf);
        // The title joins kind and deal: 아파트 + 매매 + 상세정보.
        QVERIFY2(text.contains("아파트매매상세정보"), qPrintable(text));
        QVERIFY(text.contains("래미안"));
        QVERIFY(text.contains("9억 5,000만원"));
        for (const QString &phone : kAgencyPhones)
            QVERIFY2(text.contains(phone), qPrintable(phone));
        // The office's logo and phone behind the fields.
        QVERIFY(text.contains("행복부동산"));
        QVERIFY(text.contains("02-555-1234"));
        // A value must appear exactly when it is not masked; comparing contains() with masked
        // checks both rows with one line.
        const bool masked = secret == "N";
        for (const QString &value : kSecretPhones + QStringList{"김철수", "이영희", "823-15"})
            QVERIFY2(text.contains(value) != masked, qPrintable(value));
        // Six masks, one for each of the six secret phones, and none when they are shown.
        QCOMPARE(text.count("***-****-****"), masked ? 6 : 0);
        QCOMPARE(text.contains("******"), masked);
        // The building number "105" becomes "*****동" when masked, so "105동" must appear only when
        // shown.
        QCOMPARE(text.contains("*****동"), masked);
        QCOMPARE(text.contains("*****호"), masked);
        QCOMPARE(text.contains("105동"), !masked);
    }

    void withoutSecretTheSecretsStayMasked()
    {
        const QString pdf = env->path("default.pdf");
        // Leaving out --secret must behave like "N": six masked phones and no owner name.
        const ProgramResult r = runProgram({"--print", "detail", "--listing", "41", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        QCOMPARE(text.count("***-****-****"), 6);
        QVERIFY(!text.contains("김철수"));
    }

    // Kinds share sheets: row houses (연립) and multi-household (다세대) both print the 빌라 sheet,
    // presale rights print the 분양권 sheet, and kinds without a sheet of their own, such as garden
    // or membership, fall back to 기타.
    void eachKindPrintsItsOwnSheet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QString>("title");
        QTest::newRow("apartment lease") << "아파트"
                                         << "임대"
                                         << "아파트임대상세정보";
        QTest::newRow("presale rights") << "아파트분양권"
                                        << "매매"
                                        << "분양권매매상세정보";
        QTest::newRow("row house lease") << "연립"
                                         << "임대"
                                         << "빌라임대상세정보";
        QTest::newRow("multi-household sale") << "다세대"
                                              << "매매"
                                              << "빌라매매상세정보";
        QTest::newRow("land lease") << "토지"
                                    << "임대"
                                    << "토지임대상세정보";
        QTest::newRow("garden, another kind") << "가든"
                                              << "매매"
                                              << "기타매매상세정보";
        QTest::newRow("membership lease") << "회원권"
                                          << "임대"
                                          << "기타임대상세정보";
    }
    void eachKindPrintsItsOwnSheet()
    {
        QFETCH(QString, kind);
        QFETCH(QString, deal);
        QFETCH(QString, title);
        // Only kind and deal change, so any difference in the printed title comes from them alone.
        execSql(QStringLiteral("update mamul_table set Obj_kind = '%1', Obj_kubun1 = '%2' where Id_seq = 41")
                    .arg(kind, deal));
        const QString pdf = env->path("kind.pdf");
        const ProgramResult r = runProgram({"--print", "detail", "--listing", "41", "--secret", "Y", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(pdfText(pdf).contains(title), qPrintable(pdfText(pdf)));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each row pairs bad arguments with the message expected on stderr; every case must exit
        // with 1.
        QTest::newRow("missing listing") << QStringList{"--print", "detail", "--listing", "999", "--pdf", "x.pdf"}
                                         << "매물번호 999 인 매물이 없습니다.";
        QTest::newRow("listing not a number") << QStringList{"--print", "detail", "--listing", "abc", "--pdf", "x.pdf"}
                                              << "매물번호가 올바르지 않습니다 : abc";
        QTest::newRow("no file") << QStringList{"--print", "detail", "--listing", "41"}
                                 << "저장할 PDF 파일을 지정하세요";
        QTest::newRow("secret neither Y nor N")
            << QStringList{"--print", "detail", "--listing", "41", "--secret", "yes", "--pdf", "x.pdf"}
            << "비밀정보 출력 여부는 Y 또는 N 입니다 : yes";
        QTest::newRow("unknown sheet")
            << QStringList{"--print", "poster", "--listing", "41", "--pdf", "x.pdf"}
            << "출력할 양식은 detail(상세정보), info(정보지) 또는 contract(계약일관리·보류물건 "
               "상세정보)입니다 : poster";
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // The relative "x.pdf" is moved into the test folder, so the existence check below looks
        // where the program would have written.
        for (QString &a : args)
            if (a == "x.pdf")
                a = env->path(a);
        const ProgramResult r = runProgram(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A failed run must leave no PDF behind, not even an empty one.
        QVERIFY(!QFileInfo::exists(env->path("x.pdf")));
    }

    // A request row prints the request sheet, whatever kind its deal names; an information sheet it
    // does not have.
    void requestRowsPrintTheRequestSheet()
    {
        // A buyer request (매수 / 매수임차) must switch to the request sheet.
        execSql("update mamul_table set Obj_kind = '매수', Obj_kubun1 = '매수임차' where Id_seq = 41");
        const ProgramResult r = runProgram({"--print", "detail", "--listing", "41", "--pdf", env->path("req.pdf")});
        QCOMPARE(r.exitCode, 0);
        const QString text = pdfText(env->path("req.pdf"));
        QVERIFY2(text.contains("매수관리상세정보"), qPrintable(text));
        // No secret phone may appear, since --secret is not given and masking is the default.
        for (const QString &phone : kSecretPhones)
            QVERIFY2(!text.contains(phone), qPrintable(phone));
        // The information sheet is refused for a request row with exit code 1, and no file is
        // created.
        const ProgramResult info = runProgram({"--print", "info", "--listing", "41", "--pdf", env->path("req2.pdf")});
        QCOMPARE(info.exitCode, 1);
        QVERIFY2(info.err.contains("매물번호 41 (매수 매수임차)에는 정보지 양식이 없습니다."), qPrintable(info.err));
        QVERIFY(!QFileInfo::exists(env->path("req2.pdf")));
    }

    void missingDataFolder()
    {
        const QString gone = env->path("moved/away");
        // The alias is pointed at a path the test never creates, so the program finds no data
        // folder and must stop with exit code 1.
        aliases::setPath(aliases::kAlias, gone);
        const ProgramResult r = runProgram({"--print", "detail", "--listing", "41", "--pdf", env->path("x.pdf")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("데이터 폴더가 없습니다"), qPrintable(r.err));
    }

    void informationSheet()
    {
        // The poster of the listing, without the owner's and tenant's data whatever is asked.
        const QString pdf = env->path("info.pdf");
        // Even with --secret Y, the information sheet must leave out both names and all six secret
        // phones.
        const ProgramResult r = runProgram({"--print", "info", "--listing", "41", "--secret", "Y", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("9억 5,000만원"), qPrintable(text));
        for (const QString &value : kSecretPhones + QStringList{"김철수", "이영희"})
            QVERIFY2(!text.contains(value), qPrintable(value));
    }

private:
    // Created in init and destroyed in cleanup; every test uses it for paths inside its own
    // folder.
    std::unique_ptr<TestEnv> env;
};

// Builds the test executable's main function around TestPrintCli.
QTEST_MAIN(TestPrintCli)
#include "test_print_cli.moc"
