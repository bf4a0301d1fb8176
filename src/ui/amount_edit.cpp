/*
 * Implements a right-aligned numeric line edit whose Units decide how text is parsed through the
 * units helpers, and what reading is shown: a tooltip for amounts, or a square-metre label for
 * areas. setValueText records the stored value beside the text it was shown as, and valueText
 * hands back the stored value only while the text still equals that shown text, so a rounded
 * display saves back unchanged. A trailing action opens CalculatorPopup, which accumulates key
 * presses and writes its result into the edit on "=".
 */
#include "ui/amount_edit.h"

#include "data/units.h"
#include "ui/key_navigation.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keys::installNumericFilter(this);
    QAction *calc = addAction(QIcon(), QLineEdit::TrailingPosition);
    calc->setText(QStringLiteral("계산기"));
    calc->setToolTip(QStringLiteral("계산기"));
    // A small drawn arrow, so no icon theme is needed.
    QPixmap pix(10, 10);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(palette().color(QPalette::Text));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    }
    calc->setIcon(QIcon(pix));
    // editingFinished rewrites other typed forms into the stored one, while textChanged keeps the
    // tooltip or label current on every change, including setText from code or the calculator.
    connect(calc, &QAction::triggered, this, &AmountEdit::showCalculator);
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::normalise);
    connect(this, &QLineEdit::textChanged, this, &AmountEdit::showUnits);
}

void AmountEdit::setUnits(Units units)
{
    m_units = units;
    // Each unit hands allowInNumeric its own character set, and Number hands it an empty one.
    if (units == Units::Amount)
        keys::allowInNumeric(this, QString::fromUtf16(keys::kAmountCharacters));
    else if (units == Units::Area)
        keys::allowInNumeric(this, QString::fromUtf16(keys::kAreaCharacters));
    else
        keys::allowInNumeric(this, QString());
    // The reading depends on the units just set, so it is refreshed at once.
    showUnits();
}

QLabel *AmountEdit::squareMetreLabel(QWidget *parent)
{
    // The label is made only once: later calls ignore `parent` and return the same label.
    if (!m_metres) {
        m_metres = new QLabel(parent);
        m_metres->setObjectName(objectName() + QStringLiteral("_m2"));
        // Room for the largest area the input takes, so the row does not move while typing.
        m_metres->setMinimumWidth(m_metres->fontMetrics().horizontalAdvance(QStringLiteral("(999999.99㎡)")));
        m_metres->setStyleSheet(QStringLiteral("color: palette(dark);"));
        showUnits();
    }
    return m_metres;
}

void AmountEdit::showUnits()
{
    if (m_units == Units::Amount) {
        // What the typed amount reads as, for a check before it is saved.
        const std::optional<qint64> v = units::parseAmount(text());
        setToolTip(v && *v != 0 ? units::koreanAmount(*v) : QString());
        return;
    }
    // Number edits show no reading, and neither do area edits until squareMetreLabel has made the
    // label.
    if (m_units != Units::Area || !m_metres)
        return;
    // Reads valueText rather than text, so an untouched rounded display shows the square metres of
    // the stored value (stored 25.5 shown as 26 converts 25.5).
    const std::optional<double> v = units::parseArea(valueText());
    m_metres->setText(v && *v != 0 ? QStringLiteral("(%1)").arg(units::squareMetreText(*v)) : QString());
}

// On leaving the input, what was typed in another form shows as what will be stored.
void AmountEdit::normalise()
{
    if (m_units == Units::Amount) {
        const QString typed = text().trimmed();
        const std::optional<qint64> v = units::parseAmount(typed);
        // Rewrites only when parsing changed the text, so an amount already typed as plain digits
        // is left alone and no extra textChanged fires.
        if (v && typed != QString::number(*v))
            setText(QString::number(*v));
    } else if (m_units == Units::Area && units::isSquareMetreText(text())) {
        if (const std::optional<double> v = units::parseArea(text()))
            setValueText(units::pyeongStored(*v));
    }
}

void AmountEdit::setValueText(const QString &stored)
{
    const QString t = stored.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    QString shown = t;
    // Both blank and numeric zero show empty; with whole display a numeric value is rounded, so
    // "25.5" shows as "26" and non-numeric text shows trimmed.
    if (t.isEmpty() || (ok && v == 0))
        shown.clear();
    else if (ok && m_wholeDisplay)
        shown = QString::number(qint64(std::llround(v)));
    // The untrimmed original is kept so valueText can return exactly what was given.
    m_stored = stored;
    m_shown = shown;
    setText(shown);
    showUnits();
}

QString AmountEdit::valueText() const
{
    // An empty display (a stored "0" or "") is not matched here and falls through to the parsing
    // below.
    if (text() == m_shown && !m_shown.isEmpty())
        return m_stored;
    if (m_units == Units::Amount) {
        if (const std::optional<qint64> v = units::parseAmount(text()))
            return QString::number(*v);
    } else if (m_units == Units::Area) {
        QString typed = text();
        if (const std::optional<double> v = units::parseArea(typed))
            return units::isSquareMetreText(typed) || typed.contains(u'평') || typed.contains(QLatin1Char(','))
                       ? units::pyeongStored(*v)
                       : typed.trimmed();
    }
    // Number units and unparsable text are returned raw.
    return text();
}

void AmountEdit::showCalculator()
{
    // Each open makes a fresh popup parented to the edit and deleted when it closes.
    auto *popup = new CalculatorPopup(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}

CalculatorPopup::CalculatorPopup(AmountEdit *target) : QFrame(target, Qt::Popup), m_target(target)
{
    setObjectName(QStringLiteral("Calculator"));
    setFrameShape(QFrame::Box);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    m_display = new QLabel(target->text().isEmpty() ? QStringLiteral("0") : target->text(), this);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    // The entry starts as the edit's text, so the first operator takes the current value: with
    // "120" in the edit, "+" sets the accumulator to 120.
    m_entry = target->text();
    box->addWidget(m_display);
    auto *grid = new QGridLayout;
    const QStringList keysText = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", "C", "=", "+"};
    for (int i = 0; i < keysText.size(); ++i) {
        auto *b = new QPushButton(keysText.at(i), this);
        b->setFixedSize(30, 24);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, k = keysText.at(i)] { press(k); });
        // Keys fill a 4x4 grid row by row: index 14, "=", lands at row 3, column 2.
        grid->addWidget(b, i / 4, i % 4);
    }
    box->addLayout(grid);
}

QString CalculatorPopup::display() const
{
    return m_display->text();
}

static QString numberText(double v)
{
    // Values within 1e-9 of a whole number show without decimals; others show two places, so 10 /
    // 4 gives "2.50".
    if (std::fabs(v - std::round(v)) < 1e-9)
        return QString::number(qint64(std::llround(v)));
    return QString::number(v, 'f', 2);
}

void CalculatorPopup::press(const QString &key)
{
    const QChar k = key.at(0);
    if (k.isDigit()) {
        // Digits append to the pending entry and are shown as typed.
        m_entry += k;
        m_display->setText(m_entry);
        return;
    }
    // "C" clears the accumulator, the entry and the pending operator.
    if (k == QLatin1Char('C')) {
        m_acc = 0;
        m_entry.clear();
        m_op = QChar();
        m_display->setText(QStringLiteral("0"));
        return;
    }
    // An empty entry reads as 0, so "12 + =" leaves 12 because 0 is added.
    const double value = m_entry.toDouble();
    // The pending operator is applied first: "1","2","+","3","=" sets 12 at "+", then 15 at "=".
    if (m_op.isNull())
        m_acc = value;
    else if (m_op == QLatin1Char('+'))
        m_acc += value;
    else if (m_op == QLatin1Char('-'))
        m_acc -= value;
    else if (m_op == QLatin1Char('*'))
        m_acc *= value;
    else if (m_op == QLatin1Char('/') && value != 0)
        m_acc /= value;
    m_entry.clear();
    m_display->setText(numberText(m_acc));
    if (k == QLatin1Char('=')) {
        m_op = QChar();
        finish();
        return;
    }
    // Any other key becomes the pending operator for the next entry.
    m_op = k;
}

void CalculatorPopup::finish()
{
    // Closing deletes the popup, because WA_DeleteOnClose was set when it opened.
    m_target->setText(numberText(m_acc));
    close();
}
