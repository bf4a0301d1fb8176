/*
 * Builds the print requests that sheets are drawn from. Each request carries a snapshot of the
 * office settings taken when it is built. Three builders cover a stored listing, a loose set of
 * named values, and a source of rows for lists.
 */
#include "ui/print_request.h"

#include "data/data_module.h"
#include "data/listing_record.h"
#include "data/office_options.h"

PrintOffice PrintOffice::current()
{
    PrintOffice office;
    // Without a data module the office fields stay empty, but the plain-amounts option is still
    // read from the office options.
    if (const Tdm *dm = dataModule()) {
        office.dataPath = dm->DataPath;
        office.printLogo = dm->PrintLogo;
        office.logoText = dm->LogoText;
        office.phone = dm->OfficePhone;
    }
    // The office's choice, kept with its other options in the data folder (the "환경" page).
    office.plainAmounts = officeoptions::boolValue(QStringLiteral("sheets/plainAmounts"), false);
    return office;
}

PrintRequest PrintRequest::ofListing(const mamulRecord &listing, bool showSecret)
{
    PrintRequest r;
    const QStringList &columns = mamulRecord::columns();
    for (int i = 0; i < columns.size(); ++i)
        r.setValue(columns.at(i), listing[i]);
    r.showSecret = showSecret;
    r.office = PrintOffice::current();
    return r;
}

PrintRequest PrintRequest::ofRecord(const QHash<QString, QString> &values, bool showSecret)
{
    PrintRequest r;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        r.setValue(it.key(), it.value());
    r.showSecret = showSecret;
    r.office = PrintOffice::current();
    return r;
}

PrintRequest PrintRequest::ofRows(Rows rows, bool showSecret)
{
    PrintRequest r;
    // rows is a function that the sheet calls when it prints, so whatever it captures is read
    // then, not when the request is built.
    r.rows = std::move(rows);
    r.showSecret = showSecret;
    r.office = PrintOffice::current();
    return r;
}
