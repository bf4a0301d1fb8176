// The sheets of listings under contract and on hold: the detail sheets (upright, with the logo behind
// the fields and two pictures) and the list sheets (across the page, the agency in the title), their
// masks, and the contract sheet printed from the command line.
#include "data/alias_registry.h"
#include "data/data_module.h"
#include "data/listing_record.h"
#include "print/detail_sheet.h"
#include "print/list_print.h"
#include "print/print_sheets.h"
#include "support/listing_rows.h"
#include "support/program_run.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

// A listing with every secret filled in.
Fields secretListing(const QString &state)
{
    // Fills every field that the sheets mask, along with dates, amounts and names, so both the
    // masked and the open prints have a value to show for each.
    return {{"Obj_state", state},
            {"Obj_kubun2", "월세"},
            {"Obj_kubun3", "상가건물"},
            {"Addr_number", "823-15"},
            {"Bld_nme", "한빛타워"},
            {"Add_degree", "2차"},
            {"Bld_degree", "105"},
            {"Bld_num", "1203"},
            {"Bld_hi_layer", "12"},
            {"Bld_lo_layer", "2"},
            {"Gnd_area", "48"},
            {"Room_num", "3"},
            {"Living_num", "1"},
            {"Bath_num", "2"},
            {"Premium_amt", "7000"},
            {"Warrenty_amt", "10000"},
            {"Monthly_amt", "250"},
            {"Cont_date", "2026-03-02"},
            {"Cont_end_date", "2027-03-01"},
            {"C1", "A17"},
            {"Open_title", "역세권 상가"},
            {"Sales_person", "김철수"},
            {"Sales_pnum", "02-111-0001"},
            {"Sales_onum", "02-111-0002"},
            {"Sales_cnum", "010-1111-0003"},
            {"Lent_person", "이영희"},
            {"Lent_pnum", "02-222-0004"},
            {"Lent_onum", "02-222-0005"},
            {"Lent_cnum", "010-2222-0006"},
            {"Estate_nme", "행복공인중개사"},
            {"Update_date", "2026-12-01"},
            {"Spec", "코너 자리"}};
}

// Collects the text of every item bound to a field; it is empty when the sheet has no such item.
QStringList textsOf(const sheet::Document &doc, const QString &field)
{
    QStringList out;
    for (const sheet::Item *item : doc.itemsOf(field))
        out << item->text;
    return out;
}

// Counts items of one kind over all pages.
int countOf(const sheet::Document &doc, sheet::ItemKind kind)
{
    int n = 0;
    for (const sheet::Page &page : doc.pages)
        for (const sheet::Item &item : page.items)
            n += item.kind == kind ? 1 : 0;
    return n;
}

// The six phone numbers of secretListing; a masked sheet must show none of them anywhere.
const QStringList kPhones = {"02-111-0001", "02-111-0002", "010-1111-0003",
                             "02-222-0004", "02-222-0005", "010-2222-0006"};

} // namespace

class TestContractSheets : public QObject {
    Q_OBJECT
private slots:
    // registerPrintSheets makes detailsheets::byName and listprints::byName find the sheets tested
    // here.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->AppendListColumns();
        registerPrintSheets();
    }
    void cleanup()
    {
        // listSheet opens the data module's shared query on this test's data, so it is closed
        // before the environment and its folder go.
        env->dm->qry_mamul.close();
        env.reset();
    }

    void detailSheet_data()
    {
        // Each row gives a sheet's name, the window it belongs to, the caption of the built
        // document and the title printed on it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("contract") << "TContractConPrtScr"
                                  << "TfmCONTRACT"
                                  << "계약일관리 상세 출력"
                                  << "계약일관리상세정보";
        QTest::newRow("on hold") << "TDelayConPrtScr"
                                 << "TfmDELAY"
                                 << "보류물건 상세 출력"
                                 << "보류물건상세정보";
    }
    // The sections and labels of the detail sheet; with "N" every secret prints as its mask, with
    // "Y" as stored.
    void detailSheet()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        const DetailSheetSpec *spec = detailsheets::byName(name);
        QVERIFY(spec);
        QCOMPARE(spec->window, window);
        addListing(9, secretListing(QStringLiteral("계약")));
        // The listing is read back as stored, so the open print can be compared with the exact
        // stored values.
        const mamulRecord rec = env->dm->ReadListing(9);
        // The sheet reads each field through this lookup. It holds rec by reference, which stays
        // alive for both builds below.
        const DetailSheet::Values values = [&rec](const QString &c) { return rec[c]; };
        const sheet::Watermark logo = sheet::Watermark::of("YES", "행복부동산", "02-555-1234", spec->logoSize);

        // false builds the masked print: the logo watermark goes behind the fields and the data
        // folder path is passed along.
        const sheet::Document masked = DetailSheet(*spec).build(values, false, logo, env->dm->DataPath);
        QCOMPARE(masked.caption, caption);
        QCOMPARE(masked.orientation, QPageLayout::Portrait);
        QCOMPARE(textsOf(masked, "title"), QStringList{title});
        QCOMPARE(countOf(masked, sheet::ItemKind::Circle), 0); // the heading stands in a frame
        // Headings and labels are checked as whole item texts, so each must be an item of its own.
        const QStringList texts = masked.texts();
        for (const char *heading :
             {"[매물정보]", "[소재지정보]", "[면적정보]", "[가격정보]", "[제목]", "[매물상태정보]", "[매물등록정보]",
              "[부동산정보]", "[의뢰인정보]", "[세입자정보]", "[기타정보]", "[ 사진 ]"})
            QVERIFY2(texts.contains(QString::fromUtf8(heading)), heading);
        for (const char *label :
             {"임대구분 : ", "구분/종류 : ", "건 물 명 : ", "단지/차수 : ", "지상층수 : ", "지하층수 : ", "면    적 : ",
              "건    평 : ", "내부구조 : ", "금    액 : ", "권 리 금 : ", "월    세 : ", "계약기간 : "})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
        // Each secret has a fixed mask here: six stars for the address number and the people,
        // eight for the building name, five for its block and unit, and a dashed pattern for every
        // phone.
        const QHash<QString, QString> masks = {
            {"Addr_number", "******"},       {"Sales_person", "******"},      {"Lent_person", "******"},
            {"Bld_nme", "********"},         {"Bld_degree", "*****"},         {"Bld_num", "*****"},
            {"Sales_pnum", "***-****-****"}, {"Sales_onum", "***-****-****"}, {"Sales_cnum", "***-****-****"},
            {"Lent_pnum", "***-****-****"},  {"Lent_onum", "***-****-****"},  {"Lent_cnum", "***-****-****"}};
        for (auto it = masks.cbegin(); it != masks.cend(); ++it)
            QCOMPARE(textsOf(masked, it.key()), QStringList{it.value()});
        // Phones must not appear in any item, not only in their own fields.
        for (const QString &phone : kPhones)
            QVERIFY(!texts.contains(phone));
        QVERIFY(!texts.contains("한빛타워"));
        // The contract end date is not a secret and prints as stored even when masked.
        QCOMPARE(textsOf(masked, "Cont_end_date"), QStringList{"2027-03-01"});
        // The stored 7000 prints with a thousands separator and the 만원 unit.
        QCOMPARE(textsOf(masked, "Premium_amt"), QStringList{"7,000만원"});
        QCOMPARE(textsOf(masked, "logo"), QStringList{"행복부동산"});
        // secretListing stores no pictures, yet each of the two picture slots is laid out once.
        QCOMPARE(masked.itemsOf("Pic_pic1").size(), 1);
        QCOMPARE(masked.itemsOf("Pic_pic2").size(), 1);

        // true builds the open print: each masked field now shows exactly its stored value.
        const sheet::Document open = DetailSheet(*spec).build(values, true, logo, env->dm->DataPath);
        for (auto it = masks.cbegin(); it != masks.cend(); ++it)
            QCOMPARE(textsOf(open, it.key()), QStringList{rec[it.key()]});
    }

    void listSheet_data()
    {
        // Each row gives a list sheet, the list window that prints it, the state its rows are in
        // and its title.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("title");
        QTest::newRow("contract") << "TCONTRACTListPrtScr"
                                  << "TfmcontractList"
                                  << "계약"
                                  << "계약물건 관리 목록";
        QTest::newRow("on hold") << "TDELAYListPrtScr"
                                 << "TfmdelayList"
                                 << "보류"
                                 << "보류물건 관리 목록";
    }
    // The list sheet lies across the page, prints the agency of the listings in its title (a column
    // the list query does not select) and masks the secrets when asked to.
    void listSheet()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        QFETCH(QString, state);
        QFETCH(QString, title);
        addListing(1, secretListing(state));
        // Row 2 differs in building name and seller. The test expects the appended pairs to win
        // over those of secretListing.
        addListing(2, secretListing(state) + Fields{{"Bld_nme", "두번째빌딩"}, {"Sales_person", "박민수"}});
        SqlQuery &q = env->dm->qry_mamul;
        // The query mirrors a list window's: the list columns of one state, ordered by Id_seq, so
        // row 1 prints before row 2.
        q.setSql("select " + env->dm->ListColumns + " from mamul_table.db where obj_state = '" + state +
                 "' order by Id_seq");
        q.open();
        const ListPrintSpec *spec = listprints::byName(name);
        QVERIFY(spec);
        QCOMPARE(spec->window, window);
        // The rows as the list window hands them over, from its query.
        const PrintRequest::Rows rows = [](const QStringList &columns) {
            return ListPrint::read(dataModule()->qry_mamul, columns).values;
        };
        // false asks for the masked print.
        const sheet::Document masked = ListPrint(*spec).build(PrintRequest::ofRows(rows, false));
        QCOMPARE(masked.orientation, QPageLayout::Landscape);
        QCOMPARE(masked.caption, title + " 출력");
        QCOMPARE(textsOf(masked, "title"), QStringList{title});
        // The agency prints once in the title even with two rows, although the query above does
        // not select it.
        QCOMPARE(textsOf(masked, "Estate_nme"), QStringList{"행복공인중개사"});
        const QStringList headers = textsOf(masked, "header");
        for (const char *h : {"번호",      "주소(1)",  "매물종류",
                              "구분",      "임대구분", "구분/종류",
                              "계약일자",  "계약만료", "건물명",
                              "차수/단지", "동수",     "호수",
                              "등록일",    "상태",     "노트번호",
                              "층수",      "지상",     "지하",
                              "면적",      "건평",     "방수",
                              "매매가",    "보증금",   "월세",
                              "권리금",    "성명",     "연락처(자택/휴대)",
                              "수정일자"})
            QVERIFY2(headers.contains(QString::fromUtf8(h)), h);
        QCOMPARE(textsOf(masked, "Sales_person"), (QStringList{"******", "******"}));
        // The two building names differ in length, yet both get the same ten stars, so the list
        // sheet's mask does not follow the length of the value.
        QCOMPARE(textsOf(masked, "Bld_nme"), (QStringList{"**********", "**********"}));
        QCOMPARE(textsOf(masked, "Bld_degree"), (QStringList{"*****", "*****"}));
        // Joining the texts catches a phone inside any item's text, not only an item equal to it.
        QVERIFY(!masked.texts().join(' ').contains("02-111-0001"));
        QVERIFY(masked.texts().contains("TOTAL:"));
        // Every item stays on the page across.
        const QSizeF paper = masked.paperSize();
        for (const sheet::Page &p : masked.pages)
            for (const sheet::Item &item : p.items)
                QVERIFY2(item.rect.left() >= 0 && item.rect.right() <= paper.width() + 0.01 && item.rect.top() >= 0 &&
                             item.rect.bottom() <= paper.height() + 0.01,
                         qPrintable(item.field + ": " + item.text));

        const sheet::Document open = ListPrint(*spec).build(PrintRequest::ofRows(rows, true));
        // The open print shows both rows in query order.
        QCOMPARE(textsOf(open, "Bld_nme"), (QStringList{"한빛타워", "두번째빌딩"}));
        QCOMPARE(textsOf(open, "Sales_person"), (QStringList{"김철수", "박민수"}));
    }

    // "--print contract" prints the detail sheet of the listing's state, and says why for any other.
    void commandLine_data()
    {
        // The same command word "contract" prints the on-hold heading for a listing on hold.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("heading");
        QTest::newRow("contract") << "계약"
                                  << "계약일관리상세정보";
        QTest::newRow("on hold") << "보류"
                                 << "보류물건상세정보";
    }
    void commandLine()
    {
        QFETCH(QString, state);
        QFETCH(QString, heading);
        addListing(41, secretListing(state));
        const QString pdf = env->path("contract.pdf");
        // No flag for secrets is passed, and the check below expects the masked phone pattern and
        // none of the phone numbers.
        const ProgramResult r = runProgram({"--print", "contract", "--listing", "41", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Printing must have written a non-empty PDF.
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(heading), qPrintable(text));
        QVERIFY(text.contains("***-****-****"));
        QVERIFY(!text.contains("02-111-0001"));
    }

    void commandLineRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        // A listing in 일반 is refused for its state.
        QTest::newRow("normal listing") << "아파트"
                                        << "일반"
                                        << "매물번호 41 의 현재매물 상태는 \"일반\" 입니다. 상태가 \"계약\" 또는 "
                                           "\"보류\" 인 매물만 출력할 수 있습니다.";
        // A 매수 request is refused as a request even though its state, 계약, is one that prints.
        QTest::newRow("request") << "매수"
                                 << "계약"
                                 << "매물번호 41 은(는) 매물이 아니라 매수 의뢰입니다.";
    }
    void commandLineRefuses()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(QString, message);
        addListing(41, {{"Obj_kind", kind}, {"Obj_state", state}});
        const QString pdf = env->path("none.pdf");
        const ProgramResult r = runProgram({"--print", "contract", "--listing", "41", "--pdf", pdf});
        // A refusal exits with 1, gives its reason on stderr and writes no PDF.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(pdf));
    }

private:
    // Created in init; cleanup closes the shared query before resetting it.
    std::unique_ptr<TestEnv> env;
};

// Builds a main that runs every private slot of TestContractSheets.
QTEST_MAIN(TestContractSheets)
#include "test_contract_sheets.moc"
