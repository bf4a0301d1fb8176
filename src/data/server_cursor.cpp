#include "data/server_cursor.h"

#include "data/db_error.h"

#include <QRegularExpression>
#include <QSqlError>

// One cursor per connection at a time: a connection serves one open query.
static const QString kCursor = QStringLiteral("domora_rows");

bool ServerCursor::reads(const QString &statement)
{
    static const QRegularExpression start(QStringLiteral("^\\s*(\\(\\s*)*(select|values|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(statement).hasMatch();
}

ServerCursor::ServerCursor(QSqlDatabase db, const QString &statement) : m_db(std::move(db)), m_name(kCursor)
{
    try {
        QSqlQuery q(m_db);
        run(q, QStringLiteral("BEGIN READ ONLY"));
        m_inTransaction = true;
        // SCROLL: the rows can be counted (MOVE) without being sent, and read again from any page.
        run(q, QStringLiteral("DECLARE %1 SCROLL CURSOR FOR ").arg(m_name) + statement);
        QSqlQuery first = fetchPage(0);
        m_fields = first.record();
        m_pages.resize(1);
        m_pages[0] = std::move(first);
        endWhenAllRead();
    } catch (...) {
        close();
        throw;
    }
}

ServerCursor::~ServerCursor()
{
    close();
}

void ServerCursor::run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw DbError::fromEngine(q.lastError());
}

// Rows [page * kPage, page * kPage + kPage) of the select; fewer at its end.
QSqlQuery ServerCursor::fetchPage(int page)
{
    const int from = page * kPage;
    QSqlQuery q(m_db);
    q.setForwardOnly(false);
    if (m_position != from) {
        // MOVE ABSOLUTE n stands on the n-th row (1-based), so the fetch starts at row `from`.
        run(q, QStringLiteral("MOVE ABSOLUTE %1 IN %2").arg(from).arg(m_name));
        m_position = from;
    }
    run(q, QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kPage).arg(m_name));
    const int got = q.size() >= 0 ? q.size() : (q.last() ? q.at() + 1 : 0);
    m_position = from + got;
    if (got < kPage)
        m_count = from + got;
    return q;
}

// Once every page is in hand, the transaction is of no more use: ending it frees the snapshot.
void ServerCursor::endWhenAllRead()
{
    if (!m_inTransaction || !m_count)
        return;
    const size_t pages = size_t(qMax(1, (*m_count + kPage - 1) / kPage));
    if (m_pages.size() < pages)
        return;
    for (size_t p = 0; p < pages; ++p)
        if (!loaded(int(p)))
            return;
    close();
}

bool ServerCursor::loaded(int page) const
{
    return size_t(page) < m_pages.size() && m_pages[size_t(page)].has_value();
}

bool ServerCursor::seek(int row)
{
    if (row < 0 || (m_count && row >= *m_count))
        return false;
    const int page = row / kPage;
    if (!loaded(page)) {
        if (!m_inTransaction)
            return false;
        // A page read after the one before it ends where the rows end; one further on needs the
        // count first, or a page past the end would pass for the last one.
        if (!m_count && page > 0 && !loaded(page - 1)) {
            count();
            if (row >= *m_count)
                return false;
        }
        QSqlQuery rows = fetchPage(page);
        if (size_t(page) >= m_pages.size())
            m_pages.resize(size_t(page) + 1);
        m_pages[size_t(page)] = std::move(rows);
        endWhenAllRead();
    }
    QSqlQuery &rows = *m_pages[size_t(page)];
    if (!rows.seek(row - page * kPage))
        return false;
    m_current = page;
    return true;
}

QVariant ServerCursor::value(int field) const
{
    return m_current < 0 ? QVariant() : m_pages[size_t(m_current)]->value(field);
}

QSqlRecord ServerCursor::record() const
{
    return m_current < 0 ? m_fields : m_pages[size_t(m_current)]->record();
}

int ServerCursor::count()
{
    if (!m_count) {
        QSqlQuery q(m_db);
        run(q, QStringLiteral("MOVE FORWARD ALL IN %1").arg(m_name));
        m_count = m_position + q.numRowsAffected();
        m_position = *m_count;
        endWhenAllRead();
    }
    return *m_count;
}

void ServerCursor::close()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    // The connection may have gone with the database it belonged to.
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
}
