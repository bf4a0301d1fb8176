/*
 * Keeps named option values as text rows in domora_option, one row per name. The reads fall back
 * to the caller's default when no folder is open, when the table is absent or when no row has the
 * name. intValue and boolValue parse what value() returns, and use their own fallback when it does
 * not parse. setValue replaces a name's row inside one write transaction and creates any missing
 * tables first.
 */
#include "data/office_options.h"

#include "data/database.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/sql_query.h"

namespace officeoptions {

static const QString kTable = QStringLiteral("domora_option");

QString value(const QString &key, const QString &fallback)
{
    if (!database::isOpen())
        return fallback;
    QSqlDatabase db = database::connection();
    // A folder opened read-only before the table existed has none.
    if (!schema::hasTable(db, kTable))
        return fallback;
    SqlQuery q(QStringLiteral("qry_option"), QStringLiteral("select value from domora_option where name = :name"));
    q.setText(QStringLiteral("name"), key);
    q.open();
    // eof() right after open() means no row has the name. When several rows share a name, only the
    // first one read counts.
    const QString v = q.eof() ? fallback : q.fieldByName(QStringLiteral("value")).asString();
    q.close();
    return v;
}

int intValue(const QString &key, int fallback)
{
    bool ok = false;
    // The empty fallback makes an unset name fail to parse. For example, " 15 " gives 15, while ""
    // or "abc" gives `fallback`.
    const int v = value(key, QString()).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

bool boolValue(const QString &key, bool fallback)
{
    const QString v = value(key, QString()).trimmed();
    // Only the exact text "1" or "0" counts, after trimming. "true", "yes" or "2" give the
    // fallback.
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    return fallback;
}

void setValue(const QString &key, const QString &value)
{
    // Runs before the transaction, so a folder that cannot be written fails before anything
    // starts.
    database::requireWritable();
    database::inWriteTransaction([&] {
        QSqlDatabase db = database::connection();
        // Creates the table in a folder that was opened before it existed, so the first write also
        // creates it.
        schema::createMissing(db);
        // Delete, then insert: the name keeps a single row whether or not it had one before. Both
        // statements run in the same transaction, so a failed insert leaves the old value.
        SqlQuery del(QStringLiteral("tbl_option"), QStringLiteral("delete from domora_option where name = :name"));
        del.setText(QStringLiteral("name"), key);
        del.execSql();
        SqlQuery ins(QStringLiteral("tbl_option"),
                     QStringLiteral("insert into domora_option (name, value) values (:name, :value)"));
        ins.setText(QStringLiteral("name"), key);
        ins.setMemo(QStringLiteral("value"), dialect::clean(value));
        ins.execSql();
    });
}

} // namespace officeoptions
