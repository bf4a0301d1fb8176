#pragma once
// The legal maximum brokerage fees as data: the rate table in force (catalogue file fee_rates.json,
// with the date it took effect), read once into plain structs. When the rates change, the file
// changes, not the code.
//
// Rates are kept in thousandths of a percent (0.4 % is 400) so that every fee is worked out in whole
// numbers; amounts (band limits, caps) are in 만원 like every amount of the program.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace fees {

// A deal as the fee rules see it: a sale (or exchange), or a lease.
enum class Deal { Sale, Jeonse, Monthly };

struct FeeBand {
    std::optional<qint64> below; // the band holds amounts under this (만원); none on the last band
    int rate = 0;                // maximum rate, thousandths of a percent
    std::optional<qint64> cap;   // the most the fee may be (만원), where the band has a cap
};

struct FeeKind {
    QString key;     // "주택", "오피스텔", "기타" (also the word the command line takes)
    QString caption; // what the window and the statement show
    QString note;    // a remark printed with the result ("" for none)
    QList<FeeBand> sale, lease;

    const QList<FeeBand> &bands(Deal deal) const { return deal == Deal::Sale ? sale : lease; }
};

struct FeeRates {
    QDate effective; // the day these rates took effect
    int vatPercent = 0;
    // A monthly rent counts as deposit + rent × times; when that is under smallBelow (만원), as
    // deposit + rent × smallTimes.
    int rentTimes = 0, rentSmallTimes = 0;
    qint64 rentSmallBelow = 0;
    QList<FeeKind> kinds;
    // Obj_kind of a listing → fee kind key. Shop-houses count as homes: their dwellings usually take at
    // least half the floor area, which is what makes a mixed building a home for the fee; where they do
    // not, the user picks the other kind in the window.
    QHash<QString, QString> listingKinds;
    QString otherListingKinds; // the fee kind of every Obj_kind not listed

    const FeeKind *kind(const QString &key) const;
    // The fee kind a listing of this Obj_kind is charged as.
    QString kindOfListing(const QString &objKind) const;
};

// Reads a rate file; `error` names the file and the entry that is wrong, and the rates are then empty.
FeeRates readRates(const QByteArray &json, const QString &file, QString *error);

// The rates compiled into the program (read on first use).
const FeeRates &rates();
// Why the compiled-in rates could not be read ("" when they were).
QString loadError();

// "0.4" → 400; nothing for a text that is not a non-negative number with at most three decimals.
std::optional<int> parseRate(const QString &percent);

} // namespace fees
