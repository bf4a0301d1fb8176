// The request window `TfmMAESU` (a reduced entry window of the catalogue) on a temporary data folder:
// its starting values, saving with the fixed deal, the checks, keeping what it does not show, masking,
// Print and Delete, "맞는 매물"; its detail sheet and the command-line print of a request.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/request_kinds.h"
#include "listings/attachment_panel.h"
#include "listings/entry_window.h"
#include "print/detail_sheet.h"
#include "print/list_print_catalogue.h"
#include "print/print_sheets.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/cp949.h"
#include "ui/date_edit.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

const QString kWindow = QStringLiteral("TfmMAESU");

// Creates the window through the window registry by name. If the registered object is not an
// EntryWindow, qobject_cast gives null and the empty pointer is returned, so callers QVERIFY it.
// Mode and IdSeq are assigned before FormShow, so an "Edit" window shows the stored row with that
// Id_seq and an "Append" window opens empty.
std::unique_ptr<EntryWindow> openWindow(const QString &mode, qint64 id = 0, const QString &name = kWindow)
{
    std::unique_ptr<EntryWindow> w(qobject_cast<EntryWindow *>(windows::create(name, nullptr)));
    if (!w)
        return w;
    w->Mode = mode;
    w->IdSeq = id;
    w->FormShow();
    return w;
}

// Finds a push button by object name anywhere under the window. If there is none, QVERIFY2 fails
// the test, names the button and returns from this helper without clicking.
void click(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

// A stored request with every column the window shows, and some it does not.
void insertRequest(qint64 id, const QString &deal = QStringLiteral("매수"))
{
    // Obj_kubun1 '매수임차' marks the row as a request. Gnd_png 0 beside Gnd_gnd 45 exercises the area
    // fallback. Bld_nme, C1, Warrenty_amt and Youngdo are the unshown columns that editing must
    // keep. The first .arg fills %1 with the id and the second fills %2 with the deal.
    execSql(QStringLiteral(
                "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_kubun3, Obj_state, Add_city, Add_district, "
                "Add_town, Addr_number, Add_village_nme, Gnd_png, Gnd_gnd, Sales_amt, Oth_amt, Room_num, Sales_person, "
                "Sales_pnum, Sales_onum, Sales_cnum, Lent_person, Lent_pnum, Lent_onum, Lent_cnum, Insert_date, "
                "Bld_nme, C1, Warrenty_amt, Youngdo) values (%1, '%2', '매수임차', '아파트', '급구', '서울', '강남구', "
                "'역삼동', '823-15', '역삼마을', 0, 45, 80000, '융자 가능', '3', '김철수', '02-111-0001', "
                "'02-111-0002', '010-1111-0003', '이영희', '02-222-0004', '02-222-0005', '010-2222-0006', "
                "'2026-12-01', '남의건물', 'N-7', 3000, '근린생활')")
                .arg(id)
                .arg(deal));
}

} // namespace

// Each private slot is one test. QtTest runs initTestCase once, then init and cleanup around every
// test function, so each test starts on its own TestEnv and new data folder.
class TestRequestWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase()
    {
        // Registration happens once for the whole run. Tests that replace a print sheet call
        // registerPrintSheets again afterwards to put the real sheets back.
        registerListingWindows();
        registerListWindows();
        registerPrintSheets();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        // The table starts empty, so tests can expect row counts from 0 and new requests to
        // receive Id_seq 1, 2 and so on.
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    // The catalogue entries of the requests hold together: columns, windows, sheets and kinds.
    void catalogueEntriesHold()
    {
        // An empty load error means the catalogue was read. Every check below walks its entries.
        QVERIFY(catalogue::loadError().isEmpty());
        QVERIFY(!catalogue::otherEntryWindows().isEmpty());
        // Each request-family entry window must be registered. Every input bound to a column must
        // name a real record column, and its detail sheet must exist.
        for (const EntryWindowSpec &spec : catalogue::otherEntryWindows()) {
            QVERIFY2(windows::has(spec.name), qPrintable(spec.name));
            for (const InputSpec &in : spec.inputs)
                QVERIFY2(in.column.isEmpty() || mamulRecord::indexOf(in.column) >= 0, qPrintable(in.column));
            QVERIFY2(printsheets::has(spec.detailSheet), qPrintable(spec.detailSheet));
            // Only specs whose deal is "request" have a match window. entryWindowForDeal must map
            // their objKubun1 back to this very entry, which the pointer comparison checks, not to
            // an equal copy.
            if (spec.deal != QLatin1String("request"))
                continue; // the windows of listings in one state
            QVERIFY2(windows::has(spec.matchWindow), qPrintable(spec.matchWindow));
            QCOMPARE(catalogue::entryWindowForDeal(spec.objKubun1), &spec);
        }
        for (const EntryWindowSpec &spec : catalogue::entryWindows())
            QVERIFY2(windows::has(spec.matchWindow), qPrintable(spec.name));
        // The optional names of a list window must resolve when they are given. A list must name
        // either one entry window or a per-kind table, so its rows have a window to open in.
        for (const ListWindowSpec &spec : catalogue::otherListWindows()) {
            QVERIFY2(spec.entryWindow.isEmpty() || windows::has(spec.entryWindow), qPrintable(spec.name));
            QVERIFY2(spec.listPrint.isEmpty() || printsheets::has(spec.listPrint), qPrintable(spec.name));
            QVERIFY2(spec.matchWindow.isEmpty() || windows::has(spec.matchWindow), qPrintable(spec.name));
            QVERIFY2(!spec.entryWindow.isEmpty() || !spec.entryByKind.isEmpty(), qPrintable(spec.name));
        }
        for (const ListPrintSpec &print : listprints::others()) {
            // The title column is checked together with the printed columns. Each must be a record
            // column.
            const QStringList columns = print.columns() << print.titleLeft;
            for (const QString &column : columns)
                QVERIFY2(mamulRecord::indexOf(column) >= 0, qPrintable(print.name + ": " + column));
        }
        // The types of the kind table are the request window's types, its kinds listing kinds.
        QVERIFY(catalogue::requestKindsError().isEmpty());
        const QStringList types = catalogue::valueList(QStringLiteral("requestKinds")).items;
        const QStringList kinds = catalogue::valueList(QStringLiteral("allKinds")).items;
        const requestmatch::KindTable &table = catalogue::requestKinds();
        // Each key of the kind table must be a request type, and each kind it lists must be a
        // listing kind.
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            QVERIFY2(types.contains(it.key()), qPrintable(it.key()));
            for (const QString &kind : it.value())
                QVERIFY2(kinds.contains(kind), qPrintable(it.key() + " → " + kind));
        }
    }

    // Where the windows of the family are built differently: the request window and the windows of
    // listings under contract or on hold, with a kind's sale window beside them. Their size, the
    // captions of the first and third blocks' tabs, the order of the picture tabs, the byte limits of
    // inputs whatever their controls are named, the inputs in which Enter stays put, and the room
    // count's arrows and digits. Dates always show whole.
    void windowDesign_data()
    {
        // Each row describes one window. "limits" holds "column=bytes" strings, and the two Enter
        // lists hold column names whose focus should stay or move when Enter is pressed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QStringList>("blockTabs");
        QTest::addColumn<QStringList>("pictureTabs");
        QTest::addColumn<QStringList>("limits"); // column=bytes
        QTest::addColumn<QStringList>("enterStays");
        QTest::addColumn<QStringList>("enterMoves");
        QTest::addColumn<bool>("roomArrowsMove");
        QTest::addColumn<bool>("roomDigitsOnly");
        // The sale, contract and hold windows put the video tab last. The request window puts it
        // first, yet still opens on the first picture.
        const QStringList videoLast = {"사진1", "사진2", "사진3", "동영상"};
        const QStringList kept = {"C16", "Insert_date", "Update_date"};
        // The request window has a fixed size. Enter stays in the remarks and both date inputs,
        // and its room count reacts neither to Down nor by dropping letters.
        QTest::newRow("request") << kWindow << true << QStringList{"1. 소재지 정보", "2.물건정보", "3. 가격정보"}
                                 << QStringList{"동영상", "사진1", "사진2", "사진3"}
                                 << QStringList{"Add_village_nme=50", "Bld_etc=50", "Addr_number=60",
                                                "Oth_amt=100",        "C16=200",    "Obj_kubun3=10"}
                                 << kept << QStringList{"Addr_number", "Sales_person", "Cont_date"} << false << false;
        // The windows for listings under contract and on hold share one set of expectations. Only
        // Enter in C16 keeps focus there.
        for (const char *name : {"TfmCONTRACT", "TfmDELAY"})
            QTest::newRow(name) << name << true << QStringList{"1. 소재지 정보", "2.면적정보", "3. 가격정보"}
                                << videoLast << QStringList{"Addr_number=60", "C16=200", "Obj_kubun3=10", "Bld_nme=50"}
                                << QStringList{"C16"} << QStringList{"Addr_number", "Sales_person", "Cont_date"}
                                << false << false;
        // The apartment sale window is the contrast: resizable, Enter always moves on, Down leaves
        // the room count, and the room count takes digits only.
        QTest::newRow("apartment sale") << "TfmApt" << false
                                        << QStringList{"1. 소재지 정보", "2. 아파트정보", "3. 가격정보"} << videoLast
                                        << QStringList{"Addr_number=60", "Bld_nme=50", "Bld_layer=3"} << QStringList{}
                                        << QStringList{"Addr_number", "C16", "Sales_person"} << true << true;
    }
    void windowDesign()
    {
        QFETCH(QString, name);
        QFETCH(bool, fixed);
        QFETCH(QStringList, blockTabs);
        QFETCH(QStringList, pictureTabs);
        QFETCH(QStringList, limits);
        QFETCH(QStringList, enterStays);
        QFETCH(QStringList, enterMoves);
        QFETCH(bool, roomArrowsMove);
        QFETCH(bool, roomDigitsOnly);
        // A stored listing with id 5 in state 계약 gives every window in the table a row to open in
        // Edit mode.
        addListing(5, {{"Obj_state", "계약"}});
        auto w = openWindow(QStringLiteral("Edit"), 5, name);
        QVERIFY(w);
        // The window is shown and made active so that setFocus and the simulated key clicks reach
        // its widgets.
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Equal minimum and maximum sizes are how a fixed window shows itself.
        QCOMPARE(w->minimumSize() == w->maximumSize(), fixed);
        if (fixed)
            QCOMPARE(w->size(), QSize(790, 547).expandedTo(w->minimumSizeHint()));
        // Block1 to Block3 are looked up by object name. Only the caption of each one's first tab
        // is compared.
        for (int block = 1; block <= 3; ++block)
            QCOMPARE(w->findChild<QTabWidget *>(QStringLiteral("Block%1").arg(block))->tabText(0),
                     blockTabs.at(block - 1));
        // The first AttachmentPanel found is taken as the picture tabs. Its tab order must match
        // the row, and the current tab must be 사진1 even where 동영상 comes first.
        auto *pictures = w->findChild<AttachmentPanel *>();
        QStringList tabs;
        for (int i = 0; i < pictures->count(); ++i)
            tabs << pictures->tabText(i);
        QCOMPARE(tabs, pictureTabs);
        QCOMPARE(pictures->tabText(pictures->currentIndex()), QStringLiteral("사진1")); // the first picture shows
        // Each date edit must be at least as wide as a ten-character date in its own font, so no
        // date is cut off.
        for (DateEdit *date : w->findChildren<DateEdit *>())
            QVERIFY2(date->width() >= date->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")),
                     qPrintable(date->objectName()));
        // For example, "Oth_amt=100" splits into the column "Oth_amt" and the number 100. The
        // limit is read from whatever control serves the column, whatever its object name is.
        for (const QString &limit : limits) {
            const QString column = limit.section(QLatin1Char('='), 0, 0);
            QWidget *input = w->control(column);
            QVERIFY2(input, qPrintable(column));
            QCOMPARE(cp949::byteLimit(input), limit.section(QLatin1Char('='), 1).toInt());
        }
        // Focuses the column's control, then sends the key to whichever widget actually holds
        // focus. If focus lands in an editable combo's inner line edit, the combo itself is
        // returned, so the result compares equal to w->control(column).
        auto focusAfter = [&](const QString &column, Qt::Key key) {
            QWidget *input = w->control(column);
            input->setFocus();
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget *now = QApplication::focusWidget();
            return now && qobject_cast<QComboBox *>(now->parentWidget()) ? now->parentWidget() : now;
        };
        for (const QString &column : enterStays)
            QVERIFY2(focusAfter(column, Qt::Key_Return) == w->control(column), qPrintable(column));
        for (const QString &column : enterMoves)
            QVERIFY2(focusAfter(column, Qt::Key_Return) != w->control(column), qPrintable(column));
        // Down on the room count moves focus away only in windows where roomArrowsMove is true.
        QCOMPARE(focusAfter(QStringLiteral("Room_num"), Qt::Key_Down) != w->control(QStringLiteral("Room_num")),
                 roomArrowsMove);
        // The edit text is cleared before typing "3a". A digits-only room count rejects the letter
        // and leaves "3"; otherwise both characters stay.
        auto *rooms = qobject_cast<QComboBox *>(w->control(QStringLiteral("Room_num")));
        rooms->setFocus();
        rooms->setEditText(QString());
        QTest::keyClicks(rooms->lineEdit(), QStringLiteral("3a"));
        QCOMPARE(rooms->currentText(), roomDigitsOnly ? QStringLiteral("3") : QStringLiteral("3a"));
    }

    void opensEmptyWithItsStartingValues()
    {
        // Append mode with no id opens an empty request with its default values.
        auto w = openWindow(QStringLiteral("Append"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("매수관리 등록"));
        // Unlike windowDesign, this compares the exact size with no allowance for a larger size
        // hint.
        QCOMPARE(w->size(), QSize(790, 547));
        QCOMPARE(w->textOf("Obj_kind"), QStringLiteral("매수"));
        QCOMPARE(w->textOf("Obj_state"), QStringLiteral("보통"));
        QCOMPARE(w->textOf("Add_city"), QStringLiteral("서울"));
        for (const char *empty : {"Add_district", "Add_town", "Room_num", "Obj_kubun3", "Estate_nme", "Estate_rep",
                                  "Estate_pnum", "Estate_cnum", "Sales_amt"})
            QVERIFY2(w->textOf(QString::fromLatin1(empty)).isEmpty(), empty);
        // Dates in the one stored form of every date.
        QCOMPARE(w->textOf("Insert_date"), QStringLiteral("2026-12-09"));
        QCOMPARE(w->textOf("Update_date"), QStringLiteral("2026-12-09"));
        // The deal combo offers five entries. The type combo offers thirty and is editable, so a
        // type not in the list can be typed, as savesWithTheFixedDeal does with 창고.
        QCOMPARE(qobject_cast<QComboBox *>(w->control("Obj_kind"))->count(), 5);
        QCOMPARE(qobject_cast<QComboBox *>(w->control("Obj_kubun3"))->count(), 30);
        QVERIFY(qobject_cast<QComboBox *>(w->control("Obj_kubun3"))->isEditable());
        // The reduced window: no customer buttons, no second save, no information sheet, no fee.
        for (const char *absent : {"OwnerSearch", "TenantRegister", "OwnerInit"})
            QVERIFY2(!w->findChild<QPushButton *>(QString::fromLatin1(absent)), absent);
        for (const char *hidden : {"NewSaveButton", "InfoPrintButton"})
            QVERIFY2(w->findChild<QPushButton *>(QString::fromLatin1(hidden))->isHidden(), hidden);
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("SameAsOwner")));
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("MatchButton"))->text(), QStringLiteral("맞는 매물"));
        // Every input is announced by its caption.
        for (const char *column : {"Obj_kubun3", "Gnd_png", "Room_num", "Sales_amt", "Oth_amt"}) {
            // found becomes true once any label's buddy is the column's control, and stays true
            // for the remaining labels.
            bool found = false;
            for (QLabel *l : w->findChildren<QLabel *>())
                found = found || l->buddy() == w->control(QString::fromLatin1(column));
            QVERIFY2(found, column);
        }
    }

    void savesWithTheFixedDeal_data()
    {
        QTest::addColumn<QString>("deal");
        // One row per deal the request window can store, covering both the three that look for
        // listings and the two owner offers.
        for (const char *deal : {"매수", "임차", "매매", "임대", "교환"})
            QTest::newRow(deal) << QString::fromUtf8(deal);
    }
    void savesWithTheFixedDeal()
    {
        QFETCH(QString, deal);
        auto w = openWindow(QStringLiteral("Append"));
        // Only the three address parts and a type are needed to pass the required checks. The type
        // is typed freely, not picked from the list.
        w->setTextOf("Obj_kind", deal);
        w->setTextOf("Add_district", QStringLiteral("강남구"));
        w->setTextOf("Add_town", QStringLiteral("역삼동"));
        w->setTextOf("Obj_kubun3", QStringLiteral("창고")); // free text
        w->setTextOf("Sales_amt", QStringLiteral("50000"));
        // Yes to "입력을 계속 하시겠습니까?": the next save stores one more request.
        env->dialogs->answers = {true, false};
        w->SaveClick();
        w->SaveClick();
        QCOMPARE(env->dialogs->messages.count(QStringLiteral("입력을 계속 하시겠습니까?")), 2);
        // Whichever deal is chosen, Obj_kubun1 is stored as '매수임차'. That is what keeps both rows
        // in the request family.
        QCOMPARE(sqlValue("select count(*) from mamul_table where Obj_kubun1 = '매수임차'"), QStringLiteral("2"));
        // In the empty table the two saves receive Id_seq 1 and 2, in that order.
        QCOMPARE(sqlValue("select group_concat(cast(Id_seq as integer)) from mamul_table"), QStringLiteral("1,2"));
        QCOMPARE(sqlValue("select Obj_kind || '/' || Obj_kubun3 || '/' || Sales_amt || '/' || Insert_date from "
                          "mamul_table where Id_seq = 2"),
                 deal + QStringLiteral("/창고/50000/2026-12-09"));
        // SavedFlag "YES" is what tells an open list that it must read the table again.
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
    }

    void addressIsRequiredInOrder()
    {
        auto w = openWindow(QStringLiteral("Append"));
        // The city starts as 서울, so it is cleared to make all three address parts missing.
        w->setTextOf("Add_city", QString());
        const QStringList expected = {QStringLiteral("[시/도]는 반드시 입력하셔야 합니다. "),
                                      QStringLiteral("[시/군/구]는 반드시 입력하셔야 합니다. "),
                                      QStringLiteral("[읍/면/동]은 반드시 입력하셔야 합니다. ")};
        const QStringList fill = {QStringLiteral("Add_city"), QStringLiteral("Add_district"),
                                  QStringLiteral("Add_town")};
        // Each save reports only the first missing part, in the order city, district, town, and
        // stores nothing. That part is then filled so the next save reaches the next check. The
        // messages are compared exactly, including the trailing space and the particle 은 or 는.
        for (int i = 0; i < 3; ++i) {
            env->dialogs->messages.clear();
            w->SaveClick();
            QCOMPARE(env->dialogs->messages, QStringList{expected.at(i)});
            QCOMPARE(sqlValue("select count(*) from mamul_table"), QStringLiteral("0"));
            w->setTextOf(fill.at(i), QStringLiteral("값"));
        }
    }

    // Saving an edited request keeps what other windows wrote into the columns it does not show.
    void editKeepsColumnsItDoesNotShow()
    {
        // Gnd_png is stored as 0, so the land-area input shows the Gnd_gnd value of 45 instead.
        insertRequest(7);
        auto w = openWindow(QStringLiteral("Edit"), 7);
        QCOMPARE(w->textOf("Gnd_png"), QStringLiteral("45")); // a land area of "0" shows Gnd_gnd
        w->setTextOf("Oth_amt", QStringLiteral("전세 끼고"));
        w->setTextOf("Obj_kind", QStringLiteral("교환"));
        // The deal changes to 교환, but Obj_kubun1 stays '매수임차'. The four unshown columns must come
        // back unchanged after the save.
        w->SaveClick();
        QCOMPARE(sqlValue("select Bld_nme || '/' || C1 || '/' || Warrenty_amt || '/' || Youngdo from mamul_table"),
                 QStringLiteral("남의건물/N-7/3000/근린생활"));
        QCOMPARE(sqlValue("select Oth_amt || '/' || Obj_kind || '/' || Obj_kubun1 from mamul_table"),
                 QStringLiteral("전세 끼고/교환/매수임차"));
    }

    void editMasksClientsButSavesTheirTexts()
    {
        insertRequest(7);
        auto w = openWindow(QStringLiteral("Edit"), 7);
        // A stored request shows VisibleRequest checked and the record navigator visible. While
        // the box is checked, the client name and phone inputs use password echo.
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->isChecked());
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("mamul_nav"))->isVisibleTo(w.get()));
        for (const char *c : {"Sales_person", "Sales_cnum", "Lent_person", "Lent_onum"})
            QCOMPARE(qobject_cast<QLineEdit *>(w->control(QString::fromLatin1(c)))->echoMode(), QLineEdit::Password);
        // SameAsOwner copies the Sales_* client fields into the Lent_* fields. Masking only
        // changes how they show, so the copied mobile number is saved in full.
        click(w.get(), QStringLiteral("SameAsOwner"));
        QCOMPARE(w->textOf("Lent_person"), QStringLiteral("김철수"));
        w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->setChecked(false);
        QCOMPARE(qobject_cast<QLineEdit *>(w->control("Sales_person"))->echoMode(), QLineEdit::Normal);
        w->SaveClick();
        QCOMPARE(sqlValue("select Lent_person || '/' || Lent_cnum from mamul_table"),
                 QStringLiteral("김철수/010-1111-0003"));
    }

    // A request never saved has nothing to print or delete: the window says so.
    void unsavedRequestIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Each row pairs a button with the refusal it must give in a window that has never been
        // saved.
        QTest::newRow("출 력") << "PrintButton"
                               << "의뢰를 먼저 저장하신 후 출력하십시오.";
        QTest::newRow("삭 제") << "DeleteButton"
                               << "저장되지 않은 의뢰는 삭제할 수 없습니다.";
        QTest::newRow("맞는 매물") << "MatchButton"
                                   << "의뢰를 먼저 저장하신 후 맞는 매물을 찾으십시오.";
    }
    void unsavedRequestIsRefused()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        int printed = 0;
        // The request's detail sheet is replaced by a counter, so any print attempt would show up.
        // The real sheets are registered again at the end.
        sheets::registerSheet(QStringLiteral("TMAESUConPrtScr"), [&](const PrintRequest &, QWidget *) { ++printed; });
        // A stored request is present so the test can show that a refused delete removes nothing:
        // the count must stay 1.
        insertRequest(3); // another request, which must stay
        auto w = openWindow(QStringLiteral("Append"));
        click(w.get(), button);
        QCOMPARE(env->dialogs->messages, QStringList{message});
        QCOMPARE(printed, 0);
        // No modal window may open, so 맞는 매물 does not reach the match list either.
        QVERIFY(env->modal->opened.isEmpty());
        QCOMPARE(sqlValue("select count(*) from mamul_table"), QStringLiteral("1"));
        registerPrintSheets();
    }

    // Delete asks first, as the list does, and the list learns that it must read again.
    void deleteAsksAndTellsTheList()
    {
        insertRequest(7);
        auto w = openWindow(QStringLiteral("Edit"), 7);
        // SavedFlag is set to "NO" first so that a change made by the delete can be seen.
        env->dm->SavedFlag = QStringLiteral("NO");
        // Answering No to the question leaves both the row and the flag as they were. Answering
        // Yes removes the row and sets the flag. The question is asked both times.
        env->dialogs->answers = {false};
        click(w.get(), QStringLiteral("DeleteButton"));
        QCOMPARE(sqlValue("select count(*) from mamul_table"), QStringLiteral("1"));
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
        env->dialogs->answers = {true};
        click(w.get(), QStringLiteral("DeleteButton"));
        QCOMPARE(env->dialogs->messages.count(QStringLiteral("삭제 하시겠습니까?")), 2);
        QCOMPARE(sqlValue("select count(*) from mamul_table"), QStringLiteral("0"));
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
    }

    void printsTheStoredRequest_data()
    {
        QTest::addColumn<bool>("secret");
        // The row's value is the answer given to the secret-information question asked before
        // printing.
        QTest::newRow("secrets masked") << false;
        QTest::newRow("secrets shown") << true;
    }
    void printsTheStoredRequest()
    {
        QFETCH(bool, secret);
        insertRequest(7);
        std::optional<sheet::Document> doc;
        sheets::registerSheet(QStringLiteral("TMAESUConPrtScr"), [&](const PrintRequest &request, QWidget *) {
            doc = printsheets::build(QStringLiteral("TMAESUConPrtScr"), request);
        });
        auto w = openWindow(QStringLiteral("Edit"), 7);
        env->dialogs->answers = {secret};
        click(w.get(), QStringLiteral("PrintButton"));
        registerPrintSheets();
        QCOMPARE(env->dialogs->messages,
                 QStringList{QStringLiteral("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?")});
        QVERIFY(doc);
        QCOMPARE(doc->firstOf("title")->text, QStringLiteral("매수관리상세정보"));
        // With secrets withheld, the address number and the names become six stars, and phone
        // numbers become stars in the dashed phone pattern. The type, other amount and room count
        // print either way.
        const QHash<QString, QString> expected = {{"Addr_number", secret ? "823-15" : "******"},
                                                  {"Sales_person", secret ? "김철수" : "******"},
                                                  {"Lent_person", secret ? "이영희" : "******"},
                                                  {"Sales_pnum", secret ? "02-111-0001" : "***-****-****"},
                                                  {"Lent_cnum", secret ? "010-2222-0006" : "***-****-****"},
                                                  {"Obj_kubun3", "아파트"},
                                                  {"Oth_amt", "융자 가능"},
                                                  {"Room_num", "3"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const sheet::Item *item = doc->firstOf(it.key());
            QVERIFY2(item, qPrintable(it.key()));
            QCOMPARE(item->text, it.value());
        }
        const QStringList texts = doc->texts();
        // These section headings must appear; "방수 " includes its trailing space. The
        // building-structure and photo sections must not.
        for (const char *label : {"[물건정보]", "[가격정보]", "[의뢰인정보]", "[세입자정보]", "[기타정보]", "방수 "})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
        QVERIFY(!texts.contains(QStringLiteral("[건축구조정보]")));
        QVERIFY(!texts.contains(QStringLiteral("[ 사진 ]")));
    }

    // "맞는 매물" lists the listings the stored request fits; an owner's offer looks for nothing.
    void matchingListings_data()
    {
        // Listing 21 is for sale with four rooms, which fits the three-room purchase and exchange
        // requests. Listing 22 is a lease, which fits the 임차 request. Listing 23 is like 21 but in
        // state 계약 and is never expected. The owner offers 매매 and 임대 expect nothing.
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::newRow("매수") << "매수" << QList<qint64>{21};
        QTest::newRow("교환") << "교환" << QList<qint64>{21};
        QTest::newRow("임차") << "임차" << QList<qint64>{22};
        QTest::newRow("매매") << "매매" << QList<qint64>{};
        QTest::newRow("임대") << "임대" << QList<qint64>{};
    }
    void matchingListings()
    {
        QFETCH(QString, deal);
        QFETCH(QList<qint64>, shown);
        insertRequest(7, deal);
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Sales_amt, Warrenty_amt, Room_num) values (21, '아파트', '매매', '일반', '서울', '강남구', '역삼동', "
                "80000, 0, '4'), (22, '아파트', '임대', '추천', '서울', '강남구', '역삼동', 0, 80000, '3'), "
                "(23, '아파트', '매매', '계약', '서울', '강남구', '역삼동', 80000, 0, '3')");
        auto w = openWindow(QStringLiteral("Edit"), 7);
        QList<qint64> ids;
        QString summary;
        // The modal hook runs while the list dialog is open. It records the row ids in display
        // order and the criteria label before the dialog closes.
        env->modal->handlers << [&](QDialog *d) {
            auto *list = qobject_cast<ListWindow *>(d);
            QVERIFY(list);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                ids << list->model()->idSeqAt(r);
            summary = list->findChild<QLabel *>(QStringLiteral("MatchSummary"))->text();
        };
        click(w.get(), QStringLiteral("MatchButton"));
        // Pending events are processed so that a list which closes at once has shown its message
        // before the checks.
        QCoreApplication::processEvents();
        if (shown.isEmpty()) {
            // The list closes at once and says why.
            QCOMPARE(env->dialogs->messages,
                     QStringList{QStringLiteral("맞는 매물 찾기는 매수, 임차, 교환 의뢰에만 쓸 수 있습니다.")});
            QVERIFY(ids.isEmpty());
        } else {
            QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmMatchListingList")});
            QCOMPARE(ids, shown);
            // The criteria above the rows: the town ranks, it does not bound.
            QVERIFY2(summary.startsWith(QStringLiteral("서울 강남구 (역삼동 우선) · 아파트 · ")), qPrintable(summary));
        }
    }

    // "이 동만" beside the town: kept with the request, shown again, and it decides whether listings of
    // the other towns of the district are matched (after those of its own town) or left out.
    void townOnlyBox()
    {
        auto w = openWindow(QStringLiteral("Append"));
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("TownOnly"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("이 동만"));
        // The box starts unchecked for a new request.
        QVERIFY(!box->isChecked());
        w->setTextOf("Add_city", QStringLiteral("서울"));
        w->setTextOf("Add_district", QStringLiteral("강남구"));
        w->setTextOf("Add_town", QStringLiteral("역삼동"));
        w->setTextOf("Obj_kubun3", QStringLiteral("아파트"));
        w->setTextOf("Sales_amt", QStringLiteral("50000"));
        // Answering No to the continue question ends entry after the first save. In the empty
        // table that request gets Id_seq 1, which the edits below reopen.
        env->dialogs->answers = {false};
        w->SaveClick();
        // Listing 21 lies in another town of the same district, and listing 22 lies in the
        // request's own town.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Sales_amt) values (21, '아파트', '매매', '일반', '서울', '강남구', '삼성동', 50000), "
                "(22, '아파트', '매매', '일반', '서울', '강남구', '역삼동', 50000)");
        // Each call opens a fresh Edit window, so the match reads the stored state of the box. The
        // ids come back in list order.
        auto matched = [this] {
            auto edit = openWindow(QStringLiteral("Edit"), 1);
            QList<qint64> ids;
            env->modal->handlers << [&](QDialog *d) {
                auto *list = qobject_cast<ListWindow *>(d);
                for (int r = 0; r < list->model()->rowCount(); ++r)
                    ids << list->model()->idSeqAt(r);
            };
            click(edit.get(), QStringLiteral("MatchButton"));
            return ids;
        };
        // With the box unchecked, the own-town listing 22 ranks first and the other town's listing
        // 21 follows.
        QCOMPARE(matched(), (QList<qint64>{22, 21}));

        auto edit = openWindow(QStringLiteral("Edit"), 1);
        edit->findChild<QCheckBox *>(QStringLiteral("TownOnly"))->setChecked(true);
        edit->SaveClick();
        // The box is kept in the Add_etc column as "YES". The reopened window must show it
        // checked, and only the own-town listing 22 then matches.
        QCOMPARE(sqlValue("select Add_etc from mamul_table where Id_seq = 1"), QStringLiteral("YES"));
        auto again = openWindow(QStringLiteral("Edit"), 1);
        QVERIFY(again->findChild<QCheckBox *>(QStringLiteral("TownOnly"))->isChecked());
        QCOMPARE(matched(), QList<qint64>{22});
    }

    // A request nothing fits shows the nearest listings with what each misses, and says so above.
    void nearestListingsWhenNoneFits()
    {
        // Listing 21 fits on price and rooms but lies in 서초구. Listing 22 is in the right district,
        // but 96000 is 20% above 80000, well past the 88000 ceiling, and its 2 rooms are fewer
        // than 3.
        insertRequest(7); // 매수 아파트 서울 강남구 역삼동 up to 8억 (+10%), 3 rooms
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Sales_amt, Room_num) values (21, '아파트', '매매', '일반', '서울', '서초구', '반포동', 80000, '3'), "
                "(22, '아파트', '매매', '일반', '서울', '강남구', '삼성동', 96000, '2')");
        auto w = openWindow(QStringLiteral("Edit"), 7);
        QStringList misses;
        QString summary;
        bool near = false;
        env->modal->handlers << [&](QDialog *d) {
            auto *list = qobject_cast<ListWindow *>(d);
            QVERIFY(list);
            near = list->nearMatches();
            // The misses column is found by its header caption, not by its position.
            int column = -1;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                if (list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() ==
                    QStringLiteral("맞지 않는 점"))
                    column = c;
            QVERIFY(column >= 0);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                misses << QString::number(list->model()->idSeqAt(r)) + QLatin1Char(':') +
                              list->model()->text(r, column);
            summary = list->findChild<QLabel *>(QStringLiteral("MatchSummary"))->text();
        };
        click(w.get(), QStringLiteral("MatchButton"));
        QVERIFY(near);
        // The expected order puts the listing with one miss before the one with two.
        QCOMPARE(misses, (QStringList{QStringLiteral("21:다른 구"), QStringLiteral("22:가격 20% 초과, 방 부족")}));
        // The explanation must end the summary, on its own line after the criteria.
        QVERIFY2(
            summary.endsWith(QStringLiteral("\n맞는 매물이 없어, 가까운 매물을 맞지 않는 점과 함께 보여 드립니다.")),
            qPrintable(summary));
    }

    // The demonstration office's requests each find listings: those that fit, or the nearest.
    void demonstrationRequestsFindListings()
    {
        // The per-test environment is replaced by one built on the demo data folder, so the rows
        // come from the demonstration office.
        env.reset();
        env = std::make_unique<TestEnv>();
        env->newDataFolder(QStringLiteral("demo/data"), true);
        // These are the requests whose deals look for listings: purchase, lease and exchange. At
        // least four are expected.
        const QStringList requests = sqlColumn(
            "select Id_seq from mamul_table where Obj_kubun1 = '매수임차' and Obj_kind in ('매수', '임차', '교환')");
        QVERIFY(requests.size() >= 4);
        int fitting = 0;
        for (const QString &id : requests) {
            std::unique_ptr<ListWindow> list(
                qobject_cast<ListWindow *>(windows::create(QStringLiteral("TfmMatchListingList"), nullptr)));
            // The match list is created directly and given the request's id through the MatchIdSeq
            // property before it is shown. Each list must have rows, whether fitting or nearest,
            // and the failure message carries the list's summary.
            list->setProperty("MatchIdSeq", id.toLongLong());
            list->show();
            QVERIFY2(list->model()->rowCount() > 0, qPrintable(id + QLatin1Char(' ') + list->matchSummary()));
            fitting += list->nearMatches() ? 0 : 1;
        }
        // At least one request must find listings that truly fit, not only near ones.
        QVERIFY2(fitting > 0, "no demonstration request finds a listing that fits");
    }

    // "맞는 의뢰" in a listing's entry window lists the requests the listing fits.
    void matchingRequestsOfAListing()
    {
        // Listing 21 asks 88000, exactly the 80000 budget plus 10%, with 3 rooms in the same town,
        // so it fits request 7. It is a sale, so it does not fit request 8, which looks for
        // leases.
        insertRequest(7); // 매수 아파트 서울 강남구 역삼동 up to 8억 (+10%), 3 rooms
        insertRequest(8, QStringLiteral("임차")); // looks for leases
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Sales_amt, Room_num) values (21, '아파트', '매매', '일반', '서울', '강남구', '역삼동', 88000, '3')");
        auto w = openWindow(QStringLiteral("Edit"), 21, QStringLiteral("TfmApt"));
        auto *button = w->findChild<QPushButton *>(QStringLiteral("MatchButton"));
        QVERIFY(button);
        // In a listing's own window the same button reads 맞는 의뢰 and opens the request list, not
        // the listing list.
        QCOMPARE(button->text(), QStringLiteral("맞는 의뢰"));
        QList<qint64> ids;
        env->modal->handlers << [&](QDialog *d) {
            auto *list = qobject_cast<ListWindow *>(d);
            for (int r = 0; r < list->model()->rowCount(); ++r)
                ids << list->model()->idSeqAt(r);
        };
        button->click();
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmMatchRequestList")});
        QCOMPARE(ids, QList<qint64>{7});
    }

    // `--print detail --listing ID` on a request prints the request sheet.
    void commandLinePrintsTheRequestSheet()
    {
        insertRequest(7);
        // The PDF is written inside the test environment's folder.
        const QString pdf = env->path(QStringLiteral("request.pdf"));
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The program under test is named by the DOMORA_PROGRAM environment variable and gets the
        // test's environment. "--secret N" withholds the client names and numbers.
        p.start(qEnvironmentVariable("DOMORA_PROGRAM"),
                {QStringLiteral("--print"), QStringLiteral("detail"), QStringLiteral("--listing"), QStringLiteral("7"),
                 QStringLiteral("--secret"), QStringLiteral("N"), QStringLiteral("--pdf"), pdf});
        // The wait allows up to 60 seconds for the separate process to print.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("매수관리상세정보")), qPrintable(text));
        // The other-amount text must reach the PDF, while the client's name and mobile number from
        // insertRequest must not.
        QVERIFY(text.contains(QStringLiteral("융자 가능")));
        QVERIFY(!text.contains(QStringLiteral("김철수")));
        QVERIFY(!text.contains(QStringLiteral("010-1111-0003")));
    }
};

// QTEST_MAIN provides main with a QApplication, which the widget tests need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRequestWindow)
#include "test_request_window.moc"
