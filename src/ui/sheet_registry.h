#pragma once
// Printed sheets by name ("TAptPrtScr", ...). A window hands the sheet a print request (what to
// print, whether secrets print, the office settings) and the sheet shows its print preview modally.

#include "ui/print_request.h"

#include <QString>
#include <functional>

class QWidget;

namespace sheets {
using Preview = std::function<void(const PrintRequest &request, QWidget *parent)>;
void registerSheet(const QString &name, Preview preview);
bool has(const QString &name);
// Shows the sheet built from `request`; false when no such sheet exists.
bool preview(const QString &name, const PrintRequest &request, QWidget *parent);
} // namespace sheets
