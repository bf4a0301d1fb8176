#pragma once
// The files an attachment slot offers in its open-file dialog: exactly the picture formats this
// machine's image plugins can read and the video containers its media player can play, each with a
// Korean name the user can read.

#include <QString>
#include <QStringList>

namespace attachments {

struct FileKind {
    QString label;        // "JPEG 사진"
    QStringList suffixes; // lower case, without the dot: "jpg", "jpeg"
};

// The picture kinds that load here, in a fixed order.
QList<FileKind> pictureKinds();
// The video kinds the player plays, in a fixed order.
QList<FileKind> videoKinds();

// A file-dialog filter: first one entry with every suffix under `allLabel`, then one per kind,
// entries separated by ";;" ("모든 그림 파일 (*.bmp *.gif …);;JPEG 사진 (*.jpg *.jpeg)").
QString dialogFilter(const QString &allLabel, const QList<FileKind> &kinds);
QString pictureFilter();
QString videoFilter();

// The most pixels a picture brought in from outside may have (a 100-megapixel photograph).
inline constexpr qint64 kLargestPicture = 100000000;
// True when `file` loads as a picture with this machine's image plugins (decoded in full, at a small
// size) and has at most kLargestPicture pixels.
bool pictureLoads(const QString &file);

} // namespace attachments
