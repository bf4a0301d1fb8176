/*
 * Sets keyboard behaviour for inputs through dynamic properties on each widget and one shared
 * event filter. installNavigation() marks a widget and installs the filter once. keepEnter(),
 * keepArrows() and allowInNumeric() only set properties, which the filter reads on every key
 * press, so they work whether called before or after installation. Enter and Up/Down move focus
 * along the focus chain, and numeric inputs drop printable characters other than ASCII digits, "."
 * and the allowed extras.
 */
#include "ui/key_navigation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace keys {

namespace {

void moveFocus(QWidget *from, bool forward)
{
    QWidget *w = from;
    // Leave a combo box's inner line edit as the combo itself.
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()))
        w = combo;
    QWidget *next = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    // Skips hidden, disabled and non-tab-focusable widgets and any combo box's inner line edit.
    // The stop on returning to the start and the 500-step guard end the walk when no widget
    // qualifies.
    for (int guard = 0; next && next != w && guard < 500; ++guard) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QComboBox *>(next->parentWidget()))
            break;
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    }
    if (next && next != w)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

class Navigation : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(obj);
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt combinations pass through untouched, leaving them to shortcuts.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // An open drop-down list keeps its own keys.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view()->isVisible())
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (w->property("keepsEnter").toBool())
                return true; // not typed, and not the dialog's default button either
            moveFocus(w, true);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (w->property("keepsArrows").toBool())
                return false;
            moveFocus(w, key->key() == Qt::Key_Down);
            return true;
        default:
            break;
        }
        if (w->property("numericInput").toBool()) {
            const QString t = key->text();
            // Only printable text is checked, so Backspace, Delete and the cursor keys still work.
            if (!t.isEmpty() && t.at(0).isPrint()) {
                const QChar c = t.at(0);
                // The test for a code below 128 refuses digits of other scripts and full-width
                // digits.
                if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') &&
                    !w->property("numericExtra").toString().contains(c))
                    return true; // dropped
            }
        }
        return false;
    }
};

Navigation *filter()
{
    // One filter object with no state of its own serves every input and is never deleted.
    static Navigation *f = new Navigation;
    return f;
}

} // namespace

void installNavigation(QWidget *input)
{
    // The property marks widgets already set up, so repeated calls install nothing more.
    if (!input || input->property("keysInstalled").toBool())
        return;
    input->setProperty("keysInstalled", true);
    input->installEventFilter(filter());
}

void keepEnter(QWidget *input)
{
    if (input)
        input->setProperty("keepsEnter", true);
}

void keepArrows(QWidget *input)
{
    if (input)
        input->setProperty("keepsArrows", true);
}

void installNumericFilter(QWidget *input)
{
    if (!input)
        return;
    input->setProperty("numericInput", true);
    // Navigation is installed too, since its filter is what enforces the numeric property.
    installNavigation(input);
}

void allowInNumeric(QWidget *input, const QString &characters)
{
    if (input)
        input->setProperty("numericExtra", characters);
}

bool isNumericInput(const QWidget *input)
{
    return input && input->property("numericInput").toBool();
}

} // namespace keys
