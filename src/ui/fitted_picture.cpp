#include "ui/fitted_picture.h"

FittedPicture::FittedPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // The label must not ask for the picture's own size, or a large picture would push the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void FittedPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_fittedTo = QSize();
    refit();
}

void FittedPicture::clearPicture()
{
    m_picture = QPixmap();
    m_fittedTo = QSize();
    clear();
}

void FittedPicture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refit();
}

void FittedPicture::refit()
{
    if (m_picture.isNull())
        return;
    const QSize room = contentsRect().size();
    if (room.width() < 2 || room.height() < 2 || room == m_fittedTo)
        return;
    m_fittedTo = room;
    setPixmap(m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
