// The main window's line of today's appointments: shown at start when today has any, it opens the
// schedule on today and is brought up to date when the schedule closes.
#include "app/main_window.h"
#include "data/schedule_store.h"
#include "schedule/schedule_window.h"
#include "schedule/schedule_windows.h"
#include "support/scripted_env.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

int addToday(const QDate &date, const QString &title)
{
    Appointment a;
    a.date = date;
    a.title = title;
    return ScheduleStore().add(a);
}

} // namespace

// An office that has told the program its name: no first-start registrant window.
static void namedOffice()
{
    execSql(QStringLiteral("update id_table set sangho = '도모라부동산' where Num = 1"));
}

class TestTodayLine : public QObject {
    Q_OBJECT
private slots:
    void init() { registerScheduleWindows(); }

    void shownWithTodaysCountAndOpensTheSchedule()
    {
        TestEnv env;
        env.newDataFolder();
        namedOffice();
        addToday(env.clock->date, QStringLiteral("매물 안내"));
        const int second = addToday(env.clock->date, QStringLiteral("잔금"));
        addToday(env.clock->date.addDays(1), QStringLiteral("내일 일정"));
        TfmMain w;
        w.show();
        w.FormShow();
        auto *line = w.findChild<QPushButton *>(QStringLiteral("TodaySchedule"));
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("오늘의 일정 2건"));

        QDate shown;
        env.modal->handlers << [&](QDialog *d) {
            auto *schedule = qobject_cast<ScheduleWindow *>(d);
            QVERIFY(schedule);
            shown = schedule->selectedDate();
            ScheduleStore().remove(second);
        };
        line->click();
        QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TBrokSchedule")});
        QCOMPARE(shown, env.clock->date);
        QCOMPARE(line->text(), QStringLiteral("오늘의 일정 1건"));

        // The menu item brings it up to date as well: nothing left today hides it.
        env.modal->handlers << [&](QDialog *) { ScheduleStore().remove(1); };
        w.findChild<QAction *>(QStringLiteral("ScheduleItem"))->trigger();
        QCOMPARE(env.modal->opened.size(), 2);
        QVERIFY(!line->isVisible());
    }

    // The line counts what the schedule lists for today: the appointments and the contracts of
    // listings that start or end today.
    void countsWhatTheScheduleShows()
    {
        TestEnv env;
        env.newDataFolder();
        namedOffice();
        addToday(env.clock->date, QStringLiteral("매물 안내"));
        const QString today = env.clock->date.toString(Qt::ISODate);
        execSql(
            QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                           "Add_district, Add_town, Bld_nme, Cont_date, Cont_end_date) values "
                           "(7, '아파트', '매매', '계약', '서울', '강남구', '역삼동', '래미안', '%1', '2027-12-01'), "
                           "(8, '아파트', '매매', '계약', '서울', '강남구', '역삼동', '자이', '2025-12-01', '%1'), "
                           "(9, '아파트', '매매', '일반', '서울', '강남구', '역삼동', '힐스', '%1', '')")
                .arg(today));
        TfmMain w;
        w.show();
        w.FormShow();
        auto *line = w.findChild<QPushButton *>(QStringLiteral("TodaySchedule"));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("오늘의 일정 3건"));
        int listed = -1;
        env.modal->handlers << [&](QDialog *d) {
            auto *schedule = qobject_cast<ScheduleWindow *>(d);
            QVERIFY(schedule);
            listed = schedule->dayList()->model()->rowCount();
        };
        line->click();
        QCOMPARE(listed, 3);
        QCOMPARE(ScheduleStore().rowsOn(env.clock->date), 3);
    }

    void hiddenWithoutAppointmentsToday()
    {
        TestEnv env;
        env.newDataFolder();
        namedOffice();
        addToday(env.clock->date.addDays(-1), QStringLiteral("어제 일정"));
        TfmMain w;
        w.show();
        w.FormShow();
        auto *line = w.findChild<QPushButton *>(QStringLiteral("TodaySchedule"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(TestTodayLine)
#include "test_today_line.moc"
