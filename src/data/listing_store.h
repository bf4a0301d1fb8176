#pragma once
// The listings (mamul_table): a record in and out by its number, every write whole or not at all.
// Amounts and areas are checked before anything is written; typed text is bound, never pasted.

#include "data/guarded_save.h"
#include "data/listing_record.h"

#include "data/row_inserter.h"

#include <QDate>
#include <functional>
#include <memory>

namespace listingstore {

mamulRecord read(qint64 idSeq); // an empty record when there is none
void insert(const mamulRecord &rec);
// False when no listing has the record's Id_seq any more (deleted meanwhile): nothing was written.
bool update(const mamulRecord &rec);
// Writes only `columns` of the row (any case) from the record; every other column keeps its value.
// False when no listing has the record's Id_seq any more. An unknown column throws DbError.
bool updateColumns(const mamulRecord &rec, const QStringList &columns);
// Moves the listing into the 휴지통 (see trash_store.h), deleted on `deletedOn` (today when none is
// given); false when no listing has that number.
bool remove(qint64 idSeq, const QDate &deletedOn = {});
// Stores the record as update() does (or, with `columns`, as updateColumns() does) when the stored
// row still holds in those columns (all when none are named) what `asOpened` held; with no
// `asOpened` it overwrites whatever is stored. `write`, when given, stores the row instead (inside
// the same transaction; false when it found no row). See guarded_save.h.
GuardedSave<mamulRecord> save(const mamulRecord &rec, const mamulRecord *asOpened, const QStringList &columns = {},
                              const std::function<bool()> &write = {});
// Draws the next Id_seq and inserts the row in one write transaction; the record's Id_seq is set to
// the number stored, which is returned. `withNumber`, when given, runs once the number is drawn and
// before the row is written (the attachment paths are named after the number).
qint64 insertNew(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber = {});

// Throws DbError naming the column when a number of the record would not be stored, or a text is
// longer than its column keeps (see column_limits.h).
void check(const mamulRecord &rec);

// Many new listings stored in the write transaction the caller holds (see database::inWriteTransaction),
// through one prepared statement: each is numbered MAX+1 in turn, as insertNew() numbers one.
class BatchInsert {
public:
    BatchInsert();
    ~BatchInsert();
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;

    // The number the next listing will take.
    qint64 nextNumber() const { return m_next; }
    // Sets the record's Id_seq, runs `withNumber` (see insertNew()) and stores the row; returns the number.
    qint64 insert(mamulRecord &rec, const std::function<void(mamulRecord &)> &withNumber = {});

private:
    std::unique_ptr<RowInserter> m_insert;
    qint64 m_next = 1;
};

} // namespace listingstore
