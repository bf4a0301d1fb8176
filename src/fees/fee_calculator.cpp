/*
 * Works out a brokerage fee and the texts that show it. calculate checks the fee kind and the
 * amounts, turns the input into one deal amount (a monthly rent adds a multiple of the rent to its
 * deposit), picks the first rate band that amount falls under, applies that band's rate and cap,
 * checks any agreed rate against the maximum, and adds VAT. Every failure is returned as a Korean
 * sentence in FeeResult::error, not thrown. The remaining functions format amounts, rates and deal
 * names, and parse typed amounts through the units helpers.
 */
#include "fees/fee_calculator.h"

#include "data/units.h"

namespace fees {

// Example: 50,000 만원 (5억) at rate 400 (0.4%) gives 50000 × 400 / 10 = 2,000,000원 before the cap.
qint64 feeWon(qint64 amount, int rate, std::optional<qint64> capWon)
{
    // amount 만원 × 10,000 원 × rate / 100,000 (thousandths of a percent) = amount × rate / 10.
    // The fee is kept in whole 원 and what falls below 1원 is dropped: rounding up could charge more
    // than the legal maximum, and dropping the fraction is how offices and the usual fee tables do it.
    const qint64 fee = amount * rate / 10;
    return capWon ? qMin(fee, *capWon) : fee;
}

FeeResult calculate(const FeeInput &input, const FeeRates &rates)
{
    FeeResult r;
    r.kind = rates.kind(input.kind);
    if (!r.kind) {
        QStringList keys;
        for (const FeeKind &k : rates.kinds)
            keys << k.key;
        r.error = QStringLiteral("물건 구분은 %1 중 하나입니다 : %2").arg(keys.join(QStringLiteral(", ")), input.kind);
        return r;
    }
    // Negative amounts are refused here, and the kMaxAmount bound keeps the products computed
    // below inside qint64.
    if (input.amount < 0 || input.monthly < 0 || input.amount > kMaxAmount || input.monthly > kMaxAmount) {
        r.error = QStringLiteral("금액이 너무 크거나 올바르지 않습니다.");
        return r;
    }
    switch (input.deal) {
    case Deal::Sale:
        // The missing-amount error is only recorded here; dealAmount is still set, and the check
        // after the switch returns it.
        if (input.amount == 0)
            r.error = QStringLiteral("매매가(교환 대상물의 가액)를 입력하세요.");
        r.dealAmount = input.amount;
        break;
    case Deal::Jeonse:
        if (input.amount == 0)
            r.error = QStringLiteral("전세 보증금을 입력하세요.");
        r.dealAmount = input.amount;
        break;
    case Deal::Monthly:
        // A deposit of nothing is a plain monthly rent; the rent itself is what makes it one.
        if (input.monthly == 0)
            r.error = QStringLiteral("월세를 입력하세요.");
        // With a multiple of 100 and a smaller multiple of 70, a deposit of 1,000 and a rent of 50
        // give 6,000. Only if that is under rentSmallBelow is the amount recomputed, to 4,500.
        r.rentTimes = rates.rentTimes;
        r.dealAmount = input.amount + input.monthly * rates.rentTimes;
        if (r.dealAmount < rates.rentSmallBelow) {
            r.rentTimes = rates.rentSmallTimes;
            r.dealAmount = input.amount + input.monthly * rates.rentSmallTimes;
        }
        break;
    }
    if (!r.ok())
        return r;
    // A monthly rent's converted amount can pass kMaxAmount even when the deposit and the rent
    // each stay within it.
    if (r.dealAmount > kMaxAmount) {
        r.error = QStringLiteral("금액이 너무 크거나 올바르지 않습니다.");
        return r;
    }

    const QList<FeeBand> &bands = r.kind->bands(input.deal);
    // The first band with no upper bound, or with dealAmount below its bound, wins. This relies on
    // the bands being in ascending order; if none matches, the last band is used.
    const FeeBand *band = &bands.last();
    for (const FeeBand &b : bands)
        if (!b.below || r.dealAmount < *b.below) {
            band = &b;
            break;
        }
    r.maxRate = band->rate;
    // Caps are held in 만원, while fees are in 원.
    if (band->cap)
        r.capWon = *band->cap * 10000;
    r.maxFeeWon = feeWon(r.dealAmount, r.maxRate, r.capWon);

    r.agreedRate = input.agreedRate;
    // An agreed rate must lie in (0, maxRate]. The band's cap still applies to the fee it gives.
    if (r.agreedRate) {
        if (*r.agreedRate <= 0) {
            r.error = QStringLiteral("협의요율은 0보다 커야 합니다.");
            return r;
        }
        if (*r.agreedRate > r.maxRate) {
            r.error = QStringLiteral("협의요율은 상한요율 %1를 넘을 수 없습니다.").arg(rateText(r.maxRate));
            return r;
        }
    }
    r.feeWon = r.agreedRate ? feeWon(r.dealAmount, *r.agreedRate, r.capWon) : r.maxFeeWon;
    // VAT in whole 원 as well, the fraction dropped.
    r.vatWon = input.vat ? r.feeWon * rates.vatPercent / 100 : 0;
    r.totalWon = r.feeWon + r.vatWon;
    return r;
}

QString manwonText(qint64 manwon)
{
    // Zero is written as "0원" directly and never passed to koreanAmount.
    return manwon == 0 ? QStringLiteral("0원") : units::koreanAmount(manwon);
}

QString wonText(qint64 won)
{
    return units::groupedAmount(won) + QStringLiteral("원");
}

QString rateText(int rate)
{
    // 400 becomes "0" + ".4" = "0.4%", 1500 becomes "1.5%", and 5 becomes "0.005%"; trailing zeros
    // of the thousandths are dropped.
    QString text = QString::number(rate / 1000);
    if (const int thousandths = rate % 1000) {
        QString decimals = QStringLiteral("%1").arg(thousandths, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return text + QLatin1Char('%');
}

QString dealCaption(Deal deal)
{
    switch (deal) {
    case Deal::Sale:
        return QStringLiteral("매매·교환");
    case Deal::Jeonse:
        return QStringLiteral("전세");
    case Deal::Monthly:
        return QStringLiteral("월세");
    }
    return QString();
}

std::optional<Deal> dealOfWord(const QString &word)
{
    const QString w = word.trimmed();
    // For a sale, both the command-line word and the caption shown to people are accepted.
    if (w == u"매매" || w == dealCaption(Deal::Sale))
        return Deal::Sale;
    if (w == u"전세")
        return Deal::Jeonse;
    if (w == u"월세")
        return Deal::Monthly;
    return std::nullopt;
}

QString amountCaption(Deal deal)
{
    switch (deal) {
    case Deal::Sale:
        return QStringLiteral("매매가");
    case Deal::Jeonse:
        return QStringLiteral("전세 보증금");
    case Deal::Monthly:
        return QStringLiteral("보증금");
    }
    return QString();
}

QString dealAmountWorking(const FeeInput &input, const FeeResult &result)
{
    if (input.deal != Deal::Monthly)
        return QString();
    // result.rentTimes is used, so the working shows the multiple actually applied, the smaller
    // one included.
    return QStringLiteral("보증금 %1 + 월세 %2 × %3")
        .arg(manwonText(input.amount), manwonText(input.monthly), QString::number(result.rentTimes));
}

std::optional<qint64> parseAmount(const QString &text)
{
    // A blank field counts as 0, not as invalid, so calculate reports the amount as missing.
    if (text.trimmed().isEmpty())
        return 0;
    // The office's forms ("5억 2천", "52,000"), as every amount input takes them.
    const std::optional<qint64> v = units::parseAmount(text);
    if (!v || *v > kMaxAmount)
        return std::nullopt;
    return v;
}

} // namespace fees
