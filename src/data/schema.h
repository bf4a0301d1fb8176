#pragma once
// The tables of a data folder, kept as data: creation, the column order of a listing record and the
// stored widths all come from here.

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace schema {

enum class Type { Text, Number, Money, Memo, Date, Integer, Boolean };

struct Column {
    const char *name;
    Type type;
    int width; // bytes of code page 949 text; 0 where the type has none
};

struct Table {
    QString name;
    QList<Column> columns;
    // A table newer than the first data folders: an older folder may lack it until it is opened for
    // writing (createMissing()), and counts it as empty meanwhile.
    bool addedLater = false;
};

const QList<Table> &tables();
// The trash table that keeps the deleted rows of `table` (mamul_trash, cust_trash): its columns and
// "Deleted_at" (yyyy-MM-dd HH:mm:ss). Empty for a table whose rows are not kept.
QString trashTableOf(const QString &table);
const Table &table(const QString &name); // by name, case-insensitively; throws DbError when unknown
const Table &listingTable();             // mamul_table
QStringList columnNames(const QString &table);
// A column name as the tables spell it ("cname" → "Cname"): a server gives the names of a result in
// lower case. A name no table has comes back as it is.
QString spelling(const QString &column);

// Creates every table and index that is missing (a new data folder gets all of them).
void createAll(QSqlDatabase &db);
// Creates the tables an older data folder lacks; writes nothing when none is missing.
void createMissing(QSqlDatabase &db);
// True when `db` holds the table (by name, case-insensitively).
bool hasTable(QSqlDatabase &db, const QString &name);

} // namespace schema
