#pragma once
// Every window and sheet of the program, and the check that the catalogue files agree with them and
// with the tables: run at start, so that a catalogue entry naming a window, sheet or column that
// does not exist stops the program with a message instead of doing nothing when it is used.

#include <QStringList>

namespace cataloguecheck {

// Registers every window and sheet built into the program.
void registerEverything();
// What is wrong in the catalogue files, one line each naming the file and the entry; empty when
// they load and agree. The windows and sheets must be registered first.
QStringList problems();
// The sentence the user reads before the list of problems.
QString message();

} // namespace cataloguecheck
