#pragma once
// What a list of matches ("맞는 매물", "맞는 의뢰") reads: the rows on the other side of one row
// that fit it by the matching rule, or, when none does, the nearest ones with what they miss; and
// the line above its grid that says what they were matched by.

#include "catalogue/list_catalogue.h"

#include <QString>

namespace matchlist {

// True when some row fits the row `id` (a list of the kind `spec.match` says).
bool anyFits(const ListWindowSpec &spec, qint64 id);
// The statement of the list: the rows that fit, or with `near` the nearest that do not.
QString statement(const ListWindowSpec &spec, qint64 id, bool near, const QString &columns);
// The criteria of the row `id` in one line, and with `near` a second line saying that nothing fits.
QString summary(const ListWindowSpec &spec, qint64 id, bool near);

} // namespace matchlist
