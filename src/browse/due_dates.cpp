/*
 * Computes a list's warning window, the days left to a stored date, and how many listings fall
 * due, and fills a list's due filter. warnDays feeds both dueCount and filterDue, so the count in
 * the notice and the list opened from it cover the same range: today to today plus warnDays.
 */
#include "browse/due_dates.h"

#include "browse/list_statement.h"
#include "browse/list_window.h"
#include "catalogue/office_option_catalogue.h"
#include "data/sql_query.h"
#include "ui/date_edit.h"

namespace duedates {

int warnDays(const ListWindowSpec &spec)
{
    // The office's choice when the list names one (its default comes with the choice).
    if (!spec.dueOption.isEmpty() && catalogue::officeOption(spec.dueOption))
        return catalogue::optionNumber(spec.dueOption);
    // Without an accepted office option, the catalogue's dueDays is used; a zero or negative value
    // falls back to 30.
    return spec.dueDays > 0 ? spec.dueDays : 30;
}

std::optional<int> daysLeft(const QString &stored, const QDate &today)
{
    const std::optional<QString> text = DateEdit::stored(stored);
    // An absent or empty stored text counts as no date. For a stored date of the 11th and today
    // the 1st, the result is 10.
    if (!text || text->isEmpty())
        return std::nullopt;
    return int(today.daysTo(QDate::fromString(*text, DateEdit::format())));
}

const FilterSpec *dueFilter(const ListWindowSpec &spec)
{
    if (spec.dueColumn.isEmpty())
        return nullptr;
    for (const FilterSpec &f : spec.filters)
        if (f.type == QLatin1String("dateRange") && f.column.compare(spec.dueColumn, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

int dueCount(const ListWindowSpec &spec, const QDate &today)
{
    const FilterSpec *due = dueFilter(spec);
    if (!due)
        return 0;
    const QString from = DateEdit::textOf(today), to = DateEdit::textOf(today.addDays(warnDays(spec)));
    // The list's own statement with nothing but its due filter filled in.
    const QString where = ListStatement::conditions(
        spec,
        [&](const QString &control) {
            return control == due->control ? from : control == due->control2 ? to : QString();
        },
        ListSettings());
    SqlQuery q(QStringLiteral("qry_due"));
    q.setSql(QStringLiteral("select count(*) cnt from mamul_table.db\r") + where);
    q.open();
    // Only the count column is read, then the query is closed before returning.
    const int count = int(q.fieldByName(QStringLiteral("cnt")).asInteger());
    q.close();
    return count;
}

QString noticeText(const ListWindowSpec &spec, int count)
{
    // The first placeholder receives the warning days and the second the count, e.g. 30 and 3.
    return spec.dueNotice.arg(warnDays(spec)).arg(count);
}

void filterDue(ListWindow *list, const QDate &today)
{
    const FilterSpec *due = dueFilter(list->spec());
    if (!due)
        return;
    // These are the same bounds dueCount counts with, so the opened list matches the notice.
    list->setTextOf(due->control, DateEdit::textOf(today));
    list->setTextOf(due->control2, DateEdit::textOf(today.addDays(warnDays(list->spec()))));
}

} // namespace duedates
