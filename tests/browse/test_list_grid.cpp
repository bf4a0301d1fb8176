// The list grid's habits: columns fitted to their contents within the window, widths and order kept
// per window, the row count, Enter to open a row, F5 and Ctrl+Enter to search.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/list_catalogue.h"
#include "customers/customer_list.h"
#include "customers/customer_windows.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/address_lookup.h"
#include "ui/list_grid.h"
#include "ui/window_registry.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <memory>
#include <numeric>

namespace {

// Opens the list-family windows in a scripted environment and checks how their grids size columns,
// keep the user's widths and order, count rows and take keys. The pure width rule
// ListGrid::fittedWidths is checked by data rows alone. The other tests build real windows through
// windows::create, which finds their names only after initTestCase has registered the four
// families. Each test gets a fresh TestEnv and data folder from init, so the rows the helpers
// insert with execSql and the grid settings file start empty every time. addListings numbers its
// rows from 1, so id 7 gets lot '7', price 10007 and a mobile ending '07'. openList and openGrid
// show windows at a known size, and expectReadable and widths read the fitted widths back.
void addListings(int count, const QString &building = QStringLiteral("래미안"))
{
    for (int id = 1; id <= count; ++id)
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                               "Add_district, Add_town, Addr_number, Bld_nme, Sales_amt, Sales_cnum) values (%1, "
                               "'아파트', '매매', '일반', '서울', '강남구', '역삼동', '%1', '%2', %3, "
                               "'010-6543-21%4')")
                    .arg(id)
                    .arg(building)
                    .arg(10000 + id)
                    .arg(id % 100, 2, 10, QLatin1Char('0')));
}

// Casts the new dialog to ListWindow so tests can reach its grid, model and counts. The window is
// unmaximised and shown at the given size, 1300x700 by default, so the columns are fitted to a
// known width.
std::unique_ptr<ListWindow> openList(const QString &name, const QSize &size = QSize(1300, 700))
{
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(name, nullptr)));
    w->setWindowState(Qt::WindowNoState);
    w->resize(size);
    w->show();
    return w;
}

// Customers and postal rows with long texts, as a real office's are.
void addCustomers(int count)
{
    // Each number goes into the name and the last digits of both phones, so 3 gives 남궁민수3 and
    // 02-3456-783. The address and building stay long, so fitted columns must widen for them.
    for (int num = 1; num <= count; ++num)
        execSql(QStringLiteral("insert into cust_table (Num, Cname, Cgwange, Caddr, Cphone, Chandphone, Cbld_type) "
                               "values (%1, '남궁민수%1', '고객', '강남구 역삼동 823-15', "
                               "'02-3456-78%1', '010-9876-54%1', '래미안 엘스트라우스')")
                    .arg(num));
}

void addPostalRows()
{
    // Two 역삼동 rows, which is the town openGrid types into the address lookup, so its first search
    // finds both.
    execSql(QStringLiteral("insert into ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, BUNJI, GITA, ADDR) values "
                           "('135-080', '서울', '강남구', '역삼동', '1~100', '', "
                           "'서울특별시 강남구 역삼동 1~100'), "
                           "('135-081', '서울', '강남구', '역삼동', '101~200', '', "
                           "'서울특별시 강남구 역삼동 101~200')"));
}

// A window of the list family, shown at a laptop's size, not maximised (no window manager here).
std::unique_ptr<QDialog> openGrid(const QString &name)
{
    std::unique_ptr<QDialog> w(windows::create(name, nullptr));
    w->setWindowState(Qt::WindowNoState);
    // The address lookup and the customer pick list keep the size they open at; only the other
    // windows are widened to the laptop size.
    if (name != QLatin1String("TfmZip") && name != QLatin1String("TfmFindCustlist"))
        w->resize(1300, 700);
    w->show();
    // The address lookup shows nothing until it is searched, so the town is typed and the search
    // run here; with an empty ZIPCODE table its grid stays empty.
    if (auto *zip = qobject_cast<AddressLookup *>(w.get())) {
        zip->umd()->setText(QStringLiteral("역삼동"));
        zip->searchClick();
    }
    return w;
}

QTableView *gridOf(QDialog *w)
{
    // Each window in this family is expected to name its grid DBGrid1; findChild gives null when
    // no child has that name.
    return w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
}

// The rows came again (the search button, F5, "조회").
void searchAgain(QDialog *w)
{
    // The address lookup is searched with its own button. Other windows take F5, which reaches
    // them only once the window is active, hence the wait before the key.
    if (auto *zip = qobject_cast<AddressLookup *>(w)) {
        zip->searchClick();
        return;
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F5);
}

// Every title and every cell of the first rows reads whole.
void expectReadable(QTableView *grid, const QString &where)
{
    // Titles are measured in the header's font and cells in the grid's. Hidden columns are skipped
    // and only the first 20 rows are checked, so a 120-pixel column fails for a cell that needs
    // 130.
    QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics cells(grid->font());
    // An empty grid would pass every width check with nothing to measure, so at least one row is
    // required.
    QVERIFY2(grid->model()->rowCount() > 0, qPrintable(where));
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString title = grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY2(grid->columnWidth(c) >= QFontMetrics(header->font()).horizontalAdvance(title),
                 qPrintable(QStringLiteral("%1: title \"%2\" cut").arg(where, title)));
        for (int r = 0; r < std::min(grid->model()->rowCount(), 20); ++r) {
            const QString text = grid->model()->data(grid->model()->index(r, c), Qt::DisplayRole).toString();
            QVERIFY2(grid->columnWidth(c) >= cells.horizontalAdvance(text),
                     qPrintable(QStringLiteral("%1: column %2 (%3) cuts \"%4\" at %5 pixels")
                                    .arg(where)
                                    .arg(c)
                                    .arg(title, text)
                                    .arg(grid->columnWidth(c))));
        }
    }
}

// Widths come by logical column, whatever order the user has dragged the sections into.
QList<int> widths(QTableView *grid)
{
    QList<int> out;
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        out << grid->columnWidth(c);
    return out;
}

} // namespace

class TestListGrid : public QObject {
    Q_OBJECT
private slots:
    // Registers the window families so that windows::create can build every name these tests open.
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows();
        registerAddressLookup();
    }
    // A new environment and data folder for each test keep inserted rows and saved grid settings
    // from leaking between tests; cleanup drops them again.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    // Each row gives per-column wishes (what titles and cells ask for), floors and the room
    // available. Spare room is shared in proportion to the wishes: 400 - 200 leaves 200, and
    // 100:50:50 splits it into 200,100,100. When there is too little room the widest columns
    // shrink to a common cap: 300,50,200,40 in 390 leaves 150 for each of the two wide ones. A
    // floor only stops columns that wish for more than it, so a wish of 20 stays 20 under a floor
    // of 64.
    void fittedWidths_data()
    {
        QTest::addColumn<QList<int>>("wishes");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("room to spare is shared by width")
            << QList<int>{100, 50, 50} << QList<int>{40, 40, 40} << 400 << QList<int>{200, 100, 100};
        QTest::newRow("exactly enough") << QList<int>{100, 50} << QList<int>{40, 40} << 150 << QList<int>{100, 50};
        QTest::newRow("the widest give way")
            << QList<int>{300, 50, 200, 40} << QList<int>{40, 40, 40, 40} << 390 << QList<int>{150, 50, 150, 40};
        QTest::newRow("one too wide") << QList<int>{600, 60, 60} << QList<int>{50, 50, 50} << 400
                                      << QList<int>{280, 60, 60};
        // The cap here would be 150, but the first column stops at its floor of 200, leaving 100
        // for the second.
        QTest::newRow("never below the designed width")
            << QList<int>{300, 300} << QList<int>{200, 50} << 300 << QList<int>{200, 100};
        QTest::newRow("a narrow wish stays narrow")
            << QList<int>{20, 500} << QList<int>{64, 64} << 100 << QList<int>{20, 80};
        // When even the floors do not fit, every column keeps its wish, even 30 under a floor of
        // 64, and the grid scrolls.
        QTest::newRow("too narrow for the designs: the grid scrolls, every cell whole")
            << QList<int>{100, 30, 100} << QList<int>{64, 64, 64} << 60 << QList<int>{100, 30, 100};
        // While the grid scrolls, a long column stops at 240 pixels rather than its full 900.
        QTest::newRow("scrolling, a very long column stops")
            << QList<int>{900, 100} << QList<int>{64, 64} << 100 << QList<int>{240, 100};
    }
    void fittedWidths()
    {
        QFETCH(QList<int>, wishes);
        QFETCH(QList<int>, floors);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        QCOMPARE(ListGrid::fittedWidths(wishes, floors, available), widths);
    }

    // roomy lists the indexes of the columns that take spare room. Worked case: wishes 150,40,50
    // in 440 leave 200 spare, split 150:50 between columns 0 and 2, giving 300,40,100.
    void spareWidthToTheRoomy_data()
    {
        QTest::addColumn<QList<int>>("wishes");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<QList<int>>("roomy");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        const QList<int> low = {30, 30, 30, 30};
        QTest::newRow("one address column takes it all")
            << QList<int>{150, 40, 60} << low << QList<int>{0} << 450 << QList<int>{350, 40, 60};
        QTest::newRow("address and name share it by width")
            << QList<int>{150, 40, 50} << low << QList<int>{0, 2} << 440 << QList<int>{300, 40, 100};
        QTest::newRow("none named: all share it")
            << QList<int>{100, 50, 50} << low << QList<int>{} << 400 << QList<int>{200, 100, 100};
        // Column 7 does not exist among two columns, so column 1 takes all 50 spare pixels.
        QTest::newRow("a name out of range is ignored")
            << QList<int>{100, 50} << low << QList<int>{1, 7} << 200 << QList<int>{100, 100};
        // The row is 150 too wide; only the roomy address shrinks, from 300 to 150, while the
        // others keep their wishes.
        QTest::newRow("no spare: the address gives way, the others read whole")
            << QList<int>{300, 50, 200} << low << QList<int>{0} << 400 << QList<int>{150, 50, 200};
        QTest::newRow("the address at its least and still too wide: the grid scrolls")
            << QList<int>{300, 50, 200} << QList<int>{250, 30, 30} << QList<int>{0} << 400 << QList<int>{250, 50, 200};
        // In these scrolling rows a roomy column stops at 240 in a 500-pixel window but at 360,
        // two fifths, in a 900-pixel one; the other columns stop at 240.
        QTest::newRow("scrolling in a narrow window: an address stops where a memo does")
            << QList<int>{900, 900, 300} << QList<int>{200, 200, 200} << QList<int>{0} << 500
            << QList<int>{240, 240, 240};
        QTest::newRow("scrolling in a wide window: up to two fifths of it")
            << QList<int>{900, 900, 300, 300, 300} << QList<int>{200, 200, 200, 200, 200} << QList<int>{0} << 900
            << QList<int>{360, 240, 240, 240, 240};
    }
    // A window wider than its columns gives the rest to the address and name columns; the others
    // stay as wide as their titles and cells ask. In a grid that scrolls sideways an address or a
    // name reads further than other long columns.
    void spareWidthToTheRoomy()
    {
        QFETCH(QList<int>, wishes);
        QFETCH(QList<int>, floors);
        QFETCH(QList<int>, roomy);
        QFETCH(int, available);
        QFETCH(QList<int>, widths);
        // floors.mid cuts the shared four-entry floor list down to the number of wishes in the
        // row.
        QCOMPARE(ListGrid::fittedWidths(wishes, floors.mid(0, wishes.size()), available, roomy), widths);
        QVERIFY(ListGrid::isRoomyField(QStringLiteral("addr_list")));
        QVERIFY(ListGrid::isRoomyField(QStringLiteral("Bld_nme")));
        QVERIFY(ListGrid::isRoomyField(QStringLiteral("Caddr")));
        QVERIFY(ListGrid::isRoomyField(QStringLiteral("Cname")));
        QVERIFY(!ListGrid::isRoomyField(QStringLiteral("Obj_state")));
    }

    void firstWeekOfANewOffice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("apartment list") << "TfmAPTList";
        QTest::newRow("every kind") << "TfmALLList";
        QTest::newRow("customer book") << "TfmCustlist";
        QTest::newRow("customer pick list") << "TfmFindCustlist";
        QTest::newRow("address lookup") << "TfmZip";
    }
    // A new office opens its lists while they are still empty; the columns fitted to no rows are
    // neither kept narrow in that window when the first rows come, nor remembered for the next one.
    void firstWeekOfANewOffice()
    {
        QFETCH(QString, window);
        // Customer windows get customers, the lookup gets postal rows and the listing lists get a
        // long building name, so fitted columns must grow. TfmFindCustlist is named separately
        // because it does not start with TfmCust.
        auto fill = [&window] {
            if (window.startsWith(QLatin1String("TfmCust")) || window == QLatin1String("TfmFindCustlist"))
                addCustomers(12);
            else if (window == QLatin1String("TfmZip"))
                addPostalRows();
            else
                addListings(12, QStringLiteral("래미안 엘스트라우스 2차 아파트"));
        };
        {
            // Opened and closed while empty, which is when widths fitted to no rows could be
            // saved.
            auto empty = openGrid(window);
            QCOMPARE(gridOf(empty.get())->model()->rowCount(), 0);
            empty->close();
        }
        fill();
        {
            // A new window opened after the rows exist must not reuse the empty window's widths.
            auto first = openGrid(window);
            expectReadable(gridOf(first.get()), window + QStringLiteral(", next window"));
            first->close();
        }
        // And in one window: opened empty, then the first rows arrive.
        execSql(QStringLiteral("delete from cust_table"));
        execSql(QStringLiteral("delete from mamul_table"));
        execSql(QStringLiteral("delete from ZIPCODE"));
        QFile::remove(ListGrid::settingsFile());
        auto w = openGrid(window);
        QCOMPARE(gridOf(w.get())->model()->rowCount(), 0);
        fill();
        // The rows are fetched again in the window that is already open, and its columns must
        // widen for them.
        searchAgain(w.get());
        expectReadable(gridOf(w.get()), window + QStringLiteral(", same window"));
    }

    // Only the widths the user sets are kept; the others are fitted again to the rows each window
    // shows, and none is ever narrower than its title and its design.
    void onlyWidthsTheUserSetAreKept()
    {
        addListings(5);
        const ListWindowSpec &spec = *catalogue::listWindow(QStringLiteral("TfmAPTList"));
        {
            auto w = openList(QStringLiteral("TfmAPTList"));
            QHeaderView *header = w->grid()->horizontalHeader();
            // Fitted widths never fall below the catalogue's design width or the header's size
            // hint, so titles read whole.
            for (int c = 0; c < header->count(); ++c) {
                QVERIFY(w->grid()->columnWidth(c) >= spec.columns.at(c).width);
                QVERIFY(w->grid()->columnWidth(c) >= header->sectionSizeHint(c));
            }
            w->close();
        }
        {
            // After the window closes nothing is saved for it: neither the fitted widths nor the
            // header state.
            QSettings kept(ListGrid::settingsFile(), QSettings::IniFormat);
            QCOMPARE(kept.value(QStringLiteral("grids/TfmAPTList/widths")).toStringList(), QStringList());
            QVERIFY(!kept.contains(QStringLiteral("grids/TfmAPTList/header")));
        }
        int status = -1;
        // Finds the logical column of the Obj_state field, the one the user will resize.
        for (int c = 0; c < spec.columns.size(); ++c)
            if (spec.columns.at(c).field == QLatin1String("Obj_state"))
                status = c;
        QVERIFY(status >= 0);
        {
            auto w = openList(QStringLiteral("TfmAPTList"));
            // resizeSection acts as the user dragging the section edge to 211 pixels.
            w->grid()->horizontalHeader()->resizeSection(status, 211);
            // The user's width stays through later searches.
            w->SpeedButton1Click();
            QCOMPARE(w->grid()->columnWidth(status), 211);
            w->close();
        }
        // Longer building names arrive, so the other columns must be fitted wider than before
        // while the user's width holds.
        addListings(20, QStringLiteral("래미안 엘스트라우스 2차 아파트"));
        auto again = openList(QStringLiteral("TfmAPTList"));
        // Only the resized column is remembered, keyed by its logical index.
        QCOMPARE(again->gridHabits()->userWidths(), (QHash<int, int>{{status, 211}}));
        QCOMPARE(again->grid()->columnWidth(status), 211);
        expectReadable(again->grid(), QStringLiteral("after the user's width"));
    }

    // Room the columns leave goes to the address and the building's name; the other columns are as
    // wide as their titles, cells and designs ask, and the grid fills the window.
    void spareRoomGoesToAddressAndName()
    {
        addListings(5, QStringLiteral("자이"));
        // 1360 pixels is wider than the columns ask for, so there is spare room to hand out.
        auto w = openList(QStringLiteral("TfmAPTList"), QSize(1360, 700));
        const ListWindowSpec &spec = *catalogue::listWindow(QStringLiteral("TfmAPTList"));
        QTableView *grid = w->grid();
        QHeaderView *header = grid->horizontalHeader();
        int used = 0;
        for (int c = 0; c < header->count(); ++c) {
            used += grid->columnWidth(c);
            // asked is the most any rule grants a column: its content or title hint plus a 4-pixel
            // margin, its design width, or its title hint. Roomy columns must go past it and all
            // the others must stay within it. sizeHintForColumn is protected in QTableView but
            // public in QAbstractItemView, hence the cast.
            const int asked = std::max(
                {std::max(static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c), header->sectionSizeHint(c)) + 4,
                 spec.columns.at(c).width, header->sectionSizeHint(c)});
            const QString field = spec.columns.at(c).field;
            if (ListGrid::isRoomyField(field))
                QVERIFY2(grid->columnWidth(c) > asked, qPrintable(field));
            else
                QVERIFY2(grid->columnWidth(c) <= asked,
                         qPrintable(QStringLiteral("%1: %2 of %3").arg(field).arg(grid->columnWidth(c)).arg(asked)));
        }
        // The columns together must match the viewport to within two pixels either way.
        QVERIFY2(used >= grid->viewport()->width() - 2 && used <= grid->viewport()->width() + 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(used).arg(grid->viewport()->width())));
        // A wider window: the columns fill it again.
        w->resize(1600, 700);
        // Lets the resize reach the grid, so the columns are fitted again before they are summed.
        QCoreApplication::processEvents();
        used = 0;
        for (int c = 0; c < header->count(); ++c)
            used += grid->columnWidth(c);
        QVERIFY2(used >= grid->viewport()->width() - 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(used).arg(grid->viewport()->width())));
    }

    // On first show every cell reads whole and the grid fills the window without running past it.
    void firstShowFitsColumns()
    {
        addListings(30, QStringLiteral("래미안 엘스트라우스 2차 아파트"));
        auto w = openList(QStringLiteral("TfmAPTList"));
        QTableView *grid = w->grid();
        const QList<int> shown = widths(grid);
        const int used = std::accumulate(shown.begin(), shown.end(), 0);
        const int room = grid->viewport()->width();
        // The columns may fall short of the viewport by up to one pixel per column and may pass it
        // by at most two.
        QVERIFY2(used <= room + 2 && used >= room - grid->horizontalHeader()->count(),
                 qPrintable(QStringLiteral("%1 of %2").arg(used).arg(room)));
        for (int c = 0; c < grid->horizontalHeader()->count(); ++c) {
            const QString text = w->model()->data(w->model()->index(0, c), Qt::DisplayRole).toString();
            QVERIFY2(grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(text),
                     qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(c).arg(text)));
        }
        // Thirty rows are shown as 총 30건.
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(), QStringLiteral("총 30건"));
    }

    // The count is of every row found, not of the rows the grid has read so far.
    void countsEveryRowFound()
    {
        addListings(300);
        auto w = openList(QStringLiteral("TfmAPTList"));
        // The model has read fewer than the 300 rows so far, so a count taken from the grid would
        // fall short.
        QVERIFY(w->model()->rowCount() < 300);
        QCOMPARE(w->foundRows(), 300);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(), QStringLiteral("총 300건"));
        // A lot filter narrows the search; the label must then follow the new count of rows found.
        w->setTextOf(QStringLiteral("Addr_number"), QStringLiteral("12"));
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(),
                 QStringLiteral("총 %1건").arg(w->foundRows()));
        // countText groups thousands with commas, so 1318 gives 총 1,318건.
        QCOMPARE(ListGrid::countText(1318), QStringLiteral("총 1,318건"));
    }

    // Widths and order the user leaves come back in the next window of the same list only.
    void widthsAndOrderKeptPerWindow()
    {
        addListings(3);
        {
            auto w = openList(QStringLiteral("TfmAPTList"));
            QHeaderView *header = w->grid()->horizontalHeader();
            // Column 1 is widened and logical column 2 is dragged to the front; closing the window
            // keeps both for TfmAPTList.
            header->resizeSection(1, 333);
            header->moveSection(2, 0);
            w->close();
        }
        auto again = openList(QStringLiteral("TfmAPTList"));
        QCOMPARE(again->grid()->columnWidth(1), 333);
        // logicalIndex(0) is the column now shown first.
        QCOMPARE(again->grid()->horizontalHeader()->logicalIndex(0), 2);
        // Another list keeps its own layout: its first column stays first and its column 1 gets a
        // fitted width.
        auto other = openList(QStringLiteral("TfmAPTLentList"));
        QCOMPARE(other->grid()->horizontalHeader()->logicalIndex(0), 0);
        QVERIFY(other->grid()->columnWidth(1) != 333);
    }

    // Enter in a filter box moves on; F5 and Ctrl+Enter search from it; Enter on a row opens it.
    void keys()
    {
        addListings(3);
        auto w = openList(QStringLiteral("TfmAPTList"));
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *building = w->findChild<QLineEdit *>(QStringLiteral("Bld_nme"));
        QVERIFY(building);
        building->setFocus();
        building->setText(QStringLiteral("없는단지"));
        // Plain Enter moves the focus on and leaves the three rows already found alone.
        QTest::keyClick(building, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != building);
        QCOMPARE(w->foundRows(), 3); // Enter did not search
        building->setFocus();
        // Ctrl+Enter searches with a name no building has, so nothing is found.
        QTest::keyClick(building, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w->foundRows(), 0);
        building->clear();
        // F5 from the now empty box searches without the filter and finds all three again.
        QTest::keyClick(building, Qt::Key_F5);
        QCOMPARE(w->foundRows(), 3);

        w->setCurrentRow(1);
        // Row 1's id is read before Enter, so the entry window that opens can be matched to it.
        const qint64 id = w->model()->idSeqAt(1);
        qint64 opened = 0;
        // The scripted modal handler sees each dialog opened modally and keeps the IdSeq of an
        // entry window.
        env->modal->handlers << [&](QDialog *d) {
            if (auto *e = qobject_cast<EntryWindow *>(d))
                opened = e->IdSeq;
        };
        w->grid()->setFocus();
        QTest::keyClick(w->grid(), Qt::Key_Return);
        // Exactly one modal opens, the apartment entry window.
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmApt")});
        QCOMPARE(opened, id);
    }

private:
    // Built fresh in init; its modal part records the dialogs the windows open modally and runs
    // the handlers tests add.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN creates the application the windows need and runs each private slot as a test.
QTEST_MAIN(TestListGrid)
#include "test_list_grid.moc"
