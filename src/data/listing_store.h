#pragma once
// The listings (mamul_table): a record in and out by its number, every write whole or not at all.
// Amounts and areas are checked before anything is written; typed text is bound, never pasted.

#include "data/listing_record.h"

#include <functional>

namespace listingstore {

mamulRecord read(qint64 idSeq); // an empty record when there is none
void insert(const mamulRecord &rec);
// False when no listing has the record's Id_seq any more (deleted meanwhile): nothing was written.
bool update(const mamulRecord &rec);
// Writes only `columns` of the row (any case) from the record; every other column keeps its value.
// False when no listing has the record's Id_seq any more. An unknown column throws DbError.
bool updateColumns(const mamulRecord &rec, const QStringList &columns);
void remove(qint64 idSeq);
// Draws the next Id_seq and inserts the row in one write transaction; the record's Id_seq is set to
// the number stored, which is returned. `withNumber`, when given, runs once the number is drawn and
// before the row is written (the attachment paths are named after the number).
qint64 insertNew(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber = {});

} // namespace listingstore
