/*
 * Strips control characters from line and plain-text inputs across the application. A startup
 * function installs one event filter on the application. On each widget's Polish event, the filter
 * hooks any QLineEdit or QPlainTextEdit, marking it with a property so it is hooked only once.
 * Line edits are cleaned on textEdited, and memos on textChanged behind a re-entry flag. isControl
 * decides for each character, and memos keep tabs and line or paragraph breaks.
 */
#include "ui/control_characters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace controlchars {

namespace {

bool isControl(char16_t c, bool memo)
{
    if (memo && (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator))
        return false;
    // C0 controls below 0x20, plus DEL and C1 controls from 0x7f through 0x9f.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool holdsControl(const QString &text, bool memo)
{
    for (const QChar c : text)
        if (isControl(c.unicode(), memo))
            return true;
    return false;
}

void guard(QLineEdit *edit)
{
    // textEdited is emitted only for user edits, so text set by code passes through unchanged.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        const QString text = edit->text();
        if (!holdsControl(text, false))
            return;
        // The cursor stays after what was pasted, less what was dropped before it.
        const int cursor = edit->cursorPosition();
        // Cleaning the two halves apart places the cursor: "ab", a control character, then "c"
        // with the cursor at 4 gives "abc" with the cursor at 3.
        const QString before = dropped(text.left(cursor), false);
        edit->setText(before + dropped(text.mid(cursor), false));
        edit->setCursorPosition(int(before.size()));
    });
}

void guard(QPlainTextEdit *memo)
{
    QPointer<QPlainTextEdit> edit(memo);
    // Deleting characters emits textChanged again, and the shared flag makes those nested calls
    // return at once; the QPointer stops work once the memo is gone.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [edit, busy] {
        if (!edit || *busy)
            return;
        QTextDocument *doc = edit->document();
        if (!holdsControl(doc->toRawText(), true))
            return;
        *busy = true;
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        // Walking from the end keeps the earlier positions valid as characters are deleted, and
        // the edit block makes the cleanup one undo step.
        for (int at = doc->characterCount() - 1; at >= 0; --at) {
            if (!isControl(doc->characterAt(at).unicode(), true))
                continue;
            cursor.setPosition(at);
            cursor.deleteChar();
        }
        cursor.endEditBlock();
        *busy = false;
    });
}

class Guard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Polish is handled, and a widget that already carries the property is skipped, so no
        // input is guarded twice.
        if (event->type() != QEvent::Polish || watched->property(kHooked).toBool())
            return false;
        if (auto *line = qobject_cast<QLineEdit *>(watched)) {
            watched->setProperty(kHooked, true);
            guard(line);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(watched)) {
            watched->setProperty(kHooked, true);
            guard(memo);
        }
        // Always false, so every event still reaches its widget.
        return false;
    }

private:
    static constexpr const char *kHooked = "controlCharsGuarded";
};

} // namespace

QString dropped(const QString &text, bool memo)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isControl(c.unicode(), memo))
            out += c;
    return out;
}

void install(QCoreApplication *app)
{
    static const char *const kInstalled = "controlCharsGuardInstalled";
    // The property on the application keeps a second call from adding a second filter.
    if (!app || app->property(kInstalled).toBool())
        return;
    app->setProperty(kInstalled, true);
    // The filter is a child of the application and is deleted with it.
    app->installEventFilter(new Guard(app));
}

} // namespace controlchars

static void installControlCharacterGuard()
{
    controlchars::install(QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(installControlCharacterGuard)
