#pragma once
// The brokerage fee of a deal by the rates in force: pure code without widgets, shared by the fee
// window, its printed statement and the command line.

#include "fees/fee_rates.h"

#include <QString>
#include <optional>

namespace fees {

struct FeeInput {
    QString kind; // fee kind key ("주택", "오피스텔", "기타")
    Deal deal = Deal::Sale;
    qint64 amount = 0;             // 만원: the sale price, the 전세 deposit, or the deposit of a monthly rent
    qint64 monthly = 0;            // 만원: the monthly rent (monthly rents only)
    std::optional<int> agreedRate; // thousandths of a percent; none = the maximum rate
    bool vat = true;               // the office charges VAT on the fee
};

struct FeeResult {
    QString error; // in Korean; the rest is meaningless when it is not empty
    const FeeKind *kind = nullptr;
    qint64 dealAmount = 0; // 만원: the amount the rate applies to
    int rentTimes = 0;     // monthly rents: the multiple of the rent counted into dealAmount
    int maxRate = 0;       // thousandths of a percent
    std::optional<qint64> capWon;
    qint64 maxFeeWon = 0;          // the legal maximum fee
    std::optional<int> agreedRate; // as given
    qint64 feeWon = 0;             // the fee charged: at the agreed rate, else the maximum
    qint64 vatWon = 0;             // 0 when the office charges no VAT
    qint64 totalWon = 0;           // fee + VAT

    bool ok() const { return error.isEmpty(); }
};

// The largest amount (만원) the calculator takes: far above any real deal, and small enough that no
// product of the calculation can overflow.
inline constexpr qint64 kMaxAmount = 999'999'999'999;

FeeResult calculate(const FeeInput &input, const FeeRates &rates = fees::rates());

// The fee in 원 of `amount` 만원 at `rate` thousandths of a percent, with the cap applied.
qint64 feeWon(qint64 amount, int rate, std::optional<qint64> capWon);

// Texts the way the office writes amounts: "5억 2,000만원", "2,080,000원", "0.4%".
QString manwonText(qint64 manwon);
QString wonText(qint64 won);
QString rateText(int rate);

// The deal's name for people ("매매·교환", "전세", "월세") and for the command line ("매매", ...).
QString dealCaption(Deal deal);
std::optional<Deal> dealOfWord(const QString &word);

// What the amount typed for the deal is: "매매가", "전세 보증금", "보증금".
QString amountCaption(Deal deal);
// How a monthly rent's amount was reached ("보증금 1,000만원 + 월세 50만원 × 70"); "" for other deals.
QString dealAmountWorking(const FeeInput &input, const FeeResult &result);

// A whole amount in 만원 as typed ("52,000"); nothing for anything else (decimals, letters, too large).
std::optional<qint64> parseAmount(const QString &text);

} // namespace fees
