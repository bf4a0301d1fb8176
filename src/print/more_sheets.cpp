/*
 * Registers a builder under the name of every info sheet and every list print in the catalogues,
 * then the customer sheet and the customer list under their fixed names. Each catalogue builder
 * captures only the name and looks its spec up again on every run, making a fresh InfoSheet or
 * ListPrint for that one build.
 */
#include "print/more_sheets.h"

#include "print/customer_list_sheet.h"
#include "print/customer_sheet.h"
#include "print/info_sheet.h"
#include "print/list_print.h"
#include "print/print_sheets.h"

void registerMoreSheets()
{
    for (const InfoSheetSpec &spec : infosheets::all())
        printsheets::registerSheet(spec.name, [name = spec.name](const PrintRequest &request) {
            return InfoSheet(*infosheets::byName(name)).build(request);
        });
    for (const ListPrintSpec &spec : listprints::all() + listprints::others())
        printsheets::registerSheet(spec.name, [name = spec.name](const PrintRequest &request) {
            return ListPrint(*listprints::byName(name)).build(request);
        });
    printsheets::registerSheet(customersheet::kName,
                               [](const PrintRequest &request) { return customersheet::build(request); });
    printsheets::registerSheet(customerlist::kName,
                               [](const PrintRequest &request) { return customerlist::build(request); });
}
