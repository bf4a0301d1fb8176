/*
 * Reads and writes rows of cust_table through SqlQuery: single inserts, updates, a guarded save,
 * moving a row to the trash, reading a row, searching by name and a bulk inserter. Before any text
 * is written, requireFits checks it against limits::maxBytes, and each value goes through
 * dialect::clean before it is bound. A new Num is read from the MSEQ field of
 * dialect::nextNumber's query, with 1 when that field is null. That read must share a write
 * transaction with the insert that uses the number.
 */
#include "data/customer_store.h"

#include "data/column_limits.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/sql_query.h"
#include "data/trash_store.h"

#include <QSqlError>

namespace customerstore {

const QStringList &customerColumns()
{
    // The twenty columns are listed in a fixed order, used for binding, for the update's SET list
    // and for the guarded save's comparison. Num is not among them.
    static const QStringList cols = {
        QStringLiteral("Cname"),        QStringLiteral("CCompany"),        QStringLiteral("CGwange"),
        QStringLiteral("Cbuseo"),       QStringLiteral("Cgikchek"),        QStringLiteral("Chandphone"),
        QStringLiteral("Cphone"),       QStringLiteral("Cophone"),         QStringLiteral("Cfax"),
        QStringLiteral("Chomepage"),    QStringLiteral("Caddr"),           QStringLiteral("Cbld_type"),
        QStringLiteral("Cliving_type"), QStringLiteral("Cmove_into_date"), QStringLiteral("Cmove_out_date"),
        QStringLiteral("Oname"),        QStringLiteral("Ophone"),          QStringLiteral("Ohandphone"),
        QStringLiteral("OEmail"),       QStringLiteral("CMemo"),
    };
    return cols;
}

// Refuses a text longer than its column keeps; a value the row already holds passes.
static void requireFits(const CustomerValues &values, const std::optional<CustomerValues> &stored = std::nullopt,
                        const QStringList &columns = customerColumns())
{
    for (const QString &c : columns) {
        const QString value = values.value(c);
        // A column that is unchanged from the stored row is skipped, so a row that already holds
        // an over-long text can still be saved as long as that text is not edited.
        if (stored && stored->value(c) == value)
            continue;
        const QString why = limits::tooLong(c, value, limits::maxBytes(QStringLiteral("cust_table"), c));
        if (!why.isEmpty())
            throw DbError(why);
    }
}

static void bindValues(SqlQuery &q, const CustomerValues &values)
{
    // Every column is bound, even one missing from values, so an update overwrites every column
    // with whatever values.value returns for it.
    for (const QString &c : customerColumns())
        q.setText(c, dialect::clean(values.value(c)));
}

qint64 insertNew(const CustomerValues &values)
{
    // The length check runs before the transaction is opened, so an over-long text never starts a
    // write.
    requireFits(values);
    QStringList params;
    for (const QString &c : customerColumns())
        params << QLatin1Char(':') + c;
    // The number and the row that uses it are written together, so two offices on one data folder
    // cannot both take the same number.
    return database::inWriteTransaction([&] {
        SqlQuery next(QStringLiteral("getCustMAXQry"),
                      dialect::nextNumber(QStringLiteral("cust_table"), QStringLiteral("Num")));
        next.open();
        // A null MSEQ gives 1, so the first customer gets number 1.
        const qint64 num = next.fieldByName(QStringLiteral("MSEQ")).isNull()
                               ? 1
                               : next.fieldByName(QStringLiteral("MSEQ")).asInteger();
        next.close();
        SqlQuery q(QStringLiteral("tbl_cust"),
                   QStringLiteral("insert into cust_table (Num,") + customerColumns().join(QLatin1Char(',')) +
                       QStringLiteral(") values (:Num,") + params.join(QLatin1Char(',')) + QLatin1Char(')'));
        q.setInteger(QStringLiteral("Num"), num);
        bindValues(q, values);
        q.execSql();
        return num;
    });
}

bool update(qint64 num, const CustomerValues &values)
{
    // The current row is read first so that untouched values pass. When the row is gone,
    // readEdited returns nullopt, every column is checked, and the update then affects no row.
    requireFits(values, readEdited(num));
    QStringList sets;
    for (const QString &c : customerColumns())
        sets << c + QStringLiteral(" = :") + c;
    SqlQuery q(QStringLiteral("tbl_cust"), QStringLiteral("update cust_table set ") + sets.join(QStringLiteral(", ")) +
                                               QStringLiteral(" where Num = :Num"));
    bindValues(q, values);
    q.setInteger(QStringLiteral("Num"), num);
    q.execSql();
    // Returns false when no row has this Num.
    return q.rowsAffected() > 0;
}

std::optional<CustomerValues> readEdited(qint64 num)
{
    SqlQuery q(QStringLiteral("custRow"), QStringLiteral("select * from cust_table.db where Num = :Num"));
    q.setInteger(QStringLiteral("Num"), num);
    q.open();
    if (q.eof())
        return std::nullopt;
    CustomerValues now;
    for (const QString &c : customerColumns())
        now.insert(c, q.fieldByName(c).asString());
    return now;
}

GuardedSave<CustomerValues> save(qint64 num, const CustomerValues &values, const CustomerValues *asOpened)
{
    // The reader, the optional check against asOpened and the write are handed to
    // guardedsave::run. When asOpened is null, no comparison function is passed.
    return guardedsave::run<CustomerValues>(
        [num] { return readEdited(num); },
        asOpened ? std::function<bool(const CustomerValues &)>([asOpened](const CustomerValues &now) {
            // Only the customer columns are compared; Num and any other column the row holds are
            // not.
            for (const QString &c : customerColumns())
                if (now.value(c) != asOpened->value(c))
                    return false;
            return true;
        })
                 : nullptr,
        [&] { return update(num, values); });
}

bool remove(qint64 num, const QDate &deletedOn)
{
    // An invalid date, such as a default QDate, falls back to today.
    return trash::move(trash::Subject::Customers, num, deletedOn.isValid() ? deletedOn : QDate::currentDate());
}

CustomerValues read(qint64 num)
{
    CustomerValues values;
    SqlQuery q(QStringLiteral("custRow"), QStringLiteral("select * from cust_table.db where Num = :Num"));
    q.setInteger(QStringLiteral("Num"), num);
    q.open();
    if (q.eof())
        return values;
    // Unlike readEdited, this returns every field the query yields, not only the customer columns,
    // and an empty result when the number has no row.
    for (const QString &column : q.fieldNames())
        values.insert(column, q.fieldByName(column).asString());
    return values;
}

QList<CustomerPick> findByName(const QString &part)
{
    QList<CustomerPick> found;
    // An empty search text returns nothing instead of matching every row.
    if (part.isEmpty())
        return found;
    SqlQuery q(QStringLiteral("qry_cust"), QStringLiteral("select Num,Cname,Cphone,Cophone,Chandphone from cust_table "
                                                          "where Cname like :Name") +
                                               dialect::likeEscape() + QStringLiteral(" order by Num"));
    // The value built by dialect::likeValue goes together with the escape clause appended from
    // dialect::likeEscape.
    q.setText(QStringLiteral("Name"), dialect::likeValue(part, dialect::Match::Contains));
    for (q.open(); !q.eof(); q.next())
        found.append(
            {q.fieldByName(QStringLiteral("Num")).asString(), q.fieldByName(QStringLiteral("Cname")).asString(),
             q.fieldByName(QStringLiteral("Cphone")).asString(), q.fieldByName(QStringLiteral("Cophone")).asString(),
             q.fieldByName(QStringLiteral("Chandphone")).asString()});
    return found;
}

BatchInsert::BatchInsert()
{
    // The constructor throws outside a write transaction. The number read here is only kept from
    // other writers until that transaction ends.
    if (!database::inWrite())
        throw DbError(QStringLiteral("BatchInsert outside a write transaction"));
    SqlQuery next(QStringLiteral("getCustMAXQry"),
                  dialect::nextNumber(QStringLiteral("cust_table"), QStringLiteral("Num")));
    next.open();
    m_next =
        next.fieldByName(QStringLiteral("MSEQ")).isNull() ? 1 : next.fieldByName(QStringLiteral("MSEQ")).asInteger();
    next.close();
    // The schema's first column is skipped, and Num is bound at index 0 ahead of the remaining
    // columns.
    m_columns = schema::columnNames(QStringLiteral("cust_table")).mid(1);
    m_insert =
        std::make_unique<RowInserter>(QStringLiteral("cust_table"), QStringList{QStringLiteral("Num")} + m_columns);
}

BatchInsert::~BatchInsert() = default;

qint64 BatchInsert::insert(const CustomerValues &values)
{
    // Each row is checked against every inserted column, with no stored row to exempt unchanged
    // values.
    requireFits(values, std::nullopt, m_columns);
    m_insert->setInteger(0, m_next);
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString text = dialect::clean(values.value(m_columns.at(i)));
        // A null text is bound as an empty string instead.
        m_insert->setText(i + 1, text.isNull() ? QStringLiteral("") : text);
    }
    m_insert->exec();
    // Post-increment: with MSEQ at 41, the first row gets 41 and the next row 42.
    return m_next++;
}

} // namespace customerstore
