/*
 * Lays out the two-line rows of a list print as sheet bands. TableRows copies a query's rows as
 * strings in a chosen column order. RowTable is built once per print: it fits both column lines to
 * the width and resolves each column part to a row-value index, a mask or a fixed text. row() then
 * turns each row's values into a band, and addHeaders and summary add the header texts and the
 * total. Text that overflows its cell is left to the band fitter, which reads each item's room and
 * run.
 */
#include "print/row_table.h"

#include "data/sql_query.h"
#include "print/sheet_text.h"
#include "print/sheet_values.h"

using sheet::Band;
using sheet::FontSpec;
using sheet::Item;
using sheet::px;

namespace {

constexpr qreal kPadding = 2; // inside each cell, left and right; design pixels

FontSpec arial(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), sheet::pointsOfPixels(pixels), bold};
}

// A memo's line breaks would pile its lines up in a one-line cell.
QString oneLine(const QString &value)
{
    if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    // simplified() also trims the value and collapses every run of whitespace to one space, so it
    // is applied only to values that hold a break.
    return value.simplified();
}

} // namespace

// ---- rows ----

int TableRows::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TableRows::value(int row, const QString &column) const
{
    const int at = indexOf(column);
    // An unknown column or a row out of range reads empty, and so does a row that holds fewer
    // values than there are columns.
    return at < 0 || row < 0 || row >= values.size() ? QString() : values.at(row).value(at);
}

TableRows TableRows::read(SqlQuery &query, const QStringList &columns)
{
    TableRows rows;
    rows.columns = columns;
    if (!query.isOpen())
        return rows;
    // The position is saved before the walk because first() and next() move the query; a negative
    // position is left wherever the walk ends.
    const int stoodOn = query.recNo();
    QList<int> indexes;
    for (const QString &c : columns)
        indexes << query.fieldIndex(c);
    for (query.first(); !query.eof(); query.next()) {
        QStringList values;
        values.reserve(indexes.size());
        for (int at : indexes)
            values << (at >= 0 ? SqlField(query.value(at)).asString() : QString());
        rows.values << values;
    }
    if (stoodOn >= 0)
        query.moveTo(stoodOn);
    return rows;
}

// ---- table ----

RowTable::RowTable(const QList<ListPrintColumn> &line1, const QList<ListPrintColumn> &line2, qreal width,
                   const QStringList &rowColumns, const QHash<QString, QString> &masks, bool plainAmounts)
    : m_headers1(line1), m_headers2(line2),
      m_metrics(std::make_unique<QFontMetricsF>(sheet::referenceFont(detailFont())))
{
    m_blank = measure(QStringLiteral(" "));
    m_plainAmounts = plainAmounts;
    // Each line fills its width. A crowded line gives up the room its columns would like, down to
    // what each must keep (its header, and a whole date where a date prints); only a line that cannot
    // even hold that shrinks every column alike.
    auto fit = [](const QList<ListPrintColumn> &columns, qreal left, qreal room) {
        QList<qreal> least, wants;
        qreal sumLeast = 0, sumWants = 0;
        for (const ListPrintColumn &c : columns) {
            // What a column must keep: its minWidth, or its header with padding on both sides and
            // 2 px more, whichever is wider.
            const qreal l = qMax(px(c.minWidth), sheet::textWidth(c.header, headerFont()) + px(2 * kPadding + 2));
            least << l;
            wants << qMax(l, px(c.width));
            sumLeast += l;
            sumWants += wants.last();
        }
        QList<Cell> out;
        qreal x = left;
        for (int i = 0; i < least.size(); ++i) {
            qreal w;
            // Take three columns that each keep 20 and want 40. A room of 150 scales the wants to
            // 50 each, a room of 90 gives each 20 + 20·30/60 = 30, and a room of 45 scales the
            // least to 15 each. When the wants add up to no more than the least, every want equals
            // its least, so they also scale alike.
            if (sumWants <= room || sumWants <= sumLeast)
                w = sumWants > 0 ? wants.at(i) * room / sumWants : 0;
            else if (sumLeast <= room)
                w = least.at(i) + (wants.at(i) - least.at(i)) * (room - sumLeast) / (sumWants - sumLeast);
            else
                w = least.at(i) * room / sumLeast;
            out << Cell{x, w};
            x += w;
        }
        return out;
    };
    const QList<Cell> cells1 = fit(line1, 0, width);
    const qreal left2 = !line1.isEmpty() && line1.first().isRowNumber() ? cells1.first().width : 0;
    const QList<Cell> cells2 = fit(line2, left2, width - left2);
    m_line1 = resolve(line1, cells1, rowColumns, masks);
    m_line2 = resolve(line2, cells2, rowColumns, masks);
}

RowTable::~RowTable() = default;

FontSpec RowTable::headerFont()
{
    return arial(12, true);
}
FontSpec RowTable::detailFont()
{
    return arial(11);
}

qreal RowTable::measure(const QString &text) const
{
    auto it = m_widths.constFind(text);
    if (it != m_widths.constEnd())
        return *it;
    const qreal w = m_metrics->horizontalAdvance(text) / sheet::kDotsPerMm;
    // Values repeat (states, kinds, districts); a long list of distinct ones is not worth keeping.
    if (m_widths.size() < 8192)
        m_widths.insert(text, w);
    return w;
}

QList<RowTable::Column> RowTable::resolve(const QList<ListPrintColumn> &line, const QList<Cell> &cells,
                                          const QStringList &rowColumns, const QHash<QString, QString> &masks) const
{
    QList<Column> out;
    for (int i = 0; i < line.size(); ++i) {
        const ListPrintColumn &c = line.at(i);
        Column col;
        col.cell = cells.at(i);
        col.rowNumber = c.isRowNumber();
        col.spaced = c.spaced;
        for (const SheetPart &p : c.parts) {
            Part part;
            part.field = p.column;
            if (p.column.isEmpty()) {
                part.text = p.text;
            } else {
                // Masks are keyed in lower case. A masked part keeps value -1 and prints the mask;
                // an unmasked part whose column is not in rowColumns also keeps -1 and prints its
                // empty text.
                const QString mask = masks.value(p.column.toLower());
                part.masked = !mask.isEmpty();
                part.text = mask;
                for (int v = 0; v < rowColumns.size() && !part.masked; ++v)
                    if (rowColumns.at(v).compare(p.column, Qt::CaseInsensitive) == 0) {
                        part.value = v;
                        break;
                    }
            }
            col.parts << part;
        }
        out << col;
    }
    return out;
}

void RowTable::addHeaders(Band &band, qreal top) const
{
    auto line = [&](const QList<ListPrintColumn> &headers, const QList<Column> &columns, qreal y) {
        for (int i = 0; i < headers.size(); ++i) {
            const Cell &cell = columns.at(i).cell;
            // Each header line takes half the header height. Headers and resolved columns come
            // from the same list, so their indexes match.
            band.text(QRectF(cell.left + px(kPadding), y, cell.width - px(kPadding), px(kHeaderLinesHeight / 2)),
                      headers.at(i).header, headerFont(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("header"));
        }
    };
    line(m_headers1, m_line1, top);
    line(m_headers2, m_line2, top + px(kHeaderLinesHeight / 2));
}

void RowTable::addLine(Band &band, const QList<Column> &line, int number, const QStringList &values, qreal top) const
{
    static const FontSpec font = detailFont();
    const qreal height = px(kLineHeight);
    for (const Column &c : line) {
        const qreal left = c.cell.left + px(kPadding);
        const qreal right = c.cell.left + c.cell.width - px(kPadding);
        if (c.rowNumber) {
            band.text(QRectF(left, top, right - left, height), QString::number(number), font,
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rowNumber"));
            continue;
        }
        // Fixed texts and masks print as stored. A value is flattened to one line and formatted
        // for the table by its field, with amounts printed as stored when m_plainAmounts is set.
        auto textOf = [&values, this](const Part &p) {
            if (p.value < 0)
                return p.text;
            return sheet::inTable(p.field, oneLine(values.value(p.value)), m_plainAmounts);
        };
        // What does not fit its cell prints smaller, then wraps in it (the row grows): see sheet_fit.h.
        const QRectF cell(left, top, right - left, height);
        // A single part takes the whole cell as its rectangle, and the fitter shrinks or wraps it
        // there.
        if (c.parts.size() == 1) {
            const Part &p = c.parts.first();
            Item &item = band.text(cell, textOf(p), font, Qt::AlignLeft | Qt::AlignVCenter, p.field);
            item.masked = p.masked;
            continue;
        }
        // Several parts print side by side at their measured widths plus 1 px. They share one run
        // and the whole cell as room, so the fitter shrinks or wraps them together when the line
        // overruns.
        const int run = band.newRun();
        qreal x = left;
        for (const Part &p : c.parts) {
            const QString text = textOf(p);
            const qreal w = measure(text);
            Item &item =
                band.text(QRectF(x, top, w + px(1), height), text, font, Qt::AlignLeft | Qt::AlignVCenter, p.field);
            item.masked = p.masked;
            item.run = run;
            item.room = cell;
            x += w + (c.spaced ? m_blank : 0);
        }
    }
}

Band RowTable::row(int number, const QStringList &values) const
{
    Band band;
    band.height = px(kRowHeight);
    band.items.reserve(48);
    addLine(band, m_line1, number, values, px(2));
    addLine(band, m_line2, number, values, px(2 + kLineHeight));
    const qreal width = m_line1.isEmpty() ? 0 : m_line1.last().cell.left + m_line1.last().cell.width;
    band.rule(QPointF(0, px(kRowHeight - 1)), QPointF(width, px(kRowHeight - 1)), px(0.5));
    return band;
}

Band RowTable::summary(qreal width, int count, const QString &unit)
{
    Band band;
    band.height = px(kSummaryHeight);
    band.rule(QPointF(0, px(2)), QPointF(width, px(2)));
    const FontSpec font = arial(12, true);
    const QString number = QString::number(count);
    const qreal blank = sheet::textWidth(QStringLiteral(" "), font);
    // The total starts 200 design pixels left of the right edge and runs rightwards, each text
    // followed by a space.
    qreal x = width - px(200);
    auto put = [&](const QString &text, const QString &field) {
        const qreal w = sheet::textWidth(text, font);
        band.text(QRectF(x, px(6), w + px(1), px(18)), text, font, Qt::AlignLeft | Qt::AlignVCenter, field);
        x += w + blank;
    };
    put(QStringLiteral("TOTAL:"), QStringLiteral("totalLabel"));
    put(number, QStringLiteral("total"));
    put(unit, QStringLiteral("totalUnit"));
    band.rule(QPointF(0, px(kSummaryHeight - 2)), QPointF(width, px(kSummaryHeight - 2)));
    return band;
}
