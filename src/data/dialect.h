#pragma once
// Everything that is particular to the database engine in one place: how the program's statements
// are rewritten for it, how typed text is quoted, how a next number is drawn, how a snapshot copy
// is taken, how a column is declared and how a date is written. The program writes its statements
// as SQLite reads them; on a PostgreSQL server they are rewritten so that they find the same rows.

#include <QDate>
#include <QString>
#include <QStringList>

namespace schema {
struct Column;
}

namespace dialect {

enum class Engine { SQLite, PostgreSQL };

// The engine of the open database (SQLite while none is open); set by the database layer.
Engine engine();
void setEngine(Engine engine);

// Rewrites a statement as the program writes it ("mamul_table.db", "\"mamul_table.db\"", bare names)
// into the engine's dialect. Text between single quotes is left alone. On PostgreSQL `like`
// ignores the case of Latin letters as on SQLite, and `cast(column as integer|real)` reads the
// number a text starts with (0 when none) instead of failing.
QString translate(const QString &sql);
QString translate(const QString &sql, Engine engine);

// Typed text made safe to stand between single quotes: quotes doubled, and unpaired UTF-16
// surrogates and NUL characters removed (the engine's decoder would pair a lone surrogate with the
// next code unit, swallowing the quote that follows it; a NUL ends the statement early).
QString quoted(const QString &value);
// The same cleaning without the quoting, for values that are bound.
QString clean(const QString &value);

// Typed text searched for as it is, inside a value (Contains) or at its start (StartsWith): the
// pattern literal of a LIKE, its wildcards % and _ and the escape character \ escaped, quotes
// doubled, control characters dropped. A text that needs an escape gets the ESCAPE clause after the
// literal ("'%50\%%' escape '\'"), on both engines (a server's ilike would otherwise take the
// backslash as its own escape); any other text gives the plain literal ("'%역삼%'").
enum class Match { Contains, StartsWith };
QString likePattern(const QString &typed, Match how);
// The same pattern as a value to bind; the statement writes likeEscape() after its parameter.
QString likeValue(const QString &typed, Match how);
QString likeEscape();

// The statement that gives the next number of `column` in `table` (MAX+1) as the field MSEQ. Run it
// inside a write transaction (database::inWriteTransaction): that is what keeps two desks from
// drawing the same number.
QString nextNumber(const QString &table, const QString &column);

// The statements that open a write transaction holding the database's one write lock, so that
// writes of two programs (two desks) follow each other as they do on one SQLite file.
QStringList beginWrite(Engine engine);

// The statement that writes a consistent copy of the whole database into `file` (SQLite only).
QString snapshotInto(const QString &file);

// A column's declaration in CREATE TABLE.
QString declaration(const schema::Column &column, Engine engine);
// Statements a new database needs before its tables (functions the rewritten statements call).
QStringList setup(Engine engine);
// Statements with one bound name that count the tables, or the indexes, of that name.
QString countTables(Engine engine);
QString countIndexes(Engine engine);

// An expression as a number (0 when it holds none), for comparisons of amounts kept as text.
QString asReal(const QString &expression);
QString asInteger(const QString &expression);
// True where the text `haystack` holds `needle` (an expression or a bound parameter) anywhere; an
// empty needle is held by every text, a null haystack by none.
QString containsText(const QString &haystack, const QString &needle);
// A text above every text the program stores (for "every city" as the top of a range).
QString highestText();

// Dates are stored as text yyyy-MM-dd.
QString dateText(const QDate &date);

} // namespace dialect
