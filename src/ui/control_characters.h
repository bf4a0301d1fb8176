#pragma once
// Every line and memo input of the program drops, as it is typed or pasted, what no stored text may
// hold: NUL and the other control characters (a memo keeps its tabs and line breaks). A NUL pasted
// into a search box would otherwise end the statement early, and one stored in a listing would cut
// or garble its sheets and spreadsheets. The guard is installed on the application as soon as it
// exists, so every window (and every test's) has it without asking.

#include <QString>

class QCoreApplication;

namespace controlchars {
// `text` without the control characters an input drops; `memo` keeps tab and line breaks.
QString dropped(const QString &text, bool memo);
// Installs the guard on `app` (done by itself when the application is made; again is harmless).
void install(QCoreApplication *app);
} // namespace controlchars
