#pragma once
// Moving an office onto a database server: every table of a data folder copied into an empty server
// database in one transaction, kept only when every table holds as many rows as in the folder.

#include <QList>
#include <QString>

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

} // namespace servercopy
