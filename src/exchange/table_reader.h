#pragma once
// Rows out of a spreadsheet file, one at a time: .csv in UTF-8 (with or without its byte-order mark)
// or in the Korean Windows code page, values split as RFC 4180 has them (quoted values may hold
// commas, quotes and line ends); or the first worksheet of an .xlsx, read from its package with
// libzip: its shared strings, and its cells as text (numbers as their shortest decimal text).
//
// A file from outside is hostile until read: every part is read a piece at a time and held to the
// limits below, so that no file, however made, takes more than a few tens of megabytes or reads for
// ever. A file past a limit stops with a Korean sentence that names the line and the limit.

#include <QString>
#include <QStringList>
#include <memory>

namespace exchange {

// The longest value of a cell (a spreadsheet program's own limit), in characters.
inline constexpr int kMaxCellChars = 32767;
// The most rows a sheet holds (a spreadsheet program's own limit).
inline constexpr int kMaxRows = 1048576;
// The most characters of one row, all its values together.
inline constexpr qsizetype kMaxRowChars = qsizetype(1) << 20;
// The last column a sheet has (XFD).
inline constexpr int kMaxSheetColumns = 16384;

class TableReader {
public:
    virtual ~TableReader() = default;
    // The reader of `path` by its suffix (.xlsx, anything else is read as .csv); when the file cannot
    // be opened, a reader whose error() says so and that gives no rows. A row of more than
    // `maxColumns` values stops the reading.
    static std::unique_ptr<TableReader> open(const QString &path, int maxColumns = kMaxSheetColumns);

    // The next row's values; false at the end or at a fault (then error() says what).
    virtual bool next(QStringList *values) = 0;
    // The number of the row last returned as a spreadsheet program counts it (the first row is 1).
    virtual int rowNumber() const = 0;
    // How much of the file has been read, 0 to 1.
    virtual double progress() const = 0;
    // Why reading stopped early (Korean); empty at the true end of the file.
    QString error() const { return m_error; }
    // What is wrong with the row last returned although the file reads on (a cell that points at a
    // shared string the file does not hold); empty when nothing is.
    QString rowFault() const { return m_rowFault; }

protected:
    explicit TableReader(int maxColumns) : m_maxColumns(maxColumns) {}
    QString tooManyColumns(int row) const;
    QString cellTooLong(int row) const;
    QString rowTooLong(int row) const;
    QString tooManyRows() const;

    int m_maxColumns;
    QString m_error;
    QString m_rowFault;
};

} // namespace exchange
