#pragma once
#include <QString>
#include <stdexcept>

class QSqlError;

// An error of the data folder (an engine failure, a missing table or column, a statement that does
// not parse, an unreadable or read-only folder). It ends the running command: the application
// catches it at the event loop and shows it to the user, a Korean sentence first and the engine's
// own text as a detail line.
class DbError : public std::runtime_error {
public:
    enum class Kind { General, Busy, ReadOnly, Damaged, DiskFull, Missing };

    explicit DbError(const QString &message, const QString &detail = {}, Kind kind = Kind::General);

    // An engine failure: the Korean sentence is chosen from the engine's error code; `doing` is
    // what the program was doing ("저장", "읽기"), used only for the general case.
    static DbError fromEngine(const QSqlError &error);

    // The Korean sentence, then the engine's text (when there is one) on a line of its own.
    QString text() const;
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    Kind kind() const { return m_kind; }

private:
    QString m_message;
    QString m_detail;
    Kind m_kind;
};
