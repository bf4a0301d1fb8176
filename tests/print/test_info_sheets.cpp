// The listing information sheets: every member's lines, the notice, the logo, the posters for every
// kind, read from the laid-out pages; the entry window's print command; and the program printing one
// into a PDF file from the command line.
#include "catalogue/entry_catalogue.h"
#include "data/data_module.h"
#include "data/listing_record.h"
#include "listings/entry_window.h"
#include "print/info_sheet.h"
#include "print/print_sheets.h"
#include "print/sheet_fit.h"
#include "print/sheet_preview.h"
#include "print/sheet_text.h"
#include "support/entry_windows.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/sheet_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <memory>

using Row = QHash<QString, QString>;

namespace {

// The listing every poster is laid out from, by column.
QHash<QString, QString> listing()
{
    // Column names are in lower case because valuesOf lowers each requested name before the
    // lookup. Amounts are kept in units of ten thousand won: sales_amt 95000 prints as "9억
    // 5,000만원" and divide_amt 41000 as "4억 1,000만원". gnd_png 34 pyeong prints as "112.4㎡" (34 ×
    // 3.3058 ≈ 112.4). sales_person and sales_cnum are filled only so the tests can check that
    // they never print.
    return {{"obj_kind", "아파트"},     {"obj_kubun1", "매매"},
            {"obj_state", "급매"},      {"add_city", "서울"},
            {"add_district", "강남구"}, {"add_town", "역삼동"},
            {"bld_nme", "래미안"},      {"bld_layer", "12"},
            {"bld_hi_layer", "25"},     {"bld_lo_layer", "2"},
            {"gnd_png", "34"},          {"room_num", "3"},
            {"living_num", "1"},        {"bath_num", "2"},
            {"sales_amt", "95000"},     {"warrenty_amt", "30000"},
            {"monthly_amt", "120"},     {"premium_amt", "5000"},
            {"divide_amt", "41000"},    {"divide_pi_amt", "3500"},
            {"obj_kubun3", "경유"},     {"gimok", "대지"},
            {"bld_degree", "105"},      {"bld_num", "1203"},
            {"sales_person", "김철수"}, {"sales_cnum", "010-1111-2222"}};
}

// Sheets ask for columns in their mixed-case names, such as "Bld_nme", so each name is lowered
// before the lookup. A column missing from the row yields an empty string through QHash::value, so
// a missing value prints as blank instead of failing.
InfoSheet::Values valuesOf(const QHash<QString, QString> &row)
{
    return [row](const QString &column) { return row.value(column.toLower()); };
}

// The logo switch is exactly "YES", so posters built with this watermark carry the office name and
// phone. The logo test shows that "yes" or "NO" leave them blank.
const sheet::Watermark kOffice = sheet::Watermark::of("YES", "행복부동산", "02-555-1234", 52);

// Builds one named sheet from a test row, the way the print command does but without the database.
sheet::Document poster(const QString &name, const QHash<QString, QString> &row,
                       const sheet::Watermark &watermark = kOffice)
{
    // An unknown name stops the whole test run through qFatal. A sheet missing from the catalogue
    // would otherwise turn into a null dereference inside the row.
    const InfoSheetSpec *spec = infosheets::byName(name);
    if (!spec)
        qFatal("no information sheet %s", qPrintable(name));
    return InfoSheet(*spec).build(valuesOf(row), watermark);
}

// The printed lines, top to bottom: the texts of one line joined, the watermark left out.
QStringList linesOf(const sheet::Document &doc)
{
    QStringList lines;
    // top starts at -1 and run at 0. The first text item therefore always opens a line, through
    // the isEmpty check, whatever its position.
    qreal top = -1;
    int run = 0;
    // Only the first page is read. QList::value returns an empty page for a document without
    // pages, so the result is then an empty list.
    for (const sheet::Item &item : doc.pages.value(0).items) {
        // Non-text items are skipped, and so are the two watermark fields. The watermark is drawn
        // across the building and size lines and would otherwise be glued into them.
        if (item.kind != sheet::ItemKind::Text || item.field == "logo" || item.field == "logo_tel")
            continue;
        // The texts of one line share a run, also where a long line wrapped.
        const bool sameLine = item.run != 0 ? item.run == run : qAbs(item.rect.top() - top) <= 0.01;
        // An item with a run id is matched only by that id. An item without one falls back to
        // sharing the top edge within 0.01, so two fields set side by side at one height join into
        // one string.
        if (lines.isEmpty() || !sameLine) {
            lines << QString();
            top = item.rect.top();
            run = item.run;
        }
        // Texts are joined with nothing between them. The expected lines such as "12/25층"
        // therefore include whatever separators the sheet prints as their own items.
        lines.last() += item.text;
    }
    return lines;
}

// Heading and amount are separate lines because the sheet lays them out on separate rows. Rows
// append these after their own content.
const QStringList kSale = {"매매가", "9억 5,000만원"};
const QStringList kLease = {"보증금", "3억원", "월세", "120만원"};
// Office kinds label the same three counts differently. The all-listings sheet picks the label set
// by obj_kind.
const QString kRooms = "방 3 / 거실 1 / 화장실 2";
const QString kOfficeRooms = "칸막이 3 / 회의실 1 / 화장실 2";

} // namespace

// Each test builds posters either straight from an InfoSheetSpec with a test row, or through the
// print pipeline from a stored listing. The tests then read back the laid-out items and fonts.
class TestInfoSheets : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init before every test function and every data row. Each case therefore gets a
    // new data folder, with the office settings set so that the logo prints.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->PrintLogo = "YES";
        env->dm->LogoText = "행복부동산";
        env->dm->OfficePhone = "02-555-1234";
        // Sheets must be registered before printsheets::build or sheets::has can find them. This
        // runs again for each new environment.
        registerPrintSheets();
    }
    void cleanup() { env.reset(); }

    // The set of information sheets must equal the two all-listings sheets plus the sheet of each
    // entry window. Both lists are sorted before comparing, so two windows naming one sheet would
    // show up as a duplicate mismatch.
    void catalogueHasEverySheet()
    {
        QVERIFY2(infosheets::loadError().isEmpty(), qPrintable(infosheets::loadError()));
        QStringList expected{"TALLBanPrtScr", "TAllLentBanPrtScr"};
        for (const EntryWindowSpec &w : catalogue::entryWindows())
            expected << w.infoSheet;
        QStringList names;
        for (const InfoSheetSpec &s : infosheets::all()) {
            names << s.name;
            // A sheet must be known both to the screen registry and to the print registry. Each
            // column it reads must exist in the listing record, or a misspelt column would
            // silently print blank.
            QVERIFY2(sheets::has(s.name) && printsheets::has(s.name), qPrintable(s.name));
            for (const QString &column : infosheets::columnsOf(s))
                QVERIFY2(mamulRecord::indexOf(column) >= 0, qPrintable(s.name + ": " + column));
        }
        expected.sort();
        names.sort();
        QCOMPARE(names, expected);
    }

    // One row for each per-kind sheet. When the town flag is false, the address line stops at the
    // district, as it does for land, factories and most commercial kinds.
    void members_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("town");
        QTest::addColumn<QStringList>("content");
        auto row = [](const char *name, const char *kind, const char *caption, const char *title, bool town,
                      const QStringList &content) {
            QTest::newRow(name) << QString(name) << QString::fromUtf8(kind) << QString::fromUtf8(caption)
                                << QString::fromUtf8(title) << town << content;
        };
        row("TAptBanPrtScr", "아파트", "아파트매매 정보지출력", "아파트매매", true,
            QStringList{"래미안", "12/25층", "112.4㎡ (34평형)"} + kSale);
        row("TAptLentBanPrtScr", "아파트", "아파트임대 정보지출력", "아파트임대", true,
            QStringList{"래미안", "112.4㎡ (34평형) / 12층"} + kLease);
        row("TBUNBanPrtScr", "아파트분양권", "분양권매매 정보지출력", "분양권매매", true,
            {"래미안", "112.4㎡ (34평형) / 12층 / 105동 1203호", "분양가", "4억 1,000만원", "분양피", "3,500만원"});
        row("TDANBanPrtScr", "단독주택", "단독주택매매 정보지출력", "단독주택매매", true,
            QStringList{"지상 25 / 지하 2", "112.4㎡ (34평)", kRooms} + kSale);
        row("TDANLentBanPrtScr", "단독주택", "단독주택임대 정보지출력", "단독주택임대", true,
            QStringList{"112.4㎡ (34평) / 12층", kRooms} + kLease);
        row("TDAGBanPrtScr", "다가구", "다가구매매 정보지출력", "다가구매매", true,
            QStringList{"지상 25 / 지하 2", "112.4㎡ (34평형)", kRooms} + kSale);
        row("TDAGLentBanPrtScr", "다가구", "다가구임대 정보지출력", "다가구임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kRooms} + kLease);
        row("TBILBanPrtScr", "빌라", "빌라매매 정보지출력", "빌라매매", true,
            QStringList{"12/25층", "112.4㎡ (34평형)", kRooms} + kSale);
        row("TBILLentBanPrtScr", "빌라", "빌라임대 정보지출력", "빌라임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kRooms} + kLease);
        row("TSAGBanPrtScr", "상가", "상가매매 정보지출력", "상가매매", true,
            QStringList{"12/25층", "112.4㎡ (34평형)"} + kSale);
        row("TSAGLentBanPrtScr", "상가", "상가임대 정보지출력", "상가임대", true,
            QStringList{"112.4㎡ (34평형) / 12층"} + kLease + QStringList{"권리금", "5,000만원"});
        row("TSAJBanPrtScr", "상가주택", "상가주택매매 정보지출력", "상가주택매매", true,
            QStringList{"지상 25 / 지하 2", "112.4㎡ (34평)", kRooms} + kSale);
        row("TSAJLentBanPrtScr", "상가주택", "상가주택임대 정보지출력", "상가주택임대", true,
            QStringList{"112.4㎡ (34평) / 12층", kRooms} + kLease);
        row("TOFTBanPrtScr", "오피스텔", "오피스텔매매 정보지출력", "오피스텔매매", true,
            QStringList{"12/25층", "112.4㎡ (34평형)", kRooms} + kSale);
        row("TOFTLentBanPrtScr", "오피스텔", "오피스텔임대 정보지출력", "오피스텔임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kRooms} + kLease);
        row("TONEBanPrtScr", "원룸", "원룸매매 정보지출력", "원룸매매", true,
            QStringList{"12/25층", "112.4㎡ (34평형)", kRooms} + kSale);
        row("TONELentBanPrtScr", "원룸", "원룸임대 정보지출력", "원룸임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kRooms} + kLease);
        row("TSAMBanPrtScr", "사무실", "사무실매매 정보지출력", "사무실매매", true,
            QStringList{"12/25층", "112.4㎡ (34평형)", kOfficeRooms} + kSale);
        row("TSAMLentBanPrtScr", "사무실", "사무실임대 정보지출력", "사무실임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kOfficeRooms} + kLease);
        row("TBULBanPrtScr", "빌딩", "빌딩매매 정보지출력", "빌딩매매", true,
            QStringList{"경유", "지상 25 / 지하 2", "112.4㎡ (34평)"} + kSale);
        row("TBULLentBanPrtScr", "빌딩", "빌딩임대 정보지출력", "빌딩임대", true,
            QStringList{"112.4㎡ (34평) / 12층"} + kLease);
        row("TTOJBanPrtScr", "토지", "토지매매 정보지출력", "토지매매", false,
            QStringList{"대지", "112.4㎡ (34평)"} + kSale);
        row("TTOJLentBanPrtScr", "토지", "토지임대 정보지출력", "토지임대", false,
            QStringList{"대지", "112.4㎡ (34평)"} + kLease);
        row("TGONBanPrtScr", "공장", "공장매매 정보지출력", "공장매매", false,
            QStringList{"12/25층", "112.4㎡ (34평)"} + kSale);
        row("TGONLentBanPrtScr", "공장", "공장임대 정보지출력", "공장임대", false,
            QStringList{"112.4㎡ (34평) / 12층"} + kLease);
        row("TJUNBanPrtScr", "전원주택", "전원주택매매 정보지출력", "전원주택매매", false,
            QStringList{"지상 25 / 지하 2", "112.4㎡ (34평)", kRooms} + kSale);
        row("TJUNLentBanPrtScr", "전원주택", "전원주택임대 정보지출력", "전원주택임대", true,
            QStringList{"112.4㎡ (34평형) / 12층", kRooms} + kLease);
        row("TJOOBanPrtScr", "주유소", "주유소매매 정보지출력", "주유소매매", false,
            QStringList{"112.4㎡ (34평)", "경유 주유기 3대"} + kSale);
        row("TJOOLentBanPrtScr", "주유소", "주유소임대 정보지출력", "주유소임대", false,
            QStringList{"112.4㎡ (34평)", "경유 3대"} + kLease);
        row("TMOTBanPrtScr", "모텔", "모텔매매 정보지출력", "모텔매매", false,
            QStringList{"지상 25 / 지하 2", "112.4㎡ (34평) / 경유 객실 3"} + kSale);
        row("TMOTLentBanPrtScr", "모텔", "모텔임대 정보지출력", "모텔임대", false,
            QStringList{"112.4㎡ (34평형) / 12층 / 경유 객실 3"} + kLease);
        row("TOTHBanPrtScr", "가든", "기타매매 정보지출력", "가든매매", false,
            QStringList{"12/25층", "112.4㎡ (34평)"} + kSale);
        row("TOTHLentBanPrtScr", "회원권", "기타임대 정보지출력", "회원권임대", false,
            QStringList{"112.4㎡ (34평) / 12층"} + kLease);
    }
    // The poster is built with obj_kind replaced by the row's kind. Every other value comes from
    // the shared listing, so all sheets are checked against the same numbers.
    void members()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(bool, town);
        QFETCH(QStringList, content);
        QHash<QString, QString> row = listing();
        row["obj_kind"] = kind;
        const sheet::Document doc = poster(name, row);
        QCOMPARE(doc.name, name);
        QCOMPARE(doc.caption, caption);
        QCOMPARE(doc.pages.size(), 1);
        // Every sheet uses 8-unit margins on all four sides, which the layout of the lines
        // assumes.
        QCOMPARE(doc.margins, QMarginsF(8, 8, 8, 8));
        // Every sheet starts with the same three lines: title, address and notice. Their contents
        // differ only by the town flag.
        const QStringList expected = QStringList{title, town ? "서울강남구역삼동" : "서울강남구", "※급매※"} + content;
        QCOMPARE(linesOf(doc), expected);
        // The town field must be absent from the document, not merely empty, on sheets without a
        // town. This is checked by the field's name.
        QCOMPARE(doc.itemsOf("Add_town").isEmpty(), !town);
        // The poster carries no owner data.
        QVERIFY(doc.itemsOf("Sales_person").isEmpty() && doc.itemsOf("Sales_cnum").isEmpty());
    }

    // The notice prints only for exact matches of the two states. "급매 " with a trailing blank and
    // the empty state both count as no notice, so the value is not trimmed.
    void noticeOnlyForUrgentAndRecommended_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("notice");
        QTest::newRow("급매") << "급매" << true;
        QTest::newRow("추천") << "추천" << true;
        QTest::newRow("일반") << "일반" << false;
        QTest::newRow("계약") << "계약" << false;
        QTest::newRow("보류") << "보류" << false;
        QTest::newRow("기타") << "기타" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("급매 with a blank") << "급매 " << false;
    }
    void noticeOnlyForUrgentAndRecommended()
    {
        QFETCH(QString, state);
        QFETCH(bool, notice);
        QHash<QString, QString> row = listing();
        row["obj_state"] = state;
        // Every sheet in the catalogue is checked, not only the per-kind ones. The notice rule is
        // therefore shared by all of them.
        for (const InfoSheetSpec &spec : infosheets::all()) {
            const sheet::Document doc = InfoSheet(spec).build(valuesOf(row), kOffice);
            const sheet::Item *stateItem = doc.firstOf("Obj_state");
            QVERIFY2(stateItem, qPrintable(spec.name));
            QCOMPARE(stateItem->text, notice ? state : QString());
            // The two "※" marks are items of their own, one on each side of the state. They vanish
            // together with it.
            QCOMPARE(doc.texts().count("※"), notice ? 2 : 0);
            // 93 pixels where the poster holds its lines at their design size; a poster with more lines
            // closes up as a whole, so the notice keeps its size against the address line.
            QVERIFY(stateItem->font.bold);
            // This ratio holds even when a poster shrinks its lines to fit. For example, 93 px
            // against 60 px stays about 1.55 after any common scaling.
            QCOMPARE(stateItem->font.points / doc.firstOf("Add_city")->font.points, 93.0 / 60.0);
            if (spec.name == "TAptBanPrtScr")
                QCOMPARE(stateItem->font.points, sheet::pointsOfPixels(93));
            // The notice line keeps its place either way.
            QCOMPARE(linesOf(doc).value(2), notice ? "※" + state + "※" : QString());
        }
    }

    // Design sizes in pixels for each kind of line on the apartment sale sheet. The price heading
    // has no field, so it is found by its text alone.
    void modelTypeHeights_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("underline");
        QTest::newRow("title") << "title"
                               << "아파트매매" << 133 << false;
        QTest::newRow("address") << "Add_district"
                                 << "강남구" << 60 << false;
        QTest::newRow("notice") << "Obj_state"
                                << "급매" << 93 << false;
        QTest::newRow("building") << "Bld_nme"
                                  << "래미안" << 107 << false;
        QTest::newRow("floor") << "Bld_hi_layer"
                               << "25" << 107 << false;
        QTest::newRow("size") << "Gnd_png"
                              << "112.4㎡ (34평형)" << 107 << false;
        QTest::newRow("price") << "Sales_amt"
                               << "9억 5,000만원" << 89 << false;
        QTest::newRow("price heading") << ""
                                       << "매매가" << 67 << true;
    }
    void modelTypeHeights()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, underline);
        const sheet::Document doc = poster("TAptBanPrtScr", listing());
        const sheet::Item *item = nullptr;
        // If several items match, the last one found is checked. The field and text together pick
        // a single item on this sheet.
        for (const sheet::Item &i : doc.pages.first().items)
            if (i.field == field && i.text == text)
                item = &i;
        QVERIFY(item);
        // The size line with its square metres is wider than the page at its design size: it prints
        // smaller, but not below half of it.
        if (field == "Gnd_png")
            QVERIFY(item->font.points < sheet::pointsOfPixels(pixels) &&
                    item->font.points >= sheet::readablePoints(sheet::pointsOfPixels(pixels)));
        else
            QCOMPARE(item->font.points, sheet::pointsOfPixels(pixels));
        // Every checked line prints bold in the same face. Only the price heading is underlined.
        QVERIFY(item->font.bold);
        QCOMPARE(item->font.underline, underline);
        QCOMPARE(item->font.face, QString("굴림"));
    }

    // The points column is the largest size the logo may take, not the size it must print at. Rows
    // whose text fits keep 52, as do those whose logo does not print.
    void logo_data()
    {
        QTest::addColumn<QString>("printLogo");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<bool>("prints");
        QTest::addColumn<int>("points");
        QTest::newRow("YES, ten syllables") << "YES"
                                            << "가나다라마바사아자차" << true << 52;
        QTest::newRow("YES, ten letters") << "YES"
                                          << "ABCDEFGHIJ" << true << 105;
        QTest::newRow("YES, four syllables") << "YES"
                                             << "가나다라" << true << 120;
        QTest::newRow("YES, nine letters keep the design size") << "YES"
                                                                << "ABCDEFGHI" << true << 52;
        QTest::newRow("NO") << "NO"
                            << "행복부동산" << false << 52;
        QTest::newRow("yes") << "yes"
                             << "행복부동산" << false << 52;
        QTest::newRow("empty") << ""
                               << "행복부동산" << false << 52;
    }
    void logo()
    {
        QFETCH(QString, printLogo);
        QFETCH(QString, logo);
        QFETCH(bool, prints);
        QFETCH(int, points);
        // The office settings are changed before building. This build goes through the data
        // module, so it reads PrintLogo and LogoText from there and not from kOffice.
        env->dm->PrintLogo = printLogo;
        env->dm->LogoText = logo;
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme, Obj_state) values "
                "(5, '아파트', '매매', '래미안', '급매')");
        // As the entry window hands its stored listing over, with the office as loaded.
        const std::optional<sheet::Document> doc =
            printsheets::build("TAptBanPrtScr", PrintRequest::ofListing(env->dm->ReadListing(5), false));
        QVERIFY(doc);
        const sheet::Item *logoItem = doc->firstOf("logo");
        const sheet::Item *phone = doc->firstOf("logo_tel");
        // The logo and phone items exist even when they do not print. Only their texts are
        // emptied, so the layout stays the same.
        QVERIFY(logoItem && phone);
        QCOMPARE(logoItem->text, prints ? logo : QString());
        QCOMPARE(phone->text, prints ? QString("02-555-1234") : QString());
        QCOMPARE(doc->texts().contains("02-555-1234"), prints);
        // The rule's size, unless the logo would not fit the page at it: then as large as fits.
        QVERIFY(logoItem->font.points <= points);
        QVERIFY(sheet::textFits(*logoItem));
        // A copy at the largest allowed size with wrapping on tells whether that size fits. The
        // logo must be smaller exactly when it would not.
        sheet::Item designed = *logoItem;
        designed.font.points = points;
        designed.wordWrap = true;
        QCOMPARE(logoItem->font.points < points, !sheet::textFits(designed));
        QCOMPARE(doc->firstOf("Bld_nme")->text, QString("래미안"));
    }

    // The watermark items come first in the page's item list. Items are drawn in list order, so
    // the pale logo and phone lie under every text line.
    void watermarkIsPaleAndBehindTheBuildingAndSize()
    {
        const sheet::Document doc = poster("TAptBanPrtScr", listing());
        const QList<sheet::Item> &items = doc.pages.first().items;
        int logo = -1, tel = -1, firstText = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].field == "logo")
                logo = i;
            else if (items[i].field == "logo_tel")
                tel = i;
            else if (firstText < 0 && items[i].kind == sheet::ItemKind::Text)
                firstText = i;
        }
        QVERIFY(logo >= 0 && tel >= 0 && firstText >= 0);
        QVERIFY(logo < firstText && tel < firstText);
        QCOMPARE(items[logo].color, QColor(240, 202, 166));
        QCOMPARE(items[tel].color, QColor(240, 202, 166));
        // Sizes are given in design pixels and turned into page units by sheet::px, the same
        // conversion the layout uses.
        QCOMPARE(items[logo].rect.size(), QSizeF(sheet::px(714), sheet::px(188)));
        QCOMPARE(items[tel].rect.size(), QSizeF(sheet::px(719), sheet::px(88)));
        const QRectF building = doc.firstOf("Bld_nme")->rect, size = doc.firstOf("Gnd_png")->rect;
        // The logo is centred on the building line and the phone on the size line, to within half
        // a unit vertically.
        QVERIFY(qAbs(items[logo].rect.center().y() - building.center().y()) < 0.5);
        QVERIFY(qAbs(items[tel].rect.center().y() - size.center().y()) < 0.5);
    }

    // The two all-listings sheets choose their lines by obj_kind. Each row changes only the
    // columns it names, and the rest of the shared listing stays in place.
    void allListings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Row>("changes");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char *tag, const char *name, const QHash<QString, QString> &changes,
                      const QStringList &expected) { QTest::newRow(tag) << QString(name) << changes << expected; };
        const QString address = "서울강남구역삼동", notice = "※급매※";
        // Land: its category and area, no floors, rooms or town.
        row("land, sale", "TALLBanPrtScr", {{"obj_kind", "토지"}},
            QStringList{"토지매매", "서울강남구", notice, "대지", "112.4㎡ (34평)"} + kSale);
        row("land, lease", "TAllLentBanPrtScr", {{"obj_kind", "토지"}},
            QStringList{"토지임대", "서울강남구", notice, "대지", "112.4㎡ (34평)"} + kLease);
        row("apartment", "TALLBanPrtScr", {},
            QStringList{"아파트매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)", kRooms} +
                kSale);
        // Presale rights print their own kind text on the sale sheet only.
        row("presale rights, sale", "TALLBanPrtScr", {{"obj_kind", "아파트분양권"}},
            QStringList{"분양권매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)", kRooms} +
                kSale);
        row("presale rights, lease", "TAllLentBanPrtScr", {{"obj_kind", "아파트분양권"}},
            QStringList{"아파트분양권임대", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)",
                        kRooms} +
                kLease);
        row("villa, no name", "TAllLentBanPrtScr", {{"obj_kind", "빌라"}},
            QStringList{"빌라임대", address, notice, "12층 지상 25 지하 2", "112.4㎡ (34평형)", kRooms} + kLease);
        row("detached house", "TALLBanPrtScr", {{"obj_kind", "단독주택"}},
            QStringList{"단독주택매매", address, notice, "12층 지상 25 지하 2", "112.4㎡ (34평)", kRooms} + kSale);
        row("office", "TALLBanPrtScr", {{"obj_kind", "사무실"}},
            QStringList{"사무실매매", address, notice, "12층 지상 25 지하 2", "112.4㎡ (34평형)", kOfficeRooms} +
                kSale);
        row("shop", "TAllLentBanPrtScr", {{"obj_kind", "상가"}},
            QStringList{"상가임대", address, notice, "12층 지상 25 지하 2", "112.4㎡ (34평형)"} + kLease);
        row("factory", "TALLBanPrtScr", {{"obj_kind", "공장"}},
            QStringList{"공장매매", "서울강남구", notice, "12층 지상 25 지하 2", "112.4㎡ (34평)"} + kSale);
        row("building", "TALLBanPrtScr", {{"obj_kind", "빌딩"}},
            QStringList{"빌딩매매", address, notice, "12층 지상 25 지하 2", "112.4㎡ (34평)"} + kSale);
        row("filling station", "TALLBanPrtScr", {{"obj_kind", "주유소"}},
            QStringList{"주유소매매", "서울강남구", notice, "112.4㎡ (34평)", "경유 주유기 3대"} + kSale);
        row("filling station, lease", "TAllLentBanPrtScr", {{"obj_kind", "주유소"}},
            QStringList{"주유소임대", "서울강남구", notice, "112.4㎡ (34평)", "경유 주유기 3대"} + kLease);
        row("motel", "TAllLentBanPrtScr", {{"obj_kind", "모텔"}},
            QStringList{"모텔임대", "서울강남구", notice, "12층 지상 25 지하 2", "112.4㎡ (34평)", "경유 / 객실 3"} +
                kLease);
        // Empty counts hide their own labels and one separator.
        row("no living room", "TALLBanPrtScr", {{"living_num", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)",
                        "방 3 / 화장실 2"} +
                kSale);
        row("no rooms", "TALLBanPrtScr", {{"room_num", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)",
                        "거실 1 / 화장실 2"} +
                kSale);
        row("no bathroom", "TALLBanPrtScr", {{"bath_num", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)",
                        "방 3 / 거실 1"} +
                kSale);
        row("rooms only", "TALLBanPrtScr", {{"room_num", ""}, {"bath_num", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "12층 지상 25 지하 2", "112.4㎡ (34평형)", "거실 1"} +
                kSale);
        // Empty floors hide their labels.
        row("no floor", "TALLBanPrtScr", {{"bld_layer", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "지상 25 지하 2", "112.4㎡ (34평형)", kRooms} + kSale);
        row("no basement", "TALLBanPrtScr", {{"bld_lo_layer", ""}, {"bld_hi_layer", ""}},
            QStringList{"아파트매매", address, notice, "래미안", "12층", "112.4㎡ (34평형)", kRooms} + kSale);
    }
    // Each change overwrites one column of the shared listing. An empty value stands for a listing
    // without that count or floor.
    void allListings()
    {
        QFETCH(QString, name);
        QFETCH(Row, changes);
        QFETCH(QStringList, expected);
        QHash<QString, QString> row = listing();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row[it.key()] = it.value();
        const sheet::Document doc = poster(name, row);
        QCOMPARE(linesOf(doc), expected);
    }

    // Land on either all-listings sheet must drop every building field and its labels. Both item
    // presence and the printed texts are checked, so a label left behind with an empty value is
    // caught too.
    void landOnTheAllListingsSheet()
    {
        QHash<QString, QString> row = listing();
        row["obj_kind"] = "토지";
        for (const char *name : {"TALLBanPrtScr", "TAllLentBanPrtScr"}) {
            const sheet::Document doc = poster(name, row);
            QVERIFY(doc.firstOf("Gimok") && doc.firstOf("Gnd_png"));
            QCOMPARE(doc.firstOf("Gimok")->text, QString("대지"));
            for (const char *absent : {"Bld_layer", "Bld_hi_layer", "Bld_lo_layer", "Room_num", "Living_num",
                                       "Bath_num", "Add_town", "Bld_nme"})
                QVERIFY2(doc.itemsOf(absent).isEmpty(), absent);
            // A substring search over every text also catches labels that are fixed text rather
            // than field items.
            for (const QString &text : doc.texts())
                for (const char *label : {"층", "지상", "지하", "방", "거실", "화장실", "역삼동"})
                    QVERIFY2(!text.contains(QString::fromUtf8(label)), qPrintable(text));
        }
    }

    // Every sheet is built with four kinds whose line sets differ: apartment, filling station,
    // motel and office. Each builds on one page, and each item, apart from the watermark, must
    // stay inside the printable area.
    void nothingLeavesThePage()
    {
        // A long building name and large amounts: the line gets smaller type, down to a readable size,
        // and then wraps rather than run off.
        QHash<QString, QString> row = listing();
        // A 25-syllable building name is far wider than the page at the design size.
        row["bld_nme"] = QString(25, QChar(0xAC00));
        row["sales_amt"] = "1234567890";
        row["obj_kubun3"] = QString(10, QChar(0xB098));
        for (const InfoSheetSpec &spec : infosheets::all()) {
            for (const char *kind : {"아파트", "주유소", "모텔", "사무실"}) {
                row["obj_kind"] = QString::fromUtf8(kind);
                const sheet::Document doc = InfoSheet(spec).build(valuesOf(row), kOffice);
                QCOMPARE(doc.pages.size(), 1);
                const QRectF area = doc.printableRect();
                for (const sheet::Item &item : doc.pages.first().items) {
                    if (item.field == "logo" || item.field == "logo_tel")
                        continue;
                    QVERIFY2(inside(area, item.rect), qPrintable(spec.name + " " + item.field + " " + item.text));
                    // Each wrapped line of a text is measured on its own against the item's width,
                    // with 0.01 of slack for rounding.
                    if (item.kind == sheet::ItemKind::Text && !item.text.isEmpty())
                        for (const QString &line : sheet::linesOf(item))
                            QVERIFY2(sheet::textWidth(line, item.font) <= item.rect.width() + 0.01,
                                     qPrintable(spec.name + " " + item.text));
                }
            }
        }
        // The loop left obj_kind at the last kind, so it is set back to apartment to read the name
        // on the apartment sheet.
        row["obj_kind"] = "아파트";
        const sheet::Document doc = poster("TAptBanPrtScr", row);
        const sheet::Item *name = doc.firstOf("Bld_nme");
        QVERIFY(name->font.points < sheet::pointsOfPixels(107));
        // The name prints in full at a smaller size, not cut short.
        QCOMPARE(name->text, row["bld_nme"]);
    }

    // Listing 404 was never inserted into the new data folder. Reading it gives empty values, and
    // the sheet's fixed title still prints.
    void deletedListingPrintsEmptyValues()
    {
        const std::optional<sheet::Document> doc =
            printsheets::build("TAptBanPrtScr", PrintRequest::ofListing(env->dm->ReadListing(404), false));
        QVERIFY(doc);
        QCOMPARE(doc->firstOf("Bld_nme")->text, QString());
        QCOMPARE(doc->firstOf("Obj_state")->text, QString());
        QVERIFY(doc->texts().contains("아파트매매"));
    }

    // One sale window and one lease window. The land row also checks that the window's own sheet
    // is chosen, since land prints its category instead of a building.
    void entryWindowPrintsTheListingItShows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("deal");
        QTest::newRow("apartment sale") << "TfmApt"
                                        << "아파트"
                                        << "매매";
        QTest::newRow("land lease") << "TfmTOJLent"
                                    << "토지"
                                    << "임대";
    }
    void entryWindowPrintsTheListingItShows()
    {
        QFETCH(QString, window);
        QFETCH(QString, kind);
        QFETCH(QString, deal);
        const EntryWindowSpec *spec = catalogue::entryWindow(window);
        QVERIFY(spec);
        // Two listings of the same kind: row 1 is urgent with another building, row 2 is ordinary.
        // The printed notice and building show which row was used.
        execSql(QStringLiteral(
                    "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Bld_nme, Gimok) "
                    "values (1, '%1', '%2', '급매', '다른건물', '전'), (2, '%1', '%2', '일반', '래미안', '대지')")
                    .arg(kind, deal));
        // The list stands on an urgent listing; the window prints the ordinary one.
        SqlQuery &list = env->dm->qry_mamul;
        // The shared list query is moved to row 1 before the window opens on row 2. Printing from
        // the list's current row would show the urgent listing instead.
        list.setSql("select * from mamul_table where Id_seq = 1");
        list.open();
        auto w = openEntryWindow(window, "Edit", 2);
        const QString pdf = env->path("poster.pdf");
        sheet::Document shown;
        // The preview is modal, so the handler runs inside InfoPrintClick. It keeps a copy of the
        // document, queues the file name for the save dialog and saves. The copy must be taken
        // before the dialog closes.
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            shown = preview->document();
            env->dialogs->saveFiles << pdf;
            preview->savePdfAction()->trigger();
        };
        w->InfoPrintClick();
        // No secret question: the poster has no secrets. Only where the file went is said.
        QCOMPARE(env->dialogs->messages, QStringList{"PDF 파일로 저장했습니다 : " + QDir::toNativeSeparators(pdf)});
        // Only the sheet named by the window's spec opens, once.
        QCOMPARE(env->modal->opened, QStringList{spec->infoSheet});
        QCOMPARE(shown.name, spec->infoSheet);
        QCOMPARE(shown.texts().count("※"), 0);
        QCOMPARE(shown.firstOf("Obj_state")->text, QString());
        if (kind == "토지")
            QCOMPARE(shown.firstOf("Gimok")->text, QString("대지"));
        else
            QCOMPARE(shown.firstOf("Bld_nme")->text, QString("래미안"));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void commandLinePrintsAPoster_data()
    {
        QTest::addColumn<QString>("printLogo");
        QTest::addColumn<QString>("state");
        QTest::newRow("urgent, with the logo") << "YES"
                                               << "급매";
        QTest::newRow("ordinary, without the logo") << "NO"
                                                    << "일반";
    }
    void commandLinePrintsAPoster()
    {
        QFETCH(QString, printLogo);
        QFETCH(QString, state);
        // The office phone is stored as an area code and a number, and the printed phone joins
        // them as "02-555-1234". c5 carries the logo switch, which the text checks below follow.
        execSql("update id_table set ddd = '02', phone = '555-1234', c4 = '행복부동산', c5 = '" + printLogo + "'");
        // The listing holds the owner's name and phone, so the last check proves that the
        // command-line path also leaves them out.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Bld_nme, Bld_layer, Bld_hi_layer, Gnd_png, Sales_amt, Sales_person, Sales_cnum) values (41, '아파트', "
                "'매매', '" +
                state +
                "', '서울', '강남구', '역삼동', '래미안', '12', '25', 34, 95000, '김철수', "
                "'010-1111-2222')");
        const QString pdf = env->path("info.pdf");
        QProcess p;
        // The program path comes from the environment. The command names the listing by its id and
        // writes the poster to the given PDF file.
        p.start(qEnvironmentVariable("DOMORA_PROGRAM"), {"--print", "info", "--listing", "41", "--pdf", pdf});
        // This waits at most 60 seconds. A hang fails here instead of blocking the run, and a
        // non-zero exit shows the program's error output.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo(pdf).size() > 0);
        const QString text = pdfText(pdf);
        for (const char *shown :
             {"아파트매매", "서울", "강남구", "역삼동", "래미안", "12/25층", "34평형", "매매가", "9억 5,000만원"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
        const bool urgent = state == "급매";
        // The notice marks and the state appear only for the urgent row. "급매" cannot occur
        // elsewhere on this poster, because the title is "아파트매매".
        QCOMPARE(text.contains("※"), urgent);
        QCOMPARE(text.contains("급매"), urgent);
        QCOMPARE(text.contains("행복부동산"), printLogo == "YES");
        QCOMPARE(text.contains("02-555-1234"), printLogo == "YES");
        QVERIFY(!text.contains("김철수") && !text.contains("010-1111-2222"));
    }

private:
    // Owns the scripted data module, dialogs and data folder. It is reset after each case so that
    // no listing or setting carries over.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN provides main() for this test class. The class is declared with Q_OBJECT in this
// source file, so the moc output is included after it.
QTEST_MAIN(TestInfoSheets)
#include "test_info_sheets.moc"
