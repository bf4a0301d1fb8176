/*
 * Implements DateEdit, a line edit that accepts digits and date separators and offers a calendar
 * popup from a trailing action. On editingFinished it rewrites a typed date into yyyy-MM-dd.
 * parse() alone decides what counts as a date, and date(), normalize(), isAcceptable() and
 * stored() all go through it. checkAll() walks a window's date edits before a save, normalizing
 * each. It stops at the first unacceptable edit with a message that names the field by
 * fieldName().
 */
#include "ui/date_edit.h"

#include "ui/key_navigation.h"
#include "ui/seams.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // Digits with the separators people type dates with; the form is checked when the box is left.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9./\\- ]{0,12}$")), this));
    setPlaceholderText(QStringLiteral("년-월-일"));
    setToolTip(QStringLiteral("예: 2026-03-04, 2026.03.04, 2026/03/04, 20260304"));
    keys::installNavigation(this);
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::normalize);
    QPixmap pix(12, 12);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.setPen(palette().color(QPalette::Text));
        p.drawRect(1, 2, 10, 9);
        // A frame with a filled band at the top, drawn in the text colour so no icon theme is
        // needed.
        p.fillRect(1, 2, 11, 3, palette().color(QPalette::Text));
    }
    QAction *calendar = addAction(QIcon(pix), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("달력"));
    connect(calendar, &QAction::triggered, this, &DateEdit::showCalendar);
}

QSize DateEdit::minimumSizeHint() const
{
    // The digits, the frame and text margins, and the calendar button's place at the right.
    QSize s = QLineEdit::minimumSizeHint();
    const QMargins m = textMargins();
    // The 28 pixels leave room for the trailing calendar action.
    s.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + m.left() + m.right() + 28);
    return s;
}

std::optional<QDate> DateEdit::parse(const QString &text)
{
    QString t = text;
    // Spaces go first, so "2026. 3. 4." becomes "2026.3.4.", which the separated form takes with
    // its optional trailing dot.
    t.remove(QLatin1Char(' '));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    // The backreference makes both separators the same: "2026-03/04" matches neither form.
    static const QRegularExpression separated(QStringLiteral("^(\\d{4})([-./])(\\d{1,2})\\2(\\d{1,2})\\.?$"));
    int y = 0, m = 0, d = 0;
    if (const QRegularExpressionMatch c = compact.match(t); c.hasMatch()) {
        y = c.captured(1).toInt();
        m = c.captured(2).toInt();
        d = c.captured(3).toInt();
    } else if (const QRegularExpressionMatch s = separated.match(t); s.hasMatch()) {
        y = s.captured(1).toInt();
        m = s.captured(3).toInt();
        d = s.captured(4).toInt();
    } else {
        return std::nullopt;
    }
    const QDate date(y, m, d);
    // QDate rejects days that do not exist, such as 2026-02-30, and a year below 1000 is refused
    // too.
    if (!date.isValid() || y < 1000)
        return std::nullopt;
    return date;
}

void DateEdit::normalize()
{
    // Text is rewritten only when it is a date in another form; anything else stays as typed.
    if (const std::optional<QDate> d = parse(text()); d && text() != textOf(*d))
        setText(textOf(*d));
}

bool DateEdit::isAcceptable() const
{
    // Blank counts as acceptable, since an empty edit stores an empty date.
    return text().trimmed().isEmpty() || parse(text()).has_value();
}

QString DateEdit::fieldName() const
{
    if (!m_fieldName.isEmpty())
        return m_fieldName;
    if (!accessibleName().isEmpty())
        return accessibleName();
    // The caption is found among every label in the window, by its buddy.
    for (QLabel *label : window()->findChildren<QLabel *>())
        if (label->buddy() == this) {
            // Captions are spaced out for the layout ("입 주 일"); the message names the word.
            QString caption = label->text();
            caption.remove(QLatin1Char('&'));
            caption.remove(QRegularExpression(QStringLiteral("\\s")));
            return caption;
        }
    // With no name, accessible name or caption, the object name is used.
    return objectName();
}

bool DateEdit::checkAll(QWidget *window)
{
    for (DateEdit *e : window->findChildren<DateEdit *>()) {
        // Date edits found inside `window` that belong to another top-level window are skipped.
        if (e->window() != window->window())
            continue;
        // Edits are normalized in order up to the first bad one; those after it are left until the
        // next check.
        e->normalize();
        if (e->isAcceptable())
            continue;
        seams::dialogs().inform(QStringLiteral("[%1] \"%2\"은(는) 올바른 날짜가 아닙니다.\n"
                                               "2026-03-04, 2026.03.04, 2026/03/04, 20260304 처럼 입력하십시오.")
                                    .arg(e->fieldName(), e->text().trimmed()));
        e->setFocus();
        e->selectAll();
        return false;
    }
    return true;
}

std::optional<QString> DateEdit::stored(const QString &text)
{
    // Blank gives an empty string, and nothing marks a text that is not a date, so callers can
    // tell the two apart.
    if (text.trimmed().isEmpty())
        return QString();
    if (const std::optional<QDate> d = parse(text))
        return textOf(*d);
    return std::nullopt;
}

void DateEdit::showCalendar()
{
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *box = new QVBoxLayout(popup);
    box->setContentsMargins(2, 2, 2, 2);
    auto *cal = new QCalendarWidget(popup);
    cal->setObjectName(QStringLiteral("Calendar"));
    // The calendar opens on the typed date, or on today from the seams clock when there is none.
    cal->setSelectedDate(date().isValid() ? date() : seams::clock().today());
    box->addWidget(cal);
    connect(cal, &QCalendarWidget::activated, this, [this, popup](const QDate &d) {
        // setDate writes the stored form directly, so a picked date never needs normalizing.
        setDate(d);
        popup->close();
    });
    // A single click picks the date too, not only activation by double click or Enter.
    connect(cal, &QCalendarWidget::clicked, this, [this, popup](const QDate &d) {
        setDate(d);
        popup->close();
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}
