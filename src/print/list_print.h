#pragma once
// The listing list print: what a list window shows, as a paginated table of two lines per listing
// under a column header repeated on every page, with the page number, the date of printing and the
// count of listings at the end. One class prints every list window's print from its catalogue entry.
//
// The list window hands over a print request: the rows it shows, in its order, and whether secrets
// print.

#include "print/list_print_catalogue.h"
#include "print/row_table.h"
#include "print/sheet.h"
#include "ui/print_request.h"

class SqlQuery;

class ListPrint {
public:
    explicit ListPrint(const ListPrintSpec &spec);

    const ListPrintSpec &spec() const { return m_spec; }

    // Every row of `query` in the list's order, from its first to its last; the query is left on the
    // row it stood on. Columns that the query does not select (the list statement has a fixed column
    // set) are read from the listing table for the same listings by Id_seq.
    static TableRows read(SqlQuery &query, const QStringList &columns);

    // Every column the print reads from its rows.
    QStringList columns() const;

    // Lays the request's rows out, their secrets masked unless the request prints them.
    sheet::Document build(const PrintRequest &request) const;
    sheet::Document build(const TableRows &rows, bool showSecret, bool plainAmounts = false) const;

private:
    const ListPrintSpec &m_spec;
};
