// The kind change window `TfmALL` and the kind chooser `TfmALLkind`, driven through the seams on a
// temporary data folder: showing a listing, saving through the window's own statement, moving a
// listing to another kind's list, saving as a new listing, and the refusals.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "data/data_module.h"
#include "listings/attachment_panel.h"
#include "listings/attachment_paths.h"
#include "listings/kind_change_window.h"
#include "listings/kind_chooser.h"
#include "listings/kind_flags.h"
#include "support/recorded_sheets.h"
#include "support/scripted_env.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// Filled by the recorder installed in init and cleared before each test, so prints can compare the
// whole sequence of sheets one test produced.
QStringList g_printed; // the sheets shown, by name
// Kept in step with g_printed, one flag per recorded sheet, in the same order.
QList<bool> g_secrets; // whether each of them printed secrets

// Builds the window through the registry by its name, so a name that is unregistered or bound to
// another class yields null and the caller's QVERIFY fails. The unique_ptr owns the parentless
// window and deletes it when the test ends.
std::unique_ptr<KindChangeWindow> openWindow(qint64 id)
{
    std::unique_ptr<KindChangeWindow> w(
        qobject_cast<KindChangeWindow *>(windows::create(QStringLiteral("TfmALL"), nullptr)));
    if (!w)
        return w;
    // IdSeq must be set before FormShow, because FormShow reads the listing with that number; an
    // unknown number, as in layout, leaves the design texts in place.
    w->IdSeq = id;
    w->FormShow();
    return w;
}

// Finds any button by object name, so it reaches push buttons and tool buttons alike.
void press(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    // On a missing button the failed check records the failure and leaves only this helper; the
    // caller carries on to its next check.
    QVERIFY2(b, qPrintable(button));
    b->click();
}

// Returns the entries in box order, duplicates included, so a whole list compare also pins order
// and repeats.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The column is pasted into the statement as text, so callers may pass an SQL expression such as a
// '||' concatenation to read several columns at once.
QString value(const QString &column, qint64 id)
{
    return sqlValue(QStringLiteral("select %1 from mamul_table where Id_seq = %2").arg(column).arg(id));
}

// Counts every row in the table, which tells an in-place update (count unchanged) from an insert
// (count up by one).
int rows()
{
    return sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt();
}

// An apartment for sale with a value in nearly every column, among them some the window does not show.
void addApartment(qint64 id)
{
    // The values follow the column list one for one. Columns the window never shows (the third
    // title line C16, Land_amt, Move_into_amt, Homepage, N1) carry values so later tests can prove
    // a save leaves them alone.
    execSql(
        QStringLiteral(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_kubun2, Obj_kubun3, Add_city, Add_district, "
            "Add_town, Addr_number, Bld_nme, Add_degree, Bld_degree, Bld_num, Bld_layer, Bld_hi_layer, "
            "Bld_lo_layer, Gnd_png, Gnd_area, Gnd_gnd, Room_num, Living_num, Bath_num, Sales_amt, Warrenty_amt, "
            "Monthly_amt, Premium_amt, Land_amt, Move_into_amt, Move_to_date, Oth_amt, Spec, Open_title, "
            "Close_title, C16, Obj_state, c1, c2, Cont_date, Cont_end_date, Sales_person, Sales_pnum, "
            "Sales_cnum, Sales_onum, Lent_person, Estate_nme, Estate_rep, Insert_date, Update_date, N1, "
            "Homepage) values (%1, '아파트', '매매', '', '', '서울', '강남구', '역삼동', '100-1', '래미안', "
            "'1단지', '101', '1203', '12', '25', '2', 34, 25.5, 40, '3', '1', '2', 85000, 0, 0, 0, 20000, "
            "30000, '즉시', '협의', '남향 로열층', '역세권 아파트', '급매 사정', '셋째 줄', '추천', 'A-1', "
            "'YES', '2026-10-01', '2028-09-30', '김철수', '02-555-0001', '010-1111-2222', '02-777-0001', "
            "'이세입', '행복공인', '02-5551234', '2026-11-01', '2026-11-02', 4.5, 'http://x')")
            .arg(id));
}

// The listings a list window shows, by number.
QList<qint64> listed(const QString &list)
{
    // Returns {-1} when the list window cannot be built, so a compare against an empty or real
    // list fails instead of passing as "not listed".
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(list, nullptr)));
    if (!w)
        return {-1};
    w->FormShow();
    // The model may hand rows over in batches; fetching until canFetchMore is false makes rowCount
    // cover every matching listing.
    while (w->model()->canFetchMore(QModelIndex()))
        w->model()->fetchMore(QModelIndex());
    QList<qint64> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        ids << w->model()->idSeqAt(r);
    return ids;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts on its own fresh data folder and
// empty recordings.
class TestKindChange : public QObject {
    Q_OBJECT
private slots:
    // Order matters: the data folder must exist before list columns are added, and both registries
    // must be filled before windows::create can find "TfmALL", "TfmALLkind" or any list window by
    // name.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->AppendListColumns();
        registerListingWindows();
        registerListWindows();
        g_printed.clear();
        g_secrets.clear();
        // Only these three sheet names are recorded; showing one appends its name to g_printed and
        // its secrets flag to g_secrets.
        recordSheets({"TALLConPrtScr", "TALLBanPrtScr", "TAllLentBanPrtScr"}, g_printed, g_secrets);
    }
    // Dropping the environment between tests keeps one test's listings and dialog answers from
    // reaching the next.
    void cleanup() { env.reset(); }

    // ---- the kind chooser ----

    void chooserStartsOnApartmentSale()
    {
        // Created through the registry rather than directly, so the test also proves the chooser
        // is registered under this name.
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmALLkind"), nullptr));
        auto *chooser = qobject_cast<KindChooser *>(d.get());
        QVERIFY(chooser);
        QCOMPARE(chooser->objectName(), QStringLiteral("TfmALLkind"));
        QCOMPARE(chooser->windowTitle(), QStringLiteral("물건종류 구분"));
        // Nineteen kinds in a fixed order; the first entry is the one selected at start.
        QCOMPARE(
            items(chooser->kindBox()),
            (QStringList{"아파트", "분양권", "단독주택", "다가구", "빌라", "연립", "다세대", "상가", "상가주택",
                         "오피스텔", "원룸", "사무실", "빌딩", "토지", "공장", "전원주택", "주유소", "모텔", "기타"}));
        QCOMPARE(chooser->kindBox()->currentText(), QStringLiteral("아파트"));
        QCOMPARE(items(chooser->dealBox()), (QStringList{"매매", "임대"}));
        QCOMPARE(chooser->dealBox()->currentText(), QStringLiteral("매매"));
        // Neither box is editable, so only the listed kinds and deals can be chosen.
        QVERIFY(!chooser->kindBox()->isEditable());
        QVERIFY(!chooser->dealBox()->isEditable());
    }

    // Presale rights are only sold; any other kind offers both deals again, the first chosen.
    void presaleRightsOnlySale()
    {
        // The lease deal is chosen first so the later reset to the sale deal can be seen.
        KindChooser chooser;
        chooser.dealBox()->setCurrentIndex(1);
        chooser.kindBox()->setCurrentIndex(chooser.kindBox()->findText(QStringLiteral("분양권")));
        QCOMPARE(items(chooser.dealBox()), QStringList{QStringLiteral("매매")});
        QCOMPARE(chooser.dealBox()->currentText(), QStringLiteral("매매"));
        // Leaving presale rights rebuilds the deal list with both entries and selects the first,
        // not the deal chosen earlier.
        chooser.kindBox()->setCurrentIndex(chooser.kindBox()->findText(QStringLiteral("빌라")));
        QCOMPARE(items(chooser.dealBox()), (QStringList{"매매", "임대"}));
        QCOMPARE(chooser.dealBox()->currentText(), QStringLiteral("매매"));
    }

    void chooserAnswers()
    {
        // OK copies the two choices into fields of the data module, where the caller reads them
        // after the dialog closes.
        KindChooser chooser;
        chooser.kindBox()->setCurrentIndex(chooser.kindBox()->findText(QStringLiteral("토지")));
        chooser.dealBox()->setCurrentIndex(1);
        press(&chooser, QStringLiteral("OkButton"));
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(env->dm->OtherKindChoice, QStringLiteral("토지"));
        QCOMPARE(env->dm->OtherDealChoice, QStringLiteral("임대"));

        // Cancel on the same dialog clears both fields to null strings, so a reader after
        // rejection sees no choice at all.
        press(&chooser, QStringLiteral("CancelButton"));
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(env->dm->OtherKindChoice, QString());
        QCOMPARE(env->dm->OtherDealChoice, QString());

        // Escape (or the title bar) cancels too.
        press(&chooser, QStringLiteral("OkButton"));
        // The dialog must be shown for the Escape key to reach it; QDialog answers Escape by
        // rejecting, which clears both choices that the OK just before had set.
        chooser.show();
        QTest::keyClick(&chooser, Qt::Key_Escape);
        QCOMPARE(env->dm->OtherKindChoice, QString());
        QCOMPARE(env->dm->OtherDealChoice, QString());
    }

    // ---- the kind change window ----

    void layout()
    {
        // Listing 1 exists here, while listing 99 opened further down does not.
        addApartment(1);
        auto w = openWindow(1);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("TfmALL"));
        QCOMPARE(w->windowTitle(), QStringLiteral("모든 물건 관리 프로그램..."));
        QCOMPARE(w->Mode, QStringLiteral("Edit"));
        auto *kind = w->findChild<QComboBox *>(QStringLiteral("obj_kind"));
        QVERIFY(kind);
        // The count includes one text listed twice, so removing either copy changes both this
        // count and the compare below.
        QCOMPARE(kind->count(), 35);
        QCOMPARE(items(kind).count(QStringLiteral("주유소")), 2);
        QCOMPARE(items(w->findChild<QComboBox *>(QStringLiteral("Obj_kubun1"))), (QStringList{"매매", "임대"}));
        QCOMPARE(items(w->findChild<QComboBox *>(QStringLiteral("Obj_kubun2"))),
                 (QStringList{"전세", "월세", "전월세"}));
        QVERIFY(w->findChild<QLineEdit *>(QStringLiteral("obj_kubun3")));
        // Each floor box holds 71 entries, the last of them "70".
        for (const char *floor : {"bld_layer", "bld_hi_layer", "bld_lo_layer"}) {
            auto *box = w->findChild<QComboBox *>(QString::fromLatin1(floor));
            QVERIFY2(box, floor);
            QCOMPARE(box->count(), 71);
            QCOMPARE(box->itemText(70), QStringLiteral("70"));
        }
        // Object names are matched case-sensitively, so these spellings (oth_amt, c1 and the rest)
        // must match the widget names exactly.
        for (const char *name : {"Bld_nme",       "Add_degree",   "Bld_degree",  "Bld_num",      "Move_to_date",
                                 "Sales_amt",     "Warrenty_amt", "Monthly_amt", "Premium_amt",  "oth_amt",
                                 "Gnd_png",       "Gnd_area",     "Open_title",  "Close_title",  "Cont_date",
                                 "Cont_end_date", "c1",           "Estate_nme",  "Estate_rep",   "Estate_pnum",
                                 "Estate_cnum",   "Insert_date",  "Update_date", "Sales_person", "Lent_cnum"})
            QVERIFY2(w->findChild<QLineEdit *>(QString::fromLatin1(name)), name);
        // No input for the third title line, nor for columns of particular kinds.
        for (const char *name : {"c16", "C16", "Land_amt", "Bld_hi_home", "Heat_type"})
            QVERIFY2(!w->findChild<QWidget *>(QString::fromLatin1(name)), name);
        // isVisibleTo is used because the window itself is not shown; it reports whether the
        // widget would be visible once the window is.
        QVERIFY(!w->findChild<QWidget *>(QStringLiteral("mamul_nav"))->isVisibleTo(w.get()));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("NewSaveButton"))->isVisibleTo(w.get()));
        // The attachment panel's own tabs are skipped. The rest are sorted as strings because
        // findChildren gives no order across widgets, which is why "10." and "11." fall between
        // "1." and "2.".
        QStringList tabs;
        for (QTabWidget *t : w->findChildren<QTabWidget *>())
            if (!qobject_cast<AttachmentPanel *>(t))
                for (int i = 0; i < t->count(); ++i)
                    tabs << t->tabText(i);
        tabs.sort();
        QCOMPARE(tabs, (QStringList{"1. 소재지 정보", "10. 의뢰인정보", "11. 세입자정보", "2. 가격정보", "3. 면적정보",
                                    "4. 특징", "5. 제목", "6. 매물상태정보", "7. 부동산정보", "8. 매물등록정보"}));
        // The state box's design text shows where no listing was read.
        auto missing = openWindow(99);
        QCOMPARE(missing->textOf(QStringLiteral("Obj_state")), QStringLiteral("보통"));
        QCOMPARE(missing->textOf(QStringLiteral("Bld_layer")), QStringLiteral("0"));
    }

    void showsTheListing()
    {
        // textOf gives the stored value of each column, which can differ from what the input
        // shows.
        addApartment(1);
        auto w = openWindow(1);
        const QList<QPair<QString, QString>> shown = {
            {"Obj_kind", "아파트"},
            {"Obj_kubun1", "매매"},
            {"Bld_nme", "래미안"},
            {"Add_degree", "1단지"},
            {"Bld_layer", "12"},
            {"Bld_hi_layer", "25"},
            {"Bld_lo_layer", "2"},
            {"Gnd_png", "34"},
            {"Gnd_area", "25.5"}, // kept exactly; the input shows it rounded
            {"Room_num", "3"},
            {"Sales_amt", "85000"},
            {"Move_to_date", "즉시"},
            {"Obj_state", "추천"},
            {"c1", "A-1"},
            {"c2", "Yes"},
            {"Cont_end_date", "2028-09-30"},
            {"Estate_rep", "02-5551234"},
            {"Add_district", "강남구"},
            {"Spec", "남향 로열층"},
        };
        for (const auto &s : shown)
            QCOMPARE(w->textOf(s.first), s.second);
        // The input rounds 25.5 to 26 for display, while textOf above still returns 25.5.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Gnd_area"))->text(), QStringLiteral("26"));
        // Owner and tenant are masked at first.
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Sales_person"))->echoMode(), QLineEdit::Password);
        // Checked means the owner and tenant fields are masked.
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->isChecked());
        // Only showing the listing leaves the saved flag at "NO".
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
    }

    // A listing without an area shows its land area, and saving stores it as the area.
    void landAreaStandsInForMissingArea()
    {
        // A zero area with a land area of 120 makes the window put 120 into the area input.
        addApartment(1);
        execSql(QStringLiteral("update mamul_table set Gnd_png = 0, Gnd_gnd = 120 where Id_seq = 1"));
        auto w = openWindow(1);
        QCOMPARE(w->textOf(QStringLiteral("Gnd_png")), QStringLiteral("120"));
        w->SaveClick();
        QCOMPARE(value(QStringLiteral("Gnd_png"), 1), QStringLiteral("120"));
        // Reading the listing back through the data module confirms the stored row, not just the
        // input.
        QCOMPARE(env->dm->ReadListing(1)[QStringLiteral("Gnd_png")], QStringLiteral("120"));
    }

    // Saving writes the window's columns, today's date as the change date, and keeps every column the
    // statement leaves out: the third title line and the columns of other kinds.
    void saveWritesItsColumnsOnly()
    {
        addApartment(1);
        auto w = openWindow(1);
        w->show(); // shown once: a later show does not read the listing again
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("자이"));
        w->setTextOf(QStringLiteral("Obj_kubun2"), QStringLiteral("월세"));
        w->setTextOf(QStringLiteral("Obj_kubun3"), QStringLiteral("호수별"));
        w->setTextOf(QStringLiteral("Bld_lo_layer"), QStringLiteral("3"));
        // Grouping commas are stripped: "1,500" is stored as 1500.
        w->setTextOf(QStringLiteral("Premium_amt"), QStringLiteral("1,500"));
        // An emptied amount, like the emptied area below, is stored as 0.
        w->setTextOf(QStringLiteral("Warrenty_amt"), QString());
        w->setTextOf(QStringLiteral("Gnd_area"), QString());
        // The communication choice typed as "No" is stored upper-cased as "NO".
        w->setTextOf(QStringLiteral("c2"), QStringLiteral("No"));
        w->setTextOf(QStringLiteral("Estate_rep"), QStringLiteral("02-0000000"));
        w->setTextOf(QStringLiteral("Lent_person"), QStringLiteral("박세입"));
        w->setTextOf(QStringLiteral("Insert_date"), QStringLiteral("2026-10-10"));
        w->setTextOf(QStringLiteral("Move_to_date"), QStringLiteral("2027년 봄"));
        w->setTextOf(QStringLiteral("Oth_amt"), QStringLiteral("관리비 별도"));
        w->SaveClick();
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
        // A successful save closes the window and shows no message.
        QVERIFY(!w->isVisible()); // closed
        QCOMPARE(env->dialogs->messages, QStringList());
        const QList<QPair<QString, QString>> stored = {
            {"Bld_nme", "자이"},
            {"Obj_kubun2", "월세"},
            {"Obj_kubun3", "호수별"},
            {"Bld_lo_layer", "3"},
            {"Premium_amt", "1500"},
            {"Warrenty_amt", "0"},
            {"Gnd_area", "0"},
            {"Estate_rep", "02-0000000"},
            {"Lent_person", "박세입"},
            {"Insert_date", "2026-10-10"},
            {"Update_date", "2026-12-09"},
            {"Move_to_date", "2027년 봄"},
            {"Oth_amt", "관리비 별도"},
            {"c2", "NO"},
            // Left as they were.
            {"C16", "셋째 줄"},
            {"Land_amt", "20000"},
            {"Move_into_amt", "30000"},
            {"Homepage", "http://x"},
            {"N1", "4.5"},
        };
        for (const auto &s : stored)
            QCOMPARE(value(s.first, 1), s.second);
        // Still one row: saving updated listing 1 in place.
        QCOMPARE(rows(), 1);
    }

    // "통신하기" is stored like the other inputs of the window, in upper case.
    void communicationChoiceStored_data()
    {
        // stored is the value in the table, shown what the window displays, chosen what the test
        // selects, and saved what the table must hold afterwards.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("Yes to No") << "YES"
                                   << "Yes"
                                   << "No"
                                   << "NO";
        QTest::newRow("No to Yes") << "NO"
                                   << "No"
                                   << "Yes"
                                   << "YES";
        QTest::newRow("kept") << "YES"
                              << "Yes"
                              << "Yes"
                              << "YES";
    }
    void communicationChoiceStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        addApartment(1);
        // Without a where clause this touches every row, and the table holds only listing 1 here.
        execSql(QStringLiteral("update mamul_table set c2 = '%1'").arg(stored));
        auto w = openWindow(1);
        // The stored upper-case value is shown in mixed case, as "Yes" or "No".
        QCOMPARE(w->textOf(QStringLiteral("c2")), shown);
        w->setTextOf(QStringLiteral("c2"), chosen);
        w->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList());
        QCOMPARE(value(QStringLiteral("c2"), 1), saved);
    }

    // Changing the kind and deal moves the listing from one kind's list to another's.
    void movesListingToAnotherList()
    {
        addApartment(1);
        // Before the change the listing sits in the apartment list and not in the other-kinds
        // lease list.
        QCOMPARE(listed(QStringLiteral("TfmAPTList")), QList<qint64>{1});
        QCOMPARE(listed(QStringLiteral("TfmOTHLentList")), QList<qint64>());
        auto w = openWindow(1);
        w->setTextOf(QStringLiteral("Obj_kind"), QStringLiteral("학원"));
        w->setTextOf(QStringLiteral("Obj_kubun1"), QStringLiteral("임대"));
        w->setTextOf(QStringLiteral("Obj_kubun2"), QStringLiteral("월세"));
        w->SaveClick();
        // Both new values are read in one query through SQL concatenation.
        QCOMPARE(value(QStringLiteral("Obj_kind || '/' || Obj_kubun1"), 1), QStringLiteral("학원/임대"));
        QCOMPARE(listed(QStringLiteral("TfmAPTList")), QList<qint64>());
        QCOMPARE(listed(QStringLiteral("TfmOTHLentList")), QList<qint64>{1});
        // The all-kinds list still holds it, whatever its kind.
        QCOMPARE(listed(QStringLiteral("TfmALLList")), QList<qint64>{1});
    }

    // "1.5" is no whole number of 만원: the save names the input and writes nothing.
    void decimalAmountRefused()
    {
        addApartment(1);
        auto w = openWindow(1);
        // Shown so that isVisible below can prove the refused save kept the window open.
        w->show();
        // A valid change made alongside the bad amount proves a refusal writes nothing, not even
        // the good columns.
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("바뀐 이름"));
        w->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("1.5"));
        w->SaveClick();
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY2(env->dialogs->messages.first().contains(QStringLiteral("[금 액]")),
                 qPrintable(env->dialogs->messages.first()));
        QVERIFY(env->dialogs->messages.first().contains(QStringLiteral("소수점")));
        // The refusal is also recorded as SaveFailed "1" in the flags kept for this window's name.
        QCOMPARE(kindFlags(QStringLiteral("TfmALL")).SaveFailed, QStringLiteral("1"));
        QVERIFY(w->isVisible());
        QCOMPARE(value(QStringLiteral("Bld_nme"), 1), QStringLiteral("래미안"));
        QCOMPARE(value(QStringLiteral("Sales_amt"), 1), QStringLiteral("85000"));
        // The change date stays as it was, so it is only written by a save that succeeds.
        QCOMPARE(value(QStringLiteral("Update_date"), 1), QStringLiteral("2026-11-02"));
    }

    void addressChecks_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // The expected messages end with a space, and the compare below is exact.
        QTest::newRow("province") << "Add_city"
                                  << "[시/도]는 반드시 입력하셔야 합니다. ";
        QTest::newRow("district") << "Add_district"
                                  << "[시/군/구]는 반드시 입력하셔야 합니다. ";
        QTest::newRow("town") << "Add_town"
                              << "[읍/면/동]은 반드시 입력하셔야 합니다. ";
    }
    void addressChecks()
    {
        QFETCH(QString, column);
        QFETCH(QString, message);
        addApartment(1);
        auto w = openWindow(1);
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("바뀐 이름"));
        // Only one required address part is emptied per row, so each check is proven to fire on
        // its own.
        w->setTextOf(column, QString());
        w->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{message});
        QCOMPARE(value(QStringLiteral("Bld_nme"), 1), QStringLiteral("래미안"));
    }

    // "신규저장" stores a real new listing of the chosen kind and deal, with its pictures copied
    // under the new number, and leaves the listing it was opened on as it was.
    void saveAsNewStoresANewListing()
    {
        addApartment(1);
        // A second identical listing takes number 2, so the new listing gets number 3.
        addApartment(2);
        const QString source = env->path(QStringLiteral("house.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(source));
        auto w = openWindow(1);
        w->show();
        // Slot 1 gets the picture only in the window's attachment panel; the table is not written
        // until the save.
        QVERIFY(w->attachments()->setFile(1, source));
        w->setTextOf(QStringLiteral("Obj_kind"), QStringLiteral("상가"));
        w->setTextOf(QStringLiteral("Obj_kubun1"), QStringLiteral("임대"));
        w->setTextOf(QStringLiteral("Obj_kubun2"), QStringLiteral("월세"));
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("새 상가"));
        w->setTextOf(QStringLiteral("Monthly_amt"), QStringLiteral("150"));
        // The single true answers the "continue input?" question; no duplicate question comes
        // first, because the new kind and deal differ from listings 1 and 2.
        env->dialogs->answers = {true}; // go on: the window stays, now on the new listing
        press(w.get(), QStringLiteral("NewSaveButton"));
        QCOMPARE(rows(), 3);
        // Both IdSeq and NewIdSeq move to 3, so later saves in this window act on the new listing.
        QCOMPARE(w->IdSeq, 3);
        QCOMPARE(w->NewIdSeq, 3);
        QCOMPARE(w->Mode, QStringLiteral("Edit"));
        QVERIFY(w->isVisible());
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("입력을 계속 하시겠습니까?")});
        // Columns the user did not edit, including ones the window never shows, are copied from
        // listing 1 into the new row.
        const QList<QPair<QString, QString>> stored = {
            {"Obj_kind", "상가"},          {"Obj_kubun1", "임대"}, {"Obj_kubun2", "월세"}, {"Bld_nme", "새 상가"},
            {"Monthly_amt", "150"},        {"Sales_amt", "85000"}, {"C16", "셋째 줄"},     {"Add_town", "역삼동"},
            {"Update_date", "2026-12-09"}, {"Land_amt", "20000"},
        };
        for (const auto &s : stored)
            QCOMPARE(value(s.first, 3), s.second);
        // keptPath gives where the copied picture for listing 3, slot 1, belongs under the data
        // folder; the table stores that path and the file must exist there.
        const QString kept = attachments::keptPath(env->dm->DataPath, 3, 1, source);
        QCOMPARE(value(QStringLiteral("Pic_pic1"), 3), kept);
        QVERIFY(QFile::exists(kept));
        // The listing the window was opened on is untouched.
        QCOMPARE(value(QStringLiteral("Obj_kind || '/' || Bld_nme || '/' || Update_date"), 1),
                 QStringLiteral("아파트/래미안/2026-11-02"));
        // The source listing gets no picture column; the attachment went only to the new listing.
        QCOMPARE(value(QStringLiteral("Pic_pic1"), 1), QString());

        // A second "신규저장" of the same listing asks first; Yes to it and No to going on stores one
        // more and closes.
        env->dialogs->messages.clear();
        // The first true answers the duplicate question, the false declines going on, which closes
        // the window.
        env->dialogs->answers = {true, false};
        press(w.get(), QStringLiteral("NewSaveButton"));
        // Listing 3 now matches what the window holds, so the duplicate question names its number
        // and its stored state.
        QCOMPARE(env->dialogs->messages.first(),
                 QStringLiteral("같은 매물이 이미 있습니다 (번호 3, %1). 그래도 저장하시겠습니까?")
                     .arg(value(QStringLiteral("Obj_state"), 3)));
        QCOMPARE(rows(), 4);
        QCOMPARE(w->IdSeq, 4);
        QVERIFY(!w->isVisible());
    }

    // A refused "신규저장" stores nothing and stays on the listing it showed.
    void saveAsNewRefused()
    {
        addApartment(1);
        auto w = openWindow(1);
        // A decimal deposit is refused like a decimal price, before any row is added.
        w->setTextOf(QStringLiteral("Warrenty_amt"), QStringLiteral("1.5"));
        press(w.get(), QStringLiteral("NewSaveButton"));
        QCOMPARE(rows(), 1);
        QCOMPARE(w->IdSeq, 1);
        // A refused save-as-new leaves the window on listing 1 in Edit mode.
        QCOMPARE(w->Mode, QStringLiteral("Edit"));
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(env->dialogs->messages.first().contains(QStringLiteral("[보 증 금]")));
    }

    void deleteAsks()
    {
        addApartment(1);
        auto w = openWindow(1);
        // The first answer declines the deletion and the second confirms it.
        env->dialogs->answers = {false, true};
        press(w.get(), QStringLiteral("DeleteButton"));
        QCOMPARE(rows(), 1);
        press(w.get(), QStringLiteral("DeleteButton"));
        QCOMPARE(rows(), 0);
        // The same question is asked on each press, confirmed or not.
        QCOMPARE(env->dialogs->messages.count(QStringLiteral("삭제 하시겠습니까?")), 2);
    }

    void prints_data()
    {
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QString>("infoSheet");
        QTest::newRow("sale") << "매매"
                              << "TALLBanPrtScr";
        QTest::newRow("lease") << "임대"
                               << "TAllLentBanPrtScr";
        // A deal other than lease, here a purchase request, prints the sale information sheet.
        QTest::newRow("request") << "매수임차"
                                 << "TALLBanPrtScr";
    }
    // The detail sheet asks the secret question; the information sheet goes by the stored deal.
    void prints()
    {
        QFETCH(QString, deal);
        QFETCH(QString, infoSheet);
        addApartment(1);
        execSql(QStringLiteral("update mamul_table set Obj_kubun1 = '%1'").arg(deal));
        auto w = openWindow(1);
        // Declining the secrets question still prints the detail sheet, with its flag false.
        env->dialogs->answers = {false};
        press(w.get(), QStringLiteral("PrintButton"));
        QCOMPARE(env->dialogs->messages,
                 QStringList{QStringLiteral("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?")});
        QCOMPARE(g_secrets, QList<bool>{false});
        // The deal typed but not saved does not change the sheet.
        w->setTextOf(QStringLiteral("Obj_kubun1"),
                     deal == QStringLiteral("임대") ? QStringLiteral("매매") : QStringLiteral("임대"));
        press(w.get(), QStringLiteral("InfoPrintButton"));
        // Both sheets are recorded in order: the detail sheet first, then the information sheet
        // chosen by the stored deal.
        QCOMPARE(g_printed, (QStringList{QStringLiteral("TALLConPrtScr"), infoSheet}));
    }

    // The owner block works as in every entry window: reset to the stored owner, same-as-owner.
    void ownerAndTenantBlocks()
    {
        addApartment(1);
        auto w = openWindow(1);
        w->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("다른 사람"));
        // OwnerInit puts back the stored owner name over the typed one.
        press(w.get(), QStringLiteral("OwnerInit"));
        QCOMPARE(w->textOf(QStringLiteral("Sales_person")), QStringLiteral("김철수"));
        // SameAsOwner copies the owner's contact into the tenant block; the tenant mobile takes
        // the owner's stored mobile number.
        press(w.get(), QStringLiteral("SameAsOwner"));
        QCOMPARE(w->textOf(QStringLiteral("Lent_cnum")), QStringLiteral("010-1111-2222"));
        // Unchecking the box unmasks the tenant fields as well as the owner's.
        w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->setChecked(false);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Lent_person"))->echoMode(), QLineEdit::Normal);
    }

private:
    // Rebuilt in init and released in cleanup; the helpers reach the database through it.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN supplies main, creating the application and running every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestKindChange)
#include "test_kind_change.moc"
