/*
 * Moves rows between a subject's own table and its trash table, and lists, counts, empties and
 * purges the trash. Column lists come from schema::columnNames, whose first column is taken as the
 * key; the trash row carries those columns plus Deleted_at. Readers first ask hasTrash, so a data
 * folder without trash tables reads as empty and 0. Writers call makeTrash inside their write
 * transaction, so the tables exist before they are used. nextNumber only builds SQL; restore runs
 * it when a number has been taken meanwhile.
 */
#include "data/trash_store.h"

#include "data/database.h"
#include "data/schema.h"
#include "data/sql_query.h"

#include <QTime>

namespace trash {

namespace {

// Listings map to mamul_table; every other subject maps to cust_table.
QString tableOf(Subject s)
{
    return s == Subject::Listings ? QStringLiteral("mamul_table") : QStringLiteral("cust_table");
}

QString trashOf(Subject s)
{
    return schema::trashTableOf(tableOf(s));
}

// restore depends on the key being the first schema column: it writes the key on its own and
// copies columns.mid(1) for the rest.
QString keyOf(Subject s)
{
    return schema::columnNames(tableOf(s)).constFirst();
}

bool hasTrash(Subject s)
{
    // With no database open this returns false, so items and count return empty and 0 without
    // touching the engine.
    if (!database::isOpen())
        return false;
    QSqlDatabase db = database::connection();
    return schema::hasTable(db, trashOf(s));
}

// A folder made before the trash, or opened while another program held the write lock, gets its
// trash tables inside the write that needs them.
void makeTrash()
{
    QSqlDatabase db = database::connection();
    schema::createMissing(db);
}

// The condition is appended straight after the table name, so it must begin with a space; an empty
// condition deletes every row. The parameter is bound only when a name is given. The result is the
// sum of rowsAffected over whichever trash tables exist.
int removeWhere(const QString &condition, const QString &param, const QString &value)
{
    int removed = 0;
    for (Subject s : {Subject::Listings, Subject::Customers}) {
        if (!hasTrash(s))
            continue;
        SqlQuery q(QStringLiteral("trash"), QStringLiteral("delete from %1").arg(trashOf(s)) + condition);
        if (!param.isEmpty())
            q.setText(param, value);
        q.execSql();
        removed += q.rowsAffected();
    }
    return removed;
}

} // namespace

bool move(Subject subject, qint64 number, const QDate &today)
{
    const QStringList columns = schema::columnNames(tableOf(subject));
    const QString list = columns.join(QLatin1Char(','));
    // Deleted_at is text in the form yyyy-MM-dd HH:mm:ss. Compared as text it sorts in time order,
    // which is what the order by, max() and purge's comparison rely on.
    const QString at = today.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                       QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    return database::inWriteTransaction([&] {
        makeTrash();
        SqlQuery keep(QStringLiteral("trash"),
                      QStringLiteral("insert into %1 (%2,Deleted_at) select %2, :Deleted_at from %3 where %4 = :Num")
                          .arg(trashOf(subject), list, tableOf(subject), keyOf(subject)));
        keep.setText(QStringLiteral("Deleted_at"), at);
        keep.setInteger(QStringLiteral("Num"), number);
        keep.execSql();
        // When no stored row has the number, nothing was copied, so the delete is skipped and the
        // call returns false.
        if (keep.rowsAffected() == 0)
            return false;
        SqlQuery gone(QStringLiteral("trash"),
                      QStringLiteral("delete from %1 where %2 = :Num").arg(tableOf(subject), keyOf(subject)));
        gone.setInteger(QStringLiteral("Num"), number);
        gone.execSql();
        return true;
    });
}

QList<Item> items(Subject subject, const QStringList &columns)
{
    QList<Item> out;
    if (!hasTrash(subject))
        return out;
    const QString key = keyOf(subject);
    // Rows come newest deletion first, and rows with the same Deleted_at come highest number
    // first. When columns is empty, only the key and Deleted_at are selected.
    SqlQuery q(QStringLiteral("trash"),
               QStringLiteral("select %1, Deleted_at%2 from %3 order by Deleted_at desc, %1 desc")
                   .arg(key, columns.isEmpty() ? QString() : QLatin1Char(',') + columns.join(QLatin1Char(',')),
                        trashOf(subject)));
    for (q.open(); !q.eof(); q.next()) {
        Item item;
        item.number = q.fieldByName(key).asInteger();
        item.deletedAt = q.fieldByName(QStringLiteral("Deleted_at")).asString();
        for (const QString &c : columns)
            item.values << q.fieldByName(c).asString();
        out << item;
    }
    q.close();
    return out;
}

int count(Subject subject)
{
    if (!hasTrash(subject))
        return 0;
    SqlQuery q(QStringLiteral("trash"), QStringLiteral("select count(*) cnt from %1").arg(trashOf(subject)));
    q.open();
    const int n = int(q.fieldByName(QStringLiteral("cnt")).asInteger());
    q.close();
    return n;
}

qint64 restore(Subject subject, qint64 number)
{
    const QStringList columns = schema::columnNames(tableOf(subject));
    const QString key = keyOf(subject);
    return database::inWriteTransaction([&]() -> qint64 {
        makeTrash();
        // One number can be in the trash more than once, so max() picks the copy deleted last.
        // With no match, max gives null, asString turns it into "", and the function returns 0.
        SqlQuery last(
            QStringLiteral("trash"),
            QStringLiteral("select max(Deleted_at) last_at from %1 where %2 = :Num").arg(trashOf(subject), key));
        last.setInteger(QStringLiteral("Num"), number);
        last.open();
        const QString at = last.fieldByName(QStringLiteral("last_at")).asString();
        last.close();
        if (at.isEmpty())
            return 0;
        // The number is kept unless a row took it meanwhile (a row stored before the trash existed).
        SqlQuery taken(QStringLiteral("trash"),
                       QStringLiteral("select count(*) cnt from %1 where %2 = :Num").arg(tableOf(subject), key));
        taken.setInteger(QStringLiteral("Num"), number);
        taken.open();
        qint64 stored = number;
        if (taken.fieldByName(QStringLiteral("cnt")).asInteger() > 0) {
            // When the number is taken, the next number comes from nextNumber's SQL, which for
            // customers is the table's MAX+1.
            SqlQuery next(QStringLiteral("trash"), nextNumber(subject));
            next.open();
            stored = next.fieldByName(QStringLiteral("MSEQ")).asInteger();
        }
        taken.close();
        // The insert selects :Stored in place of the key, so the row can come back under a
        // different number. Both the copy and the delete match the number together with
        // Deleted_at, so they act only on the latest copy.
        const QString rest = columns.mid(1).join(QLatin1Char(','));
        SqlQuery back(QStringLiteral("trash"),
                      QStringLiteral("insert into %1 (%2,%3) select :Stored, %3 from %4 where %2 = :Num and "
                                     "Deleted_at = :At")
                          .arg(tableOf(subject), key, rest, trashOf(subject)));
        back.setInteger(QStringLiteral("Stored"), stored);
        back.setInteger(QStringLiteral("Num"), number);
        back.setText(QStringLiteral("At"), at);
        back.execSql();
        SqlQuery gone(QStringLiteral("trash"),
                      QStringLiteral("delete from %1 where %2 = :Num and Deleted_at = :At").arg(trashOf(subject), key));
        gone.setInteger(QStringLiteral("Num"), number);
        gone.setText(QStringLiteral("At"), at);
        gone.execSql();
        return stored;
    });
}

int empty()
{
    // No condition and no parameter: every row of both trash tables is deleted.
    return database::inWriteTransaction([] { return removeWhere(QString(), QString(), QString()); });
}

int purge(const QDate &today)
{
    // When the database is closed or read-only, nothing is removed and nothing is locked.
    if (!database::isOpen() || database::readOnly())
        return 0;
    // The cutoff is a bare date, and Deleted_at is compared with it as text. A row deleted on the
    // cutoff day itself sorts after the bare date because its text is longer, so it is kept; only
    // rows from earlier days go. With kKeptDays 30, a row deleted 31 days ago is removed and one
    // deleted 30 days ago is kept.
    const QString oldest = today.addDays(-kKeptDays).toString(QStringLiteral("yyyy-MM-dd"));
    const QString condition = QStringLiteral(" where Deleted_at < :Oldest");
    // Looked at first without the write lock: most starts find nothing to remove, and need not wait
    // for another desk's save.
    int due = 0;
    for (Subject s : {Subject::Listings, Subject::Customers}) {
        if (!hasTrash(s))
            continue;
        SqlQuery q(QStringLiteral("trash"), QStringLiteral("select count(*) cnt from %1").arg(trashOf(s)) + condition);
        q.setText(QStringLiteral("Oldest"), oldest);
        q.open();
        due += int(q.fieldByName(QStringLiteral("cnt")).asInteger());
        q.close();
    }
    if (due == 0)
        return 0;
    // removeWhere counts again inside the transaction, so the returned total is what was actually
    // deleted, not the due count taken beforehand.
    return database::inWriteTransaction([&] { return removeWhere(condition, QStringLiteral("Oldest"), oldest); });
}

QString nextNumber(Subject subject)
{
    const QString key = keyOf(subject);
    // Customers always take MAX+1 of their own table, so a number sitting in the trash can be
    // handed out again; restore handles that case.
    if (subject == Subject::Customers || !hasTrash(subject))
        return QStringLiteral("select MAX(%1)+1 MSEQ from %2").arg(key, tableOf(subject));
    // MAX ignores a null row, so an empty trash does not hide the table's maximum. For example, a
    // table maximum of 120 and a trash maximum of 125 give 126.
    return QStringLiteral("select MAX(n)+1 MSEQ from (select MAX(%1) n from %2 union all select MAX(%1) n from %3) t")
        .arg(key, tableOf(subject), trashOf(subject));
}

} // namespace trash
