#pragma once
// Everything that is particular to the database engine in one place: how the program's statements
// are rewritten for it, how typed text is quoted, how a next number is drawn, how a snapshot copy
// is taken and how a date is written. A second engine is added here.

#include <QDate>
#include <QString>

namespace dialect {

// Rewrites a statement as the program writes it ("mamul_table.db", "\"mamul_table.db\"", bare names)
// into the engine's dialect. Text between single quotes is left alone.
QString translate(const QString &sql);

// Typed text made safe to stand between single quotes: quotes doubled, and unpaired UTF-16
// surrogates removed (the engine's decoder would pair one with the next code unit, swallowing the
// quote that follows it).
QString quoted(const QString &value);
// The same cleaning without the quoting, for values that are bound.
QString clean(const QString &value);

// The statement that gives the next number of `column` in `table` (MAX+1) as the field MSEQ.
QString nextNumber(const QString &table, const QString &column);

// The statement that writes a consistent copy of the whole database into `file`.
QString snapshotInto(const QString &file);

// Dates are stored as text yyyy-MM-dd.
QString dateText(const QDate &date);

} // namespace dialect
