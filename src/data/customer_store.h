#pragma once
// The office's customers (cust_table): values in and out, every write whole or not at all.

#include "data/guarded_save.h"
#include "data/row_inserter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// A customer's stored texts by column name (the columns of customerColumns()).
using CustomerValues = QHash<QString, QString>;

// A customer found by name, as the listing windows take one over.
struct CustomerPick {
    QString num, name, phone, officePhone, mobile;
};

namespace customerstore {

// The columns the customer window edits, in their stored order (Num excepted).
const QStringList &customerColumns();

// Stores a new customer; its number is drawn and the row written in one transaction.
qint64 insertNew(const CustomerValues &values);
// False when no customer has that number any more (deleted meanwhile): nothing was written.
bool update(qint64 num, const CustomerValues &values);
// The columns of customerColumns() of a stored customer; nothing when no customer has that number.
std::optional<CustomerValues> readEdited(qint64 num);
// Stores the values as update() does when the stored customer still holds, in the columns of
// customerColumns(), what `asOpened` held; with no `asOpened` it overwrites. `now` holds the
// customerColumns() of the stored row. See guarded_save.h.
GuardedSave<CustomerValues> save(qint64 num, const CustomerValues &values, const CustomerValues *asOpened);
// Moves the customer into the 휴지통 (see trash_store.h), deleted on `deletedOn` (today when none is
// given); false when no customer has that number.
bool remove(qint64 num, const QDate &deletedOn = {});
// Every stored column of a customer by its name as stored (not only those the window edits); empty
// when no customer has that number.
CustomerValues read(qint64 num);
// Customers whose name contains `part`.
QList<CustomerPick> findByName(const QString &part);

// Many new customers stored in the write transaction the caller holds, through one prepared
// statement: each is numbered MAX+1 in turn, as insertNew() numbers one. Every stored column is
// written (those no window edits too), by its name as the schema spells it.
class BatchInsert {
public:
    BatchInsert();
    ~BatchInsert();
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;
    qint64 insert(const CustomerValues &values);

private:
    std::unique_ptr<RowInserter> m_insert;
    QStringList m_columns;
    qint64 m_next = 1;
};

} // namespace customerstore
