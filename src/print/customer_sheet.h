#pragma once
// The customer detail sheet `TCustConPrtScr`: one customer of the customer book on an A4 page, the
// personal and housing sections, the memo stretching with its text, and the office's logo and phone
// pale behind them. Nothing is masked: the sheet is the office's own record.
//
// The customer window hands over a print request with the stored customer's row.

#include "print/sheet.h"
#include "print/sheet_rules.h"
#include "ui/print_request.h"

#include <functional>

namespace customersheet {

inline const QString kName = QStringLiteral("TCustConPrtScr");
inline const QString kCaption = QStringLiteral("고객상세정보 출력");
// The watermark colour of this sheet: light sky blue.
inline const QColor kWatermarkColour{166, 202, 240};

using Values = std::function<QString(const QString &column)>;
sheet::Document build(const Values &values, const sheet::Watermark &watermark);

// Lays the request's customer out with the office's logo.
sheet::Document build(const PrintRequest &request);

} // namespace customersheet
