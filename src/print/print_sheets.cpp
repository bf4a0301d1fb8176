/*
 * Keeps sheet builders by name and also registers each one with the UI sheet registry as a
 * preview, so one builder serves both the preview and build(). registerPrintSheets adds every
 * catalogue detail sheet, then the picture sheet, then the remaining sheets; the picture sheet is
 * registered with the UI registry alone, so has() and build() do not know it.
 */
#include "print/print_sheets.h"

#include "print/detail_sheet.h"
#include "print/more_sheets.h"
#include "print/picture_sheet.h"
#include "print/sheet_preview.h"
#include "ui/sheet_registry.h"

#include <QHash>

namespace printsheets {

static QHash<QString, Builder> &builders()
{
    static QHash<QString, Builder> map;
    return map;
}

void registerSheet(const QString &name, Builder build)
{
    // A second registration under the same name replaces the earlier builder.
    builders().insert(name, build);
    sheets::registerSheet(
        name, [build](const PrintRequest &request, QWidget *parent) { sheet::showPreview(build(request), parent); });
}

bool has(const QString &name)
{
    return builders().contains(name);
}

std::optional<sheet::Document> build(const QString &name, const PrintRequest &request)
{
    const auto it = builders().constFind(name);
    if (it == builders().constEnd())
        return std::nullopt;
    return (*it)(request);
}

} // namespace printsheets

void registerPrintSheets()
{
    for (const DetailSheetSpec &spec : detailsheets::all() + detailsheets::others())
        printsheets::registerSheet(spec.name, [name = spec.name](const PrintRequest &request) {
            // The lambda keeps only the name and looks the spec up in the catalogue each time the
            // sheet is built.
            const DetailSheetSpec *s = detailsheets::byName(name);
            return DetailSheet(*s).build(request);
        });
    sheets::registerSheet(picturesheet::kName,
                          [](const PrintRequest &request, QWidget *viewer) { picturesheet::print(request, viewer); });
    registerMoreSheets();
}
