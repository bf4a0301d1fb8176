// The listing list prints: every member's title, headers, values and masks read from the laid-out
// pages, the count, the pages of a long list, the order of the list, and the print command of a list
// window.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/list_catalogue.h"
#include "data/listing_record.h"
#include "data/schema.h"
#include "data/units.h"
#include "print/list_print.h"
#include "print/print_sheets.h"
#include "print/sheet_fit.h"
#include "print/sheet_preview.h"
#include "print/sheet_renderer.h"
#include "print/sheet_rules.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/sheet_registry.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

// Qt Test cases that build each listing list print from the shared list query and check the
// laid-out sheet document page by page. Helpers insert listings whose every column holds a value
// of its own, open the data module's qry_mamul with a condition and an order, and build a print
// through ListPrint with a secret answer given as text. isNumeric picks the columns that get
// numbers and unquoted SQL literals. The query is the state the helpers share: openList must run
// before printList, because listRequest reads the rows from that query only when the print is
// built. Each slot runs between init, which makes a fresh environment, and cleanup.
bool isNumeric(schema::Type t)
{
    return t == schema::Type::Number || t == schema::Type::Money || t == schema::Type::Integer;
}

// A listing with a value of its own in every column; returns the values by lower-case column.
QHash<QString, QString> insertListing(qint64 id)
{
    QStringList names, values;
    QHash<QString, QString> written;
    // n counts columns from 1, so a numeric value is id*1000+n: id 3 and the fifth column give
    // 3005, distinct across rows and columns while a table has fewer than 1000 columns.
    int n = 0;
    for (const schema::Column &c : schema::listingTable().columns) {
        const QString name = QString::fromLatin1(c.name);
        ++n;
        QString v;
        // Id_seq gets the id itself so the tests can select the rows and order them by it.
        if (name == "Id_seq")
            v = QString::number(id);
        else if (isNumeric(c.type))
            v = QString::number(id * 1000 + n);
        else
            v = QStringLiteral("%1값%2").arg(name).arg(id);
        // Text values are the column name, 값 and the id, for example Bld_nme값1, so a printed cell
        // shows which column and row it came from.
        names << name;
        // Only text values are wrapped in single quotes; numbers go into the statement bare.
        values << (isNumeric(c.type) ? v : "'" + v + "'");
        // Keys are lower-cased so a lookup by any spelling of a column name, lowered first, finds
        // the value.
        written.insert(name.toLower(), v);
    }
    execSql("insert into mamul_table (" + names.join(",") + ") values (" + values.join(",") + ")");
    return written;
}

// Opens the list query as a list window would: its column set, a condition and an order.
void openList(const QString &condition, const QString &order = "Id_seq")
{
    Tdm *dm = dataModule();
    // The column set is built only once; a list window that has already filled it keeps its own.
    if (dm->ListColumns.isEmpty())
        dm->AppendListColumns();
    SqlQuery &q = dm->qry_mamul;
    // The query is closed before its text changes so that opening it runs the new statement.
    q.close();
    // Condition and order are spliced in verbatim, for example "Id_seq in (1, 2, 3)" and "Id_seq
    // desc".
    q.setSql("select " + dm->ListColumns + " from mamul_table.db where " + condition + " order by " + order);
    q.open();
}

// How a value prints in a list's cell: amounts in 만원 in the Korean form, a price per 평 grouped,
// areas in 평 with their square metres.
QString printedAs(const QString &column, const QString &value)
{
    // Tested before the amount columns, so a price per 평 always prints grouped even if
    // isAmountColumn would also claim it.
    if (column.compare("Pyeong_amt", Qt::CaseInsensitive) == 0)
        return units::groupedAmount(value.toLongLong());
    if (units::isAmountColumn(column))
        return units::koreanAmount(value.toLongLong());
    // An area prints on two lines: the stored value with 평, then the square-metre text derived
    // from the same value.
    if (units::isAreaColumn(column))
        return value + "평\n" + units::squareMetreTextOf(value);
    return value;
}

// The rows the list window shows, as it hands them over: from its query, in its order.
PrintRequest listRequest(bool showSecret)
{
    // The lambda runs when the print is built, reading the query with the columns the print asks
    // for, so rows come in whatever order the query has at that moment.
    return PrintRequest::ofRows(
        [](const QStringList &columns) { return ListPrint::read(dataModule()->qry_mamul, columns).values; },
        showSecret);
}

// The print as the list window asks for it, the secret answer given as text.
sheet::Document printList(const QString &name, const QString &secret)
{
    // An unknown print name stops the whole test run through qFatal rather than failing one case.
    const ListPrintSpec *spec = listprints::byName(name);
    if (!spec)
        qFatal("no list print %s", qPrintable(name));
    // masksSecrets turns the answer text into the flag; maskedEvenWhenEmpty expects only the exact
    // "N" to mask, while "n" and an empty answer print in the clear.
    return ListPrint(*spec).build(listRequest(!sheet::masksSecrets(secret)));
}

// Collects, in page and item order, the texts of every item whose field matches ignoring case; a
// negative page reads all pages, any other value reads only that page.
QStringList textsOf(const sheet::Document &doc, const QString &field, int page = -1)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p)
        if (page < 0 || p == page)
            for (const sheet::Item &item : doc.pages.at(p).items)
                if (item.field.compare(field, Qt::CaseInsensitive) == 0)
                    out << item.text;
    return out;
}

// The owner's columns every print has on line 2.
const QStringList kOwner = {"성명", "연락처(자택/휴대)"};

} // namespace

// Each slot gets its own environment and data folder, so inserted listings never carry from one
// test into the next.
class TestListPrints : public QObject {
    Q_OBJECT
private slots:
    // Fills the list column set and registers the print sheets before any slot opens a list or
    // builds a print.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->AppendListColumns();
        registerPrintSheets();
    }
    // Closes the shared list query while the environment that holds it still exists, then destroys
    // the environment.
    void cleanup()
    {
        env->dm->qry_mamul.close();
        env.reset();
    }

    // Checks that catalogue and print specs agree: one print per printing list window, each
    // window's print known by name, owned by that window, registered in both sheet registries, and
    // reading only columns of the listing record.
    void catalogueHasEveryList()
    {
        // A failed load leaves the print lists incomplete, so its message is reported before any
        // count is compared.
        QVERIFY2(listprints::loadError().isEmpty(), qPrintable(listprints::loadError()));
        QList<const ListWindowSpec *> windows;
        for (const ListWindowSpec &w : catalogue::listWindows())
            windows << &w;
        // The window of all listings counts as one more list window with its own print.
        windows << catalogue::allListingsWindow();
        // The other lists print too, but the lists of matches (which print nothing).
        for (const ListWindowSpec &w : catalogue::otherListWindows())
            if (w.match.isEmpty())
                windows << &w;
        // Counting both sides catches a print spec that no window asks for, which the per-window
        // loop below cannot see.
        QCOMPARE(listprints::all().size() + listprints::others().size(), windows.size());
        for (const ListWindowSpec *w : windows) {
            const ListPrintSpec *print = listprints::byName(w->listPrint);
            QVERIFY2(print, qPrintable(w->name + " prints " + w->listPrint));
            // The print belongs to the list window that asks about its secrets.
            QCOMPARE(print->window, w->name);
            // A print needs both a sheet and a print sheet under its name.
            QVERIFY(sheets::has(w->listPrint) && printsheets::has(w->listPrint));
            for (const QString &column : print->columns())
                QVERIFY2(mamulRecord::indexOf(column) >= 0, qPrintable(print->name + ": " + column));
        }
    }

    // One row per print and secret answer; masks are "column=mask" pairs joined by ';', fields are
    // space-separated in header order, and "a/b" names a cell that shows two columns.
    void members_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("masks");
        QTest::addColumn<QStringList>("headers1");
        QTest::addColumn<QString>("fields1");
        QTest::addColumn<QStringList>("headers2");
        QTest::addColumn<QString>("fields2");
        QTest::addColumn<QString>("secret");
        auto row = [](const char *name, const char *window, const char *title, const char *masks,
                      const QStringList &headers1, const char *fields1, const QStringList &headers2,
                      const char *fields2) {
            // Every print is tested once masked and once not, the rows named like "TAptListPrtScr
            // N".
            for (const char *secret : {"N", "Y"})
                QTest::addRow("%s %s", name, secret)
                    << QString(name) << QString(window) << QString::fromUtf8(title) << QString::fromUtf8(masks)
                    << headers1 << QString(fields1) << headers2 << QString(fields2) << QString(secret);
        };
        // The apartment's name is what a customer reads the list for: only the lot, 동 and 호 are masked.
        row("TAptListPrtScr", "TfmAPTList", "아파트 매매 목록", "Addr_number=*****;Bld_degree=****;Bld_num=****",
            {"아파트", "차수/단지", "동수", "층수", "호수", "상태", "노트번호", "평형", "전용"},
            "Bld_nme Add_degree Bld_degree Bld_layer/Bld_hi_layer Bld_num Obj_state C1 Gnd_png Gnd_area",
            {"매매가", "융자금", "보증금", "실입주금", "특징"}, "Sales_amt Land_amt Warrenty_amt Move_into_amt Spec");
        // Same masks as the apartment sale print; only the header and field lists differ between
        // the two lines.
        row("TAptlentListPrtScr", "TfmAPTLentList", "아파트 임대 목록",
            "Addr_number=*****;Bld_degree=****;Bld_num=****",
            {"아파트", "차수/단지", "동수", "층수", "호수", "상태", "노트번호"},
            "Bld_nme Add_degree Bld_degree Bld_layer/Bld_hi_layer Bld_num Obj_state C1",
            {"평형", "전용", "구분", "보증금", "월세"}, "Gnd_png Gnd_area Obj_kubun2 Warrenty_amt Monthly_amt");
        row("TBUNListPrtScr", "TfmBUNList", "분양권 매매 목록", "Bld_degree=****;Bld_num=****",
            {"아파트", "동수", "층수", "호수", "상태", "노트번호", "평형"},
            "Bld_nme Bld_degree Bld_layer/Bld_hi_layer Bld_num Obj_state C1 Gnd_png",
            {"매매가", "분양가", "분양피", "융자금", "실입주금"},
            "Sales_amt Divide_amt Divide_pi_amt Land_amt Move_into_amt");
        row("TDANListPrtScr", "TfmDANList", "단독주택 매매 목록", "Addr_number=*****",
            {"상태", "노트번호", "대지", "건평", "방수", "지상", "지하"},
            "Obj_state C1 Gnd_png Gnd_area Room_num Bld_hi_layer Bld_lo_layer",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TDANLentListPrtScr", "TfmDANLentList", "단독주택 임대 목록", "Addr_number=****",
            {"상태", "노트번호", "평형", "건평", "방수", "층수"},
            "Obj_state C1 Gnd_png Gnd_area Room_num Bld_layer/Bld_hi_layer", {"구분", "임대", "보증금", "월세", "방향"},
            "Obj_kubun2 Obj_kubun3 Warrenty_amt Monthly_amt House_direct");
        row("TDAGListPrtScr", "TfmDAGList", "다가구 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=***",
            {"종류", "건물이름", "호수", "상태", "노트번호", "지상", "지하", "방수", "대지면적", "건평"},
            "Obj_kubun3 Bld_nme Bld_num Obj_state C1 Bld_hi_layer Bld_lo_layer Room_num Gnd_png Gnd_area",
            {"매매가", "실입주금", "보증금", "월세", "융자금"},
            "Sales_amt Move_into_amt Warrenty_amt Monthly_amt Land_amt");
        row("TDAGLentListPrtScr", "TfmDAGLentList", "다가구 임대 목록",
            "Addr_number=*****;Bld_nme=********;Bld_num=***",
            {"종류", "구분", "건물이름", "호수", "상태", "노트번호", "층수"},
            "Obj_kubun3 Obj_kubun2 Bld_nme Bld_num Obj_state C1 Bld_layer/Bld_hi_layer",
            {"평형", "방수", "보증금", "월세"}, "Gnd_png Room_num Warrenty_amt Monthly_amt");
        row("TBILListPrtScr", "TfmBILList", "빌라 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"종류", "건물명", "호수", "상태", "노트번호", "층수", "방수", "평형"},
            "Obj_kind Bld_nme Bld_num Obj_state C1 Bld_layer/Bld_hi_layer Room_num Gnd_png",
            {"매매가", "실입주금", "융자금", "월세"}, "Sales_amt Move_into_amt Land_amt Monthly_amt");
        row("TBILLentListPrtScr", "TfmBILLentList", "빌라 임대 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"종류", "건물명", "호수", "구분", "상태", "노트번호", "층수"},
            "Obj_kind Bld_nme Bld_num Obj_kubun2 Obj_state C1 Bld_layer/Bld_hi_layer",
            {"평형", "전용", "방수", "보증금", "월세"}, "Gnd_png Gnd_area Room_num Warrenty_amt Monthly_amt");
        row("TSANListPrtScr", "TfmSANList", "상가 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"상가명", "호수", "용도", "상태", "노트번호", "평형", "실평", "층수"},
            "Bld_nme Bld_num Youngdo Obj_state C1 Gnd_png Gnd_area Bld_layer/Bld_hi_layer",
            {"매매가", "권리금", "융자금", "보증금", "월세"},
            "Sales_amt Premium_amt Land_amt Warrenty_amt Monthly_amt");
        row("TSANLentListPrtScr", "TfmSANLentList", "상가 임대 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"상가명", "호수", "용도", "구분", "상태", "노트번호", "층수"},
            "Bld_nme Bld_num Youngdo Obj_kubun2 Obj_state C1 Bld_layer/Bld_hi_layer",
            {"평형", "실평", "보증금", "권리금", "월세", "실입주금"},
            "Gnd_png Gnd_area Warrenty_amt Premium_amt Monthly_amt Move_into_amt");
        row("TSAJListPrtScr", "TfmSAJList", "상가주택 매매 목록", "Addr_number=*****;Bld_num=****",
            {"호수", "상태", "노트번호", "대지", "건평", "방", "지상", "지하"},
            "Bld_num Obj_state C1 Gnd_png Gnd_area Room_num Bld_hi_layer Bld_lo_layer",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TSAJLentListPrtScr", "TfmSAJLentList", "상가주택 임대 목록", "Addr_number=*****;Bld_num=****",
            {"호수", "구분", "상태", "노트번호", "건평", "대지", "층수"},
            "Bld_num Obj_kubun2 Obj_state C1 Gnd_area Gnd_png Bld_layer/Bld_hi_layer", {"방수", "보증금", "월세"},
            "Room_num Warrenty_amt Monthly_amt");
        row("TOFTListPrtScr", "TfmOFTList", "오피스텔 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"오피스텔명", "용도", "상태", "노트번호", "층수", "호수", "평형", "방수"},
            "Bld_nme Obj_kubun3 Obj_state C1 Bld_layer/Bld_hi_layer Bld_num Gnd_png Room_num",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TOFTLentListPrtScr", "TfmOFTLentList", "오피스텔 임대 목록",
            "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"임대구분", "건물명", "용도", "상태", "노트번호", "층수", "호수"},
            "Obj_kubun2 Bld_nme Obj_kubun3 Obj_state C1 Bld_layer/Bld_hi_layer Bld_num",
            {"평형", "실평", "방수", "관리비", "보증금", "월세"},
            "Gnd_png Gnd_area Room_num Official_amt Warrenty_amt Monthly_amt");
        row("TONEListPrtScr", "TfmONEList", "원룸 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"원룸명", "층수", "호수", "거래구분", "상태", "노트번호", "평형", "방수"},
            "Bld_nme Bld_layer/Bld_hi_layer Bld_num Obj_kubun3 Obj_state C1 Gnd_png Room_num",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TONELentListPrtScr", "TfmONELentList", "원룸 임대 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"건물명", "층수", "호수", "임대구분", "거래구분", "상태", "노트번호"},
            "Bld_nme Bld_layer/Bld_hi_layer Bld_num Obj_kubun2 Obj_kubun3 Obj_state C1",
            {"평형", "실평", "보증금", "월세", "관리비"}, "Gnd_png Gnd_area Warrenty_amt Monthly_amt Official_amt");
        row("TSAMListPrtScr", "TfmSAMList", "사무실 매매 목록", "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"건물명", "구분", "상태", "노트번호", "층수", "호수", "평형", "전용면적"},
            "Bld_nme Obj_kubun3 Obj_state C1 Bld_layer/Bld_hi_layer Bld_num Gnd_png Gnd_area",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TSAMLentListPrtScr", "TfmSAMLentList", "사무실 임대 목록",
            "Addr_number=*****;Bld_nme=********;Bld_num=****",
            {"임대구분", "거래구분", "상태", "노트번호", "건물명", "호수", "층수"},
            "Obj_kubun2 Obj_kubun3 Obj_state C1 Bld_nme Bld_num Bld_layer/Bld_hi_layer",
            {"평형", "실평", "보증금", "월세", "관리비"}, "Gnd_png Gnd_area Warrenty_amt Monthly_amt Official_amt");
        row("TBULListPrtScr", "TfmBULList", "빌딩 매매 목록", "Addr_number=*****;Bld_nme=*****",
            {"빌딩명", "빌딩용도", "상태", "노트번호", "대지면적", "건평", "지상", "지하"},
            "Bld_nme Obj_kubun3 Obj_state C1 Gnd_png Gnd_area Bld_hi_layer Bld_lo_layer",
            {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TBULLentListPrtScr", "TfmBULLentList", "빌딩 임대 목록", "Addr_number=*****;Bld_nme=********",
            {"빌딩명", "층수", "임대구분", "건물종류", "상태", "노트번호"},
            "Bld_nme Bld_layer/Bld_hi_layer Obj_kubun2 Obj_kubun3 Obj_state C1", {"대지면적", "건평", "보증금", "월세"},
            "Gnd_png Gnd_area Warrenty_amt Monthly_amt");
        // The land sale print is the one that shows Pyeong_amt, which printedAs formats grouped
        // rather than as a Korean amount.
        row("TTOJListPrtScr", "TfmTOJList", "토지 매매 목록", "Addr_number=*****",
            {"용도", "지목", "도시계획", "상태", "노트번호"}, "Youngdo Gimok Dosi Obj_state C1",
            {"대지면적", "매매가(만원)", "평당가(원)", "현금가"}, "Gnd_png Sales_amt Pyeong_amt Move_into_amt");
        row("TTOJLentListPrtScr", "TfmTOJLentList", "토지 임대 목록", "Addr_number=*****",
            {"용도", "지목", "도시계획", "상태", "노트번호"}, "Youngdo Gimok Dosi Obj_state C1",
            {"대지면적", "평당가", "보증금", "월세"}, "Gnd_png Pyeong_amt Warrenty_amt Monthly_amt");
        row("TGONListPrtScr", "TfmGONList", "공장 매매 목록", "Addr_number=*****;Bld_nme=********",
            {"공장종류", "상태", "노트번호", "공장상호", "건평", "대지"},
            "Obj_kubun3 Obj_state C1 Bld_nme Gnd_area Gnd_png", {"매매가", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TGONLentListPrtScr", "TfmGONLentList", "공장 임대 목록", "Addr_number=*****;Bld_nme=********",
            {"공장종류", "공장명", "임대구분", "상태", "노트번호", "층수"},
            "Obj_kubun3 Bld_nme Obj_kubun2 Obj_state C1 Bld_layer/Bld_hi_layer",
            {"대지", "건평", "보증금", "월세", "관리비", "건축년"},
            "Gnd_png Gnd_area Warrenty_amt Monthly_amt Official_amt Bld_year");
        row("TJUNListPrtScr", "TfmJUNList", "전원주택 매매 목록", "Addr_number=*****",
            {"대지", "건평", "상태", "노트번호", "방수", "지상", "지하"},
            "Gnd_png Gnd_area Obj_state C1 Room_num Bld_hi_layer Bld_lo_layer",
            {"매매가", "융자금", "보증금", "실입주금", "월세"},
            "Sales_amt Land_amt Warrenty_amt Move_into_amt Monthly_amt");
        row("TJUNLentListPrtScr", "TfmJUNLentList", "전원주택 임대 목록", "Addr_number=*****",
            {"임대구분", "거래구분", "상태", "노트번호", "층수", "방수"},
            "Obj_kubun2 Obj_kubun3 Obj_state C1 Bld_layer/Bld_hi_layer Room_num", {"대지", "평형", "보증금", "월세"},
            "Gnd_png Gnd_area Warrenty_amt Monthly_amt");
        row("TJOOListPrtScr", "TfmJOOList", "주유소 매매 목록", "Addr_number=*****;Bld_nme=********",
            {"취급종류", "주유사", "상태", "노트번호"}, "Obj_kubun3 Bld_nme Obj_state C1",
            {"대지", "건평", "주유기수", "매매가", "융자금"}, "Gnd_png Gnd_area Room_num Sales_amt Land_amt");
        row("TJOOLentListPrtScr", "TfmJOOLentList", "주유소 임대 목록", "Addr_number=*****;Bld_nme=********",
            {"주유사", "임대구분", "기름구분", "상태", "노트번호"}, "Bld_nme Obj_kubun2 Obj_kubun3 Obj_state C1",
            {"대지(평)", "건평", "주유기", "월세", "보증금"}, "Gnd_png Gnd_area Room_num Monthly_amt Warrenty_amt");
        row("TMOTListPrtScr", "TfmMOTList", "모텔 매매 목록", "Addr_number=*****;Bld_nme=**********",
            {"물건종류", "상호", "상태", "노트번호", "대지(평)", "건평"},
            "Obj_kubun3 Bld_nme Obj_state C1 Gnd_png Gnd_area",
            {"객실수", "지상", "지하", "매매가", "융자금", "현금가"},
            "Room_num Bld_hi_layer Bld_lo_layer Sales_amt Land_amt Move_into_amt");
        row("TMOTLentListPrtScr", "TfmMOTLentList", "모텔 임대 목록", "Addr_number=*****;Bld_nme=**********",
            {"상호", "구분", "물건종류", "상태", "노트번호"}, "Bld_nme Obj_kubun2 Obj_kubun3 Obj_state C1",
            {"객실수", "층수", "면적", "건평", "보증금", "월세"},
            "Room_num Bld_layer/Bld_hi_layer Gnd_png Gnd_area Warrenty_amt Monthly_amt");
        row("TOTHListPrtScr", "TfmOTHList", "기타 매매 목록", "Addr_number=*****;Bld_nme=**********",
            {"물건종류", "건물/상호", "상태", "노트번호", "층수", "대지", "건평"},
            "Obj_kind Bld_nme Obj_state C1 Bld_layer/Bld_hi_layer Gnd_png Gnd_area",
            {"금액", "실입주금", "융자금", "보증금", "월세"},
            "Sales_amt Move_into_amt Land_amt Warrenty_amt Monthly_amt");
        row("TOTHLentListPrtScr", "TfmOTHLentList", "기타 임대 목록", "Addr_number=*****;Bld_nme=**********",
            {"종류", "구분", "거래구분", "건물/상호", "상태", "노트번호", "층수"},
            "Obj_kind Obj_kubun2 Obj_kubun3 Bld_nme Obj_state C1 Bld_layer/Bld_hi_layer",
            {"대지", "건평", "보증금", "월세"}, "Gnd_png Gnd_area Warrenty_amt Monthly_amt");
        // The list of all listings masks more columns with longer masks and has the widest lines
        // of any print.
        row("TALLListPrtScr", "TfmALLList", "모든물건 관리 목록",
            "Addr_number=**********;Bld_nme=**********;Bld_degree=*****;Bld_num=*****",
            {"매물종류", "구분", "임대구분", "구분/종류", "계약일자", "계약만료", "건물명", "차수/단지", "동수",
             "호수"},
            "Obj_kind Obj_kubun1 Obj_kubun2 Obj_kubun3 Cont_date Cont_end_date Bld_nme Add_degree Bld_degree Bld_num",
            {"상태", "노트번호", "층수", "지상", "지하", "면적", "건평", "방수", "매매가", "보증금", "월세", "권리금"},
            "Obj_state C1 Bld_layer Bld_hi_layer Bld_lo_layer Gnd_png Gnd_area Room_num Sales_amt Warrenty_amt "
            "Monthly_amt Premium_amt");
    }
    // Builds one print from three listings and checks title, headers in order, every cell's text,
    // mask and font, the summary, and that everything sits inside the printable area.
    void members()
    {
        QFETCH(QString, name);
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, masks);
        QFETCH(QStringList, headers1);
        QFETCH(QString, fields1);
        QFETCH(QStringList, headers2);
        QFETCH(QString, fields2);
        QFETCH(QString, secret);
        QList<QHash<QString, QString>> rows;
        // Inserted as 3, 1, 2 so that insertion order differs from the list's order; rows[0] is id
        // 3, rows[1] id 1, rows[2] id 2.
        for (qint64 id : {3, 1, 2})
            rows << insertListing(id);
        // Descending by Id_seq, the list order is 3, 2, 1.
        openList("Id_seq in (1, 2, 3)", "Id_seq desc");
        const sheet::Document doc = printList(name, secret);
        QCOMPARE(doc.name, name);
        // Three rows fit on one page, so every check below reads page one.
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(textsOf(doc, "title"), QStringList{title});

        // Headers: number and address first, registration date last on line 1; the owner after the
        // print's own columns of line 2 (before the remarks of the apartment sale print), the date of
        // the last change last.
        QStringList line2 = headers2;
        // For the apartment sale print Spec sits at index 4 of fields2, so the owner headers go in
        // at 4 and 5, ahead of the remarks; with no Spec, remarks is -1 and both are appended.
        const int remarks = fields2.split(' ').indexOf("Spec");
        for (int i = 0; i < kOwner.size(); ++i)
            line2.insert((remarks < 0 ? line2.size() : remarks) + (remarks < 0 ? 0 : i), kOwner.at(i));
        // For the apartment sale print this is 2 + 9 + 1 + 5 + 2 + 1 = 20 headers, the count
        // longListPaginates expects.
        const QStringList headers =
            QStringList{"번호", "주소"} + headers1 + QStringList{"등록일"} + line2 + QStringList{"수정일자"};
        QCOMPARE(textsOf(doc, "header"), headers);

        // The owner's name and phones are masked in every print with fixed masks; each print's own
        // masks are added from its data row.
        QHash<QString, QString> maskOf{
            {"sales_person", "******"}, {"sales_pnum", "**********"}, {"sales_cnum", "**********"}};
        // section splits at the first '=', so "Bld_num=****" becomes the key bld_num with the mask
        // ****.
        for (const QString &m : masks.split(';', Qt::SkipEmptyParts))
            maskOf.insert(m.section('=', 0, 0).toLower(), m.section('=', 1));
        // Columns every print shows besides its own: address parts, the registration and change
        // dates, and the owner's three columns.
        QStringList columns{"Add_city",     "Add_district", "Add_town",   "Addr_number", "Insert_date",
                            "Sales_person", "Sales_pnum",   "Sales_cnum", "Update_date"};
        // Splitting on '/' puts both columns of a "Bld_layer/Bld_hi_layer" cell in the list.
        for (const QString &f : (fields1 + " " + fields2).split(' ', Qt::SkipEmptyParts))
            columns << f.split('/');
        // Rows in the list's order (3, 2, 1), each column once per row.
        const QList<int> order{0, 2, 1};
        // Row numbers count the printed rows from 1 and do not show the ids.
        QCOMPARE(textsOf(doc, "rowNumber"), QStringList({"1", "2", "3"}));
        for (const QString &column : columns) {
            const QList<const sheet::Item *> items = doc.itemsOf(column);
            // Each column prints exactly once per row, even when it shares a cell with another
            // column.
            QCOMPARE(items.size(), 3);
            // A cell is masked only for the answer "N" and only in a column with a mask; for "Y"
            // every value prints as stored.
            const bool masked = secret == "N" && maskOf.contains(column.toLower());
            for (int r = 0; r < 3; ++r) {
                QCOMPARE(items.at(r)->masked, masked);
                const QString value = rows.at(order.at(r)).value(column.toLower());
                // A masked cell shows the mask text itself, never the value; an unmasked one shows
                // the value formatted as printedAs does.
                QCOMPARE(items.at(r)->text, masked ? maskOf.value(column.toLower()) : printedAs(column, value));
                // Designed at 11 pixels; a value too long for its cell prints smaller, but readable.
                QVERIFY(items.at(r)->font.points <= sheet::pointsOfPixels(11));
                QVERIFY(items.at(r)->font.points >= sheet::readablePoints(sheet::pointsOfPixels(11)));
            }
        }
        // Nothing else of the listing prints: neither the tenant nor the office's phones.
        for (const schema::Column &c : schema::listingTable().columns)
            if (!columns.contains(QString::fromLatin1(c.name), Qt::CaseInsensitive))
                QVERIFY2(doc.itemsOf(QString::fromLatin1(c.name)).isEmpty(), c.name);
        // The summary counts the rows once, with its label and unit as separate items.
        QCOMPARE(textsOf(doc, "total"), QStringList{"3"});
        QCOMPARE(textsOf(doc, "totalLabel"), QStringList{"TOTAL:"});
        QCOMPARE(textsOf(doc, "totalUnit"), QStringList{"개"});
        QCOMPARE(textsOf(doc, "page"), QStringList{"1"});
        // The print date must equal this fixed text, so the test does not depend on the day it
        // runs.
        QCOMPARE(textsOf(doc, "printDate"), QStringList{"2026-12-09"});
        // No item of the page, header, cell or summary, may fall outside the printable rectangle.
        for (const sheet::Item &item : doc.pages.first().items)
            QVERIFY2(inside(doc.printableRect(), item.rect), qPrintable(item.field + " " + item.text));
        // Every header sits over its column: the first value of a column starts where its header does.
        const sheet::Item *header = nullptr;
        // The registration-date header is found by its text because every header item shares the
        // field "header".
        for (const sheet::Item &item : doc.pages.first().items)
            if (item.field == "header" && item.text == "등록일")
                header = &item;
        QVERIFY(header);
        // Left edges are compared for this one column as a sample of header and value alignment.
        QCOMPARE(doc.firstOf("Insert_date")->rect.left(), header->rect.left());
    }

    // Only the exact answer "N" masks; lower case and empty text are treated as a yes.
    void maskedEvenWhenEmpty_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("masked");
        QTest::newRow("N") << "N" << true;
        QTest::newRow("Y") << "Y" << false;
        QTest::newRow("lower-case n") << "n" << false;
        QTest::newRow("empty") << "" << false;
    }
    // A listing with no address, building or owner values still prints a mask in each secret cell,
    // so an empty value cannot reveal that a field is blank.
    void maskedEvenWhenEmpty()
    {
        QFETCH(QString, secret);
        QFETCH(bool, masked);
        // Only the id and kind are stored; every checked column is empty in the database.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1) values (1, '아파트', '매매')");
        openList("Id_seq = 1");
        const sheet::Document doc = printList("TAptListPrtScr", secret);
        for (const char *column :
             {"Addr_number", "Bld_degree", "Bld_num", "Sales_person", "Sales_pnum", "Sales_cnum"}) {
            const sheet::Item *item = doc.firstOf(column);
            QVERIFY2(item, column);
            QCOMPARE(item->masked, masked);
            // Masked cells show the mask text; unmasked cells show the empty stored value.
            QCOMPARE(item->text.isEmpty(), !masked);
        }
    }

    // Every print of an empty list still has one page with its title, all its headers, no rows and
    // a total of 0.
    void emptyListPrintsHeadersAndZero()
    {
        // A listing exists, so the empty result comes from the condition matching nothing, not
        // from an empty table.
        insertListing(1);
        openList("Id_seq = 99");
        for (const ListPrintSpec &spec : listprints::all()) {
            const sheet::Document doc = ListPrint(spec).build(listRequest(false));
            QCOMPARE(doc.pages.size(), 1);
            QCOMPARE(textsOf(doc, "title"), QStringList{spec.title});
            // The header count equals the spec's two header lines together, whatever the print.
            QCOMPARE(textsOf(doc, "header").size(), spec.line1.size() + spec.line2.size());
            QVERIFY(textsOf(doc, "rowNumber").isEmpty());
            QCOMPARE(textsOf(doc, "totalLabel") + textsOf(doc, "total") + textsOf(doc, "totalUnit"),
                     QStringList({"TOTAL:", "0", "개"}));
        }
        // A list query that is not open prints an empty list too.
        env->dm->qry_mamul.close();
        // A closed query gives no rows rather than failing the build.
        QCOMPARE(textsOf(printList("TBILListPrtScr", "N"), "total"), QStringList{"0"});
    }

    // A thousand rows must spread over many pages with headers repeated, page numbers counted, no
    // row lost or repeated at a break, and the summary only once.
    void longListPaginates()
    {
        // A recursive query inserts ids 1 to 1000, each with its own building name, owner, phone,
        // amount and remarks.
        execSql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
                "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, "
                "Addr_number, Bld_nme, Sales_person, Sales_cnum, Sales_amt, Insert_date, Spec) "
                "select i, '아파트', '매매', '서울', '강남구', '역삼동', '10-' || i, '건물' || i, '김' || i, "
                "'010-0000-' || i, i * 100, '2026-01-01', '특징' || i from n");
        openList("Obj_kind = '아파트'", "Id_seq desc");
        const sheet::Document doc = printList("TAptListPrtScr", "Y");
        // More than 20 pages shows the rows are split, not squeezed onto a few pages.
        QVERIFY(doc.pages.size() > 20);
        // Both header lines of the apartment sale print on every page.
        const QStringList headers = textsOf(doc, "header", 0);
        // 2 fixed + 9 + registration date + 5 + 2 owner columns + change date = 20 headers on page
        // one.
        QCOMPARE(headers.size(), 20);
        QStringList numbers;
        // Every page repeats the headers, numbers itself from 1 with its label, and only the first
        // page carries the title.
        for (int p = 0; p < doc.pages.size(); ++p) {
            QCOMPARE(textsOf(doc, "header", p), headers);
            QCOMPARE(textsOf(doc, "page", p), QStringList{QString::number(p + 1)});
            QCOMPARE(textsOf(doc, "pageLabel", p), QStringList{"페이지:"});
            QCOMPARE(textsOf(doc, "title", p).size(), p == 0 ? 1 : 0);
            // Row numbers from all pages joined must be exactly 1 to 1000 in order.
            numbers += textsOf(doc, "rowNumber", p);
            for (const sheet::Item &item : doc.pages.at(p).items)
                QVERIFY(inside(doc.printableRect(), item.rect));
        }
        QStringList expected;
        for (int i = 1; i <= 1000; ++i)
            expected << QString::number(i);
        QCOMPARE(numbers, expected);
        // In the list's order, with the remarks read for every row.
        const QStringList names = textsOf(doc, "Bld_nme"), remarks = textsOf(doc, "Spec");
        // Descending order puts id 1000 first and id 1 last.
        QCOMPARE(names.first(), QString("건물1000"));
        QCOMPARE(names.last(), QString("건물1"));
        // Spec is not among the list's selected columns, yet every row's remarks print, first and
        // last included.
        QCOMPARE(remarks.first(), QString("특징1000"));
        QCOMPARE(remarks.last(), QString("특징1"));
        QCOMPARE(textsOf(doc, "total"), QStringList{"1000"});
        // The total appears once in the whole document, not once per page.
        QCOMPARE(textsOf(doc, "total").size(), 1);
        // The summary follows the last row on the last page.
        QCOMPARE(textsOf(doc, "total", int(doc.pages.size()) - 1), QStringList{"1000"});
    }

    // Columns that a print shows but that the list query does not select.
    void columnsTheListDoesNotSelect_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::newRow("remarks") << "TAptListPrtScr"
                                 << "Spec";
        QTest::newRow("direction") << "TDANLentListPrtScr"
                                   << "House_direct";
        QTest::newRow("year built") << "TGONLentListPrtScr"
                                    << "Bld_year";
    }
    // A print must fetch columns the list does not select, without changing the list's column set,
    // its query or its current row.
    void columnsTheListDoesNotSelect()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        const QString listColumns = env->dm->ListColumns;
        // A precondition: the column really is outside the list's column set.
        QVERIFY(!listColumns.contains(column, Qt::CaseInsensitive));
        // Three rows: a value with a line break, a plain value and an empty one.
        execSql("insert into mamul_table (Id_seq, Obj_kind, " + column +
                ") values (1, 'x', '첫째 줄\n둘째 줄'), "
                "(2, 'x', '둘째 값'), (3, 'x', '')");
        openList("Id_seq in (1, 2, 3)", "Id_seq desc");
        SqlQuery &q = env->dm->qry_mamul;
        // Puts the cursor on the second row, id 2 in descending order, to see it is kept after
        // printing.
        q.moveTo(1);
        const sheet::Document doc = printList(name, "N");
        // In list order 3, 2, 1: empty, plain, and the two lines joined with a space.
        QCOMPARE(textsOf(doc, column), QStringList({"", "둘째 값", "첫째 줄 둘째 줄"}));
        // The list keeps its column set and its row.
        QCOMPARE(env->dm->ListColumns, listColumns);
        // The query still has its own 50 fields, so printing did not reopen it with the print's
        // columns.
        QCOMPARE(q.fieldNames().size(), 50);
        QCOMPARE(q.recNo(), 1);
        // The cursor is still on record 1, the listing with id 2.
        QCOMPARE(q.fieldByName("Id_seq").asInteger(), 2);
    }

    void listWindowPrintsItsRowsInItsOrder_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    // Prints from a shown list window: the secret question decides the masking, and the printed
    // rows follow the grid's order before and after a title click sorts it.
    void listWindowPrintsItsRowsInItsOrder()
    {
        QFETCH(bool, answer);
        // Ids follow this order, which is not the names' sorted order, so a sort by name visibly
        // changes the rows.
        const QStringList names{"나래", "가람", "다솜"};
        for (int i = 0; i < names.size(); ++i)
            execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                                   "Bld_nme, Sales_person, Insert_date) values (%1, '아파트', '매매', '일반', '서울', "
                                   "'%2', '소유자%1', '2026-01-0%1')")
                        .arg(i + 1)
                        .arg(names.at(i)));
        const ListWindowSpec *spec = catalogue::listWindow("TfmAPTList");
        QVERIFY(spec);
        ListWindow w(*spec);
        w.show();
        // Queues the answer and a handler that takes the document from the preview dialog, then
        // clicks print; both must be queued before the click, which asks and shows during the
        // call.
        auto printed = [&] {
            sheet::Document shown;
            env->dialogs->answers << answer;
            env->modal->handlers << [&](QDialog *d) {
                auto *preview = qobject_cast<sheet::SheetPreview *>(d);
                QVERIFY(preview);
                shown = preview->document();
            };
            w.ApartPClick();
            return shown;
        };
        sheet::Document doc = printed();
        QCOMPARE(doc.name, QString("TAptListPrtScr"));
        // The first message shown is the question about printing the owner's name and phones.
        QCOMPARE(env->dialogs->messages.value(0), QString("비밀정보(성명/연락처)를 출력하시겠습니까?"));
        // The rows as the grid lists them.
        QStringList shownNames, shownOwners;
        SqlQuery &q = env->dm->qry_mamul;
        // Reads the grid's rows from the query the grid shows, moving it row by row.
        for (int r = 0; r < w.model()->rowCount(); ++r) {
            q.moveTo(r);
            shownNames << q.fieldByName("Bld_nme").asString();
            shownOwners << q.fieldByName("Sales_person").asString();
        }
        QCOMPARE(shownNames.size(), 3);
        QCOMPARE(textsOf(doc, "Bld_nme"), shownNames);
        // Answering no masks all three owners with the fixed six-star mask.
        QCOMPARE(textsOf(doc, "Sales_person"), answer ? shownOwners : QStringList(3, "******"));

        // After a title click the print follows the new order.
        int column = -1;
        // The title click takes the grid column's index, found from the window spec's column list.
        for (int c = 0; c < spec->columns.size(); ++c)
            if (spec->columns.at(c).field == "Bld_nme")
                column = c;
        QVERIFY(column >= 0);
        w.DBGrid1TitleClick(column);
        doc = printed();
        // Sorted by building name; the owners follow their rows, so 소유자2, 소유자1, 소유자3.
        QCOMPARE(textsOf(doc, "Bld_nme"), QStringList({"가람", "나래", "다솜"}));
        QCOMPARE(textsOf(doc, "Sales_person"),
                 answer ? QStringList({"소유자2", "소유자1", "소유자3"}) : QStringList(3, "******"));
    }

    // A masked land print written to PDF keeps its title, labels, headers and values readable as
    // text, and the owner's name never reaches the file.
    void pdfOfAList()
    {
        for (int i = 1; i <= 3; ++i)
            insertListing(i);
        openList("Id_seq > 0");
        const sheet::Document doc = printList("TTOJListPrtScr", "N");
        const QString pdf = env->path("list.pdf");
        QVERIFY(sheet::writePdf(doc, pdf));
        const QString text = pdfText(pdf);
        // Gimok값1 is an unmasked value of the first listing, proving cell values are in the file
        // and not only the layout.
        for (const char *shown : {"토지 매매 목록", "페이지:", "TOTAL:", "개", "2026-12-09", "대지면적", "Gimok값1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
        // The answer "N" keeps the owner's value out of the PDF; its mask appears instead.
        QVERIFY(!text.contains("Sales_person값1"));
        QVERIFY(text.contains("******"));
    }

private:
    // Created in init and destroyed in cleanup, so every slot starts with a new data folder and
    // data module.
    std::unique_ptr<TestEnv> env;
};

// Runs every private slot, with init before and cleanup after each, inside one application object.
QTEST_MAIN(TestListPrints)
#include "test_list_prints.moc"
