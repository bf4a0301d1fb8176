#pragma once
// How a listing's values print on every sheet: amounts in 만원 read "18억 5,000만원" (or, when the office
// chose so, as stored: "185000만원"), areas in 평 with their square metres beside them, an empty or
// zero amount or area prints nothing (with no unit after it), and a unit the value already ends with
// ("남향" with "향") is not repeated.

#include <QString>
#include <functional>

namespace sheet {

// `plain` is the office's choice between the Korean form of amounts (the default) and the plain one,
// which a sheet takes from its print request.

struct ValueText {
    QString value; // the value as it prints, its unit included where it reads as one with it
    QString unit;  // what still prints after it ("" when the unit went into the value or is dropped)
};

// A value of `column` followed by its unit on a detail sheet: areas "25.7평 (84.97㎡)".
ValueText withUnit(const QString &column, const QString &value, const QString &unit, bool plain);
// The same on a poster, where the square metres come first: "84.97㎡ (25.7평)".
ValueText onPoster(const QString &column, const QString &value, const QString &unit, bool plain);
// A value in a cell of a list print, which has no unit of its own: amounts "18억 5,000만원" (plain: as
// stored), areas on two lines "25.7평" and "84.97㎡", a price per 평 with its digits grouped; other values
// as they are.
QString inTable(const QString &column, const QString &value, bool plain);

// What a saved sheet of one listing is called: the building (or the town, or the kind), the 동 and 호,
// then what the sheet is ("래미안_102-803_상세").
QString listingFileName(const std::function<QString(const QString &column)> &value, const QString &what);

} // namespace sheet
