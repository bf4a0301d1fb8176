#include "data/sql_query.h"

#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "data/server_cursor.h"
#include "data/server_link.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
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

namespace {

struct Placeholder {
    qsizetype at;
    qsizetype length; // the colon included
    QString name;
};

// The :Name placeholders of a statement, outside its quoted literals, in order of appearance.
QList<Placeholder> placeholderSpans(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString plain;
    plain.reserve(sql.size());
    bool inLiteral = false;
    for (QChar c : sql) {
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        plain += inLiteral || c == QLatin1Char('\'') ? QLatin1Char(' ') : c;
    }
    QList<Placeholder> found;
    auto it = re.globalMatch(plain);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.append({m.capturedStart(), m.capturedLength(), m.captured(1)});
    }
    return found;
}

QStringList placeholders(const QString &sql)
{
    QStringList names;
    for (const Placeholder &p : placeholderSpans(sql))
        names << p.name;
    return names;
}

} // namespace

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
        const bool retry = attempt == 0 && select && !database::inWrite();
        if (select && database::isServer() && !database::inWrite() && ServerCursor::reads(text)) {
            const QString connection = m_connection;
            try {
                openCursor(text);
            } catch (const DbError &) {
                if (!retry || !database::connectionLost(connection))
                    throw;
                database::reconnect();
                continue;
            }
            return;
        }
        m_query = QSqlQuery(select ? database::connectionNamed(m_connection) : database::connection());
        m_query.setForwardOnly(false);
        const auto failed = [&] {
            const QSqlError error = m_query.lastError();
            const QString connection = select ? m_connection : QString();
            close();
            if (retry && database::connectionLost(connection)) {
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

// A cursor cannot be prepared with parameters, so their values are written into the statement as
// the driver writes bound values: text quoted (and escaped) by the driver, numbers as they are.
void SqlQuery::openCursor(const QString &text)
{
    try {
        const QSqlDatabase db = database::connectionNamed(m_connection);
        const QList<Placeholder> spans = placeholderSpans(text);
        for (const Placeholder &p : spans)
            if (!m_params.contains(p.name.toLower()))
                throw DbError(QStringLiteral("Parameter '%1' has no value").arg(p.name));
        QString statement = text;
        for (auto p = spans.crbegin(); p != spans.crend(); ++p) {
            const QVariant value = m_params.value(p->name.toLower());
            QSqlField field(QString(), value.metaType());
            field.setValue(value);
            QString literal = db.driver()->formatValue(field);
            // A number stands in brackets: "-:Amount" with a negative amount must not become "--1",
            // which the server reads as the start of a comment.
            if (value.typeId() != QMetaType::QString && !value.isNull())
                literal = QLatin1Char('(') + literal + QLatin1Char(')');
            statement.replace(p->at, p->length, literal);
        }
        m_cursor = std::make_unique<ServerCursor>(db, statement);
    } catch (...) {
        close();
        throw;
    }
    m_rowsAffected = 0;
    m_open = true;
    first();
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
    m_cursor.reset();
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
    if (m_cursor)
        return; // a cursor throws its own errors as it fetches
    const QSqlError error = m_query.lastError();
    if (error.isValid() && error.type() != QSqlError::NoError)
        throw DbError::fromEngine(error);
}

int SqlQuery::recordCount()
{
    if (!m_open)
        return 0;
    if (!m_count && m_cursor)
        m_count = m_cursor->count();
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
    if (m_cursor ? m_cursor->seek(0) : m_query.first()) {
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
    if (m_cursor ? m_cursor->seek(m_row + 1) : m_query.next()) {
        ++m_row;
    } else {
        // Past the last row: stay on it (as a navigator does) and report the end.
        checkRead();
        m_eof = true;
        m_count = m_row + 1;
        if (m_cursor)
            m_cursor->seek(m_row);
        else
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
    if (!(m_cursor ? m_cursor->seek(row) : m_query.seek(row))) {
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
    if (m_cursor) {
        const int idx = m_cursor->fields().indexOf(column);
        for (int row = 0; idx >= 0 && m_cursor->seek(row); ++row) {
            if (SqlField(m_cursor->value(idx)).asString() == wanted) {
                m_row = row;
                m_eof = false;
                return true;
            }
        }
        if (at >= 0)
            m_cursor->seek(at);
        return false;
    }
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

QSqlRecord SqlQuery::fields() const
{
    return m_cursor ? m_cursor->fields() : m_query.record();
}

int SqlQuery::fieldIndex(const QString &column) const
{
    return fields().indexOf(column);
}

QVariant SqlQuery::value(int index) const
{
    if (m_row < 0)
        return QVariant();
    return m_cursor ? m_cursor->value(index) : m_query.value(index);
}

SqlField SqlQuery::fieldByName(const QString &column) const
{
    const int idx = fieldIndex(column);
    if (idx < 0) {
        if (!m_open)
            throw DbError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_name));
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(m_name, column));
    }
    if (m_row < 0)
        return SqlField();
    return SqlField(value(idx));
}

bool SqlQuery::hasField(const QString &column) const
{
    return fieldIndex(column) >= 0;
}

QSqlRecord SqlQuery::record() const
{
    return m_cursor ? m_cursor->record() : m_query.record();
}

QStringList SqlQuery::fieldNames() const
{
    QStringList names;
    const QSqlRecord rec = fields();
    for (int i = 0; i < rec.count(); ++i)
        names << schema::spelling(rec.fieldName(i));
    return names;
}
