#pragma once
// A .csv value that a spreadsheet program would take for a formula ("=HYPERLINK(…)", "+1+cmd|…",
// "-2+3", "@SUM(…)", a leading tab or carriage return) is written with a leading apostrophe, so the
// program shows it as the text it is; numbers stay numbers. The import takes the apostrophe off
// again, so that a value comes back exactly as it went out (a stored value that itself begins with
// an apostrophe before such a character gets one more, and loses only that one).

#include <QString>

namespace exchange::formula {
// True when `text` would start a formula: its first character is one that does (or an apostrophe
// followed by such a text) and it is not a plain number.
bool needsGuard(QStringView text);
// `text` as a .csv value is written.
QString guarded(const QString &text);
// A .csv value as it was before guarded().
QString unguarded(const QString &text);
} // namespace exchange::formula
