#pragma once
// The small pictures of the five appointment kinds in a day cell. An office may keep its own in the
// "image" folder ("cont.bmp", "Half.bmp", "Rem.bmp", "Move.bmp", "Other.bmp"); a file that is missing
// or does not load gives way to the program's own picture, so a cell always paints.

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class KindPictures {
public:
    // The office's file name of a kind's picture.
    static QString fileName(int kind);
    // Where a kind's picture sits in a day cell.
    static QRect place(int kind);
    // The program's own picture of a kind.
    static QPixmap builtIn(int kind);

    KindPictures(); // the program's own pictures only
    explicit KindPictures(const QString &imageFolder);

    QPixmap picture(int kind) const;
    // Whether the picture of `kind` came from the office's folder.
    bool isOwn(int kind) const;

private:
    QList<QPixmap> m_pictures;
    QList<bool> m_own;
};
