#pragma once
// The office's own choices that are not part of the registrant row: how far a matching amount may
// lie off, how many days ahead a contract's end is announced, how sheets print amounts. They live
// in the data folder, so that every desk of the office and every back-up has them; a choice never
// set reads as its default.

#include <QString>

namespace officeoptions {

// The folder every desk of an office on a database server keeps the listings' pictures and videos
// in (a network folder all of them open); empty when each desk keeps its own.
inline const QString kSharedFilesFolder = QStringLiteral("files/sharedFolder");

// The stored value, or `fallback` when none is stored (or no data folder is open).
QString value(const QString &key, const QString &fallback);
// The stored value as a whole number, or `fallback` when none is stored or it is not one.
int intValue(const QString &key, int fallback);
bool boolValue(const QString &key, bool fallback);
// Stores the value; throws DbError when the data folder cannot be written.
void setValue(const QString &key, const QString &value);

} // namespace officeoptions
