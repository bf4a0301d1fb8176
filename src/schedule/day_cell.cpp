#include "schedule/day_cell.h"

#include "ui/fonts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

TTxtPanel::TTxtPanel(QWidget *parent) : QFrame(parent)
{
    resize(112, 76);
    setFont(fonts::font(QStringLiteral("굴림"), 10));
    setLineWidth(1);
    m_color = palette().color(QPalette::Light);
    m_restore = m_color;
}

bool TTxtPanel::flag(int kind) const
{
    return kind >= 0 && kind < int(m_flags.size()) && m_flags[kind];
}

void TTxtPanel::setFlag(int kind, bool on)
{
    if (kind >= 0 && kind < int(m_flags.size()))
        m_flags[kind] = on;
}

void TTxtPanel::setDayColor(const QColor &color)
{
    if (color == m_dayColor)
        return;
    m_dayColor = color;
    update();
}

void TTxtPanel::setDay(int day)
{
    if (day == m_day)
        return;
    m_day = day;
    // Only a cell with a day answers the mouse.
    if (m_day == 0)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // A cell that loses its day under the mouse no longer shows the hover.
    if (m_day == 0 && m_hovered) {
        m_hovered = false;
        m_check = false;
        m_color = m_restore;
    }
    update();
}

void TTxtPanel::setTema(const QString &tema)
{
    if (tema == m_tema)
        return;
    m_tema = tema;
    update();
}

void TTxtPanel::setMemo(const QString &memo)
{
    if (memo == m_memo)
        return;
    m_memo = memo;
    update();
}

void TTxtPanel::setColor(const QColor &color)
{
    if (m_hovered) {
        m_restore = color;
        return;
    }
    m_color = color;
    m_restore = color;
    update();
}

void TTxtPanel::setContractStarts(int n)
{
    m_starts = n;
    update();
}

void TTxtPanel::setContractEnds(int n)
{
    m_ends = n;
    update();
}

void TTxtPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    // 1. The panel: background, raised outer bevel, and the lowered inner one under the mouse.
    p.fillRect(rect(), m_color);
    qDrawShadePanel(&p, rect(), pal, false, lineWidth());
    if (m_check)
        qDrawShadePanel(&p, rect().adjusted(2, 2, -2, -2), pal, true, 1);

    // 2. The day number, engraved: shadow below right, highlight above left, then the colour.
    if (m_day >= 1 && m_day <= 31) {
        p.setFont(fonts::font(QStringLiteral("굴림"), 12, true));
        const QString number = QString::number(m_day);
        const QRect r = numberRect();
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        p.setPen(pal.color(QPalette::Dark));
        p.drawText(r.translated(1, 1), flags, number);
        p.setPen(pal.color(QPalette::Light));
        p.drawText(r.translated(-1, -1), flags, number);
        p.setPen(m_dayColor);
        p.drawText(r, flags, number);
    }

    // 3. The holiday name, in the number's colour, cut off at its box.
    if (!m_tema.isEmpty()) {
        p.save();
        const QRect r = temaRect();
        p.setClipRect(r);
        p.setFont(temaFont());
        p.setPen(m_dayColor);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_tema);
        p.restore();
    }

    // 4. The pictures of the day's kinds of appointments, stretched into their places.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int kind = 0; kind < int(m_flags.size()); ++kind) {
        if (!m_flags[kind])
            continue;
        const QPixmap picture = m_pictures ? m_pictures->picture(kind) : KindPictures::builtIn(kind);
        if (!picture.isNull())
            p.drawPixmap(KindPictures::place(kind), picture);
    }

    // 5. Contract start and end marks at the right: "계" for a contract that starts, "만" for one
    // that ends (the day list names the listings).
    auto mark = [&](int count, const QString &letter, const QColor &fill, int top) {
        if (count <= 0)
            return;
        const QRect r(width() - 24, top, 20, 15);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 3, 3);
        QFont f = fonts::font(QStringLiteral("굴림"), 8, true);
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, count > 1 ? letter + QString::number(count) : letter);
        p.setRenderHint(QPainter::Antialiasing, false);
    };
    mark(m_starts, QStringLiteral("계"), QColor(0, 128, 96), 20);
    mark(m_ends, QStringLiteral("만"), QColor(176, 64, 32), 38);
}

QFont TTxtPanel::temaFont()
{
    return fonts::font(QStringLiteral("굴림"), 10, true);
}

void TTxtPanel::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    if (m_day == 0 || m_hovered)
        return;
    m_hovered = true;
    m_restore = m_color;
    m_check = true;
    m_color = m_enterColor;
    update();
}

void TTxtPanel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (!m_hovered)
        return;
    m_hovered = false;
    m_check = false;
    m_color = m_restore;
    update();
}

void TTxtPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_day != 0)
        emit OnClick(this);
}

void TTxtPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_day != 0)
        emit OnDBlClick(this);
}
