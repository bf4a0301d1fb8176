#pragma once
// The 휴지통 of deleted listings (requests included) and customers. A delete moves the row, in one
// write transaction, into the trash table of its subject (schema::trashTableOf: the same columns and
// the moment it was deleted); there it is kept kKeptDays days and can be put back. The lists, counts,
// matches and exports read only the subjects' own tables, so nothing in the trash shows there. A
// listing's number is not given out again while the listing is in the trash, so it comes back under
// its own number and the pictures named after it stay its own; a customer's number is drawn again as
// it always was (a customer has no files), and a customer whose number was taken meanwhile comes
// back under the next one.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace trash {

enum class Subject { Listings, Customers };

inline constexpr int kKeptDays = 30;

struct Item {
    qint64 number = 0;  // Id_seq or Num
    QString deletedAt;  // yyyy-MM-dd HH:mm:ss
    QStringList values; // the columns asked for, in their order
};

// Moves a stored row into the trash, deleted on `today` (the time of day is the machine's); false
// when no row has that number (nothing written).
bool move(Subject subject, qint64 number, const QDate &today);
// The rows in the trash with `columns`, the most recently deleted first; none when the data folder
// has no trash yet.
QList<Item> items(Subject subject, const QStringList &columns);
int count(Subject subject);
// Puts the row deleted last under `number` back: under that number when it is free, else under the
// next number. Returns the number it is stored under; 0 when the trash holds no such row.
qint64 restore(Subject subject, qint64 number);
// Removes every row from the trash for good; how many.
int empty();
// Removes for good what was deleted more than kKeptDays days before `today`; how many.
int purge(const QDate &today);
// "select … MSEQ": the next number of the subject's table: for listings above every number stored
// or in the trash (the bare MAX+1 of the table in a data folder that has no trash yet), for
// customers the MAX+1 of the table.
QString nextNumber(Subject subject);

} // namespace trash
