/*
 * Turns the words after --fee into a fees::FeeInput and prints the fee limits that fees::calculate
 * works out. The checks run in a fixed order: rate table, word count, deal word, amount, rent. The
 * first check that fails writes its message to err and returns 1. Success prints four lines and
 * returns 0.
 */
#include "fees/fee_command.h"

#include "fees/fee_calculator.h"

#include <QTextStream>

namespace feecommand {

static const QString kUsage =
    QStringLiteral("사용법 : domora --fee 매매|전세|월세 주택|오피스텔|기타 금액(만원) [월세(만원)]");

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // Every failure goes through this, so each error path writes one line to err and yields exit
    // code 1.
    auto fail = [&err](const QString &message) {
        err << message << Qt::endl;
        return 1;
    };
    if (!fees::loadError().isEmpty())
        return fail(QStringLiteral("중개보수 요율표를 읽을 수 없습니다 : ") + fees::loadError());
    if (args.size() < 3 || args.size() > 4)
        return fail(kUsage);
    const std::optional<fees::Deal> deal = fees::dealOfWord(args.at(0));
    if (!deal)
        return fail(QStringLiteral("거래 구분은 매매, 전세, 월세 중 하나입니다 : %1").arg(args.at(0)));
    fees::FeeInput in;
    in.deal = *deal;
    in.kind = args.at(1).trimmed();
    const std::optional<qint64> amount = fees::parseAmount(args.at(2));
    // Blank text is refused here as well, whatever parseAmount returns for it.
    if (!amount || args.at(2).trimmed().isEmpty())
        return fail(QStringLiteral("금액은 소수점 없는 숫자(만원 단위)로 입력하세요 : %1").arg(args.at(2)));
    in.amount = *amount;
    // A fourth word is the rent and is accepted only for 월세; a 월세 deal without it is refused
    // below.
    if (args.size() == 4) {
        if (in.deal != fees::Deal::Monthly)
            return fail(QStringLiteral("월세는 월세 거래에만 입력합니다 : %1").arg(args.at(3)));
        const std::optional<qint64> monthly = fees::parseAmount(args.at(3));
        if (!monthly || args.at(3).trimmed().isEmpty())
            return fail(QStringLiteral("월세는 소수점 없는 숫자(만원 단위)로 입력하세요 : %1").arg(args.at(3)));
        in.monthly = *monthly;
    } else if (in.deal == fees::Deal::Monthly) {
        return fail(QStringLiteral("월세 거래는 보증금과 월세를 입력하세요.\n") + kUsage);
    }
    const fees::FeeResult r = fees::calculate(in);
    if (!r.ok())
        return fail(r.error);
    // Amounts are kept in 만원, so the deal amount is multiplied by 10000 to print it in 원: 35000 만원
    // is 350000000 원.
    out << QStringLiteral("거래금액 : ") << fees::wonText(r.dealAmount * 10000) << Qt::endl;
    out << QStringLiteral("상한요율 : ") << fees::rateText(r.maxRate) << Qt::endl;
    out << QStringLiteral("한도액 : ") << (r.capWon ? fees::wonText(*r.capWon) : QStringLiteral("없음")) << Qt::endl;
    out << QStringLiteral("중개보수 상한 : ") << fees::wonText(r.maxFeeWon) << Qt::endl;
    return 0;
}

} // namespace feecommand
