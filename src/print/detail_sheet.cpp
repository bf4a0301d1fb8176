/*
 * Lays out a listing's detail sheet on A4 portrait from a DetailSheetSpec: a title band with the
 * registration date, the circled or framed title, the spec's sections of fields in rows and the
 * pale logo and phone behind them, then a detail band with the remarks and, when the spec asks, a
 * column of pictures. build(request) turns the request into a value lookup and a watermark and
 * calls the second build, which hands both bands to sheet::SheetLayout. Fields are placed in two
 * passes: placeFields gives each a line and column, then titleBand scales the line height to the
 * model's title band and positions every label and value, masking secret columns unless the
 * request shows them.
 */
#include "print/detail_sheet.h"

#include "listings/attachment_paths.h"
#include "print/sheet_layout.h"
#include "print/sheet_text.h"
#include "print/sheet_values.h"

#include <QImageReader>

using sheet::Band;
using sheet::FontSpec;
using sheet::Item;
using sheet::px;

namespace {

// The sheet's design, in pixels of the 718-pixel-wide page.
constexpr qreal kWidth = 718;
// Space above the first row of sections, holding the date and the title circle.
constexpr qreal kHeaderHeight = 64;
constexpr qreal kHeadingHeight = 22;
constexpr qreal kLineHeight = 21;
// The line height is stretched or squeezed between these bounds to fit the model's title band;
// kLineHeight is the design value.
constexpr qreal kMinLineHeight = 18;
constexpr qreal kMaxLineHeight = 27;
// kSectionPadding is added to each section box below its last line; kRowGap separates rows of
// sections and is also how far a watermark is moved clear of a section.
constexpr qreal kSectionPadding = 5;
constexpr qreal kRowGap = 4;
constexpr qreal kInset = 8;
constexpr qreal kCellGap = 6;
// Pictures are kept at 300 dots per inch of their box: sharp on paper, small in a PDF file.
constexpr qreal kPictureDotsPerPixel = 300.0 / 96.0;

FontSpec arial(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), sheet::pointsOfPixels(pixels), bold};
}

// Each font is built once and shared, since every field asks for them.
const FontSpec &headingFont()
{
    static const FontSpec f = arial(16, true);
    return f;
}
const FontSpec &labelFont()
{
    static const FontSpec f = arial(15, true);
    return f;
}
const FontSpec &valueFont()
{
    static const FontSpec f = arial(15);
    return f;
}

QRectF pxRect(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

// Where placeFields put a field: its line, its first column in the section's grid and its span
// after clamping.
struct PlacedField {
    const SheetField *field;
    int line, column, span;
};

// Fields flow through a section's grid of cells, left to right, a field that does not fit in what is
// left of a line starting the next one.
QList<PlacedField> placeFields(const SheetSection &section, QList<int> *lineHeights)
{
    QList<PlacedField> out;
    int line = 0, column = 0;
    // lineHeights ends with one entry per line, each the largest `lines` among the fields on that
    // line and never below 1.
    lineHeights->clear();
    lineHeights->append(1);
    for (const SheetField &f : section.fields) {
        // A span below 1 or above the section's columns is clamped, so a field that is too wide
        // takes a whole line of its own.
        const int span = qBound(1, f.span, section.columns);
        if (column + span > section.columns) {
            ++line;
            column = 0;
            lineHeights->append(1);
        }
        out << PlacedField{&f, line, column, span};
        (*lineHeights)[line] = qMax((*lineHeights)[line], f.lines);
        column += span;
    }
    return out;
}

} // namespace

DetailSheet::DetailSheet(const DetailSheetSpec &spec) : m_spec(spec) {}

sheet::Document DetailSheet::build(const PrintRequest &request) const
{
    // Values come straight from the request's row; the watermark's logo size and, when the spec
    // sets a valid one, its colour come from the spec.
    const Values values = [&request](const QString &column) { return request.value(column); };
    sheet::Watermark watermark = sheet::Watermark::of(request.office, m_spec.logoSize);
    if (m_spec.watermarkColour.isValid())
        watermark.colour = m_spec.watermarkColour;
    // Whether secrets show, where pictures are kept and whether amounts print plain all come from
    // the request and its office.
    return build(values, request.showSecret, watermark, request.office.dataPath, request.office.plainAmounts);
}

sheet::Document DetailSheet::build(const Values &values, bool showSecret, const sheet::Watermark &watermark,
                                   const QString &dataPath, bool plainAmounts) const
{
    sheet::Document doc;
    doc.name = m_spec.name;
    doc.caption = m_spec.caption;
    // The file name is made from the listing's values by sheet::listingFileName, with 상세 added.
    doc.fileName = sheet::listingFileName(values, QStringLiteral("상세"));
    doc.pageSize = QPageSize(QPageSize::A4);
    doc.orientation = QPageLayout::Portrait;
    doc.margins = QMarginsF(10, 10, 10, 10);
    sheet::SheetLayout layout(doc);
    // The title band carries the header, the sections and the watermark; the detail band after it
    // holds the remarks and pictures.
    layout.setTitle(titleBand(values, showSecret, watermark, plainAmounts));
    layout.addDetail(detailBand(values, dataPath));
    return layout.layout();
}

Band DetailSheet::titleBand(const Values &values, bool showSecret, const sheet::Watermark &watermark,
                            bool plainAmounts) const
{
    Band content;
    // Header: the registration date at the top left, the title in a circle (or a frame) in the middle.
    content.text(pxRect(0, 0, 220, 24), values(QStringLiteral("Insert_date")), arial(16, true),
                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Insert_date"));
    const FontSpec titleFont = arial(27, true);
    // The circle is 90 pixels wider than the title text but never wider than 718 − 240 = 478
    // pixels, and is centred across the page.
    const qreal circleWidth = qMin(px(kWidth) - px(240), sheet::textWidth(m_spec.title, titleFont) + px(90));
    const QRectF circle((px(kWidth) - circleWidth) / 2, px(4), circleWidth, px(54));
    // Specs with titleFramed get a rectangle, the rest a circle drawn in the same box.
    if (m_spec.titleFramed)
        content.frame(circle, px(2));
    else
        content.circle(circle, px(2));
    content.text(circle, m_spec.title, titleFont, Qt::AlignCenter, QStringLiteral("title"));

    // Masking covers every column the spec gives a mask for, unless the request shows secrets.
    const bool masking = !showSecret;
    const bool plain = plainAmounts;
    // The sections of one row share its width in their proportions; a row is as tall as its section
    // with the most lines.
    struct Row {
        int begin = 0, end = 0, lines = 0;
        qreal shares = 0;
        QList<QList<int>> lineHeights;
        QList<QList<PlacedField>> placed;
    };
    QList<Row> rows;
    // Only consecutive sections with the same row number are grouped; a row number that comes back
    // later starts a new row.
    for (int i = 0; i < m_spec.sections.size();) {
        Row row;
        row.begin = i;
        row.end = i;
        while (row.end < m_spec.sections.size() && m_spec.sections.at(row.end).row == m_spec.sections.at(i).row)
            row.shares += m_spec.sections.at(row.end++).width;
        for (int s = row.begin; s < row.end; ++s) {
            row.lineHeights.append(QList<int>());
            row.placed << placeFields(m_spec.sections.at(s), &row.lineHeights.last());
            int lines = 0;
            // A section's lines are the sum of its line heights, so a line holding a three-line
            // field counts three.
            for (int h : row.lineHeights.last())
                lines += h;
            row.lines = qMax(row.lines, lines);
        }
        rows << row;
        i = row.end;
    }
    // Lines open up to fill the band when a sheet has fewer fields than it was designed for, and close
    // up a little when it has more, so that the remarks and pictures stay on the page.
    const DetailSheetModel &model = detailsheets::model();
    // natural is the title band's height at the design line height: the header plus, for each row,
    // heading, lines, padding and gap.
    qreal natural = kHeaderHeight;
    int allLines = 0;
    for (const Row &row : rows) {
        natural += kHeadingHeight + row.lines * kLineHeight + kSectionPadding + kRowGap;
        allLines += row.lines;
    }
    // The difference between model.titleBand and natural is spread over all lines and bounded to
    // 18..27: natural 500, titleBand 560 and 20 lines give 21 + 60 / 20 = 24; with no lines it
    // stays 21.
    const qreal lineHeight =
        allLines > 0 ? qBound(kMinLineHeight, kLineHeight + (model.titleBand - natural) / allLines, kMaxLineHeight)
                     : kLineHeight;

    // Each section's box by its key, used afterwards to place the watermark over or clear of it.
    QHash<QString, QRectF> sectionRects;
    qreal y = kHeaderHeight;
    for (const Row &row : rows) {
        const int i = row.begin, end = row.end;
        const qreal shares = row.shares;
        const QList<QList<int>> &lineHeights = row.lineHeights;
        const QList<QList<PlacedField>> &placed = row.placed;
        // Every section in a row uses row.lines, so shorter sections get boxes as tall as the
        // tallest.
        const qreal rowHeight = kHeadingHeight + row.lines * lineHeight + kSectionPadding;
        qreal x = 0;
        for (int s = i; s < end; ++s) {
            const SheetSection &section = m_spec.sections.at(s);
            // A section's width is its share of the row: widths 2 and 1 give 478.67 and 239.33
            // pixels.
            const qreal width = kWidth * section.width / shares;
            const QRectF box = pxRect(x, y, width, rowHeight);
            sectionRects.insert(section.key, box);
            content.frame(box);
            content.text(pxRect(x + 6, y + 1, width - 12, kHeadingHeight), section.heading, headingFont());
            const QList<int> &heights = lineHeights.at(s - i);
            const qreal cellWidth = (width - 2 * kInset) / section.columns;
            for (const PlacedField &p : placed.at(s - i)) {
                qreal top = y + kHeadingHeight;
                // A field's top adds the heights of the lines above it, each line a multiple of
                // the line height.
                for (int l = 0; l < p.line; ++l)
                    top += heights.at(l) * lineHeight;
                const QRectF cell = pxRect(x + kInset + p.column * cellWidth, top, p.span * cellWidth - kCellGap,
                                           heights.at(p.line) * lineHeight);
                const SheetField &f = *p.field;
                qreal fx = cell.left();
                const qreal lineH = px(lineHeight);
                // A field's label and values print side by side as one run; the sheet layer shrinks
                // or wraps the run inside the field's cell when it does not fit.
                const int run = content.newRun();
                // The room is the whole cell for a multi-line field but only its first line
                // otherwise.
                const QRectF room(cell.left(), cell.top(), cell.width(), f.lines > 1 ? cell.height() : lineH);
                // put lays one piece at fx and moves fx past it; only value pieces of multi-line
                // fields wrap, taking what is left of the cell up to its right edge (never
                // negative), while every other piece is as wide as its text plus 1 pixel.
                auto put = [&](const QString &text, const FontSpec &font, const QString &column, bool masked) {
                    const bool wraps = f.lines > 1 && !column.isEmpty();
                    const qreal want = sheet::textWidth(text, font) + px(1);
                    const qreal width = wraps ? qMax<qreal>(0, cell.right() - fx) : want;
                    Item &item =
                        content.text(QRectF(fx, cell.top(), width, wraps ? cell.height() : lineH), text, font,
                                     wraps ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter, column);
                    item.wordWrap = wraps;
                    item.masked = masked;
                    item.run = run;
                    item.room = room;
                    fx += width;
                };
                if (!f.label.isEmpty())
                    put(f.label, labelFont(), QString(), false);
                bool first = true;
                bool joinedBefore = false;
                for (int k = 0; k < f.parts.size(); ++k) {
                    const SheetPart &part = f.parts.at(k);
                    // A literal part prints as it is, after a space when the field is spaced and
                    // something came before it.
                    if (part.column.isEmpty()) {
                        if (f.spaced && !first)
                            fx += sheet::textWidth(QStringLiteral(" "), valueFont());
                        first = false;
                        put(part.text, valueFont(), QString(), false);
                        continue;
                    }
                    // The mask text stands in for the value; a column with an empty mask is never
                    // hidden.
                    const QString mask = m_spec.maskOf(part.column);
                    const bool masked = masking && !mask.isEmpty();
                    if (!part.text.isEmpty()) {
                        // A counted value with its name before it ("방 3"): the counts that are empty
                        // are left out, the others joined by a dot.
                        const QString value = values(part.column).trimmed();
                        // An empty count is left out, but a masked one still prints its name and
                        // the mask.
                        if (value.isEmpty() && !masked)
                            continue;
                        // The dot goes only between counts that print, so a skipped count leaves
                        // no extra separator.
                        if (joinedBefore)
                            put(QStringLiteral(" · "), valueFont(), QString(), false);
                        put(part.text + QLatin1Char(' ') + (masked ? mask : value), valueFont(), part.column, masked);
                        joinedBefore = true;
                        first = false;
                        continue;
                    }
                    if (f.spaced && !first)
                        fx += sheet::textWidth(QStringLiteral(" "), valueFont());
                    first = false;
                    // A masked value does not take the unit after it, so that unit prints after
                    // the mask as an ordinary literal on the next pass.
                    if (masked) {
                        put(mask, valueFont(), part.column, true);
                        continue;
                    }
                    // The unit that follows the value prints with it, or not at all.
                    const bool unitFollows = k + 1 < f.parts.size() && f.parts.at(k + 1).column.isEmpty();
                    const sheet::ValueText shown = sheet::withUnit(
                        part.column, values(part.column), unitFollows ? f.parts.at(k + 1).text : QString(), plain);
                    put(shown.value, valueFont(), part.column, false);
                    if (unitFollows) {
                        // The unit part is consumed here so the loop does not print it again, even
                        // when withUnit returns no unit.
                        ++k;
                        if (!shown.unit.isEmpty())
                            put(shown.unit, valueFont(), QString(), false);
                    }
                }
            }
            x += width;
        }
        y += rowHeight + kRowGap;
    }

    // The logo and the phone lie pale behind the fields: they come first so everything prints over them.
    Band band;
    // The band is never shorter than the model's title band, and grows when the rows overrun it
    // even at the smallest line height.
    band.height = px(qMax(model.titleBand, y));
    // across centres a watermark place across the page and vertically on the union of the sections
    // in `over`, or on the band when none of them is present, then moves it off each `clear`
    // section in turn.
    auto across = [&](const WatermarkPlace &place) {
        QRectF over;
        for (const QString &key : place.over)
            if (sectionRects.contains(key))
                over = over.isNull() ? sectionRects.value(key) : over.united(sectionRects.value(key));
        const qreal centre = over.isNull() ? band.height / 2 : over.center().y();
        QRectF rect((px(kWidth) - px(place.width)) / 2, centre - px(place.height) / 2, px(place.width),
                    px(place.height));
        // Pale as it is, a logo behind the prices makes them hard to read: it moves off them, below
        // them where the band has room, else above.
        for (const QString &key : place.clear) {
            const QRectF keep = sectionRects.value(key);
            if (keep.isNull() || !rect.intersects(keep))
                continue;
            const qreal gap = px(kRowGap);
            // Below is chosen when the whole box fits above the band's bottom; otherwise it goes
            // above, its bottom kept at least its height down so its top never goes above the
            // band.
            if (keep.bottom() + gap + rect.height() <= band.height)
                rect.moveTop(keep.bottom() + gap);
            else
                rect.moveBottom(qMax<qreal>(rect.height(), keep.top() - gap));
        }
        return rect;
    };
    // The watermark goes into the band first and the content after it, so the fields are drawn
    // over it.
    watermark.addTo(band, across(model.logo), across(model.logoTel));
    band.items += content.items;
    return band;
}

Band DetailSheet::detailBand(const Values &values, const QString &dataPath) const
{
    const DetailSheetModel &model = detailsheets::model();
    Band band;
    band.height = px(model.detailBand);
    // The box holds the heading, the remarks area and 6 pixels of padding.
    const qreal boxHeight = kHeadingHeight + 2 + model.remarksHeight + 4;
    const qreal pictureBox = model.pictureWidth + 2;
    // With pictures the remarks give up the picture column plus a 4-pixel gap; without them they
    // take the full 718 pixels.
    const qreal remarksBox = m_spec.pictures ? kWidth - pictureBox - 4 : kWidth;

    Item &remarksFrame = band.frame(pxRect(0, 0, remarksBox, boxHeight));
    // Only the remarks frame stretches with long remarks; the picture frames keep their height.
    remarksFrame.stretches = true;
    band.text(pxRect(6, 1, remarksBox - 12, kHeadingHeight), model.remarksHeading, headingFont());
    band.richText(pxRect(4, kHeadingHeight + 2, remarksBox - 8, model.remarksHeight), values(model.remarksColumn),
                  arial(13), true, model.remarksColumn);

    if (!m_spec.pictures)
        return band;
    const qreal x = kWidth - pictureBox;
    band.frame(pxRect(x, 0, pictureBox, boxHeight));
    band.text(pxRect(x + 6, 1, pictureBox - 12, kHeadingHeight), model.picturesHeading, headingFont());
    // The decode size is the box at 300 dots per inch, 300/96 times its pixels: a 96-pixel-wide
    // box decodes 300 dots wide.
    const QSize dots(qRound(model.pictureWidth * kPictureDotsPerPixel),
                     qRound(model.pictureHeight * kPictureDotsPerPixel));
    qreal top = kHeadingHeight + 2;
    // Pictures stack down the column, one per picture column of the model, each
    // model.pictureHeight plus 2 pixels below the previous one.
    for (const QString &column : model.pictureColumns) {
        const QRectF box = pxRect(x + 1, top, model.pictureWidth, model.pictureHeight);
        QString found;
        const QImage image = loadPicture(values(column), dataPath, dots, &found);
        // A missing or unreadable picture still gets its box and frame, with a null image and an
        // empty path.
        band.picture(box, image, found, column);
        band.frame(box);
        top += model.pictureHeight + 2;
    }
    return band;
}

QImage DetailSheet::loadPicture(const QString &stored, const QString &dataPath, const QSize &fitTo, QString *found)
{
    // found is cleared first so every early return leaves it empty.
    if (found)
        found->clear();
    if (stored.isEmpty())
        return QImage();
    // attachments::locate resolves the stored name against the data path; an empty result returns
    // a null image.
    const QString path = attachments::locate(stored, dataPath);
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Auto-transform applies the file's own orientation metadata, such as EXIF rotation, when
    // reading.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Pictures are stretched into their box, so a large one is decoded straight at the box's size.
    if (fitTo.isValid() && size.isValid() && (size.width() > fitTo.width() || size.height() > fitTo.height()))
        reader.setScaledSize(fitTo);
    QImage image = reader.read();
    // The path is reported only when the decode produced an image.
    if (!image.isNull() && found)
        *found = path;
    return image;
}
