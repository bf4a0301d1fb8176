/*
 * Reads and writes an input's value as text whatever its widget type, testing the types by
 * qobject_cast in a fixed order, with AmountEdit first so its value text is used. addChoices()
 * keeps a yes/no item's stored spelling as item data. text() and setText() prefer that data over
 * the shown word on a non-editable combo, so the Korean label never reaches stored values.
 * onPress() attaches a small filter that calls back on left-button presses.
 */
#include "ui/input_text.h"

#include "ui/amount_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVariant>

namespace inputs {

QString text(const QWidget *w)
{
    if (auto *a = qobject_cast<const AmountEdit *>(w))
        return a->valueText();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        // A list item that shows a word of its own keeps its stored text as item data.
        const QVariant stored = c->isEditable() ? QVariant() : c->currentData();
        // An item added without data has no valid data and reads as its shown text.
        return stored.isValid() ? stored.toString() : c->currentText();
    }
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return b->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
    // Any other kind of widget reads as empty text.
    return QString();
}

void showFromStart(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

void setText(QWidget *w, const QString &text)
{
    if (auto *a = qobject_cast<AmountEdit *>(w))
        a->setValueText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        showFromStart(e, text);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable()) {
            c->setEditText(text);
            if (QLineEdit *edit = c->lineEdit())
                edit->setCursorPosition(0);
        } else {
            // Stored text is matched against item data first, then against the shown text. A text
            // matching neither gives index -1, which leaves the combo with no current item.
            const int byData = text.isEmpty() ? -1 : c->findData(text);
            c->setCurrentIndex(byData >= 0 ? byData : c->findText(text));
        }
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
    else if (auto *b = qobject_cast<QCheckBox *>(w))
        b->setChecked(text == QLatin1String("YES"));
}

void addChoices(QComboBox *combo, const QStringList &stored)
{
    for (const QString &item : stored) {
        // Case is ignored only for the comparison; the item keeps its stored spelling as data.
        const QString word = item.toUpper();
        if (word == QLatin1String("YES"))
            combo->addItem(QStringLiteral("예"), item);
        else if (word == QLatin1String("NO"))
            combo->addItem(QStringLiteral("아니요"), item);
        else
            combo->addItem(item);
    }
}

namespace {
class PressFilter : public QObject {
public:
    PressFilter(std::function<void()> pressed, QObject *parent) : QObject(parent), m_pressed(std::move(pressed)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed();
        // Returning false lets the press go on to the widget, so it still reacts as usual.
        return false;
    }

private:
    std::function<void()> m_pressed;
};
} // namespace

void onPress(QWidget *input, std::function<void()> pressed)
{
    // The filter is parented to the input and goes with it; each call adds one more filter.
    if (input)
        input->installEventFilter(new PressFilter(std::move(pressed), input));
}

} // namespace inputs
