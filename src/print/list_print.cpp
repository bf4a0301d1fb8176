/*
 * Reads and lays out the listing list print. read() fetches a list query's rows along with each
 * row's Id_seq. It then fills any listing-table columns the query lacks with batched second
 * queries keyed by those ids. build() takes its rows either from a print request's callback or
 * directly. It gives a SheetLayout a title band, a column header band with the page number, one
 * detail band per row from a RowTable built on the spec's two lines, and a closing count. The spec
 * is held by reference, so it must outlive the ListPrint.
 */
#include "print/list_print.h"

#include "data/listing_record.h"
#include "data/sql_query.h"
#include "print/sheet_layout.h"
#include "print/sheet_text.h"

#include <algorithm>

using sheet::Band;
using sheet::FontSpec;
using sheet::px;

namespace {

// The design, in pixels of the 718-pixel-wide page.
constexpr qreal kWidth = 718;
constexpr qreal kTitleHeight = 64;
constexpr qreal kPageLineHeight = 18;
// Listings read from the listing table per statement, for the columns the list does not select.
constexpr int kIdsPerStatement = 500;

// Takes a size in design pixels, the unit of every geometry here, and converts it to the point
// size that FontSpec holds.
FontSpec arial(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), sheet::pointsOfPixels(pixels), bold};
}

// Every argument is in design pixels and goes through px(), so callers can write the design's
// numbers as they stand.
QRectF pxRect(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

} // namespace

ListPrint::ListPrint(const ListPrintSpec &spec) : m_spec(spec) {}

TableRows ListPrint::read(SqlQuery &query, const QStringList &columns)
{
    // Id_seq is appended as an extra last column so each row carries its listing's id. It is then
    // stripped from the column list and from every row, leaving rows shaped exactly like
    // `columns`, with the ids kept aside in the same row order.
    TableRows rows = TableRows::read(query, columns + QStringList{QStringLiteral("Id_seq")});
    rows.columns.removeLast();
    QList<qint64> ids;
    for (QStringList &values : rows.values)
        ids << values.takeLast().toLongLong();

    QStringList missing;
    for (const QString &c : columns)
        // Only real columns of the listing table can be read for the rows afterwards.
        if (!query.hasField(c) && mamulRecord::indexOf(c) >= 0)
            missing << c;
    // Nothing more is read when no column is missing, when there are no rows, or when the query
    // has no Id_seq to match rows by.
    if (missing.isEmpty() || rows.count() == 0 || !query.hasField(QStringLiteral("Id_seq")))
        return rows;

    // Duplicate ids are dropped so each listing is fetched once; every row with that id then gets
    // the same values below.
    QList<qint64> wanted = ids;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QHash<qint64, QStringList> extra;
    // Ids are sent in slices of kIdsPerStatement: 1200 distinct ids run three statements of 500,
    // 500 and 200.
    for (qsizetype from = 0; from < wanted.size(); from += kIdsPerStatement) {
        QStringList list;
        for (qsizetype i = from; i < qMin(wanted.size(), from + kIdsPerStatement); ++i)
            list << QString::number(wanted.at(i));
        SqlQuery q(QStringLiteral("qry_list_extra"));
        q.setSql(QStringLiteral("select Id_seq, %1 from mamul_table.db where Id_seq in (%2)")
                     .arg(missing.join(QStringLiteral(", ")), list.join(QLatin1Char(','))));
        q.open();
        for (; !q.eof(); q.next()) {
            // Values are stored in the order of `missing`, so position i of each stored list
            // belongs to missing[i].
            QStringList values;
            for (const QString &c : missing)
                values << q.fieldByName(c).asString();
            extra.insert(q.fieldByName(QStringLiteral("Id_seq")).asInteger(), values);
        }
        q.close();
    }
    // targets[i] is where missing[i] sits in a row, pairing it with position i of each fetched
    // list.
    QList<int> targets;
    for (const QString &c : missing)
        targets << rows.indexOf(c);
    for (int r = 0; r < rows.count(); ++r) {
        const auto it = extra.constFind(ids.at(r));
        // A row whose listing the second query did not return keeps the values it already had for
        // the missing columns.
        if (it == extra.constEnd())
            continue;
        for (int i = 0; i < targets.size(); ++i)
            rows.values[r][targets.at(i)] = it->at(i);
    }
    return rows;
}

// Adds the titleLeft column, compared without regard to case, so its first-row value is read for
// the title even where neither line shows it.
QStringList ListPrint::columns() const
{
    QStringList columns = m_spec.columns();
    if (!m_spec.titleLeft.isEmpty() && !columns.contains(m_spec.titleLeft, Qt::CaseInsensitive))
        columns << m_spec.titleLeft;
    return columns;
}

sheet::Document ListPrint::build(const PrintRequest &request) const
{
    TableRows rows;
    // The columns are fixed before the callback runs, so the request hands back values in exactly
    // this order.
    rows.columns = columns();
    if (request.rows)
        rows.values = request.rows(rows.columns);
    // Without a rows callback the print still builds, with no detail rows and a count of zero.
    return build(rows, request.showSecret, request.office.plainAmounts);
}

sheet::Document ListPrint::build(const TableRows &rows, bool showSecret, bool plainAmounts) const
{
    sheet::Document settings;
    settings.name = m_spec.name;
    settings.caption = m_spec.caption;
    settings.fileName = m_spec.title;
    settings.pageSize = QPageSize(QPageSize::A4);
    settings.orientation = m_spec.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    settings.margins = QMarginsF(10, 10, 10, 10);
    // An upright page is 718 design pixels wide inside its margins; a page across is wider.
    const qreal width = m_spec.landscape ? settings.printableRect().width() * 96.0 / sheet::kMmPerInch : kWidth;
    const RowTable table(m_spec.line1, m_spec.line2, px(width), rows.columns,
                         showSecret ? QHash<QString, QString>() : m_spec.masks, plainAmounts);
    sheet::SheetLayout layout(settings);

    // Title, first page only: the title in a circle (or a frame), the date of printing at the right
    // and, where the print names one, the agency at the left.
    Band title;
    title.height = px(kTitleHeight);
    const FontSpec titleFont = arial(27, true);
    // The circle is the title's text width plus 90 pixels, capped at the page width less 260.
    // Upright, that cap is 458 pixels, leaving room on either side for the agency and the date.
    const qreal circleWidth = qMin(px(width - 260), sheet::textWidth(m_spec.title, titleFont) + px(90));
    // Centred across the page, 4 pixels down and 54 high, inside the 64-pixel title band.
    const QRectF circle((px(width) - circleWidth) / 2, px(4), circleWidth, px(54));
    if (m_spec.titleFramed)
        title.frame(circle, px(2));
    else
        title.circle(circle, px(2));
    title.text(circle, m_spec.title, titleFont, Qt::AlignCenter, QStringLiteral("title"));
    if (!m_spec.titleLeft.isEmpty())
        title.text(pxRect(0, 40, 200, 18), rows.count() > 0 ? rows.value(0, m_spec.titleLeft) : QString(),
                   arial(11, true), Qt::AlignLeft | Qt::AlignVCenter, m_spec.titleLeft);
    title
        .system(pxRect(width - 120, 40, 120, 18), sheet::SystemText::PrintDate, arial(11, true),
                Qt::AlignRight | Qt::AlignVCenter)
        .field = QStringLiteral("printDate");
    layout.setTitle(title);

    // Column header, every page: the page number at the top right, then both header lines between
    // two rules.
    Band header;
    // The page line takes the first 18 pixels; the header lines start at 21, with the upper rule
    // at 20.
    const qreal headerTop = kPageLineHeight + 3;
    header.height = px(headerTop + RowTable::kHeaderLinesHeight + 3);
    header.text(pxRect(width - 150, 0, 100, kPageLineHeight), QStringLiteral("페이지:"), RowTable::headerFont(),
                Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("pageLabel"));
    header
        .system(pxRect(width - 48, 0, 48, kPageLineHeight), sheet::SystemText::PageNumber, RowTable::headerFont(),
                Qt::AlignLeft | Qt::AlignVCenter)
        .field = QStringLiteral("page");
    header.rule(QPointF(0, px(headerTop - 1)), QPointF(px(width), px(headerTop - 1)));
    table.addHeaders(header, px(headerTop));
    // The lower rule sits 1 pixel above the band's bottom so that it stays inside the band.
    header.rule(QPointF(0, header.height - px(1)), QPointF(px(width), header.height - px(1)));
    layout.setColumnHeader(header);

    for (int r = 0; r < rows.count(); ++r)
        layout.addDetail(table.row(r + 1, rows.values.at(r)));
    // The count covers every row given, over all pages.
    layout.setSummary(RowTable::summary(px(width), rows.count(), QStringLiteral("개")));
    return layout.layout();
}
