#pragma once
// A listing window opened as the lists open it: by its name, in a mode, on a stored listing.

#include "listings/entry_window.h"

#include <QString>
#include <memory>

// The window `name` in `mode` ("Append" or "Edit") on listing `id`, filled; nullptr for a name the
// catalogue does not know.
std::unique_ptr<EntryWindow> openEntryWindow(const QString &name, const QString &mode, qint64 id = 0);
