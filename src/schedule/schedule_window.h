#pragma once
// The month calendar of appointments, "일정관리" (TBrokSchedule): a tool bar, the day list
// "오늘의 일정", the year and month spinners, seven weekday heads and 42 day cells. Appointments are
// added and changed in the dialogs of appointment_dialog.h; the contract start and end days of
// listings under contract are marked beside them, read-only.

#include "data/schedule_store.h"
#include "schedule/kind_pictures.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QModelIndex;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TRLlabel;
class TTxtPanel;

class ScheduleWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCells = 42;

    explicit ScheduleWindow(QWidget *parent = nullptr);

    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    int currentDay() const { return m_currentDay; }
    // 1 to 42.
    int selectedCell() const { return m_selected; }
    // The day of the selected cell in the shown month.
    QDate selectedDate() const;
    // Weekday of the shown month's 1st: 0 Sunday ... 6 Saturday.
    int offset() const { return m_offset; }
    TTxtPanel *cell(int index) const; // 1 to 42
    TTxtPanel *cellOf(int day) const; // the cell of a day of the shown month
    QTableView *dayList() const { return m_dayList; }
    QSpinBox *yearBox() const { return m_yearBox; }
    QSpinBox *monthBox() const { return m_monthBox; }

    // The title of the day list: "오늘의 일정" for today, else the day ("12월 10일(목) 일정").
    static QString dayHeading(const QDate &date, const QDate &today);

    // The face of a day, of the selected day, and of the cells outside the month.
    static QColor plainColor(const QPalette &pal);
    static QColor selectedColor(const QPalette &pal);
    static QColor outsideColor(const QPalette &pal);

    // Opening: today's month, today selected, today's appointments listed.
    void Show();
    // Shows another month (the spinners).
    void showMonth(int year, int month);
    // Reads the shown month again and draws it, keeping the selection.
    void refresh();
    void DrawMonth();

    // The commands.
    void CellClick(TTxtPanel *cell);
    void CellDblClick(TTxtPanel *cell);
    void PrevDayClick();
    void NextDayClick();
    void RegisterClick();
    void DeleteClick();
    void HelpClick();
    // A row of the day list: the detail dialog of an appointment, or the entry window of a listing
    // under contract. `fromEnter` refreshes only the selected day afterwards.
    void openRow(int row, bool fromEnter);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QToolButton *toolButton(const QString &name, const QString &hint, int icon);
    void loadMonth();
    void fillCell(TTxtPanel *cell, const QDate &date, const QList<Appointment> &appointments,
                  const QList<ContractDay> &contracts);
    QColor columnColor(int cellIndex) const;
    void select(int cellIndex);
    void listDay(const QDate &date);
    void refreshSelectedDay();
    void registerFor(TTxtPanel *cell);
    void openListing(const ContractDay &listing);

    int m_year = 0, m_month = 0;
    int m_currentDay = 1;
    int m_offset = 0;
    int m_selected = 1;
    bool m_shownOnce = false;
    ScheduleStore m_store;
    KindPictures m_pictures;
    QList<Appointment> m_appointments;
    QList<ContractDay> m_contracts;
    QList<Appointment> m_listed; // the rows of the day list, appointments first
    QList<ContractDay> m_listedContracts;

    QList<TTxtPanel *> m_cells;
    QList<TRLlabel *> m_heads;
    QSpinBox *m_yearBox = nullptr, *m_monthBox = nullptr;
    QTableView *m_dayList = nullptr;
    QStandardItemModel *m_model = nullptr;
};
