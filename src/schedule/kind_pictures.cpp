/*
 * Loads each appointment kind's picture once. A kind uses the office folder's file when one of its
 * name is found and reads as an image, and the built-in resource otherwise. The constructor
 * records which source each kind got. The static table gives each kind its file name, resource
 * path and place in a day cell, and each lookup returns an empty value for a kind out of range.
 */
#include "schedule/kind_pictures.h"

#include "data/schedule_store.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

// Kept outside any namespace because Q_INIT_RESOURCE cannot be used inside one. builtIn calls it
// before loading a resource path.
static void initScheduleResources()
{
    Q_INIT_RESOURCE(schedule);
}

namespace {

struct KindPicture {
    const char *file;     // the office's own picture
    const char *resource; // ours
    QRect place;
};

// Two rows of pictures under the day number: contract, interim and balance payment above, move and
// other below.
const KindPicture kPictures[Appointment::kKinds] = {
    {"cont.bmp", ":/schedule/cont.png", QRect(4, 20, 20, 16)},
    {"Half.bmp", ":/schedule/half.png", QRect(24, 20, 20, 16)},
    {"Rem.bmp", ":/schedule/rem.png", QRect(44, 20, 20, 16)},
    {"Move.bmp", ":/schedule/move.png", QRect(4, 38, 20, 16)},
    {"Other.bmp", ":/schedule/other.png", QRect(24, 38, 20, 16)},
};

bool validKind(int kind)
{
    return kind >= 0 && kind < Appointment::kKinds;
}

// The file of that name in `folder`, its case ignored: pictures copied from another system keep
// whatever case they had.
QString findFile(const QString &folder, const QString &name)
{
    // An empty folder finds nothing, so the default constructor ends up with built-in pictures
    // only.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // The folder is listed only when the exact name is missing, and the first entry that matches
    // without regard to case is taken.
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

} // namespace

QString KindPictures::fileName(int kind)
{
    return validKind(kind) ? QString::fromLatin1(kPictures[kind].file) : QString();
}

QRect KindPictures::place(int kind)
{
    return validKind(kind) ? kPictures[kind].place : QRect();
}

QPixmap KindPictures::builtIn(int kind)
{
    initScheduleResources();
    return validKind(kind) ? QPixmap(QString::fromLatin1(kPictures[kind].resource)) : QPixmap();
}

KindPictures::KindPictures() : KindPictures(QString()) {}

KindPictures::KindPictures(const QString &imageFolder)
{
    for (int kind = 0; kind < Appointment::kKinds; ++kind) {
        QPixmap own;
        const QString file = findFile(imageFolder, fileName(kind));
        if (!file.isEmpty()) {
            QImageReader reader(file);
            // A file that does not read as an image gives a null pixmap and falls back to the
            // built-in picture.
            own = QPixmap::fromImage(reader.read());
        }
        // Both lists get one entry per kind, in kind order, so picture and isOwn can index them
        // once validKind passes.
        m_own << !own.isNull();
        m_pictures << (own.isNull() ? builtIn(kind) : own);
    }
}

QPixmap KindPictures::picture(int kind) const
{
    return validKind(kind) ? m_pictures.at(kind) : QPixmap();
}

bool KindPictures::isOwn(int kind) const
{
    return validKind(kind) && m_own.at(kind);
}
