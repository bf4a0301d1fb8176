#include "data/sql_query.h"

#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "data/server_link.h"

#include <QRegularExpression>
#include <QSqlError>
#include <cmath>

QString SqlField::asString() const
{
    if (m_value.isNull())
        return QString();
    if (m_value.typeId() == QMetaType::Double) {
        const double d = m_value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return m_value.toString();
}

qint64 SqlField::asInteger() const
{
    if (m_value.typeId() == QMetaType::Double)
        return qint64(m_value.toDouble());
    bool ok = false;
    const qint64 v = m_value.toLongLong(&ok);
    if (ok)
        return v;
    return qint64(m_value.toString().trimmed().toDouble());
}

double SqlField::asFloat() const
{
    return m_value.toDouble();
}

bool SqlField::asBoolean() const
{
    if (m_value.typeId() == QMetaType::QString) {
        const QString s = m_value.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes");
    }
    return m_value.toLongLong() != 0;
}

SqlQuery::SqlQuery(QString name, QString sql) : m_name(std::move(name))
{
    if (!sql.isEmpty())
        setSql(sql);
}

void SqlQuery::clearSql()
{
    close();
    m_lines.clear();
}

void SqlQuery::setSql(const QString &sql)
{
    clearSql();
    m_lines = sql.split(QLatin1Char('\n'));
}

void SqlQuery::addLine(const QString &line)
{
    close();
    m_lines << line;
}

// A null QString would reach the engine as NULL; text parameters always store text, empty or not,
// so that "= ''" and "like '%%'" still find a row whose text was left empty.
static QVariant textValue(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

void SqlQuery::setText(const QString &param, const QString &value)
{
    m_params.insert(param.toLower(), textValue(value));
}
void SqlQuery::setInteger(const QString &param, qint64 value)
{
    m_params.insert(param.toLower(), value);
}
void SqlQuery::setFloat(const QString &param, double value)
{
    m_params.insert(param.toLower(), value);
}
void SqlQuery::setMoney(const QString &param, qint64 value)
{
    m_params.insert(param.toLower(), value);
}
void SqlQuery::setMemo(const QString &param, const QString &value)
{
    m_params.insert(param.toLower(), textValue(value));
}

QString SqlQuery::engineSql() const
{
    return database::translate(sql());
}

// The :Name placeholders of a statement, outside its quoted literals, in order of appearance.
static QStringList placeholders(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    QString plain;
    bool inLiteral = false;
    for (QChar c : sql) {
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        plain += inLiteral || c == QLatin1Char('\'') ? QLatin1Char(' ') : c;
    }
    auto it = re.globalMatch(plain);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

SqlQuery::~SqlQuery()
{
    close();
}

void SqlQuery::prepareAndRun(bool select)
{
    close();
    const QString text = engineSql();
    if (!select)
        database::requireWritable();
    // A select that may stay open reads on a connection of its own (see database.h); inside a write
    // transaction it reads on the writing connection to see what the transaction wrote.
    // A read outside a write may meet a server link broken since the last command: it connects
    // again and reads once more. A write is never sent twice.
    for (int attempt = 0;; ++attempt) {
        m_connection = select ? database::acquireRead() : QString();
        m_query = QSqlQuery(select ? database::connectionNamed(m_connection) : database::connection());
        m_query.setForwardOnly(false);
        const auto failed = [&] {
            const QSqlError error = m_query.lastError();
            const QString connection = select ? m_connection : QString();
            close();
            if (attempt == 0 && select && !database::inWrite() && database::connectionLost(connection)) {
                database::reconnect();
                return;
            }
            throw DbError::fromEngine(error);
        };
        try {
            if (!m_query.prepare(text)) {
                failed();
                continue;
            }
            for (const QString &name : placeholders(text)) {
                auto it = m_params.constFind(name.toLower());
                if (it == m_params.constEnd())
                    throw DbError(QStringLiteral("Parameter '%1' has no value").arg(name));
                m_query.bindValue(QLatin1Char(':') + name, *it);
            }
            if (!m_query.exec()) {
                failed();
                continue;
            }
        } catch (...) {
            close();
            throw;
        }
        break;
    }
    m_rowsAffected = select ? 0 : m_query.numRowsAffected();
    if (select) {
        m_open = true;
        first();
        if (database::inWrite()) {
            // Read to the end now, so no statement outlives the transaction on that connection.
            recordCount();
        }
    } else {
        m_query.finish();
        m_query = QSqlQuery();
    }
}

void SqlQuery::open()
{
    prepareAndRun(true);
}

void SqlQuery::execSql()
{
    prepareAndRun(false);
}

void SqlQuery::close()
{
    if (m_open)
        m_query.finish();
    m_query = QSqlQuery();
    if (!m_connection.isEmpty())
        database::releaseRead(m_connection);
    m_connection.clear();
    m_open = false;
    m_eof = true;
    m_row = -1;
    m_count.reset();
}

// A row that could not be read is an error of the data, never the end of the rows: a damaged page
// must not show as a shorter list.
void SqlQuery::checkRead() const
{
    const QSqlError error = m_query.lastError();
    if (error.isValid() && error.type() != QSqlError::NoError)
        throw DbError::fromEngine(error);
}

int SqlQuery::recordCount()
{
    if (!m_open)
        return 0;
    if (!m_count) {
        const int at = m_row;
        const bool any = m_query.last();
        checkRead();
        m_count = any ? m_query.at() + 1 : 0;
        if (at >= 0)
            m_query.seek(at);
    }
    return *m_count;
}

void SqlQuery::first()
{
    if (!m_open)
        return;
    if (m_query.first()) {
        m_row = 0;
        m_eof = false;
    } else {
        checkRead();
        m_row = -1;
        m_eof = true;
        m_count = 0;
    }
}

void SqlQuery::next()
{
    if (!m_open || m_eof)
        return;
    if (m_query.next()) {
        ++m_row;
    } else {
        // Past the last row: stay on it (as a navigator does) and report the end.
        checkRead();
        m_eof = true;
        m_count = m_row + 1;
        m_query.seek(m_row);
    }
}

void SqlQuery::prior()
{
    if (!m_open || m_row <= 0)
        return;
    moveTo(m_row - 1);
}

void SqlQuery::last()
{
    const int count = recordCount();
    if (count > 0)
        moveTo(count - 1);
}

bool SqlQuery::navigate(int button)
{
    if (!m_open)
        return false;
    switch (button) {
    case 0:
        first();
        break;
    case 1:
        prior();
        break;
    case 2:
        next();
        break;
    default:
        last();
        break;
    }
    return m_row >= 0;
}

bool SqlQuery::moveTo(int row)
{
    if (!m_open || row < 0)
        return false;
    if (!m_query.seek(row)) {
        checkRead();
        return false;
    }
    m_row = row;
    m_eof = false;
    return true;
}

bool SqlQuery::locate(const QString &column, const QVariant &value)
{
    if (!m_open)
        return false;
    const QString wanted = SqlField(value).asString();
    const int at = m_row;
    bool ok = m_query.first();
    for (; ok; ok = m_query.next()) {
        const int idx = m_query.record().indexOf(column);
        if (idx >= 0 && SqlField(m_query.value(idx)).asString() == wanted) {
            m_row = m_query.at();
            m_eof = false;
            return true;
        }
    }
    checkRead();
    if (at >= 0)
        m_query.seek(at);
    return false;
}

SqlField SqlQuery::fieldByName(const QString &column) const
{
    const QSqlRecord rec = m_query.record();
    const int idx = rec.indexOf(column);
    if (idx < 0) {
        if (!m_open)
            throw DbError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(m_name, column));
    }
    if (m_row < 0)
        return SqlField();
    return SqlField(m_query.value(idx));
}

bool SqlQuery::hasField(const QString &column) const
{
    return m_query.record().indexOf(column) >= 0;
}

QSqlRecord SqlQuery::record() const
{
    return m_query.record();
}

QStringList SqlQuery::fieldNames() const
{
    QStringList names;
    const QSqlRecord rec = m_query.record();
    for (int i = 0; i < rec.count(); ++i)
        names << schema::spelling(rec.fieldName(i));
    return names;
}
