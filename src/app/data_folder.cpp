#include "app/data_folder.h"

#include "app/demo_data.h"
#include "app/resources.h"
#include "app/server_address_window.h"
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
    // The listings' pictures and videos, and the office's logos beside the folder.
    const QString logos = attachments::imageFolderOf(folder);
    for (const auto &[from, to] : {std::pair{QDir(folder).filePath(QStringLiteral("img")),
                                             QDir(attachments::filesFolderOf(address)).filePath(QStringLiteral("img"))},
                                   std::pair{logos, attachments::imageFolderOf(address)}}) {
        if (!QFileInfo(from).isDir())
            continue;
        QString error;
        if (!copyFolderTree(from, to, &error))
            throw DbError(QStringLiteral("자료는 서버로 옮겼지만 그림 파일을 모두 복사하지는 못했습니다 : %1")
                              .arg(QDir::toNativeSeparators(to)),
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

// The data on a database server: the address from its window, then the database as it is found.
// A database that holds the program's tables is used as it stands (another desk made it); an empty
// one takes the data folder in use, moved onto it, or starts new; one holding only some of the
// tables is refused by the steps below, which name them. All of it runs while the window is open: a
// server out of reach is said in Korean (the driver's own text as the detail) and the window keeps
// what was typed for another try.
static ServerAddressWindow::Outcome useAddress(const QString &address, const QString &current)
{
    using Outcome = ServerAddressWindow::Outcome;
    const QString shown = database::shownAddress(address);
    try {
        if (!servercopy::tablesIn(address).isEmpty()) {
            useServer(address);
            return Outcome::Done;
        }
        const bool hasFolder =
            !current.isEmpty() && !database::isServerAddress(current) && QFileInfo(database::fileIn(current)).isFile();
        if (hasFolder) {
            switch (seams::dialogs().askYesNoCancel(
                QStringLiteral("데이터베이스 서버의 데이터베이스가 비어 있습니다 : %1\n\n"
                               "예: 지금 쓰는 데이터 폴더(%2)의 자료를 모두 이 데이터베이스로 옮깁니다.\n"
                               "아니요: 빈 데이터베이스에 새로 시작합니다.\n"
                               "취소: 데이터 경로를 바꾸지 않습니다.")
                    .arg(shown, QDir::toNativeSeparators(current)))) {
            case Dialogs::Reply::Yes:
                moveToServer(current, address);
                return Outcome::Done;
            case Dialogs::Reply::No:
                break;
            case Dialogs::Reply::Cancel:
                return Outcome::GivenUp;
            }
        } else if (!seams::dialogs().ask(
                       QStringLiteral(
                           "데이터베이스 서버의 데이터베이스가 비어 있습니다 : %1\n새 자료로 시작하시겠습니까?")
                           .arg(shown))) {
            return Outcome::GivenUp;
        }
        create(address, Contents::Standard);
        return Outcome::Done;
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
        return Outcome::TryAgain;
    }
}

static bool changeToServer(const QString &current)
{
    ServerAddressWindow window;
    if (database::isServerAddress(current))
        window.setAddress(current);
    window.setConfirm([&current](const QString &address) { return useAddress(address, current); });
    return seams::modal().run(&window) == QDialog::Accepted;
}

bool changeDataPath()
{
    // Without a setting (or with one that cannot be read) the office can still point the program at
    // its data: the folder dialog then starts in the home folder.
    const QString current = aliases::exists(aliases::kAlias) ? aliases::pathOf(aliases::kAlias) : QString();
    const int place = seams::dialogs().choose(QStringLiteral("데이터를 어디에 두시겠습니까?"),
                                              {QStringLiteral("폴더"), QStringLiteral("데이터베이스 서버")});
    if (place < 0)
        return false;
    if (place == 1)
        return changeToServer(current);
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
