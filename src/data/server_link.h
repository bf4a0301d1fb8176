#pragma once
// The link to a database server can break while the program runs (the server restarts, the network
// drops). A statement that finds its connection gone connects again once by itself where nothing
// can have been written yet (the start of a write, a read); otherwise the error reaches the user,
// who is offered to connect again with reconnect(), the open windows keeping what was typed.

#include <QString>

namespace database {

// After a statement failed on the server: true when the connection `name` no longer answers.
bool connectionLost(const QString &name);
// Connects the run's write connection to the server again and lets go of the read connections no
// list is using. Throws DbError (kind Missing) when the server still cannot be reached.
void reconnect();

} // namespace database
