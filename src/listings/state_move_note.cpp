/*
 * Compares a listing's trimmed state before and after a save and, only when it became 계약 or 보류,
 * names the list it moved to.
 */
#include "listings/state_move_note.h"

namespace statemoves {

QString movedMessage(const QString &before, const QString &after)
{
    const QString was = before.trimmed(), now = after.trimmed();
    if (was == now)
        return QString();
    if (now == u"계약")
        return QStringLiteral("계약일관리로 옮겼습니다");
    if (now == u"보류")
        return QStringLiteral("보류물건관리로 옮겼습니다");
    return QString();
}

} // namespace statemoves
