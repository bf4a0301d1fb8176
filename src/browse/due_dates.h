#pragma once
// Lists that watch a date column (the contract list and its contract end dates): how many days are
// left to a listing's date, how far ahead the office wants to be warned, how many listings fall due
// within that time, and the list opened on them.

#include "catalogue/list_catalogue.h"

#include <QDate>
#include <QString>
#include <optional>

class ListWindow;

namespace duedates {

// The days ahead a list warns of: the office's choice under its option key, else its catalogue's.
int warnDays(const ListWindowSpec &spec);
// Days from `today` to a stored date (negative once it has passed); nothing when the text is no date.
std::optional<int> daysLeft(const QString &stored, const QDate &today);
// The list's own filter on its watched column (a date range), or nullptr.
const FilterSpec *dueFilter(const ListWindowSpec &spec);
// The listings of the list whose date falls from `today` to its warning days after it.
int dueCount(const ListWindowSpec &spec, const QDate &today);
// The main window's line for them ("계약만료 30일 이내: 3건").
QString noticeText(const ListWindowSpec &spec, int count);
// Puts `today` and the last day warned of into the list's due filter: its next search (the first
// one, when the list is shown afterwards) lists the listings falling due.
void filterDue(ListWindow *list, const QDate &today);

} // namespace duedates
