#include "app/first_start.h"

#include "app/data_folder.h"
#include "data/alias_registry.h"
#include "data/database.h"
#include "data/db_error.h"
#include "ui/seams.h"

#include <QDir>
#include <QFileInfo>

namespace firststart {

void offerDefaultFolder(bool demo)
{
    seams::dialogs().inform(aliases::kMissingMessage);
    const QString folder = QDir::cleanPath(datafolder::defaultFolder());
    const QString shown = QDir::toNativeSeparators(folder);
    if (QFileInfo(database::fileIn(folder)).isFile()) {
        // The settings were lost but the office's data is still there: point back at it rather
        // than trying to create a new folder over it.
        if (seams::dialogs().ask(
                QStringLiteral("데이터 폴더가 설정되어 있지 않습니다.\n%1 에 있는 데이터를 사용하시겠습니까?")
                    .arg(shown)) &&
            !aliases::setPath(aliases::kAlias, folder))
            seams::dialogs().inform(aliases::writeFailedMessage());
        return;
    }
    if (!demo &&
        !seams::dialogs().ask(
            QStringLiteral("데이터 폴더가 설정되어 있지 않습니다.\n%1 에 새 데이터 폴더를 만드시겠습니까?").arg(shown)))
        return;
    // A new office starts empty unless it wants to look around first.
    const bool withDemo = demo || seams::dialogs().ask(kDemoQuestion);
    try {
        datafolder::create(folder, withDemo);
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
}

} // namespace firststart
