// The contract window (`TfmCONTRACT`) and the on-hold window (`TfmDELAY`): an editor of existing
// listings of any kind that writes its own columns only, checks the address, amounts and dates, asks
// before deleting, prints its detail sheet and moves a listing to another state in one click.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/entry_catalogue.h"
#include "data/data_module.h"
#include "data/listing_record.h"
#include "listings/entry_window.h"
#include "support/listing_rows.h"
#include "support/recorded_sheets.h"
#include "support/scripted_env.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Object names of the two entry windows, passed to windows::create and compared with the windows
// that lists open.
const QString kContract = QStringLiteral("TfmCONTRACT");
const QString kOnHold = QStringLiteral("TfmDELAY");

// A listing under contract with a value in columns the window does not show as well.
void addContract(qint64 id)
{
    // Gnd_png is stored as 0 beside a Gnd_gnd of 155, so the show test can see the land area stand
    // in for it. Youngdo, Gimok, N1, Land_amt, Move_into_amt and Add_village_nme hold values for
    // the save test to check are kept.
    addListing(id, {{"Obj_state", "계약"},
                    {"Obj_kind", "토지"},
                    {"Obj_kubun2", ""},
                    {"Youngdo", "제1종근린생활"},
                    {"Gimok", "대지"},
                    {"N1", "7.5"},
                    {"Land_amt", "3000"},
                    {"Move_into_amt", "12000"},
                    {"Add_village_nme", "양지마을"},
                    {"Spec", "남향 토지"},
                    {"Gnd_png", "0"},
                    {"Gnd_gnd", "155"},
                    {"Gnd_area", "40"},
                    {"Cont_date", "2026-03-02"},
                    {"Cont_end_date", "2027-03-01"},
                    {"C1", "A17"},
                    {"Sales_pnum", "02-111-2222"},
                    {"Insert_date", "2026-02-01"},
                    {"Update_date", "2026-02-01"}});
}

std::unique_ptr<EntryWindow> openWindow(const QString &name, qint64 id)
{
    // An empty pointer is returned when the registry gives no EntryWindow.
    std::unique_ptr<EntryWindow> w(qobject_cast<EntryWindow *>(windows::create(name, nullptr)));
    if (!w)
        return w;
    // Mode and IdSeq are set before show(), so the listing is loaded in edit mode when the window
    // opens.
    w->Mode = QStringLiteral("Edit");
    w->IdSeq = id;
    w->show();
    return w;
}

void press(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

// The sheet names recordSheets saw shown, in order; both lists are cleared in init for every test.
QStringList g_printed;
QList<bool> g_secrets; // whether each sheet shown printed secrets

} // namespace

class TestContractWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->AppendListColumns();
        registerListingWindows();
        registerListWindows();
        g_printed.clear();
        g_secrets.clear();
        // Both detail sheets are recorded into the globals in place of being shown, so the print
        // test can read which one ran and with which secrets choice.
        recordSheets({"TContractConPrtScr", "TDelayConPrtScr"}, g_printed, g_secrets);
    }
    void cleanup() { env.reset(); }

    // Every input stands with its caption; the window edits, saves, deletes, prints and closes, and
    // has none of the entry windows' other commands.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("moves");
        // Each moves list holds pairs: a button's object name, then the text it must show.
        QTest::newRow("contract") << kContract << "계약일관리 프로그램"
                                  << QStringList{"ToNormal", "일반으로", "ToDelay", "보류로"};
        QTest::newRow("on hold") << kOnHold << "보류물건관리 프로그램"
                                 << QStringList{"ToNormal", "일반으로", "ToContract", "계약으로"};
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, moves);
        addContract(3);
        auto w = openWindow(name, 3);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        for (const char *b : {"SaveButton", "DeleteButton", "PrintButton", "CloseButton"})
            QVERIFY2(w->findChild<QPushButton *>(QString::fromLatin1(b)), b);
        // Each of these buttons passes if it is absent or hidden.
        for (const char *b : {"NewSaveButton", "InfoPrintButton", "FeeButton", "OwnerSearch", "OwnerRegister",
                              "OwnerInit", "TenantSearch"}) {
            auto *button = w->findChild<QPushButton *>(QString::fromLatin1(b));
            QVERIFY2(!button || !button->isVisible(), b);
        }
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("SameAsOwner")));
        // The loop steps by two, so i is a button name and i + 1 its text.
        for (int i = 0; i < moves.size(); i += 2)
            QCOMPARE(w->findChild<QPushButton *>(moves.at(i))->text(), moves.at(i + 1));
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("mamul_nav"))->isVisible());
        // Every input has its caption as buddy.
        const EntryWindowSpec &spec = w->spec();
        // 47 inputs; inputs lacking a column or a caption are skipped below.
        QCOMPARE(spec.inputs.size(), 47);
        for (const InputSpec &in : spec.inputs) {
            if (in.column.isEmpty() || in.caption.isEmpty())
                continue;
            QWidget *input = w->control(in.column);
            QVERIFY2(input, qPrintable(in.column));
            bool labelled = false;
            // An input counts as labelled if any label in the window has it as buddy.
            for (QLabel *l : w->findChildren<QLabel *>())
                labelled = labelled || l->buddy() == input;
            QVERIFY2(labelled, qPrintable(in.column));
        }
        QCOMPARE(qobject_cast<QComboBox *>(w->control(QStringLiteral("Obj_kind")))->count(), 35);
        QCOMPARE(qobject_cast<QComboBox *>(w->control(QStringLiteral("Bld_layer")))->count(), 71);
        // Both dates are read-only: save sets the update date itself and keeps the insert date.
        QVERIFY(qobject_cast<QLineEdit *>(w->control(QStringLiteral("Insert_date")))->isReadOnly());
        QVERIFY(qobject_cast<QLineEdit *>(w->control(QStringLiteral("Update_date")))->isReadOnly());
    }

    // Show: every control from its column, the land area in place of an area stored as zero, the
    // client and tenant masked.
    void showsTheListing()
    {
        addContract(3);
        auto w = openWindow(kContract, 3);
        QCOMPARE(w->textOf(QStringLiteral("Obj_kind")), QStringLiteral("토지"));
        QCOMPARE(w->textOf(QStringLiteral("Obj_kubun1")), QStringLiteral("매매"));
        // Gnd_png is stored as 0, so the window shows the land area, 155, in its place; Gnd_area
        // shows its stored 40.
        QCOMPARE(w->textOf(QStringLiteral("Gnd_png")), QStringLiteral("155"));
        QCOMPARE(w->textOf(QStringLiteral("Gnd_area")), QStringLiteral("40"));
        QCOMPARE(w->textOf(QStringLiteral("Cont_end_date")), QStringLiteral("2027-03-01"));
        // The control for column C1 is named in lower case.
        QCOMPARE(w->textOf(QStringLiteral("c1")), QStringLiteral("A17"));
        QCOMPARE(w->textOf(QStringLiteral("Sales_pnum")), QStringLiteral("02-111-2222"));
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->isChecked());
        // The seller's phone is kept in the control but shown as a password field.
        QCOMPARE(qobject_cast<QLineEdit *>(w->control(QStringLiteral("Sales_pnum")))->echoMode(), QLineEdit::Password);
    }

    // Save writes the window's own columns and leaves every other column of the listing as it was.
    void saveKeepsTheOtherColumns()
    {
        addContract(3);
        const mamulRecord before = env->dm->ReadListing(3);
        auto w = openWindow(kContract, 3);
        // Another window changes a column this one does not show while it is open.
        execSql(QStringLiteral("update mamul_table set Dosi = '준주거지역' where Id_seq = 3"));
        w->setTextOf(QStringLiteral("Obj_kubun1"), QStringLiteral("임대"));
        w->setTextOf(QStringLiteral("Obj_kubun2"), QStringLiteral("월세"));
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("새건물"));
        // "2,500" is stored as 2500, "b20" as B20 and "2027-3-9" in the padded form, as the
        // comparisons below expect.
        w->setTextOf(QStringLiteral("Premium_amt"), QStringLiteral("2,500"));
        w->setTextOf(QStringLiteral("c1"), QStringLiteral("b20"));
        w->setTextOf(QStringLiteral("Cont_end_date"), QStringLiteral("2027-3-9"));
        press(w.get(), QStringLiteral("SaveButton"));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
        const mamulRecord after = env->dm->ReadListing(3);
        QCOMPARE(after[QStringLiteral("Obj_kubun1")], QStringLiteral("임대"));
        QCOMPARE(after[QStringLiteral("Obj_kubun2")], QStringLiteral("월세"));
        QCOMPARE(after[QStringLiteral("Bld_nme")], QStringLiteral("새건물"));
        QCOMPARE(after[QStringLiteral("Premium_amt")], QStringLiteral("2500"));
        QCOMPARE(after[QStringLiteral("c1")], QStringLiteral("B20"));
        QCOMPARE(after[QStringLiteral("Cont_end_date")], QStringLiteral("2027-03-09"));
        // Save stamps the clock's day on the update date and leaves the insert date as it was.
        QCOMPARE(after[QStringLiteral("Update_date")], QStringLiteral("2026-12-09"));
        QCOMPARE(after[QStringLiteral("Insert_date")], QStringLiteral("2026-02-01"));
        // Gnd_png was 0 before; the 155 the window showed is written back.
        QCOMPARE(after[QStringLiteral("Gnd_png")], QStringLiteral("155"));
        QCOMPARE(after[QStringLiteral("Dosi")], QStringLiteral("준주거지역"));
        const QStringList &written = w->spec().updateColumns;
        QCOMPARE(written.size(), 50);
        // The first column is skipped. Every column not among the 50 written ones must be
        // unchanged, except Dosi, which changed on purpose.
        for (int i = 1; i < mamulRecord::kColumns; ++i) {
            const QString column = mamulRecord::columns().at(i);
            // The match ignores case because written names such as c1 differ in case from the
            // column C1.
            if (written.contains(column, Qt::CaseInsensitive) || column == QLatin1String("Dosi"))
                continue;
            QVERIFY2(after[i] == before[i], qPrintable(column + ": " + before[i] + " → " + after[i]));
        }
        QCOMPARE(after[QStringLiteral("Youngdo")], QStringLiteral("제1종근린생활"));
        QCOMPARE(after[QStringLiteral("N1")], QStringLiteral("7.5"));
    }

    // What the window refuses: the first failing check is said, nothing is stored, the window stays.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row empties or breaks one field and expects only the message of that check.
        QTest::newRow("no city") << "Add_city"
                                 << ""
                                 << "[시/도]는 반드시 입력하셔야 합니다. ";
        QTest::newRow("no district") << "Add_district"
                                     << ""
                                     << "[시/군/구]는 반드시 입력하셔야 합니다. ";
        QTest::newRow("no town") << "Add_town"
                                 << ""
                                 << "[읍/면/동]은 반드시 입력하셔야 합니다. ";
        QTest::newRow("decimal amount") << "Sales_amt"
                                        << "1.5"
                                        << "[금 액]은(는) 소수점 없는 숫자(만원 단위)로 입력하셔야 합니다. ";
        // The 30th of February does not exist, so the date check refuses it and shows the accepted
        // input forms.
        QTest::newRow("no date") << "Cont_date"
                                 << "2026-02-30"
                                 << "[계약기간] \"2026-02-30\"은(는) 올바른 날짜가 아닙니다.\n"
                                    "2026-03-04, 2026.03.04, 2026/03/04, 20260304 처럼 입력하십시오.";
    }
    void refusedSaves()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        addContract(3);
        const mamulRecord before = env->dm->ReadListing(3);
        auto w = openWindow(kContract, 3);
        // The building name is changed too, so any partial write would break the equality check
        // below.
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("바뀐이름"));
        w->setTextOf(column, text);
        press(w.get(), QStringLiteral("SaveButton"));
        QCOMPARE(env->dialogs->messages, QStringList{message});
        QVERIFY(w->isVisible());
        QVERIFY(env->dm->ReadListing(3) == before);
    }

    // Delete asks first; the list reads again afterwards, so the listing leaves it at once.
    void deleteAsksAndTheListRefreshes()
    {
        addContract(3);
        addContract(4);
        std::unique_ptr<ListWindow> list(qobject_cast<ListWindow *>(windows::create("TfmcontractList", nullptr)));
        list->show();
        QCOMPARE(list->model()->rowCount(), 2);
        list->setCurrentRow(list->model()->rowOf(3));
        // The first delete is answered no and the second yes; one handler is queued for each
        // opening of the window.
        env->dialogs->answers << false << true;
        env->modal->handlers << [](QDialog *d) { press(d, QStringLiteral("DeleteButton")); };
        list->ApartMClick();
        // After "no" the listing stays and the list keeps its two rows.
        QVERIFY(!env->dm->ReadListing(3).isEmpty());
        QCOMPARE(list->model()->rowCount(), 2);
        env->modal->handlers << [](QDialog *d) { press(d, QStringLiteral("DeleteButton")); };
        list->ApartMClick();
        // The question is asked once on each press.
        QCOMPARE(env->dialogs->messages, (QStringList{"삭제 하시겠습니까?", "삭제 하시겠습니까?"}));
        QVERIFY(env->dm->ReadListing(3).isEmpty());
        // After "yes" the list reads again at once and only listing 4 is left.
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->idSeqAt(0), 4);
    }

    // Print asks about the secrets and prints the window's own detail sheet with the answer.
    void printAsksAboutSecrets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("answer");
        // One row answers yes and the other no, so both ways of passing the answer on are checked.
        QTest::newRow("contract, yes") << kContract << "TContractConPrtScr" << true;
        QTest::newRow("on hold, no") << kOnHold << "TDelayConPrtScr" << false;
    }
    void printAsksAboutSecrets()
    {
        QFETCH(QString, name);
        QFETCH(QString, sheet);
        QFETCH(bool, answer);
        addContract(3);
        auto w = openWindow(name, 3);
        // The queued answer replies to the secrets question that printing asks first.
        env->dialogs->answers << answer;
        press(w.get(), QStringLiteral("PrintButton"));
        QCOMPARE(env->dialogs->messages,
                 QStringList{QStringLiteral("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?")});
        QCOMPARE(g_printed, QStringList{sheet});
        // The recorded choice matches the answer: yes prints the secrets, no masks them.
        QCOMPARE(g_secrets, QList<bool>{answer});
    }

    // A one-click move saves the listing in its new state with what the window shows.
    void oneClickMoveSaves()
    {
        addContract(3);
        auto w = openWindow(kContract, 3);
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("옮긴건물"));
        // ToNormal stores the new state together with the edited building name and accepts the
        // dialog, with no press of SaveButton.
        press(w.get(), QStringLiteral("ToNormal"));
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const mamulRecord after = env->dm->ReadListing(3);
        QCOMPARE(after[QStringLiteral("Obj_state")], QStringLiteral("일반"));
        QCOMPARE(after[QStringLiteral("Bld_nme")], QStringLiteral("옮긴건물"));
    }

private:
    // Created in init and reset in cleanup for every test.
    std::unique_ptr<TestEnv> env;
};

// Builds a main that runs every private slot of TestContractWindow.
QTEST_MAIN(TestContractWindow)
#include "test_contract_window.moc"
