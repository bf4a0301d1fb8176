#include "app/restore_command.h"

#include "data/alias_registry.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/restore_store.h"
#include "ui/seams.h"

#include <QDateTime>
#include <QTextStream>

namespace restorecommand {

int run(const QString &copy, QTextStream &out, QTextStream &err)
{
    const QString target = aliases::pathOf(aliases::kAlias);
    if (target.isEmpty()) {
        err << aliases::kMissingMessage << Qt::endl;
        return 1;
    }
    if (copy.isEmpty()) {
        err << QStringLiteral("되살릴 백업 폴더를 --restore 폴더 처럼 적어 주십시오.") << Qt::endl;
        return 1;
    }
    // A server's pictures may be in the folder the office named in its settings: the database is
    // opened to read it. A data folder is not opened: it is swapped as a whole, and may be damaged.
    if (database::isServerAddress(target)) {
        try {
            database::open(target);
        } catch (const DbError &e) {
            err << e.text() << Qt::endl;
            return 1;
        }
    }
    const restore::Result r = restore::run(
        copy, target,
        [](const QString &from, const QString &to, QString *error) { return copyFolderTree(from, to, error); },
        QDateTime(seams::clock().today(), QTime::currentTime()));
    database::close();
    if (!r.ok) {
        err << r.message << Qt::endl;
        return 1;
    }
    out << r.message << Qt::endl;
    return 0;
}

} // namespace restorecommand
