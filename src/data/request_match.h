#pragma once
// Which listings fit a buyer's or tenant's request, and which requests a listing fits: one rule,
// written once over a request and a listing, read either way round as one statement.
//
// A 매수 or 교환 request looks for sale listings, a 임차 request for lease listings; 매매 and 임대
// requests are owners' offers and look for nothing. The request's property type names listing kinds
// through a table the caller hands in (a type the table does not name matches every kind). The
// address counts as far as the request fills it: city, then district, then town. A sale listing's
// price, or a lease listing's deposit, may be at most the request's amount plus a tolerance in per
// cent; areas and rooms must be at least what the request asks, when it asks. Only listings in an
// active state (일반, 추천, 급매) match. The closest address comes first, then the closest amount.

#include <QHash>
#include <QString>
#include <QStringList>

namespace requestmatch {

// Property type of a request (`Obj_kubun3`) → the listing kinds (`Obj_kind`) it means.
using KindTable = QHash<QString, QStringList>;

struct Rule {
    KindTable kinds;
    int tolerancePercent = 10;
};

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

// "select <columns> from mamul_table ..." for the rows on the other side of `id`, closest first.
// `columns` are bare column names of the listing table, as a list window selects them.
QString statement(Direction direction, qint64 id, const Rule &rule, const QString &columns);

} // namespace requestmatch
