#pragma once
// The data folder's database, opened through Qt SQL. Writes go through one connection of the run;
// reads that stay open (a list being scrolled) take a connection of their own from a small pool,
// so that an unfinished list never holds a snapshot that stops this program or another one from
// writing. Engine-specific SQL stays in src/data/ (see dialect.h).

#include "data/db_error.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlError;

namespace database {

inline const QString kFileName = QStringLiteral("domora.sqlite3");

// How long a write waits for another program's write to end before it gives up.
constexpr int kBusyTimeoutMs = 10000;
// The wait of every connection opened from now on: kBusyTimeoutMs unless set otherwise. Tests set
// a short one, so that a write another desk holds up fails within moments rather than seconds.
void setBusyTimeout(int ms);
int busyTimeout();

QString fileIn(const QString &dataFolder);
// True when the alias's path is the address of a database server,
// postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME, rather than a data folder.
bool isServerAddress(const QString &path);
// How a server address is written, as the messages show it.
inline const QString kServerAddressForm = QStringLiteral("postgresql://사용자[:비밀번호]@서버[:포트]/데이터베이스");
// A data folder or server address as messages show it (a server's password left out).
QString shownAddress(const QString &path);
// True when the open database is on a server.
bool isServer();
// Opens the data folder's database, or the server database an address names, as the database of
// the run. A folder or file that cannot be written opens read-only (see readOnly()). Throws DbError
// naming the folder (or server) when it holds no database or the database cannot be read.
void open(const QString &dataFolder);
// Creates the database file with every table (the folder is created too); for a server address,
// every table in that database, which must hold none of them yet. On a server `fill` then runs in
// the same transaction on the new tables: when it throws, nothing is kept.
void create(const QString &dataFolder, const std::function<void(QSqlDatabase &)> &fill = {});
void close();
bool isOpen();
// The data folder, or the server address, of the open database.
QString folder();
// True when the open data folder could only be opened for reading: every write is refused with a
// message that says so.
bool readOnly();

// The write connection of the run; throws DbError when no data folder is open.
QSqlDatabase connection();
// A connection for a read that may stay open; give it back with releaseRead(). Inside a write
// transaction this is the write connection, so that the read sees what the transaction wrote.
QString acquireRead();
void releaseRead(const QString &name);
QSqlDatabase connectionNamed(const QString &name);

// Opens a connection of its own on a database file (for checks and copies beside the user's work),
// read-only when asked; the caller removes it with dropConnection().
QSqlDatabase openPrivate(const QString &file, const QString &name, bool readOnly);
void dropConnection(const QString &name);
// True when a database file would be opened read-only: it or its folder cannot be written.
bool opensReadOnly(const QString &file);

// Rewrites a statement as the program writes it into the engine's dialect (see dialect.h).
QString translate(const QString &sql);

// What kind of failure an engine error is.
DbError::Kind classify(const QSqlError &error);
// The sentence shown when the data folder's database is damaged: it names the folder and the way
// out (the weekday back-ups).
QString damageMessage();

// The engine's own integrity check of a database file on a connection of its own: empty when it
// passes, else what it found. `quick` runs the faster check. Safe to call from another thread.
QString checkFile(const QString &file, bool quick);

// Runs `work` inside one write transaction that holds the database's write lock from its start, so
// that a number drawn as MAX+1 and the row that uses it are stored together even when two programs
// work on one data folder. Rolls back and rethrows when `work` throws.
template <class F> auto inWriteTransaction(F &&work) -> decltype(work());
void beginWrite();
// Throws the read-only message when the open data folder cannot be written.
void requireWritable();
void commit();
void rollback();
bool inWrite();

} // namespace database

template <class F> auto database::inWriteTransaction(F &&work) -> decltype(work())
{
    beginWrite();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            commit();
        } else {
            auto result = work();
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}
