#pragma once
// The program's version and desktop name. Each is set once, in CMakeLists.txt, and written
// into the build, so that --version, the information window and the package say the same.

#include <QString>

namespace version {
// "2.0.0"
QString number();
// The reverse-DNS name of the desktop entry, icon and software-centre data ("kr.co.domora.Domora").
QString desktopId();
} // namespace version
