#pragma once
// The question a window asks when its save finds that the row it opened was changed meanwhile by
// another desk or window (see data/guarded_save.h): overwrite with what the window holds, show the
// row as it now stands, or go back to the window with nothing saved.

#include "data/guarded_save.h"

#include <QString>
#include <functional>

namespace changedelsewhere {

enum class Choice { Overwrite, Reload, Stay };

// `what` names the row: "매물", "고객", "일정".
QString question(const QString &what);
Choice ask(const QString &what);

// Runs `save` with the row the window opened and, while it finds the row changed elsewhere, asks:
// 예 saves again over whatever is stored, 아니요 gives the row as it now stands to `reload`, 취소
// leaves the window as it is. The last save's outcome is returned (ChangedElsewhere: nothing was
// written, the window reloaded or kept).
template <class Row>
GuardedSave<Row> saveAsking(const QString &what, const Row *opened,
                            const std::function<GuardedSave<Row>(const Row *)> &save,
                            const std::function<void(const Row &)> &reload)
{
    for (;;) {
        GuardedSave<Row> saved = save(opened);
        if (saved.outcome != SaveOutcome::ChangedElsewhere)
            return saved;
        switch (ask(what)) {
        case Choice::Overwrite:
            opened = nullptr;
            continue;
        case Choice::Reload:
            reload(saved.now);
            return saved;
        case Choice::Stay:
            return saved;
        }
    }
}

} // namespace changedelsewhere
