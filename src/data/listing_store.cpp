/*
 * Reads, checks and writes rows of mamul_table through SqlQuery, with every value bound as a
 * parameter. Each column gets a binding kind (integer, money, float, memo or text) from a fixed
 * table of names. storedValue converts the record's text by that kind and throws DbError before
 * any statement runs, and requireFits holds texts to the column byte limits. insert, update and
 * updateColumns build on these two. save wraps an update in guardedsave::run; insertNew draws
 * MAX+1 and inserts in one write transaction; BatchInsert keeps a running number and one prepared
 * RowInserter for many rows inside the caller's transaction.
 */
#include "data/listing_store.h"

#include "data/column_limits.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/row_inserter.h"
#include "data/sql_query.h"
#include "data/trash_store.h"

#include <QHash>
#include <QSqlError>
#include <cmath>

namespace listingstore {

// Copies every column of the row into the record as text, matching by name; a column missing from
// the result throws. With no row the record stays empty, which callers test with isEmpty().
mamulRecord read(qint64 idSeq)
{
    mamulRecord rec;
    SqlQuery procQry(QStringLiteral("procQry"));
    procQry.setSql(QStringLiteral("select * from mamul_table.db where Id_seq = :Id_seq"));
    procQry.setInteger(QStringLiteral("Id_seq"), idSeq);
    procQry.open();
    if (!procQry.eof()) {
        const QSqlRecord row = procQry.record();
        for (int i = 0; i < mamulRecord::kColumns; ++i) {
            const int at = row.indexOf(mamulRecord::columns().at(i));
            if (at < 0)
                throw DbError(QStringLiteral("Field '%1' not found").arg(mamulRecord::columns().at(i)));
            rec[i] = SqlField(row.value(at)).asString();
        }
    }
    procQry.close();
    return rec;
}

namespace {

enum class Binding { Integer, Float, Money, Memo, Text };

// Any column not named here is bound as text. Names are lowered before the lookup, so the case of
// the caller's spelling does not matter.
Binding bindingOf(const QString &column)
{
    static const QHash<QString, Binding> special = [] {
        QHash<QString, Binding> h;
        h.insert(QStringLiteral("id_seq"), Binding::Integer);
        for (const char *c : {"Gnd_png", "Gnd_area", "Gnd_gnd", "N1", "Elect"})
            h.insert(QString::fromLatin1(c).toLower(), Binding::Float);
        for (const char *c :
             {"Sales_amt", "Move_into_amt", "Land_amt", "Warrenty_amt", "Monthly_amt", "Premium_amt", "Pyeong_amt",
              "Official_amt", "Divide_amt", "Divide_pi_amt", "Payment_amt", "Nonpayment_amt"})
            h.insert(QString::fromLatin1(c).toLower(), Binding::Money);
        h.insert(QStringLiteral("spec"), Binding::Memo);
        return h;
    }();
    return special.value(column.toLower(), Binding::Text);
}

// Whole numbers as the amount inputs give them: blanks around them and thousands separators are
// accepted, anything else (a decimal point, letters) is refused.
bool toWhole(const QString &text, qint64 *out)
{
    // For example, " 1,200 " becomes "1200" and then 1200, and an empty text stores 0. "12.5"
    // fails. Commas are removed wherever they stand, so "1,2,3" reads as 123.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    *out = t.toLongLong(&ok);
    return ok;
}

bool toFloat(const QString &text, double *out)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    *out = t.toDouble(&ok);
    // A result that is not finite is refused, as is a text that does not parse.
    return ok && std::isfinite(*out);
}

// The binding of the record's column at `i`, looked up once for all columns.
Binding bindingAt(int i)
{
    // Built in the record's column order, so the index i here is the same as the record's field
    // index.
    static const QList<Binding> bindings = [] {
        QList<Binding> b;
        for (const QString &c : mamulRecord::columns())
            b << bindingOf(c);
        return b;
    }();
    return bindings.at(i);
}

} // namespace

// The value the record's column at `i` stores for a text; throws DbError naming the column when a
// number would not convert.
static QVariant storedValue(int i, const QString &value)
{
    const QString &name = mamulRecord::columns().at(i);
    switch (bindingAt(i)) {
    case Binding::Integer:
    case Binding::Money: {
        qint64 v = 0;
        if (!toWhole(value, &v))
            throw DbError(
                QStringLiteral(
                    "'%1'은(는) 올바른 정수가 아닙니다. (%2)\n금액과 번호는 소수점 없는 숫자로 입력해 주십시오.")
                    .arg(value, name));
        // Integer and money columns share the whole-number rule. An empty text stores 0, not NULL.
        return v;
    }
    case Binding::Float: {
        double v = 0;
        if (!toFloat(value, &v))
            throw DbError(QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다. (%2)").arg(value, name));
        return v;
    }
    case Binding::Memo:
    case Binding::Text:
        break;
    }
    // A null text would reach the engine as NULL.
    const QString text = dialect::clean(value);
    return text.isNull() ? QStringLiteral("") : text;
}

// Refuses a text longer than its column keeps (the one limit the windows and the import hold it to).
// A value the row already holds passes, so a listing stored under an older limit can still be saved.
static void requireFits(const mamulRecord &rec, const mamulRecord *stored = nullptr, const QList<int> *only = nullptr)
{
    // With `only`, columns outside it are skipped. With a non-empty `stored`, values that equal
    // the stored ones pass unchecked; an empty `stored` (no such row) means every value is
    // checked.
    for (int i = 0; i < mamulRecord::kColumns; ++i) {
        if (only && !only->contains(i))
            continue;
        if (stored && !stored->isEmpty() && (*stored)[i] == rec[i])
            continue;
        const QString &name = mamulRecord::columns().at(i);
        // tooLong gives the message to show, or an empty text when the value fits.
        const QString why = limits::tooLong(name, rec[i], limits::maxBytes(QStringLiteral("mamul_table"), name));
        if (!why.isEmpty())
            throw DbError(why);
    }
}

static void bindListing(SqlQuery &q, const mamulRecord &rec, const QList<int> *only = nullptr)
{
    // Check every number first, so that a bad value leaves the table as it was.
    const int count = only ? int(only->size()) : mamulRecord::kColumns;
    // With `only`, k walks the listed indexes (for {0, 7}, it binds Id_seq and column 7);
    // otherwise k is the column index itself. storedValue throws on the first bad number, before
    // the caller reaches execSql.
    for (int k = 0; k < count; ++k) {
        const int i = only ? only->at(k) : k;
        const QString &name = mamulRecord::columns().at(i);
        const QVariant v = storedValue(i, rec[i]);
        switch (bindingAt(i)) {
        case Binding::Integer:
            q.setInteger(name, v.toLongLong());
            break;
        case Binding::Money:
            q.setMoney(name, v.toLongLong());
            break;
        case Binding::Float:
            q.setFloat(name, v.toDouble());
            break;
        case Binding::Memo:
            q.setMemo(name, v.toString());
            break;
        case Binding::Text:
            q.setText(name, v.toString());
            break;
        }
    }
}

// Built once, with one named parameter per column that carries the column's own name, so the names
// bindListing binds match this statement.
static QString insertStatement()
{
    static const QString sql = [] {
        QStringList params;
        for (const QString &c : mamulRecord::columns())
            params << QLatin1Char(':') + c;
        return QStringLiteral("insert into mamul_table.db (%1) values (%2)")
            .arg(mamulRecord::columns().join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    }();
    return sql;
}

static QString updateStatement()
{
    static const QString sql = [] {
        QStringList sets;
        // mid(1) leaves Id_seq (column 0) out of the set list; bindListing still binds it, for the
        // where clause.
        for (const QString &c : mamulRecord::columns().mid(1))
            sets << QStringLiteral("%1 = :%1").arg(c);
        return QStringLiteral("update mamul_table.db set %1 where Id_seq = :Id_seq")
            .arg(sets.join(QStringLiteral(", ")));
    }();
    return sql;
}

void insert(const mamulRecord &rec)
{
    requireFits(rec);
    SqlQuery procQry(QStringLiteral("procQry"));
    procQry.setSql(insertStatement());
    procQry.clearParams();
    bindListing(procQry, rec);
    procQry.execSql();
}

bool update(const mamulRecord &rec)
{
    // The stored row is read first so that requireFits lets through values the row already holds.
    // If the row is gone, read gives an empty record and every value is checked.
    const mamulRecord stored = read(rec[0].toLongLong());
    requireFits(rec, &stored);
    SqlQuery procQry(QStringLiteral("procQry"));
    procQry.setSql(updateStatement());
    procQry.clearParams();
    bindListing(procQry, rec);
    procQry.execSql();
    // Zero rows affected means no row had this Id_seq.
    return procQry.rowsAffected() > 0;
}

bool updateColumns(const mamulRecord &rec, const QStringList &columns)
{
    // Id_seq is always bound for the where clause. Id_seq itself and repeated names in `columns`
    // are skipped so that each column is set once; for example, {"spec", "SPEC", "Id_seq"} binds 0
    // and the index of spec.
    QList<int> bound{0}; // Id_seq
    QStringList sets;
    for (const QString &c : columns) {
        const int i = mamulRecord::indexOf(c);
        if (i < 0)
            throw DbError(QStringLiteral("Field '%1' not found").arg(c));
        if (i == 0 || bound.contains(i))
            continue;
        bound << i;
        sets << QStringLiteral("%1 = :%1").arg(mamulRecord::columns().at(i));
    }
    const mamulRecord stored = read(rec[0].toLongLong());
    // With nothing to set, no statement is run and the result only reports whether the row exists.
    if (sets.isEmpty())
        return !stored.isEmpty();
    requireFits(rec, &stored, &bound);
    SqlQuery procQry(QStringLiteral("procQry"));
    procQry.setSql(
        QStringLiteral("update mamul_table.db set %1 where Id_seq = :Id_seq").arg(sets.join(QStringLiteral(", "))));
    procQry.clearParams();
    bindListing(procQry, rec, &bound);
    procQry.execSql();
    return procQry.rowsAffected() > 0;
}

GuardedSave<mamulRecord> save(const mamulRecord &rec, const mamulRecord *asOpened, const QStringList &columns,
                              const std::function<bool()> &write)
{
    // The names are resolved before the transaction starts, so an unknown column throws before any
    // write transaction is opened.
    QList<int> compared;
    for (const QString &c : columns) {
        const int i = mamulRecord::indexOf(c);
        if (i < 0)
            throw DbError(QStringLiteral("Field '%1' not found").arg(c));
        compared << i;
    }
    const qint64 id = rec[0].toLongLong();
    return guardedsave::run<mamulRecord>(
        [id]() -> std::optional<mamulRecord> {
            mamulRecord now = read(id);
            return now.isEmpty() ? std::nullopt : std::optional(now);
        },
        asOpened ? std::function<bool(const mamulRecord &)>([&](const mamulRecord &now) {
            if (compared.isEmpty())
                return now == *asOpened;
            for (int i : compared)
                if (now[i] != (*asOpened)[i])
                    return false;
            return true;
        })
                 : nullptr,
        [&] {
            if (write)
                return write();
            return columns.isEmpty() ? update(rec) : updateColumns(rec, columns);
        });
}

bool remove(qint64 idSeq, const QDate &deletedOn)
{
    // The row goes through trash::move rather than being deleted here; an invalid or default date
    // becomes today.
    return trash::move(trash::Subject::Listings, idSeq, deletedOn.isValid() ? deletedOn : QDate::currentDate());
}

qint64 insertNew(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber)
{
    // Check the numbers and lengths before taking the write lock, so a bad value never costs a number.
    {
        requireFits(rec);
        // A query with no statement serves only to run bindListing's conversions, and it is never
        // executed.
        SqlQuery check;
        bindListing(check, rec);
    }
    return database::inWriteTransaction([&] {
        // The number is drawn inside the transaction, so no other writer can draw it before
        // insert() stores the row. An empty MSEQ gives 1.
        SqlQuery next(QStringLiteral("getMAXQry"), trash::nextNumber(trash::Subject::Listings));
        next.open();
        const QString drawn = next.fieldByName(QStringLiteral("MSEQ")).asString();
        next.close();
        const QString id = drawn.isEmpty() ? QStringLiteral("1") : drawn;
        // rec is changed in place so the caller sees the number. withNumber may change other
        // fields too, and insert() checks the lengths again after it runs.
        rec[0] = id;
        if (withNumber)
            withNumber(rec);
        insert(rec);
        return id.toLongLong();
    });
}

// Refuses to run outside a write transaction, because only the caller's lock keeps the drawn
// number from other writers. The number is drawn once; each later number comes from m_next.
BatchInsert::BatchInsert()
{
    if (!database::inWrite())
        throw DbError(QStringLiteral("BatchInsert outside a write transaction"));
    SqlQuery next(QStringLiteral("getMAXQry"), trash::nextNumber(trash::Subject::Listings));
    next.open();
    const QString drawn = next.fieldByName(QStringLiteral("MSEQ")).asString();
    next.close();
    m_next = drawn.isEmpty() ? 1 : drawn.toLongLong();
    // One RowInserter covers every column in record order, so insert() sets values by the same
    // index as the record.
    m_insert = std::make_unique<RowInserter>(QStringLiteral("mamul_table.db"), mamulRecord::columns());
}

BatchInsert::~BatchInsert() = default;

qint64 BatchInsert::insert(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber)
{
    // Numbers run on from the one drawn: if MSEQ was 41, three rows get 41, 42 and 43. m_next
    // advances only after exec() returns, so a row that throws does not use up a number.
    rec[0] = QString::number(m_next);
    if (withNumber)
        withNumber(rec);
    requireFits(rec);
    // A bad number throws before exec(), so nothing of this row is stored. Money is bound with
    // setInteger here, as a whole number.
    for (int i = 0; i < mamulRecord::kColumns; ++i) {
        const QVariant v = storedValue(i, rec[i]);
        switch (bindingAt(i)) {
        case Binding::Integer:
        case Binding::Money:
            m_insert->setInteger(i, v.toLongLong());
            break;
        case Binding::Float:
            m_insert->setFloat(i, v.toDouble());
            break;
        case Binding::Memo:
        case Binding::Text:
            m_insert->setText(i, v.toString());
            break;
        }
    }
    m_insert->exec();
    return m_next++;
}

// Runs the same length and number checks as an insert without touching the database. The converted
// values are thrown away.
void check(const mamulRecord &rec)
{
    requireFits(rec);
    for (int i = 0; i < mamulRecord::kColumns; ++i)
        storedValue(i, rec[i]);
}

} // namespace listingstore
