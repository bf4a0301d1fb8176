// The listing list windows driven end to end on small data folders: filters, state rules, sorting,
// the "전 체" reset, deleting, and the entry-window protocol through "등 록" and "수 정"; then every
// one of the 33 lists on the demonstration data.
#include "browse/list_statement.h"
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/kinds.h"
#include "catalogue/list_catalogue.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/db_error.h"
#include "listings/entry_window.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "support/typing.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

// Stores one listing as the shared helper does, with a top floor and an owner's mobile besides.
void addFullListing(qint64 id, const Fields &fields = {})
{
    // Each listing gets a top floor of 25 and a mobile number beginning with 010, and the caller's
    // fields are appended after those two. The contact search in allResetsFiltersKeepsSort finds
    // listing 1 through that mobile number.
    addListing(id, Fields{{"Bld_hi_layer", "25"}, {"Sales_cnum", "010-1234-5678"}} + fields);
}

int storedRows(const QString &where = QString())
{
    // Counts rows straight from mamul_table rather than through the list's query, so the result is
    // what is stored whatever the grid shows. The condition is pasted in as raw SQL, and an empty
    // one counts every row.
    return sqlValue(QStringLiteral("select count(*) from mamul_table") +
                    (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

std::unique_ptr<ListWindow> openList(const QString &name)
{
    // qobject_cast yields null when the registry's window is not a ListWindow, and callers check
    // for that with QVERIFY.
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(name, nullptr)));
    if (w)
        w->show(); // runs FormShow, as when the main window opens it
    return w;
}

void fetchAll(ListWindow *w)
{
    // The model may fetch rows lazily, so rowCount is only complete once canFetchMore reports
    // nothing left.
    while (w->model()->canFetchMore(QModelIndex()))
        w->model()->fetchMore(QModelIndex());
}

// The Id_seq of every row of the grid, in grid order.
QList<qint64> shownIds(ListWindow *w)
{
    // Fetches everything first so that the ids cover the whole result, not just the first batch.
    fetchAll(w);
    QList<qint64> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        ids << w->model()->idSeqAt(r);
    return ids;
}

// A column of the list query for every row of the grid (also columns the grid does not show).
QStringList shownValues(ListWindow *w, const QString &field)
{
    fetchAll(w);
    // Reads the shared list query directly and moves its cursor to each grid row in turn. This
    // relies on grid row r being query record r, and it leaves the cursor on the last row.
    SqlQuery &q = dataModule()->qry_mamul;
    QStringList out;
    for (int r = 0; r < w->model()->rowCount(); ++r) {
        q.moveTo(r);
        out << q.fieldByName(field).asString();
    }
    return out;
}

int columnTitled(ListWindow *w, const QString &title)
{
    // The first column whose header matches wins, and -1 means no column carries the title.
    for (int c = 0; c < w->model()->columnCount(); ++c)
        if (w->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            return c;
    return -1;
}

// The texts the grid shows in the column with this title.
QStringList shownTexts(ListWindow *w, const QString &title)
{
    fetchAll(w);
    // Reads the model's display texts, which are formatted values such as grouped amounts, unlike
    // shownValues which reads raw query fields.
    const int c = columnTitled(w, title);
    QStringList out;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        out << w->model()->data(w->model()->index(r, c), Qt::DisplayRole).toString();
    return out;
}

QStringList sorted(QStringList list)
{
    // The list is taken by value, so the caller's copy keeps its order; used to compare contents
    // when row order is not under test.
    list.sort();
    return list;
}

QComboBox *sortBox(ListWindow *w)
{
    // The sort choice box is found by its object name, so renaming that widget breaks every sort
    // test.
    return w->findChild<QComboBox *>(QStringLiteral("dbsort"));
}

void chooseSort(ListWindow *w, const QString &choice)
{
    QComboBox *box = sortBox(w);
    // findText needs an exact match. A QVERIFY2 failure here is recorded but only returns from
    // this helper, and the calling test goes on.
    const int i = box->findText(choice);
    QVERIFY2(i >= 0, qPrintable(choice));
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted by hand to run the window's reaction as if the user had picked the item.
    emit box->activated(i);
}

void press(QWidget *window, const QString &button)
{
    // Any QAbstractButton counts, push or tool button alike, found by object name. click() emits
    // clicked at once, so the button's handler has run by the time this returns.
    auto *b = window->findChild<QAbstractButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

void selectId(ListWindow *w, qint64 id)
{
    // rowOf gives a negative row when the listing is not in the grid, and that is caught before
    // the cursor moves.
    const int row = w->model()->rowOf(id);
    QVERIFY(row >= 0);
    w->setCurrentRow(row);
    QCOMPARE(w->model()->idSeqAt(w->currentRow()), id);
}

// Fills what the apartment sale entry window requires.
void fillApartment(EntryWindow *e, const QString &name, const QString &price)
{
    // These six fields are the ones the apartment sale entry window requires; the price is passed
    // in as typed text.
    e->setTextOf(QStringLiteral("Add_district"), QStringLiteral("강남구"));
    e->setTextOf(QStringLiteral("Add_town"), QStringLiteral("역삼동"));
    e->setTextOf(QStringLiteral("Bld_nme"), name);
    e->setTextOf(QStringLiteral("Bld_degree"), QStringLiteral("105"));
    e->setTextOf(QStringLiteral("Gnd_png"), QStringLiteral("32"));
    e->setTextOf(QStringLiteral("Sales_amt"), price);
}

// Fills what an entry window requires, whatever its kind.
void fillRequired(EntryWindow *e)
{
    // Walks the entry window's checks and fills each checked column with a value it accepts.
    // Amount, area and number inputs get "33", the address parts and Obj_kubun2 get real names,
    // and anything else gets "값". The input spec may be null when a checked column has no input,
    // and then only the column name decides.
    for (const CheckSpec &c : e->spec().checks) {
        const InputSpec *in = e->spec().input(c.column);
        QString value = QStringLiteral("값");
        if (in && (in->kind == QLatin1String("amount") || in->kind == QLatin1String("area") ||
                   in->kind == QLatin1String("number")))
            value = QStringLiteral("33");
        else if (c.column == QLatin1String("Add_city"))
            value = QStringLiteral("서울");
        else if (c.column == QLatin1String("Add_district"))
            value = QStringLiteral("강남구");
        else if (c.column == QLatin1String("Add_town"))
            value = QStringLiteral("역삼동");
        else if (c.column == QLatin1String("Obj_kubun2"))
            value = QStringLiteral("월세");
        e->setTextOf(c.column, value);
    }
}

// The value Obj_kind holds for a listing of the kind a list window shows.
QString kindShownBy(const ListWindowSpec &spec)
{
    // Returns the first kind whose sale or lease list is this window. Its objKind is used when
    // set; otherwise BIL maps to "다세대" and any other code maps to "학원". No matching kind gives an
    // empty string.
    for (const Kind &k : kinds::all()) {
        if (k.saleList != spec.name && k.leaseList != spec.name)
            continue;
        if (!k.objKind.isEmpty())
            return k.objKind;
        return k.code == QLatin1String("BIL") ? QStringLiteral("다세대") : QStringLiteral("학원");
    }
    return QString();
}

QString dealOf(const ListWindowSpec &spec)
{
    // Any deal other than "lease" is treated as a sale here, giving "매매".
    return spec.deal == QLatin1String("lease") ? QStringLiteral("임대") : QStringLiteral("매매");
}

} // namespace

// Each private slot is a test. QTest runs init before and cleanup after every one, and a slot
// ending in _data supplies the rows for the test of the same name.
class TestListWindow : public QObject {
    Q_OBJECT
private slots:
    // Every test gets a fresh environment and data folder. Only everyWindowOnDemoData asks
    // newDataFolder for the demonstration data; the others add their own listings.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder(QStringLiteral("office/data"),
                           QTest::currentTestFunction() == QByteArray("everyWindowOnDemoData"));
        // Registration lets windows::create and windows::open find the entry windows and the list
        // windows by name.
        registerListingWindows();
        registerListWindows();
    }
    // Dropping the environment tears down its data folder and scripted dialogs, so no state leaks
    // into the next test.
    void cleanup() { env.reset(); }

    // Each row gives the office setting, the text put into the state box, and the states the grid
    // should then show.
    void activeStates_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("states");
        const QStringList active = {"일반", "추천", "급매", "기타"};
        const QStringList all = {"일반", "추천", "급매", "기타", "계약", "보류", "삭제"};
        QTest::newRow("YES, all") << "YES"
                                  << "전체" << active;
        // An empty ActiveStatesOnly acts like "YES": contracted, on-hold and deleted listings stay
        // hidden.
        QTest::newRow("empty setting counts as on") << ""
                                                    << "전체" << active;
        QTest::newRow("NO, all") << "NO"
                                 << "전체" << all;
        QTest::newRow("YES, deleted chosen") << "YES"
                                             << "삭제" << QStringList{"삭제"};
        QTest::newRow("NO, contracted chosen") << "NO"
                                               << "계약" << QStringList{"계약"};
    }
    // "전체" in the state box hides contracted, on-hold and deleted listings only while the office
    // setting is on.
    void activeStates()
    {
        QFETCH(QString, setting);
        QFETCH(QString, box);
        QFETCH(QStringList, states);
        const QStringList all = {"일반", "추천", "급매", "기타", "계약", "보류", "삭제"};
        // One listing per state, with ids 1 to 7 in the order of all.
        for (int i = 0; i < all.size(); ++i)
            addFullListing(i + 1, {{"Obj_state", all.at(i)}});
        // This contracted listing is a lease, so the sale list must never show it. That is why the
        // "계약" rows still expect exactly one "계약".
        addFullListing(20, {{"Obj_state", "계약"}, {"Obj_kubun1", "임대"}}); // another list's
        // The setting is written into the data module before the window opens and searches.
        env->dm->ActiveStatesOnly = setting;
        auto w = openList(QStringLiteral("TfmAPTList"));
        w->setTextOf(QStringLiteral("obj_state"), box);
        // Calls the search slot directly instead of clicking its button.
        w->SpeedButton1Click();
        QCOMPARE(sorted(shownTexts(w.get(), QStringLiteral("상태"))), sorted(states));
    }

    // Amounts read with their thousands grouped; an area's square metres show on its cell.
    void amountsAndAreasInTheGrid()
    {
        // 185000 must show as "185,000". Listing 2 checks that a zero amount shows "0" rather than
        // blank, and that an empty area gives no tip.
        addFullListing(1, {{"Sales_amt", "185000"}, {"Gnd_png", "25.7034"}});
        addFullListing(2, {{"Sales_amt", "0"}, {"Gnd_png", ""}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        QVERIFY(w);
        QCOMPARE(sorted(shownTexts(w.get(), QStringLiteral("매매가"))), QStringList({"0", "185,000"}));
        const int area = columnTitled(w.get(), QStringLiteral("평형"));
        QVERIFY(area >= 0);
        QStringList tips;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            tips << w->model()->data(w->model()->index(r, area), Qt::ToolTipRole).toString();
        // 25.7034 평 times about 3.3058 ㎡ per 평 gives the 84.97㎡ tip; the listing with no area gets
        // an empty tip.
        QCOMPARE(sorted(tips), QStringList({"", "84.97㎡"}));
    }

    void priceBounds_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("prices");
        // One bound alone matches that exact price, so "upper bound only" 5000 finds 5000 and not
        // 3000 or 4999.
        QTest::newRow("upper bound only") << ""
                                          << "5000" << QStringList{"5,000"};
        QTest::newRow("lower bound only") << "5000"
                                          << "" << QStringList{"5,000"};
        // Both bounds are inclusive: 4999 to 5001 keeps all three prices in between.
        QTest::newRow("both") << "4999"
                              << "5001" << QStringList{"4,999", "5,000", "5,001"};
        QTest::newRow("neither") << ""
                                 << "" << QStringList{"3,000", "4,999", "5,000", "5,001", "7,000"};
        // Bounds written in the office's style are read as numbers. "3천" becomes 3000 and
        // "5,000만원" becomes 5000, so 3000, 4999 and 5000 are found.
        QTest::newRow("as the office writes them") << "3천"
                                                   << "5,000만원" << QStringList{"3,000", "4,999", "5,000"};
    }
    // A single price bound means that very price, not "up to" or "from".
    void priceBounds()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, prices);
        const QStringList stored = {"3000", "4999", "5000", "5001", "7000"};
        for (int i = 0; i < stored.size(); ++i)
            addFullListing(i + 1, {{"Sales_amt", stored.at(i)}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        w->setTextOf(QStringLiteral("sales_amt1"), from);
        w->setTextOf(QStringLiteral("sales_amt2"), to);
        // Pressing the real button, not calling the slot, also covers the button's connection to
        // the search.
        press(w.get(), QStringLiteral("SpeedButton1"));
        QCOMPARE(sorted(shownTexts(w.get(), QStringLiteral("매매가"))), sorted(prices));
    }

    void requestsNeverListed_data()
    {
        QTest::addColumn<QString>("name");
        // Only lists whose deal is sale or lease get a row; lists of other deals in the catalogue
        // are skipped.
        for (const ListWindowSpec &s : catalogue::listWindows())
            if (s.deal == QLatin1String("sale") || s.deal == QLatin1String("lease"))
                QTest::newRow(qPrintable(s.name)) << s.name;
    }
    // A buyer's or tenant's request is a listing row of its own deal type: no list of listings
    // shows it, even when everything else about it matches.
    void requestsNeverListed()
    {
        QFETCH(QString, name);
        const ListWindowSpec &spec = *catalogue::listWindow(name);
        const QString kind = kindShownBy(spec);
        QVERIFY(!kind.isEmpty());
        // Listing 1 is an ordinary listing of the window's kind and deal. Listing 2 differs only
        // by its Obj_kubun1 "매수임차" and must never appear.
        addFullListing(1, {{"Obj_kind", kind}, {"Obj_kubun1", dealOf(spec)}, {"Obj_kubun2", "전세"}});
        addFullListing(2, {{"Obj_kind", kind}, {"Obj_kubun1", "매수임차"}, {"Obj_kubun2", "전세"}});
        auto w = openList(name);
        QVERIFY(w);
        QCOMPARE(shownIds(w.get()), QList<qint64>{1});
        // BitBtn1Click is the "전 체" reset; with every filter cleared the request still stays out.
        w->BitBtn1Click();
        QCOMPARE(shownIds(w.get()), QList<qint64>{1});
    }

    void villaKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("kinds");
        const QStringList villas = {"빌라", "다세대", "연립"};
        QTest::newRow("sale, empty box") << "TfmBILList"
                                         << "" << villas;
        QTest::newRow("sale, 전체") << "TfmBILList"
                                    << "전체" << villas;
        QTest::newRow("sale, 다세대") << "TfmBILList"
                                      << "다세대" << QStringList{"다세대"};
        QTest::newRow("lease, empty box") << "TfmBILLentList"
                                          << "" << villas;
    }
    // The villa lists have no kind in their base condition: an empty kind box still keeps them to
    // villas, multi-household houses and row houses.
    void villaKinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QStringList, kinds);
        const ListWindowSpec &spec = *catalogue::listWindow(name);
        // "빌라트" begins with "빌라" yet must not be found, so the villa match is on whole values and
        // not prefixes; "아파트" and "단독주택" must be kept out too.
        const QStringList stored = {"빌라", "다세대", "연립", "아파트", "단독주택", "빌라트"};
        for (int i = 0; i < stored.size(); ++i)
            addFullListing(i + 1, {{"Obj_kind", stored.at(i)}, {"Obj_kubun1", dealOf(spec)}});
        auto w = openList(name);
        w->setTextOf(QStringLiteral("obj_kind"), box);
        // The kind box must hold the text as set, even when empty, before the search runs.
        QCOMPARE(w->textOf(QStringLiteral("obj_kind")), box);
        w->SpeedButton1Click();
        // Obj_kind is read from the query fields, so the check holds even if the grid shows no
        // kind column.
        QCOMPARE(sorted(shownValues(w.get(), QStringLiteral("Obj_kind"))), sorted(kinds));
    }

    void floorRanges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("floors");
        // The "B1 only" row gives a bound that is no number. A single bound still means that exact
        // value, so only "B1" is found and no numeric comparison is attempted.
        QTest::newRow("apartment 2~10") << "TfmAPTList"
                                        << "bld_layer"
                                        << "2"
                                        << "10" << QStringList{"2", "5", "10"};
        QTest::newRow("apartment 5 only") << "TfmAPTList"
                                          << "bld_layer"
                                          << "5"
                                          << "" << QStringList{"5"};
        QTest::newRow("apartment B1 only") << "TfmAPTList"
                                           << "bld_layer"
                                           << ""
                                           << "B1" << QStringList{"B1"};
        // The house list filters on bld_hi_layer, the storey count, instead of the floor column
        // the apartment list uses.
        QTest::newRow("house storeys 2~10") << "TfmDANList"
                                            << "bld_hi_layer"
                                            << "2"
                                            << "10" << QStringList{"2", "5", "10"};
    }
    // Floors are stored as text; a range of whole numbers still compares them as numbers, so
    // 2~10 finds floors 5 and 10 (as text, "5" > "10" and nothing would be found).
    void floorRanges()
    {
        QFETCH(QString, name);
        QFETCH(QString, column);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, floors);
        const ListWindowSpec &spec = *catalogue::listWindow(name);
        // "1" and "12" lie just outside 2~10, and "B1" is not a number, so none of these three
        // should turn up in the range rows.
        const QStringList stored = {"1", "2", "5", "10", "12", "B1"};
        for (int i = 0; i < stored.size(); ++i)
            addFullListing(i + 1, {{"Obj_kind", kindShownBy(spec)}, {column, stored.at(i)}});
        auto w = openList(name);
        // The range controls are named after the column with "1" for the lower bound and "2" for
        // the upper one.
        w->setTextOf(column + QStringLiteral("1"), from);
        w->setTextOf(column + QStringLiteral("2"), to);
        QCOMPARE(w->textOf(column + QStringLiteral("1")), from);
        w->SpeedButton1Click();
        QCOMPARE(sorted(shownValues(w.get(), column)), sorted(floors));
    }

    void apostrophes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("found");
        // Each row names the control typed into, the typed text, the column read back and the only
        // values expected.
        QTest::newRow("owner name") << "fd_value"
                                    << "O'Neil"
                                    << "Sales_person" << QStringList{"O'Neil"};
        // A fragment containing the apostrophe matches as a substring of the stored name, and only
        // the listing that has the apostrophe.
        QTest::newRow("part of owner name") << "fd_value"
                                            << "'N"
                                            << "Sales_person" << QStringList{"O'Neil"};
        QTest::newRow("apartment name") << "Bld_nme"
                                        << "King's"
                                        << "Bld_nme" << QStringList{"King's Court"};
        // "x'1" must find "X'12" and not "X1" or "X12". The note number search is a substring
        // match without regard to letter case, and it keeps the apostrophe.
        QTest::newRow("note number") << "fd_value"
                                     << "x'1"
                                     << "C1" << QStringList{"X'12"};
    }
    // What is typed is searched for as typed: an apostrophe neither breaks the statement nor
    // changes what it finds.
    void apostrophes()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QStringList, found);
        // The three listings differ only by the apostrophe or by length, so a search that dropped
        // or mangled the apostrophe would find a different set.
        addFullListing(1, {{"Sales_person", "O'Neil"}, {"Bld_nme", "King's Court"}, {"C1", "X'12"}});
        addFullListing(2, {{"Sales_person", "ONeil"}, {"Bld_nme", "Kings Court"}, {"C1", "X12"}});
        addFullListing(3, {{"Sales_person", "Neil"}, {"Bld_nme", "King"}, {"C1", "X1"}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        // The note number row first switches the field box to "노트번호", so fd_value searches that
        // column.
        if (QTest::currentDataTag() == QByteArray("note number"))
            w->setTextOf(QStringLiteral("fd_name"), QStringLiteral("노트번호"));
        auto *edit = qobject_cast<QLineEdit *>(w->control(control));
        QVERIFY(edit);
        edit->setFocus();
        // The text is sent key by key through the edit, and the next line checks that the edit
        // kept it unchanged.
        typeText(edit, typed);
        QCOMPARE(edit->text(), typed);
        press(w.get(), QStringLiteral("SpeedButton1"));
        // Compared in order and not sorted, since exactly one row is expected.
        QCOMPARE(shownValues(w.get(), column), found);
    }

    void titleClicks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sortText");
        QTest::addColumn<QStringList>("keys");
        // Each row gives a grid title, the text the statement must end its order-by with, and the
        // stored columns that decide the expected order.
        QTest::newRow("주소") << "주소"
                              << "add_city,add_district,add_town,addr_number"
                              << QStringList{"Add_city", "Add_district", "Add_town", "Addr_number"};
        QTest::newRow("연락처") << "연락처"
                                << "sales_cnum" << QStringList{"Sales_cnum"};
        QTest::newRow("층수") << "층수"
                              << "bld_layer,bld_hi_layer" << QStringList{"Bld_layer", "Bld_hi_layer"};
        QTest::newRow("매매가") << "매매가"
                                << "Sales_amt" << QStringList{"Sales_amt"};
    }
    // A click on a grid title sorts by that column (the calculated ones by the columns behind
    // them), and the sort box shows the title's caption.
    void titleClicks()
    {
        QFETCH(QString, title);
        QFETCH(QString, sortText);
        QFETCH(QStringList, keys);
        // Five listings whose key columns never tie completely. Listing 2 has an empty mobile
        // number and a landline, so it sorts first under "연락처", which orders by sales_cnum alone.
        const QList<Fields> rows = {
            {{"Add_city", "서울"},
             {"Add_district", "강남구"},
             {"Add_town", "역삼동"},
             {"Addr_number", "10"},
             {"Sales_cnum", "010-3333-0000"},
             {"Bld_layer", "3"},
             {"Bld_hi_layer", "15"},
             {"Sales_amt", "30000"}},
            {{"Add_city", "경기"},
             {"Add_district", "분당구"},
             {"Add_town", "정자동"},
             {"Addr_number", "5"},
             {"Sales_cnum", ""},
             {"Sales_pnum", "02-111-1111"},
             {"Bld_layer", "12"},
             {"Bld_hi_layer", "20"},
             {"Sales_amt", "9000"}},
            {{"Add_city", "서울"},
             {"Add_district", "강남구"},
             {"Add_town", "대치동"},
             {"Addr_number", "7"},
             {"Sales_cnum", "010-1111-0000"},
             {"Bld_layer", "3"},
             {"Bld_hi_layer", "10"},
             {"Sales_amt", "120000"}},
            {{"Add_city", "부산"},
             {"Add_district", "해운대구"},
             {"Add_town", "우동"},
             {"Addr_number", "3"},
             {"Sales_cnum", "010-2222-0000"},
             {"Bld_layer", "7"},
             {"Bld_hi_layer", "25"},
             {"Sales_amt", "75000"}},
            {{"Add_city", "서울"},
             {"Add_district", "서초구"},
             {"Add_town", "반포동"},
             {"Addr_number", "1"},
             {"Sales_cnum", "010-9999-0000"},
             {"Bld_layer", "1"},
             {"Bld_hi_layer", "5"},
             {"Sales_amt", "8000"}},
        };
        for (int i = 0; i < rows.size(); ++i)
            addFullListing(i + 1, rows.at(i));
        // The order expected: the key columns as the engine compares them (text, or amounts as numbers).
        auto key = [&](int i, const QString &column) {
            for (const auto &f : rows.at(i))
                if (f.first == column)
                    return f.second;
            return QString();
        };
        QList<qint64> expected = {1, 2, 3, 4, 5};
        // The keys are compared in turn and the first one that differs decides; Sales_amt compares
        // as integers and the rest as text. Under "층수", Bld_layer "1", "12", "3", "3", "7" sort as
        // text to ids 5, 2, then 1 and 3, then 4. The tie between 1 and 3 goes to Bld_hi_layer,
        // where "10" < "15", giving 5, 2, 3, 1, 4.
        std::sort(expected.begin(), expected.end(), [&](qint64 a, qint64 b) {
            for (const QString &k : keys) {
                const QString x = key(int(a - 1), k), y = key(int(b - 1), k);
                if (x == y)
                    continue;
                if (k == QLatin1String("Sales_amt"))
                    return x.toInt() < y.toInt();
                return x < y;
            }
            return false;
        });

        auto w = openList(QStringLiteral("TfmAPTList"));
        // The horizontal header receives the clicks, and its sort arrow is checked below.
        QHeaderView *header = w->grid()->horizontalHeader();
        const int column = columnTitled(w.get(), title);
        QVERIFY(column >= 0);
        // Scrolling makes sure the section is on screen; otherwise sectionViewportPosition could
        // point outside the viewport and the click would miss.
        w->grid()->scrollTo(w->model()->index(0, column));
        // Clicks the middle of the section in viewport coordinates, just as a user would, so the
        // header's own click handling is exercised.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        // The box shows the title clicked; the statement sorts by the columns behind it.
        QCOMPARE(sortBox(w.get())->currentText(), title);
        // The statement ends with the order-by of the column or columns behind the title, in lower
        // case as given in sortText.
        QVERIFY(w->statement().endsWith(QStringLiteral(" order by ") + sortText));
        QCOMPARE(shownIds(w.get()), expected);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        // A second click reverses the order, with the arrow turned.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
        QCOMPARE(sortBox(w.get())->currentText(), title);
        // Every sort column gets its own " desc", for example "bld_layer desc,bld_hi_layer desc".
        QStringList descending = sortText.split(QLatin1Char(','));
        for (QString &c : descending)
            c += QStringLiteral(" desc");
        QVERIFY2(w->statement().endsWith(QStringLiteral(" order by ") + descending.join(QLatin1Char(','))),
                 qPrintable(w->statement()));
        // Reversing the expected order is enough because no two listings here tie on every key.
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(shownIds(w.get()), expected);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

        // A choice in the sort box takes over and the arrow goes.
        sortBox(w.get())->setEditText(ListStatement::kNoSort);
        w->dbsortChange();
        QVERIFY(!header->isSortIndicatorShown());
        QVERIFY(!w->statement().contains(QStringLiteral(" desc,")));
    }

    // "전 체" empties every filter but keeps the chosen sort order.
    void allResetsFiltersKeepsSort()
    {
        // Listing 3 is contracted and does not appear below, and listing 2 lies in another city.
        addFullListing(1, {{"Sales_amt", "30000"}});
        addFullListing(2, {{"Sales_amt", "10000"}, {"Add_city", "경기"}, {"Bld_nme", "자이"}});
        addFullListing(3, {{"Sales_amt", "20000"}, {"Obj_state", "계약"}});
        addFullListing(4, {{"Sales_amt", "5000"}, {"Sales_person", "이미경"}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        chooseSort(w.get(), QStringLiteral("매매가"));
        // Ascending by price: 5000 (4), 10000 (2), 30000 (1).
        QCOMPARE(shownIds(w.get()), (QList<qint64>{4, 2, 1}));
        // Every filter gets a value that listing 1 matches. Listing 2 fails on city and listing 4
        // on price, because a lone lower bound of 30000 means exactly 30000.
        w->setTextOf(QStringLiteral("Add_city"), QStringLiteral("서울"));
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("래미안"));
        w->setTextOf(QStringLiteral("sales_amt1"), QStringLiteral("30000"));
        w->setTextOf(QStringLiteral("bld_layer1"), QStringLiteral("5"));
        w->setTextOf(QStringLiteral("obj_state"), QStringLiteral("일반"));
        w->setTextOf(QStringLiteral("fd_name"), QStringLiteral("의뢰인핸드폰"));
        w->setTextOf(QStringLiteral("fd_value"), QStringLiteral("010"));
        w->SpeedButton1Click();
        QCOMPARE(shownIds(w.get()), QList<qint64>{1});

        // BitBtn1 is the "전 체" button.
        press(w.get(), QStringLiteral("BitBtn1"));
        // Address boxes return to their "all" placeholders, the state box to "전체", and the field
        // box to the owner name.
        QCOMPARE(w->textOf(QStringLiteral("Add_city")), QStringLiteral("전체시도"));
        QCOMPARE(w->textOf(QStringLiteral("Add_district")), QStringLiteral("전체구시군"));
        QCOMPARE(w->textOf(QStringLiteral("Add_town")), QStringLiteral("전체읍면동"));
        QCOMPARE(w->textOf(QStringLiteral("obj_state")), QStringLiteral("전체"));
        QCOMPARE(w->textOf(QStringLiteral("fd_name")), QStringLiteral("의뢰인성명"));
        for (const char *c : {"Bld_nme", "sales_amt1", "bld_layer1", "fd_value"})
            QVERIFY2(w->textOf(QString::fromLatin1(c)).isEmpty(), c);
        // The sort choice survives the reset, so the unfiltered list returns in the same price
        // order as before.
        QCOMPARE(sortBox(w.get())->currentText(), QStringLiteral("매매가"));
        QCOMPARE(shownIds(w.get()), (QList<qint64>{4, 2, 1}));
    }

    void refusedRangeLeavesTheGrid_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        // Both bounds are tried: plain letters in the lower one, and an amount with text attached
        // in the upper one.
        QTest::newRow("letters in a price bound") << "sales_amt1"
                                                  << "abc";
        QTest::newRow("letters in the upper bound") << "sales_amt2"
                                                    << "1억쯤";
    }
    // A search refused for a bound that is no number leaves the grid exactly as it was: the same
    // rows, still readable and openable, the same count; "전 체" then clears the bad text with every
    // other filter and lists everything.
    void refusedRangeLeavesTheGrid()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        for (int id = 1; id <= 4; ++id)
            addFullListing(id, {{"Sales_amt", QString::number(10000 * id)}, {"Room_num", "3"}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        w->setTextOf(QStringLiteral("Room_num"), QStringLiteral("3"));
        w->setTextOf(QStringLiteral("sales_amt1"), QStringLiteral("20000"));
        w->setTextOf(QStringLiteral("sales_amt2"), QStringLiteral("40000"));
        // The bounds 20000 to 40000 list 2, 3 and 4; they are compared as a set because no sort
        // was chosen.
        w->SpeedButton1Click();
        const QList<qint64> listed = shownIds(w.get());
        QCOMPARE(QSet<qint64>(listed.begin(), listed.end()), (QSet<qint64>{2, 3, 4}));
        selectId(w.get(), 3);
        auto *count = w->findChild<QLabel *>(QStringLiteral("RowCount"));
        // The count label's text is kept so the check after the refusal can show it did not
        // change.
        const QString counted = count->text();

        w->setTextOf(control, typed);
        bool refused = false;
        // The refusal comes out of the search slot as a DbError, and its text asks for numbers
        // only in ranges.
        try {
            w->SpeedButton1Click();
        } catch (const DbError &e) {
            refused = e.text().contains(QStringLiteral("범위에는 숫자만 입력하십시오"));
        }
        QVERIFY(refused);
        // The list query must still be open and hold the old result, not an empty or closed one.
        QVERIFY(env->dm->qry_mamul.isOpen());
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(shownIds(w.get()), listed);
        QCOMPARE(w->model()->idSeqAt(w->currentRow()), qint64(3));
        // The grid's data is still readable: row 1's address is not blank.
        QVERIFY(!w->model()->text(1, columnTitled(w.get(), QStringLiteral("주소"))).isEmpty());
        QCOMPARE(count->text(), counted);
        // The window's own found count agrees with the three rows still shown.
        QCOMPARE(w->foundRows(), 3);
        // The row under the cursor is the listing it shows, not an empty one.
        qint64 opened = -1;
        // The handler runs when the entry window is shown modally and records which listing it
        // opened.
        env->modal->handlers << [&](QDialog *d) {
            if (auto *e = qobject_cast<EntryWindow *>(d))
                opened = e->IdSeq;
        };
        // ApartMClick is the "수 정" action for the current row, which must still be listing 3.
        w->ApartMClick();
        QCOMPARE(opened, qint64(3));

        press(w.get(), QStringLiteral("BitBtn1"));
        for (const char *c : {"sales_amt1", "sales_amt2"})
            QVERIFY2(w->textOf(QString::fromLatin1(c)).isEmpty(), c);
        // The reset also removed the Room_num filter, so nothing narrows the list and all four
        // listings come back.
        QVERIFY(!w->statement().contains(QStringLiteral("room_num")));
        QCOMPARE(shownIds(w.get()).size(), 4);
        QCOMPARE(count->text(), QStringLiteral("총 4건"));
    }

    void deleteAsks_data()
    {
        // The answer given to the delete question: Yes or No.
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // "삭 제" asks first, naming the listing; Yes removes it and the list re-opens without it.
    void deleteAsks()
    {
        QFETCH(bool, yes);
        // All three listings carry the helper's default address and building, which is why the
        // question quotes those values for listing 2.
        for (int id = 1; id <= 3; ++id)
            addFullListing(id);
        auto w = openList(QStringLiteral("TfmAPTList"));
        selectId(w.get(), 2);
        // One scripted answer, used by the single question asked.
        env->dialogs->answers = {yes};
        // ApartD is the "삭 제" button.
        press(w.get(), QStringLiteral("ApartD"));
        // The question names the listing, and Enter on it answers 아니요.
        const QString question =
            QStringLiteral("[서울 강남구 역삼동 100-1 래미안 101동]\n매물 정보를 삭제 하시겠습니까?");
        QCOMPARE(env->dialogs->messages, QStringList{question});
        // defaultNoQuestions collects the questions whose default answer is No, so pressing Enter
        // does not delete.
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{question});
        QCOMPARE(storedRows(QStringLiteral("Id_seq = 2")), yes ? 0 : 1);
        QCOMPARE(storedRows(), yes ? 2 : 3);
        // With no sort chosen, higher ids come first: 3, 2, 1, or 3, 1 after the deletion.
        QCOMPARE(shownIds(w.get()), yes ? (QList<qint64>{3, 1}) : (QList<qint64>{3, 2, 1}));
        if (!yes)
            QCOMPARE(w->model()->idSeqAt(w->currentRow()), 2);
    }

    // "등 록" opens the kind's entry window in "Append"; after a save the list re-opens with the
    // new listing in it.
    void registerThroughEntryWindow()
    {
        addFullListing(1);
        auto w = openList(QStringLiteral("TfmAPTList"));
        // Set to "YES" in advance so the check inside the handler shows that opening the entry
        // window puts the flag back to "NO".
        env->dm->SavedFlag = QStringLiteral("YES");
        qint64 shownIdSeq = -1;
        // Everything in the handler happens while the entry window is modal, before ApartA's click
        // returns.
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            QCOMPARE(e->Mode, QStringLiteral("Append"));
            QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
            fillApartment(e, QStringLiteral("새아파트"), QStringLiteral("61000"));
            // No to "go on entering", so the entry window ends after its one save.
            env->dialogs->answers << false;
            press(e, QStringLiteral("SaveButton"));
            // After the save the window holds the new number: 2, one past the highest stored id.
            shownIdSeq = e->IdSeq;
        };
        press(w.get(), QStringLiteral("ApartA"));
        // modal->opened names each window shown modally; the apartment entry window is "TfmApt".
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmApt")});
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("입력을 계속 하시겠습니까?")});
        QCOMPARE(storedRows(), 2);
        QCOMPARE(shownIdSeq, 2);
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table where Id_seq = 2")),
                 QStringLiteral("새아파트"));
        // The re-opened list puts the new listing 2 first, and the cursor stands on it at row 0.
        QCOMPARE(shownIds(w.get()), (QList<qint64>{2, 1}));
        QCOMPARE(w->currentRow(), 0);
        QCOMPARE(shownTexts(w.get(), QStringLiteral("아파트")).first(), QStringLiteral("새아파트"));
        QCOMPARE(shownTexts(w.get(), QStringLiteral("매매가")).first(), QStringLiteral("61,000"));
    }

    // The model path: "등 록", save, Yes to go on, save again, Yes to the same listing twice, No: two
    // listings with consecutive numbers and the same contents, both in the list.
    void appendTwiceThroughList()
    {
        // Listing 7 is the highest stored id, so the new numbers are 8 and 9.
        addFullListing(7, {{"Bld_nme", "기존"}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            fillApartment(e, QStringLiteral("힐스테이트"), QStringLiteral("82000"));
            e->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("박준호"));
            // The answers are queued in the order they will be asked: go on (Yes), save the
            // duplicate (Yes), go on (No).
            env->dialogs->answers << true << true << false;
            press(e, QStringLiteral("SaveButton"));
            // After Yes to going on, the window stays open in Append mode, standing on the listing
            // just saved as 8.
            QVERIFY(e->isVisible());
            QCOMPARE(e->Mode, QStringLiteral("Append"));
            QCOMPARE(e->IdSeq, 8);
            // Saving the same contents again finds listing 8 as a duplicate and asks. Yes stores
            // it as 9, and the final No ends the window.
            press(e, QStringLiteral("SaveButton"));
            QCOMPARE(e->IdSeq, 9);
        };
        press(w.get(), QStringLiteral("ApartA"));
        QCOMPARE(env->dialogs->messages,
                 (QStringList{QStringLiteral("입력을 계속 하시겠습니까?"),
                              QStringLiteral("같은 매물이 이미 있습니다 (번호 8, 일반). 그래도 저장하시겠습니까?"),
                              QStringLiteral("입력을 계속 하시겠습니까?")}));
        QCOMPARE(storedRows(), 3);
        const mamulRecord a = env->dm->ReadListing(8), b = env->dm->ReadListing(9);
        QCOMPARE(a[QStringLiteral("Bld_nme")], QStringLiteral("힐스테이트"));
        // Every column from index 1 onward holds the same value in both stored listings.
        for (int i = 1; i < mamulRecord::kColumns; ++i)
            QCOMPARE(b[i], a[i]);
        // The list re-opens with both new listings above the old one.
        QCOMPARE(shownIds(w.get()), (QList<qint64>{9, 8, 7}));
        // The top two rows both show the owner name typed in the entry window.
        QCOMPARE(shownTexts(w.get(), QStringLiteral("성명")).mid(0, 2), QStringList(2, QStringLiteral("박준호")));
    }

    // "수 정" of a row, a changed price saved: the list re-opens standing on the same listing, even
    // though the new price moved it elsewhere in the order.
    void editStaysOnTheListing()
    {
        // Prices 1000 to 5000 follow the ids, and each building name carries its id.
        for (int id = 1; id <= 5; ++id)
            addFullListing(id,
                           {{"Sales_amt", QString::number(id * 1000)}, {"Bld_nme", QStringLiteral("단지%1").arg(id)}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        chooseSort(w.get(), QStringLiteral("매매가"));
        QCOMPARE(shownIds(w.get()), (QList<qint64>{1, 2, 3, 4, 5}));
        selectId(w.get(), 2);
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            QCOMPARE(e->Mode, QStringLiteral("Edit"));
            QCOMPARE(e->IdSeq, 2);
            QCOMPARE(e->textOf(QStringLiteral("Bld_nme")), QStringLiteral("단지2"));
            // A price of 9000 moves listing 2 from second place to last in the price order.
            e->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("9000"));
            press(e, QStringLiteral("SaveButton"));
        };
        press(w.get(), QStringLiteral("ApartM"));
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmApt")});
        QCOMPARE(sqlValue(QStringLiteral("select Sales_amt from mamul_table where Id_seq = 2")),
                 QStringLiteral("9000"));
        // The new order is 1, 3, 4, 5, 2, and the cursor follows listing 2 to row 4.
        QCOMPARE(shownIds(w.get()), (QList<qint64>{1, 3, 4, 5, 2}));
        QCOMPARE(w->currentRow(), 4);
        QCOMPARE(w->model()->idSeqAt(w->currentRow()), 2);
        // The grid view's current index agrees with the window's current row, not just the
        // model's.
        QCOMPARE(w->grid()->currentIndex().row(), 4);
    }

    void aListingMovedAwaySaysWhere_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("before");
        // A value starting with "To" names a state button pressed in the entry window; any other
        // value is a state typed before saving.
        QTest::addColumn<QString>("move"); // a state typed into the window, or a state button pressed
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillListed");
        // Moving to "계약" or "보류" takes the listing out of the list with a message, while "급매"
        // keeps it listed with no message.
        QTest::newRow("state 계약 typed") << "TfmAPTList"
                                          << "일반"
                                          << "계약"
                                          << "계약일관리로 옮겼습니다" << false;
        QTest::newRow("state 보류 typed") << "TfmAPTList"
                                          << "추천"
                                          << "보류"
                                          << "보류물건관리로 옮겼습니다" << false;
        QTest::newRow("state 급매 typed: it stays") << "TfmAPTList"
                                                    << "일반"
                                                    << "급매"
                                                    << "" << true;
        // The on-hold list and the contract list use the entry window's buttons to move a listing
        // straight to the other state.
        QTest::newRow("on hold, 계약으로") << "TfmdelayList"
                                           << "보류"
                                           << "ToContract"
                                           << "계약일관리로 옮겼습니다" << false;
        QTest::newRow("under contract, 보류로") << "TfmcontractList"
                                                << "계약"
                                                << "ToDelay"
                                                << "보류물건관리로 옮겼습니다" << false;
    }
    // A listing saved into the contract or on-hold state leaves the list it was opened from; the
    // user is told where it went instead of seeing it vanish.
    void aListingMovedAwaySaysWhere()
    {
        QFETCH(QString, list);
        QFETCH(QString, before);
        QFETCH(QString, move);
        QFETCH(QString, message);
        QFETCH(bool, stillListed);
        for (int id = 1; id <= 3; ++id)
            addFullListing(id, {{"Obj_state", before}, {"Cont_date", "2026-12-01"}, {"Cont_end_date", "2027-12-01"}});
        auto w = openList(list);
        QCOMPARE(shownIds(w.get()).size(), 3);
        selectId(w.get(), 2);
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            // The state button is pressed on its own, without SaveButton; the stored state must
            // still change.
            if (move.startsWith(QLatin1String("To"))) {
                press(e, move);
            } else {
                e->setTextOf(QStringLiteral("Obj_state"), move);
                press(e, QStringLiteral("SaveButton"));
            }
        };
        press(w.get(), QStringLiteral("ApartM"));
        // A message appears only when the listing leaves the list, and there is exactly one.
        QCOMPARE(env->dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(shownIds(w.get()).contains(2), stillListed);
        // In every row the stored state ends up different from where it started.
        QVERIFY(sqlValue(QStringLiteral("select Obj_state from mamul_table where Id_seq = 2")) != before);
    }

    void closeWithoutSaving_data()
    {
        // true opens the entry window through "등 록", false through "수 정".
        QTest::addColumn<bool>("append");
        QTest::newRow("등 록") << true;
        QTest::newRow("수 정") << false;
    }
    // Closing the entry window without saving leaves the list, its rows and its cursor as they were.
    void closeWithoutSaving()
    {
        QFETCH(bool, append);
        // Prices follow the ids, so the price sort lists 1 to 5 in order.
        for (int id = 1; id <= 5; ++id)
            addFullListing(id, {{"Sales_amt", QString::number(id * 1000)}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        chooseSort(w.get(), QStringLiteral("매매가"));
        selectId(w.get(), 4);
        // The statement is kept so the check afterwards shows the list was not re-queried with a
        // different one.
        const QString statement = w->statement();
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            // Both values are typed and then discarded by CloseButton without a save.
            e->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("123"));
            e->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("바뀐이름"));
            press(e, QStringLiteral("CloseButton"));
        };
        press(w.get(), append ? QStringLiteral("ApartA") : QStringLiteral("ApartM"));
        QCOMPARE(env->modal->opened.size(), 1);
        // SavedFlag stays "NO", the row count stays 5, and neither typed value reaches the table.
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
        QCOMPARE(storedRows(), 5);
        QCOMPARE(storedRows(QStringLiteral("Sales_amt = 123 or Bld_nme = '바뀐이름'")), 0);
        QCOMPARE(w->statement(), statement);
        // The cursor is still on listing 4, at row 3 of the ascending price order.
        QCOMPARE(w->currentRow(), 3);
        QCOMPARE(w->model()->idSeqAt(w->currentRow()), 4);
        QCOMPARE(shownIds(w.get()), (QList<qint64>{1, 2, 3, 4, 5}));
    }

    // The entry window's navigator walks the rows of the list it was opened from, in the list's order.
    void navigatorWalksTheList()
    {
        // Prices are 5000 minus 1000 per id: listing 1 costs 4000 and listing 4 costs 1000, so
        // ascending price lists 4, 3, 2, 1.
        const QStringList names = {"가", "나", "다", "라"};
        for (int id = 1; id <= 4; ++id)
            addFullListing(id, {{"Bld_nme", names.at(id - 1)}, {"Sales_amt", QString::number(5000 - id * 1000)}});
        auto w = openList(QStringLiteral("TfmAPTList"));
        chooseSort(w.get(), QStringLiteral("매매가")); // 4, 3, 2, 1
        QCOMPARE(shownIds(w.get()), (QList<qint64>{4, 3, 2, 1}));
        // The walk starts on listing 3, at row 1.
        selectId(w.get(), 3);
        QList<qint64> visited;
        QStringList shownNames;
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            // Presses one navigator button, then records the listing shown and its name. Moving
            // saves nothing, so SavedFlag must stay "NO".
            auto step = [&](const char *button) {
                press(e, QString::fromLatin1(button));
                visited << e->IdSeq;
                shownNames << e->textOf(QStringLiteral("Bld_nme"));
                QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
            };
            QCOMPARE(e->IdSeq, 3);
            // From row 1 (listing 3) the walk goes next to 2, next to 1, stays on 1, first to 4,
            // stays on 4, last to 1, prior to 2, and navigate(0) lands on row 0, listing 4.
            step("NavNext");
            step("NavNext");
            step("NavNext"); // already on the last row: stays
            step("NavFirst");
            step("NavPrior"); // already on the first row: stays
            step("NavLast");
            step("NavPrior");
            e->navigate(0);
            visited << e->IdSeq;
            shownNames << e->textOf(QStringLiteral("Bld_nme"));
            press(e, QStringLiteral("CloseButton"));
        };
        press(w.get(), QStringLiteral("ApartM"));
        QCOMPARE(visited, (QList<qint64>{2, 1, 1, 4, 4, 1, 2, 4}));
        QCOMPARE(shownNames, (QStringList{"나", "가", "가", "라", "라", "가", "나", "라"}));
    }

    // A window that saved anything before it closes makes its list re-open, even when its navigator
    // moved afterwards: the new listing is in the list at once.
    void savedThenNavigated_data()
    {
        QTest::addColumn<QString>("list");
        // "신규저장" stores the opened listing as a new one.
        QTest::addColumn<bool>("append"); // "등 록" and save, or "수 정" and "신규저장"
        QTest::newRow("APT 신규저장") << "TfmAPTList" << false;
        QTest::newRow("DAN 신규저장") << "TfmDANList" << false;
        QTest::newRow("GON 신규저장") << "TfmGONList" << false;
        QTest::newRow("DAN lease 등록") << "TfmDANLentList" << true;
        QTest::newRow("SAM lease 등록") << "TfmSAMLentList" << true;
        QTest::newRow("OFT lease 신규저장") << "TfmOFTLentList" << false;
        QTest::newRow("APT lease 등록") << "TfmAPTLentList" << true;
    }
    void savedThenNavigated()
    {
        QFETCH(QString, list);
        QFETCH(bool, append);
        const ListWindowSpec &spec = *catalogue::listWindow(list);
        // Two listings of the window's kind and deal, both monthly rent, so listing 3 will be the
        // next number.
        for (int id = 1; id <= 2; ++id)
            addFullListing(id, {{"Obj_kind", kindShownBy(spec)}, {"Obj_kubun1", dealOf(spec)}, {"Obj_kubun2", "월세"}});
        auto w = openList(list);
        QCOMPARE(shownIds(w.get()).size(), 2);
        env->modal->handlers << [&](QDialog *d) {
            auto *e = qobject_cast<EntryWindow *>(d);
            QVERIFY(e);
            // For "신규저장" the copy matches an existing listing, so the duplicate question comes
            // first and is answered Yes.
            if (!append)
                env->dialogs->answers << true; // the same listing again: store it all the same
            env->dialogs->answers << true;     // go on entering
            if (append) {
                fillRequired(e);
                press(e, QStringLiteral("SaveButton"));
            } else {
                press(e, QStringLiteral("NewSaveButton"));
            }
            // The save produced listing 3, and the navigator is shown on the window after it.
            QCOMPARE(e->IdSeq, 3);
            QVERIFY(e->findChild<QWidget *>(QStringLiteral("mamul_nav"))->isVisibleTo(e));
            // Moving away and back, then closing, must not stop the list from re-opening with the
            // new listing.
            press(e, QStringLiteral("NavLast"));
            press(e, QStringLiteral("NavFirst"));
            press(e, QStringLiteral("CloseButton"));
        };
        press(w.get(), append ? QStringLiteral("ApartA") : QStringLiteral("ApartM"));
        QCOMPARE(env->modal->opened.size(), 1);
        QCOMPARE(storedRows(), 3);
        QVERIFY2(shownIds(w.get()).contains(3), qPrintable(list));
        QStringList asked{QStringLiteral("입력을 계속 하시겠습니까?")};
        // The duplicate question comes before "go on entering" in the "신규저장" rows only.
        if (!append)
            asked.prepend(QStringLiteral("같은 매물이 이미 있습니다 (번호 1, 일반). 그래도 저장하시겠습니까?"));
        QCOMPARE(env->dialogs->messages, asked);
    }

    // A list that cannot read its rows ends the command with the engine's message instead of opening
    // empty.
    void listWithoutDataEnds_data()
    {
        QTest::addColumn<QString>("how");
        // "closed" has no open database; "dropped" has one without the listing table.
        QTest::newRow("no data folder") << "closed";
        QTest::newRow("no listing table") << "dropped";
    }
    void listWithoutDataEnds()
    {
        QFETCH(QString, how);
        // The data is broken before the list is opened.
        if (how == QLatin1String("closed"))
            database::close();
        else
            execSql(QStringLiteral("drop table mamul_table"));
        bool visible = true;
        // The handler records whether the dialog was visible when shown modally. Here it must not
        // be, because the command ended before the list appeared.
        env->modal->handlers << [&](QDialog *d) { visible = d->isVisible(); };
        // windows::open returns the dialog's result code, which must not be Accepted.
        const int result = windows::open(QStringLiteral("TfmAPTList"), nullptr, 800, 600);
        QVERIFY(result != QDialog::Accepted);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmAPTList")});
        QVERIFY(!visible);
        // One message only: a fixed text for a closed folder, or the engine's message naming
        // mamul_table.
        QCOMPARE(env->dialogs->messages.size(), 1);
        if (how == QLatin1String("closed"))
            QCOMPARE(env->dialogs->messages.first(), QStringLiteral("데이터 폴더가 열려 있지 않습니다."));
        else
            QVERIFY2(env->dialogs->messages.first().contains(QStringLiteral("mamul_table")),
                     qPrintable(env->dialogs->messages.first()));
    }

    void everyWindowOnDemoData_data()
    {
        // Titles and sort items are written with "|" between entries and split in the test, and
        // both are compared in order, their counts included.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("sortItems");
        // clang-format off
        QTest::newRow("TfmAPTList") << QStringLiteral("TfmAPTList") << QStringLiteral("아파트 매매 리스트")
            << QStringLiteral("주소|아파트|차수/단지|동수|층수|호수|상태|노트번호|평형|전용|매매가|융자금|보증금|실입주금|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|매매가|등록일|주소|아파트명|차수/단지|동수|층수|호수|실입주금|고객성명|연락처|수정일");
        QTest::newRow("TfmBUNList") << QStringLiteral("TfmBUNList") << QStringLiteral("아파트 분양권 매매 리스트")
            << QStringLiteral("주소|아파트|동수|층수|호수|상태|노트번호|평형|매매가|분양가|분양피|융자금|실입주금|성명|연락처|등록일|수정")
            << QStringLiteral("평형|등록일|주소|매매가|분양피|분양가|아파트명|차수/단지|동수|층수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmDANList") << QStringLiteral("TfmDANList") << QStringLiteral("단독주택 매매 리스트")
            << QStringLiteral("주소|상태|노트번호|대지|건평|방|지상|지하|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정")
            << QStringLiteral("대지|주소|등록일|매매가|수익률|실입주금|보증금|월세|지상층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmDAGList") << QStringLiteral("TfmDAGList") << QStringLiteral("다가구 매매 리스트")
            << QStringLiteral("주소|종류|건물이름|호수|상태|노트번호|지상|지하|대지면적|건평|방|매매가|수익률|실입주금|보증금|월세|융자금|성명|연락처|등록일|수정일")
            << QStringLiteral("대지|등록일|물건종류|주소|매매가|수익률|실입주금|보증금|월세|지상층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmBILList") << QStringLiteral("TfmBILList") << QStringLiteral("빌라 / 다세대 / 연립 매매 리스트")
            << QStringLiteral("주소|종류|건물명|동수|층수|호수|상태|노트번호|평형|방수|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|매물종류|매매가|수익률|실입주금|보증금|월세|층수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmSANList") << QStringLiteral("TfmSANList") << QStringLiteral("상가 매매 리스트")
            << QStringLiteral("주소|상가명|용도|상태|노트번호|평형|실평|층수|매매가|수익률|권리금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|상가명|용도|매매가|수익률|실입주금|권리금|보증금|월세|층수|고객성명|연락처|수정일");
        QTest::newRow("TfmSAJList") << QStringLiteral("TfmSAJList") << QStringLiteral("상가주택 매매 리스트")
            << QStringLiteral("주소|상태|노트번호|대지|건평|방수|지상|지하|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("대지|등록일|주소|매매가|수익률|실입주금|보증금|월세|지상층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmOFTList") << QStringLiteral("TfmOFTList") << QStringLiteral("오피스텔 매매 리스트")
            << QStringLiteral("주소|오피스텔명|동수|층수|호수|용도|상태|노트번호|평|방|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|매매가|수익률|실입주금|보증금|월세|오피스텔명|거래구분|층수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmONEList") << QStringLiteral("TfmONEList") << QStringLiteral("원룸 매매 리스트")
            << QStringLiteral("주소|거래구분|원룸명|동수|층수|호수|상태|노트번호|평|방|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|매매가|수익률|실입주금|보증금|월세|원룸명|거래구분|층수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmSAMList") << QStringLiteral("TfmSAMList") << QStringLiteral("사무실 매매 리스트")
            << QStringLiteral("주소|건물명|구분|상태|노트번호|층수|호수|평형|전용면적|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|매매가|수익률|건물명|실입주금|보증금|월세|층수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmBULList") << QStringLiteral("TfmBULList") << QStringLiteral("빌딩 매매 리스트")
            << QStringLiteral("주소|빌딩명|빌딩용도|상태|노트번호|대지면적|건평|지상|지하|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|빌딩명|빌딩용도|매매가|수익률|실입주금|보증금|월세|층수|고객성명|연락처|수정일");
        QTest::newRow("TfmTOJList") << QStringLiteral("TfmTOJList") << QStringLiteral("토지 매매 리스트")
            << QStringLiteral("주소|용도|지목|도시계획|상태|노트번호|땅면적|매매가(만원)|평당가(원)|현금가|성명|연락처|등록일|수정일")
            << QStringLiteral("주소|땅면적|등록일|용도|지목|도시계획|매매가|현금가|평단가|고객성명|연락처|수정일");
        QTest::newRow("TfmGONList") << QStringLiteral("TfmGONList") << QStringLiteral("공장 매매 리스트")
            << QStringLiteral("주소|공장종류|상태|노트번호|공장상호|층수|건평|대지|매매가|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("건평|대지|주소|등록일|공장상호|공장종류|매매가|수익률|융자금|실입주금|보증금|월세|층수|고객성명|연락처|수정일");
        QTest::newRow("TfmJUNList") << QStringLiteral("TfmJUNList") << QStringLiteral("전원주택 매매 리스트")
            << QStringLiteral("주소|대지|건평|상태|노트번호|방|지상|지하|매매가|융자금|보증금|실입주금|월세|성명|연락처|등록일|수정")
            << QStringLiteral("대지|주소|등록일|매매가|실입주금|보증금|월세|지상층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmJOOList") << QStringLiteral("TfmJOOList") << QStringLiteral("주유소 매매 리스트")
            << QStringLiteral("주소|취급종류|주유사|상태|노트번호|대지|건평|주유기수|매매가|융자금|성명|연락처|등록일|수정일")
            << QStringLiteral("취급종류|주유사|대지|건평|주소|주유기수|매매가|융자금액|고객성명|연락처|수정일");
        QTest::newRow("TfmMOTList") << QStringLiteral("TfmMOTList") << QStringLiteral("모텔 매매 리스트")
            << QStringLiteral("주소|물건종류|상호|상태|노트번호|대지(평)|건평|객실수|지상|지하|매매가|수익률|융자금|현금가|성명|연락처|등록일|수정일")
            << QStringLiteral("물건종류|주소|대지|건평|상호|객실수|매매가|수익률|융자금액|현금가|고객성명|연락처|수정일");
        QTest::newRow("TfmOTHList") << QStringLiteral("TfmOTHList") << QStringLiteral("기타 매매 리스트")
            << QStringLiteral("주소|물건종류|건물/상호|상태|노트번호|층수|대지|건평|금액|수익률|실입주금|융자금|보증금|월세|성명|연락처|등록일자|수정")
            << QStringLiteral("물건종류|주소|대지|건평|건물/상호명|매매가|수익률|융자금|실입주금|보증금|월세|고객성명|연락처|수정일");
        QTest::newRow("TfmAPTLentList") << QStringLiteral("TfmAPTLentList") << QStringLiteral("아파트 임대 리스트")
            << QStringLiteral("주소|아파트|차수/단지|동수|층수|호|상태|노트번호|평형|전용|구분|보증금|월세|성명|연락처|등록|수정")
            << QStringLiteral("평형|보증금|월세|주소|등록일|아파트명|차수/단지|동수|층수|호수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmDANLentList") << QStringLiteral("TfmDANLentList") << QStringLiteral("단독주택 임대 리스트")
            << QStringLiteral("주소|상태|노트번호|평형|건평|방수|층|구분|임대|보증금|월세|방향|건축년도|성명|연락처|등록일자|수정일자")
            << QStringLiteral("평형|주소|등록일|임대구분|보증금|월세|층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmDAGLentList") << QStringLiteral("TfmDAGLentList") << QStringLiteral("다가구 임대 리스트")
            << QStringLiteral("주소|종류|구분|건물이름|호수|상태|노트번호|층수|평형|방수|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|등록일|주소|물건종류|임대구분|보증금|월세|층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmBILLentList") << QStringLiteral("TfmBILLentList") << QStringLiteral("빌라 / 다세대 / 연립 임대 리스트")
            << QStringLiteral("주소|매물종류|건물명|동수|층수|호수|구분|상태|노트번호|평형|전용|방수|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|매물종류|임대구분|보증금|월세|층수|방수|고객성명|연락처|수정일");
        QTest::newRow("TfmSANLentList") << QStringLiteral("TfmSANLentList") << QStringLiteral("상가 임대 리스트")
            << QStringLiteral("주소|상가명|호수|용도|구분|상태|노트번호|층수|평형|실평|보증금|권리금|실입주금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|실평|주소|임대구분|등록일|상가명|용도|보증금|권리금|월세|층수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmSAJLentList") << QStringLiteral("TfmSAJLentList") << QStringLiteral("상가주택 임대 리스트")
            << QStringLiteral("주소|구분|상태|노트번호|건평|대지|층수|방|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("평형|주소|등록일|임대구분|보증금|월세|층수|방수|호수|고객성명|연락처|수정일");
        QTest::newRow("TfmOFTLentList") << QStringLiteral("TfmOFTLentList") << QStringLiteral("오피스텔 임대 리스트")
            << QStringLiteral("주소|임대구분|사용용도|건물명|동수|층수|호수|상태|노트번호|평형|실평|방|보증금|월세|관리비|성명|연락처|등록일자|수정일")
            << QStringLiteral("평형|실평|주소|등록일|사용용도|건물명|임대구분|보증금|월세|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmONELentList") << QStringLiteral("TfmONELentList") << QStringLiteral("원룸 임대 리스트")
            << QStringLiteral("주소|임대구분|거래구분|건물명|동수|층수|호수|상태|노트번호|평형|실평|보증금|월세|관리비|성명|연락처|등록일자|수정일")
            << QStringLiteral("평형|주소|실평|등록일|원룸명|임대구분|거래구분|보증금|월세|관리비|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmSAMLentList") << QStringLiteral("TfmSAMLentList") << QStringLiteral("사무실 임대 리스트")
            << QStringLiteral("주소|임대구분|거래구분|상태|노트번호|건물명|호수|층수|평형|실평|보증금|월세|관리비|성명|연락처|등록일자|수정일")
            << QStringLiteral("평형|실평|주소|등록일|건물명|임대구분|거래구분|보증금|월세|관리비|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmBULLentList") << QStringLiteral("TfmBULLentList") << QStringLiteral("빌딩 임대 리스트")
            << QStringLiteral("주소|빌딩명|층수|임대구분|건물종류|상태|노트번호|대지면적|건평|보증금|월세|성명|연락처|등록일자|수정일")
            << QStringLiteral("대지|건평|주소|등록일|빌딩명|건물종류|임대구분|보증금|월세|관리비|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmTOJLentList") << QStringLiteral("TfmTOJLentList") << QStringLiteral("토지 임대 리스트")
            << QStringLiteral("주소|용도|지목|도시계획|상태|노트번호|대지면적|평단가|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("대지면적|주소|등록일|용도|지목|도시계획|보증금|월세|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmGONLentList") << QStringLiteral("TfmGONLentList") << QStringLiteral("공장 임대 리스트")
            << QStringLiteral("주소|공장종류|공장명|임대구분|상태|노트번호|층수|대지(평)|건평|보증금|월세|관리비|건축년도|성명|연락처|등록일|수정일")
            << QStringLiteral("대지|건평|주소|등록일|공장명|공장종류|임대구분|보증금|월세|관리비|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmJUNLentList") << QStringLiteral("TfmJUNLentList") << QStringLiteral("전원주택 임대 리스트")
            << QStringLiteral("주소|임대구분|거래구분|상태|노트번호|층수|방수|대지|건평|보증금|월세|성명|연락처|등록일|수정일")
            << QStringLiteral("등록일|주소|대지|건평|임대구분|거래구분|보증금|월세|층수|방수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmJOOLentList") << QStringLiteral("TfmJOOLentList") << QStringLiteral("주유소 임대 리스트")
            << QStringLiteral("주소|주유사|임대구분|기름구분|상태|노트번호|대지(평)|건평|주유기|보증금|월세|성명|연락처|등록일자|수정일")
            << QStringLiteral("등록일|대지|건평|주소|임대구분|기름구분|주유사|주유기수|보증금|월세|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmMOTLentList") << QStringLiteral("TfmMOTLentList") << QStringLiteral("모텔 임대 리스트")
            << QStringLiteral("주소|상호|구분|물건종류|상태|노트번호|객실수|층수|면적|건평|보증금|월세|성명|연락처|등록일자|수정")
            << QStringLiteral("등록일|주소|대지|건평|임대구분|물건종류|객실수|상호|보증금|월세|층수|고객성명|연락처|수정일|상태");
        QTest::newRow("TfmOTHLentList") << QStringLiteral("TfmOTHLentList") << QStringLiteral("기타 임대 리스트")
            << QStringLiteral("주소|종류|구분|거래구분|상호/건물|상태|노트번호|층수|대지|건평|보증금|월세|수익률|성명|연락처|등록일자|수정일자")
            << QStringLiteral("물건종류|임대구분|거래구분|상호/건물명|주소|대지|건평|보증금|월세|수익률|층수|고객성명|연락처|수정일");
        // clang-format on
    }
    // Every list opens on the demonstration data, runs its statement, and shows its caption, its
    // grid titles in order with their widths, its sort box items and only rows of its deal type.
    void everyWindowOnDemoData()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, titles);
        QFETCH(QString, sortItems);
        const ListWindowSpec &spec = *catalogue::listWindow(name);
        // The window is created but not shown, so FormShow can be called below where its DbError
        // can be caught.
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(name, nullptr)));
        QVERIFY(w);
        try {
            w->FormShow(); // what showing the window runs, here where an engine error can be caught
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.text()));
        }
        // The window's object name is the registry name it was created under.
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(env->dm->qry_mamul.isOpen());

        // The grid's titles must match in count as well as in order.
        const QStringList expectedTitles = titles.split(QLatin1Char('|'));
        QStringList shown;
        for (int c = 0; c < w->model()->columnCount(); ++c)
            shown << w->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(shown, expectedTitles);
        // Each column in the catalogue spec must give its width to the grid column at the same
        // position.
        for (int c = 0; c < spec.columns.size(); ++c)
            QCOMPARE(w->grid()->columnWidth(c), spec.columns.at(c).width);
        // For the apartment list the 18 widths, one per title, are also checked against literal
        // values that do not come from the catalogue.
        if (name == QLatin1String("TfmAPTList")) {
            const QList<int> widths = {150, 80, 70, 40, 50, 30, 40, 50, 40, 40, 70, 70, 70, 70, 50, 100, 64, 64};
            for (int c = 0; c < widths.size(); ++c)
                QCOMPARE(w->grid()->columnWidth(c), widths.at(c));
        }

        QComboBox *box = sortBox(w.get());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, sortItems.split(QLatin1Char('|')));
        // The box starts on its placeholder "분류순서선택", which none of the lists' sort items contain.
        QCOMPARE(box->currentText(), QStringLiteral("분류순서선택"));

        // The demonstration data has listings of every kind and deal type.
        QVERIFY2(w->model()->rowCount() > 0, qPrintable(name));
        const QString deal = dealOf(spec);
        // Every row's Obj_kubun1 must be the window's deal, "매매" or "임대".
        for (const QString &d : shownValues(w.get(), QStringLiteral("Obj_kubun1")))
            QCOMPARE(d, deal);
        // Reading every column of the first row runs each column's display formatting, so a column
        // that cannot be shown fails here.
        for (int c = 0; c < w->model()->columnCount(); ++c)
            w->model()->data(w->model()->index(0, c), Qt::DisplayRole);
        // Every sort choice runs.
        for (int i = 0; i < box->count(); ++i) {
            // A DbError from any sort choice fails the test with the item's text and the engine's
            // message.
            try {
                chooseSort(w.get(), box->itemText(i));
            } catch (const DbError &e) {
                QFAIL(qPrintable(box->itemText(i) + QStringLiteral(": ") + e.text()));
            }
            // The list query must still be open after each sort choice.
            QVERIFY2(env->dm->qry_mamul.isOpen(), qPrintable(box->itemText(i)));
        }
    }

private:
    // Owns the data folder, the data module dm, and the scripted modal handlers and dialog
    // answers; it is rebuilt in init and dropped in cleanup.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN supplies main and runs the test slots; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestListWindow)
#include "test_list_window.moc"
