#include "data/attachment_paths.h"

#include "data/database.h"
#include "data/office_options.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace attachments {

// The folder of this desk set aside for a server database (never a path made of the address).
static QString deskFolderOf(const QString &address)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("domora/server/%1/data").arg(serverFolderName(address)));
}

// The folder the office named for every desk of the server database in use; empty when none.
static QString sharedFolderOf(const QString &address)
{
    if (!database::isOpen() || database::folder() != address)
        return QString();
    const QString shared = officeoptions::value(officeoptions::kSharedFilesFolder, QString()).trimmed();
    return shared.isEmpty() ? QString() : QDir::cleanPath(shared);
}

QString serverFolderName(const QString &address)
{
    const QUrl url(address);
    return QStringLiteral("%1_%2_%3").arg(url.host()).arg(url.port(5432)).arg(url.path().mid(1));
}

QString filesFolderOf(const QString &dataPath)
{
    if (!database::isServerAddress(dataPath))
        return dataPath;
    // Until the office names a shared folder, a server's files stay on this desk.
    const QString shared = sharedFolderOf(dataPath);
    return shared.isEmpty() ? deskFolderOf(dataPath) : shared;
}

QString imageFolderOf(const QString &dataPath)
{
    if (dataPath.isEmpty())
        return QString();
    if (database::isServerAddress(dataPath))
        if (const QString shared = sharedFolderOf(dataPath); !shared.isEmpty())
            return QDir(shared).filePath(QStringLiteral("image"));
    // Beside the files folder whether or not that folder exists yet.
    return QDir(QFileInfo(QDir::cleanPath(filesFolderOf(dataPath))).absolutePath()).filePath(QStringLiteral("image"));
}

QString keptPath(const QString &dataPathIn, qint64 idSeq, int slot, const QString &sourceFile)
{
    const QString dataPath = filesFolderOf(dataPathIn);
    const QString name = QFileInfo(sourceFile).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    return QDir(dataPath).filePath(QStringLiteral("img/img%1_%2%3").arg(idSeq).arg(slot).arg(ext));
}

QString reroot(const QString &stored, const QString &dataPathIn)
{
    if (stored.isEmpty())
        return stored;
    const QString dataPath = filesFolderOf(dataPathIn);
    QString normal = stored;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Kept files lie directly in an "img" folder, whichever system wrote the path.
    const int slash = normal.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : normal.left(slash);
    if (!(folder.compare(QLatin1String("img"), Qt::CaseInsensitive) == 0 ||
          folder.endsWith(QLatin1String("/img"), Qt::CaseInsensitive)))
        return stored;
    return QDir(dataPath).filePath(QStringLiteral("img/") + normal.mid(slash + 1));
}

// The image folder of a data folder, "img" in whatever letter case it was copied with.
static QString imageFolder(const QString &dataPath)
{
    const QDir data(dataPath);
    if (data.exists(QStringLiteral("img")))
        return data.filePath(QStringLiteral("img"));
    const QStringList folders = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &f : folders)
        if (f.compare(QLatin1String("img"), Qt::CaseInsensitive) == 0)
            return data.filePath(f);
    return QString();
}

QString locate(const QString &stored, const QString &dataPathIn)
{
    if (stored.isEmpty())
        return QString();
    const QString dataPath = filesFolderOf(dataPathIn);
    const QString direct = reroot(stored, dataPath);
    if (QFileInfo(direct).isFile())
        return direct;
    const QString folder = dataPath.isEmpty() ? QString() : imageFolder(dataPath);
    if (folder.isEmpty())
        return QString();
    QString normal = stored;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normal.split(QLatin1Char('/'));
    const QString name = parts.last();
    if (name.isEmpty())
        return QString();
    // Where below "img" the stored path put the file ("2005/img5_1.jpg"), if it named an img folder.
    QString below;
    for (int i = int(parts.size()) - 2; i >= 0; --i)
        if (parts.at(i).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0) {
            below = parts.mid(i + 1).join(QLatin1Char('/'));
            break;
        }
    // Of several files of that name, the one at the stored place below "img" wins, then the one
    // nearest to the image folder; the order is fixed so a listing always shows the same file.
    QString best;
    int bestRank = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QString relative = QDir(folder).relativeFilePath(path);
        const int rank =
            relative.compare(below, Qt::CaseInsensitive) == 0 ? 0 : 1 + int(relative.count(QLatin1Char('/')));
        if (best.isEmpty() || rank < bestRank || (rank == bestRank && path < best)) {
            best = path;
            bestRank = rank;
        }
    }
    return best;
}

bool keep(const QString &source, const QString &kept)
{
    if (source.isEmpty() || kept.isEmpty())
        return false;
    // The same file under another spelling (a file system that ignores case) must not be removed
    // before it is copied onto itself.
    if (QFileInfo::exists(kept) && (QFileInfo(source) == QFileInfo(kept) ||
                                    QFileInfo(source).canonicalFilePath() == QFileInfo(kept).canonicalFilePath()))
        return true;
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (QFile::exists(kept))
        QFile::remove(kept);
    return QFile::copy(source, kept);
}

} // namespace attachments
