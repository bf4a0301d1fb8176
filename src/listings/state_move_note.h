#pragma once
// Where a listing went when a save put it into another state: one under contract or on hold leaves
// the lists of its kind (they show only listings on offer) for "계약일관리" or "보류물건관리", and the
// user is told so instead of seeing it vanish.

#include <QString>

namespace statemoves {
// The sentence for a listing whose stored state went from `before` to `after` (`before` empty for a
// new listing); empty when it did not move into one of those lists.
QString movedMessage(const QString &before, const QString &after);
} // namespace statemoves
