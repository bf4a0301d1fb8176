#pragma once
// What a list of matches ("맞는 매물", "맞는 의뢰") reads: the rows on the other side of one row
// that fit it by the matching rule, or, when none does, the nearest ones with what they miss; and
// the line above its grid that says what they were matched by.

#include "catalogue/list_catalogue.h"

#include <QString>

namespace matchlist {

// What the list shows: the rows that fit; when none does, the nearest of the request's 시/도; when
// it has none either, the nearest of any.
enum class Rows { Fitting, NearInCity, NearAnywhere };

// True when some row fits the row `id` (a list of the kind `spec.match` says).
bool anyFits(const ListWindowSpec &spec, qint64 id);
// The statement of the list for the rows it shows.
QString statement(const ListWindowSpec &spec, qint64 id, Rows rows, const QString &columns);
// The criteria of the row `id` in one line, and for the nearest rows a second line saying that
// nothing fits.
QString summary(const ListWindowSpec &spec, qint64 id, Rows rows);

} // namespace matchlist
