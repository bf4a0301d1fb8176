/*
 * Paints the label's caption itself so that a copy offset by one pixel can sit under the text, in
 * the palette's dark and light colors. Raised puts the dark copy at the bottom right and the light
 * copy at the top left; recessed swaps the two. setTextStyle repaints only when the style actually
 * changes.
 */
#include "schedule/raised_label.h"

#include <QPainter>

TRLlabel::TRLlabel(QWidget *parent) : QLabel(parent) {}

TRLlabel::TRLlabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void TRLlabel::setTextStyle(TTextStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void TRLlabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    if (autoFillBackground())
        p.fillRect(rect(), pal.color(backgroundRole()));
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Alignment, tab expansion and word wrap are carried into the drawText flags, so the caption
    // lays out as a plain QLabel would.
    int flags = int(alignment()) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // An "&" marks a mnemonic only when the label has a buddy to hand the focus to.
    QString caption = text();
    if (buddy())
        flags |= Qt::TextShowMnemonic;
    else
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    p.setFont(font());
    // With tsNone only the caption itself is drawn, with no offset copies.
    if (m_style != tsNone) {
        const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
        p.setPen(m_style == tsRaised ? shadow : light);
        p.drawText(r.translated(1, 1), flags, caption);
        p.setPen(m_style == tsRaised ? light : shadow);
        p.drawText(r.translated(-1, -1), flags, caption);
    }
    // A disabled label uses the disabled window-text color instead of its foreground role.
    p.setPen(isEnabled() ? pal.color(foregroundRole()) : pal.color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, flags, caption);
}
