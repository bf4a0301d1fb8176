#pragma once
// The listing detail sheet: one listing on one A4 page in framed sections, the office's logo and
// phone pale behind the fields, the remarks and two pictures. One class prints every kind's sheet
// from its catalogue entry.
//
// The caller hands over a print request: the listing's values, whether secrets print, the office.

#include "print/detail_sheet_catalogue.h"
#include "print/sheet.h"
#include "print/sheet_rules.h"
#include "ui/print_request.h"

#include <functional>

class DetailSheet {
public:
    explicit DetailSheet(const DetailSheetSpec &spec);

    const DetailSheetSpec &spec() const { return m_spec; }

    // Lays the request's listing out, its secrets masked unless the request prints them, with the
    // office's logo and the pictures of its data folder.
    sheet::Document build(const PrintRequest &request) const;

    // The same from values handed in: a column's value by name, whether secrets print, the watermark,
    // the data folder the pictures are looked for in and the office's form of amounts.
    using Values = std::function<QString(const QString &column)>;
    sheet::Document build(const Values &values, bool showSecret, const sheet::Watermark &watermark,
                          const QString &dataPath, bool plainAmounts = false) const;

    // The picture of a stored path, looked for in the data folder's image folder (the path may name
    // another folder or drive from before the data moved). Empty when there is no such file; a larger
    // picture comes at `fitTo`, the size of its box. `found` receives the file read.
    static QImage loadPicture(const QString &stored, const QString &dataPath, const QSize &fitTo = QSize(),
                              QString *found = nullptr);

private:
    sheet::Band titleBand(const Values &values, bool showSecret, const sheet::Watermark &watermark,
                          bool plainAmounts) const;
    sheet::Band detailBand(const Values &values, const QString &dataPath) const;

    const DetailSheetSpec &m_spec;
};
