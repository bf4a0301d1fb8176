/*
 * Runs an entry window's attachment tabs: three picture slots and one video slot, each keeping its
 * source path in m_files. setFile and clearSlot are the only places that change a slot, and both
 * end in updateButtons. For a picture, a slot also holds its decoded pixmap in m_pixmaps and shows
 * it in a FittedPicture; for the video, the path becomes the player's source. The pick methods ask
 * for a file with the filters from attachment_formats and pass the choice on to setFile.
 */
#include "listings/attachment_panel.h"

#include "listings/attachment_formats.h"
#include "listings/picture_view.h"
#include "ui/fitted_picture.h"
#include "ui/seams.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QVideoWidget>

AttachmentPanel::AttachmentPanel(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("AttachmentPages"));
    // Slots 1 to 3 become tabs 0 to 2, and the video tab is added last at index 3 (kSlots - 1),
    // which putVideoFirst depends on.
    for (int slot = 1; slot <= 3; ++slot)
        addTab(buildPictureTab(slot), QStringLiteral("사진%1").arg(slot));
    addTab(buildVideoTab(), QStringLiteral("동영상"));
    // This has to come after both builders, because updateButtons dereferences every m_zoom and
    // m_delete entry as well as m_video and m_playerButtons, which are null until built.
    updateButtons();
}

QWidget *AttachmentPanel::buildPictureTab(int slot)
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(2, 2, 2, 2);
    auto *pic = new FittedPicture(page);
    pic->setObjectName(QStringLiteral("Pic%1").arg(slot));
    pic->setFrameShape(QFrame::StyledPanel);
    pic->setMinimumSize(120, 80);
    pic->setAccessibleName(QStringLiteral("사진%1").arg(slot));
    // The per-slot arrays are indexed by slot - 1, so slot 1 fills index 0.
    m_boxes[slot - 1] = pic;
    box->addWidget(pic, 1);
    auto *row = new QHBoxLayout;
    auto *ins = new QPushButton(QStringLiteral("사진입력"), page);
    ins->setObjectName(QStringLiteral("PicIns%1").arg(slot));
    auto *zoom = new QPushButton(QStringLiteral("사진확대"), page);
    zoom->setObjectName(QStringLiteral("RealSize%1").arg(slot));
    auto *del = new QPushButton(QStringLiteral("사진삭제"), page);
    del->setObjectName(QStringLiteral("PicDelete%1").arg(slot));
    m_zoom[slot - 1] = zoom;
    m_delete[slot - 1] = del;
    // With autoDefault off, Enter in the dialog does not press these buttons.
    for (QPushButton *b : {ins, zoom, del}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    box->addLayout(row);
    // Each lambda captures slot by value, so every tab's buttons act only on their own slot.
    connect(ins, &QPushButton::clicked, this, [this, slot] { pickPicture(slot); });
    connect(zoom, &QPushButton::clicked, this, [this, slot] { zoomPicture(slot); });
    connect(del, &QPushButton::clicked, this, [this, slot] { clearSlot(slot); });
    return page;
}

QWidget *AttachmentPanel::buildVideoTab()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(2, 2, 2, 2);
    m_video = new QVideoWidget(page);
    m_video->setObjectName(QStringLiteral("VideoPanel"));
    m_video->setMinimumSize(120, 60);
    box->addWidget(m_video, 1);
    m_player = new QMediaPlayer(this);
    m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    m_player->setVideoOutput(m_video);
    // Without an audio device an attached output can bring the player down; attach one only when
    // the machine has somewhere to play sound.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        // A player error is reported only while a video is attached; errors with slot 4 empty stay
        // silent.
        if (!m_files[3].isEmpty())
            seams::dialogs().inform(QStringLiteral("동영상을 재생할 수 없습니다 : %1").arg(text));
    });

    m_playerButtons = new QWidget(page);
    m_playerButtons->setObjectName(QStringLiteral("MediaPlayer1Buttons"));
    auto *controls = new QHBoxLayout(m_playerButtons);
    controls->setContentsMargins(0, 0, 0, 0);
    auto *play = new QPushButton(QStringLiteral("재생"), m_playerButtons);
    play->setObjectName(QStringLiteral("PlayButton"));
    auto *pause = new QPushButton(QStringLiteral("일시정지"), m_playerButtons);
    pause->setObjectName(QStringLiteral("PauseButton"));
    auto *stop = new QPushButton(QStringLiteral("정지"), m_playerButtons);
    stop->setObjectName(QStringLiteral("StopButton"));
    for (QPushButton *b : {play, pause, stop}) {
        b->setAutoDefault(false);
        controls->addWidget(b);
    }
    connect(play, &QPushButton::clicked, m_player, &QMediaPlayer::play);
    connect(pause, &QPushButton::clicked, m_player, &QMediaPlayer::pause);
    connect(stop, &QPushButton::clicked, m_player, &QMediaPlayer::stop);
    box->addWidget(m_playerButtons);

    auto *row = new QHBoxLayout;
    auto *ins = new QPushButton(QStringLiteral("동영상입력"), page);
    ins->setObjectName(QStringLiteral("PicIns4"));
    auto *zoom = new QPushButton(QStringLiteral("동영상확대"), page);
    zoom->setObjectName(QStringLiteral("RealSize4"));
    auto *del = new QPushButton(QStringLiteral("동영상삭제"), page);
    del->setObjectName(QStringLiteral("PicDelete4"));
    m_zoom[3] = zoom;
    m_delete[3] = del;
    for (QPushButton *b : {ins, zoom, del}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    box->addLayout(row);
    connect(ins, &QPushButton::clicked, this, &AttachmentPanel::pickVideo);
    // The video shows in a window of its own, full size.
    connect(zoom, &QPushButton::clicked, this, [this] {
        // Full screen is entered and playback started only once; a click while already full screen
        // does nothing.
        if (!m_video->isFullScreen()) {
            m_video->setFullScreen(true);
            m_player->play();
        }
    });
    connect(del, &QPushButton::clicked, this, [this] { clearSlot(4); });
    return page;
}

void AttachmentPanel::updateButtons()
{
    // The loop runs over all four slots, so the video's zoom and delete buttons follow slot 4
    // (index 3) like the pictures' do.
    for (int i = 0; i < kSlots; ++i) {
        const bool filled = !m_files[i].isEmpty();
        m_zoom[i]->setEnabled(filled);
        m_delete[i]->setEnabled(filled);
    }
    const bool video = !m_files[3].isEmpty();
    m_video->setVisible(video);
    m_playerButtons->setVisible(video);
    m_playerButtons->setEnabled(video);
}

bool AttachmentPanel::setFile(int slot, const QString &path, bool quietWhenMissing)
{
    // An out-of-range slot or an empty path returns false with no message and leaves every slot
    // unchanged.
    if (slot < 1 || slot > kSlots || path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        if (!quietWhenMissing)
            seams::dialogs().inform(QStringLiteral("파일을 읽을 수 없습니다 : %1").arg(path));
        return false;
    }
    // The picture is decoded in full with its orientation applied. On failure the error is shown
    // and the slot keeps its old picture and path, because m_files is written only after a
    // successful load.
    if (slot <= 3) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            seams::dialogs().inform(
                QStringLiteral("그림 파일을 읽을 수 없습니다 : %1\n%2").arg(path, reader.errorString()));
            return false;
        }
        m_pixmaps[slot - 1] = QPixmap::fromImage(image);
        m_boxes[slot - 1]->setPicture(m_pixmaps[slot - 1]);
    } else {
        // Stopping first keeps the previous video from playing on while the new source loads.
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    // The path is stored as it was given, while the player was given the absolute form.
    m_files[slot - 1] = path;
    updateButtons();
    return true;
}

void AttachmentPanel::clearSlot(int slot)
{
    if (slot < 1 || slot > kSlots)
        return;
    // Clearing does not check whether the slot is filled; an empty slot simply ends up in the same
    // empty state.
    m_files[slot - 1].clear();
    if (slot <= 3) {
        m_pixmaps[slot - 1] = QPixmap();
        m_boxes[slot - 1]->clearPicture();
    } else {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    updateButtons();
}

void AttachmentPanel::putVideoFirst()
{
    // The video tab moves from index 3 to 0, and the pictures shift to 1 to 3, so index 1 shows
    // picture 1.
    tabBar()->moveTab(kSlots - 1, 0);
    setCurrentIndex(1);
}

void AttachmentPanel::clearAll()
{
    for (int slot = 1; slot <= kSlots; ++slot)
        clearSlot(slot);
}

void AttachmentPanel::pickPicture(int slot)
{
    // A cancelled dialog returns an empty path and leaves the slot as it was.
    const QString chosen = seams::dialogs().chooseFile(attachments::pictureFilter());
    if (chosen.isEmpty())
        return;
    setFile(slot, chosen);
}

void AttachmentPanel::pickVideo()
{
    const QString chosen = seams::dialogs().chooseFile(attachments::videoFilter());
    if (!chosen.isEmpty())
        setFile(4, chosen);
}

QPixmap AttachmentPanel::picture(int slot) const
{
    // Slot 4 and out-of-range slots give a null pixmap, so zoomPicture returns at once for them.
    return slot >= 1 && slot <= 3 ? m_pixmaps[slot - 1] : QPixmap();
}

void AttachmentPanel::zoomPicture(int slot)
{
    if (picture(slot).isNull())
        return;
    // The viewer lives on the stack for the length of the modal run. It gets all three pixmaps,
    // empty ones included, and starts at index slot - 1.
    Tpicture_view viewer(window());
    viewer.setGeometry(40, 40, 600, 600);
    // The listing's other pictures are a button (or an arrow key) away.
    viewer.setPictures({picture(1), picture(2), picture(3)}, slot - 1);
    seams::modal().run(&viewer);
}
