// The customer list and the pick list of the customer lookup, driven through the seams on a
// temporary data folder, together with the real customer window and listing entry windows.
#include "customers/customer_list.h"
#include "customers/customer_model.h"
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "customers/find_customer_list.h"
#include "data/database.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// Num, name, relation, address, home phone, mobile, landlord.
struct Row {
    // Num value of the row; numsOf and currentNum read it back as text, so expectations are
    // written as strings such as "6".
    int num;
    // UTF-8 literals for the remaining columns; an empty literal stands for a blank mobile or
    // landlord (rows 2, 4, 5).
    const char *name, *relation, *addr, *phone, *mobile, *landlord;
};

// Six customers chosen so that each test can tell cases apart: 김 starts the names of Nums 1, 2 and
// 6, 박주인 is landlord of 1 and 6, 고객 is the relation of 1 and 4 only, Num 4 carries an apostrophe
// and an empty mobile, and no row uses 기타.
const Row kRows[] = {
    {1, "김철수", "고객", "서울 강남구 역삼동", "02-111", "010-1", "박주인"},
    {2, "김영희", "가족", "경기 성남시 정자동", "02-222", "010-2", ""},
    {3, "이민수", "친구", "부산 해운대구 우동", "051-333", "010-3", "최주인"},
    {4, "O'Neil", "고객", "인천 남동구 구월동", "032-444", "", ""},
    {5, "박관공", "관공서", "대전 서구 둔산동", "042-555", "010-5", ""},
    {6, "김민수", "친척", "광주 북구 용봉동", "062-666", "010-6", "박주인"},
};

// Writes kRows into cust_table with one literal SQL statement per row; Cophone and Cemail are
// always stored as empty strings, which is why the office phone comes back empty in
// entryWindowLookup.
void insertRows()
{
    // Only the name doubles its single quotes (O'Neil becomes 'O''Neil' in the statement); the
    // other texts go in unchanged and must hold no quote.
    for (const Row &r : kRows)
        execSql(QStringLiteral("insert into cust_table (Num, Cname, Cgwange, Caddr, Cphone, Chandphone, Oname, "
                               "Cophone, Cemail) values (%1, '%2', '%3', '%4', '%5', '%6', '%7', '', '')")
                    .arg(r.num)
                    .arg(QString::fromUtf8(r.name).replace(QLatin1String("'"), QLatin1String("''")),
                         QString::fromUtf8(r.relation), QString::fromUtf8(r.addr), QString::fromUtf8(r.phone),
                         QString::fromUtf8(r.mobile), QString::fromUtf8(r.landlord)));
}

// Reads the Num of every model row in display order, so one comparison checks both which customers
// the filter kept and how they are ordered.
QStringList numsOf(const CustomerList &list)
{
    QStringList nums;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        nums << list.model()->numAt(row);
    return nums;
}

// Num of the list's current row, used to see where the list stands after a window closes.
QString currentNum(const CustomerList &list)
{
    return list.model()->numAt(list.currentRow());
}

// Finds a push button by object name anywhere under the widget, which is how the tests reach
// buttons named like ApartM or BitBtn8.
QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}

// A double click as a mouse makes it: the press that picks the row, then the double click.
void doubleClick(QTableView *grid, int row)
{
    // Middle of the row's first cell, so the click lands on the row whatever the column widths
    // are.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// First row whose Cname equals the name, or -1; used for the pick list, whose row order the tests
// do not pin down.
int rowOfName(const CustomerModel *model, const QString &name)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->value(row, QStringLiteral("Cname")) == name)
            return row;
    return -1;
}

} // namespace

// Each test slot runs on a fresh environment and data folder holding exactly the six rows of
// kRows, so edits and deletions in one test never reach another.
class TestCustomerList : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test slot; the data folder must exist before insertRows writes into
    // cust_table, and the customer windows are registered so windows::open and the modal seam can
    // create them by name.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        insertRows();
        registerCustomerWindows();
    }
    // Runs after every slot and drops the environment, so the next init builds a new data folder.
    void cleanup() { env.reset(); }

    // Checks the window's fixed parts: its name, title, maximised state, column titles, button
    // names with their captions, and the label attached to each search control.
    void windowParts()
    {
        CustomerList list;
        QCOMPARE(list.objectName(), QStringLiteral("TfmCustlist"));
        QCOMPARE(list.windowTitle(), QStringLiteral("고객관리"));
        QVERIFY(list.windowState() & Qt::WindowMaximized);
        // 19 titles; the model has one more column, 회사전화, which is checked on its own below.
        const QStringList titles = {"이름",   "관계",     "주소",      "전화",       "핸드폰",      "회사",   "부서",
                                    "집주인", "주인전화", "건물/이름", "주거형태",   "이사일",      "입주일", "직책",
                                    "FAX",    "이메일",   "홈페이지",  "주인핸드폰", "집주인이메일"};
        QStringList shown;
        for (int i = 0; i < list.model()->columnCount(); ++i)
            shown << list.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        shown.removeAt(5); // "회사전화" sits between "핸드폰" and "회사"
        QCOMPARE(shown, titles);
        QCOMPARE(list.model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("회사전화"));
        const QStringList captions = {"등 록", "수 정", "삭 제", "출 력", "종 료",  "전체", "모두",
                                      "고객",  "가족",  "친척",  "친구",  "관공서", "기타"};
        const QStringList names = {"ApartA",  "ApartM",  "ApartD",  "ApartP",  "ExitCont", "BitBtn7", "BitBtn8",
                                   "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5",  "BitBtn6"};
        // names and captions are paired by index, so both lists must keep the same length and
        // order; BitBtn8 carries "모두" and BitBtn1 "고객", as used by later tests.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(button(&list, names.at(i))->text(), captions.at(i));
        // Every search box is announced by its caption.
        const QList<QPair<QString, QString>> labelled = {
            {"h_name", "이    름"},      {"h_addr", "주    소"},    {"h_office", "회    사"},
            {"h_phone", "집 전 화"},     {"h_o_phone", "회사전화"}, {"h_k", "관    계"},
            {"h_handphone", "핸 드 폰"}, {"h_house", "건물/이름"},  {"dbsort", "분류방법"}};
        // A control passes only when some QLabel both has it as buddy and shows exactly the
        // expected caption, spacing included.
        for (const auto &p : labelled) {
            QWidget *input = list.control(p.first);
            QVERIFY2(input, qPrintable(p.first));
            bool found = false;
            for (QLabel *l : list.findChildren<QLabel *>())
                found = found || (l->buddy() == input && l->text() == p.second);
            QVERIFY2(found, qPrintable(p.first));
        }
        // For the extra field controls only the buddy link is checked, not the caption.
        for (const char *name : {"fd_name", "fd_value"}) {
            bool found = false;
            for (QLabel *l : list.findChildren<QLabel *>())
                found = found || l->buddy() == list.control(QString::fromLatin1(name));
            QVERIFY2(found, name);
        }
    }

    // Opening through the modal seam loads every customer by Num descending (6 down to 1), stands
    // on row 0 and leaves the sort box on 등록일, the relation on 전체 and the extra field on 집주인.
    void opensWithEveryCustomerNewestFirst()
    {
        CustomerList list;
        // The handler leaves the dialog alone, so the test only sees what the list did on its way
        // to being shown.
        env->modal->handlers << [&](QDialog *) {};
        seams::modal().run(&list);
        QCOMPARE(numsOf(list), (QStringList{"6", "5", "4", "3", "2", "1"}));
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.textOf(QStringLiteral("dbsort")), QStringLiteral("등록일"));
        QCOMPARE(list.textOf(QStringLiteral("h_k")), QStringLiteral("전체"));
        QCOMPARE(list.textOf(QStringLiteral("fd_name")), QStringLiteral("집주인"));
        QCOMPARE(list.grid()->font().pointSize(), 15);
        // Column 0 holds the name: row 0 is Num 6, 김민수.
        QCOMPARE(list.grid()->model()->index(0, 0).data().toString(), QStringLiteral("김민수"));
    }

    // Expected Nums per relation button, newest first: 고객 gives Num 4 then Num 1, and 기타 matches
    // no row and leaves the list empty.
    void relationButtons_data()
    {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QStringList>("nums");
        QTest::newRow("고객") << "고객" << QStringList{"4", "1"};
        QTest::newRow("가족") << "가족" << QStringList{"2"};
        QTest::newRow("관공서") << "관공서" << QStringList{"5"};
        QTest::newRow("기타") << "기타" << QStringList{};
    }
    // Finds the relation button by its caption rather than its object name, clicks it, then checks
    // that "모두" undoes both the relation filter and the other typed criteria.
    void relationButtons()
    {
        QFETCH(QString, relation);
        QFETCH(QStringList, nums);
        CustomerList list;
        list.show();
        QPushButton *quick = nullptr;
        // Keeps the last button with that caption; windowParts shows the captions are unique among
        // push buttons.
        for (QPushButton *b : list.findChildren<QPushButton *>())
            if (b->text() == relation)
                quick = b;
        QVERIFY(quick);
        quick->click();
        QCOMPARE(list.textOf(QStringLiteral("h_k")), relation);
        QCOMPARE(numsOf(list), nums);
        // "전체" and "모두" bring every customer back and every control to its start.
        list.setTextOf(QStringLiteral("h_name"), QStringLiteral("김"));
        list.setTextOf(QStringLiteral("fd_value"), QStringLiteral("x"));
        list.setTextOf(QStringLiteral("fd_name"), QStringLiteral("부서"));
        // BitBtn8 is the "모두" button; it must restore all six rows, empty the name and extra
        // value, and set fd_name back to 집주인.
        button(&list, QStringLiteral("BitBtn8"))->click();
        QCOMPARE(numsOf(list).size(), 6);
        QCOMPARE(list.textOf(QStringLiteral("h_k")), QStringLiteral("전체"));
        QCOMPARE(list.textOf(QStringLiteral("h_name")), QString());
        QCOMPARE(list.textOf(QStringLiteral("fd_value")), QString());
        QCOMPARE(list.textOf(QStringLiteral("fd_name")), QStringLiteral("집주인"));
    }

    // The search boxes combine with "and"; each is a substring match.
    void search_data()
    {
        // Control names and texts alternate: "h_name", "김" sets the name box to 김.
        QTest::addColumn<QStringList>("settings"); // control, text, control, text, ...
        QTest::addColumn<QStringList>("nums");
        // Names holding 김 are Nums 1, 2 and 6, listed newest first.
        QTest::newRow("name") << QStringList{"h_name", "김"} << QStringList{"6", "2", "1"};
        // 김 and 가족 together leave only Num 2, showing the conditions are joined with "and".
        QTest::newRow("name and relation") << QStringList{"h_name", "김", "h_k", "가족"} << QStringList{"2"};
        QTest::newRow("address") << QStringList{"h_addr", "강남구"} << QStringList{"1"};
        QTest::newRow("home phone") << QStringList{"h_phone", "333"} << QStringList{"3"};
        QTest::newRow("mobile") << QStringList{"h_handphone", "010-5"} << QStringList{"5"};
        // An empty relation entry filters nothing, so all six rows come back.
        QTest::newRow("empty relation entry") << QStringList{"h_k", ""} << QStringList{"6", "5", "4", "3", "2", "1"};
        // The apostrophe in O'N must reach the query as a literal, finding Num 4 without an error
        // message.
        QTest::newRow("quote in a name") << QStringList{"h_name", "O'N"} << QStringList{"4"};
        // With fd_name left on 집주인, the extra value matches the landlord: 박주 finds Nums 1 and 6.
        QTest::newRow("extra field on the landlord") << QStringList{"fd_value", "박주"} << QStringList{"6", "1"};
        // 주인 matches the landlords of 1, 3 and 6; of those only 이민수 (Num 3) has 이 in the name.
        QTest::newRow("extra field and name") << QStringList{"fd_value", "주인", "h_name", "이"} << QStringList{"3"};
        // When fd_name names no known column, the extra value is not applied and every row is
        // listed.
        QTest::newRow("extra field other than a column")
            << QStringList{"fd_name", "아무거나", "fd_value", "박주"} << QStringList{"6", "5", "4", "3", "2", "1"};
        // Unlike the relation box, 전체 typed as the extra value is searched as plain text; no
        // landlord contains it, so nothing is listed.
        QTest::newRow("전체 in the extra value is a word") << QStringList{"fd_value", "전체"} << QStringList{};
    }
    void search()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, nums);
        CustomerList list;
        list.show();
        // Steps through pairs; a trailing control without a text would be skipped.
        for (int i = 0; i + 1 < settings.size(); i += 2)
            list.setTextOf(settings.at(i), settings.at(i + 1));
        list.findChild<QAbstractButton *>(QStringLiteral("sb_find"))->click();
        QCOMPARE(numsOf(list), nums);
        // A failed statement would show a message, so an empty message list means every search
        // ran.
        QVERIFY(env->dialogs->messages.isEmpty());
    }

    // Fills every search box and the extra field, then compares the whole statement text, fixing
    // the order of the conditions and their exact spacing.
    void conditionsInStatementOrder()
    {
        CustomerList list;
        const QStringList boxes = {"h_name",    "h_addr", "h_office",    "h_phone",
                                   "h_o_phone", "h_k",    "h_handphone", "h_house"};
        // Each box gets its own name without the "h_" prefix: h_o_phone receives "o_phone", whose
        // underscore is escaped with a backslash and given an escape clause so like treats it
        // literally.
        for (const QString &b : boxes)
            list.setTextOf(b, b.mid(2));
        // The extra field 주인전화 maps to the ophone column, added last and followed by the default
        // newest-first order.
        list.setTextOf(QStringLiteral("fd_name"), QStringLiteral("주인전화"));
        list.setTextOf(QStringLiteral("fd_value"), QStringLiteral("v"));
        QCOMPARE(list.statement(),
                 QStringLiteral("select * from cust_table.db  where  cname like '%name%'\n"
                                " and caddr like '%addr%'\n and ccompany like '%office%'\n and cphone like '%phone%'\n"
                                " and cophone like '%o\\_phone%' escape '\\'\n and cgwange like '%k%'\n"
                                " and chandphone like '%handphone%'\n and cbld_type like '%house%'\n"
                                " and ophone  like '%v%' order by num desc "));
    }

    // Maps a sort box text to an order clause: the named entries pick their columns, a real column
    // name or column list is used as typed, and anything else (unknown column, free text, a second
    // statement, empty) falls back to newest first.
    void ordering_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        QTest::newRow("등록일") << "등록일"
                                << " order by num desc ";
        QTest::newRow("이름") << "이름"
                              << " order by cname";
        QTest::newRow("핸드폰") << "핸드폰"
                                << " order by chandphone";
        QTest::newRow("집전화") << "집전화"
                                << " order by cphone";
        QTest::newRow("이사일") << "이사일"
                                << " order by cmove_out_date";
        QTest::newRow("입주일") << "입주일"
                                << " order by cmove_into_date";
        QTest::newRow("a column name") << "Caddr"
                                       << " order by Caddr";
        QTest::newRow("a column list") << "cgwange, Num desc"
                                       << " order by cgwange, Num desc";
        QTest::newRow("no such column") << "Caddr2"
                                        << " order by num desc ";
        QTest::newRow("text that is no column") << "아무거나"
                                                << " order by num desc ";
        QTest::newRow("a statement") << "num; delete from cust_table"
                                     << " order by num desc ";
        QTest::newRow("empty") << ""
                               << " order by num desc ";
    }
    // ordering is called statically, without a window, so it depends only on the text given.
    void ordering()
    {
        QFETCH(QString, sort);
        QFETCH(QString, order);
        QCOMPARE(CustomerList::ordering(sort), order);
    }

    // A sort text typed by hand never breaks the search.
    void typedSortText_data()
    {
        // Typing into the sort box's edit field reloads the list at once, with no find click.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("nums");
        QTest::newRow("no column") << "주소순" << QStringList{"6", "5", "4", "3", "2", "1"};
        // chandphone desc orders 010-6, 010-5, 010-3, 010-2, 010-1, then Num 4 with its empty
        // mobile last: 6, 5, 3, 2, 1, 4.
        QTest::newRow("a column") << "chandphone desc" << QStringList{"6", "5", "3", "2", "1", "4"};
    }
    void typedSortText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, nums);
        CustomerList list;
        list.show();
        list.findChild<QComboBox *>(QStringLiteral("dbsort"))->setEditText(typed);
        QCOMPARE(numsOf(list), nums);
        QVERIFY(env->dialogs->messages.isEmpty());
        // The table still holds six rows, so the typed text changed nothing beyond the order.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table")), QStringLiteral("6"));
    }

    // Ascending orders for two fixed entries: by mobile, Num 4's empty text comes first, then
    // 010-1 to 010-6; by home phone, 02-111, 02-222, 032-444, 042-555, 051-333, 062-666 gives 1,
    // 2, 4, 5, 3, 6.
    void sortBoxOrders_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("nums");
        QTest::newRow("핸드폰") << "핸드폰" << QStringList{"4", "1", "2", "3", "5", "6"};
        QTest::newRow("집전화") << "집전화" << QStringList{"1", "2", "4", "5", "3", "6"};
    }
    void sortBoxOrders()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, nums);
        CustomerList list;
        list.show();
        auto *sort = list.findChild<QComboBox *>(QStringLiteral("dbsort"));
        // Choosing an entry by index reloads the list without a find click.
        sort->setCurrentIndex(sort->findText(entry));
        QCOMPARE(numsOf(list), nums);
    }

    // A title click orders by that column and leaves its name in the sort box for the next search.
    void titleClickKeepsTheOrder()
    {
        CustomerList list;
        list.show();
        // The address column is found by its title, so the test does not depend on where that
        // column sits.
        int addrColumn = -1;
        for (int i = 0; i < list.model()->columnCount(); ++i)
            if (list.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("주소"))
                addrColumn = i;
        QVERIFY(addrColumn >= 0);
        QHeaderView *header = list.grid()->horizontalHeader();
        // Clicks five pixels into the title section, well inside it, so the click cannot land on
        // the neighbouring section or a resize edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(addrColumn) + 5, header->height() / 2));
        // The box shows the title; the statement sorts by its column.
        QCOMPARE(list.textOf(QStringLiteral("dbsort")), QStringLiteral("주소"));
        QVERIFY(list.statement().endsWith(QStringLiteral(" order by Caddr")));
        // Expected order comes from sorting kRows by address with QString's comparison: 경기 (2), 광주
        // (6), 대전 (5), 부산 (3), 서울 (1), 인천 (4); the 고객 rows among them are 1 then 4.
        QList<const Row *> rows;
        for (const Row &r : kRows)
            rows << &r;
        std::sort(rows.begin(), rows.end(),
                  [](const Row *a, const Row *b) { return QString::fromUtf8(a->addr) < QString::fromUtf8(b->addr); });
        QStringList expected, customersOnly;
        for (const Row *r : rows) {
            expected << QString::number(r->num);
            if (QString::fromUtf8(r->relation) == QStringLiteral("고객"))
                customersOnly << QString::number(r->num);
        }
        QVERIFY(expected != QStringList({"6", "5", "4", "3", "2", "1"})); // differs from the newest-first order
        QCOMPARE(numsOf(list), expected);
        button(&list, QStringLiteral("BitBtn1"))->click(); // "고객"
        // The relation filter runs with the title-chosen order still in the sort box, so the
        // customers come back as 1, 4.
        QCOMPARE(list.textOf(QStringLiteral("dbsort")), QStringLiteral("주소"));
        QCOMPARE(numsOf(list), customersOnly);

        // A second click reverses, with the title's arrow turned.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(addrColumn) + 5, header->height() / 2));
        // The second click reverses the order to 4, 1.
        std::reverse(customersOnly.begin(), customersOnly.end());
        QCOMPARE(numsOf(list), customersOnly);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // The row count label follows the filtered list: two customers give "총 2건".
        QCOMPARE(list.findChild<QLabel *>(QStringLiteral("RowCount"))->text(),
                 QStringLiteral("총 %1건").arg(customersOnly.size()));
    }

    // The window's navigator moves the list's own query; the list comes back on the last one shown.
    void editReturnsToTheLastCustomerShown()
    {
        // Opens the edit window from row 2, Num 4, saves a change, steps forward twice through the
        // list's own query and closes, then checks where the list stands.
        CustomerList list;
        list.show();
        // Newest first, row 2 holds Num 4 (O'Neil).
        list.setCurrentRow(2); // Num 4
        QCOMPARE(currentNum(list), QStringLiteral("4"));
        QString shownFirst, shownLast;
        env->modal->handlers << [&](QDialog *d) {
            auto *w = qobject_cast<CustomerWindow *>(d);
            QVERIFY(w);
            shownFirst = w->textOf(QStringLiteral("Cname"));
            w->setTextOf(QStringLiteral("Cbuseo"), QStringLiteral("총무부"));
            // The yes answer is queued before SaveClick so it is there for any question the save
            // shows.
            env->dialogs->answers = {true};
            w->SaveClick();
            // Two NavNext clicks move from Num 4 to 3 and then 2 in the list's newest-first order,
            // so the last customer shown is 김영희.
            w->findChild<QAbstractButton *>(QStringLiteral("NavNext"))->click();
            w->findChild<QAbstractButton *>(QStringLiteral("NavNext"))->click();
            shownLast = w->textOf(QStringLiteral("Cname"));
            button(w, QStringLiteral("ExitBtn"))->click();
        };
        // A real mouse click on ApartM, so the button's click handling is what opens the window.
        QTest::mouseClick(button(&list, QStringLiteral("ApartM")), Qt::LeftButton);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmCust")});
        QCOMPARE(shownFirst, QStringLiteral("O'Neil"));
        QCOMPARE(sqlValue(QStringLiteral("select Cbuseo from cust_table where Num = 4")), QStringLiteral("총무부"));
        QCOMPARE(shownLast, QStringLiteral("김영희"));
        QCOMPARE(currentNum(list), QStringLiteral("2"));
        // The shared customer query is left on Num 2 as well, not back on Num 4.
        QCOMPARE(env->dm->qry_cust.fieldByName(QStringLiteral("Num")).asString(), QStringLiteral("2"));
    }

    void editOfADeletedCustomerStandsOnTheFirstRow()
    {
        // Row 3 is Num 3; the edit window deletes it, and the list must reload without it and
        // stand on the first row.
        CustomerList list;
        list.show();
        list.setCurrentRow(3);
        env->modal->handlers << [&](QDialog *d) {
            env->dialogs->answers = {true};
            button(d, QStringLiteral("DelCont"))->click();
        };
        // Double-clicking a row opens the edit window, as ApartM does.
        doubleClick(list.grid(), 3);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmCust")});
        QCOMPARE(numsOf(list), (QStringList{"6", "5", "4", "2", "1"}));
        QCOMPARE(list.currentRow(), 0);
    }

    // Registers a new family customer while the list is filtered to 가족; afterwards the same filter
    // runs again with the new customer, Num 7, first.
    void registerShowsTheNewCustomer()
    {
        CustomerList list;
        list.show();
        button(&list, QStringLiteral("BitBtn2"))->click(); // "가족"
        env->modal->handlers << [&](QDialog *d) {
            auto *w = qobject_cast<CustomerWindow *>(d);
            QVERIFY(w);
            // ApartA opens the customer window in Append mode.
            QCOMPARE(w->Mode, QStringLiteral("Append"));
            w->setTextOf(QStringLiteral("Cname"), QStringLiteral("새가족"));
            w->setTextOf(QStringLiteral("CGwange"), QStringLiteral("가족"));
            env->dialogs->answers = {false};
            w->SaveClick();
        };
        button(&list, QStringLiteral("ApartA"))->click();
        // The last search runs again: still only the family, the new one first.
        QCOMPARE(numsOf(list), (QStringList{"7", "2"}));
        QCOMPARE(list.currentRow(), 0);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, yes);
        CustomerList list;
        list.show();
        list.setCurrentRow(1); // Num 5
        // The queued answer feeds the delete question; both branches check the same question text.
        env->dialogs->answers = {yes};
        button(&list, QStringLiteral("ApartD"))->click();
        // The question names the customer, and Enter on it answers 아니요.
        const QString question = QStringLiteral("[박관공 010-5]\n거래처 정보를 삭제 하시겠습니까?");
        QCOMPARE(env->dialogs->messages, QStringList{question});
        // defaultNoQuestions records questions whose default button is 아니요.
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{question});
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table where Num = 5")),
                 yes ? QStringLiteral("0") : QStringLiteral("1"));
        // After yes the list reloads with five rows; after no it still lists six.
        QCOMPARE(numsOf(list).size(), yes ? 5 : 6);
    }

    // With no rows, edit and delete must do nothing: no window opened, no question asked and no
    // row removed.
    void editAndDeleteOnAnEmptyList()
    {
        CustomerList list;
        list.show();
        list.setTextOf(QStringLiteral("h_name"), QStringLiteral("없는 이름"));
        // The click handlers are called directly here rather than through their buttons.
        list.sb_findClick();
        QCOMPARE(list.model()->rowCount(), 0);
        list.ApartMClick();
        list.ApartDClick();
        QVERIFY(env->modal->opened.isEmpty());
        QVERIFY(env->dialogs->messages.isEmpty());
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table")), QStringLiteral("6"));
    }

    // The list sheet reads the rows as the list holds them.
    void printTheRowsListed()
    {
        // The sheet registered under TCustListPrtSrc records the Num of each row the print request
        // offers.
        QStringList printed;
        sheets::registerSheet(QStringLiteral("TCustListPrtSrc"), [&](const PrintRequest &request, QWidget *) {
            QVERIFY(request.rows);
            // request.rows takes the wanted column names and returns one string list per row, in
            // that order.
            for (const QStringList &row : request.rows({QStringLiteral("Num")}))
                printed << row.value(0);
        });
        CustomerList list;
        list.show();
        list.setTextOf(QStringLiteral("h_name"), QStringLiteral("김"));
        list.sb_findClick();
        // The current row is moved to Num 2 before printing, to show printing covers every listed
        // row and leaves the query on the current one.
        list.setCurrentRow(1);
        button(&list, QStringLiteral("ApartP"))->click();
        // The recording sheet captures printed by reference, so it is replaced with one that does
        // nothing before printed goes out of scope.
        sheets::registerSheet(QStringLiteral("TCustListPrtSrc"), [](const PrintRequest &, QWidget *) {});
        // All three 김 rows are printed, newest first, not only the current one.
        QCOMPARE(printed, (QStringList{"6", "2", "1"}));
        QCOMPARE(env->dm->qry_cust.fieldByName(QStringLiteral("Num")).asString(), QStringLiteral("2"));
    }

    // ---- the pick list and the customer lookup of the entry windows ----

    void pickListShowsTheMatches()
    {
        // The search name is set before the pick list is built, which takes it into FindName.
        env->dm->CustSearchName = QStringLiteral("김");
        {
            // The inner block destroys the pick list before the shared fields are checked below.
            FindCustomerList pick;
            QCOMPARE(pick.objectName(), QStringLiteral("TfmFindCustlist"));
            QCOMPARE(pick.windowTitle(), QStringLiteral("고객검색결과"));
            QCOMPARE(pick.size(), QSize(640, 570));
            QCOMPARE(pick.FindName, QStringLiteral("김"));
            pick.show();
            QStringList names;
            for (int row = 0; row < pick.model()->rowCount(); ++row)
                names << pick.model()->value(row, QStringLiteral("Cname"));
            // Sorted before comparing, since the pick list's order is not checked.
            names.sort();
            QCOMPARE(names, (QStringList{"김민수", "김영희", "김철수"}));
            QCOMPARE(pick.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("주소"));
        }
        // Closed without a double click: nothing picked, and the name is forgotten.
        QCOMPARE(env->dm->PickedCustNum, QString());
        QCOMPARE(env->dm->CustSearchName, QString());
    }

    // An empty name, or the word "전체", lists every customer.
    void pickListWithoutAName_data()
    {
        // Both an empty name and 전체 list all six customers.
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("전체") << "전체";
    }
    void pickListWithoutAName()
    {
        QFETCH(QString, name);
        env->dm->CustSearchName = name;
        FindCustomerList pick;
        pick.show();
        QCOMPARE(pick.model()->rowCount(), 6);
    }

    // The pick list hands back the customer picked (and leaves it in the picked fields); closed
    // without a pick it hands back nothing. Enter picks as a double click does.
    void pickListHandsBackThePick_data()
    {
        // The three ways the pick list can close; only the first two pick.
        QTest::addColumn<QString>("how"); // double click, Enter, closed
        QTest::newRow("double click") << "double click";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("closed") << "closed";
    }
    void pickListHandsBackThePick()
    {
        QFETCH(QString, how);
        env->dm->CustSearchName = QStringLiteral("김");
        FindCustomerList pick;
        pick.show();
        // The row is found by name because the order of matches is not fixed.
        const int row = rowOfName(pick.model(), QStringLiteral("김영희"));
        QVERIFY(row >= 0);
        if (how == QLatin1String("double click")) {
            doubleClick(pick.grid(), row);
        } else if (how == QLatin1String("Enter")) {
            // Enter path: the row is made current and the grid focused so the key reaches it.
            pick.setCurrentRow(row);
            pick.grid()->setFocus();
            QTest::keyClick(pick.grid(), Qt::Key_Return);
        } else {
            pick.reject();
        }
        // Every path hides the window.
        QVERIFY(!pick.isVisible());
        if (how == QLatin1String("closed")) {
            QVERIFY(!pick.picked());
            QCOMPARE(env->dm->PickedCustNum, QString());
            return;
        }
        QVERIFY(pick.picked());
        QCOMPARE(pick.picked()->name, QStringLiteral("김영희"));
        QCOMPARE(pick.picked()->phone, QStringLiteral("02-222"));
        QCOMPARE(pick.picked()->mobile, QStringLiteral("010-2"));
        // The picked number is copied to the shared PickedCustNum, which other windows read.
        QCOMPARE(env->dm->PickedCustNum, pick.picked()->num);
        QCOMPARE(env->dm->PickedCustName, QStringLiteral("김영희"));
    }

    // A customer list that cannot read its rows ends the command with the engine's message instead
    // of opening empty.
    void listWithoutDataEnds_data()
    {
        // A list that cannot read its rows is opened with no data folder at all, or with the
        // customer table dropped.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::newRow("book, no data folder") << "TfmCustlist"
                                              << "closed";
        QTest::newRow("book, no customer table") << "TfmCustlist"
                                                 << "dropped";
        QTest::newRow("pick list, no customer table") << "TfmFindCustlist"
                                                      << "dropped";
    }
    void listWithoutDataEnds()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        if (how == QLatin1String("closed"))
            database::close();
        else
            execSql(QStringLiteral("drop table cust_table"));
        bool visible = true;
        // The handler records whether the dialog was visible when the modal seam reached it.
        env->modal->handlers << [&](QDialog *d) { visible = d->isVisible(); };
        // windows::open creates the window by name at 800 by 600 and returns its dialog result.
        const int result = windows::open(window, nullptr, 800, 600);
        QVERIFY(result != QDialog::Accepted);
        QCOMPARE(env->modal->opened, QStringList{window});
        QVERIFY(!visible);
        // Exactly one message: the fixed no-folder text, or the engine's error, which names
        // cust_table.
        QCOMPARE(env->dialogs->messages.size(), 1);
        if (how == QLatin1String("closed"))
            QCOMPARE(env->dialogs->messages.first(), QStringLiteral("데이터 폴더가 열려 있지 않습니다."));
        else
            QVERIFY2(env->dialogs->messages.first().contains(QStringLiteral("cust_table")),
                     qPrintable(env->dialogs->messages.first()));
    }

    // Runs the customer lookup of the listing entry window TfmApt on the name typed in
    // Sales_person, with different home, office and mobile texts beforehand so changes show.
    void entryWindowLookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pick"); // the name double-clicked in the pick list, "" = no pick list
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("result"); // name, home, office, mobile afterwards
        const QString change = QStringLiteral("현 의뢰인정보를 변경하시겠습니까?");
        // No customer holds 홍: one message, and all four fields stay as typed.
        QTest::newRow("no match") << "홍"
                                  << "" << true << QStringList{QStringLiteral("등록된 고객님이 아닙니다.")}
                                  << QStringList{"홍", "02-000", "02-999", "010-000"};
        // Only 이민수 holds 이민: after yes the fields take his name, home 051-333, office empty and
        // mobile 010-3.
        QTest::newRow("one match, yes") << "이민"
                                        << "" << true << QStringList{change}
                                        << QStringList{"이민수", "051-333", "", "010-3"};
        // Answering no to the change question leaves what was typed.
        QTest::newRow("one match, no") << "이민"
                                       << "" << false << QStringList{change}
                                       << QStringList{"이민", "02-000", "02-999", "010-000"};
        // Three names hold 김, so the pick list opens; picking 김영희 still asks before copying her
        // fields.
        QTest::newRow("several, picked") << "김"
                                         << "김영희" << true << QStringList{change}
                                         << QStringList{"김영희", "02-222", "", "010-2"};
        // Closing the pick list without a pick asks nothing and changes nothing.
        QTest::newRow("several, closed") << "김"
                                         << "" << true << QStringList{}
                                         << QStringList{"김", "02-000", "02-999", "010-000"};
    }
    void entryWindowLookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pick);
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, result);
        // The listing windows are registered so windows::create can build TfmApt by name.
        registerListingWindows();
        // The window has no parent; the unique_ptr owns and deletes it.
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *entry = qobject_cast<EntryWindow *>(d.get());
        QVERIFY(entry);
        entry->FormShow();
        const QStringList owner = {"Sales_person", "Sales_pnum", "Sales_onum", "Sales_cnum"};
        const QStringList before = {typed, "02-000", "02-999", "010-000"};
        // The four fields get the typed name and the fixed phones in the order of owner.
        for (int i = 0; i < 4; ++i)
            entry->setTextOf(owner.at(i), before.at(i));
        // Whether the pick list opens is decided by the data: 김 is the only typed text with
        // several matches.
        const bool several = typed == QStringLiteral("김");
        // The pick list handler is installed only when it is expected, so an unexpected pick list
        // would show up in modal->opened.
        if (several)
            env->modal->handlers << [&](QDialog *window) {
                auto *list = qobject_cast<FindCustomerList *>(window);
                QVERIFY(list);
                if (pick.isEmpty()) {
                    window->reject();
                    return;
                }
                const int row = rowOfName(list->model(), pick);
                QVERIFY(row >= 0);
                doubleClick(list->grid(), row);
                QVERIFY(!window->isVisible());
            };
        env->dialogs->answers = {yes};
        entry->custSearch(false);
        QCOMPARE(env->modal->opened, several ? QStringList{QStringLiteral("TfmFindCustlist")} : QStringList());
        QCOMPARE(env->dialogs->messages, messages);
        QStringList after;
        for (const QString &c : owner)
            after << entry->textOf(c);
        QCOMPARE(after, result);
        // The shared search name ends empty when the pick list ran, since closing it forgets the
        // name; otherwise it keeps the typed text.
        QCOMPARE(env->dm->CustSearchName, several ? QString() : typed);
    }

private:
    // Scripted environment built in init and dropped in cleanup; through it the tests script modal
    // windows and dialog answers, read shown messages and reach the shared data fields.
    std::unique_ptr<TestEnv> env;
};

// Builds the test program's main, which runs each private slot between init and cleanup.
QTEST_MAIN(TestCustomerList)
#include "test_customer_list.moc"
