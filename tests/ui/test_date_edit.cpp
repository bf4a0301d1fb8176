// Dates as people type them: the forms a date box takes, the one form it stores, and the refusal,
// naming the field, of a day that does not exist, in the entry, customer and list windows.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/date_edit.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Fills the inputs a new listing must have with values their checks take.
void fillRequired(EntryWindow *w)
{
    // Each check names a required column, and a column that already holds text is skipped, except
    // Add_town, which is always overwritten. Amount, area and number inputs get 33, which numeric
    // checks take; every other input, and any column with no InputSpec, gets 역삼동.
    for (const CheckSpec &c : w->spec().checks) {
        if (!w->textOf(c.column).trimmed().isEmpty() && c.column != QLatin1String("Add_town"))
            continue;
        const InputSpec *in = w->spec().input(c.column);
        const bool number = in && (in->kind == QLatin1String("amount") || in->kind == QLatin1String("area") ||
                                   in->kind == QLatin1String("number"));
        w->setTextOf(c.column, number ? QStringLiteral("33") : QStringLiteral("역삼동"));
    }
}

} // namespace

// Drives DateEdit on its own and through the customer, entry and list windows, checking the stored
// form and the message that names the field.
class TestDateEdit : public QObject {
    Q_OBJECT
private slots:
    // Registering the window factories once lets windows::create build TfmCust, TfmApt and
    // TfmALLList by name in every test.
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows();
    }
    void init()
    {
        // Each test function, and each data row, gets a fresh environment, so scripted answers and
        // recorded messages start empty and the tables hold no earlier rows.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    // Dropping the environment before the next init frees its data module and its temporary home.
    void cleanup() { env.reset(); }

    void forms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: no date
        QTest::newRow("stored form") << "2026-03-04"
                                     << "2026-03-04";
        QTest::newRow("slashes") << "2026/03/04"
                                 << "2026-03-04";
        QTest::newRow("dots") << "2026.03.04"
                              << "2026-03-04";
        // Blanks after the dots and a trailing dot are allowed, and one-digit parts are
        // zero-padded, so 2026. 3. 4. becomes 2026-03-04.
        QTest::newRow("dots with blanks and a last dot") << "2026. 3. 4."
                                                         << "2026-03-04";
        QTest::newRow("eight digits") << "20260304"
                                      << "2026-03-04";
        QTest::newRow("one-digit month and day") << "2026-3-4"
                                                 << "2026-03-04";
        QTest::newRow("leap day") << "2028-02-29"
                                  << "2028-02-29";
        // The rows from here on are refused: an impossible month or day, a leap day in a common
        // year, mixed separators, a year alone and a two-digit year.
        QTest::newRow("month 13") << "2026-13-45"
                                  << "";
        QTest::newRow("no leap day") << "2026-02-29"
                                     << "";
        QTest::newRow("April 31") << "2026.04.31"
                                  << "";
        QTest::newRow("eight digits, no such day") << "20261345"
                                                   << "";
        QTest::newRow("mixed separators") << "2026/03-04"
                                          << "";
        QTest::newRow("year only") << "2026"
                                   << "";
        QTest::newRow("two-digit year") << "26-03-04"
                                        << "";
    }
    // Parsing and formatting must agree with the table first. The box is then checked in a real
    // window, because leaving it depends on focus moving away.
    void forms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const std::optional<QDate> d = DateEdit::parse(typed);
        QCOMPARE(d ? DateEdit::textOf(*d) : QString(), stored);

        // Every character typed stays in the box; leaving it puts a date into the stored form.
        QWidget window;
        auto *box = new QVBoxLayout(&window);
        // The label's blanks do not reach the message, which names the field as [입주일]. The name is
        // taken from the label whose buddy is the edit.
        auto *label = new QLabel(QStringLiteral("입 주 일"), &window);
        auto *edit = new DateEdit(&window);
        auto *other = new QLineEdit(&window);
        label->setBuddy(edit);
        box->addWidget(label);
        box->addWidget(edit);
        box->addWidget(other);
        window.show();
        // The focus changes below only reach a shown, exposed window. Without waiting, leaving the
        // box might not reformat it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        other->setFocus();
        // A refused date stays as typed so the user can correct it. An accepted one is rewritten,
        // so 2026/03/04 becomes 2026-03-04.
        QCOMPARE(edit->text(), stored.isEmpty() ? typed : stored);
        QCOMPARE(edit->isAcceptable(), !stored.isEmpty());
        // checkAll looks at every date box under the window. After it, exactly one message has
        // been shown for a refused box, and none for an accepted one.
        QCOMPARE(DateEdit::checkAll(&window), !stored.isEmpty());
        if (stored.isEmpty()) {
            QCOMPARE(env->dialogs->messages.size(), 1);
            QVERIFY2(env->dialogs->messages.first().startsWith(QStringLiteral("[입주일] \"%1\"").arg(typed)),
                     qPrintable(env->dialogs->messages.first()));
            // After refusing, checkAll puts the focus back on the bad box.
            QCOMPARE(QApplication::focusWidget(), edit);
        } else {
            QVERIFY(env->dialogs->messages.isEmpty());
        }
    }

    // The first save fails on the month-13 move-out date, shows only that message and stores
    // nothing. Once the date is 20261231, the save stores both dates in the stored form.
    void customerDates()
    {
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmCust"), nullptr));
        auto *w = qobject_cast<CustomerWindow *>(d.get());
        w->show();
        w->setTextOf(QStringLiteral("Cname"), QStringLiteral("김영수"));
        w->setTextOf(QStringLiteral("Cmove_into_date"), QStringLiteral("2026.03.04"));
        w->setTextOf(QStringLiteral("Cmove_out_date"), QStringLiteral("2026-13-45"));
        w->SaveClick();
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(env->dialogs->messages.first().startsWith(QStringLiteral("[이사일] \"2026-13-45\"")));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table")).toInt(), 0);
        // A refused save leaves the window open for correcting.
        QVERIFY(w->isVisible());

        w->setTextOf(QStringLiteral("Cmove_out_date"), QStringLiteral("20261231"));
        env->dialogs->answers << false; // no further customer
        w->SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select Cmove_into_date || ' ' || Cmove_out_date from cust_table")),
                 QStringLiteral("2026-03-04 2026-12-31"));
    }

    // 2028 is a leap year, yet February 30 still does not exist. The first save is therefore
    // refused, and the second, with the 29th, stores both contract dates normalized.
    void entryWindowDates()
    {
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *w = qobject_cast<EntryWindow *>(d.get());
        QVERIFY(w);
        w->Mode = QStringLiteral("Append");
        w->show();
        fillRequired(w);
        w->setTextOf(QStringLiteral("Cont_date"), QStringLiteral("2026/03/04"));
        w->setTextOf(QStringLiteral("Cont_end_date"), QStringLiteral("2028.02.30"));
        // The refused save asks nothing, so this answer stays queued for the second save's
        // question.
        env->dialogs->answers << false;
        w->SaveClick();
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY2(env->dialogs->messages.first().startsWith(QStringLiteral("[계약기간 까지] \"2028.02.30\"")),
                 qPrintable(env->dialogs->messages.first()));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt(), 0);

        w->setTextOf(QStringLiteral("Cont_end_date"), QStringLiteral("20280229"));
        w->SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select Cont_date || ' ' || Cont_end_date from mamul_table")),
                 QStringLiteral("2026-03-04 2028-02-29"));
    }

    // A date filter searches by the date typed in any form, and refuses a day that does not exist.
    void listFilterDates()
    {
        // Two contracts, on March 4 and May 1, so a March range matches exactly one of them.
        execSql(
            QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Cont_date) values "
                           "(1, '아파트', '매매', '계약', '2026-03-04'), (2, '아파트', '매매', '계약', '2026-05-01')"));
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmALLList"), nullptr));
        auto *w = qobject_cast<ListWindow *>(d.get());
        QVERIFY(w);
        w->show();
        w->setTextOf(QStringLiteral("Cont_date1"), QStringLiteral("2026.03.01"));
        // April 31 is refused, and the search shows one message naming 계약일 까지. The valid start
        // date is still rewritten to 2026-03-01.
        w->setTextOf(QStringLiteral("Cont_date2"), QStringLiteral("2026-04-31"));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY2(env->dialogs->messages.first().startsWith(QStringLiteral("[계약일 까지] \"2026-04-31\"")),
                 qPrintable(env->dialogs->messages.first()));
        QCOMPARE(w->textOf(QStringLiteral("Cont_date1")), QStringLiteral("2026-03-01"));

        w->setTextOf(QStringLiteral("Cont_date2"), QStringLiteral("20260331"));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
        // There is still only one message, because the corrected search refuses nothing. Its
        // statement carries both dates in the stored form, and only row 1 falls in March.
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(w->statement().contains(QStringLiteral("'2026-03-01'")));
        QVERIFY(w->statement().contains(QStringLiteral("'2026-03-31'")));
        QCOMPARE(w->model()->rowCount(), 1);
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestDateEdit)
#include "test_date_edit.moc"
