#pragma once
// Keys of the entry and filter inputs: Enter moves to the next control, Up and Down to the previous
// and next; numeric inputs take only digits and "." (editing keys still work).

class QString;
class QWidget;

namespace keys {
void installNavigation(QWidget *input);
// An input that keeps Enter (a line the user finishes by leaving it), or Up and Down (a combo whose
// arrows step through its choices), for itself instead of moving on.
void keepEnter(QWidget *input);
void keepArrows(QWidget *input);
void installNumericFilter(QWidget *input);
bool isNumericInput(const QWidget *input);
// Characters a numeric input takes besides digits and ".": the unit words of amounts ("18억 5천") or
// of areas ("84.97㎡").
void allowInNumeric(QWidget *input, const QString &characters);
inline constexpr char16_t kAmountCharacters[] = u", 억천만원백십조";
inline constexpr char16_t kAreaCharacters[] = u", ㎡mM²평형";
} // namespace keys
