#pragma once
// Rows into a spreadsheet file, one row at a time so that a hundred thousand listings never have to
// be held together: .xlsx (numbers as numbers, dates as dates, every text as a string cell, never a
// formula) or .csv (UTF-8 with a byte-order mark, so spreadsheet programs read the Hangul; RFC 4180
// quoting; a text that would start a formula is guarded, see formula_guard.h).

#include "exchange/exchange_columns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace exchange {

enum class Format { Xlsx, Csv };

// .csv by the file's suffix (any case), .xlsx otherwise.
Format formatOf(const QString &path);

class TableWriter {
public:
    virtual ~TableWriter() = default;
    // Creates the writer of `path`; `sheet` names the worksheet of an .xlsx.
    static std::unique_ptr<TableWriter> create(const QString &path, Format format, const QString &sheet);

    // The first row: the titles, with how wide (in characters) each column would like to be.
    virtual void header(const QStringList &titles, const QList<int> &widths) = 0;
    // One value of the row being written, as text: a Number cell that reads as a number is written as
    // one, a Date cell that reads as yyyy-MM-dd as a date; anything else as the text it is.
    virtual void value(int column, CellKind kind, const QString &text) = 0;
    virtual void endRow() = 0;
    // Writes what is left and closes the file; false with the reason (Korean) in `error` when the
    // file could not be written.
    virtual bool finish(QString *error) = 0;

protected:
    // The number a text stands for (thousands separators allowed); false when it is none.
    static bool numberOf(const QString &text, double *number);
    static QDate dateOf(const QString &text);
};

// The sentence that says a file could not be written.
QString notWritten(const QString &path, const QString &why = {});

} // namespace exchange
