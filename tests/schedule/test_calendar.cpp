// The month calendar driven through the seams on a temporary data folder: month layouts, the cells'
// colours, names and pictures, selection and the day keys, registering, the detail dialog, delete,
// help, the office's own pictures and the contract days of listings under contract.
#include "data/schedule_store.h"
#include "listings/entry_window.h"
#include "schedule/appointment_dialog.h"
#include "schedule/day_cell.h"
#include "schedule/kind_pictures.h"
#include "schedule/month_layout.h"
#include "schedule/raised_label.h"
#include "schedule/schedule_window.h"
#include "schedule/schedule_windows.h"
#include "support/scripted_env.h"
#include "support/typing.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Fills an Appointment and stores it through a fresh ScheduleStore, returning what add() returns.
// The tests use that value as the code they pass to find() and remove(). With no kind given it
// stores a Contract that is not a holiday.
int addAppointment(const QDate &date, const QString &title, int kind = Appointment::Contract, bool holiday = false)
{
    Appointment a;
    a.date = date;
    a.title = title;
    a.kind = kind;
    a.holiday = holiday;
    return ScheduleStore().add(a);
}

int storedCount()
{
    // Counts the rows of the Scedule table, with the table name as it stands. Tests use it to
    // prove that a refused or cancelled dialog stored nothing, and that a delete removed exactly
    // one row.
    return sqlValue(QStringLiteral("select count(*) from Scedule")).toInt();
}

// Reads column 0 of every row of the day list's model, top to bottom. The result can be compared
// with the titles expected for the selected day, in their listed order.
QStringList listed(ScheduleWindow *w)
{
    QStringList rows;
    const QAbstractItemModel *m = w->dayList()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString();
    return rows;
}

void click(QWidget *w, const QString &name)
{
    // A missing or hidden button fails the test with its object name. QVERIFY2 returns only from
    // this helper, so the calling test goes on but is already marked failed.
    auto *b = w->findChild<QAbstractButton *>(name);
    QVERIFY2(b, qPrintable(name));
    QVERIFY2(b->isVisible(), qPrintable(name));
    b->click();
}

void hover(QWidget *w)
{
    // Sends a synthetic enter event at the local point (5, 5) straight to the widget, so no real
    // mouse movement is needed to light a cell.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &enter);
}

void unhover(QWidget *w)
{
    // A plain Leave event, the counterpart of hover(), which clears the cell's hover state.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w, &leave);
}

// A double click as the mouse makes it: the view opens a row only after a press on it.
void doubleClickRow(QTableView *list, int row)
{
    // Uses the centre of column 0's visual rect, so both the press and the double click land
    // inside the wanted row.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

bool isRed(QRgb c)
{
    // The thresholds are loose so that anti-aliased red text still counts. For example, (200, 40,
    // 40) is red here, while (150, 0, 0) and (200, 100, 40) are not.
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

// Whether any pixel of `area` of the cell's picture differs from its background.
bool painted(const QImage &image, const QRect &area, const QColor &background)
{
    // QRect's bottom() and right() are inclusive, so the loops cover the whole area. The scan
    // returns at the first differing pixel, and an empty area yields false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

} // namespace

// Each slot starts from a fresh TestEnv with its own data folder, filled by init(), and opens the
// calendar through open(). cleanup() tears down the window first, then the environment. Dialogs
// opened by the window are driven by handlers queued on env->modal. Message boxes are recorded in
// env->dialogs->messages and answered from env->dialogs->answers.
class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The order matters: the environment is made first, then its data folder, and then the
        // schedule windows are registered so that open() can create "TBrokSchedule" by name.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        registerScheduleWindows();
    }
    void cleanup()
    {
        // The window is destroyed while the environment it was opened in still exists; resetting
        // env first would leave the window outliving it.
        window.reset();
        env.reset();
    }

    // The calendar's parts where they stand: the day list's width, each weekday name in its head, the
    // holiday name's box and type.
    void geometry_data()
    {
        // The "part" column picks the branch taken in geometry(). "expected" is a QVariant, so one
        // column can carry an int, a point or a rect.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("day list width") << "dayList" << QVariant(115);
        QTest::newRow("weekday name position") << "weekday" << QVariant(QPoint(50, 8));
        // The width is written as 89 - 3 - 26 = 60, so the box spans x 26 to 85 inclusive and y 4
        // to 15.
        QTest::newRow("holiday name box") << "temaRect" << QVariant(QRect(26, 4, 89 - 3 - 26, 12));
        QTest::newRow("holiday name type") << "temaFont" << QVariant(10);
    }
    void geometry()
    {
        QFETCH(QString, part);
        QFETCH(QVariant, expected);
        open();
        if (part == QLatin1String("dayList")) {
            QCOMPARE(window->dayList()->width(), expected.toInt());
        } else if (part == QLatin1String("weekday")) {
            // Every TRLlabel in the window is taken to be a weekday head, and exactly seven are
            // expected. pos() is relative to each head's own parent, which is why all seven share
            // the point (50, 8).
            const QList<TRLlabel *> heads = window->findChildren<TRLlabel *>();
            QCOMPARE(heads.size(), 7);
            for (TRLlabel *head : heads)
                QCOMPARE(head->pos(), expected.toPoint());
        } else if (part == QLatin1String("temaRect")) {
            QCOMPARE(window->cellOf(1)->temaRect(), expected.toRect());
        } else {
            // temaFont() is static, so this branch checks the font itself rather than a cell's
            // painting.
            const QFont f = TTxtPanel::temaFont();
            QCOMPARE(f.pointSize(), expected.toInt()); // in points, as the day number
            QVERIFY(f.bold());
        }
    }

    void monthLayouts_data()
    {
        // "offset" is the number of blank cells before day 1, with Sunday as column 0. Every row
        // below satisfies rows = ceil((offset + days) / 7). For example, 6 + 31 = 37 gives 6 rows,
        // 0 + 28 = 28 gives 4, and 6 + 29 = 35 gives 5.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("rows");
        QTest::newRow("31 days from Saturday") << 2026 << 8 << 6 << 31 << 6;
        QTest::newRow("non-leap February from Sunday") << 2026 << 2 << 0 << 28 << 4;
        QTest::newRow("1900 is not a leap year") << 1900 << 2 << 4 << 28 << 5;
        QTest::newRow("2000 is a leap year") << 2000 << 2 << 2 << 29 << 5;
        QTest::newRow("2100 is not a leap year") << 2100 << 2 << 1 << 28 << 5;
        QTest::newRow("leap February from Saturday") << 2020 << 2 << 6 << 29 << 5;
        QTest::newRow("30 days from Saturday") << 2025 << 11 << 6 << 30 << 6;
    }
    void monthLayouts()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, offset);
        QFETCH(int, days);
        QFETCH(int, rows);
        // The layout arithmetic is checked first without a window, so the years before 1980 are
        // still covered by the early return below.
        const MonthLayout layout = MonthLayout::of(year, month);
        QCOMPARE(layout.offset, offset);
        QCOMPARE(layout.days, days);
        QCOMPARE(layout.rows(), rows);
        // The calendar draws it so (the year box reaches from 1980).
        if (year < 1980)
            return;
        open();
        // Year before month, so the month box is set within the year it should show.
        window->yearBox()->setValue(year);
        window->monthBox()->setValue(month);
        QCOMPARE(window->shownYear(), year);
        QCOMPARE(window->shownMonth(), month);
        QCOMPARE(window->offset(), offset);
        int usedRows = 0;
        // Cells are numbered from 1 across six rows of seven. Cell i shows day i - offset while
        // that falls inside the month, and 0 otherwise. For August 2026 (offset 6), cells 1 to 6
        // are 0, cell 7 is day 1 and cell 37 is day 31.
        for (int row = 0; row < 6; ++row) {
            bool used = false;
            for (int column = 0; column < 7; ++column) {
                const int i = row * 7 + column + 1;
                const int expected = i > offset && i <= offset + days ? i - offset : 0;
                QCOMPARE(window->cell(i)->day(), expected);
                used = used || expected != 0;
            }
            // The bool adds as 0 or 1, so usedRows counts the rows holding at least one day.
            usedRows += used;
        }
        QCOMPARE(usedRows, rows);
    }

    void openingSelectsToday()
    {
        // Opening selects today, which the environment's clock puts at 2026-12-09 unless a test
        // sets it. The appointment on the 10th must not be listed.
        addAppointment(QDate(2026, 12, 9), QStringLiteral("오늘 계약"));
        addAppointment(QDate(2026, 12, 10), QStringLiteral("내일 이사"), Appointment::Move);
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("일정관리"));
        QCOMPARE(window->yearBox()->value(), 2026);
        QCOMPARE(window->monthBox()->value(), 12);
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 9));
        // The cell index is offset plus day: December 2026 starts on Tuesday (offset 2), so the
        // 9th sits in cell 11.
        QCOMPARE(window->selectedCell(), 2 + 9);
        // color() is the cell's own state colour: the selected colour for the chosen day and the
        // plain one elsewhere.
        QCOMPARE(window->cellOf(9)->color(), ScheduleWindow::selectedColor(window->palette()));
        QCOMPARE(window->cellOf(10)->color(), ScheduleWindow::plainColor(window->palette()));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("오늘 계약")});
        QCOMPARE(window->dayList()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("오늘의 일정"));
    }

    // The day list is headed by the day it lists: "오늘의 일정" only for today.
    void theDayListNamesItsDay()
    {
        addAppointment(QDate(2026, 12, 10), QStringLiteral("내일 이사"), Appointment::Move);
        open();
        // Read each time it is called, so every check sees the header after the latest change.
        auto heading = [this] { return window->dayList()->model()->headerData(0, Qt::Horizontal).toString(); };
        QCOMPARE(heading(), QStringLiteral("오늘의 일정"));
        // Calls the window's slot directly rather than clicking, which selects the 10th and
        // refills the list.
        window->CellClick(window->cellOf(10));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("내일 이사")});
        // The heading gives month, day and the weekday in parentheses; 2026-12-10 is a Thursday.
        QCOMPARE(heading(), QStringLiteral("12월 10일(목) 일정"));
        QCOMPARE(window->dayList()->accessibleName(), heading());
        // Stepping back from the 10th lands on the 9th, which is today, so the today heading
        // returns.
        window->PrevDayClick();
        QCOMPARE(heading(), QStringLiteral("오늘의 일정"));
        // The day number 9 is carried into the new month, and 2027-01-09 is not today, so the
        // dated heading is used.
        window->showMonth(2027, 1);
        QCOMPARE(window->selectedDate(), QDate(2027, 1, 9));
        QCOMPARE(heading(), QStringLiteral("1월 9일(토) 일정"));
        // The static form takes the date and today separately, so it can be checked without a
        // window.
        QCOMPARE(ScheduleWindow::dayHeading(QDate(2026, 12, 13), QDate(2026, 12, 9)),
                 QStringLiteral("12월 13일(일) 일정"));
    }

    // A subject longer than its column (30 bytes: 15 syllables) is not cut without a word: the dialog
    // says how long it may be as soon as typing reaches past it, and stops saying it once there is
    // room again.
    void aSubjectTooLongIsSaid()
    {
        open();
        // Each flag starts opposite to its expected value, so a handler that never runs fails
        // every check below.
        bool noteBefore = true, noteAfter = false, noteGone = true;
        QString note, kept;
        // The handler runs when the window shows the input dialog modally. It has to close the
        // dialog itself, here through the record button.
        env->modal->handlers << [&](QDialog *d) {
            auto *title = d->findChild<QLineEdit *>(QStringLiteral("Title1"));
            auto *label = d->findChild<QLabel *>(QStringLiteral("TitleNote"));
            QVERIFY(title && label);
            title->setFocus();
            // Fifteen syllables are exactly 30 bytes, which fills the column, so the note must
            // still be hidden.
            typeText(title, QStringLiteral("가나다라마바사아자차카타파하거"));
            noteBefore = label->isVisible();
            // The sixteenth syllable does not fit. The note appears and the text stays at the
            // first fifteen syllables, as "kept" shows.
            typeText(title, QStringLiteral("너"));
            noteAfter = label->isVisible();
            note = label->text();
            kept = title->text();
            // Deleting one syllable leaves fourteen, which frees room. The note hides, and those
            // fourteen syllables are what gets stored.
            QTest::keyClick(title, Qt::Key_Backspace);
            noteGone = label->isVisible();
            click(d, QStringLiteral("RecordButton"));
        };
        window->RegisterClick();
        QVERIFY(!noteBefore);
        QVERIFY(noteAfter);
        QCOMPARE(note, QStringLiteral("주제는 최대 한글 15자 또는 영문 30자까지 입력됩니다."));
        QCOMPARE(kept, QStringLiteral("가나다라마바사아자차카타파하거"));
        QVERIFY(!noteGone);
        QCOMPARE(sqlValue(QStringLiteral("select Title from Scedule")), QStringLiteral("가나다라마바사아자차카타파하"));
    }

    void columnsAndHolidaysColourTheNumbers()
    {
        // 2026-12-16 is a Wednesday.
        addAppointment(QDate(2026, 12, 16), QStringLiteral("창립기념일"), Appointment::Other, true);
        addAppointment(QDate(2026, 12, 25), QStringLiteral("성탄절과 연말 휴무가 이어지는 긴 이름"), Appointment::Other,
                       true);
        open();
        // With December 2026 starting on Tuesday, the 6th is a Sunday and the 5th a Saturday. The
        // 15th is a plain Tuesday.
        QCOMPARE(window->cellOf(6)->dayColor(), QColor(Qt::red));  // Sunday
        QCOMPARE(window->cellOf(5)->dayColor(), QColor(Qt::blue)); // Saturday
        QCOMPARE(window->cellOf(15)->dayColor(), QColor(Qt::black));
        TTxtPanel *holiday = window->cellOf(16);
        QCOMPARE(holiday->dayColor(), QColor(Qt::red));
        QCOMPARE(holiday->tema(), QStringLiteral("창립기념일"));
        // A holiday cell sets no kind flag, even though the appointment was stored with kind
        // Other.
        for (int kind = 0; kind < Appointment::kKinds; ++kind)
            QVERIFY(!holiday->flag(kind));
        // The name is drawn in red inside its box, and a long one stops at the box.
        TTxtPanel *longName = window->cellOf(25);
        // The first name is short and the second overruns its box. For both, red must appear
        // inside the box and nowhere to its right over the cell's full height.
        for (TTxtPanel *c : {holiday, longName}) {
            const QImage image = c->grab().toImage();
            const QRect box = c->temaRect();
            bool redInside = false;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    redInside = redInside || isRed(image.pixel(x, y));
            QVERIFY(redInside);
            for (int y = 0; y < image.height(); ++y)
                for (int x = box.right() + 1; x < image.width(); ++x)
                    QVERIFY2(!isRed(image.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }

    void twoKindsOnOneDayShowBothPictures()
    {
        addAppointment(QDate(2026, 12, 10), QStringLiteral("계약"), Appointment::Contract);
        addAppointment(QDate(2026, 12, 10), QStringLiteral("이사"), Appointment::Move);
        open();
        TTxtPanel *c = window->cellOf(10);
        // Two kinds on one day set two flags. Neither appointment is a holiday, so the day has no
        // name and a black number.
        QVERIFY(c->contract());
        QVERIFY(c->move());
        QVERIFY(!c->half() && !c->remind() && !c->other());
        QVERIFY(c->tema().isEmpty());
        QCOMPARE(c->dayColor(), QColor(Qt::black));
        const QImage image = c->grab().toImage();
        // The background is the colour actually drawn. KindPictures::place() gives each kind's
        // fixed area in the cell, and the areas of absent kinds must stay plain.
        const QColor background = c->shownColor();
        QVERIFY(painted(image, KindPictures::place(Appointment::Contract), background));
        QVERIFY(painted(image, KindPictures::place(Appointment::Move), background));
        QVERIFY(!painted(image, KindPictures::place(Appointment::Interim), background));
        QVERIFY(!painted(image, KindPictures::place(Appointment::Other), background));
    }

    void cellsOutsideTheMonthIgnoreClicksAndHover()
    {
        addAppointment(QDate(2026, 12, 9), QStringLiteral("오늘"));
        open();
        TTxtPanel *outside = window->cell(1); // December 2026 starts on Tuesday
        // Cells 1 and 2 hold no day, so neither hover, a click nor a double click may change
        // anything.
        QCOMPARE(outside->day(), 0);
        const QColor before = outside->shownColor();
        hover(outside);
        // check() is the hover state, which an empty cell never takes.
        QVERIFY(!outside->check());
        QCOMPARE(outside->shownColor(), before);
        QTest::mouseClick(outside, Qt::LeftButton);
        QTest::mouseDClick(outside, Qt::LeftButton);
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 9));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("오늘")});
        // No dialog was opened, so the double click on the empty cell did not start registering.
        QVERIFY(env->modal->opened.isEmpty());

        // A cell with a day lights up, and a click selects it and keeps its face once the mouse leaves.
        TTxtPanel *inside = window->cellOf(3);
        hover(inside);
        QVERIFY(inside->check());
        QCOMPARE(inside->shownColor(), QColor(Qt::yellow));
        // A click while the mouse is still over the cell selects it, but the hover face stays
        // until the mouse leaves.
        QTest::mouseClick(inside, Qt::LeftButton);
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 3));
        QCOMPARE(inside->shownColor(), QColor(Qt::yellow));
        unhover(inside);
        QVERIFY(!inside->check());
        // Once the mouse leaves, the newly selected cell shows the selected colour. The old
        // selection on the 9th has gone back to plain.
        QCOMPARE(inside->shownColor(), ScheduleWindow::selectedColor(window->palette()));
        QCOMPARE(window->cellOf(9)->shownColor(), ScheduleWindow::plainColor(window->palette()));
        QVERIFY(listed(window.get()).isEmpty());
    }

    void previousAndNextDayStopAtTheMonthsEnds()
    {
        addAppointment(QDate(2026, 12, 1), QStringLiteral("첫날"));
        addAppointment(QDate(2026, 12, 2), QStringLiteral("둘째 날"));
        addAppointment(QDate(2026, 12, 31), QStringLiteral("마지막 날"));
        open();
        // Starting on the 1st, stepping back stays on the 1st rather than moving into November.
        QTest::mouseClick(window->cellOf(1), Qt::LeftButton);
        click(window.get(), QStringLiteral("PrevDay"));
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 1));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("첫날")});
        click(window.get(), QStringLiteral("NextDay"));
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 2));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("둘째 날")});
        // The previously selected cell returns to the plain colour as the selection moves.
        QCOMPARE(window->cellOf(1)->color(), ScheduleWindow::plainColor(window->palette()));
        QCOMPARE(window->cellOf(2)->color(), ScheduleWindow::selectedColor(window->palette()));
        QTest::mouseClick(window->cellOf(31), Qt::LeftButton);
        // On the 31st, stepping forward stays on the 31st, and the list still shows that day.
        click(window.get(), QStringLiteral("NextDay"));
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 31));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("마지막 날")});
        click(window.get(), QStringLiteral("PrevDay"));
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 30));
    }

    void monthChangeKeepsTheSelectionInsideTheMonth()
    {
        // The clock is moved to the 31st so that the selected day number cannot exist in February.
        env->clock->date = QDate(2026, 12, 31);
        addAppointment(QDate(2027, 2, 28), QStringLiteral("2월 말"));
        open();
        window->yearBox()->setValue(2027);
        window->monthBox()->setValue(2);
        // The 31st does not exist in February: the last day is selected, shown and listed.
        QCOMPARE(window->selectedDate(), QDate(2027, 2, 28));
        QCOMPARE(window->cellOf(28)->color(), ScheduleWindow::selectedColor(window->palette()));
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("2월 말")});
        // The month box does not run over into another year.
        window->monthBox()->setValue(1);
        // At month 1, stepping down neither wraps to 12 nor changes the year.
        window->monthBox()->stepDown();
        QCOMPARE(window->shownMonth(), 1);
        QCOMPARE(window->shownYear(), 2027);
    }

    void registerFromADoubleClickStaysOnTheMonth()
    {
        open();
        window->yearBox()->setValue(2027);
        window->monthBox()->setValue(1);
        QStringList years;
        // The input dialog must open prefilled with the double-clicked date in the shown month,
        // not today's.
        env->modal->handlers << [&](QDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("TBrokScheInput"));
            QCOMPARE(d->windowTitle(), QStringLiteral("일정입력 "));
            auto *year = d->findChild<QComboBox *>(QStringLiteral("iYear"));
            // The year choices run ten years from the shown year, 2027 to 2036.
            for (int i = 0; i < year->count(); ++i)
                years << year->itemText(i);
            QCOMPARE(year->currentText(), QStringLiteral("2027"));
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("iMonth"))->currentText(), QStringLiteral("01"));
            QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("iDay"))->currentText(), QStringLiteral("15"));
            QVERIFY(d->findChild<QRadioButton *>(QStringLiteral("Type0"))->isChecked());
            d->findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("김철수 이사"));
            // Type0 is checked by default. Type3 is stored as kind Move, as the checks below show.
            d->findChild<QRadioButton *>(QStringLiteral("Type3"))->setChecked(true);
            click(d, QStringLiteral("RecordButton"));
        };
        QTest::mouseDClick(window->cellOf(15), Qt::LeftButton);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TBrokScheInput")});
        QCOMPARE(years.size(), 10);
        QCOMPARE(years.first(), QStringLiteral("2027"));
        QCOMPARE(years.last(), QStringLiteral("2036"));
        // In a fresh data folder, the first stored appointment is found under code 1.
        const std::optional<Appointment> stored = ScheduleStore().find(1);
        QVERIFY(stored);
        QCOMPARE(stored->date, QDate(2027, 1, 15));
        QCOMPARE(stored->title, QStringLiteral("김철수 이사"));
        QCOMPARE(stored->kind, int(Appointment::Move));
        QVERIFY(!stored->holiday);
        // Still on the month the user was looking at, with the new appointment on its day.
        QCOMPARE(window->shownYear(), 2027);
        QCOMPARE(window->shownMonth(), 1);
        QCOMPARE(window->selectedDate(), QDate(2027, 1, 15));
        QVERIFY(window->cellOf(15)->move());
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("김철수 이사")});
    }

    void registerOnAnotherDateAndAsAHoliday()
    {
        open();
        env->modal->handlers << [&](QDialog *d) {
            // Only the day is changed, so the date becomes the 23rd of the shown month, December
            // 2026.
            d->findChild<QComboBox *>(QStringLiteral("iDay"))->setCurrentText(QStringLiteral("23"));
            d->findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("사무실 휴무"));
            // ACheck marks the appointment as a holiday. The cell therefore shows a red number and
            // the name, but no contract flag.
            d->findChild<QCheckBox *>(QStringLiteral("ACheck"))->setChecked(true);
            click(d, QStringLiteral("RecordButton"));
        };
        click(window.get(), QStringLiteral("Register"));
        QCOMPARE(ScheduleStore().find(1)->date, QDate(2026, 12, 23));
        TTxtPanel *c = window->cellOf(23);
        QCOMPARE(c->dayColor(), QColor(Qt::red));
        QCOMPARE(c->tema(), QStringLiteral("사무실 휴무"));
        QVERIFY(!c->contract());
        // The selection stayed on today.
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 9));
    }

    void recordRefusesAndStaysOpen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("message");
        // The first two rows keep a valid date and fail on the subject; the last two keep a
        // subject and fail on the date.
        QTest::newRow("empty subject") << QString() << "12"
                                       << "09"
                                       << "주제는 반드시 입력되어야 합니다.";
        QTest::newRow("blank subject") << "   "
                                       << "12"
                                       << "09"
                                       << "주제는 반드시 입력되어야 합니다.";
        // The year box keeps its default 2026. April has 30 days, and 2026 is not a leap year, so
        // February has 28.
        QTest::newRow("31 April") << "계약"
                                  << "04"
                                  << "31"
                                  << "2026년 04월에는 31일이 없습니다. 일자를 다시 선택하십시오.";
        QTest::newRow("29 February of a common year") << "계약"
                                                      << "02"
                                                      << "29"
                                                      << "2026년 02월에는 29일이 없습니다. 일자를 다시 선택하십시오.";
    }
    void recordRefusesAndStaysOpen()
    {
        QFETCH(QString, title);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, message);
        open();
        bool stayedOpen = false;
        QString focused;
        env->modal->handlers << [&](QDialog *d) {
            d->activateWindow();
            d->findChild<QComboBox *>(QStringLiteral("iMonth"))->setCurrentText(month);
            d->findChild<QComboBox *>(QStringLiteral("iDay"))->setCurrentText(day);
            d->findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(title);
            click(d, QStringLiteral("RecordButton"));
            // A result of 0 means the dialog has not been accepted, and it is still visible after
            // record was pressed.
            stayedOpen = d->isVisible() && d->result() == 0;
            // The focus shows where the dialog sent the user: Title1 after a subject error, iDay
            // after a date error.
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            click(d, QStringLiteral("CancelButton"));
        };
        click(window.get(), QStringLiteral("Register"));
        QVERIFY(stayedOpen);
        // Exactly one message is expected, so the dialog reports the first problem only.
        QCOMPARE(env->dialogs->messages, QStringList{message});
        QCOMPARE(focused, title.trimmed().isEmpty() ? QStringLiteral("Title1") : QStringLiteral("iDay"));
        QCOMPARE(storedCount(), 0);
    }

    void enterInTheDateBoxesMovesOn()
    {
        open();
        QStringList path;
        env->modal->handlers << [&](QDialog *d) {
            d->activateWindow();
            auto *year = d->findChild<QComboBox *>(QStringLiteral("iYear"));
            year->setFocus();
            for (int i = 0; i < 3; ++i) {
                // Each Return is sent to whichever box holds focus at that moment. The path
                // therefore records the chain iYear, then iMonth, then iDay, then Title1.
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
                path << d->focusWidget()->objectName();
            }
            // Return in the date boxes moves focus without accepting the dialog.
            QVERIFY(d->isVisible());
            d->reject();
        };
        click(window.get(), QStringLiteral("Register"));
        QCOMPARE(path, (QStringList{QStringLiteral("iMonth"), QStringLiteral("iDay"), QStringLiteral("Title1")}));
        QCOMPARE(storedCount(), 0);
    }

    void detailShowsTheAppointmentAndKeepsItsNumber()
    {
        // Two appointments fall on today and one on the 20th, so the list shows two rows, in the
        // order stored.
        addAppointment(QDate(2026, 12, 9), QStringLiteral("첫째"));
        const int code = addAppointment(QDate(2026, 12, 9), QStringLiteral("박영희 잔금"), Appointment::Balance);
        addAppointment(QDate(2026, 12, 20), QStringLiteral("다른 날"));
        open();
        QString shownDate;
        bool dateLocked = false, editing = false;
        env->modal->handlers << [&](QDialog *d) {
            QCOMPARE(d->objectName(), QStringLiteral("TBrokScheInfo"));
            QCOMPARE(d->windowTitle(), QStringLiteral("일정 상세정보 "));
            shownDate = QStringLiteral("%1-%2-%3")
                            .arg(d->findChild<QComboBox *>(QStringLiteral("iYear"))->currentText(),
                                 d->findChild<QComboBox *>(QStringLiteral("iMonth"))->currentText(),
                                 d->findChild<QComboBox *>(QStringLiteral("iDay"))->currentText());
            // In the detail dialog the date cannot be changed; only the other fields can.
            dateLocked = !d->findChild<QComboBox *>(QStringLiteral("iDay"))->isEnabled();
            // "editing" means the dialog opened already in edit state: Save is shown, Edit is
            // hidden, and the title can be changed.
            editing = d->findChild<QPushButton *>(QStringLiteral("SaveButton"))->isVisible() &&
                      !d->findChild<QPushButton *>(QStringLiteral("EditButton"))->isVisible() &&
                      d->findChild<QLineEdit *>(QStringLiteral("Title1"))->isEnabled();
            // Type2 corresponds to the Balance kind stored above.
            QVERIFY(d->findChild<QRadioButton *>(QStringLiteral("Type2"))->isChecked());
            d->findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("박영희 잔금 3시"));
            d->findChild<QCheckBox *>(QStringLiteral("ACheck"))->setChecked(false);
            click(d, QStringLiteral("SaveButton"));
        };
        QTableView *list = window->dayList();
        QCOMPARE(listed(window.get()).size(), 2);
        // Row 1 is the second appointment stored on the 9th, whose code was kept in "code".
        doubleClickRow(list, 1);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TBrokScheInfo")});
        QCOMPARE(shownDate, QStringLiteral("2026-12-09"));
        QVERIFY(dateLocked);
        QVERIFY(editing);
        const std::optional<Appointment> stored = ScheduleStore().find(code);
        QVERIFY(stored);
        QCOMPARE(stored->title, QStringLiteral("박영희 잔금 3시"));
        QCOMPARE(stored->date, QDate(2026, 12, 9));
        QCOMPARE(stored->kind, int(Appointment::Balance));
        // Still three rows, so saving updated the existing appointment under its code rather than
        // adding one.
        QCOMPARE(storedCount(), 3);
        QCOMPARE(listed(window.get()), (QStringList{QStringLiteral("첫째"), QStringLiteral("박영희 잔금 3시")}));
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 9));
    }

    void detailOfADayAfterTheMonthChanged()
    {
        // The list follows the selection, so the detail dialog always shows the listed day's own date.
        addAppointment(QDate(2027, 1, 9), QStringLiteral("새해 계약"));
        open();
        window->yearBox()->setValue(2027);
        window->monthBox()->setValue(1);
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("새해 계약")});
        QString shownMonth;
        env->modal->handlers << [&](QDialog *d) {
            shownMonth = d->findChild<QComboBox *>(QStringLiteral("iYear"))->currentText() +
                         d->findChild<QComboBox *>(QStringLiteral("iMonth"))->currentText();
            click(d, QStringLiteral("CancelButton"));
        };
        // The current row, not a marked one, is what Return opens.
        window->dayList()->setCurrentIndex(window->dayList()->model()->index(0, 0));
        QTest::keyClick(window->dayList(), Qt::Key_Return);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TBrokScheInfo")});
        // The year text and month text are joined, for example "2027" + "01".
        QCOMPARE(shownMonth, QStringLiteral("202701"));
        // Cancel leaves the stored appointment untouched.
        QCOMPARE(ScheduleStore().find(1)->title, QStringLiteral("새해 계약"));
    }

    void enterOnAnEmptyListSaysThereIsNone()
    {
        open();
        // With no row to open, Return shows a message instead of the detail dialog.
        QTest::keyClick(window->dayList(), Qt::Key_Return);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("일정이 없습니다.")});
        QVERIFY(env->modal->opened.isEmpty());
    }

    void detailOfAnAppointmentDeletedMeanwhile()
    {
        const int code = addAppointment(QDate(2026, 12, 9), QStringLiteral("사라질 일정"));
        open();
        // The row is removed behind the window's back, so the list still shows it until Return.
        ScheduleStore().remove(code);
        window->dayList()->setCurrentIndex(window->dayList()->model()->index(0, 0));
        QTest::keyClick(window->dayList(), Qt::Key_Return);
        // Return finds the row gone and shows the no-appointment message. It also refreshes both
        // the list and the cell, which loses its contract flag.
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("일정이 없습니다.")});
        QVERIFY(env->modal->opened.isEmpty());
        QVERIFY(listed(window.get()).isEmpty());
        QVERIFY(!window->cellOf(9)->contract());
    }

    void detailSaveOfARowDeletedMeanwhileOffersANewOne()
    {
        const int code = addAppointment(QDate(2026, 12, 9), QStringLiteral("지워질 일정"));
        addAppointment(QDate(2026, 12, 1), QStringLiteral("다른 일정"));
        open();
        // The queued true answers the question asked when saving a row that no longer exists.
        env->dialogs->answers << true;
        env->modal->handlers << [&](QDialog *d) {
            // The row is deleted after the dialog has opened, so only the save finds it missing.
            ScheduleStore().remove(code);
            d->findChild<QLineEdit *>(QStringLiteral("Title1"))->setText(QStringLiteral("살린 일정"));
            click(d, QStringLiteral("SaveButton"));
        };
        window->dayList()->setCurrentIndex(window->dayList()->model()->index(0, 0));
        QTest::keyClick(window->dayList(), Qt::Key_Return);
        QCOMPARE(env->dialogs->messages,
                 QStringList{QStringLiteral("삭제된 일정입니다. 새 일정으로 저장하시겠습니까?")});
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("살린 일정")});
        // Codes 1 and 2 were taken before, so the saved copy is stored as a new row with code 3
        // rather than under the old code.
        QCOMPARE(sqlValue(QStringLiteral("select SCode from Scedule where Title = '살린 일정'")), QStringLiteral("3"));
    }

    void deleteNeedsAMarkedRow()
    {
        addAppointment(QDate(2026, 12, 9), QStringLiteral("하나"));
        open();
        // With nothing marked, Delete reports it and never asks the question.
        window->dayList()->clearSelection();
        click(window.get(), QStringLiteral("Delete"));
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("일정이 선택되지 않았습니다.")});
        QCOMPARE(storedCount(), 1);
        // No keeps it.
        window->dayList()->selectRow(0);
        // A false answer is queued, so the question is asked and the row stays.
        env->dialogs->answers << false;
        click(window.get(), QStringLiteral("Delete"));
        QCOMPARE(env->dialogs->messages.last(), QStringLiteral("일정을 삭제 하시겠습니까?"));
        QCOMPARE(storedCount(), 1);
    }

    void deleteRemovesOneMarkedRow_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("left");
        // With several rows marked, only the current one goes (row 1). With one marked and the
        // cursor elsewhere, the marked row goes (row 2).
        QTest::newRow("several marked, the current one goes")
            << QList<int>{0, 1, 2} << 1 << QStringList{QStringLiteral("가"), QStringLiteral("다")};
        QTest::newRow("one marked, the cursor elsewhere")
            << QList<int>{2} << 0 << QStringList{QStringLiteral("가"), QStringLiteral("나")};
    }
    void deleteRemovesOneMarkedRow()
    {
        QFETCH(QList<int>, marked);
        QFETCH(int, current);
        QFETCH(QStringList, left);
        for (const char *t : {"가", "나", "다"})
            addAppointment(QDate(2026, 12, 9), QString::fromUtf8(t));
        addAppointment(QDate(2026, 12, 10), QStringLiteral("다른 날"));
        open();
        QTableView *list = window->dayList();
        QItemSelectionModel *sel = list->selectionModel();
        // NoUpdate moves the current index without marking it, so the marking is set apart from
        // the cursor.
        sel->setCurrentIndex(list->model()->index(current, 0), QItemSelectionModel::NoUpdate);
        sel->clearSelection();
        for (int row : marked)
            sel->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        env->dialogs->answers << true;
        click(window.get(), QStringLiteral("Delete"));
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("일정을 삭제 하시겠습니까?")});
        QCOMPARE(listed(window.get()), left);
        // Four were stored and exactly one was deleted.
        QCOMPARE(storedCount(), 3);
        QCOMPARE(window->selectedDate(), QDate(2026, 12, 9));
    }

    void deleteStaysOnTheMonth()
    {
        addAppointment(QDate(2027, 3, 5), QStringLiteral("봄 이사"), Appointment::Move);
        open();
        window->yearBox()->setValue(2027);
        window->monthBox()->setValue(3);
        // The 5th is selected so that its single appointment is listed as row 0.
        QTest::mouseClick(window->cellOf(5), Qt::LeftButton);
        window->dayList()->selectRow(0);
        env->dialogs->answers << true;
        click(window.get(), QStringLiteral("Delete"));
        QCOMPARE(storedCount(), 0);
        QCOMPARE(window->shownMonth(), 3);
        QCOMPARE(window->selectedDate(), QDate(2027, 3, 5));
        // After the delete the window stays on March and the 5th, and the cell loses its move
        // flag.
        QVERIFY(!window->cellOf(5)->move());
    }

    void helpAndClose()
    {
        open();
        click(window.get(), QStringLiteral("Help"));
        // Help is shown as one message, starting with the usage title.
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(env->dialogs->messages.first().startsWith(QStringLiteral("일정관리 사용법")));
        // The result is set to -1 first, so a Rejected result afterwards can only have come from
        // the close button.
        window->setResult(-1);
        click(window.get(), QStringLiteral("CloseButton"));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    void officePicturesAndMissingOnes()
    {
        // The office's picture folder lives under the environment's path. env->dm->imageFolder()
        // must report the same folder after cleanPath.
        const QString folder = env->path(QStringLiteral("office/image"));
        QDir().mkpath(folder);
        // A damaged file and another system's upper-case name.
        QFile bad(QDir(folder).filePath(QStringLiteral("cont.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        QImage green(20, 16, QImage::Format_RGB32);
        green.fill(Qt::green);
        // The interim picture is saved under an upper-case name, and the test expects it to be
        // picked up as the office's own.
        QVERIFY(green.save(QDir(folder).filePath(QStringLiteral("HALF.BMP")), "BMP"));
        QCOMPARE(env->dm->imageFolder(), QDir::cleanPath(folder));

        const KindPictures pictures(folder);
        // The damaged contract file is not taken as the office's own, and a built-in picture,
        // which is not null, stands in its place.
        QVERIFY(!pictures.isOwn(Appointment::Contract));
        QVERIFY(!pictures.picture(Appointment::Contract).isNull());
        QVERIFY(pictures.isOwn(Appointment::Interim));
        QCOMPARE(pictures.picture(Appointment::Interim).toImage().pixelColor(3, 3), QColor(Qt::green));
        QVERIFY(!pictures.isOwn(Appointment::Other));
        // A folder that does not exist also yields built-in pictures rather than null ones.
        QVERIFY(!KindPictures(env->path(QStringLiteral("nowhere"))).picture(Appointment::Move).isNull());

        // The calendar paints both: ours for the damaged one, the office's for the other.
        addAppointment(QDate(2026, 12, 9), QStringLiteral("계약"), Appointment::Contract);
        addAppointment(QDate(2026, 12, 9), QStringLiteral("중도금"), Appointment::Interim);
        open();
        const QImage image = window->cellOf(9)->grab().toImage();
        // The contract area is painted at all, here with the built-in picture.
        QVERIFY(painted(image, KindPictures::place(Appointment::Contract), window->cellOf(9)->shownColor()));
        const QRect half = KindPictures::place(Appointment::Interim);
        // The office's green picture is drawn at the interim place, so its centre pixel is green.
        QCOMPARE(image.pixelColor(half.center()), QColor(Qt::green));
    }

    void contractDaysOfListingsAreMarkedAndOpenTheListing()
    {
        // A listing under contract with a contract date on the 9th and an end date on the 30th,
        // read by the calendar from mamul_table.
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                               "Add_district, Add_town, Addr_number, Bld_nme, Cont_date, Cont_end_date) values "
                               "(7, '아파트', '매매', '계약', '서울', '강남구', '역삼동', '12-3', '래미안', "
                               "'2026-12-09', '2026-12-30')"));
        addAppointment(QDate(2026, 12, 9), QStringLiteral("계약서 작성"));
        // Registered so that a double click on the listing row can create its entry window.
        registerListingWindows();
        open();
        // contractStarts() and contractEnds() count listings per day. The 9th has one start and no
        // end; the 30th has one end.
        QCOMPARE(window->cellOf(9)->contractStarts(), 1);
        QCOMPARE(window->cellOf(9)->contractEnds(), 0);
        QCOMPARE(window->cellOf(30)->contractEnds(), 1);
        // The listing row follows the appointment. Its text is a prefix followed by the address
        // parts and building name, joined by spaces.
        QCOMPARE(listed(window.get()),
                 (QStringList{QStringLiteral("계약서 작성"), QStringLiteral("계약일 서울 강남구 역삼동 12-3 래미안")}));
        // The mark is not an appointment: it cannot be deleted here.
        window->dayList()->selectRow(1);
        click(window.get(), QStringLiteral("Delete"));
        // One message, and not the delete question, so nothing was asked and the listing's state
        // is unchanged.
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(!env->dialogs->messages.first().contains(QStringLiteral("삭제 하시겠습니까")));
        QCOMPARE(sqlValue(QStringLiteral("select Obj_state from mamul_table where Id_seq = 7")),
                 QStringLiteral("계약"));

        // A double click opens the listing's own entry window; a state changed there leaves the calendar.
        qint64 idSeq = 0;
        QString mode;
        env->modal->handlers << [&](QDialog *d) {
            // The dialog must be the listing's entry window, whose fields show which listing was
            // opened and how.
            auto *entry = qobject_cast<EntryWindow *>(d);
            QVERIFY(entry);
            idSeq = entry->IdSeq;
            mode = entry->Mode;
            // The state is changed while the entry window is open. Once it closes, the calendar
            // must reread the listings and drop both marks and the list row.
            execSql(QStringLiteral("update mamul_table set Obj_state = '일반' where Id_seq = 7"));
        };
        QTableView *list = window->dayList();
        doubleClickRow(list, 1);
        // The entry window opens under the name TfmApt.
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmApt")});
        QCOMPARE(idSeq, qint64(7));
        QCOMPARE(mode, QStringLiteral("Edit"));
        QCOMPARE(window->cellOf(9)->contractStarts(), 0);
        QCOMPARE(window->cellOf(30)->contractEnds(), 0);
        QCOMPARE(listed(window.get()), QStringList{QStringLiteral("계약서 작성")});
    }

private:
    void open()
    {
        // The window is created by its registered name. qobject_cast gives null if the name is
        // unknown or the object is not a ScheduleWindow, and qFatal then stops the whole run.
        window.reset(qobject_cast<ScheduleWindow *>(windows::create(QStringLiteral("TBrokSchedule"), nullptr)));
        if (!window)
            qFatal("the schedule window is not registered");
        window->show();
        // Pending events are processed after show(), so layout and painting are settled before
        // positions are read or cells are grabbed.
        QCoreApplication::processEvents();
    }

    // Made in init() and reset in cleanup(), so no state crosses from one slot to the next.
    std::unique_ptr<TestEnv> env;
    // Owned here with no parent, and replaced by each open().
    std::unique_ptr<ScheduleWindow> window;
};

// The class is declared in this .cpp file with Q_OBJECT, so its moc output is included at the end.
QTEST_MAIN(TestCalendar)
#include "test_calendar.moc"
