#pragma once
// `domora --fee 매매|전세|월세 주택|오피스텔|기타 AMOUNT [MONTHLY]`: the maximum brokerage fee of a deal
// for scripts and for checking by hand. Amounts are in 만원 (for 월세: the deposit, then the rent).
// Prints the amount the rate applies to, the rate, the cap and the maximum fee, one a line, in 원.

#include <QStringList>

class QTextStream;

namespace feecommand {

// `args` are the words after "--fee". 0 when the fee was printed on `out`; otherwise 1 with the reason
// in Korean on `err`.
int run(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace feecommand
