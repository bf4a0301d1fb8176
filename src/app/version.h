#pragma once
// The program's version. It is set once, as the project's version in CMakeLists.txt, and written
// into the build, so that --version, the information window and the package say the same.

#include <QString>

namespace version {
// "2.0.0"
QString number();
} // namespace version
