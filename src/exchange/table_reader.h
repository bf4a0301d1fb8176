#pragma once
// Rows out of a spreadsheet file, one at a time: .csv in UTF-8 (with or without its byte-order mark)
// or in the Korean Windows code page, values split as RFC 4180 has them (quoted values may hold
// commas, quotes and line ends); or the first worksheet of an .xlsx, read from its package with
// libzip: its shared strings, and its cells as text (numbers as their shortest decimal text).

#include <QString>
#include <QStringList>
#include <memory>

namespace exchange {

class TableReader {
public:
    virtual ~TableReader() = default;
    // The reader of `path` by its suffix (.xlsx, anything else is read as .csv); when the file cannot
    // be opened, a reader whose error() says so and that gives no rows.
    static std::unique_ptr<TableReader> open(const QString &path);

    // The next row's values; false at the end or at a fault (then error() says what).
    virtual bool next(QStringList *values) = 0;
    // The number of the row last returned as a spreadsheet program counts it (the first row is 1).
    virtual int rowNumber() const = 0;
    // How much of the file has been read, 0 to 1.
    virtual double progress() const = 0;
    // Why reading stopped early (Korean); empty at the true end of the file.
    QString error() const { return m_error; }

protected:
    QString m_error;
};

} // namespace exchange
