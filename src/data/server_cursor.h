#pragma once
// The rows of a select on a database server, read a page at a time as they are asked for.
//
// Qt's PostgreSQL driver hands over a scrollable result only once every row of it has crossed the
// network, so a list of the whole office (a hundred thousand listings) would wait for all of them
// before its first row shows. Here the select runs as a cursor in a read-only transaction of its
// own connection and pages of rows are fetched when a row on them is first wanted; every page read
// is kept, so moving back costs nothing. A transaction that only reads stops no desk from writing
// rows; it does hold the tables it reads against a change of their columns or indexes (ALTER TABLE,
// DROP INDEX) by any desk, this one included, so it ends as soon as every row has been read, or
// when the cursor is closed.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class ServerCursor {
public:
    // Rows fetched at a time: what a grid shows first.
    static constexpr int kPage = 256;

    // True when `statement` is one the server can read through a cursor (a select or values).
    static bool reads(const QString &statement);

    // Declares the cursor for `statement` (its parameters already written in) on `db`, which must
    // not be in a transaction, and reads the first page. Throws DbError with the server's text.
    ServerCursor(QSqlDatabase db, const QString &statement);
    ~ServerCursor();
    ServerCursor(const ServerCursor &) = delete;
    ServerCursor &operator=(const ServerCursor &) = delete;

    // Stands on row `row` (0-based), fetching its page when it has not been read; false when the
    // select has no such row.
    bool seek(int row);
    // The value of a field in the row last sought.
    QVariant value(int field) const;
    // The fields of the select, with the values of the row last sought.
    QSqlRecord record() const;
    // The fields of the select alone.
    const QSqlRecord &fields() const { return m_fields; }
    // How many rows the select has; the server counts those not read yet without sending them.
    int count();
    // Ends the cursor and its transaction; the pages already read stay readable.
    void close();

private:
    void run(QSqlQuery &q, const QString &sql);
    QSqlQuery fetchPage(int page);
    void endWhenAllRead();
    bool loaded(int page) const;

    QSqlDatabase m_db;
    QString m_name;
    std::vector<std::optional<QSqlQuery>> m_pages;
    QSqlRecord m_fields;
    int m_position = 0; // the row the next FETCH FORWARD starts at
    std::optional<int> m_count;
    int m_current = -1; // the page holding the row last sought
    bool m_inTransaction = false;
};
