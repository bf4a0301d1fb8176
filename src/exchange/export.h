#pragma once
// Listings or customers of the open data folder into a spreadsheet: every listing (requests left
// out) or every customer, every stored column, headed as exchange_columns.h says. And any grid's
// rows as the window shows them.

#include "exchange/exchange_columns.h"
#include "exchange/table_writer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

struct ExportResult {
    bool ok = false;
    int rows = 0;
    QString error; // why the file was not written (Korean)
};

// Engine errors throw DbError.
ExportResult exportTable(Subject subject, const QString &path, Format format);

// `rowCount` rows of `titles.size()` cells, each cell's text from `cell(row, column)` and written as
// its column's kind says.
ExportResult exportRows(const QString &path, Format format, const QString &sheet, const QStringList &titles,
                        const QList<CellKind> &kinds, int rowCount, const std::function<QString(int, int)> &cell);

} // namespace exchange
