/*
 * Dialog that shows one picture of a list at a time, with paging, fit to window, natural size and
 * stepwise zoom, and prints the current picture. setPictures drops null pixmaps, and showAt
 * selects a picture, recomputes the zoom and print steps and fits it. After that, m_shown is the
 * displayed size, and fit, zoom and the size edits all write it. The steps live in one static
 * shared by all viewers, so they belong to the picture most recently shown or reset in any viewer.
 * m_fitted decides whether a resize refits the picture.
 */
#include "listings/picture_view.h"

#include "data/data_module.h"
#include "ui/key_navigation.h"
#include "ui/sheet_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

Tpicture_view::Tpicture_view(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tpicture_view"));
    setWindowTitle(QStringLiteral("사진보기 축소/확대 가능..."));
    auto *top = new QHBoxLayout;
    // Creates a button that is never the default, connects its click to the given slot and adds it
    // to the top panel.
    auto add = [&](const QString &text, const char *name, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        top->addWidget(b);
        return b;
    };
    add(QStringLiteral("닫  기"), "CloseButton", [this] { reject(); });
    m_previous = add(QStringLiteral("◀ 이전 사진"), "PreviousButton", [this] { showPrevious(); });
    m_previous->setAccessibleName(QStringLiteral("이전 사진"));
    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("PictureNumber"));
    top->addWidget(m_number);
    m_next = add(QStringLiteral("다음 사진 ▶"), "NextButton", [this] { showNext(); });
    m_next->setAccessibleName(QStringLiteral("다음 사진"));
    add(QStringLiteral("창에 맞춤"), "FitButton", [this] { fitToWindow(); });
    add(QStringLiteral("처음크기"), "NaturalButton", [this] { naturalSize(); });
    add(QStringLiteral("확대하기"), "ZoomInButton", [this] { zoomIn(); });
    add(QStringLiteral("축소하기"), "ZoomOutButton", [this] { zoomOut(); });
    add(QStringLiteral("출  력"), "PrintButton", [this] { print(false); });
    add(QStringLiteral("미리보기"), "PreviewButton", [this] { print(true); });
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("edit1"));
    m_height = new QLineEdit(this);
    m_height->setObjectName(QStringLiteral("edit2"));
    for (auto [edit, caption] :
         {std::pair{m_width, QStringLiteral("너비")}, std::pair{m_height, QStringLiteral("높이")}}) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        edit->setFixedWidth(60);
        keys::installNumericFilter(edit);
        top->addWidget(label);
        top->addWidget(edit);
        // Finishing either field applies both; a cleared field reads as 0, which stretchTo
        // ignores.
        connect(edit, &QLineEdit::editingFinished, this,
                [this] { stretchTo(m_width->text().toInt(), m_height->text().toInt()); });
    }
    top->addStretch(1);
    // Created without a parent; setWidget makes the scroll area its owner.
    m_image = new QLabel;
    m_image->setObjectName(QStringLiteral("pic_img"));
    // The label stretches its pixmap to whatever size it is resized to, which is how every size
    // change below takes effect.
    m_image->setScaledContents(true);
    m_area = new QScrollArea(this);
    m_area->setWidget(m_image);
    m_area->setAlignment(Qt::AlignCenter);
    auto *box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(m_area, 1);
    resize(600, 600);
    // The arrow keys turn the pages whichever button has the focus (a size being typed keeps them).
    for (const auto &[keys, turn] : {std::pair{QList<QKeySequence>{Qt::Key_Left, Qt::Key_PageUp}, -1},
                                     std::pair{QList<QKeySequence>{Qt::Key_Right, Qt::Key_PageDown}, 1}})
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, [this, turn] { turn < 0 ? showPrevious() : showNext(); });
        }
    // With no pictures yet, this shows a null pixmap and hides the paging controls.
    showAt(0);
}

Tpicture_view::Steps &Tpicture_view::steps()
{
    static Steps shared;
    return shared;
}

// The zoom step SX/SY is ten times the print step PX/PY, which is a hundredth of each side. Small
// pictures fall back to a tenth, then to the remainder: 1234×800 gives PX 12, PY 8, SX 120, SY 80;
// 50×40 gives SX 5, SY 4; 5×4 gives SX 5, SY 4 from 5 % 10 and 4 % 10.
Tpicture_view::Steps Tpicture_view::stepsFor(int width, int height)
{
    Steps s;
    s.W = width;
    s.H = height;
    s.PX = width / 100;
    s.PY = height / 100;
    s.SX = s.PX * 10;
    s.SY = s.PY * 10;
    if (s.SX == 0) {
        s.SX = width / 10;
        s.SY = height / 10;
    }
    if (s.SX == 0) {
        s.SX = width % 10;
        s.SY = height % 10;
    }
    return s;
}

QSize Tpicture_view::printSize(const Steps &s)
{
    int w = s.W, h = s.H;
    if (w > 710) {
        // Without a print step (a picture under 100 pixels high cannot be this wide) scale directly.
        if (s.PX <= 0)
            return QSize(710, s.W > 0 ? s.H * 710 / s.W : s.H);
        // Shrinks both sides by print steps until the width is at most 710. For example, 1234×800
        // with steps 12 and 8 takes 44 steps to reach 706×448.
        while (w > 710) {
            w -= s.PX;
            h -= s.PY;
        }
    }
    return QSize(w, h);
}

QSize Tpicture_view::fittedSize(const QSize &picture, const QSize &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return picture;
    // The largest size with the picture's ratio that fits the area, never below 1×1: 1000×500 in a
    // 400×400 area gives 400×200.
    return picture.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void Tpicture_view::setPicture(const QPixmap &picture)
{
    setPictures({picture}, 0);
}

void Tpicture_view::setPictures(const QList<QPixmap> &pictures, int current)
{
    m_pictures.clear();
    int at = 0;
    // current is remapped onto the kept list: [A, null, B] with current 2 shows B at index 1. A
    // null or out-of-range current falls back to the first picture.
    for (int i = 0; i < pictures.size(); ++i) {
        if (pictures.at(i).isNull())
            continue;
        if (i == current)
            at = int(m_pictures.size());
        m_pictures << pictures.at(i);
    }
    showAt(at);
}

void Tpicture_view::showAt(int index)
{
    // The index is clamped, so callers may pass any value.
    m_current = m_pictures.isEmpty() ? 0 : qBound(0, index, int(m_pictures.size()) - 1);
    m_picture = m_pictures.isEmpty() ? QPixmap() : m_pictures.at(m_current);
    m_image->setPixmap(m_picture);
    // Paging controls appear only with two or more pictures.
    const bool several = m_pictures.size() > 1;
    m_previous->setVisible(several);
    m_next->setVisible(several);
    m_number->setVisible(several);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < m_pictures.size());
    m_number->setText(QStringLiteral("%1 / %2").arg(m_current + 1).arg(m_pictures.size()));
    m_number->setAccessibleName(QStringLiteral("사진 %1 / %2").arg(m_current + 1).arg(m_pictures.size()));
    // Steps are reset for the new picture before fitting, so zoom and print follow it.
    steps() = stepsFor(m_picture.width(), m_picture.height());
    fitToWindow();
}

void Tpicture_view::showPrevious()
{
    if (m_current > 0)
        showAt(m_current - 1);
}

void Tpicture_view::showNext()
{
    if (m_current + 1 < m_pictures.size())
        showAt(m_current + 1);
}

QSize Tpicture_view::shownSize() const
{
    return m_shown;
}

QSize Tpicture_view::areaSize() const
{
    // The room inside the scroll area's frame, without scroll bars.
    const int frame = 2 * m_area->frameWidth();
    return m_area->size() - QSize(frame, frame);
}

void Tpicture_view::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Fits again once shown, when the scroll area has its real size.
    fitToWindow();
}

void Tpicture_view::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A size the user chose is kept across resizes; only a fitted picture follows the window.
    if (m_fitted)
        fitToWindow();
}

void Tpicture_view::fitToWindow()
{
    // The whole picture in the area below the panel, as large as the area lets it be.
    if (QLayout *l = layout())
        l->activate();
    m_fitted = true;
    m_shown = fittedSize(m_picture.size(), areaSize());
    m_image->resize(m_shown);
    m_width->setText(QString::number(m_shown.width()));
    m_height->setText(QString::number(m_shown.height()));
}

void Tpicture_view::naturalSize()
{
    steps() = stepsFor(m_picture.width(), m_picture.height());
    // The picture at its natural size in the area below the panel (scrolling when larger).
    stretchTo(m_picture.width(), m_picture.height());
}

void Tpicture_view::stretchTo(int width, int height)
{
    // Zero or negative sizes are ignored, so zoomOut stops once a step would take either side to
    // zero or below.
    if (width <= 0 || height <= 0)
        return;
    m_fitted = false;
    m_shown = QSize(width, height);
    m_image->resize(m_shown);
    m_width->setText(QString::number(width));
    m_height->setText(QString::number(height));
}

void Tpicture_view::zoomIn()
{
    // Grows by fixed steps, not by a factor: a 1234×800 picture shown at 400×259 becomes 520×339.
    stretchTo(m_shown.width() + steps().SX, m_shown.height() + steps().SY);
}

void Tpicture_view::zoomOut()
{
    stretchTo(m_shown.width() - steps().SX, m_shown.height() - steps().SY);
}

void Tpicture_view::print(bool preview)
{
    PrintRequest request;
    request.office = PrintOffice::current();
    request.picture = m_picture.toImage();
    // The print size comes from the shared steps, that is, those last set in any viewer.
    request.pictureSize = printSize(steps());
    request.printDirect = !preview;
    sheets::preview(QStringLiteral("Tpictureprn"), request, this);
}
