/*
 * Inserts rows through one statement prepared in the constructor. On the QSQLITE driver it holds
 * the raw sqlite3 statement and binds each value straight to the engine; on any other driver it
 * holds a prepared QSqlQuery. Callers set each position with the setters and then call exec(),
 * which stores the row and readies the statement for the next one. An engine refusal becomes
 * DbError on both paths.
 */
#include "data/row_inserter.h"

#include "data/database.h"
#include "data/db_error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <sqlite3.h>

namespace {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver's handle is read as a sqlite3 pointer only when the variant says it holds one;
    // any other answer sends the inserter down the SQL module path.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The engine's refusal as the SQL module would have reported it, so that it is told the same way.
DbError engineError(sqlite3 *db)
{
    return DbError::fromEngine(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                                         QString::number(sqlite3_extended_errcode(db))));
}

} // namespace

RowInserter::RowInserter(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql =
        database::translate(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    const QSqlDatabase db = database::connection();
    if (sqlite3 *handle = sqliteHandle(db)) {
        // One kept text per column, so setText can index it by the same position it binds.
        m_texts.resize(columns.size());
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
            throw engineError(handle);
        return;
    }
    m_query = std::make_unique<QSqlQuery>(db);
    if (!m_query->prepare(sql))
        throw DbError::fromEngine(m_query->lastError());
}

RowInserter::~RowInserter()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void RowInserter::setInteger(int at, qint64 value)
{
    // The engine numbers parameters from 1 and the SQL module from 0, so position 0 binds as
    // parameter 1 here.
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, at + 1, value);
    else
        m_query->bindValue(at, value);
}

void RowInserter::setFloat(int at, double value)
{
    if (m_stmt)
        sqlite3_bind_double(m_stmt, at + 1, value);
    else
        m_query->bindValue(at, value);
}

void RowInserter::setText(int at, const QString &value)
{
    if (!m_stmt) {
        m_query->bindValue(at, value);
        return;
    }
    m_texts[at] = value;
    const QString &kept = m_texts.at(at);
    // An empty text is stored as empty, never as NULL.
    const void *data = kept.isNull() ? static_cast<const void *>(u"") : static_cast<const void *>(kept.utf16());
    // SQLITE_STATIC lets the engine read the kept copy in place, and the length is in bytes, two
    // per UTF-16 unit.
    sqlite3_bind_text16(m_stmt, at + 1, data, int(kept.size() * sizeof(char16_t)), SQLITE_STATIC);
}

void RowInserter::exec()
{
    if (!m_stmt) {
        if (!m_query->exec())
            throw DbError::fromEngine(m_query->lastError());
        return;
    }
    if (sqlite3_step(m_stmt) == SQLITE_DONE) {
        // Reset readies the statement for the next row, and the bound values stay until they are
        // bound again.
        sqlite3_reset(m_stmt);
        return;
    }
    // The engine's message is read before the reset, and the reset comes before the throw so that
    // the statement can run again.
    const DbError error = engineError(sqlite3_db_handle(m_stmt));
    sqlite3_reset(m_stmt);
    throw error;
}
