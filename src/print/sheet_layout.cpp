/*
 * Collects the bands of a sheet and lays them out into a Document of pages. Each band is first
 * passed through grown(), which fits its texts and stretches its growing rich text. layout() then
 * fills pages through two lambdas that share the running position `y` and the body top of the
 * current page. startPage() places the footer, header, first-page title and column header.
 * Details, then the summary, go below them, and a band that does not fit either starts a new page
 * or has its growing text split by line. Page numbers, page counts and print dates are filled in
 * last, once the number of pages is known.
 */
#include "print/sheet_layout.h"

#include "print/sheet_fit.h"
#include "print/sheet_text.h"
#include "ui/seams.h"

namespace sheet {

namespace {

// Every "does it fit" comparison below allows this much slack.
constexpr qreal kEpsilon = 0.01; // millimetres; rounding of sums must not push a band onto the next page

// The title and summary are skipped only when both empty and without height; a band with items but
// zero height still counts.
bool isEmpty(const Band &band)
{
    return band.height <= 0 && band.items.isEmpty();
}

// Only the first growing rich text of a band, found here, is ever split across pages; -1 means the
// band cannot be split.
int growingText(const Band &band)
{
    for (int i = 0; i < band.items.size(); ++i)
        if (band.items.at(i).kind == ItemKind::RichText && band.items.at(i).grows)
            return i;
    return -1;
}

} // namespace

SheetLayout::SheetLayout(const Document &settings) : m_settings(settings)
{
    // Pages that come with the settings are dropped, so layout() returns only the pages it builds
    // itself.
    m_settings.pages.clear();
    m_printed = seams::clock().today();
}

void SheetLayout::setPrintDate(const QDate &date, const QString &format)
{
    m_printed = date;
    m_dateFormat = format;
}

Band SheetLayout::grown(const Band &band)
{
    // fitted() runs first so that texts are shrunk and wrapped before rich text is measured. A
    // growing text needs its measured height minus its textOffset, because a continuation holds
    // only the lines below the offset. Each stretching item and the band grow by the largest
    // excess. Example: a 20 mm growing text measuring 35 mm gives a growth of 15, so a 30 mm
    // stretching frame becomes 45 mm.
    Band out = fitted(band);
    qreal growth = 0;
    for (Item &item : out.items) {
        if (item.kind != ItemKind::RichText || !item.grows)
            continue;
        const qreal need = measureRichText(item).height - item.textOffset;
        if (need > item.rect.height()) {
            growth = qMax(growth, need - item.rect.height());
            item.rect.setHeight(need);
        }
    }
    if (growth > 0)
        for (Item &item : out.items)
            if (item.stretches)
                item.rect.setHeight(item.rect.height() + growth);
    out.height += growth;
    return out;
}

Document SheetLayout::layout() const
{
    Document doc = m_settings;
    const QRectF area = doc.printableRect();
    const Band header = grown(m_pageHeader);
    const Band columnHeader = grown(m_columnHeader);
    const Band footer = grown(m_pageFooter);
    // `bottom` is where the footer starts. `freshTop` is where the body starts on a page without
    // the title, which is every page but the first.
    const qreal bottom = area.bottom() - footer.height;
    const qreal freshTop = area.top() + header.height + columnHeader.height;

    qreal y = area.top();
    qreal bodyTop = y;
    // Item rectangles are relative to their band, so they are moved by the printable area's left
    // edge and by `at`. They are appended to the last page, so a page must already exist.
    auto place = [&](const Band &band, qreal at) {
        for (Item item : band.items) {
            item.rect.translate(area.left(), at);
            doc.pages.last().items << item;
        }
    };
    auto startPage = [&] {
        // `first` is read before a page is appended, so the title goes only on the first page.
        // `bodyTop` marks where details begin, so later code can tell whether the page is still
        // empty.
        const bool first = doc.pages.isEmpty();
        doc.pages << Page{};
        place(footer, bottom);
        y = area.top();
        place(header, y);
        y += header.height;
        if (first && !isEmpty(m_title)) {
            const Band title = grown(m_title);
            place(title, y);
            y += title.height;
        }
        place(columnHeader, y);
        y += columnHeader.height;
        bodyTop = y;
    };
    // Opening a page before the loop gives the sheet one page even with no details and no summary.
    startPage();

    QList<Band> flow = m_details;
    if (!isEmpty(m_summary))
        flow << m_summary;
    for (const Band &designed : flow) {
        Band band = grown(designed);
        for (;;) {
            // True when nothing has been placed below the column header yet.
            const bool pageEmpty = y <= bodyTop + kEpsilon;
            if (band.height <= bottom - y + kEpsilon) {
                place(band, y);
                y += band.height;
                break;
            }
            const int grows = growingText(band);
            // What a band needs besides its growing text must fit where it starts.
            const bool fitsFreshPage = band.height <= bottom - freshTop + kEpsilon;
            // A page that already holds something is abandoned in three cases: the band cannot be
            // split, the whole band fits a fresh page, or even its designed height does not fit
            // here. Otherwise the band is split starting on this page. Example: a 300 mm band with
            // a growing text, 250 mm of fresh body and 60 mm left here for a 40 mm design starts
            // here.
            if (!pageEmpty && (grows < 0 || fitsFreshPage || designed.height > bottom - y + kEpsilon)) {
                startPage();
                continue;
            }
            if (grows < 0) {
                // Taller than a whole page and nothing to break: it prints cut at the page's end.
                place(band, y);
                y += band.height;
                break;
            }
            // Break the growing text after the last line that fits on this page.
            const Item &text = band.items.at(grows);
            const RichTextLines lines = measureRichText(text);
            // `room` is the height left for the growing text itself, counted from its top inside
            // the band to the footer.
            const qreal room = bottom - y - text.rect.top();
            qreal cut = -1, firstLine = -1;
            // Lines ending at or above textOffset were printed on earlier pages and are skipped.
            // `cut` becomes the bottom of the last line that fits. Example: with offset 0, room 30
            // and lines ending at 6, 12 … 36, the cut falls at 30.
            for (qreal lineBottom : lines.lineBottoms) {
                if (lineBottom <= text.textOffset + kEpsilon)
                    continue;
                if (firstLine < 0)
                    firstLine = lineBottom;
                if (lineBottom - text.textOffset > room + kEpsilon)
                    break;
                cut = lineBottom;
            }
            // When no line fits, a page with content gives way to a new one. On an empty page, a
            // text with no lines left prints whole.
            if (cut < 0) {
                if (!pageEmpty) {
                    startPage();
                    continue;
                }
                if (firstLine < 0) {
                    place(band, y);
                    y += band.height;
                    break;
                }
                // Not one line fits even on an empty page: print it cut rather than never end.
                cut = firstLine;
            }
            Band part = band;
            // The printed part shows the text only down to the cut. The band fills the rest of the
            // page, and stretching items are clipped to that height.
            part.items[grows].rect.setHeight(cut - text.textOffset);
            part.height = bottom - y;
            for (Item &item : part.items)
                if (item.stretches && item.rect.bottom() > part.height)
                    item.rect.setBottom(part.height);
            place(part, y);
            // The continuation keeps only the growing text, starting at the cut and moved to the
            // band's top. Other items of the band are not repeated. The loop then places it on a
            // new page, or splits it again.
            Band rest;
            Item more = text;
            more.textOffset = cut;
            more.rect.moveTop(0);
            more.rect.setHeight(qMax<qreal>(0, lines.height - cut));
            rest.items << more;
            rest.height = more.rect.height();
            band = rest;
            startPage();
        }
    }

    // System texts are filled only after all pages exist, so PageCount knows the total. A pattern
    // without a format prints the bare number, for example 2 on the second page.
    const int count = int(doc.pages.size());
    for (int p = 0; p < count; ++p) {
        for (Item &item : doc.pages[p].items) {
            const QString pattern = item.systemFormat.isEmpty() ? QStringLiteral("%1") : item.systemFormat;
            switch (item.system) {
            case SystemText::PageNumber:
                item.text = pattern.arg(p + 1);
                break;
            case SystemText::PageCount:
                item.text = pattern.arg(count);
                break;
            case SystemText::PrintDate:
                // A date item's own format wins; otherwise the format from setPrintDate (or its
                // default) is used.
                item.text = m_printed.toString(item.systemFormat.isEmpty() ? m_dateFormat : item.systemFormat);
                break;
            case SystemText::None:
                break;
            }
        }
    }
    return doc;
}

} // namespace sheet
