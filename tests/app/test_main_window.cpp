// The main window after start-up: its menus and buttons and the windows they open, the web links,
// the logo rule, the corner picture, the exit question with the back-up, the upgrade and
// data-folder commands.

#include "app/main_window.h"
#include "app/web_links.h"
#include "data/alias_registry.h"
#include "data/backup_store.h"
#include "data/database.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPushButton>
#include <QTest>

namespace {

// The question every asking exit path shows. The tests compare the recorded messages against it,
// so a single question per close attempt appears as a one-element list.
const QString kExitQuestion = QStringLiteral("프로그램을 종료 하시겠습니까?");
// initTestCase gives this size to every registered window. A test that expects 800x600 instead
// shows that the main window resized that window itself. A test that expects kDesignSize shows
// that the window kept its own size.
const QSize kDesignSize(321, 234);

// The windows the commands open are stood in for by empty dialogs of a design size of their own.
// TfmdelayList is left out on purpose: it is the command whose window is not there.
const QStringList kFakeWindows = {
    "TfmAPTList",     "TfmAPTLentList", "TfmBUNList",     "TfmDANList",   "TfmDANLentList",  "TfmDAGList",
    "TfmDAGLentList", "TfmBILList",     "TfmBILLentList", "TfmSANList",   "TfmSANLentList",  "TfmSAJList",
    "TfmSAJLentList", "TfmOFTList",     "TfmOFTLentList", "TfmONEList",   "TfmONELentList",  "TfmSAMList",
    "TfmSAMLentList", "TfmBULList",     "TfmBULLentList", "TfmTOJList",   "TfmTOJLentList",  "TfmGONList",
    "TfmGONLentList", "TfmJUNList",     "TfmJUNLentList", "TfmJOOList",   "TfmJOOLentList",  "TfmMOTList",
    "TfmMOTLentList", "TfmOTHList",     "TfmOTHLentList", "TfmMAESUList", "TfmcontractList", "TfmALLList",
    "TfmCustlist",    "TBrokSchedule",  "TfmUser",        "TfmFee",       "TfmTrash",
};

// One kind of listing: its menu caption, then the names of its sale and lease windows. An empty
// lease name makes kindMenuOpensList_data trigger the kind's menu entry directly. It also makes
// kindBandOpensList_data expect no button at row 1 of that kind's column.
struct KindRow {
    const char *menu;
    const char *sale;
    const char *lease; // empty: a single menu item and an empty cell in the lower row
};

// The kinds in the order of the menu and of the band's columns.
const KindRow kKinds[] = {
    {"아파트(&1)", "TfmAPTList", "TfmAPTLentList"},      {"분양권 매매(&2)", "TfmBUNList", ""},
    {"단독주택(&3)", "TfmDANList", "TfmDANLentList"},    {"다가구(&4)", "TfmDAGList", "TfmDAGLentList"},
    {"빌라/다세대(&5)", "TfmBILList", "TfmBILLentList"}, {"상가(&6)", "TfmSANList", "TfmSANLentList"},
    {"상가주택(&7)", "TfmSAJList", "TfmSAJLentList"},    {"오피스텔(&8)", "TfmOFTList", "TfmOFTLentList"},
    {"원룸(&9)", "TfmONEList", "TfmONELentList"},        {"사무실(&A)", "TfmSAMList", "TfmSAMLentList"},
    {"빌딩(&B)", "TfmBULList", "TfmBULLentList"},        {"토지(&C)", "TfmTOJList", "TfmTOJLentList"},
    {"공장(&D)", "TfmGONList", "TfmGONLentList"},        {"전원주택(&E)", "TfmJUNList", "TfmJUNLentList"},
    {"주유소(&F)", "TfmJOOList", "TfmJOOLentList"},      {"모텔(&G)", "TfmMOTList", "TfmMOTLentList"},
    {"기타(&H)", "TfmOTHList", "TfmOTHLentList"},
};

// Caption and page key of every link button.
const std::pair<const char *, const char *> kLinks[] = {
    {"표준공시지가", "표준공시지가"},
    {"아파트기준시가", "아파트기준시가"},
    {"개별공시지가", "개별공시지가"},
    {"아파트시세", "아파트시세"},
    {"중개업소 매매", "중개업소매매"},
    {"토지왕(땅매매)", "토지왕"},
    {"코렘(주)", "코렘"},
    {"스피드뱅크", "스피드뱅크"},
    {"계약서작성프로그램", "계약서작성프로그램"},
    {"부동산114", "부동산114"},
    {"인터넷매물관리", "인터넷매물관리"},
    {"국민은행부동산", "국민은행부동산"},
    {"부동산뉴스", "부동산뉴스"},
    {"한국경제", "한국경제"},
    {"서울경제", "서울경제"},
    {"매일경제", "매일경제"},
    {"국민일보", "국민일보"},
    {"조선일보", "조선일보"},
    {"중앙일보", "중앙일보"},
    {"한겨레", "한겨레"},
    {"등기부등본 발급", "등기부등본발급"},
    {"건설교통부", "건설교통부"},
    {"부동산경매정보", "부동산경매정보"},
    {"대법원경매", "대법원경매정보"},
    {"공매정보", "공매정보"},
    {"한국토지공사", "한국토지공사"},
    {"대한주택공사", "대한주택공사"},
    {"국세청", "국세청"},
    {"농업기반공사", "농업기반공사"},
    {"전국부동산중개업협회", "전국부동산중개업협회"},
    {"대한공인중개사협회", "대한공인중개사협회"},
    {"대한변호사협회", "대한변호사협회"},
    {"네이버지도", "네이버지도"},
    {"엠파스지도", "엠파스지도"},
    {"콩나물지도", "콩나물지도"},
    {"한국도로정보", "한국도로공사"},
    {"전화번호찾기", "전화번호찾기"},
    {"우편번호", "우편번호"},
    {"DDD", "DDD"},
    {"철도청", "철도청"},
    {"고속버스(1)", "고속버스1"},
    {"고속버스(2)", "고속버스2"},
    {"대한항공", "대한항공"},
    {"아시아나항공", "아시아나항공"},
};

// A started main window over a fresh data folder whose one registrant starts without login.
struct Office {
    // Declared before the window, so the environment is constructed first and destroyed after the
    // window, per C++ member order. Tests read what it recorded through modal, dialogs, shell, dm
    // and clock.
    TestEnv env;
    TfmMain w;
    // Path of the fresh data folder. dataFolderCommand uses it as the expected start folder of the
    // folder dialog and as the "same" answer.
    QString folder;
    Office()
    {
        // The folder is made before the update below, which changes row 1 of its id_table.
        folder = env.newDataFolder();
        // An office that has told the program its name: no first-start registrant window.
        execSql(QStringLiteral("update id_table set sangho = '도모라부동산' where Num = 1"));
        // The window is shown first and FormShow is called by hand afterwards. Every test starts
        // from the state both calls leave.
        w.show();
        w.FormShow();
    }
    // Records the name, size and owner of the next modal window.
    void expectWindow()
    {
        // Appends one handler to the queue of modal runs. Tests compare sizes and owners with
        // one-element lists, so a second window opened by the same command would also fail the
        // comparison.
        env.modal->handlers << [this](QDialog *d) {
            sizes << d->size();
            owners << d->parentWidget();
        };
    }
    // Sizes of the windows seen by expectWindow handlers, in the order they ran; owners below are
    // kept in the same order.
    QList<QSize> sizes;
    QList<QWidget *> owners;
};

// Writes bytes to a path, creating any missing parent folders. A failing QVERIFY here only returns
// from this helper, so the calling test goes on and fails on a later check instead.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // Without the parent folder the open below would fail, e.g. for "img/1_1.jpg" or
    // "old/keep.txt" inside a back-up folder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Matches the whole caption, mnemonic included. It returns null when no top-level action has that
// text, or when the action has no menu, as for "종료(&7)".
QMenu *topMenu(TfmMain &w, const QString &caption)
{
    for (QAction *a : w.menuBar()->actions())
        if (a->text() == caption)
            return a->menu();
    return nullptr;
}

// Accepts a null menu, so itemOf(topMenu(...), ...) yields null and the test's QVERIFY reports the
// miss.
QAction *itemOf(QMenu *menu, const QString &caption)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// Separators are dropped, so caption comparisons ignore where the menus put dividers.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        if (!a->isSeparator())
            out << a->text();
    return out;
}

// Searches only the push buttons under BasePanel and returns the first one whose text equals the
// caption exactly, or null.
QPushButton *commandButton(TfmMain &w, const QString &caption)
{
    for (QPushButton *b : w.findChild<QFrame *>(QStringLiteral("BasePanel"))->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Back-up folder for one weekday under BackupRoot. The rows of exitQuestion_data number the days
// from Sunday "1" to Saturday "7", so a Wednesday gives "4".
QString backupFolder(TestEnv &env, const QString &weekday)
{
    return QDir(env.dm->BackupRoot).filePath(weekday);
}

} // namespace

// QtTest runs the private slots in declared order. A slot ending in _data supplies the rows for
// the slot of the same name without the suffix, and initTestCase runs once before all of them.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void menuBarCaptions();
    void kindMenuOpensList_data();
    void kindMenuOpensList();
    void kindBandOpensList_data();
    void kindBandOpensList();
    void commandButtons_data();
    void commandButtons();
    void menuItemsOpenWindows_data();
    void menuItemsOpenWindows();
    void customerMenuOpensOnClick();
    void missingWindowDoesNothing();

    void linkButtonsOpenTheirPages();
    void bannerAndCornerOpenPages();
    void upgradeAsksAndBacksUpLikeAnyExit_data();
    void upgradeAsksAndBacksUpLikeAnyExit();
    void dataFolderCommand_data();
    void dataFolderCommand();

    void exitQuestion_data();
    void exitQuestion();
    void exitAfterTheAllListingsListBacksUpEveryListing();
    void exitCommandsAsk_data();
    void exitCommandsAsk();
    void closingSilentlyAsksNothing();

    void logoFileFor_data();
    void logoFileFor();
    void showLogo_data();
    void showLogo();
    void cornerPictureStaysInCorner();
};

// Registration happens once for the whole run, because every test builds a new TfmMain that looks
// these names up.
void TestMainWindow::initTestCase()
{
    for (const QString &name : kFakeWindows) {
        // The lambda keeps its own copy of the name. Each call makes a new dialog owned by the
        // given parent, so the main window can be checked as its owner.
        windows::registerWindow(name, [name](QWidget *parent) {
            auto *d = new QDialog(parent);
            d->setObjectName(name);
            d->resize(kDesignSize);
            return d;
        });
    }
}

void TestMainWindow::menuBarCaptions()
{
    Office o;
    // The given menus in their order, then the help menu with the program's version.
    QCOMPARE(captions(o.w.menuBar()->actions()),
             (QStringList{"파 일(&1)", "물건관리(&2)", "고객관리(&3)", "일정관리(&4)", "등록자정보(&5)", "환경설정(&6)",
                          "종료(&7)", "도움말(&8)"}));
    // Only the prefix is fixed; the title may go on after it.
    QVERIFY(o.w.windowTitle().startsWith(QStringLiteral("부동산 매물관리 전문프로그램 DOMORA2.0")));
    QCOMPARE(captions(topMenu(o.w, "파 일(&1)")->actions()), (QStringList{"프로그램업그레이드", "종 료(&1)"}));
    QCOMPARE(captions(topMenu(o.w, "고객관리(&3)")->actions()), QStringList{"고객관리(&1)"});
    QCOMPARE(captions(topMenu(o.w, "일정관리(&4)")->actions()), QStringList{"일정관리(&1)"});
    QCOMPARE(captions(topMenu(o.w, "등록자정보(&5)")->actions()), QStringList{"등록자정보관리(&1)"});
    QCOMPARE(captions(topMenu(o.w, "환경설정(&6)")->actions()),
             (QStringList{"데이터 경로설정(&1)", "자료 가져오기(&2)", "사무소 환경(&3)", "휴지통(&4)",
                          "백업에서 복원(&5)"}));
    // actions().at(6) counts separators, unlike captions(), so this points at "종료(&7)" only while
    // no separator stands before it in the bar.
    QVERIFY(!o.w.menuBar()->actions().at(6)->menu()); // "종료(&7)" is an item, not a menu
    QCOMPARE(captions(topMenu(o.w, "도움말(&8)")->actions()), QStringList{"프로그램 정보(&1)"});

    QMenu *listings = topMenu(o.w, "물건관리(&2)");
    QStringList expected;
    // Expected order: each kind's caption as listed in kKinds, then the fee calculator item last.
    for (const KindRow &k : kKinds)
        expected << QString::fromUtf8(k.menu);
    expected << QStringLiteral("중개보수 계산(&I)");
    QCOMPARE(captions(listings->actions()), expected);
    int submenus = 0;
    for (QAction *a : listings->actions()) {
        if (a->isSeparator())
            continue;
        // Only the sale-only kind and the fee item are plain items; every other entry must carry
        // the sale/lease submenu.
        if (!a->menu()) {
            QVERIFY2(a->text() == QStringLiteral("분양권 매매(&2)") || a->text() == QStringLiteral("중개보수 계산(&I)"),
                     qPrintable(a->text()));
            continue;
        }
        ++submenus;
        QCOMPARE(captions(a->menu()->actions()), (QStringList{"매매정보(&1)", "임대정보(&2)"}));
    }
    // kKinds has 17 kinds, one of which has no lease window, so 17 - 1 = 16 submenus.
    QCOMPARE(submenus, 16);
}

// Rows are named by window. A kind with a lease gives two rows and the sale-only kind gives one
// with an empty item, so 16 × 2 + 1 = 33 rows.
void TestMainWindow::kindMenuOpensList_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    for (const KindRow &k : kKinds) {
        const QString menu = QString::fromUtf8(k.menu);
        // Tests the first character, i.e. whether the lease name is the empty string.
        if (!*k.lease) {
            QTest::newRow(k.sale) << menu << QString() << QString::fromLatin1(k.sale);
            continue;
        }
        QTest::newRow(k.sale) << menu << QStringLiteral("매매정보(&1)") << QString::fromLatin1(k.sale);
        QTest::newRow(k.lease) << menu << QStringLiteral("임대정보(&2)") << QString::fromLatin1(k.lease);
    }
}

void TestMainWindow::kindMenuOpensList()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, window);
    Office o;
    QAction *entry = itemOf(topMenu(o.w, QStringLiteral("물건관리(&2)")), menu);
    QVERIFY(entry);
    // An empty item means the kind's entry in the listings menu is itself the command.
    QAction *action = item.isEmpty() ? entry : itemOf(entry->menu(), item);
    QVERIFY(action);
    o.expectWindow();
    action->trigger();
    QCOMPARE(o.env.modal->opened, QStringList{window});
    // Listing windows are resized to 800x600 whatever their design size, opened with the main
    // window as parent, and the main window is still visible afterwards.
    QCOMPARE(o.sizes, QList<QSize>{QSize(800, 600)});
    QCOMPARE(o.owners, QList<QWidget *>{&o.w});
    QVERIFY(o.w.isVisible());
}

// Row 0 holds sale buttons and row 1 lease buttons, with one column per kind in kKinds order. The
// sale-only kind yields a row with an empty window, named "<sale> lease cell".
void TestMainWindow::kindBandOpensList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("window");
    int column = 0;
    for (const KindRow &k : kKinds) {
        QTest::addRow("%s", k.sale) << 0 << column << QString::fromLatin1(k.sale);
        if (*k.lease)
            QTest::addRow("%s", k.lease) << 1 << column << QString::fromLatin1(k.lease);
        else
            QTest::addRow("%s lease cell", k.sale) << 1 << column << QString();
        ++column;
    }
}

void TestMainWindow::kindBandOpensList()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, window);
    Office o;
    auto *band = o.w.findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    QVERIFY(band);
    // 17 sale buttons plus 16 lease buttons give 33, laid out over 17 grid columns.
    QCOMPARE(band->findChildren<QAbstractButton *>().size(), 33);
    auto *grid = qobject_cast<QGridLayout *>(band->layout());
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 17);
    QLayoutItem *cell = grid->itemAtPosition(row, column);
    // An empty grid cell has no layout item, so itemAtPosition must return null there.
    if (window.isEmpty()) {
        QVERIFY(!cell);
        return;
    }
    QVERIFY(cell);
    auto *b = qobject_cast<QAbstractButton *>(cell->widget());
    QVERIFY(b);
    // Band buttons are 36x52 pictures without captions.
    QCOMPARE(b->size(), QSize(36, 52));
    QVERIFY(b->text().isEmpty());
    o.expectWindow();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(o.env.modal->opened, QStringList{window});
    QCOMPARE(o.sizes, QList<QSize>{QSize(800, 600)});
}

// The size column separates the list windows, resized to 800x600, from the customer list and fee
// window, which keep their design size.
void TestMainWindow::commandButtons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::newRow("고객관리") << "고객관리"
                              << "TfmCustlist" << kDesignSize;
    QTest::newRow("매수관리") << "매수관리"
                              << "TfmMAESUList" << QSize(800, 600);
    QTest::newRow("계약일관리") << "계약일관리"
                                << "TfmcontractList" << QSize(800, 600);
    QTest::newRow("모든매물보기") << "모든매물보기"
                                  << "TfmALLList" << QSize(800, 600);
    QTest::newRow("중개보수 계산") << "중개보수 계산"
                                   << "TfmFee" << kDesignSize;
}

void TestMainWindow::commandButtons()
{
    QFETCH(QString, caption);
    QFETCH(QString, window);
    QFETCH(QSize, size);
    Office o;
    QPushButton *b = commandButton(o.w, caption);
    QVERIFY(b);
    // Every command button is 150x40.
    QCOMPARE(b->size(), QSize(150, 40));
    o.expectWindow();
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(o.env.modal->opened, QStringList{window});
    QCOMPARE(o.sizes, QList<QSize>{size});
    QCOMPARE(o.owners, QList<QWidget *>{&o.w});
}

// Each of these menu commands opens its window at the window's own design size.
void TestMainWindow::menuItemsOpenWindows_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("고객관리(&1)") << "고객관리(&3)"
                                  << "고객관리(&1)"
                                  << "TfmCustlist";
    QTest::newRow("일정관리(&1)") << "일정관리(&4)"
                                  << "일정관리(&1)"
                                  << "TBrokSchedule";
    QTest::newRow("등록자정보관리(&1)") << "등록자정보(&5)"
                                        << "등록자정보관리(&1)"
                                        << "TfmUser";
    QTest::newRow("중개보수 계산(&I)") << "물건관리(&2)"
                                       << "중개보수 계산(&I)"
                                       << "TfmFee";
    QTest::newRow("휴지통(&4)") << "환경설정(&6)"
                                << "휴지통(&4)"
                                << "TfmTrash";
}

void TestMainWindow::menuItemsOpenWindows()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, window);
    Office o;
    QAction *action = itemOf(topMenu(o.w, menu), item);
    QVERIFY(action);
    o.expectWindow();
    action->trigger();
    QCOMPARE(o.env.modal->opened, QStringList{window});
    QCOMPARE(o.sizes, QList<QSize>{kDesignSize});
}

// A click on the bar's "고객관리(&3)" title must open the customer list by itself, not just drop its
// menu down.
void TestMainWindow::customerMenuOpensOnClick()
{
    Office o;
    QMenuBar *bar = o.w.menuBar();
    QMenu *cust = topMenu(o.w, QStringLiteral("고객관리(&3)"));
    QVERIFY(cust);
    o.expectWindow();
    // Clicks the centre of that menu's title in the bar; the result arrives through the event
    // loop, hence the QTRY checks below.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(cust->menuAction()).center());
    QTRY_COMPARE(o.env.modal->opened, QStringList{QStringLiteral("TfmCustlist")});
    QCOMPARE(o.sizes, QList<QSize>{kDesignSize});
    // The menu must also be closed afterwards.
    QTRY_VERIFY(!cust->isVisible());
    // Waits a little longer and checks that no second customer list was opened by the same click.
    QTest::qWait(20);
    QCOMPARE(o.env.modal->opened.size(), 1);
}

void TestMainWindow::missingWindowDoesNothing()
{
    // Every command has its window now; a window name that nothing registered (a catalogue naming a
    // window this build does not have) still opens nothing and leaves the main window as it was.
    Office o;
    // Guards the premise: the name really has no registered window.
    QVERIFY(!windows::has(QStringLiteral("TfmNoSuchWindow")));
    o.w.openWindow(QStringLiteral("TfmNoSuchWindow"));
    QVERIFY(o.env.modal->opened.isEmpty());
    QCOMPARE(o.env.dialogs->messages, QStringList());
    QVERIFY(o.env.shell->urls.isEmpty());
    QVERIFY(o.w.isVisible());
}

void TestMainWindow::linkButtonsOpenTheirPages()
{
    Office o;
    auto *panel = o.w.findChild<QFrame *>(QStringLiteral("Panel2"));
    QVERIFY(panel);
    int linkButtons = 0;
    for (QPushButton *b : panel->findChildren<QPushButton *>())
        linkButtons += b->objectName().startsWith(QStringLiteral("Link_"));
    // kLinks has 44 entries, so exactly 44 link buttons must exist on Panel2.
    QCOMPARE(linkButtons, int(std::size(kLinks)));

    QList<QUrl> expected;
    for (const auto &[caption, sname] : kLinks) {
        const QString key = QString::fromUtf8(sname);
        // Buttons are found by page key, which can differ from the caption, e.g. "중개업소 매매" against
        // "중개업소매매".
        auto *b = panel->findChild<QPushButton *>(QStringLiteral("Link_") + key);
        QVERIFY2(b, sname);
        QCOMPARE(b->text(), QString::fromUtf8(caption));
        QTest::mouseClick(b, Qt::LeftButton);
        // URLs are appended in click order, so the comparison below checks order and count of the
        // opened pages as well as their addresses.
        expected << weblinks::urlFor(key);
        QVERIFY(expected.last().isValid());
        QVERIFY(expected.last().scheme().startsWith(QStringLiteral("http")));
    }
    QCOMPARE(o.env.shell->urls, expected);
    QVERIFY(o.env.modal->opened.isEmpty());
    QCOMPARE(o.env.dialogs->messages, QStringList());
    QVERIFY(o.w.isVisible());
}

void TestMainWindow::bannerAndCornerOpenPages()
{
    Office o;
    auto *banner = o.w.findChild<QLabel *>(QStringLiteral("RxGIFAnimator1"));
    QVERIFY(banner);
    // The banner is a 570x72 label carrying a valid animation.
    QCOMPARE(banner->size(), QSize(570, 72));
    QVERIFY(banner->movie() && banner->movie()->isValid());
    QTest::mouseClick(banner, Qt::LeftButton);
    QCOMPARE(o.env.shell->urls, QList<QUrl>{weblinks::urlFor(QStringLiteral("전면광고"))});
    QTest::mouseClick(o.w.findChild<QLabel *>(QStringLiteral("Image1")), Qt::LeftButton);
    // The corner picture opens the home page, appended after the banner's page.
    QCOMPARE(o.env.shell->urls, (QList<QUrl>{weblinks::urlFor(QStringLiteral("전면광고")), weblinks::homePage()}));
    // The big logo is only a picture.
    QTest::mouseClick(o.w.findChild<QLabel *>(QStringLiteral("RxGIFAnimator2")), Qt::LeftButton);
    // Still two: clicking the big logo opened no page.
    QCOMPARE(o.env.shell->urls.size(), 2);
    QVERIFY(o.w.isVisible());
}

// Both upgrade commands are tried with each answer to the exit question.
void TestMainWindow::upgradeAsksAndBacksUpLikeAnyExit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("answer");
    QTest::newRow("menu item, Yes") << "UpgradeItem" << true;
    QTest::newRow("red button, Yes") << "UpgradeButton" << true;
    QTest::newRow("menu item, No") << "UpgradeItem" << false;
    QTest::newRow("red button, No") << "UpgradeButton" << false;
}

void TestMainWindow::upgradeAsksAndBacksUpLikeAnyExit()
{
    QFETCH(QString, command);
    QFETCH(bool, answer);
    Office o;
    // With back-up on exit switched on, a Yes answer has to leave a database copy.
    o.env.dm->BackupOnExit = QStringLiteral("YES");
    // The queued answer is consumed by the exit question.
    o.env.dialogs->answers << answer;
    // "UpgradeItem" is a menu action while "UpgradeButton" is only found as a push button. The two
    // captions differ by one space.
    if (auto *action = o.w.findChild<QAction *>(command)) {
        QCOMPARE(action->text(), QStringLiteral("프로그램업그레이드"));
        action->trigger();
    } else {
        auto *b = o.w.findChild<QPushButton *>(command);
        QVERIFY(b);
        QCOMPARE(b->text(), QStringLiteral("프로그램 업그레이드"));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(o.env.dialogs->messages, QStringList{kExitQuestion});
    QCOMPARE(o.w.isVisible(), !answer);
    // ClosingSilently stays 0: the upgrade goes through the asking close, not the silent one.
    QCOMPARE(o.w.ClosingSilently, quint8(0));
    // Yes: the day's back-up is made before the upgrade page opens; No: the run goes on untouched.
    QCOMPARE(
        QFileInfo::exists(QDir(backupFolder(o.env, QStringLiteral("4"))).filePath(QStringLiteral("domora.sqlite3"))),
        answer);
    // The upgrade page opens only after a Yes, and only once.
    QCOMPARE(o.env.shell->urls,
             answer ? QList<QUrl>{weblinks::urlFor(QStringLiteral("매물관리업그레이드"))} : QList<QUrl>());
}

// An empty folder answer is how the folder dialog's cancel is played here.
void TestMainWindow::dataFolderCommand_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("another folder") << "other";
    QTest::newRow("the same folder again") << "same";
    QTest::newRow("cancelled") << "";
}

void TestMainWindow::dataFolderCommand()
{
    QFETCH(QString, choice);
    Office o;
    o.env.dm->BackupOnExit = QStringLiteral("YES");
    // A second existing folder outside the current data folder, kept empty to check later that
    // nothing is copied into it.
    const QString other = o.env.path(QStringLiteral("elsewhere/data"));
    QDir().mkpath(other);
    const QString chosen = choice == QLatin1String("other") ? other : choice == QLatin1String("same") ? o.folder : "";
    // Consumed by the folder dialog that the command opens.
    o.env.dialogs->folders << chosen;
    o.w.findChild<QAction *>(QStringLiteral("DataPathItem"))->trigger();

    QCOMPARE(o.env.dialogs->lastTitle, QStringLiteral("새로 변경하실 데이터 경로를 선택 하세요"));
    QCOMPARE(o.env.dialogs->lastStart, o.folder);
    if (chosen.isEmpty()) {
        // On cancel the alias still holds the old PATH, nothing is said, and the window stays
        // open.
        QCOMPARE(aliases::params(aliases::kAlias), QStringList{QStringLiteral("PATH=") + o.folder});
        QCOMPARE(o.env.dialogs->messages, QStringList());
        QVERIFY(o.w.isVisible());
        QCOMPARE(o.w.ClosingSilently, quint8(0));
        return;
    }
    // The alias is rewritten even when the same folder is chosen again.
    QCOMPARE(aliases::params(aliases::kAlias), QStringList{QStringLiteral("PATH=") + chosen});
    QCOMPARE(o.env.dialogs->messages, QStringList{QStringLiteral("성공적으로 데이터 경로가 변경되었습니다.\n"
                                                                 "프로그램을 종료 합니다. 재시작 하시기 바랍니다.")});
    QVERIFY(!o.w.isVisible());
    // The window closes silently (ClosingSilently 1), so no question is asked. The next line shows
    // no back-up is made, even though BackupOnExit is YES.
    QCOMPARE(o.w.ClosingSilently, quint8(1));
    QVERIFY(!QFileInfo::exists(backupFolder(o.env, QStringLiteral("4"))));
    // Nothing is moved into the new folder.
    if (choice == QLatin1String("other"))
        QVERIFY(QDir(other).isEmpty());
}

// Only the exact upper-case "NO" stops the back-up; an empty value and lower-case "no" both back
// up.
void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("backupOnExit");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<bool>("backsUp");
    const QDate wednesday(2026, 12, 9);
    // A No keeps the window open, so nothing is copied even with YES.
    QTest::newRow("No keeps the window") << false << "YES" << wednesday << "4" << false;
    QTest::newRow("Yes, YES backs up") << true << "YES" << wednesday << "4" << true;
    QTest::newRow("Yes, NO does not") << true << "NO" << wednesday << "4" << false;
    QTest::newRow("Yes, empty backs up") << true << "" << wednesday << "4" << true;
    QTest::newRow("Yes, lower-case no backs up") << true << "no" << wednesday << "4" << true;
    QTest::newRow("Sunday is 1") << true << "YES" << QDate(2026, 12, 13) << "1" << true;
    QTest::newRow("Saturday is 7") << true << "YES" << QDate(2026, 12, 12) << "7" << true;
}

void TestMainWindow::exitQuestion()
{
    QFETCH(bool, answer);
    QFETCH(QString, backupOnExit);
    QFETCH(QDate, today);
    QFETCH(QString, weekday);
    QFETCH(bool, backsUp);
    Office o;
    // The clock's date picks the weekday folder the copy goes to.
    o.env.clock->date = today;
    o.env.dm->BackupOnExit = backupOnExit;
    // One listing row, one picture in the img sub-folder and one top-level file: all three must
    // reach the copy.
    execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Bld_nme) values (1, '아파트', '한빛')"));
    writeFile(QDir(o.folder).filePath(QStringLiteral("img/1_1.jpg")), QByteArrayLiteral("picture"));
    writeFile(QDir(o.folder).filePath(QStringLiteral("notes.txt")), QByteArrayLiteral("notes"));
    // Last week's copy: its top-level files go, its sub-folders stay.
    const QString target = backupFolder(o.env, weekday);
    // A top-level file left in this weekday's folder from an earlier copy; the sub-folder file on
    // the next line must survive.
    writeFile(QDir(target).filePath(QStringLiteral("stale.txt")), QByteArrayLiteral("old"));
    writeFile(QDir(target).filePath(QStringLiteral("old/keep.txt")), QByteArrayLiteral("old"));
    o.env.dialogs->answers << answer;

    // QWidget::close() returns true only when the close was accepted, so it follows the answer.
    QCOMPARE(o.w.close(), answer);
    QCOMPARE(o.env.dialogs->messages, QStringList{kExitQuestion});
    QCOMPARE(o.w.isVisible(), !answer);
    const QDir t(target);
    QCOMPARE(t.exists(QStringLiteral("stale.txt")), !backsUp);
    QVERIFY(t.exists(QStringLiteral("old/keep.txt")));
    QCOMPARE(t.exists(QStringLiteral("img/1_1.jpg")), backsUp);
    QCOMPARE(t.exists(QStringLiteral("notes.txt")), backsUp);
    QCOMPARE(t.exists(QStringLiteral("domora.sqlite3")), backsUp);
    // No other weekday's folder is touched.
    QStringList others = QDir(o.env.dm->BackupRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(others, QStringList{weekday});
}

// The list of every listing reads only its first rows (the demonstration data has more than one
// fetch); once it is closed, the back-up on exit still copies a whole, checked database.
void TestMainWindow::exitAfterTheAllListingsListBacksUpEveryListing()
{
    // No Office here: this test needs the folder from newDataFolder called with a second argument
    // true, and no id_table update.
    TestEnv env;
    const QString folder = env.newDataFolder(QStringLiteral("office/data"), true);
    QVERIFY(sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt() > 256);
    TfmMain w;
    w.show();
    w.FormShow();
    QVERIFY(!w.waitForDataCheck());
    QVERIFY(env.dialogs->messages.isEmpty());
    // The handler waits 20 ms while the list is open, so the list's event processing runs before
    // it closes.
    env.modal->handlers << [](QDialog *) { QTest::qWait(20); };
    commandButton(w, QStringLiteral("모든매물보기"))->click();
    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmALLList")});

    env.dialogs->answers << true;
    QVERIFY(w.close());
    QCOMPARE(env.dialogs->messages, QStringList{kExitQuestion});
    // The copy is checked as a database file, with an empty report expected, and its per-table row
    // counts must equal those of the source.
    const QString copy = QDir(backupFolder(env, QStringLiteral("4"))).filePath(database::kFileName);
    QCOMPARE(database::checkFile(copy, false), QString());
    QCOMPARE(backup::rowCounts(copy), backup::rowCounts(database::fileIn(folder)));
}

void TestMainWindow::exitCommandsAsk_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("종 료(&1)") << "ExitItem";
    QTest::newRow("종료(&7)") << "ExitTopItem";
}

void TestMainWindow::exitCommandsAsk()
{
    QFETCH(QString, command);
    Office o;
    auto *action = o.w.findChild<QAction *>(command);
    QVERIFY(action);
    // Answers No then Yes: the first trigger keeps the window, the second closes it, and each asks
    // once.
    o.env.dialogs->answers << false << true;
    action->trigger();
    QVERIFY(o.w.isVisible());
    action->trigger();
    QVERIFY(!o.w.isVisible());
    QCOMPARE(o.env.dialogs->messages, (QStringList{kExitQuestion, kExitQuestion}));
}

void TestMainWindow::closingSilentlyAsksNothing()
{
    Office o;
    o.env.dm->BackupOnExit = QStringLiteral("YES");
    // With ClosingSilently set, close() asks nothing and makes no back-up even with YES.
    o.w.ClosingSilently = 1;
    QVERIFY(o.w.close());
    QVERIFY(!o.w.isVisible());
    QCOMPARE(o.env.dialogs->messages, QStringList());
    QVERIFY(!QFileInfo::exists(backupFolder(o.env, QStringLiteral("4"))));
}

// The rows show the rule. The part after the first "image" folder (either separator) is joined to
// the image folder with slashes. Without one, the first five characters are dropped: "mylogo.gif"
// gives "o.gif", "abcdef" gives "f", and the five-character "a.gif" leaves nothing.
void TestMainWindow::logoFileFor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file"); // within the image folder; empty: no logo
    QTest::newRow("Windows path") << "C:\\old\\data\\image\\logo.gif"
                                  << "logo.gif";
    QTest::newRow("no image folder in it") << "mylogo.gif"
                                           << "o.gif";
    QTest::newRow("stored with slashes") << "/old/data/image/logo.gif"
                                         << "logo.gif";
    QTest::newRow("Windows path with slashes") << "D:/office/image/logo.gif"
                                               << "logo.gif";
    QTest::newRow("image folder first") << "image\\a.gif"
                                        << "a.gif";
    QTest::newRow("first image folder counts") << "C:\\image\\x\\image\\b.gif"
                                               << "x/image/b.gif";
    QTest::newRow("sub-folder below image") << "C:\\data\\image\\logos\\c.gif"
                                            << "logos/c.gif";
    QTest::newRow("six characters") << "abcdef"
                                    << "f";
    QTest::newRow("five characters") << "a.gif"
                                     << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMainWindow::logoFileFor()
{
    QFETCH(QString, stored);
    QFETCH(QString, file);
    const QString folder = QStringLiteral("/srv/office/image");
    // An empty file means a null result; otherwise the folder plus "/" plus the file.
    const QString expected = file.isEmpty() ? QString() : folder + QLatin1Char('/') + file;
    QCOMPARE(TfmMain::logoFileFor(stored, folder), expected);
}

void TestMainWindow::showLogo_data()
{
    QTest::addColumn<QString>("content"); // "gif", "garbage" or "" for no file
    QTest::addColumn<bool>("shown");
    QTest::newRow("animated GIF") << "gif" << true;
    QTest::newRow("missing file") << "" << false;
    QTest::newRow("not a picture") << "garbage" << false;
}

void TestMainWindow::showLogo()
{
    QFETCH(QString, content);
    QFETCH(bool, shown);
    Office o;
    // The logo is written where ShowLogo should look: the image folder plus the stored file's
    // name.
    const QString file = QDir(o.env.dm->imageFolder()).filePath(QStringLiteral("logo.gif"));
    if (content == QLatin1String("gif")) {
        QFile gif(QStringLiteral(":/app/demo_logo.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        writeFile(file, gif.readAll());
    } else if (content == QLatin1String("garbage")) {
        // 300 bytes of 'x' make a file that is not a picture.
        writeFile(file, QByteArray(300, 'x'));
    }
    auto *logo = o.w.findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"));
    QVERIFY(logo);
    // The big logo label is 570x505.
    QCOMPARE(logo->size(), QSize(570, 505));
    // A stored Windows path whose "image" part resolves to logo.gif in this image folder.
    o.env.dm->MainLogoFile = QStringLiteral("C:\\old\\data\\image\\logo.gif");
    o.w.ShowLogo();
    // The stored path is replaced by the resolved one even when the file is missing or not a
    // picture.
    QCOMPARE(o.env.dm->MainLogoFile, file);
    QCOMPARE(logo->movie() != nullptr, shown);
    if (shown) {
        QVERIFY(logo->movie()->isValid());
        QCOMPARE(logo->movie()->state(), QMovie::Running);
        // A valid, running animation with more than one frame; otherwise neither a movie nor a
        // pixmap is set.
        QVERIFY(logo->movie()->frameCount() > 1);
    } else {
        QVERIFY(logo->pixmap().isNull());
    }
}

void TestMainWindow::cornerPictureStaysInCorner()
{
    Office o;
    auto *panel = o.w.findChild<QFrame *>(QStringLiteral("BasePanel"));
    auto *corner = o.w.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(panel && corner);
    QCOMPARE(corner->parentWidget(), panel);
    // Anchored 3 px from the left and from the bottom at 152x138; a panel 820 high puts it at y =
    // 820 - 138 - 3 = 679.
    QCOMPARE(corner->geometry(), QRect(3, panel->height() - 138 - 3, 152, 138));
    // The panel grows, shrinks and gets an odd height. QTRY waits for the relayout that follows
    // the resize.
    for (int height : {820, 600, 701}) {
        panel->setFixedSize(725, height);
        QTRY_COMPARE(corner->geometry(), QRect(3, height - 138 - 3, 152, 138));
    }
}

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
