/*
 * Finds stored listings and customers that look like a new one, and builds the text keys by which
 * rows are compared. A listing key joins the trimmed key columns with a control-character
 * separator; a customer key joins the name with one trimmed phone. The find functions narrow the
 * rows in SQL, compare keys in code and return the lowest-numbered match. The stored*Keys
 * functions read every row once into a set, so many rows can be tested without a query each, and
 * the question functions turn a match into the prompt text.
 */
#include "data/look_alike.h"

#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/sql_query.h"

#include <QSqlError>
#include <QSqlQuery>

namespace lookalike {

namespace {

// A control character keeps the parts apart in a joined key, so ("ab", "c") and ("a", "bc") give
// different keys.
const QChar kSeparator(0x1f);

// The order matters: storedCustomerKeys reads these columns by position after Cname.
const QStringList &phoneColumns()
{
    static const QStringList cols = {QStringLiteral("Cphone"), QStringLiteral("Chandphone"), QStringLiteral("Cophone")};
    return cols;
}

// Every row of a select on the write connection (inside the caller's transaction, if any), read
// forward once.
void eachRow(const QString &sql, const std::function<void(const QSqlQuery &)> &row)
{
    // The query is forward-only because each row is read once. An error while stepping shows only
    // in lastError after next() returns false, which is why lastError is checked again after the
    // loop.
    QSqlQuery q(database::connection());
    q.setForwardOnly(true);
    if (!q.exec(database::translate(sql)))
        throw DbError::fromEngine(q.lastError());
    while (q.next())
        row(q);
    if (q.lastError().isValid())
        throw DbError::fromEngine(q.lastError());
}

} // namespace

const QStringList &listingKeyColumns()
{
    static const QStringList cols = {QStringLiteral("Add_city"), QStringLiteral("Add_district"),
                                     QStringLiteral("Add_town"), QStringLiteral("Addr_number"),
                                     QStringLiteral("Bld_nme"),  QStringLiteral("Bld_degree"),
                                     QStringLiteral("Bld_num"),  QStringLiteral("Obj_kubun1")};
    return cols;
}

QString listingKey(const std::function<QString(const QString &)> &value)
{
    // An empty key tells callers to skip the row, and findListing returns nothing for it.
    if (value(QStringLiteral("Obj_kubun1")).trimmed() == u"매수임차")
        return QString();
    QStringList parts;
    for (const QString &c : listingKeyColumns())
        parts << value(c).trimmed();
    // Eight parts always give seven separators, so a listing whose values are all blank still has
    // a non-empty key and is not taken for a request.
    return parts.join(kSeparator);
}

QString listingKey(const mamulRecord &rec)
{
    return listingKey([&rec](const QString &c) { return rec[c]; });
}

std::optional<Found> findListing(const mamulRecord &rec)
{
    const QString key = listingKey(rec);
    if (key.isEmpty())
        return std::nullopt;
    // The engine passes over the rows that cannot be alike (those that do not even hold the values);
    // the rest are compared as the import compares them.
    QStringList where;
    const QStringList narrowing = {QStringLiteral("Obj_kubun1"), QStringLiteral("Add_town"), QStringLiteral("Bld_nme"),
                                   QStringLiteral("Bld_num")};
    // Each narrowing column must contain the trimmed typed value. An empty needle matches every
    // text, so a blank typed value narrows nothing, and coalesce turns NULL into empty text so
    // such rows still match it.
    for (const QString &c : narrowing)
        where << dialect::containsText(QStringLiteral("coalesce(%1,'')").arg(c), QLatin1Char(':') + c);
    SqlQuery q(QStringLiteral("lookalike"),
               QStringLiteral("select Id_seq, Obj_state, %1 from mamul_table where %2 "
                              "order by Id_seq")
                   .arg(listingKeyColumns().join(QLatin1Char(',')), where.join(QStringLiteral(" and "))));
    for (const QString &c : narrowing)
        q.setText(c, dialect::clean(rec[c].trimmed()));
    std::optional<Found> found;
    // Rows come in Id_seq order and the loop stops at the first full key match, so the lowest
    // number wins. A row that only contained a value is dropped here; for example, 호 "101" is
    // found inside "1101" by the SQL but fails the key comparison.
    for (q.open(); !q.eof() && !found; q.next()) {
        if (listingKey([&q](const QString &c) { return q.fieldByName(c).asString(); }) == key)
            found = Found{q.fieldByName(QStringLiteral("Id_seq")).asInteger(),
                          q.fieldByName(QStringLiteral("Obj_state")).asString().trimmed()};
    }
    q.close();
    return found;
}

QSet<QString> storedListingKeys()
{
    QSet<QString> keys;
    const QStringList &cols = listingKeyColumns();
    // coalesce keeps rows whose Obj_kubun1 is NULL, which `<>` alone would leave out.
    eachRow(QStringLiteral("select %1 from mamul_table where coalesce(Obj_kubun1,'') <> '매수임차'")
                .arg(cols.join(QLatin1Char(','))),
            [&](const QSqlQuery &q) {
                // Columns are read by their position in the select, which lists them in
                // listingKeyColumns order.
                keys.insert(listingKey([&](const QString &c) { return q.value(int(cols.indexOf(c))).toString(); }));
            });
    return keys;
}

QStringList customerKeys(const QString &name, const QStringList &phones)
{
    // The name is used as typed while phones are trimmed. For example, name "N" with phones " 1 ",
    // "" and "1" gives the single key "N", separator, "1".
    QStringList keys;
    if (name.trimmed().isEmpty())
        return keys;
    for (const QString &phone : phones)
        if (!phone.trimmed().isEmpty())
            keys << name + kSeparator + phone.trimmed();
    keys.removeDuplicates();
    return keys;
}

std::optional<Found> findCustomer(const QString &name, const QStringList &phones)
{
    const QStringList wanted = customerKeys(name, phones);
    if (wanted.isEmpty())
        return std::nullopt;
    // Only rows with exactly this name are read; their phones are then compared in code.
    SqlQuery q(QStringLiteral("lookalike"),
               QStringLiteral("select Num, %1 from cust_table where Cname = :Cname order by Num")
                   .arg(phoneColumns().join(QLatin1Char(','))));
    q.setText(QStringLiteral("Cname"), dialect::clean(name));
    std::optional<Found> found;
    for (q.open(); !q.eof() && !found; q.next()) {
        for (const QString &c : phoneColumns()) {
            const QString phone = q.fieldByName(c).asString().trimmed();
            if (!phone.isEmpty() && wanted.contains(name + kSeparator + phone)) {
                // The first phone column that matches ends this row, and the first row found ends
                // the loop.
                found = Found{q.fieldByName(QStringLiteral("Num")).asInteger(), name + QLatin1Char(' ') + phone};
                break;
            }
        }
    }
    q.close();
    return found;
}

QSet<QString> storedCustomerKeys()
{
    QSet<QString> keys;
    eachRow(QStringLiteral("select Cname, %1 from cust_table").arg(phoneColumns().join(QLatin1Char(','))),
            [&](const QSqlQuery &q) {
                QStringList phones;
                // Phones sit at positions 1 to 3, after Cname at position 0.
                for (int i = 1; i <= phoneColumns().size(); ++i)
                    phones << q.value(i).toString();
                for (const QString &k : customerKeys(q.value(0).toString(), phones))
                    keys.insert(k);
            });
    return keys;
}

QString listingQuestion(const Found &found)
{
    // The number fills %1 first and the detail fills %2 last, so text in the detail is never taken
    // as a marker.
    return QStringLiteral("같은 매물이 이미 있습니다 (번호 %1, %2). 그래도 저장하시겠습니까?")
        .arg(found.number)
        .arg(found.detail.isEmpty() ? QStringLiteral("상태 없음") : found.detail);
}

QString customerQuestion(const Found &found)
{
    return QStringLiteral("같은 고객이 이미 있습니다 (번호 %1, %2). 그래도 저장하시겠습니까?")
        .arg(found.number)
        .arg(found.detail);
}

} // namespace lookalike
