// Typing is never lost without a question: the change tracker on a small form, and the entry,
// customer, registrant and appointment windows closed (종 료, Esc) with something typed.
#include "app/user_window.h"
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "listings/attachment_panel.h"
#include "listings/entry_window.h"
#include "schedule/appointment_dialog.h"
#include "support/scripted_env.h"
#include "ui/unsaved_changes.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using Reply = Dialogs::Reply;
// Declaring the metatype lets Reply serve as a QTest data column read by QFETCH.
Q_DECLARE_METATYPE(Dialogs::Reply)

namespace {

// The exact wording every close question must show; tests compare whole message lists against it.
const QString kQuestion = QStringLiteral("저장하지 않은 내용이 있습니다. 저장하시겠습니까?");

// A form with one input of every kind the tracker watches.
class Form : public QDialog {
public:
    // Builds one input of each watched kind and registers the picture string as extra state, read
    // through the lambda. Only then does it mark the form saved, so the filled combos and the
    // checked 계약 radio are the baseline rather than changes.
    Form()
    {
        auto *box = new QVBoxLayout(this);
        // The members are made by their initializers before this body runs, so the loop can lay
        // them out.
        for (QWidget *w : std::initializer_list<QWidget *>{line, editable, list, memo, check, radioA, radioB})
            box->addWidget(w);
        editable->setEditable(true);
        editable->addItems({QStringLiteral("고객"), QStringLiteral("가족")});
        list->addItems({QStringLiteral("일반"), QStringLiteral("추천")});
        radioA->setChecked(true);
        changes->addState([this] { return picture; });
        changes->markSaved();
    }
    // Esc and a direct reject() both come here. The save callback counts its calls and returns
    // saveWorks, so a test can make the save fail.
    void reject() override
    {
        changes->close([this] {
            ++saves;
            return saveWorks;
        });
    }
    QLineEdit *line = new QLineEdit(this);
    QComboBox *editable = new QComboBox(this);
    QComboBox *list = new QComboBox(this);
    QPlainTextEdit *memo = new QPlainTextEdit(this);
    QCheckBox *check = new QCheckBox(QStringLiteral("감추기"), this);
    QRadioButton *radioA = new QRadioButton(QStringLiteral("계약"), this);
    QRadioButton *radioB = new QRadioButton(QStringLiteral("잔금"), this);
    UnsavedChanges *changes = new UnsavedChanges(this);
    // Not a widget: the tracker sees it only through the lambda given to addState.
    QString picture;
    // saves counts the calls of the save callback, and saveWorks is what that callback reports.
    int saves = 0;
    bool saveWorks = true;
};

// Makes the one change the row names. An unknown name, such as nothing, changes nothing.
void change(Form &f, const QString &what)
{
    if (what == QLatin1String("line"))
        f.line->setText(QStringLiteral("한빛아파트"));
    else if (what == QLatin1String("typed and undone")) {
        // Typing and then clearing returns the line to its saved empty text, and the row expects
        // no question. Only the state at close counts, not the edits made on the way.
        f.line->setText(QStringLiteral("한빛"));
        f.line->clear();
    } else if (what == QLatin1String("editable combo"))
        f.editable->setEditText(QStringLiteral("친구"));
    else if (what == QLatin1String("list box"))
        f.list->setCurrentIndex(1);
    else if (what == QLatin1String("memo"))
        f.memo->setPlainText(QStringLiteral("남향"));
    else if (what == QLatin1String("check box"))
        f.check->setChecked(true);
    else if (what == QLatin1String("radio"))
        f.radioB->setChecked(true);
    else if (what == QLatin1String("picture"))
        f.picture = QStringLiteral("/tmp/1.jpg");
}

// Fills the inputs a new listing must have with values their checks take.
void fillRequired(EntryWindow *w)
{
    // Same filling as in the date tests: columns that hold text are kept except Add_town, numeric
    // kinds get 33, and the rest get 역삼동.
    for (const CheckSpec &c : w->spec().checks) {
        if (!w->textOf(c.column).trimmed().isEmpty() && c.column != QLatin1String("Add_town"))
            continue;
        const InputSpec *in = w->spec().input(c.column);
        const bool number = in && (in->kind == QLatin1String("amount") || in->kind == QLatin1String("area") ||
                                   in->kind == QLatin1String("number"));
        w->setTextOf(c.column, number ? QStringLiteral("33") : QStringLiteral("역삼동"));
    }
}

// Counts listings, optionally narrowed by a where clause that is pasted into the statement as
// given.
int listings(const QString &where = QString())
{
    return sqlValue(QStringLiteral("select count(*) from mamul_table") +
                    (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

} // namespace

// Checks the close question on a small form and on the entry, customer, registrant and appointment
// windows, and what each answer does to what is stored.
class TestUnsavedChanges : public QObject {
    Q_OBJECT
private slots:
    // Registers the listing, customer and registrant window factories that windows::create uses by
    // name.
    void initTestCase()
    {
        registerListingWindows();
        registerCustomerWindows();
        registerUserWindow();
    }
    void init()
    {
        // A fresh environment for each test keeps replies, messages and tables from leaking
        // between rows.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void asksOnlyWhenSomethingChanged_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("typed and undone") << "typed and undone" << false;
        QTest::newRow("line edit") << "line" << true;
        QTest::newRow("editable combo") << "editable combo" << true;
        QTest::newRow("list box") << "list box" << true;
        QTest::newRow("memo") << "memo" << true;
        QTest::newRow("check box") << "check box" << true;
        QTest::newRow("radio button") << "radio" << true;
        QTest::newRow("state of its own") << "picture" << true;
    }
    // One No is queued in every row. Rows that ask use it, and the rest leave it unused. Either
    // way the form closes rejected, with no save attempted.
    void asksOnlyWhenSomethingChanged()
    {
        QFETCH(QString, what);
        QFETCH(bool, asks);
        Form f;
        f.show();
        change(f, what);
        env->dialogs->replies << Reply::No;
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(env->dialogs->messages, asks ? QStringList{kQuestion} : QStringList());
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(f.saves, 0);
    }

    // A result of 0 marks a window that stayed open, neither accepted nor rejected.
    void answersDecide_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<int>("result");
        // 예 with a working save closes the form accepted, while a refused save keeps the window
        // open.
        QTest::newRow("예 saves and closes") << Reply::Yes << true << 1 << false << int(QDialog::Accepted);
        QTest::newRow("예 but the save is refused") << Reply::Yes << false << 1 << true << 0;
        QTest::newRow("아니요 drops it") << Reply::No << true << 0 << false << int(QDialog::Rejected);
        QTest::newRow("취소 stays") << Reply::Cancel << true << 0 << true << 0;
    }
    void answersDecide()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, saveWorks);
        QFETCH(int, saves);
        QFETCH(bool, stays);
        QFETCH(int, result);
        Form f;
        f.saveWorks = saveWorks;
        f.show();
        // Clearing the result first makes the rows that stay compare against 0 instead of anything
        // set earlier.
        f.setResult(0);
        change(f, QStringLiteral("line"));
        env->dialogs->replies << reply;
        f.reject();
        QCOMPARE(env->dialogs->messages, QStringList{kQuestion});
        QCOMPARE(f.saves, saves);
        QCOMPARE(f.isVisible(), stays);
        QCOMPARE(f.result(), result);
        QCOMPARE(f.line->text(), QStringLiteral("한빛아파트")); // nothing typed is touched
        // After a save that worked, the next close has nothing to ask.
        if (saves && saveWorks) {
            // Shown again and closed after a save that worked, the form asks no second question,
            // so the count stays at 1.
            f.show();
            f.reject();
            QCOMPARE(env->dialogs->messages.size(), 1);
        }
    }

    // A new listing typed into 아파트 매매 and closed with 종 료.
    void entryWindowClose_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("byEsc");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("stays");
        QTest::newRow("종 료, 예") << Reply::Yes << false << 1 << false;
        QTest::newRow("종 료, 아니요") << Reply::No << false << 0 << false;
        QTest::newRow("종 료, 취소") << Reply::Cancel << false << 0 << true;
        QTest::newRow("Esc, 예") << Reply::Yes << true << 1 << false;
        QTest::newRow("Esc, 취소") << Reply::Cancel << true << 0 << true;
    }
    // The 종 료 button and Esc must end in the same single question, and only 예 stores the listing.
    void entryWindowClose()
    {
        QFETCH(Reply, reply);
        QFETCH(bool, byEsc);
        QFETCH(int, stored);
        QFETCH(bool, stays);
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *w = qobject_cast<EntryWindow *>(d.get());
        QVERIFY(w);
        w->Mode = QStringLiteral("Append");
        w->show();
        // A new listing that has just been shown counts as unchanged. The required fills and the
        // building name make it changed.
        QVERIFY(!w->hasUnsavedChanges());
        fillRequired(w);
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("한빛"));
        QVERIFY(w->hasUnsavedChanges());
        env->dialogs->replies << reply;
        if (byEsc)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CloseButton")), Qt::LeftButton);
        // One question; a save from it does not ask to go on typing.
        QCOMPARE(env->dialogs->messages, QStringList{kQuestion});
        // Only rows with the typed building name are counted, so 1 means exactly this listing was
        // stored.
        QCOMPARE(listings(QStringLiteral("Bld_nme = '한빛'")), stored);
        QCOMPARE(w->isVisible(), stays);
        // A save made from the question also sets the data module's SavedFlag to YES.
        if (stored)
            QCOMPARE(dataModule()->SavedFlag, QStringLiteral("YES"));
    }

    // A listing opened and closed untouched closes at once, and so does one just saved; a picture
    // added is a change like a typed one.
    void entryWindowUntouchedOrSaved()
    {
        // An existing listing, opened in Edit mode so that the window shows stored values.
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, "
                               "Add_town, Bld_nme, Bld_degree, Gnd_png, Sales_amt, Obj_state) values (5, '아파트', "
                               "'매매', '서울', '강남구', '역삼동', '한빛', '101', 33, 30000, '일반')"));
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *w = qobject_cast<EntryWindow *>(d.get());
        w->Mode = QStringLiteral("Edit");
        w->IdSeq = 5;
        w->show();
        QVERIFY(!w->hasUnsavedChanges());
        // Hiding the owner's details is no change to the listing.
        w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->setChecked(false);
        QVERIFY(!w->hasUnsavedChanges());
        // A real image file is written in the temporary home and attached with index 1, and
        // attaching it counts as a change.
        const QString picture = env->path(QStringLiteral("room.jpg"));
        QImage(40, 30, QImage::Format_RGB32).save(picture);
        w->attachments()->setFile(1, picture, false);
        QVERIFY(w->hasUnsavedChanges());
        w->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("31000"));
        // Save stores 31000 and closes the window. Showing it again and rejecting then closes at
        // once, and no message was shown at any point.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("SaveButton")), Qt::LeftButton);
        QCOMPARE(sqlValue(QStringLiteral("select Sales_amt from mamul_table where Id_seq = 5")).toInt(), 31000);
        QVERIFY(!w->isVisible());
        w->show();
        w->reject();
        QVERIFY(!w->isVisible());
        QCOMPARE(env->dialogs->messages, QStringList());
    }

    // 예 runs the window's checks: a missing required input keeps the window open with its message.
    void entryWindowRefusedSaveStays()
    {
        // Without fillRequired and with Add_town cleared, 예 runs the save's checks, which refuse
        // it with a second message. The window stays open and no listing is stored.
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *w = qobject_cast<EntryWindow *>(d.get());
        w->Mode = QStringLiteral("Append");
        w->show();
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("한빛"));
        w->setTextOf(QStringLiteral("Add_town"), QString());
        env->dialogs->replies << Reply::Yes;
        w->reject();
        QVERIFY(w->isVisible());
        QCOMPARE(env->dialogs->messages.size(), 2);
        QCOMPARE(env->dialogs->messages.first(), kQuestion);
        QCOMPARE(listings(), 0);
    }

    // Deleting a listing closes its window without asking about what it showed.
    void deleteClosesWithoutTheQuestion()
    {
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme) values (3, '아파트', "
                               "'매매', '한빛')"));
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *w = qobject_cast<EntryWindow *>(d.get());
        w->Mode = QStringLiteral("Edit");
        w->IdSeq = 3;
        w->show();
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("두빛"));
        // The only answer queued is for the delete question, and the message list proves that no
        // close question followed.
        env->dialogs->answers << true;
        w->DeleteClick();
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("삭제 하시겠습니까?")});
        QVERIFY(!w->isVisible());
        QCOMPARE(listings(), 0);
    }

    void customerWindow_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("stays");
        QTest::newRow("예") << Reply::Yes << 1 << false;
        QTest::newRow("아니요") << Reply::No << 0 << false;
        QTest::newRow("취소") << Reply::Cancel << 0 << true;
    }
    // A first close with nothing typed goes without a question. After a name is typed, ExitBtn
    // asks, and only 예 stores the customer.
    void customerWindow()
    {
        QFETCH(Reply, reply);
        QFETCH(int, stored);
        QFETCH(bool, stays);
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmCust"), nullptr));
        auto *w = qobject_cast<CustomerWindow *>(d.get());
        QVERIFY(w);
        w->show();
        w->reject(); // nothing typed yet
        QVERIFY(!w->isVisible());
        QVERIFY(env->dialogs->messages.isEmpty());
        w->show();
        w->setTextOf(QStringLiteral("Cname"), QStringLiteral("김영수"));
        env->dialogs->replies << reply;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("ExitBtn")), Qt::LeftButton);
        QCOMPARE(env->dialogs->messages, QStringList{kQuestion});
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table where Cname = '김영수'")).toInt(), stored);
        QCOMPARE(w->isVisible(), stays);
    }

    // The data folder holds one registrant row, and the typed Sangho reaches it only through the
    // save made by the second answer.
    void registrantWindow()
    {
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmUser"), nullptr));
        auto *w = qobject_cast<TfmUser *>(d.get());
        QVERIFY(w);
        w->show();
        QVERIFY(!w->hasUnsavedChanges());
        w->setTextOf(QStringLiteral("Sangho"), QStringLiteral("새한공인중개사"));
        // Cancel is taken by the ExitBtn click, which keeps the window open. Yes is taken by Esc,
        // which saves and closes.
        env->dialogs->replies << Reply::Cancel << Reply::Yes;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("ExitBtn")), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Both closes asked, and each took the next queued reply in order.
        QCOMPARE(env->dialogs->messages, (QStringList{kQuestion, kQuestion}));
        QCOMPARE(sqlValue(QStringLiteral("select Sangho from id_table")), QStringLiteral("새한공인중개사"));
    }

    // Esc asks; 취소 is the user's own word that the typing goes.
    void appointmentInput()
    {
        // An Input-mode dialog with a start date. An Esc answered 예 saves one Scedule row and
        // closes accepted with the typed title.
        AppointmentDialog d(AppointmentDialog::Input);
        d.setStartDate(QDate(2026, 12, 9));
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("잔금"));
        env->dialogs->replies << Reply::Yes;
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(env->dialogs->messages, QStringList{kQuestion});
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.stored().title, QStringLiteral("잔금"));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from Scedule")).toInt(), 1);

        AppointmentDialog again(AppointmentDialog::Input);
        again.setStartDate(QDate(2026, 12, 9));
        again.show();
        again.findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("계약"));
        // CancelButton closes without the question even with a title typed. The message count
        // stays at 1, and no second row is stored.
        QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
        QVERIFY(!again.isVisible());
        QCOMPARE(env->dialogs->messages.size(), 1);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from Scedule")).toInt(), 1);
    }

private:
    // Made in init and dropped in cleanup, so it is null between tests.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN builds the application object these widget tests need and runs every test slot above.
QTEST_MAIN(TestUnsavedChanges)
#include "test_unsaved_changes.moc"
