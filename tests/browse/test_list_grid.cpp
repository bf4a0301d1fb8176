// The list grid's habits: columns fitted to their contents within the window, widths and order kept
// per window, the row count, Enter to open a row, F5 and Ctrl+Enter to search.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/list_grid.h"
#include "ui/window_registry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>
#include <numeric>

namespace {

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

std::unique_ptr<ListWindow> openList(const QString &name, const QSize &size = QSize(1300, 700))
{
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(name, nullptr)));
    w->setWindowState(Qt::WindowNoState);
    w->resize(size);
    w->show();
    return w;
}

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
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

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
        QTest::newRow("never below the designed width")
            << QList<int>{300, 300} << QList<int>{200, 50} << 300 << QList<int>{200, 100};
        QTest::newRow("a narrow wish stays narrow")
            << QList<int>{20, 500} << QList<int>{64, 64} << 100 << QList<int>{20, 80};
        QTest::newRow("too narrow for the designs: the grid scrolls, every cell whole")
            << QList<int>{100, 30, 100} << QList<int>{64, 64, 64} << 60 << QList<int>{100, 30, 100};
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

    // On first show every cell reads whole and the grid fills the window without running past it.
    void firstShowFitsColumns()
    {
        addListings(30, QStringLiteral("래미안 엘스트라우스 2차 아파트"));
        auto w = openList(QStringLiteral("TfmAPTList"));
        QTableView *grid = w->grid();
        const QList<int> shown = widths(grid);
        const int used = std::accumulate(shown.begin(), shown.end(), 0);
        const int room = grid->viewport()->width();
        QVERIFY2(used <= room + 2 && used >= room - grid->horizontalHeader()->count(),
                 qPrintable(QStringLiteral("%1 of %2").arg(used).arg(room)));
        for (int c = 0; c < grid->horizontalHeader()->count(); ++c) {
            const QString text = w->model()->data(w->model()->index(0, c), Qt::DisplayRole).toString();
            QVERIFY2(grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(text),
                     qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(c).arg(text)));
        }
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(), QStringLiteral("총 30건"));
    }

    // The count is of every row found, not of the rows the grid has read so far.
    void countsEveryRowFound()
    {
        addListings(300);
        auto w = openList(QStringLiteral("TfmAPTList"));
        QVERIFY(w->model()->rowCount() < 300);
        QCOMPARE(w->foundRows(), 300);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(), QStringLiteral("총 300건"));
        w->setTextOf(QStringLiteral("Addr_number"), QStringLiteral("12"));
        QTest::keyClick(w.get(), Qt::Key_F5);
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("RowCount"))->text(),
                 QStringLiteral("총 %1건").arg(w->foundRows()));
        QCOMPARE(ListGrid::countText(1318), QStringLiteral("총 1,318건"));
    }

    // Widths and order the user leaves come back in the next window of the same list only.
    void widthsAndOrderKeptPerWindow()
    {
        addListings(3);
        {
            auto w = openList(QStringLiteral("TfmAPTList"));
            QHeaderView *header = w->grid()->horizontalHeader();
            header->resizeSection(1, 333);
            header->moveSection(2, 0);
            w->close();
        }
        auto again = openList(QStringLiteral("TfmAPTList"));
        QCOMPARE(again->grid()->columnWidth(1), 333);
        QCOMPARE(again->grid()->horizontalHeader()->logicalIndex(0), 2);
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
        QTest::keyClick(building, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != building);
        QCOMPARE(w->foundRows(), 3); // Enter did not search
        building->setFocus();
        QTest::keyClick(building, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w->foundRows(), 0);
        building->clear();
        QTest::keyClick(building, Qt::Key_F5);
        QCOMPARE(w->foundRows(), 3);

        w->setCurrentRow(1);
        const qint64 id = w->model()->idSeqAt(1);
        qint64 opened = 0;
        env->modal->handlers << [&](QDialog *d) {
            if (auto *e = qobject_cast<EntryWindow *>(d))
                opened = e->IdSeq;
        };
        w->grid()->setFocus();
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmApt")});
        QCOMPARE(opened, id);
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestListGrid)
#include "test_list_grid.moc"
