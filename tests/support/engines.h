#pragma once
// The engines a store test runs on: SQLite always, and a PostgreSQL server when the environment
// names one (scripts/test starts a throw-away server and sets DOMORA_TEST_PG). A test program opts in
// by adding the engines as its global data; every one of its tests then runs once per engine, and
// TestEnv::newDataFolder() makes the database on the engine of the running row.

#include <QSqlDatabase>
#include <QString>

namespace engines {

inline constexpr char kServerVariable[] = "DOMORA_TEST_PG";

// Call from initTestCase_data(): a global data column "engine" with a row "sqlite" and, when a test
// server is named, a row "postgresql".
void addRows();
// The engine of the running row: "sqlite" or "postgresql" ("sqlite" in a program without the rows).
QString current();
bool onServer();
// How many tables and indexes of the open database bear `name` (in any case), asked of the
// engine's own catalogue.
int objectCount(const QString &name);
// A connection named `connection` to the server database at `address`; stops the test program
// when the server cannot be reached. The caller removes it.
QSqlDatabase connectTo(const QString &connection, const QString &address);
// Runs a statement (as the program writes them) on a connection of its own to the open database,
// as another desk of the office would; fails the test on an error.
void execElsewhere(const QString &sql);
// Runs a statement on the test server's maintenance connection, outside the databases the tests use
// (to end other connections, or to stop a database taking new ones).
void serverAdmin(const QString &sql);
// A new empty database on the test server; its address. Given back by recycleCreated().
QString createDatabase();
// Empties the databases createDatabase() gave out, for the next tests to use (the connections to
// them closed first); they are removed when the program ends.
void recycleCreated();

} // namespace engines
