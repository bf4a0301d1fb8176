#pragma once
// The question a window asks when its save finds that the row it opened was changed meanwhile by
// another desk or window (see data/guarded_save.h): overwrite with what the window holds, show the
// row as it now stands, or go back to the window with nothing saved.

#include <QString>

namespace changedelsewhere {

enum class Choice { Overwrite, Reload, Stay };

// `what` names the row: "매물", "고객", "일정".
QString question(const QString &what);
Choice ask(const QString &what);

} // namespace changedelsewhere
