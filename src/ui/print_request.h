#pragma once
// What a sheet prints, handed to it by the window that asks for the print: one record's values or the
// rows of a list, whether the owners' and tenants' names and numbers print, and the office settings
// the sheet shows (its logo text and phone behind the fields, the data folder its pictures are in).
// A sheet is built from this alone, so a print never depends on which query some other window left
// open or where it left it standing.

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class mamulRecord;

struct PrintOffice {
    QString dataPath;  // the data folder: pictures are looked for in its image folder
    QString printLogo; // "YES" when the office prints its logo text and phone behind the fields
    QString logoText;
    QString phone;
    bool plainAmounts = false; // amounts as stored ("185000만원") instead of "18억 5,000만원"

    // The office as the program has it loaded: the data module's office information and the office's
    // own options in the data folder.
    static PrintOffice current();
};

struct PrintRequest {
    // The values of `columns` for every row of a list, in the order the list shows them.
    using Rows = std::function<QList<QStringList>(const QStringList &columns)>;

    // One record: its values by column name (any case). A column it lacks prints empty.
    QHash<QString, QString> record;
    // A list: the rows to print (nothing when the request is for one record).
    Rows rows;
    // Whether the owners' and tenants' names, numbers and the like print; masked when false.
    bool showSecret = false;
    PrintOffice office;
    // The picture sheet: the picture, the size it prints at (its natural size when empty) and whether
    // it goes straight to the printer instead of its preview.
    QImage picture;
    QSize pictureSize;
    bool printDirect = false;

    QString value(const QString &column) const { return record.value(column.toLower()); }
    void setValue(const QString &column, const QString &text) { record.insert(column.toLower(), text); }

    // A request for one stored listing, for a customer's row (or any other columns by name), and for
    // the rows of a list; each with the office as loaded now.
    static PrintRequest ofListing(const mamulRecord &listing, bool showSecret);
    static PrintRequest ofRecord(const QHash<QString, QString> &values, bool showSecret = false);
    static PrintRequest ofRows(Rows rows, bool showSecret);
};
