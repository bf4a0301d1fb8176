#pragma once
// The columns a spreadsheet of listings or customers carries: every stored column in its stored
// order, headed by the Korean caption the program shows for it, or by its name where no window
// shows it. A header is read back by either.

#include <QList>
#include <QString>
#include <QStringList>

namespace exchange {

enum class Subject { Listings, Customers };

enum class CellKind { Text, Number, Date };

struct ExchangeColumn {
    QString name;    // as the schema spells it
    QString caption; // the header written
    CellKind kind = CellKind::Text;
    bool whole = false; // a number stored as a whole number (amounts in 만원, record numbers)
    int byteLimit = 0;  // longest text taken, in code page 949 bytes; 0 for none
};

const QList<ExchangeColumn> &columns(Subject subject);
QString tableOf(Subject subject);
// The position of a header in columns(subject): its caption exactly, or its column name in any case
// (blanks around it ignored); -1 when it names neither.
int columnOfHeader(Subject subject, const QString &header);
// The kind of cell a column's values make; Text for a name that is no column (a calculated one).
CellKind kindOf(Subject subject, const QString &column);
// Whether a column's texts are dates (yyyy-MM-dd).
bool isDateColumn(Subject subject, const QString &column);

} // namespace exchange
