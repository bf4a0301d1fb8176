/*
 * Registers each name as a sheet whose handler only records the name and the request's showSecret
 * flag. The lambdas hold `printed` and `secrets` by reference, so both lists must outlive any
 * printing.
 */
#include "support/recorded_sheets.h"

#include "ui/print_request.h"
#include "ui/sheet_registry.h"

void recordSheets(std::initializer_list<const char *> names, QStringList &printed, QList<bool> &secrets)
{
    for (const char *sheet : names)
        sheets::registerSheet(QString::fromLatin1(sheet), [name = QString::fromLatin1(sheet), &printed,
                                                           &secrets](const PrintRequest &request, QWidget *) {
            printed << name;
            secrets << request.showSecret;
        });
}
