#pragma once
// The text of an input whatever its kind: line and amount edits, combo boxes, memos and check boxes
// ("YES"/"NO"). Windows read and fill their inputs by name through these.

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace inputs {
QString text(const QWidget *input);
void setText(QWidget *input, const QString &text);
// Fills a line with a stored value showing its beginning: a text longer than its box shows its
// first words, not its last ones, until the user goes into it.
void showFromStart(QLineEdit *edit, const QString &text);
// Fills a list box with items as they are stored; an English yes/no item ("Yes", "NO") shows in
// Korean (예 / 아니요) and still reads and fills as its stored text through text() and setText().
void addChoices(QComboBox *combo, const QStringList &stored);
// Runs `pressed` whenever the left mouse button goes down on `input` (a combo box still opens its
// list afterwards; a label has no click of its own).
void onPress(QWidget *input, std::function<void()> pressed);
} // namespace inputs
