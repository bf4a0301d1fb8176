#pragma once
// The columns a spreadsheet of listings or customers carries: every stored column in its stored
// order, each headed by its one Korean caption (the one the windows show, or one of its own where
// no window shows the column). A header is read back by its caption or by its column name.
// A list window's "엑셀로 저장" writes the columns its grid shows under the same captions, so that
// 자료 가져오기 reads its file back (listFileColumns()).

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

// One column of a list window's file.
struct ListFileColumn {
    QString header;
    CellKind kind = CellKind::Text;
    QString column; // the stored column it carries; empty for a calculated one (a row number)
    int shown = -1; // the shown grid column whose text it is; -1 when it is read from the row
};
// The columns of the file of a list whose grid shows, in order, columns titled `titles`, each
// standing for the stored columns `stored` names: its own field; the parts of a calculated one
// (the address: 시/도, 시/군/구, 읍/면/동, 번지), each a column of its own; none for one that stands
// for nothing stored (a row number, the days left), which keeps its title. A listing's kind and deal
// come first when the grid shows neither, so the file says what it holds. A stored column is
// written once.
QList<ListFileColumn> listFileColumns(Subject subject, const QList<QStringList> &stored, const QStringList &titles);

} // namespace exchange
