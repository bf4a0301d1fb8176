#pragma once
// The command "--restore DIR": the weekday copy in DIR put back in place of the data of the alias
// (a data folder or a server database), the data as it was kept as a safety copy first.

class QString;
class QTextStream;

namespace restorecommand {
// Returns the program's exit code: 0 restored, 1 nothing changed (said on `err`).
int run(const QString &copy, QTextStream &out, QTextStream &err);
} // namespace restorecommand
