#pragma once
// Which listings fit a buyer's or tenant's request, and which requests a listing fits: one rule,
// written once over a request and a listing, read either way round as one statement.
//
// A 매수 or 교환 request looks for sale listings, a 임차 request for lease listings; 매매 and 임대
// requests are owners' offers and look for nothing. Only listings in an active state (일반, 추천,
// 급매) match. The request's property type names listing kinds through a table the caller hands in
// (a type the table does not name matches every kind).
// The place: the request's 시/도 bounds the listings (none named: anywhere), its 시/군/구 too (none
// named: the whole 시/도); its 읍/면/동 only ranks them (that 동 first, then the rest of the 구),
// unless the request asks for that 동 only (townOnlyColumn holds "YES").
// The amount: a sale listing's price, or a lease listing's deposit, may be at most the request's
// amount plus a tolerance in per cent. The areas: each bound the request fills applies to the area
// the listing's kind goes by — 대지 (`Gnd_png`) for land, 건평 (`Gnd_area`) for buildings, 평형
// (`Gnd_png`) and 전용 (`Gnd_area`) for the rest. Rooms: at least those asked. A bound the request
// leaves empty (or zero) never filters. The closest place comes first, then the closest amount.
//
// When nothing fits, nearStatement() gives the listings (or requests) of the deal and kind that miss
// in place, amount, area or rooms, those that miss least first, each with what it misses: those of
// the request's 시/도 first, and only when it has none, those of any.

#include "data/listing_record.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace requestmatch {

// Property type of a request (`Obj_kubun3`) → the listing kinds (`Obj_kind`) it means.
using KindTable = QHash<QString, QStringList>;

struct Rule {
    KindTable kinds;
    int tolerancePercent = 10;
    // Listing kinds measured by their land, and by their building's floor area; every other kind
    // goes by its unit's 평형 and 전용.
    QStringList landKinds, buildingKinds;
};

// The column of a request that holds "YES" when only listings of its own 동 fit ("이 동만").
inline constexpr char kTownOnlyColumn[] = "Add_etc";

// The listing deal (`Obj_kubun1`) a request of this deal (`Obj_kind` of the request) looks for;
// empty for a deal that looks for none.
QString listingDealFor(const QString &requestDeal);
inline bool seeks(const QString &requestDeal)
{
    return !listingDealFor(requestDeal).isEmpty();
}

enum class Direction {
    ListingsForRequest, // the listings that fit request `id`
    RequestsForListing, // the requests that listing `id` fits
};

// The name of the text column both statements add to `columns`: what a row misses ("가격 12% 초과,
// 다른 구"); empty for a row that fits.
inline const QString kMissColumn = QStringLiteral("match_miss");
// How many rows nearStatement() lists at most.
constexpr int kNearRows = 20;

// "select <columns>, … match_miss from mamul_table ..." for the rows on the other side of `id` that
// fit, closest first. `columns` are bare column names of the listing table, as a list window
// selects them.
QString statement(Direction direction, qint64 id, const Rule &rule, const QString &columns);
// How far nearStatement() looks: the 시/도 the request names (every one when it names none), or any.
enum class Reach { RequestCity, AnyCity };
// The nearest rows when none fits: at most kNearRows of them, those that miss least first, then the
// closest (a row that fits would come first, with nothing missed: ask only when none does).
QString nearStatement(Direction direction, qint64 id, const Rule &rule, const QString &columns, Reach reach);

// The criteria a row is matched by, in one line ("서울 강남구 (역삼동 우선) · 아파트 · 매매 · 5억원
// +10%까지 · 30평 이상"): a request's wishes, or what a listing offers.
QString criteria(const mamulRecord &row, const Rule &rule);

} // namespace requestmatch
