/*
 * Drives the month calendar. loadMonth reads a month's appointments and contract days from the
 * store, DrawMonth resets all 42 cells and fills those of the month, and listDay fills the day
 * list for the selected cell. m_selected holds a cell index from 1 to 42, so the selected date
 * follows from m_year, m_month and that cell's day. Commands open dialogs modally through the
 * window registry, and on acceptance they call refresh, which rereads the month and restores the
 * selection. The day list's rows are m_listed followed by m_listedContracts, and row numbers index
 * them in that order.
 */
#include "schedule/schedule_window.h"

#include "browse/all_list_window.h"
#include "catalogue/list_catalogue.h"
#include "data/data_module.h"
#include "listings/entry_window.h"
#include "schedule/appointment_dialog.h"
#include "schedule/day_cell.h"
#include "schedule/month_layout.h"
#include "ui/fonts.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QCursor>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>

namespace {

const QString kHelp =
    QStringLiteral("일정관리 사용법\n\n"
                   "· 날짜를 누르면 그날의 일정이 왼쪽 목록에 나옵니다(제목에 그 날짜가 나옵니다).\n"
                   "· 날짜를 두 번 누르거나 [등록]을 누르면 그날의 일정을 입력합니다.\n"
                   "· 왼쪽 목록에서 일정을 두 번 누르거나 Enter 키를 누르면 내용을 고칩니다.\n"
                   "· 일정을 고른 뒤 [삭제]를 누르면 지웁니다.\n"
                   "· [이전날]과 [다음날]은 하루씩, 위쪽의 연도와 월은 다른 달로 옮겨 갑니다.\n"
                   "· 날짜 칸의 그림은 계약, 중도금, 잔금, 이사, 기타 일정입니다. \"공휴일\"로 입력한 일정은\n"
                   "  날짜 옆에 빨간 글씨로 나옵니다.\n"
                   "· 초록 \"계\" 표시는 계약 중인 매물의 계약일, 갈색 \"만\" 표시는 계약만료일입니다.\n"
                   "  목록에서 그 줄을 두 번 누르면 매물 입력창이 열립니다.");

// Builds the text of a contract day for cell tooltips and day-list rows: an end or start prefix,
// then the address, then the building only when one is given.
QString contractText(const ContractDay &c)
{
    QString text = (c.ends ? QStringLiteral("계약만료 ") : QStringLiteral("계약일 ")) + c.address;
    if (!c.building.isEmpty())
        text += QLatin1Char(' ') + c.building;
    return text;
}

} // namespace

// Maps Qt's dayOfWeek, 1 for Monday to 7 for Sunday, onto a Monday-first string, so a Thursday has
// 4 and takes index 3. An invalid date gets the today heading, which is what the list shows when
// no day is selected.
QString ScheduleWindow::dayHeading(const QDate &date, const QDate &today)
{
    if (!date.isValid() || date == today)
        return QStringLiteral("오늘의 일정");
    static const QString weekdays = QStringLiteral("월화수목금토일");
    return QStringLiteral("%1월 %2일(%3) 일정")
        .arg(date.month())
        .arg(date.day())
        .arg(weekdays.at(date.dayOfWeek() - 1));
}

ScheduleWindow::ScheduleWindow(QWidget *parent)
    : QDialog(parent), m_pictures(dataModule() ? dataModule()->imageFolder() : QString())
{
    setObjectName(QStringLiteral("TBrokSchedule"));
    setWindowTitle(QStringLiteral("일정관리"));
    setFont(fonts::font(QStringLiteral("굴림"), 9));
    // buildLayout creates the cells and spinners that every later call uses, so it must run before
    // any month is drawn.
    buildLayout();
    setFixedSize(785, 548);
}

// ---- state ----

TTxtPanel *ScheduleWindow::cell(int index) const
{
    // Cell indexes are 1-based, matching the Tag property set on each cell; any index outside 1 to
    // the cell count gives null.
    return index >= 1 && index <= m_cells.size() ? m_cells.at(index - 1) : nullptr;
}

TTxtPanel *ScheduleWindow::cellOf(int day) const
{
    // A day past the shown month's length, such as 31 in a 30-day month, gives null rather than a
    // cell in the next row.
    if (day < 1 || day > MonthLayout::daysIn(m_year, m_month))
        return nullptr;
    return cell(m_offset + day);
}

QDate ScheduleWindow::selectedDate() const
{
    const TTxtPanel *c = cell(m_selected);
    // A cell outside the month has day 0 and yields an invalid date, which callers treat as no
    // selection.
    return c && c->day() > 0 ? QDate(m_year, m_month, c->day()) : QDate();
}

QColor ScheduleWindow::plainColor(const QPalette &pal)
{
    return pal.color(QPalette::Button);
}
QColor ScheduleWindow::selectedColor(const QPalette &pal)
{
    return pal.color(QPalette::Light);
}
QColor ScheduleWindow::outsideColor(const QPalette &pal)
{
    return pal.color(QPalette::Window).darker(110);
}

QColor ScheduleWindow::columnColor(int cellIndex) const
{
    // Cell 1 is in the Sunday column: cell 8 gives (8-1)%7 = 0 and is red, while cell 14 gives 6
    // and is blue.
    const int column = (cellIndex - 1) % 7;
    return column == 0 ? QColor(Qt::red) : column == 6 ? QColor(Qt::blue) : QColor(Qt::black);
}

// ---- showing a month ----

void ScheduleWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show runs only on the first showing, so hiding the window and showing it again keeps the
    // month the user left it on.
    if (!m_shownOnce) {
        m_shownOnce = true;
        Show();
    }
}

void ScheduleWindow::Show()
{
    // Setting the flag here stops a later first showEvent from loading again when Show was called
    // directly.
    m_shownOnce = true;
    const QDate today = seams::clock().today();
    // The year is clamped into the year spinner's range so that the spinner can display it.
    m_year = qBound(m_yearBox->minimum(), today.year(), m_yearBox->maximum());
    m_month = today.month();
    m_currentDay = today.day();
    // loadMonth must fill m_appointments and m_contracts before DrawMonth reads them, and
    // DrawMonth sets m_offset and m_selected before selectedDate is asked.
    loadMonth();
    DrawMonth();
    listDay(selectedDate());
}

void ScheduleWindow::showMonth(int year, int month)
{
    m_year = year;
    m_month = month;
    loadMonth();
    DrawMonth();
    // The list follows the selection into the new month.
    listDay(selectedDate());
}

void ScheduleWindow::refresh()
{
    // The date is taken before DrawMonth moves the selection to m_currentDay, so that select can
    // put the selection back on the same day afterwards.
    const QDate selected = selectedDate();
    loadMonth();
    DrawMonth();
    if (selected.isValid())
        select(m_offset + selected.day());
    else
        listDay(selectedDate());
}

void ScheduleWindow::loadMonth()
{
    const QDate first(m_year, m_month, 1);
    // The range is inclusive: a 30-day month reads from the 1st to the 1st plus 29 days.
    const QDate last = first.addDays(MonthLayout::daysIn(m_year, m_month) - 1);
    m_appointments = m_store.between(first, last);
    m_contracts = m_store.contractDays(first, last);
}

void ScheduleWindow::DrawMonth()
{
    // 1. The year and month boxes.
    {
        // The blockers keep the spinners' valueChanged handlers from calling back into showMonth
        // while the values are set.
        const QSignalBlocker y(m_yearBox), m(m_monthBox);
        m_yearBox->setValue(m_year);
        m_monthBox->setValue(m_month);
    }
    // 2. Every cell starts empty.
    const QPalette &pal = palette();
    // All 42 cells are reset, because the previous month may have used cells that this month
    // leaves outside.
    for (int i = 1; i <= kCells; ++i) {
        TTxtPanel *c = cell(i);
        c->setDay(0);
        c->setTema(QString());
        c->setMemo(QString());
        c->setDayColor(columnColor(i));
        c->clearFlags();
        c->setContractStarts(0);
        c->setContractEnds(0);
        c->setColor(outsideColor(pal));
        c->setToolTip(QString());
        c->setAccessibleName(QString());
    }
    // 3-4. Where the month starts and ends; the selection stays inside it.
    const QDate first(m_year, m_month, 1);
    const MonthLayout layout = MonthLayout::of(m_year, m_month);
    m_offset = layout.offset;
    const int days = layout.days;
    // Clamping keeps a selection carried over from another month inside this month's cells, and
    // the loop below then moves it to m_currentDay when that day exists here. For example, a 1st
    // falling on a Wednesday gives offset 3, so a 31-day month spans cells 4 to 34.
    m_selected = qBound(m_offset + 1, m_selected, m_offset + days);
    // 5. The days; the current day is the selected one.
    for (int d = 1; d <= days; ++d) {
        TTxtPanel *c = cell(m_offset + d);
        c->setDay(d);
        c->setColor(plainColor(pal));
        if (d == m_currentDay)
            m_selected = m_offset + d;
    }
    cell(m_selected)->setColor(selectedColor(pal));
    // 6. Each day's appointments and contract days.
    for (int d = 1; d <= days; ++d)
        fillCell(cell(m_offset + d), first.addDays(d - 1), m_appointments, m_contracts);
}

void ScheduleWindow::fillCell(TTxtPanel *c, const QDate &date, const QList<Appointment> &appointments,
                              const QList<ContractDay> &contracts)
{
    // Flags are cleared again here because refreshSelectedDay fills a cell without DrawMonth's
    // reset.
    c->clearFlags();
    QStringList holidays, lines;
    for (const Appointment &a : appointments) {
        if (a.date != date)
            continue;
        // Holiday entries set no kind flag; their titles go into the cell's tema text and turn the
        // day number red.
        if (a.holiday) {
            holidays << a.title;
            lines << a.title;
        } else {
            c->setFlag(a.kind, true);
            lines << QStringLiteral("[%1] %2").arg(Appointment::kindName(a.kind), a.title);
        }
    }
    int starts = 0, ends = 0;
    for (const ContractDay &k : contracts) {
        if (k.date != date)
            continue;
        (k.ends ? ends : starts) += 1;
        lines << contractText(k);
    }
    c->setTema(holidays.join(QStringLiteral(", ")));
    // Without a holiday, the color comes back from the cell's Tag, so a day that a removed holiday
    // had colored red returns to its column color.
    c->setDayColor(holidays.isEmpty() ? columnColor(c->property("Tag").toInt()) : QColor(Qt::red));
    c->setContractStarts(starts);
    c->setContractEnds(ends);
    const QString day = QStringLiteral("%1월 %2일").arg(date.month()).arg(date.day());
    c->setToolTip(lines.join(QLatin1Char('\n')));
    // The accessible name always begins with the month and day, so a day with no entries still
    // reads as its date.
    c->setAccessibleName(lines.isEmpty() ? day : day + QStringLiteral(", ") + lines.join(QStringLiteral(", ")));
    c->update();
}

// ---- selection and the day list ----

void ScheduleWindow::select(int cellIndex)
{
    TTxtPanel *c = cell(cellIndex);
    // A click on a cell outside the month is ignored and leaves the selection as it is.
    if (!c || c->day() == 0)
        return;
    const QPalette &pal = palette();
    // The previous cell is repainted plain only when it is a different cell of the month; outside
    // cells keep their darker face.
    if (TTxtPanel *old = cell(m_selected); old && old != c && old->day() != 0)
        old->setColor(plainColor(pal));
    m_selected = cellIndex;
    c->setColor(selectedColor(pal));
    listDay(selectedDate());
}

void ScheduleWindow::listDay(const QDate &date)
{
    // The list says which day it lists: a day other than today is named.
    const QString heading = dayHeading(date, seams::clock().today());
    m_model->setHorizontalHeaderLabels({heading});
    m_dayList->setAccessibleName(heading);
    // Rows and both lists are cleared first, so an invalid date leaves an empty list under the
    // today heading.
    m_model->removeRows(0, m_model->rowCount());
    m_listed.clear();
    m_listedContracts.clear();
    if (!date.isValid())
        return;
    // The day is read from the store again rather than from m_appointments, so the list shows
    // changes made since the month was loaded.
    m_listed = m_store.day(date);
    m_listedContracts = m_store.contractDays(date, date);
    // Appointments are appended before contract days, and openRow and DeleteClick rely on this
    // order to tell the two kinds apart by row number.
    for (const Appointment &a : std::as_const(m_listed)) {
        auto *item = new QStandardItem(a.title);
        if (a.holiday) {
            item->setForeground(QColor(Qt::red));
        } else {
            item->setIcon(m_pictures.picture(a.kind));
        }
        const QString kind = a.holiday ? QStringLiteral("공휴일") : Appointment::kindName(a.kind);
        item->setToolTip(a.memo.isEmpty() ? QStringLiteral("[%1] %2").arg(kind, a.title)
                                          : QStringLiteral("[%1] %2\n%3").arg(kind, a.title, a.memo));
        m_model->appendRow(item);
    }
    for (const ContractDay &c : std::as_const(m_listedContracts)) {
        auto *item = new QStandardItem(contractText(c));
        item->setForeground(c.ends ? QColor(176, 64, 32) : QColor(0, 128, 96));
        item->setToolTip(contractText(c) + QStringLiteral("\n(두 번 누르면 매물을 엽니다)"));
        m_model->appendRow(item);
    }
}

void ScheduleWindow::refreshSelectedDay()
{
    const QDate date = selectedDate();
    if (!date.isValid())
        return;
    // Only this cell and the list are refreshed; the rest of the month keeps the data that
    // loadMonth loaded.
    fillCell(cell(m_selected), date, m_store.day(date), m_store.contractDays(date, date));
    listDay(date);
}

// ---- commands ----

void ScheduleWindow::CellClick(TTxtPanel *c)
{
    if (!c || c->day() == 0)
        return;
    // The Tag property is the cell's index from 1 to 42, which is what select expects.
    select(c->property("Tag").toInt());
}

void ScheduleWindow::CellDblClick(TTxtPanel *c)
{
    if (!c || c->day() == 0)
        return;
    select(c->property("Tag").toInt());
    // Selecting first points the list and m_selected at this day before the input dialog opens.
    registerFor(c);
}

void ScheduleWindow::PrevDayClick()
{
    const TTxtPanel *c = cell(m_selected);
    // Stepping by day stops at the month's first and last days and never crosses into another
    // month.
    if (c && c->day() > 1)
        select(m_offset + c->day() - 1);
}

void ScheduleWindow::NextDayClick()
{
    const TTxtPanel *c = cell(m_selected);
    if (c && c->day() > 0 && c->day() < MonthLayout::daysIn(m_year, m_month))
        select(m_offset + c->day() + 1);
}

void ScheduleWindow::RegisterClick()
{
    registerFor(cell(m_selected));
}

void ScheduleWindow::registerFor(TTxtPanel *c)
{
    if (!c || c->day() == 0)
        return;
    // Recording the day makes DrawMonth, when run by refresh, select this day again.
    m_currentDay = c->day();
    std::unique_ptr<QDialog> window(windows::create(QStringLiteral("TBrokScheInput"), this));
    auto *dialog = qobject_cast<AppointmentDialog *>(window.get());
    // When the registry gives no AppointmentDialog, nothing is shown and the calendar is left
    // untouched; the unique_ptr deletes whatever was created.
    if (!dialog)
        return;
    dialog->setStartDate(QDate(m_year, m_month, c->day()));
    // The pointer position is saved before the modal run and restored afterwards.
    const QPoint pointer = QCursor::pos();
    const int result = seams::modal().run(dialog);
    QCursor::setPos(pointer);
    // The calendar stays on the month the user was looking at.
    if (result == QDialog::Accepted)
        refresh();
}

void ScheduleWindow::openRow(int row, bool fromEnter)
{
    // Row -1, as from Enter with no current row, and any row past both lists report that there is
    // no appointment.
    if (row < 0 || row >= m_listed.size() + m_listedContracts.size()) {
        seams::dialogs().inform(QStringLiteral("일정이 없습니다."));
        return;
    }
    // Rows after the appointments are contract days: with 2 appointments, row 2 is
    // m_listedContracts[0].
    if (row >= m_listed.size()) {
        openListing(m_listedContracts.at(row - m_listed.size()));
        return;
    }
    // The appointment is looked up again by its code, so the detail dialog gets the stored record
    // rather than the list's copy.
    const std::optional<Appointment> appointment = m_store.find(m_listed.at(row).code);
    if (!appointment) {
        // Deleted meanwhile: the list is read again.
        seams::dialogs().inform(QStringLiteral("일정이 없습니다."));
        refreshSelectedDay();
        return;
    }
    std::unique_ptr<QDialog> window(windows::create(QStringLiteral("TBrokScheInfo"), this));
    auto *dialog = qobject_cast<AppointmentDialog *>(window.get());
    if (!dialog)
        return;
    dialog->setAppointment(*appointment);
    const QPoint pointer = QCursor::pos();
    const int result = seams::modal().run(dialog);
    QCursor::setPos(pointer);
    if (result != QDialog::Accepted)
        return;
    // Enter rereads only the selected day, while a double click rereads the whole month, which
    // also restores the selection.
    if (fromEnter)
        refreshSelectedDay();
    else
        refresh();
    // Stay on the row that was opened.
    if (row < m_model->rowCount())
        m_dayList->setCurrentIndex(m_model->index(row, 0));
}

void ScheduleWindow::openListing(const ContractDay &listing)
{
    const ListWindowSpec *all = catalogue::allListingsWindow();
    // Without the all-listings spec the name is empty, and the check below then reports that no
    // window can open the listing.
    const QString name = all ? AllListWindow::entryWindowFor(*all, listing.objKind, listing.deal) : QString();
    std::unique_ptr<QDialog> window(windows::create(name, this));
    auto *entry = qobject_cast<EntryWindow *>(window.get());
    if (!entry) {
        seams::dialogs().inform(QStringLiteral("이 매물을 열 수 있는 입력창이 없습니다."));
        return;
    }
    Tdm *dm = dataModule();
    // No list stands behind the window: its record navigator has nothing to step through.
    dm->qry_mamul.close();
    dm->SavedFlag = QStringLiteral("NO");
    // The entry window is set to edit mode on this listing's IdSeq before it runs.
    entry->Mode = QStringLiteral("Edit");
    entry->IdSeq = listing.idSeq;
    const QPoint pointer = QCursor::pos();
    seams::modal().run(entry);
    QCursor::setPos(pointer);
    // The listing's state or contract dates may have changed.
    refresh();
}

void ScheduleWindow::DeleteClick()
{
    const QModelIndexList marked = m_dayList->selectionModel()->selectedRows();
    if (marked.isEmpty()) {
        seams::dialogs().inform(QStringLiteral("일정이 선택되지 않았습니다."));
        return;
    }
    // The row under the cursor when it is marked; otherwise the marked one, never a row the user
    // did not mark.
    int row = m_dayList->currentIndex().row();
    // For example, with rows 1 and 3 marked and the cursor on unmarked row 0, row 1 is deleted
    // because it is the lowest marked row.
    if (!m_dayList->selectionModel()->isRowSelected(row, QModelIndex())) {
        row = marked.first().row();
        for (const QModelIndex &i : marked)
            row = qMin(row, i.row());
    }
    // Contract rows come after all the appointments, so any row at or past m_listed.size() is a
    // contract day and is refused.
    if (row >= m_listed.size()) {
        seams::dialogs().inform(
            QStringLiteral("계약 중인 매물의 계약일은 일정에서 지울 수 없습니다. 매물 입력창에서 고치십시오."));
        return;
    }
    if (!seams::dialogs().ask(QStringLiteral("일정을 삭제 하시겠습니까?")))
        return;
    // The appointment is removed by its code, and then the whole month is reread so that both the
    // cell's marks and the list drop it.
    m_store.remove(m_listed.at(row).code);
    refresh();
}

void ScheduleWindow::HelpClick()
{
    seams::dialogs().inform(kHelp);
}

bool ScheduleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dayList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the day list opens the current row with fromEnter set, and returning true keeps
        // the table from handling the key itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(m_dayList->currentIndex().row(), true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
