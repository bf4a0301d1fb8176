/*
 * Opens a listing window by name: the catalogue's spec builds an EntryWindow, which is given its
 * Mode and IdSeq and then filled by FormShow. An unknown name gives nullptr.
 */
#include "support/entry_windows.h"

#include "catalogue/entry_catalogue.h"

std::unique_ptr<EntryWindow> openEntryWindow(const QString &name, const QString &mode, qint64 id)
{
    const EntryWindowSpec *spec = catalogue::entryWindow(name);
    if (!spec)
        return nullptr;
    auto w = std::make_unique<EntryWindow>(*spec);
    w->Mode = mode;
    w->IdSeq = id;
    w->FormShow();
    return w;
}
