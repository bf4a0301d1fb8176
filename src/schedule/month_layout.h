#pragma once
// Where a month lies in the calendar's six weeks of cells: the weekday of its 1st and its length.

#include <QDate>

struct MonthLayout {
    int offset = 0; // weekday of the 1st: 0 Sunday ... 6 Saturday
    int days = 0;

    static bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
    static int daysIn(int year, int month)
    {
        static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && isLeapYear(year) ? 29 : lengths[(month - 1) % 12];
    }
    static MonthLayout of(int year, int month) { return {QDate(year, month, 1).dayOfWeek() % 7, daysIn(year, month)}; }
    // The weeks the month reaches into (4 to 6).
    int rows() const { return (offset + days + 6) / 7; }
    // The cell (1 to 42) of a day.
    int cellOf(int day) const { return offset + day; }
};
