#pragma once
// A flag that belongs to a window's kind rather than to one open window: whether the last save
// stopped at a check.

#include <QString>

struct KindFlags {
    QString SaveFailed; // "1" when the last save stopped at a check
};

// The flags of an entry window by its name ("TfmApt", "TfmAptLent", ...).
KindFlags &kindFlags(const QString &window);
