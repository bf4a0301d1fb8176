#pragma once
// A user's first start: no setting says where the data is. The default data folder (under the
// user's data folder, never beside the program) is offered, and then whether to start on
// demonstration data; an office's data already in the default folder is offered back instead.

#include <QString>

namespace firststart {
inline const QString kDemoQuestion = QStringLiteral("예제 자료로 시작하시겠습니까?");
// Asks through the dialogs seam and points the alias at the folder agreed on. With `demo` (the
// command line's --demo) the user has answered already: a new folder is made with demonstration
// data without asking.
void offerDefaultFolder(bool demo);
} // namespace firststart
