// Two desks on one office's data: a window that saves a listing, customer or appointment another desk
// changed since the window opened it asks first (overwrite, reload, or back to the window), and a
// save with no change elsewhere never asks. Runs on every engine (see support/engines.h); the other
// desk writes through a connection of its own.

#include "browse/all_list_window.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/list_catalogue.h"
#include "customers/customer_window.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/listing_store.h"
#include "data/schedule_store.h"
#include "listings/entry_window.h"
#include "schedule/appointment_dialog.h"
#include "support/engines.h"
#include "support/entry_windows.h"
#include "support/scripted_env.h"
#include "ui/changed_elsewhere.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Reply = Dialogs::Reply;

// One kind of row a window saves: how to store it, open it, type into its main text and save.
struct Subject {
    QString what;         // as the question names it
    QString insertSql;    // stores row 7 with the main text "처음"
    QString readSql;      // the main text of row 7 as stored
    QString elsewhereSql; // another desk changes that text to "다른 자리"
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog *, const QString &)> type;
    std::function<QString(QDialog *)> shown;
    std::function<void(QDialog *)> save;
};

std::unique_ptr<QDialog> openListing(const QString &window, qint64 id)
{
    return openEntryWindow(window, QStringLiteral("Edit"), id);
}

QLineEdit *edit(QDialog *w, const QString &name)
{
    return w->findChild<QLineEdit *>(name);
}

const QList<Subject> &subjects()
{
    static const QList<Subject> all = {
        {QStringLiteral("매물"),
         QStringLiteral(
             "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, "
             "Add_town, Bld_nme, Bld_degree, Gnd_png, Sales_amt) values (7, '아파트', '매매', '일반', '서울', "
             "'강남구', '역삼동', '처음', '101', 34.5, 90000)"),
         QStringLiteral("select Bld_nme from mamul_table where Id_seq = 7"),
         QStringLiteral("update mamul_table set Bld_nme = '다른 자리' where Id_seq = 7"),
         [] { return openListing(QStringLiteral("TfmApt"), 7); },
         [](QDialog *w, const QString &text) { edit(w, QStringLiteral("Bld_nme"))->setText(text); },
         [](QDialog *w) { return edit(w, QStringLiteral("Bld_nme"))->text(); },
         [](QDialog *w) { static_cast<EntryWindow *>(w)->SaveClick(); }},
        {QStringLiteral("고객"),
         QStringLiteral("insert into cust_table (Num, Cname, Cphone, CMemo) values (7, '처음', '02-555-0101', '메모')"),
         QStringLiteral("select Cname from cust_table where Num = 7"),
         QStringLiteral("update cust_table set Cname = '다른 자리' where Num = 7"),
         [] {
             Tdm *dm = dataModule();
             dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = 7"));
             dm->qry_cust.open();
             auto w = std::make_unique<CustomerWindow>();
             w->Mode = QStringLiteral("Edit");
             w->CustNum = QStringLiteral("7");
             w->FormShow();
             return std::unique_ptr<QDialog>(std::move(w));
         },
         [](QDialog *w, const QString &text) { edit(w, QStringLiteral("Cname"))->setText(text); },
         [](QDialog *w) { return edit(w, QStringLiteral("Cname"))->text(); },
         [](QDialog *w) {
             // "수정되었습니다 … 다른 항목을 수정하시겠습니까?" is answered by the test (No closes).
             static_cast<CustomerWindow *>(w)->SaveClick();
         }},
        {QStringLiteral("일정"),
         QStringLiteral("insert into Scedule (SCode, SDate, Title, Memo, ACheck, Type) "
                        "values (7, '2026-12-09', '처음', '메모', 0, 1)"),
         QStringLiteral("select Title from Scedule where SCode = 7"),
         QStringLiteral("update Scedule set Title = '다른 자리' where SCode = 7"),
         [] {
             auto d = std::make_unique<AppointmentDialog>(AppointmentDialog::Detail);
             d->setAppointment(*ScheduleStore().find(7));
             return std::unique_ptr<QDialog>(std::move(d));
         },
         [](QDialog *w, const QString &text) { edit(w, QStringLiteral("Title1"))->setText(text); },
         [](QDialog *w) { return edit(w, QStringLiteral("Title1"))->text(); },
         [](QDialog *w) { static_cast<AppointmentDialog *>(w)->SaveClick(); }},
    };
    return all;
}

} // namespace

class TestChangedElsewhere : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { engines::addRows(); }

    void aSaveOverAChangeMadeElsewhereAsks_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("replyCode");
        for (int i = 0; i < subjects().size(); ++i) {
            const QString what = subjects().at(i).what;
            QTest::newRow(qPrintable(what + QStringLiteral(": 예 overwrites"))) << i << int(Reply::Yes);
            QTest::newRow(qPrintable(what + QStringLiteral(": 아니요 reloads"))) << i << int(Reply::No);
            QTest::newRow(qPrintable(what + QStringLiteral(": 취소 keeps the window"))) << i << int(Reply::Cancel);
        }
    }
    void aSaveOverAChangeMadeElsewhereAsks()
    {
        QFETCH(int, subject);
        QFETCH(int, replyCode);
        const auto reply = Reply(replyCode);
        const Subject &s = subjects().at(subject);
        TestEnv env;
        env.newDataFolder();
        execSql(s.insertSql);
        std::unique_ptr<QDialog> w = s.open();
        QCOMPARE(s.shown(w.get()), QStringLiteral("처음"));
        s.type(w.get(), QStringLiteral("이 자리"));
        engines::execElsewhere(s.elsewhereSql);

        env.dialogs->replies << reply;
        env.dialogs->answers << false; // the customer window's "다른 항목을 수정하시겠습니까?"
        s.save(w.get());
        QCOMPARE(env.dialogs->messages.value(0), changedelsewhere::question(s.what));
        QVERIFY(changedelsewhere::question(s.what).startsWith(
            QStringLiteral("다른 자리에서 이 %1을 수정했습니다").arg(s.what)));

        switch (reply) {
        case Reply::Yes:
            QCOMPARE(sqlValue(s.readSql), QStringLiteral("이 자리"));
            QCOMPARE(w->result(), int(QDialog::Accepted));
            return;
        case Reply::No:
            // The window shows the row as the other desk left it, and saves from there unasked.
            QCOMPARE(sqlValue(s.readSql), QStringLiteral("다른 자리"));
            QCOMPARE(s.shown(w.get()), QStringLiteral("다른 자리"));
            QCOMPARE(w->result(), 0);
            break;
        case Reply::Cancel:
            // Nothing is written and nothing typed is lost; saving again asks again.
            QCOMPARE(sqlValue(s.readSql), QStringLiteral("다른 자리"));
            QCOMPARE(s.shown(w.get()), QStringLiteral("이 자리"));
            QCOMPARE(w->result(), 0);
            env.dialogs->replies << Reply::Yes;
            s.save(w.get());
            QCOMPARE(env.dialogs->messages.count(changedelsewhere::question(s.what)), 2);
            QCOMPARE(sqlValue(s.readSql), QStringLiteral("이 자리"));
            return;
        }
        s.type(w.get(), QStringLiteral("세 번째"));
        env.dialogs->answers << false;
        s.save(w.get());
        QCOMPARE(env.dialogs->messages.count(changedelsewhere::question(s.what)), 1);
        QCOMPARE(sqlValue(s.readSql), QStringLiteral("세 번째"));
        QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    }

    // Every row of a demonstration office, saved twice in its window with nothing changed elsewhere:
    // no question, whatever its numbers, dates and texts (the row read back is what was opened).
    void savingWithoutAChangeElsewhereNeverAsks()
    {
        TestEnv env;
        env.newDataFolder(QStringLiteral("office/data"), true);
        const ListWindowSpec &all = *catalogue::listWindow(QStringLiteral("TfmALLList"));
        int listings = 0;
        for (const QString &id : sqlColumn(QStringLiteral("select min(Id_seq) from mamul_table "
                                                          "group by Obj_kind, Obj_kubun1, Obj_state"))) {
            const QString kind = sqlValue(QStringLiteral("select Obj_kind from mamul_table where Id_seq = ") + id);
            const QString deal = sqlValue(QStringLiteral("select Obj_kubun1 from mamul_table where Id_seq = ") + id);
            // Requests have a window of their own; listings the one the all-listings list opens.
            const QString window =
                deal == u"매수임차" ? QStringLiteral("TfmMAESU") : AllListWindow::entryWindowFor(all, kind, deal);
            QVERIFY2(!window.isEmpty(), qPrintable(kind + deal));
            std::unique_ptr<QDialog> w = openListing(window, id.toLongLong());
            auto *entry = static_cast<EntryWindow *>(w.get());
            env.dialogs->answers << false << false; // "입력을 계속 하시겠습니까?" of a new save
            entry->SaveClick();
            entry->SaveClick();
            QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(window + QLatin1Char(' ') + id + QStringLiteral(": ") +
                                                                 env.dialogs->messages.join(QLatin1Char('|'))));
            env.dialogs->answers.clear();
            ++listings;
        }
        QVERIFY(listings > 20);

        Tdm *dm = dataModule();
        for (const QString &num : sqlColumn(QStringLiteral("select Num from cust_table order by Num"))) {
            dm->qry_cust.setSql(QStringLiteral("select * from cust_table where Num = ") + num);
            dm->qry_cust.open();
            CustomerWindow w;
            w.Mode = QStringLiteral("Edit");
            w.CustNum = num;
            w.FormShow();
            env.dialogs->answers << true << false;
            w.SaveClick();
            w.SaveClick();
            QCOMPARE(env.dialogs->replies.size(), 0);
            QVERIFY2(!env.dialogs->messages.join(QString()).contains(QStringLiteral("다른 자리에서")), qPrintable(num));
            env.dialogs->messages.clear();
        }

        const QList<Appointment> appointments = ScheduleStore().between(QDate(2000, 1, 1), QDate(2100, 1, 1));
        QVERIFY(!appointments.isEmpty());
        for (const Appointment &a : appointments) {
            AppointmentDialog d(AppointmentDialog::Detail);
            d.setAppointment(a);
            d.SaveClick();
            d.EditClick();
            d.SaveClick();
            QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(a.title));
        }
        QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    }

    // A window that writes part of a listing (the contract dates) minds only the columns it writes: a
    // change elsewhere to another column is kept without a question, one to its own columns asks.
    void aPartWindowMindsItsOwnColumns()
    {
        TestEnv env;
        env.newDataFolder();
        execSql(
            QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                           "Add_district, Add_town, Bld_nme, Bld_degree, Add_etc, Cont_date) values (7, '아파트', "
                           "'매매', '계약', '서울', '강남구', '역삼동', '처음', '101', '처음 메모', '2026-12-01')"));
        std::unique_ptr<QDialog> w = openListing(QStringLiteral("TfmCONTRACT"), 7);
        edit(w.get(), QStringLiteral("Bld_nme"))->setText(QStringLiteral("이 자리"));
        engines::execElsewhere(QStringLiteral("update mamul_table set Add_etc = '다른 자리 메모' where Id_seq = 7"));
        static_cast<EntryWindow *>(w.get())->SaveClick();
        QCOMPARE(env.dialogs->messages, QStringList());
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table")), QStringLiteral("이 자리"));
        QCOMPARE(sqlValue(QStringLiteral("select Add_etc from mamul_table")), QStringLiteral("다른 자리 메모"));

        w = openListing(QStringLiteral("TfmCONTRACT"), 7);
        edit(w.get(), QStringLiteral("Bld_nme"))->setText(QStringLiteral("세 번째"));
        engines::execElsewhere(QStringLiteral("update mamul_table set Cont_date = '2026-12-24' where Id_seq = 7"));
        env.dialogs->replies << Reply::Cancel;
        static_cast<EntryWindow *>(w.get())->SaveClick();
        QCOMPARE(env.dialogs->messages, QStringList{changedelsewhere::question(QStringLiteral("매물"))});
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table")), QStringLiteral("이 자리"));
        QCOMPARE(sqlValue(QStringLiteral("select Cont_date from mamul_table")), QStringLiteral("2026-12-24"));
    }

    // Two desks that opened one listing both save: the first is written, the second is told.
    void twoDesksSavingOneListing()
    {
        TestEnv env;
        env.newDataFolder();
        execSql(subjects().first().insertSql);
        const mamulRecord opened = listingstore::read(7);
        mamulRecord first = opened, second = opened;
        first[QStringLiteral("Bld_nme")] = QStringLiteral("첫 자리");
        second[QStringLiteral("Sales_amt")] = QStringLiteral("95000");
        QCOMPARE(listingstore::save(first, &opened).outcome, SaveOutcome::Written);
        const GuardedSave<mamulRecord> late = listingstore::save(second, &opened);
        QCOMPARE(late.outcome, SaveOutcome::ChangedElsewhere);
        QCOMPARE(late.now[QStringLiteral("Bld_nme")], QStringLiteral("첫 자리"));
        QCOMPARE(sqlValue(QStringLiteral("select Sales_amt from mamul_table")), QStringLiteral("90000"));
        // Overwriting is the user's choice; a listing deleted meanwhile is reported, not written.
        QCOMPARE(listingstore::save(second, nullptr).outcome, SaveOutcome::Written);
        QCOMPARE(sqlValue(QStringLiteral("select Sales_amt from mamul_table")), QStringLiteral("95000"));
        engines::execElsewhere(QStringLiteral("delete from mamul_table where Id_seq = 7"));
        QCOMPARE(listingstore::save(first, &opened).outcome, SaveOutcome::Gone);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestChangedElsewhere)
#include "test_changed_elsewhere.moc"
