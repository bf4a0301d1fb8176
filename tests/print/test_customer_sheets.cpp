// The customer sheets: the detail sheet of one customer with the office's logo behind it, the roster
// of the customer list on landscape pages, each built from what its window hands over.
#include "customers/customer_list.h"
#include "customers/customer_model.h"
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "data/customer_store.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "print/customer_list_sheet.h"
#include "print/customer_sheet.h"
#include "print/print_sheets.h"
#include "print/sheet_preview.h"
#include "print/sheet_renderer.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/sheet_registry.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// A customer with a value of its own in every column; the values by lower-case column.
QHash<QString, QString> insertCustomer(int num, const QString &name = QString())
{
    // Builds the column list and the value list side by side in the schema's column order, so each
    // name stays paired with its value in the insert. The map it returns is keyed by the
    // lower-case column name, which is why callers look values up with column.toLower().
    QStringList names, values;
    QHash<QString, QString> written;
    // Every column gets a distinct value. Num gets the number itself, Cname gets the given name
    // when one is passed, and every other column gets its lower-case name joined to the number, so
    // customer 2's Ccompany is written as "ccompany_2".
    for (const schema::Column &c : schema::table("cust_table").columns) {
        const QString column = QString::fromLatin1(c.name);
        QString v;
        if (column == "Num")
            v = QString::number(num);
        else if (column == "Cname" && !name.isEmpty())
            v = name;
        else
            v = QStringLiteral("%1_%2").arg(column.toLower()).arg(num);
        names << column;
        // Num is the only value left unquoted. Every other value, even an empty one, is written
        // inside single quotes as text.
        values << (column == "Num" ? v : "'" + v + "'");
        // Each value is recorded exactly as written, so a test can compare a printed item with
        // what went into the table.
        written.insert(column.toLower(), v);
    }
    // The statement is assembled as plain text from the two joined lists, so a value containing a
    // single quote would change the SQL.
    execSql("insert into cust_table (" + names.join(",") + ") values (" + values.join(",") + ")");
    return written;
}

// The customer the customer window shows.
qint64 g_customer = 0;
// Only stores the number. requestFor reads it when a sheet is built, so it must be called before
// buildSheet. The same number also serves as the listing id for any sheet that is not a customer
// sheet.
void openCustomer(int num)
{
    // This is shared across tests and is not reset in init, so each test sets it before building a
    // sheet.
    g_customer = num;
}

// The request as the windows hand it over: the customer window its stored customer, the customer
// list the rows of its query, an entry window its stored listing.
PrintRequest requestFor(const QString &name)
{
    // The customer list hands over a callback rather than rows, so the roster reads qry_cust at
    // build time, as the query then stands, and only for the columns the sheet asks for.
    if (name == customerlist::kName)
        return PrintRequest::ofRows(
            [](const QStringList &columns) { return TableRows::read(dataModule()->qry_cust, columns).values; }, false);
    // The customer sheet reads the stored customer freshly for each build, which is why building a
    // listing sheet in between changes nothing about it.
    if (name == customersheet::kName)
        return PrintRequest::ofRecord(customerstore::read(g_customer), true);
    // Every other name falls through to a listing read for the same id, which is how
    // openCustomer(7) selects listing 7 for TAptPrtScr.
    return PrintRequest::ofListing(dataModule()->ReadListing(g_customer), true);
}

// Builds the named sheet through the print registry with the request its window would give.
sheet::Document buildSheet(const QString &name)
{
    const std::optional<sheet::Document> doc = printsheets::build(name, requestFor(name));
    // A name that builds no sheet stops the whole test run here, so a missing registration cannot
    // pass as an empty document.
    if (!doc)
        qFatal("no sheet %s", qPrintable(name));
    return *doc;
}

// Gathers the texts of the items whose field matches, ignoring case, in page order and then item
// order. With page -1 every page is read, and a non-negative page limits the search to that page,
// as the roster test does when it checks the headers page by page.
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

} // namespace

// Tests the customer detail sheet and the customer roster through the sheet builder, the customer
// window and the customer list.
class TestCustomerSheets : public QObject {
    Q_OBJECT
private slots:
    // A new environment and data folder for each test, with the logo switched on and the office
    // phone set. Sheets and customer windows are registered again every time, so buildSheet and
    // the windows can find them.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->PrintLogo = "YES";
        env->dm->LogoText = "행복부동산";
        env->dm->OfficePhone = "02-555-1234";
        registerPrintSheets();
        registerCustomerWindows();
    }
    // The list query is closed before the environment is released, because a test may have opened
    // it with setSql and open.
    void cleanup()
    {
        env->dm->qry_cust.close();
        env.reset();
    }

    // Each row pairs a label, with its spacing exactly as printed, with the column whose value
    // should follow it. Rows are named after the column.
    void detailSheetFields_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("column");
        const char *rows[][2] = {{"이    름 : ", "Cname"},           {"회    사 : ", "Ccompany"},
                                 {"관    계 : ", "Cgwange"},         {"직    책 : ", "Cgikchek"},
                                 {"회사전화 : ", "Cophone"},         {"전    화 : ", "Cphone"},
                                 {"부    서 : ", "Cbuseo"},          {" F  A  X : ", "Cfax"},
                                 {"핸 드  폰 : ", "Chandphone"},     {"주    소 : ", "Caddr"},
                                 {"이 메 일 : ", "Oemail"},          {"홈페이지 : ", "Chomepage"},
                                 {"주거형태 : ", "Cliving_type"},    {"집 주 인  : ", "Oname"},
                                 {"건물/이름 : ", "Cbld_type"},      {"주인전화 : ", "Ophone"},
                                 {"입 주 일 : ", "Cmove_into_date"}, {"주인핸드폰 : ", "Ohandphone"},
                                 {"이 사 일 : ", "Cmove_out_date"}};
        for (const auto &r : rows)
            QTest::newRow(r[1]) << QString::fromUtf8(r[0]) << QString(r[1]);
    }
    // Checks one label and value pair on the portrait detail sheet.
    void detailSheetFields()
    {
        QFETCH(QString, label);
        QFETCH(QString, column);
        // A first customer is stored ahead of the one opened, so the sheet has to pick customer 2
        // and not simply the first row.
        insertCustomer(1);
        const QHash<QString, QString> values = insertCustomer(2);
        openCustomer(2);
        const sheet::Document doc = buildSheet("TCustConPrtScr");
        QCOMPARE(doc.name, QString("TCustConPrtScr"));
        QCOMPARE(doc.caption, QString("고객상세정보 출력"));
        QCOMPARE(doc.orientation, QPageLayout::Portrait);
        // The label, then its value, nothing masked.
        const QList<sheet::Item> &items = doc.pages.first().items;
        // If the label text appears more than once, the last occurrence wins.
        int at = -1;
        for (int i = 0; i < items.size(); ++i)
            if (items[i].text == label)
                at = i;
        QVERIFY2(at >= 0, qPrintable(label));
        QVERIFY(items[at].font.bold);
        // The value is expected to be the very next item after its label in the page's item order.
        QCOMPARE(items[at + 1].field, column);
        QCOMPARE(items[at + 1].text, values.value(column.toLower()));
        QVERIFY(!items[at + 1].masked);
        // The font size is given in pixels and converted with the sheet's own pointsOfPixels, so
        // the check holds at any resolution the helper assumes.
        QCOMPARE(items[at + 1].font.points, sheet::pointsOfPixels(15));
        // Each column prints exactly once on the detail sheet.
        QCOMPARE(doc.itemsOf(column).size(), 1);
        // The value stays in its section's frame.
        bool framed = false;
        // At least one Frame item must fully contain the value's rectangle.
        for (const sheet::Item &item : items)
            framed = framed || (item.kind == sheet::ItemKind::Frame && inside(item.rect, items[at + 1].rect));
        QVERIFY(framed);
    }

    // Checks the headings, the title size, the memo and the page bounds of a one-page detail
    // sheet.
    void detailSheetParts()
    {
        const QHash<QString, QString> values = insertCustomer(3);
        openCustomer(3);
        const sheet::Document doc = buildSheet("TCustConPrtScr");
        QCOMPARE(doc.pages.size(), 1);
        for (const char *heading : {"고객상세정보", "[개인정보]", "[주거형태]", "[메모]"})
            QVERIFY2(doc.texts().contains(QString::fromUtf8(heading)), heading);
        QCOMPARE(doc.firstOf("title")->font.points, sheet::pointsOfPixels(27));
        QCOMPARE(doc.firstOf("Cmemo")->text, values.value("cmemo"));
        // The memo is laid out as rich text, unlike the plain text items around it.
        QCOMPARE(doc.firstOf("Cmemo")->kind, sheet::ItemKind::RichText);
        // The landlord's e-mail is not on the detail sheet.
        QVERIFY(doc.itemsOf("Cemail").isEmpty());
        // The logo and its phone line are left out of the bounds check. Every other item must lie
        // inside the printable area.
        for (const sheet::Item &item : doc.pages.first().items)
            if (item.field != "logo" && item.field != "logo_tel")
                QVERIFY2(inside(doc.printableRect(), item.rect), qPrintable(item.field + " " + item.text));
    }

    // The expected size depends only on the logo text. The NO and empty rows still expect 52
    // points because the logo item keeps a size even when it prints no text.
    void watermark_data()
    {
        QTest::addColumn<QString>("printLogo");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<bool>("prints");
        QTest::addColumn<int>("points");
        QTest::newRow("YES, five syllables") << "YES"
                                             << "행복부동산" << true << 105;
        QTest::newRow("YES, ten syllables") << "YES"
                                            << "가나다라마바사아자차" << true << 52;
        QTest::newRow("YES, nine letters keep 52") << "YES"
                                                   << "ABCDEFGHI" << true << 52;
        QTest::newRow("NO") << "NO"
                            << "행복부동산" << false << 52;
        QTest::newRow("empty") << ""
                               << "행복부동산" << false << 52;
    }
    // The watermark items always exist. Only their text depends on PrintLogo.
    void watermark()
    {
        QFETCH(QString, printLogo);
        QFETCH(QString, logo);
        QFETCH(bool, prints);
        QFETCH(int, points);
        env->dm->PrintLogo = printLogo;
        env->dm->LogoText = logo;
        insertCustomer(4);
        openCustomer(4);
        const sheet::Document doc = buildSheet("TCustConPrtScr");
        const QList<sheet::Item> &items = doc.pages.first().items;
        // Scans for the last logo item, the last phone item and the first Text item that is
        // neither of them.
        int logoAt = -1, telAt = -1, firstField = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].field == "logo")
                logoAt = i;
            else if (items[i].field == "logo_tel")
                telAt = i;
            else if (firstField < 0 && items[i].kind == sheet::ItemKind::Text)
                firstField = i;
        }
        QVERIFY(logoAt >= 0 && telAt >= 0 && firstField >= 0);
        // Coming earlier in the item order than the first text puts the watermark underneath the
        // fields.
        QVERIFY(logoAt < firstField && telAt < firstField);
        // With printing off, both items are still present but hold empty text.
        QCOMPARE(items[logoAt].text, prints ? logo : QString());
        QCOMPARE(items[telAt].text, prints ? QString("02-555-1234") : QString());
        QCOMPARE(items[logoAt].font.points, qreal(points));
        // Light sky blue, the logo across the middle of the page and the phone lower down.
        QCOMPARE(items[logoAt].color, QColor(166, 202, 240));
        QCOMPARE(items[telAt].color, QColor(166, 202, 240));
        const QRectF area = doc.printableRect();
        // The logo is centred vertically on the printable area to within one unit, and the phone
        // line sits below the logo but above the bottom of that area.
        QVERIFY(qAbs(items[logoAt].rect.center().y() - area.center().y()) < 1);
        QVERIFY(items[telAt].rect.top() > items[logoAt].rect.bottom());
        QVERIFY(items[telAt].rect.bottom() < area.bottom());
    }

    // The customer sheet and the listing sheets are built from their own requests: one printed after
    // the other takes nothing over from it.
    void customerAndListingSheetsStayApart()
    {
        // Customer 5 and listing 7 are stored side by side. Because requestFor uses one shared
        // number, openCustomer chooses which of the two is read.
        insertCustomer(5);
        // The listing row fills only four columns; the rest stay at their defaults.
        execSql(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme) values (7, '아파트', '매매', '래미안')");
        openCustomer(5);
        QCOMPARE(buildSheet("TCustConPrtScr").firstOf("Cname")->text, QString("cname_5"));
        // A listing detail print works as before.
        openCustomer(7);
        const sheet::Document listing = buildSheet("TAptPrtScr");
        QCOMPARE(listing.firstOf("Bld_nme")->text, QString("래미안"));
        QVERIFY(!listing.texts().contains("cname_5"));
        // And the customer prints as before after it; a customer no longer stored prints empty.
        openCustomer(5);
        QCOMPARE(buildSheet("TCustConPrtScr").firstOf("Cname")->text, QString("cname_5"));
        // Customer 6 was never stored, so the same build yields an empty name instead of failing.
        openCustomer(6);
        QCOMPARE(buildSheet("TCustConPrtScr").firstOf("Cname")->text, QString());
    }

    // Ninety memo lines are more than one page holds, so the memo has to continue onto later
    // pages.
    void longMemoStretches()
    {
        insertCustomer(6);
        QString memo;
        for (int i = 0; i < 90; ++i)
            memo += QStringLiteral("%1번째 메모: 역세권 아파트를 찾고 있으며 학군을 중요하게 생각합니다.\n").arg(i + 1);
        // The memo is spliced into the SQL as text. Its lines contain no single quotes, so the
        // statement stays whole.
        execSql("update cust_table set CMemo = '" + memo + "' where Num = 6");
        openCustomer(6);
        const sheet::Document doc = buildSheet("TCustConPrtScr");
        QVERIFY(doc.pages.size() >= 2);
        // The memo prints as several items across pages. The last of them carries the full memo
        // text, and each piece has to stay inside the printable area.
        const QList<const sheet::Item *> pieces = doc.itemsOf("Cmemo");
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(pieces.last()->text, memo);
        for (const sheet::Item *piece : pieces)
            QVERIFY(inside(doc.printableRect(), piece->rect));
        // The memo's frame grows with it on the first page.
        qreal tallest = 0;
        for (const sheet::Item &item : doc.pages.first().items)
            if (item.kind == sheet::ItemKind::Frame)
                tallest = qMax(tallest, item.rect.height());
        QVERIFY(tallest > doc.printableRect().height() / 2);
    }

    // Drives the real print button of the customer window and captures the document the preview
    // dialog receives.
    void customerWindowPrints()
    {
        insertCustomer(1);
        insertCustomer(2, "이영희");
        // The list query is put on customer 2 alone before the window opens, in edit mode for
        // number 2.
        env->dm->qry_cust.setSql("select * from cust_table where Num = 2");
        env->dm->qry_cust.open();
        CustomerWindow w;
        w.Mode = "Edit";
        w.CustNum = "2";
        w.show();
        sheet::Document shown;
        // The handler runs when the window opens its modal dialog. It copies the preview's
        // document so the test can check it after PrintClick returns.
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            shown = preview->document();
        };
        w.PrintClick();
        // Exactly one modal opened, and it was named after the customer sheet.
        QCOMPARE(env->modal->opened, QStringList{"TCustConPrtScr"});
        QCOMPARE(shown.firstOf("Cname")->text, QString("이영희"));
    }

    // Prints the roster from the list query as it stands and checks the header row, the numbering,
    // the values, the total and that the query keeps its row.
    void roster()
    {
        QList<QHash<QString, QString>> rows;
        for (int i = 1; i <= 3; ++i)
            rows << insertCustomer(i);
        SqlQuery &q = env->dm->qry_cust;
        // Descending order puts customer 3 first, so the expected column values below run rows[2],
        // rows[1], rows[0].
        q.setSql("select * from cust_table.db order by Num desc");
        q.open();
        // The query is moved to the second row before printing. The check at the end shows the
        // roster reads all rows and then leaves the query where it was.
        q.moveTo(1);
        const sheet::Document doc = buildSheet("TCustListPrtSrc");
        QCOMPARE(doc.name, QString("TCustListPrtSrc"));
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(textsOf(doc, "title"), QStringList{"고객 명부"});
        QCOMPARE(doc.firstOf("title")->font.points, sheet::pointsOfPixels(37));
        QCOMPARE(textsOf(doc, "printDate"), QStringList{"2026-12-09"});
        QCOMPARE(textsOf(doc, "page"), QStringList{"1"});
        QCOMPARE(textsOf(doc, "header"), QStringList({"번호", "성명", "관계", "주소", "전화/핸드폰/FAX", "건물/이름",
                                                      "주거형태", "회사/부서", "직책", "입주일/이사일", "홈페이지",
                                                      "이메일", "집주인", "주인전화/주인핸드폰", "집주인E-mail"}));
        // Row numbers count the printed rows from 1, whatever each row's Num is.
        QCOMPARE(textsOf(doc, "rowNumber"), QStringList({"1", "2", "3"}));
        // Same rows, same order as the list; nothing masked.
        for (const char *column :
             {"Cname", "Cgwange", "Caddr", "Cphone", "Chandphone", "Cfax", "Cbld_type", "Cliving_type", "Ccompany",
              "Cbuseo", "Cgikchek", "Cmove_into_date", "Cmove_out_date", "Chomepage", "Oemail", "Oname", "Ophone",
              "Ohandphone", "Cemail"}) {
            const QString key = QString(column).toLower();
            QCOMPARE(textsOf(doc, column), QStringList({rows[2].value(key), rows[1].value(key), rows[0].value(key)}));
            for (const sheet::Item *item : doc.itemsOf(column))
                QVERIFY(!item->masked);
        }
        // The total is three separate items, a label, the count and a unit, compared here as one
        // list.
        QCOMPARE(textsOf(doc, "totalLabel") + textsOf(doc, "total") + textsOf(doc, "totalUnit"),
                 QStringList({"TOTAL:", "3", "명"}));
        for (const sheet::Item &item : doc.pages.first().items)
            QVERIFY2(inside(doc.printableRect(), item.rect), qPrintable(item.field + " " + item.text));
        // The list stays on its row.
        QCOMPARE(q.recNo(), 1);
    }

    // A query with no rows still gives one page with all fifteen headers, no numbered rows and a
    // total of 0.
    void emptyRoster()
    {
        insertCustomer(1);
        SqlQuery &q = env->dm->qry_cust;
        q.setSql("select * from cust_table.db where Cname = '없음'");
        q.open();
        const sheet::Document doc = buildSheet("TCustListPrtSrc");
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(textsOf(doc, "header").size(), 15);
        QVERIFY(textsOf(doc, "rowNumber").isEmpty());
        QCOMPARE(textsOf(doc, "totalLabel") + textsOf(doc, "total") + textsOf(doc, "totalUnit"),
                 QStringList({"TOTAL:", "0", "명"}));
    }

    // A recursive query inserts 120 customers in one statement, enough to need at least three
    // landscape pages.
    void longRosterRepeatsItsHeaders()
    {
        execSql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 120) "
                "insert into cust_table (Num, Cname, Caddr) select i, '고객' || i, '서울 강남구' from n");
        SqlQuery &q = env->dm->qry_cust;
        q.setSql("select * from cust_table.db order by Num");
        q.open();
        const sheet::Document doc = buildSheet("TCustListPrtSrc");
        QVERIFY(doc.pages.size() >= 3);
        QStringList numbers;
        // Every page repeats the full header row, and the row numbers read page by page run on
        // without a break up to 120.
        for (int p = 0; p < doc.pages.size(); ++p) {
            QCOMPARE(textsOf(doc, "header", p).size(), 15);
            numbers += textsOf(doc, "rowNumber", p);
        }
        QCOMPARE(numbers.size(), 120);
        QCOMPARE(numbers.last(), QString("120"));
        // The total appears once, for the whole roster, and is not repeated on each page.
        QCOMPARE(textsOf(doc, "total"), QStringList{"120"});
    }

    // Searches the customer list for one character and prints what it found. The roster must hold
    // exactly the found rows, in the list's order.
    void customerListPrintsItsRows()
    {
        insertCustomer(1, "김철수");
        insertCustomer(2, "박영수");
        insertCustomer(3, "김영희");
        CustomerList list;
        list.show();
        // Two of the three stored names contain the search character, so the list should show two
        // rows.
        list.setTextOf("h_name", "김");
        list.sb_findClick();
        sheet::Document shown;
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            shown = preview->document();
        };
        list.ApartPClick();
        QCOMPARE(env->modal->opened, QStringList{"TCustListPrtSrc"});
        QStringList listed;
        SqlQuery &q = env->dm->qry_cust;
        // Reads the names back by moving the list query row by row, which is the order the list
        // shows.
        for (int r = 0; r < list.model()->rowCount(); ++r) {
            q.moveTo(r);
            listed << q.fieldByName("Cname").asString();
        }
        QCOMPARE(listed.size(), 2);
        QCOMPARE(textsOf(shown, "Cname"), listed);
        QCOMPARE(textsOf(shown, "total"), QStringList{"2"});
    }

    // Writes the detail sheet to a PDF and checks that the extracted text holds the headings, the
    // stored values, the logo and the phone line, so the watermark and the memo reach the file as
    // well as the preview.
    void pdfOfTheCustomer()
    {
        insertCustomer(8, "홍길동");
        openCustomer(8);
        const QString pdf = env->path("customer.pdf");
        QVERIFY(sheet::writePdf(buildSheet("TCustConPrtScr"), pdf));
        const QString text = pdfText(pdf);
        for (const char *shown :
             {"고객상세정보", "[개인정보]", "홍길동", "caddr_8", "oemail_8", "행복부동산", "02-555-1234", "cmemo_8"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
    }

private:
    // Owns the scripted environment, which is rebuilt in init and released in cleanup.
    std::unique_ptr<TestEnv> env;
};

// Generates the main function that runs every private slot as a test.
QTEST_MAIN(TestCustomerSheets)
#include "test_customer_sheets.moc"
