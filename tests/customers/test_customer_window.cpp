// The customer window driven through the seams on a temporary data folder: its modes, the duplicate
// question, numbering, quoting, delete, print, navigator, keys and layout, and registration from a
// listing entry window.
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "data/column_limits.h"
#include "data/db_error.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/cp949.h"
#include "ui/office_ui.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// The question before a customer like a stored one is stored again: the stored one's number, its
// name and the phone in common.
QString duplicate(int num, const QString &who)
{
    // %1 takes the number and %2 the text that follows it; callers pass the name and the phone
    // joined by one blank. For example, duplicate(3, "김철수 02-111-1111") gives the question that
    // names customer 3.
    return QStringLiteral("같은 고객이 이미 있습니다 (번호 %1, %2). 그래도 저장하시겠습니까?").arg(num).arg(who);
}
// These three texts are compared exactly with what the scripted dialogs record, so their leading
// and trailing blanks are part of the expected message.
const QString kRegistered = QStringLiteral(" * 등록되었습니다, 감사합니다, 계속 등록하시겠습니까? ");
const QString kUpdated = QStringLiteral(" * 수정되었습니다, 감사합니다, 다른 항목을 수정하시겠습니까? ");
const QString kDeleteQuestion = QStringLiteral("거래처 정보를 삭제 하시겠습니까?");

// Writes a row straight into the table, without the window. An absent company becomes an empty
// literal, so CCompany holds an empty string rather than staying unset.
void insertCustomer(int num, const QString &name, const QString &phone, const QString &company = QString())
{
    // The first arg fills %1 with the number. The three-argument arg then fills %2 to %4 in one
    // pass, so a percent sign inside a name is not filled again.
    execSql(QStringLiteral("insert into cust_table (Num, Cname, Cphone, CCompany) values (%1, '%2', '%3', '%4')")
                .arg(num)
                .arg(name, phone, company));
}

// With no condition it counts every row. customers("Num = 2") runs "select count(*) from
// cust_table where Num = 2".
int customers(const QString &where = QString())
{
    return sqlValue(QStringLiteral("select count(*) from cust_table") +
                    (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

// Reads one column of the row with number num; the tests compare a column never written with an
// empty QString.
QString column(int num, const QString &col)
{
    return sqlValue(QStringLiteral("select %1 from cust_table where Num = %2").arg(col).arg(num));
}

// Finds the button by its object name; callers dereference the result without checking it.
QPushButton *button(QWidget *w, const QString &name)
{
    return w->findChild<QPushButton *>(name);
}

} // namespace

// QTest runs each private slot in turn, and each _data slot supplies the rows for the slot of the
// same name.
class TestCustomerWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and before every data row, so each row starts on an empty
    // store.
    void init()
    {
        // A fresh scripted environment means the answers, messages and modal handlers of one test
        // never reach the next.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        // Without this, windows::create("TfmCust") would find no window to build.
        registerCustomerWindows();
    }
    // Dropping the environment releases the temporary data folder and the seams before the next
    // test.
    void cleanup() { env.reset(); }

    void labels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        // Each pair is an input's object name and the exact caption of the label bound to it,
        // blanks included.
        const char *const pairs[][2] = {
            {"Cname", "이    름"},           {"CCompany", "회    사"},       {"Cophone", "회사전화"},
            {"CGwange", "관    계"},         {"Cgikchek", "직    책"},       {"Cfax", "F  A  X"},
            {"Cphone", "전    화"},          {"Cbuseo", "부    서"},         {"Chandphone", "핸 드 폰"},
            {"Caddr", "주    소"},           {"Chomepage", "홈페이지"},      {"OEmail", "이 메 일"},
            {"Cliving_type", "주거형태"},    {"Cbld_type", "건물/이름"},     {"Oname", "집 주 인"},
            {"Cmove_into_date", "입 주 일"}, {"Cmove_out_date", "이 사 일"}, {"Ophone", "주인전화"},
            {"Ohandphone", "주인 핸드폰"},
        };
        // The row is named after the control, so a failure names the input that lacks its caption.
        for (const auto &p : pairs)
            QTest::newRow(p[0]) << QString::fromLatin1(p[0]) << QString::fromUtf8(p[1]);
    }
    // Every input is announced by its caption.
    void labels()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        CustomerWindow w;
        QWidget *input = w.findChild<QWidget *>(control);
        QVERIFY(input);
        // Every label whose buddy is this input is collected, so a missing caption and a second
        // caption both fail the comparison.
        QStringList captions;
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->buddy() == input)
                captions << l->text();
        QCOMPARE(captions, QStringList{caption});
    }

    void windowParts()
    {
        CustomerWindow w;
        QCOMPARE(w.objectName(), QStringLiteral("TfmCust"));
        QCOMPARE(button(&w, QStringLiteral("Save"))->text(), QStringLiteral("저 장(&S)"));
        QCOMPARE(button(&w, QStringLiteral("Print"))->text(), QStringLiteral("출 력(&P)"));
        QCOMPARE(button(&w, QStringLiteral("DelCont"))->text(), QStringLiteral("삭 제(&D)"));
        QCOMPARE(button(&w, QStringLiteral("ExitBtn"))->text(), QStringLiteral("종 료(&X)"));
        QStringList groups;
        for (QGroupBox *g : w.findChildren<QGroupBox *>())
            groups << g->title();
        // findChildren returns children in creation order, so this also fixes the order of the
        // three groups.
        QCOMPARE(groups, (QStringList{QStringLiteral("  * 개인정보   "), QStringLiteral("  * 주거형태   "),
                                      QStringLiteral("  * 메모   ")}));
        auto *relation = w.findChild<QComboBox *>(QStringLiteral("CGwange"));
        QStringList items;
        for (int i = 0; i < relation->count(); ++i)
            items << relation->itemText(i);
        // The relation list is checked item by item and in order; later tests expect its first
        // item as the default.
        QCOMPARE(items, (QStringList{"고객", "가족", "친척", "친구", "관공서", "기타"}));
        QVERIFY(w.findChild<QPlainTextEdit *>(QStringLiteral("CMemo")));
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("mamul_nav")));
        // The caller sets the mode by name.
        QVERIFY(w.setProperty("Mode", QStringLiteral("Append2")));
        // The member and the property read back the same value, so setting either one sets the
        // mode.
        QCOMPARE(w.Mode, QStringLiteral("Append2"));
        QCOMPARE(w.property("Mode").toString(), QStringLiteral("Append2"));
    }

    // Row by row through the personal group, then the housing group, the memo and the buttons.
    void tabOrder()
    {
        CustomerWindow w;
        const QStringList expected = {
            "Cname",        "CCompany",  "Cophone",    "CGwange",         "Cgikchek",       "Cfax",
            "Cphone",       "Cbuseo",    "Chandphone", "Caddr",           "Chomepage",      "OEmail",
            "Cliving_type", "Cbld_type", "Oname",      "Cmove_into_date", "Cmove_out_date", "Ophone",
            "Ohandphone",   "CMemo",     "Save",       "Print",           "DelCont",        "ExitBtn"};
        QStringList seen;
        // The walk starts at the name input, which is first in the expected order.
        QWidget *at = w.findChild<QWidget *>(QStringLiteral("Cname"));
        // Helper widgets, such as a combo box's inner editor, sit in the chain but are not in the
        // list and are skipped. The guard stops the walk after 200 steps if the chain loops
        // without reaching every control.
        for (int guard = 0; at && guard < 200 && seen.size() < expected.size(); ++guard) {
            // Only the first visit counts, so a control met again on a second lap around the chain
            // does not change the order.
            if (expected.contains(at->objectName()) && !seen.contains(at->objectName()))
                seen << at->objectName();
            at = at->nextInFocusChain();
        }
        QCOMPARE(seen, expected);
    }

    // Each input takes what its column keeps and no more, as the import and the store hold it.
    void inputsHoldToTheirColumns_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("bytes");
        QTest::newRow("name") << "Cname" << 30;
        QTest::newRow("mobile") << "Chandphone" << 20;
        QTest::newRow("address") << "Caddr" << 255;
        QTest::newRow("e-mail") << "OEmail" << 50;
        QTest::newRow("relation") << "CGwange" << 20;
    }
    void inputsHoldToTheirColumns()
    {
        QFETCH(QString, control);
        QFETCH(int, bytes);
        CustomerWindow w;
        w.show();
        QWidget *input = w.control(control);
        QLineEdit *edit = qobject_cast<QLineEdit *>(input);
        // For an editable combo box the typing goes to its line editor. A combo without one leaves
        // edit null and fails the check below.
        if (auto *combo = qobject_cast<QComboBox *>(input))
            edit = combo->lineEdit();
        QVERIFY(edit);
        edit->clear();
        // ASCII letters take one byte each, so 20 more characters than the limit are typed. For
        // "Cname", 50 are typed and 30 must remain.
        QTest::keyClicks(edit, QString(bytes + 20, QLatin1Char('x')));
        QCOMPARE(edit->text().size(), bytes);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("enter in the name") << "Cname" << int(Qt::Key_Return) << "CCompany";
        QTest::newRow("down at the row end") << "Cophone" << int(Qt::Key_Down) << "CGwange";
        QTest::newRow("up in the relation") << "CGwange" << int(Qt::Key_Up) << "Cophone";
        QTest::newRow("enter in the relation") << "CGwange" << int(Qt::Key_Enter) << "Cgikchek";
        QTest::newRow("enter in the address") << "Caddr" << int(Qt::Key_Return) << "Chomepage";
        QTest::newRow("down in a date") << "Cmove_into_date" << int(Qt::Key_Down) << "Cmove_out_date";
        QTest::newRow("enter in a date") << "Cmove_out_date" << int(Qt::Key_Return) << "Ophone";
    }
    void keys()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        CustomerWindow w;
        w.show();
        w.activateWindow();
        // Focus changes and key events take effect only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget *start = w.control(from);
        start->setFocus();
        // The widget given focus may hand it on to a child, so the key goes to whichever widget
        // really holds focus.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
        QWidget *now = QApplication::focusWidget();
        // A focused combo box's inner editor is mapped back to the combo box, so its object name
        // can be compared.
        if (now && qobject_cast<QComboBox *>(now->parentWidget()))
            now = now->parentWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), to);
    }

    // Shown in each mode, the window starts from what its mode asks for.
    void show_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("keepsFive");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Append") << "Append" << false << "고객 등록";
        QTest::newRow("Append2") << "Append2" << true << "고객 등록";
    }
    void show()
    {
        QFETCH(QString, mode);
        QFETCH(bool, keepsFive);
        QFETCH(QString, caption);
        // The window is built through the registry by its name, as callers build it, and not
        // constructed directly.
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmCust"), nullptr));
        auto *w = qobject_cast<CustomerWindow *>(d.get());
        QVERIFY(w);
        // The mode is set through the property before the window is run, as a caller would.
        d->setProperty("Mode", mode);
        // Every column gets an earlier value, so any column the window clears on showing differs
        // from its old text.
        for (const QString &c : CustomerWindow::columns())
            w->setTextOf(c, QStringLiteral("이전 값 ") + c);
        QStringList problems;
        // The handler runs while the modal window is open. It gathers problems rather than using
        // QVERIFY, because a failed QVERIFY would only return from the lambda.
        env->modal->handlers << [&](QDialog *) {
            // Only in Append2 do these five columns keep what the caller put there.
            const QStringList five = {"Cname", "Cphone", "Cophone", "Chandphone", "Caddr"};
            for (const QString &c : CustomerWindow::columns()) {
                QString expected;
                // Every other column must be empty. The relation shows its first item, and the
                // homepage starts with the scheme text.
                if (c == QLatin1String("CGwange"))
                    expected = QStringLiteral("고객");
                else if (c == QLatin1String("Chomepage"))
                    expected = QStringLiteral("http://");
                else if (keepsFive && five.contains(c))
                    expected = QStringLiteral("이전 값 ") + c;
                if (w->textOf(c) != expected)
                    problems << c + QStringLiteral(": ") + w->textOf(c);
            }
            if (w->windowTitle() != caption)
                problems << w->windowTitle();
            // The name input must hold focus at the moment the window is shown to the user.
            if (w->focusWidget() != w->control(QStringLiteral("Cname")))
                problems << QStringLiteral("focus");
        };
        // The modal seam runs the window and calls the queued handler in place of waiting for the
        // user.
        seams::modal().run(d.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(", "))));
    }

    // "Edit" shows the current row of the customer query, whatever the case of its column names.
    void showEdit()
    {
        QStringList sets;
        // Every column is given a value that names its own column, so a value shown in the wrong
        // control is caught.
        for (const QString &c : CustomerWindow::columns())
            sets << QStringLiteral("'값 %1'").arg(c);
        execSql(QStringLiteral("insert into cust_table (Num, %1) values (4, %2)")
                    .arg(CustomerWindow::columns().join(QLatin1Char(',')), sets.join(QLatin1Char(','))));
        // A second customer puts more than one row in the query.
        insertCustomer(5, QStringLiteral("다른 고객"), QString());
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table order by Num"));
        env->dm->qry_cust.open();
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.CustNum = QStringLiteral("4");
        w.show();
        for (const QString &c : CustomerWindow::columns())
            QCOMPARE(w.textOf(c), QStringLiteral("값 %1").arg(c));
        QCOMPARE(w.windowTitle(), QStringLiteral("고객 조회 수정"));
        // In Edit the window is also placed at a fixed position on the screen.
        QCOMPARE(w.pos(), QPoint(10, 60));
    }

    void duplicateQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no stores nothing") << false;
        QTest::newRow("yes stores a second row") << true;
    }
    void duplicateQuestion()
    {
        QFETCH(bool, yes);
        // The stored customer is number 3, so a second row, if stored, must get number 4.
        insertCustomer(3, QStringLiteral("김철수"), QStringLiteral("02-111-1111"));
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmCust"), nullptr));
        auto *w = qobject_cast<CustomerWindow *>(d.get());
        bool closed = false;
        env->modal->handlers << [&](QDialog *) {
            w->setTextOf(QStringLiteral("Cname"), QStringLiteral("김철수"));
            w->setTextOf(QStringLiteral("Cphone"), QStringLiteral("02-111-1111"));
            w->setTextOf(QStringLiteral("CCompany"), QStringLiteral("새 회사"));
            // Answers are used in order. The first answers the duplicate question, and the second,
            // no, answers the question about registering more, which closes the window.
            env->dialogs->answers = {yes, false};
            button(w, QStringLiteral("Save"))->click();
            // This is read inside the handler, while the modal run is still going, to see whether
            // the save closed the window.
            closed = !w->isVisible();
        };
        seams::modal().run(d.get());
        QVERIFY(closed);
        // The stored name and phone, joined by a blank, fill the second place in the question.
        const QString kDuplicate = duplicate(3, QStringLiteral("김철수 02-111-1111"));
        // Enter answers 아니요: the same customer is not stored twice by a stray key.
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{kDuplicate});
        if (yes) {
            // Yes stores the row as number 4 (highest 3 plus 1), with the company that was typed,
            // and the window takes that number.
            QCOMPARE(env->dialogs->messages, (QStringList{kDuplicate, kRegistered}));
            QCOMPARE(customers(), 2);
            QCOMPARE(column(4, QStringLiteral("Cname")), QStringLiteral("김철수"));
            QCOMPARE(column(4, QStringLiteral("CCompany")), QStringLiteral("새 회사"));
            QCOMPARE(w->CustNum, QStringLiteral("4"));
        } else {
            QCOMPARE(env->dialogs->messages, QStringList{kDuplicate});
            QCOMPARE(customers(), 1);
            // No stores nothing, and the window still closes without gaining a number.
            QCOMPARE(w->CustNum, QString());
        }
    }

    // Only the same name with a phone in common is a duplicate (see test_look_alike for the rule).
    void notADuplicate_data()
    {
        QTest::addColumn<QString>("storedPhone");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPhone");
        QTest::newRow("other phone") << "02-111-1111"
                                     << "김철수"
                                     << "02-999-9999";
        QTest::newRow("stored phone empty") << ""
                                            << "김철수"
                                            << "02-111-1111";
        QTest::newRow("typed phone empty") << "02-111-1111"
                                           << "김철수"
                                           << "";
        QTest::newRow("name differs only by a blank") << "02-111-1111"
                                                      << "김철수 "
                                                      << "02-111-1111";
    }
    void notADuplicate()
    {
        QFETCH(QString, storedPhone);
        QFETCH(QString, typedName);
        QFETCH(QString, typedPhone);
        // The stored customer is number 1, so the new row is number 2.
        insertCustomer(1, QStringLiteral("김철수"), storedPhone);
        CustomerWindow w;
        w.show();
        w.setTextOf(QStringLiteral("Cname"), typedName);
        w.setTextOf(QStringLiteral("Cphone"), typedPhone);
        // The only question asked is whether to keep registering; no closes the window.
        env->dialogs->answers = {false};
        w.SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{kRegistered});
        // None of these cases asks the duplicate question, so the row is stored at once.
        QCOMPARE(customers(), 2);
        // Stored exactly as typed, trailing blank included.
        QCOMPARE(column(2, QStringLiteral("Cname")), typedName);
        QCOMPARE(column(2, QStringLiteral("Cphone")), typedPhone);
    }

    void editNeverAsks()
    {
        // Row 1 has the same name and phone that row 2 will be given below.
        insertCustomer(1, QStringLiteral("김철수"), QStringLiteral("02-111"));
        insertCustomer(2, QStringLiteral("이영희"), QStringLiteral("02-222"));
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = 2"));
        env->dm->qry_cust.open();
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.CustNum = QStringLiteral("2");
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("김철수"));
        w.setTextOf(QStringLiteral("Cphone"), QStringLiteral("02-111"));
        w.setTextOf(QStringLiteral("Cfax"), QStringLiteral("02-333"));
        // Yes answers the question after the update, so the window stays open.
        env->dialogs->answers = {true};
        w.SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{kUpdated});
        QVERIFY(w.isVisible()); // Yes: stays open for more changes
        QCOMPARE(customers(), 2);
        QCOMPARE(column(2, QStringLiteral("Cname")), QStringLiteral("김철수"));
        QCOMPARE(column(2, QStringLiteral("Cfax")), QStringLiteral("02-333"));
        // Only row 2 is updated; row 1 keeps no fax.
        QCOMPARE(column(1, QStringLiteral("Cfax")), QString());
        QCOMPARE(w.CustNum, QStringLiteral("2"));
    }

    void editWithoutACustomerStoresNothing()
    {
        insertCustomer(1, QStringLiteral("김철수"), QStringLiteral("02-111"));
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("새 이름"));
        w.SaveClick();
        // Edit without a customer number gives one message and writes nothing, so no answer is
        // queued.
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(env->dialogs->messages.first().contains(QStringLiteral("고객")));
        QCOMPARE(column(1, QStringLiteral("Cname")), QStringLiteral("김철수"));
        QCOMPARE(customers(), 1);
    }

    void numbering_data()
    {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QList<int>{} << 1;
        // The number is the highest plus one, not the count plus one: with 1, 2 and 7 stored, the
        // next is 8 and not 4.
        QTest::newRow("highest plus one") << QList<int>{1, 2, 7} << 8;
        QTest::newRow("one row") << QList<int>{41} << 42;
    }
    void numbering()
    {
        QFETCH(QList<int>, existing);
        QFETCH(int, expected);
        for (int n : existing)
            insertCustomer(n, QStringLiteral("고객%1").arg(n), QString());
        CustomerWindow w;
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("새 고객"));
        env->dialogs->answers = {false};
        // No to the follow-up question closes the window after the save.
        w.SaveClick();
        QCOMPARE(w.CustNum, QString::number(expected));
        // Num is compared as a number, not as text.
        QCOMPARE(sqlValue(QStringLiteral("select Num from cust_table where Cname = '새 고객'")).toDouble(),
                 double(expected));
    }

    void deletedHighestNumberIsGivenAgain()
    {
        insertCustomer(1, QStringLiteral("가"), QString());
        insertCustomer(2, QStringLiteral("나"), QString());
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = 2"));
        env->dm->qry_cust.open();
        CustomerWindow edit;
        edit.Mode = QStringLiteral("Edit");
        edit.CustNum = QStringLiteral("2");
        edit.show();
        env->dialogs->answers = {true};
        // Yes to the delete question removes row 2 and leaves only row 1.
        edit.DelContClick();
        QCOMPARE(customers(), 1);
        CustomerWindow w;
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("다"));
        env->dialogs->answers = {false};
        w.SaveClick();
        // With 1 as the highest number left, the new customer gets 1 + 1 = 2, the number just
        // freed.
        QCOMPARE(w.CustNum, QStringLiteral("2"));
    }

    // Yes after a registration keeps the window as it is; saving it again is a duplicate.
    void continueAfterRegistering()
    {
        CustomerWindow w;
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("박민수"));
        w.setTextOf(QStringLiteral("Cphone"), QStringLiteral("031-1"));
        w.setTextOf(QStringLiteral("Cbuseo"), QStringLiteral("영업부"));
        // Yes keeps the window open with every field as typed.
        env->dialogs->answers = {true};
        w.SaveClick();
        QVERIFY(w.isVisible());
        QCOMPARE(w.CustNum, QStringLiteral("1"));
        QCOMPARE(w.textOf(QStringLiteral("Cname")), QStringLiteral("박민수"));
        QCOMPARE(w.textOf(QStringLiteral("Cbuseo")), QStringLiteral("영업부"));
        env->dialogs->messages.clear();
        // Yes to the duplicate question, then no to the question about registering more, which
        // closes the window.
        env->dialogs->answers = {true, false};
        w.SaveClick();
        QCOMPARE(env->dialogs->messages, (QStringList{duplicate(1, QStringLiteral("박민수 031-1")), kRegistered}));
        QVERIFY(!w.isVisible());
        // The second save stores row 2, so two rows now hold the same name, phone and department.
        QCOMPARE(w.CustNum, QStringLiteral("2"));
        QCOMPARE(customers(QStringLiteral("Cname = '박민수' and Cphone = '031-1' and Cbuseo = '영업부'")), 2);
    }

    // Every column holds what was typed into its own control, quotes and line breaks included.
    void storedAsTypedAndFoundAgain()
    {
        CustomerWindow w;
        w.show();
        QHash<QString, QString> typed;
        for (const QString &c : CustomerWindow::columns())
            typed.insert(c, cp949::truncated(QStringLiteral("O'N \"%1\"").arg(c),
                                             limits::maxBytes(QStringLiteral("cust_table"), c)));
        typed[QStringLiteral("Cname")] = QStringLiteral("O'Neil 김");
        // The move-in date is stored as the text typed.
        typed[QStringLiteral("Cmove_into_date")] = QStringLiteral("2026-12-09");
        // One column is left empty to show that an empty input stores an empty value.
        typed[QStringLiteral("Cmove_out_date")] = QString();
        typed[QStringLiteral("CMemo")] = QStringLiteral("첫 줄 'a'\n둘째 줄 \"b\"");
        for (auto it = typed.begin(); it != typed.end(); ++it)
            w.setTextOf(it.key(), it.value());
        env->dialogs->answers = {true};
        w.SaveClick();
        QCOMPARE(w.CustNum, QStringLiteral("1"));
        for (const QString &c : CustomerWindow::columns())
            QCOMPARE(column(1, c), typed.value(c));
        // The save writes to OEmail and leaves the column named Cemail unset.
        QCOMPARE(column(1, QStringLiteral("Cemail")), QString());

        // Saved again with the same name and phone: the duplicate question finds it.
        env->dialogs->messages.clear();
        // No to the duplicate question stores nothing more, so only one row remains.
        env->dialogs->answers = {false};
        w.SaveClick();
        QCOMPARE(env->dialogs->messages,
                 QStringList{duplicate(1, QStringLiteral("O'Neil 김 ") + typed.value(QStringLiteral("Cphone")))});
        QCOMPARE(customers(), 1);

        // The customer lookup of the entry windows finds it by part of its name.
        env->dm->CustSearchName = QStringLiteral("O'Ne");
        // It searches by part of the name and fills the picked number, name and phone of the
        // shared data module.
        officeui::findCustomerByName();
        QCOMPARE(env->dm->PickedCustNum, QStringLiteral("1"));
        QCOMPARE(env->dm->PickedCustName, QStringLiteral("O'Neil 김"));
        QCOMPARE(env->dm->PickedCustPhone, typed.value(QStringLiteral("Cphone")));

        // An edit keeps quotes too.
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table"));
        env->dm->qry_cust.open();
        CustomerWindow edit;
        edit.Mode = QStringLiteral("Edit");
        edit.CustNum = QStringLiteral("1");
        edit.show();
        // Reading back in Edit returns the memo with its line break and quotes.
        QCOMPARE(edit.textOf(QStringLiteral("CMemo")), typed.value(QStringLiteral("CMemo")));
        edit.setTextOf(QStringLiteral("Caddr"), QStringLiteral("'따옴표' 주소"));
        env->dialogs->answers = {false};
        edit.SaveClick();
        // The update writes the new address and leaves the name with its apostrophe as it was.
        QCOMPARE(column(1, QStringLiteral("Caddr")), QStringLiteral("'따옴표' 주소"));
        QCOMPARE(column(1, QStringLiteral("Cname")), QStringLiteral("O'Neil 김"));
    }

    void deleteUnsavedCustomer()
    {
        insertCustomer(1, QStringLiteral("김철수"), QString());
        CustomerWindow w;
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("새 고객"));
        // A window in Append without a customer number refuses at once, without a question.
        button(&w, QStringLiteral("DelCont"))->click();
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("저장되지 않은 고객은 삭제할 수 없습니다.")});
        QVERIFY(w.isVisible());
        QCOMPARE(customers(), 1);
    }

    void deleteSavedCustomer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteSavedCustomer()
    {
        QFETCH(bool, yes);
        insertCustomer(1, QStringLiteral("김철수"), QString());
        insertCustomer(2, QStringLiteral("이영희"), QString());
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = 2"));
        env->dm->qry_cust.open();
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.CustNum = QStringLiteral("2");
        w.show();
        // One answer is queued, for the delete question.
        env->dialogs->answers = {yes};
        button(&w, QStringLiteral("DelCont"))->click();
        QCOMPARE(env->dialogs->messages, QStringList{kDeleteQuestion});
        // Yes deletes the row and closes the window; no keeps both the row and the open window.
        QCOMPARE(w.isVisible(), !yes);
        QCOMPARE(customers(QStringLiteral("Num = 2")), yes ? 0 : 1);
        // Only the shown customer's row is touched; row 1 stays either way.
        QCOMPARE(customers(QStringLiteral("Num = 1")), 1);
    }

    // The sheet gets the stored row of the customer shown, not what is typed and unsaved.
    void print()
    {
        insertCustomer(1, QStringLiteral("김철수"), QStringLiteral("02-1"));
        insertCustomer(2, QStringLiteral("이영희"), QStringLiteral("02-2"));
        QStringList printed;
        // Registering a sheet under a name replaces the one held before. This one records the name
        // and number it was given.
        sheets::registerSheet(QStringLiteral("TCustConPrtScr"), [&](const PrintRequest &request, QWidget *) {
            printed << request.value(QStringLiteral("Cname")) + QLatin1Char('/') + request.value(QStringLiteral("Num"));
        });
        env->dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = 2"));
        env->dm->qry_cust.open();
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.CustNum = QStringLiteral("2");
        w.show();
        w.setTextOf(QStringLiteral("Cname"), QStringLiteral("저장 안 된 이름"));
        button(&w, QStringLiteral("Print"))->click();
        // The typed but unsaved name is not printed; the stored name of row 2 is.
        QCOMPARE(printed, QStringList{QStringLiteral("이영희/2")});

        // A failing sheet reaches the caller.
        sheets::registerSheet(QStringLiteral("TCustConPrtScr"),
                              [](const PrintRequest &, QWidget *) { throw DbError(QStringLiteral("x")); });
        // A DbError thrown by the sheet comes out of PrintClick uncaught.
        QVERIFY_THROWS_EXCEPTION(DbError, w.PrintClick());

        // A customer not yet saved has no stored row to print.
        sheets::registerSheet(QStringLiteral("TCustConPrtScr"),
                              [&](const PrintRequest &, QWidget *) { printed << QStringLiteral("?"); });
        CustomerWindow fresh;
        fresh.show();
        // A new window has no customer number, so the sheet is never called and the list keeps its
        // single entry.
        fresh.PrintClick();
        QCOMPARE(printed.size(), 1);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("저장되지 않은 고객은 출력할 수 없습니다.")});
        // A sheet that does nothing replaces the one that captured this test's local list by
        // reference, so no later call can touch it after the test returns.
        sheets::registerSheet(QStringLiteral("TCustConPrtScr"), [](const PrintRequest &, QWidget *) {});
    }

    void navigator_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("num");
        // From customer 2 each button moves to the customer named next to it; next and prior step
        // one row, first and last jump to an end.
        QTest::newRow("next") << "NavNext"
                              << "3";
        QTest::newRow("prior") << "NavPrior"
                               << "1";
        QTest::newRow("last") << "NavLast"
                              << "4";
        QTest::newRow("first") << "NavFirst"
                               << "1";
    }
    void navigator()
    {
        QFETCH(QString, button);
        QFETCH(QString, num);
        for (int n : {1, 2, 3, 4})
            insertCustomer(n, QStringLiteral("고객%1").arg(n), QStringLiteral("02-%1").arg(n),
                           QStringLiteral("회사%1").arg(n));
        // The window and the navigator both work on this shared query, so moving the window moves
        // the query.
        SqlQuery &q = env->dm->qry_cust;
        q.setSql(QStringLiteral("select * from cust_table order by Num"));
        q.open();
        // Positions count from 0, so position 1 is the row of customer 2, the number the window is
        // given.
        q.moveTo(1);
        // In "Edit" the window shows the customer the navigator moved to.
        CustomerWindow w;
        w.Mode = QStringLiteral("Edit");
        w.CustNum = QStringLiteral("2");
        w.show();
        QCOMPARE(w.textOf(QStringLiteral("Cname")), QStringLiteral("고객2"));
        // The navigator's buttons are found by name inside the navigator widget.
        w.findChild<QWidget *>(QStringLiteral("mamul_nav"))->findChild<QAbstractButton *>(button)->click();
        QCOMPARE(w.CustNum, num);
        QCOMPARE(w.textOf(QStringLiteral("Cname")), QStringLiteral("고객") + num);
        QCOMPARE(w.textOf(QStringLiteral("CCompany")), QStringLiteral("회사") + num);

        // In "Append" it only empties the window.
        q.moveTo(1);
        CustomerWindow add;
        add.show();
        add.setTextOf(QStringLiteral("Cname"), QStringLiteral("입력 중"));
        add.setTextOf(QStringLiteral("Cfax"), QStringLiteral("입력 중"));
        // The search is recursive, so the window's navigator button is found without naming the
        // navigator.
        add.findChild<QAbstractButton *>(button)->click();
        // Even in Append the window takes the number of the row moved to, but it clears the fields
        // and shows the defaults.
        QCOMPARE(add.CustNum, num);
        QCOMPARE(add.textOf(QStringLiteral("Cname")), QString());
        QCOMPARE(add.textOf(QStringLiteral("Cfax")), QString());
        QCOMPARE(add.textOf(QStringLiteral("Chomepage")), QStringLiteral("http://"));
    }

    // "고객등록" of a listing entry window hands the owner's name, phones and address over.
    void registerFromListing()
    {
        // The entry window is built through its own registry name, so its windows must be
        // registered here.
        registerListingWindows();
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *entry = qobject_cast<EntryWindow *>(d.get());
        QVERIFY(entry);
        // The dialog is never shown, so FormShow is called directly to set up its fields.
        entry->FormShow();
        entry->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("홍길동"));
        entry->setTextOf(QStringLiteral("Sales_pnum"), QStringLiteral("02-123-4567"));
        entry->setTextOf(QStringLiteral("Sales_onum"), QStringLiteral("02-765-4321"));
        entry->setTextOf(QStringLiteral("Sales_cnum"), QStringLiteral("010-1111-2222"));
        entry->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("행복아파트"));
        QStringList shown;
        QString mode;
        // The handler runs when the entry window opens the customer window modally. It records the
        // mode and every field, then saves with no to the follow-up question.
        env->modal->handlers << [&](QDialog *window) {
            auto *w = qobject_cast<CustomerWindow *>(window);
            QVERIFY(w);
            mode = w->Mode;
            for (const QString &c : CustomerWindow::columns())
                shown << w->textOf(c);
            env->dialogs->answers = {false};
            button(w, QStringLiteral("Save"))->click();
        };
        // This opens the customer window through the modal seam, which records each window name it
        // opens.
        entry->custRegister(false);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmCust")});
        QCOMPARE(mode, QStringLiteral("Append2"));
        // The owner's address is built by the entry window and includes the building name.
        QVERIFY(entry->OwnerAddressText.contains(QStringLiteral("행복아파트")));
        QStringList expected;
        for (const QString &c : CustomerWindow::columns()) {
            if (c == QLatin1String("Cname"))
                expected << QStringLiteral("홍길동");
            else if (c == QLatin1String("Cphone"))
                expected << QStringLiteral("02-123-4567");
            else if (c == QLatin1String("Cophone"))
                expected << QStringLiteral("02-765-4321");
            else if (c == QLatin1String("Chandphone"))
                expected << QStringLiteral("010-1111-2222");
            else if (c == QLatin1String("Caddr"))
                expected << entry->OwnerAddressText;
            else if (c == QLatin1String("CGwange"))
                expected << QStringLiteral("고객");
            else if (c == QLatin1String("Chomepage"))
                expected << QStringLiteral("http://");
            else
                expected << QString();
        }
        QCOMPARE(shown, expected);
        QCOMPARE(customers(), 1);
        // The stored row must match what was shown, column by column, in the order columns()
        // gives.
        for (int i = 0; i < CustomerWindow::columns().size(); ++i)
            QCOMPARE(column(1, CustomerWindow::columns().at(i)), expected.at(i));
        QCOMPARE(env->dialogs->messages, QStringList{kRegistered});
    }

private:
    // This is replaced by init before each test and released by cleanup.
    std::unique_ptr<TestEnv> env;
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCustomerWindow)
#include "test_customer_window.moc"
