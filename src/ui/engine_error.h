#pragma once
// An error of the data that ended a command, as the user is told of it. When the link to the
// database server broke, the user is offered to connect again (as often as it fails and the user
// wants to); the open windows keep what was typed, so the command can simply be given again.

class DbError;

namespace engineerror {

void show(const DbError &error);

} // namespace engineerror
