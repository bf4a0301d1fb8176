#pragma once
// When a new listing or customer looks like one stored: the one rule by which the entry windows ask
// before they store and the import leaves rows out.
//
// A listing looks like another of the same deal (`Obj_kubun1`) at the same address (시/도, 시/군/구,
// 읍/면/동, 번지), in the same building, 동 and 호; blanks around a value do not count. A request
// (매수임차) never looks like anything: two buyers may well ask alike.
// A customer looks like another of the same name (as typed) with a phone in common (home, mobile or
// office, whichever; blanks around a number do not count, an empty one never matches).

#include "data/listing_record.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lookalike {

// A stored row that looks like the one about to be stored.
struct Found {
    qint64 number = 0;
    QString detail; // a listing's state (`Obj_state`); a customer's name and the phone in common
};

// The columns that make a listing's key, in the key's order.
const QStringList &listingKeyColumns();
// The key of a listing whose columns `value` gives; empty for a request.
QString listingKey(const std::function<QString(const QString &)> &value);
QString listingKey(const mamulRecord &rec);
// The stored listing (the lowest number) that looks like `rec`; nothing when none does.
std::optional<Found> findListing(const mamulRecord &rec);
// The keys of every stored listing, to tell many rows at once.
QSet<QString> storedListingKeys();

// The keys of a customer: one for each phone it has; none without a name or a phone.
QStringList customerKeys(const QString &name, const QStringList &phones);
// The stored customer (the lowest number) that looks like this one; nothing when none does.
std::optional<Found> findCustomer(const QString &name, const QStringList &phones);
// The keys of every stored customer.
QSet<QString> storedCustomerKeys();

// The question asked before a look-alike is stored (the default answer is 아니요).
QString listingQuestion(const Found &found);
QString customerQuestion(const Found &found);

} // namespace lookalike
