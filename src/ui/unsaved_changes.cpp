/*
 * Tracks whether a dialog's inputs differ from their values at the last save, and on closing asks
 * whether to save. markSaved records which inputs the dialog has now, together with a snapshot of
 * their values and of each added state. changed compares a fresh snapshot against that record.
 * settle asks Yes, No or Cancel and runs the caller's save; close turns the outcome into accepting
 * or rejecting the dialog.
 */
#include "ui/unsaved_changes.h"

#include "ui/input_text.h"
#include "ui/seams.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The text an input holds as the record sees it; a box's state as "1"/"0".
QString valueOf(const QWidget *w)
{
    // Buttons are checked first, so check and radio boxes compare as "1" or "0".
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    return inputs::text(w);
}

bool isInput(const QWidget *w)
{
    // The line edit inside a combo or spin box is skipped, because its owner is already taken as
    // the input.
    if (qobject_cast<const QLineEdit *>(w)) {
        // The edit inside a combo or spin box is watched through its owner.
        const QWidget *p = w->parentWidget();
        return !qobject_cast<const QComboBox *>(p) && !qobject_cast<const QAbstractSpinBox *>(p);
    }
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

} // namespace

const QString &UnsavedChanges::question()
{
    static const QString text = QStringLiteral("저장하지 않은 내용이 있습니다. 저장하시겠습니까?");
    return text;
}

UnsavedChanges::UnsavedChanges(QDialog *window) : QObject(window), m_window(window) {}

void UnsavedChanges::addState(const std::function<QString()> &state)
{
    m_states << state;
}

void UnsavedChanges::ignore(QWidget *input)
{
    m_ignored << QPointer<QWidget>(input);
}

QList<QWidget *> UnsavedChanges::inputs() const
{
    QList<QWidget *> found;
    // findChildren searches the whole tree, nested widgets included, which is why the window check
    // below is needed.
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        if (!isInput(w))
            continue;
        // A window opened from this one (a calendar, a calculator, a child dialog) is not the record.
        if (w->window() != m_window)
            continue;
        bool ignored = false;
        for (const QPointer<QWidget> &i : m_ignored)
            ignored = ignored || i == w;
        if (!ignored)
            found << w;
    }
    return found;
}

QStringList UnsavedChanges::snapshot() const
{
    QStringList values;
    // The list of inputs is fixed at markSaved: a widget destroyed since then compares as an empty
    // string, and one added later is not watched.
    for (const QPointer<QWidget> &w : m_savedInputs)
        values << (w ? valueOf(w) : QString());
    for (const auto &state : m_states)
        values << state();
    return values;
}

void UnsavedChanges::markSaved()
{
    m_savedInputs.clear();
    for (QWidget *w : inputs())
        m_savedInputs << QPointer<QWidget>(w);
    m_saved = snapshot();
}

bool UnsavedChanges::changed() const
{
    return snapshot() != m_saved;
}

UnsavedChanges::Outcome UnsavedChanges::settle(const std::function<bool()> &save)
{
    if (!changed())
        return Outcome::Unchanged;
    switch (seams::dialogs().askYesNoCancel(question())) {
    case Dialogs::Reply::Yes:
        // When the save fails, the dialog stays open and the saved snapshot is left as it was.
        if (!save())
            return Outcome::Stay;
        // A fresh snapshot after a successful save means a later settle finds nothing changed.
        markSaved();
        return Outcome::Saved;
    case Dialogs::Reply::No:
        return Outcome::Discarded;
    case Dialogs::Reply::Cancel:
        break;
    }
    return Outcome::Stay;
}

void UnsavedChanges::close(const std::function<bool()> &save)
{
    switch (settle(save)) {
    case Outcome::Stay:
        return;
    case Outcome::Saved:
        // Only Saved accepts the dialog; Unchanged and Discarded reject it.
        m_window->done(QDialog::Accepted);
        return;
    case Outcome::Unchanged:
    case Outcome::Discarded:
        m_window->done(QDialog::Rejected);
        return;
    }
}
