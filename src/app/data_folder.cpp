#include "app/data_folder.h"

#include "app/demo_data.h"
#include "app/resources.h"
#include "data/alias_registry.h"
#include "data/attachment_paths.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/server_copy.h"
#include "ui/seams.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace datafolder {

QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("domora/data"));
}

void create(const QString &folderIn, Contents contents)
{
    const bool server = database::isServerAddress(folderIn);
    const QString folder = server ? folderIn : QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
    if (!server) {
        if (QFileInfo(database::fileIn(folder)).exists())
            throw DbError(QStringLiteral("이미 데이터가 있는 폴더입니다 : %1").arg(QDir::toNativeSeparators(folder)));
        if (!QDir().mkpath(folder) || !QDir(folder).mkpath(QStringLiteral("img")))
            throw DbError(QStringLiteral("폴더를 만들 수 없습니다 : %1").arg(QDir::toNativeSeparators(folder)));
        QDir parent(folder);
        parent.cdUp();
        parent.mkpath(QStringLiteral("image"));
    }

    // A server database is refused when it holds tables already (nothing of it is touched then).
    database::create(folder);
    QSqlQuery q(database::connection());
    // The office's one registrant; it starts without asking for ID and password.
    if (!q.exec(QStringLiteral("insert into id_table (Num, Id, Pwd, c5, c8, c9, c10, c11, loginf) "
                               "values (1, '', '', 'YES', 'YES', 'NO', 'YES', 'YES', 1)")))
        throw DbError::fromEngine(q.lastError());
    if (contents == Contents::Demo) {
        initDomoraResources();
        Tdm dm;
        dm.DataPath = folder;
        demo::fill(dm, seams::clock().today());
    } else if (contents == Contents::Standard) {
        demo::fillAddressLists();
    }
    // Pointed at only once the folder is complete.
    if (!aliases::setPath(aliases::kAlias, folder))
        throw DbError(QStringLiteral("데이터 폴더는 만들었지만 ") + aliases::writeFailedMessage());
}

QStringList moveToServer(const QString &folderIn, const QString &address)
{
    const QString folder = QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
    const QList<servercopy::TableCount> counts = servercopy::copy(folder, address);
    const QString pictures = QDir(folder).filePath(QStringLiteral("img"));
    if (QFileInfo(pictures).isDir()) {
        QString error;
        const QString target = QDir(attachments::filesFolderOf(address)).filePath(QStringLiteral("img"));
        if (!copyFolderTree(pictures, target, &error))
            throw DbError(QStringLiteral("자료는 서버로 옮겼지만 그림 파일을 모두 복사하지는 못했습니다 : %1")
                              .arg(QDir::toNativeSeparators(target)),
                          error.trimmed());
    }
    if (!aliases::setPath(aliases::kAlias, address))
        throw DbError(QStringLiteral("자료는 서버로 옮겼지만 ") + aliases::writeFailedMessage());
    QStringList lines;
    for (const servercopy::TableCount &c : counts)
        lines << QStringLiteral("%1 %2").arg(c.table).arg(c.rows);
    return lines;
}

QString notAnAddressMessage(const QString &given)
{
    return QStringLiteral("데이터베이스 서버 주소는 %1 처럼 적어 주십시오 : %2")
        .arg(database::kServerAddressForm, given);
}

void useServer(const QString &address)
{
    if (!database::isServerAddress(address))
        throw DbError(notAnAddressMessage(address));
    database::open(address);
    database::close();
    if (!aliases::setPath(aliases::kAlias, address))
        throw DbError(aliases::writeFailedMessage());
}

bool changeDataPath()
{
    // Without a setting (or with one that cannot be read) the office can still point the program at
    // its data: the folder dialog then starts in the home folder.
    const QString current = aliases::exists(aliases::kAlias) ? aliases::pathOf(aliases::kAlias) : QString();
    const QString start = !current.isEmpty() && QDir(current).exists() ? current : QDir::homePath();
    const QString chosen =
        seams::dialogs().chooseFolder(QStringLiteral("새로 변경하실 데이터 경로를 선택 하세요"), start);
    if (chosen.isEmpty())
        return false;
    if (!aliases::setParams(aliases::kAlias, {QStringLiteral("PATH=") + QDir::cleanPath(chosen)})) {
        seams::dialogs().inform(aliases::writeFailedMessage());
        return false;
    }
    return true;
}

} // namespace datafolder
