/*
 * Builds the customer roster as a sheet document: each customer prints as two lines of columns,
 * laid out by a RowTable from line1() and line2(), under a title band on the first page and a
 * column header repeated on every page, with a count summary after the last row. columns() lists
 * every stored column the two lines read, in print order, and build(request) fetches the rows for
 * exactly those columns before handing them to build(rows, plainAmounts). The two column lists are
 * built once, on first use, and shared by every later call.
 */
#include "print/customer_list_sheet.h"

#include "print/sheet_layout.h"
#include "print/sheet_text.h"

using sheet::Band;
using sheet::FontSpec;
using sheet::px;

namespace customerlist {

namespace {

// The design, in pixels of the landscape page inside its margins (277 mm, a hair under 1047 pixels).
constexpr qreal kWidth = 1046;
// Height of the title band; the title text sits from 4 to 52 pixels down, the date and page texts
// from 8 to 48.
constexpr qreal kTitleHeight = 60;

FontSpec arial(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), sheet::pointsOfPixels(pixels), bold};
}

QRectF pxRect(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

// A column of the roster: its header, its columns with "/" between them, its design width.
ListPrintColumn column(const QString &header, const QStringList &fields, qreal width)
{
    ListPrintColumn c;
    c.header = header;
    // A column with no fields, the number column here, gets the key "#"; any other column's key is
    // its fields joined, e.g. "Cphone/Chandphone/Cfax".
    c.key = fields.isEmpty() ? QStringLiteral("#") : fields.join(QLatin1Char('/'));
    // Parts alternate field and literal "/", so three fields give five parts: field, "/", field,
    // "/", field.
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            c.parts << SheetPart{QString(), QStringLiteral("/")};
        c.parts << SheetPart{fields.at(i), QString()};
    }
    c.width = width;
    return c;
}

} // namespace

const QList<ListPrintColumn> &line1()
{
    // The first line's widths add up to 1046, exactly kWidth: 36 + 90 + 60 + 360 + 290 + 120 + 90.
    static const QList<ListPrintColumn> line = {
        column(QStringLiteral("번호"), {}, 36),
        column(QStringLiteral("성명"), {QStringLiteral("Cname")}, 90),
        column(QStringLiteral("관계"), {QStringLiteral("Cgwange")}, 60),
        column(QStringLiteral("주소"), {QStringLiteral("Caddr")}, 360),
        column(QStringLiteral("전화/핸드폰/FAX"),
               {QStringLiteral("Cphone"), QStringLiteral("Chandphone"), QStringLiteral("Cfax")}, 290),
        column(QStringLiteral("건물/이름"), {QStringLiteral("Cbld_type")}, 120),
        column(QStringLiteral("주거형태"), {QStringLiteral("Cliving_type")}, 90),
    };
    return line;
}

const QList<ListPrintColumn> &line2()
{
    // The second line's widths add up to 1010, 36 less than the first line's.
    static const QList<ListPrintColumn> line = {
        column(QStringLiteral("회사/부서"), {QStringLiteral("Ccompany"), QStringLiteral("Cbuseo")}, 170),
        column(QStringLiteral("직책"), {QStringLiteral("Cgikchek")}, 70),
        column(QStringLiteral("입주일/이사일"), {QStringLiteral("Cmove_into_date"), QStringLiteral("Cmove_out_date")},
               150),
        column(QStringLiteral("홈페이지"), {QStringLiteral("Chomepage")}, 140),
        // The e-mail the customer window takes is stored in OEmail; Cemail is the landlord's.
        column(QStringLiteral("이메일"), {QStringLiteral("Oemail")}, 130),
        column(QStringLiteral("집주인"), {QStringLiteral("Oname")}, 70),
        column(QStringLiteral("주인전화/주인핸드폰"), {QStringLiteral("Ophone"), QStringLiteral("Ohandphone")}, 170),
        column(QStringLiteral("집주인E-mail"), {QStringLiteral("Cemail")}, 110),
    };
    return line;
}

QStringList columns()
{
    QStringList out;
    // This order, line one's columns before line two's, is the one build(request) passes to
    // request.rows and the RowTable receives as rows.columns.
    for (const ListPrintColumn &c : line1() + line2())
        out << c.columns();
    return out;
}

sheet::Document build(const TableRows &rows, bool plainAmounts)
{
    // The table gets both lines, the printable width and the columns the rows were fetched with,
    // so each value can be matched to its column; plainAmounts passes through as given.
    const RowTable table(line1(), line2(), px(kWidth), rows.columns, {}, plainAmounts);

    sheet::Document settings;
    settings.name = kName;
    settings.caption = kTitle;
    settings.pageSize = QPageSize(QPageSize::A4);
    settings.orientation = QPageLayout::Landscape;
    settings.margins = QMarginsF(10, 10, 10, 10);
    sheet::SheetLayout layout(settings);

    // Title, first page: the roster's name in the middle, the date and the page number at the right.
    Band title;
    title.height = px(kTitleHeight);
    // The title spans the whole width, centred; the date and page texts share a 160-pixel strip at
    // the right edge, starting at x 886.
    title.text(pxRect(0, 4, kWidth, 48), kTitle, arial(37, true), Qt::AlignCenter, QStringLiteral("title"));
    title
        .system(pxRect(kWidth - 160, 8, 160, 18), sheet::SystemText::PrintDate, arial(12, true),
                Qt::AlignRight | Qt::AlignVCenter)
        .field = QStringLiteral("printDate");
    // The label is right-aligned to end at x 996 and the page number left-aligned from 998, so
    // they print next to each other.
    title.text(pxRect(kWidth - 160, 30, 110, 18), QStringLiteral("페이지:"), arial(12, true),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("pageLabel"));
    title
        .system(pxRect(kWidth - 48, 30, 48, 18), sheet::SystemText::PageNumber, arial(12, true),
                Qt::AlignLeft | Qt::AlignVCenter)
        .field = QStringLiteral("page");
    layout.setTitle(title);

    // Column header, every page: both header lines between two rules.
    Band header;
    // The band leaves 3 pixels above and below the header lines, room for the rules drawn 1 pixel
    // inside each edge.
    header.height = px(RowTable::kHeaderLinesHeight + 6);
    header.rule(QPointF(0, px(1)), QPointF(px(kWidth), px(1)));
    table.addHeaders(header, px(3));
    header.rule(QPointF(0, header.height - px(1)), QPointF(px(kWidth), header.height - px(1)));
    layout.setColumnHeader(header);

    // Row numbers start at 1, so the first customer prints as 1 with the values of
    // rows.values.at(0).
    for (int r = 0; r < rows.count(); ++r)
        layout.addDetail(table.row(r + 1, rows.values.at(r)));
    // The summary receives rows.count() with the unit 명, so an empty search still gets headers and
    // a count of 0.
    layout.setSummary(RowTable::summary(px(kWidth), rows.count(), QStringLiteral("명")));
    return layout.layout();
}

sheet::Document build(const PrintRequest &request)
{
    TableRows rows;
    rows.columns = columns();
    // Without a rows callback the values stay empty and the sheet has no detail rows.
    if (request.rows)
        rows.values = request.rows(rows.columns);
    return build(rows, request.office.plainAmounts);
}

} // namespace customerlist
