#pragma once
// The listing list prints as data (catalogue/list_prints.json): per list window its title, the
// columns of the two lines each listing takes, and the masks of secret columns. Every print starts
// line 1 with the row number and the address and ends it with the registration date, and ends line 2
// with the owner's name and phones and the date of the last change; the entries hold what lies
// between.

#include "print/detail_sheet_catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct ListPrintColumn {
    QString header;
    QString key;            // "#" for the row number, else the fields as written ("Bld_layer/Bld_hi_layer")
    QList<SheetPart> parts; // the columns, with the "/" printed between them
    bool spaced = false;    // parts separated by a blank (the address) rather than by "/"
    qreal width = 0;        // design pixels it would like, before the line is fitted to the page
    qreal minWidth = 0;     // design pixels it keeps however crowded the line (its header aside)

    bool isRowNumber() const { return key == QLatin1String("#"); }
    QStringList columns() const;
};

struct ListPrintSpec {
    QString name;                  // TAptListPrtScr
    QString window;                // the list window that prints it (and asks about secrets)
    QString title;                 // "아파트 매매 목록"
    QString caption;               // the preview's caption (the title when not given)
    QHash<QString, QString> masks; // lower-case column → mask
    QList<ListPrintColumn> line1, line2;
    bool landscape = false;   // A4 across rather than upright
    bool titleFramed = false; // the title stands in a frame rather than in a circle
    QString titleLeft;        // a column of the first row printed at the left of the title ("" for none)

    QString maskOf(const QString &column) const { return masks.value(column.toLower()); }
    // Every column whose value the print shows.
    QStringList columns() const;
};

namespace listprints {
// The prints of the kinds' list windows and of the list of every kind.
const QList<ListPrintSpec> &all();
// The prints of the other list windows (the request list, ...).
const QList<ListPrintSpec> &others();
const ListPrintSpec *byName(const QString &name);
// Where the catalogue failed to load (empty when it loaded).
QString loadError();
} // namespace listprints
