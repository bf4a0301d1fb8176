#pragma once
// The whole program speaks Korean, Qt's own dialogs too: Qt's Korean translations (file, print,
// font and folder dialogs; message box buttons 예 / 아니요 / 확인 / 취소) and a Korean locale for
// dates and numbers.

class QCoreApplication;

namespace korean {
// Installs Qt's Korean translations into `app` and makes the Korean locale the default. False when
// the translations are not installed (the program still runs, with Qt's English texts).
bool install(QCoreApplication &app);
} // namespace korean
