#pragma once
// The listing list windows as data: base condition, filters in statement order, sort table and
// sort box items, grid columns and the few per-window behaviours.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct FilterSpec {
    QString type;     // city, district, town, like, likeAll, lotOrVillage, contains, range, textRange, state,
                      // stateAlways, stateEquals, roomNum, leaseType, subType, kindPrefix, prefix, villaKind,
                      // nameCombo, dateRange, person
    QString control;  // the (first) control
    QString control2; // the second edit of a range
    QString column;   // the column as the fragment names it
    QString label;
    QString list;    // combo items
    QString initial; // text shown before anything is chosen
    QString unit;
    int row = 0; // panel row (1, 2, ...) when the window lays its filters out by rows
};

struct ListColumnSpec {
    QString field, title;
    int width = 64;
    QString align;      // left, center, right
    QString color;      // highlight, red
    QString titleAlign; // center
};

struct ListWindowSpec {
    QString name, caption, deal;
    QString baseCondition; // what follows "where "
    QString entryWindow, listPrint;
    QList<FilterSpec> filters;
    QHash<QString, QString> sortTable;
    QStringList sortItems;
    QList<ListColumnSpec> columns;
    bool activeStatesSetting = false;
    bool usesSavedFlag = true;
    bool appendSetsIdSeq = false;
    bool sortBoxResetsAddress = false;
    QStringList freeKeyControls;
    QStringList numericControls;
    // The command buttons by rows of object names, and captions other than the model's; empty rows
    // mean the model's two rows.
    QList<QStringList> commandRows;
    QHash<QString, QString> commandCaptions;
    // Text colour of the rows of a state ("추천" → "blue").
    QHash<QString, QString> stateColors;
    // A list of every kind: the entry window of a row's kind (`Obj_kind`, "*" for any other) and
    // deal (`Obj_kubun1`, "*" for any), the kind chooser's texts that name another kind, the chooser
    // and the kind change window.
    QHash<QString, QHash<QString, QString>> entryByKind;
    QHash<QString, QString> chooserKinds;
    QString kindChooser, kindChangeWindow;
    // The grid's size in points, set when the window shows (0: the listing lists' "굴림" 13 pixels).
    int gridPointSize = 0;
    // The statement selects every column ("select *") rather than the list column set.
    bool selectAll = false;
    // A list of the rows that fit one row (its opener hands the row's Id_seq over as the property
    // "MatchIdSeq"): "listingsForRequest" or "requestsForListing"; empty for a list with filters.
    // `matchRefusedMessage` is said instead when the row looks for nothing.
    QString match, matchRefusedMessage;
    // The list of the rows that fit the current row, opened by the command "MatchButton".
    QString matchWindow;
    // A list that never registers a listing: "등 록" only shows this message.
    QString appendMessage;
    // A list that watches a date column: rows falling due from today within `dueDays` (the office
    // option `dueOption` when set) are marked, a column "days_left" shows the days to it, and
    // `dueNotice` ("…%1일 이내: %2건", days and count) is the main window's line for them.
    QString dueColumn, dueOption, dueNotice;
    int dueDays = 0;

    const FilterSpec *filter(const QString &type) const;
};

namespace catalogue {
const QList<ListWindowSpec> &listWindows();
// The list windows of the family that are not a kind's (the request list, the lists of matches).
const QList<ListWindowSpec> &otherListWindows();
// The per-kind windows and, by name, also the list of every kind and the other lists.
const ListWindowSpec *listWindow(const QString &name);
// The list of every kind and deal (nullptr when the catalogue lacks it).
const ListWindowSpec *allListingsWindow();
QStringList filterList(const QString &name);
QString listLoadError();
// What is wrong in a list catalogue of this text (empty when nothing is).
QString listCatalogueError(const QByteArray &json);
} // namespace catalogue
