#pragma once
// Putting a weekday copy back. The copy is checked first (the engine's full integrity check and its
// row counts); the data as it is now is kept whole as a safety copy beside the data folder; only
// then does the copy take its place. A data folder is rebuilt in a folder of its own beside it and
// swapped in; a server database has its tables emptied and refilled from the copy in one
// transaction (other desks wait for it as for any save), and this desk's pictures are swapped for
// the copy's. Whatever fails before the swap leaves the data as it was.

#include "data/backup_store.h"

#include <QDateTime>
#include <QString>

namespace restore {

struct Result {
    bool ok = false;
    QString message;    // Korean: what was done, or why nothing was
    QString safetyCopy; // where the data as it was before is kept (empty when there was none)
    qint64 listings = 0, customers = 0;
};

// Puts the copy in the folder `copy` (a weekday folder, or any folder in its format) in place of
// the data at `target`, a data folder or a server address. A data folder must not be open in this
// program. `now` names the safety copy.
Result run(const QString &copy, const QString &target, const backup::CopyFolder &copyFolder, const QDateTime &now);

// The folder the safety copy of `target` goes into.
QString safetyFolderFor(const QString &target, const QDateTime &now);

} // namespace restore
