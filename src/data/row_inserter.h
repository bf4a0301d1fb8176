#pragma once
// Many rows into one table within a write transaction: the statement is prepared once and each row's
// values are bound by position. On the program's own SQLite file the values go straight to the
// engine (binding through the SQL module costs a text and a hash look-up per value, which is most
// of the time of a large import); on any other engine through the SQL module.

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

struct sqlite3_stmt;

class RowInserter {
public:
    // Throws DbError when the statement cannot be prepared.
    RowInserter(const QString &table, const QStringList &columns);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;

    void setInteger(int at, qint64 value);
    void setFloat(int at, double value);
    void setText(int at, const QString &value);
    // Stores the row; throws DbError with the engine's text when it is refused. On SQLite the next
    // row may follow a refused one; a server ends the whole transaction at the refusal, so the
    // caller rolls back (as every caller does).
    void exec();

private:
    sqlite3_stmt *m_stmt = nullptr;
    QList<QString> m_texts; // kept until the row is stored: the engine reads them in place
    std::unique_ptr<QSqlQuery> m_query;
};
