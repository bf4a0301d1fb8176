/*
 * Reads and writes the Scedule table through queries built by prepared() and run by run(), which
 * turn any engine refusal into DbError. Reads go through readAll, which executes the query, maps
 * each row by column position in kColumns order and finishes the query. Writes run inside
 * database::inWriteTransaction, or, for save(), inside guardedsave::run after the stored row is
 * read back. contractDays reads mamul_table instead and turns each listing into up to two calendar
 * entries.
 */
#include "data/schedule_store.h"

#include "data/database.h"
#include "data/db_error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// Dates are stored as ISO text (yyyy-MM-dd), so that they compare and sort as dates.
QString dateText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QDate dateOf(const QVariant &value)
{
    // A driver that hands back a real date is used as is; text keeps only its first ten
    // characters, so a stored date with a time after it still reads as its day.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QSqlQuery prepared(const QString &sql)
{
    QSqlQuery q(database::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    return q;
}

void run(QSqlQuery &q)
{
    if (!q.exec())
        throw DbError(q.lastError().text());
}

const QString kColumns = QStringLiteral("SCode, SDate, Title, Memo, ACheck, Type");

Appointment readAppointment(const QSqlQuery &q)
{
    Appointment a;
    // Positions follow kColumns, from 0 for SCode to 5 for Type.
    a.code = q.value(0).toInt();
    a.date = dateOf(q.value(1));
    a.title = q.value(2).toString();
    a.memo = q.value(3).toString();
    a.holiday = q.value(4).toBool();
    a.kind = q.value(5).toInt();
    return a;
}

QList<Appointment> readAll(QSqlQuery &q)
{
    run(q);
    QList<Appointment> out;
    while (q.next())
        out << readAppointment(q);
    q.finish();
    return out;
}

void bindValues(QSqlQuery &q, const Appointment &a)
{
    q.bindValue(QStringLiteral(":SDate"), dateText(a.date));
    q.bindValue(QStringLiteral(":Title"), a.title);
    q.bindValue(QStringLiteral(":Memo"), a.memo);
    q.bindValue(QStringLiteral(":ACheck"), a.holiday ? 1 : 0);
    q.bindValue(QStringLiteral(":Type"), a.kind);
}

} // namespace

const QStringList &Appointment::kindNames()
{
    static const QStringList names = {QStringLiteral("계약"), QStringLiteral("중도금"), QStringLiteral("잔금"),
                                      QStringLiteral("이사"), QStringLiteral("기타")};
    return names;
}

QString Appointment::kindName(int kind)
{
    return kindNames().value(kind, kindNames().last());
}

QList<Appointment> ScheduleStore::between(const QDate &from, const QDate &to) const
{
    QSqlQuery q = prepared(QStringLiteral("select %1 from Scedule where SDate >= :From and SDate <= :To "
                                          "order by SDate, SCode")
                               .arg(kColumns));
    // Both limits are ISO text, so the comparison is textual. The upper one is the day's text
    // followed by '~', which sorts after that text followed by a space or 'T' and a time, yet
    // before the next day's text.
    q.bindValue(QStringLiteral(":From"), dateText(from));
    // A stored date with a time after it still belongs to its day.
    q.bindValue(QStringLiteral(":To"), dateText(to) + QStringLiteral("~"));
    return readAll(q);
}

QList<Appointment> ScheduleStore::month(int year, int month) const
{
    const QDate first(year, month, 1);
    // The last day is the first plus the month's length less one, so a 30-day month ends on its
    // 30th.
    return between(first, first.addDays(first.daysInMonth() - 1));
}

QList<Appointment> ScheduleStore::day(const QDate &date) const
{
    return between(date, date);
}

std::optional<Appointment> ScheduleStore::find(int code) const
{
    QSqlQuery q = prepared(QStringLiteral("select %1 from Scedule where SCode = :SCode").arg(kColumns));
    q.bindValue(QStringLiteral(":SCode"), code);
    const QList<Appointment> rows = readAll(q);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int ScheduleStore::nextCode() const
{
    QSqlQuery q = prepared(QStringLiteral("select MAX(SCode)+1 MSEQ from Scedule"));
    run(q);
    // MAX over an empty table yields one row holding NULL, which becomes 1.
    const QVariant next = q.next() ? q.value(0) : QVariant();
    q.finish();
    return next.isNull() ? 1 : next.toInt();
}

int ScheduleStore::add(const Appointment &appointment) const
{
    return database::inWriteTransaction([&] {
        // The number is drawn and used within the same write transaction, so it reads the table as
        // the insert will find it.
        const int code = nextCode();
        QSqlQuery q = prepared(QStringLiteral("insert into Scedule (SCode, SDate, Title, Memo, ACheck, Type) "
                                              "values (:SCode, :SDate, :Title, :Memo, :ACheck, :Type)"));
        q.bindValue(QStringLiteral(":SCode"), code);
        bindValues(q, appointment);
        run(q);
        return code;
    });
}

// Rewrites the row inside the write transaction the caller holds.
static bool rewrite(const Appointment &appointment)
{
    QSqlQuery q = prepared(QStringLiteral("update Scedule set SDate = :SDate, Title = :Title, Memo = :Memo, "
                                          "ACheck = :ACheck, Type = :Type where SCode = :SCode"));
    bindValues(q, appointment);
    q.bindValue(QStringLiteral(":SCode"), appointment.code);
    run(q);
    // No affected row means the SCode is gone, which update() returns as false.
    return q.numRowsAffected() > 0;
}

bool ScheduleStore::update(const Appointment &appointment) const
{
    return database::inWriteTransaction([&] { return rewrite(appointment); });
}

GuardedSave<Appointment> ScheduleStore::save(const Appointment &appointment, const Appointment *asOpened) const
{
    // The stored row is read by find(). When asOpened is given, that row must still equal it field
    // by field for rewrite() to run; with no asOpened, no comparison is passed.
    return guardedsave::run<Appointment>([&] { return find(appointment.code); },
                                         asOpened ? std::function<bool(const Appointment &)>(
                                                        [asOpened](const Appointment &now) { return now == *asOpened; })
                                                  : nullptr,
                                         [&] { return rewrite(appointment); });
}

bool ScheduleStore::remove(int code) const
{
    return database::inWriteTransaction([&] {
        QSqlQuery q = prepared(QStringLiteral("delete from Scedule where SCode = :SCode"));
        q.bindValue(QStringLiteral(":SCode"), code);
        run(q);
        return q.numRowsAffected() > 0;
    });
}

QList<ContractDay> ScheduleStore::contractDays(const QDate &from, const QDate &to) const
{
    QSqlQuery q = prepared(QStringLiteral(
        "select Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Addr_number, Bld_nme, "
        "Cont_date, Cont_end_date from mamul_table where Obj_state = :State and "
        // Requests are rows of their own kinds; they have no contract to follow.
        "Obj_kind not in ('매수', '임차', '매매', '임대', '교환') and "
        "((Cont_date >= :From1 and Cont_date <= :To1) or (Cont_end_date >= :From2 and Cont_end_date <= :To2)) "
        "order by Id_seq"));
    // Each date limit is bound under two names, because each named placeholder appears once in the
    // statement and both date columns need the range.
    q.bindValue(QStringLiteral(":State"), QStringLiteral("계약"));
    for (const char *n : {":From1", ":From2"})
        q.bindValue(QString::fromLatin1(n), dateText(from));
    for (const char *n : {":To1", ":To2"})
        q.bindValue(QString::fromLatin1(n), dateText(to) + QStringLiteral("~"));
    run(q);
    QList<ContractDay> out;
    while (q.next()) {
        ContractDay c;
        c.idSeq = q.value(0).toLongLong();
        c.objKind = q.value(1).toString();
        c.deal = q.value(2).toString();
        // The address as the lists show it: 시/도, 구/시/군, 읍/면/동 and the lot number.
        c.address =
            QStringList{q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString()}
                .join(QLatin1Char(' '))
                .simplified();
        c.building = q.value(7).toString();
        // A listing matched by one date may have the other outside the range or unreadable, so
        // Cont_date and Cont_end_date are each checked again. A listing that starts and ends
        // within the range yields two entries, the start first.
        for (int column : {8, 9}) {
            const QDate day = dateOf(q.value(column));
            if (!day.isValid() || day < from || day > to)
                continue;
            c.date = day;
            c.ends = column == 9;
            out << c;
        }
    }
    q.finish();
    // A stable sort by day keeps, among entries of the same day, the Id_seq order and a listing's
    // start before its end.
    std::stable_sort(out.begin(), out.end(),
                     [](const ContractDay &a, const ContractDay &b) { return a.date < b.date; });
    return out;
}

int ScheduleStore::rowsOn(const QDate &date) const
{
    // Counts both lists, so it runs the two queries in full.
    return int(day(date).size() + contractDays(date, date).size());
}
