#pragma once
// The fee statement `TFeePrtScr`: one A4 page for the client with the deal, the amount the rate
// applies to, the maximum rate, the cap, the maximum fee, the fee charged, VAT and the total, the
// date of the rates and the office that made it out.

#include "fees/fee_calculator.h"
#include "print/sheet.h"

#include <QDate>

namespace feesheet {

inline const QString kName = QStringLiteral("TFeePrtScr");
inline const QString kCaption = QStringLiteral("중개보수 계산서");

struct Statement {
    fees::FeeInput input;
    fees::FeeResult result;                       // must be ok()
    const fees::FeeRates *rates = &fees::rates(); // the rates it was worked out by
    QDate date;                                   // the day it is made out
    QString officeName, officePhone;
};

sheet::Document build(const Statement &statement);

} // namespace feesheet
