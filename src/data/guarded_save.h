#pragma once
// Saving a row that another desk (or another window) may have changed since this one opened it.
// The row is read again inside the save's own write transaction and compared with what was opened,
// so a change made meanwhile is never overwritten unasked; the caller asks the user and then either
// saves again without the comparison (overwrite) or shows the row as it now stands (reload).

#include "data/database.h"

#include <functional>
#include <optional>

enum class SaveOutcome {
    Written,          // stored; `now` is the row as it reads back after the write
    Gone,             // no such row any more (deleted meanwhile); nothing was written
    ChangedElsewhere, // the stored row is no longer what was opened; nothing was written
};

template <class Row> struct GuardedSave {
    SaveOutcome outcome = SaveOutcome::Written;
    Row now{}; // the row as stored when the save ended (empty when gone)
};

namespace guardedsave {

// `read` gives the stored row (nothing when there is none), `unchanged` says whether it still holds
// what was opened (no function: overwrite whatever it holds), `write` stores the row and returns
// false when it found none to change.
template <class Row>
GuardedSave<Row> run(const std::function<std::optional<Row>()> &read, const std::function<bool(const Row &)> &unchanged,
                     const std::function<bool()> &write)
{
    return database::inWriteTransaction([&]() -> GuardedSave<Row> {
        std::optional<Row> now = read();
        if (!now)
            return {SaveOutcome::Gone, Row{}};
        if (unchanged && !unchanged(*now))
            return {SaveOutcome::ChangedElsewhere, *now};
        if (!write())
            return {SaveOutcome::Gone, Row{}};
        now = read();
        return {SaveOutcome::Written, now ? *now : Row{}};
    });
}

} // namespace guardedsave
