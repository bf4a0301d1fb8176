/*
 * Maps the column names of mamul_table to positions in the record's list of text fields, so that a
 * field can be reached by name in any letter case; a name that matches no column throws DbError
 * when it is used. The column list comes from the schema on first use and is kept for the life of
 * the program, and both lookup tables are built from it once.
 */
#include "data/listing_record.h"

#include "data/db_error.h"
#include "data/schema.h"

#include <QHash>

const QStringList &mamulRecord::columns()
{
    static const QStringList names = schema::columnNames(QStringLiteral("mamul_table"));
    return names;
}

int mamulRecord::indexOf(const QString &column)
{
    // Most callers spell the column as the table does: that is found without making a lower-case copy.
    static const QHash<QString, int> exact = [] {
        QHash<QString, int> h;
        for (int i = 0; i < columns().size(); ++i)
            h.insert(columns().at(i), i);
        return h;
    }();
    // This is the fallback for a name spelled in another case. For example, "ID_SEQ" finds the
    // position stored under "id_seq"; -1 means no column matches in any case.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < columns().size(); ++i)
            h.insert(columns().at(i).toLower(), i);
        return h;
    }();
    if (const auto it = exact.constFind(column); it != exact.constEnd())
        return it.value();
    return index.value(column.toLower(), -1);
}

static int requireIndex(const QString &column)
{
    const int i = mamulRecord::indexOf(column);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    return i;
}

QString &mamulRecord::operator[](const QString &column)
{
    return m_fields[size_t(requireIndex(column))];
}

const QString &mamulRecord::operator[](const QString &column) const
{
    return m_fields[size_t(requireIndex(column))];
}

// A record counts as empty only when every field is empty. read() gives such a record when no row
// has the number, and callers test for that with this.
bool mamulRecord::isEmpty() const
{
    for (const QString &f : m_fields)
        if (!f.isEmpty())
            return false;
    return true;
}
