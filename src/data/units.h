#pragma once
// Amounts and areas as the office reads and types them. Amounts are stored as whole 만원 and areas as
// 평; this is the one place that turns typed text into those and those into text, for the inputs, the
// range filters, the grids and the sheets alike.

#include <QString>
#include <optional>

namespace units {

// ---- amounts (whole 만원) ----

// "185000", "185,000", "18억5000", "18억 5천", "18억 5,000만원", "1.5억", "3천만원" → whole 만원. Nothing
// for an empty text, for text that is not an amount, and for an amount that is not a whole 만원.
std::optional<qint64> parseAmount(const QString &typed);
// "185,000".
QString groupedAmount(qint64 manwon);
// "18억 5,000만원", "5,000만원", "18억원", "1조 2억원"; "" for 0.
QString koreanAmount(qint64 manwon);
// A stored amount as a sheet prints it: in the Korean form, or with `plain` as stored followed by
// "만원". An empty or zero amount prints nothing; a stored text that is not a number prints as it is.
QString amountOnSheet(const QString &stored, bool plain);
// A stored amount as a grid shows it: "185,000"; text that is not a whole number as it is.
QString amountInGrid(const QString &stored);

// ---- areas (평) ----

inline constexpr double kSquareMetresPerPyeong = 400.0 / 121.0;
double squareMetresOf(double pyeong);
double pyeongOf(double squareMetres);
// "25.7", "25.7평", "84.97㎡", "84.97m2", "84.97 m²" → 평. Nothing for empty or unreadable text.
std::optional<double> parseArea(const QString &typed);
// True when the text names square metres ("84.97㎡", "84.97 m2").
bool isSquareMetreText(const QString &typed);
// 평 as stored after a conversion: four decimals at most, no trailing zeros ("25.7034").
QString pyeongStored(double pyeong);
// 평 as printed: two decimals at most ("25.7", "34").
QString pyeongText(double pyeong);
// The square metres of an area in 평: "84.97㎡" (two decimals at most).
QString squareMetreText(double pyeong);
// The same from a stored text; "" when it is empty, zero or not a number.
QString squareMetreTextOf(const QString &storedPyeong);

// ---- columns ----

// Columns of the listing table that hold amounts in 만원 (Pyeong_amt included; its sheets say its unit).
bool isAmountColumn(const QString &column);
// Columns that hold areas in 평.
bool isAreaColumn(const QString &column);

} // namespace units
