#pragma once
// Moving an office onto a database server: every table of a data folder copied into an empty server
// database in one transaction, kept only when every table holds as many rows as in the folder.

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
namespace schema {
struct Table;
}

namespace database {
// A connection of its own on the server database at `address` (for copies beside the user's work);
// the caller removes it with dropConnection(). Throws DbError.
QSqlDatabase openServerPrivate(const QString &address, const QString &name);
} // namespace database

namespace servercopy {

struct TableCount {
    QString table;
    qint64 rows = 0;
};

// Copies the tables of the data folder `folder` into the server database `address`, which must
// hold none of them yet, and leaves the server database open as the database of the run. Returns
// the rows of every table. Throws DbError (nothing is kept on the server then) when the folder
// cannot be read, the server refuses, a value cannot be stored there (a number column holding
// text), or a count differs.
QList<TableCount> copy(const QString &folder, const QString &address);

// The program's tables the server database `address` holds already (none for an empty database).
// Throws DbError when the server cannot be reached.
QStringList tablesIn(const QString &address);

// Every row of `table` from `source` into the same table of `target`. Towards a server, a blank in a
// number column becomes no value and text that is no number throws DbError naming the row.
void copyRows(QSqlDatabase &source, QSqlDatabase &target, const schema::Table &table, bool toServer);
// The rows of a table.
qint64 countOf(QSqlDatabase &db, const QString &table);

} // namespace servercopy
