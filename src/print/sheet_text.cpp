/*
 * Measures and breaks text in the 1200-dpi reference space. referenceFont() sizes a sheet font in
 * reference pixels. Metrics for each font are cached, and widths and line heights are returned in
 * millimetres. wrappedLines() breaks text the way the renderer later draws it. richDocument() lays
 * out rich text at its rectangle's width, and measureRichText() reports each line's bottom, which
 * the page layout uses to split text across pages.
 */
#include "print/sheet_text.h"

#include "ui/fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace sheet {

QFont referenceFont(const FontSpec &spec)
{
    // The size of 10 given to fonts::font is overridden by the pixel size set on the next line.
    QFont f = fonts::font(spec.face, 10, spec.bold);
    // Points become reference pixels at 1200/72 per point, with a minimum of 1. Example: 10 points
    // is 166.67, which rounds to 167 pixels.
    f.setPixelSize(qMax(1, qRound(spec.points * kDotsPerInch / 72.0)));
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    // Hinting at these sizes would only move glyphs by fractions of a dot, and widths must scale
    // exactly from the layout to every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// Sheets measure the same few fonts thousands of times (every cell of a long list).
const QFontMetricsF &metricsOf(const FontSpec &font)
{
    // Never destroyed: fonts must not be released after the application has let go of its font engines.
    static auto &cache = *new QHash<QString, std::shared_ptr<QFontMetricsF>>;
    // Two specs share cached metrics when face, size to four decimals, and bold, italic and
    // underline all match.
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(font.face)
                            .arg(font.points, 0, 'f', 4)
                            .arg(font.bold ? 'b' : '-')
                            .arg(font.italic ? 'i' : '-')
                            .arg(font.underline ? 'u' : '-');
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return **it;
    // Past 512 entries the whole cache is emptied rather than trimmed.
    if (cache.size() > 512)
        cache.clear();
    auto metrics = std::make_shared<QFontMetricsF>(referenceFont(font));
    cache.insert(key, metrics);
    return *metrics;
}

} // namespace

qreal textWidth(const QString &text, const FontSpec &font)
{
    return metricsOf(font).horizontalAdvance(text) / kDotsPerMm;
}

qreal lineHeight(const FontSpec &font)
{
    return metricsOf(font).height() / kDotsPerMm;
}

QStringList wrappedLines(const QString &text, const FontSpec &font, qreal width)
{
    QStringList out;
    const QFont f = referenceFont(font);
    // The line width is at least one dot, so a zero or negative width still produces lines.
    const qreal dots = qMax<qreal>(1, width * kDotsPerMm);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line break starts a new paragraph. A trailing carriage return is dropped, and a
    // paragraph that lays out no line still adds one empty line, so blank lines keep their place.
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString p = paragraph;
        if (p.endsWith(QLatin1Char('\r')))
            p.chop(1);
        QTextLayout layout(p, f);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(dots);
            QString piece = p.mid(line.textStart(), line.textLength());
            // Trailing spaces at a break are removed so they do not count in the line's text.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out << piece;
            any = true;
        }
        layout.endLayout();
        if (!any)
            out << QString();
    }
    return out;
}

QStringList linesOf(const Item &item)
{
    if (item.wordWrap)
        return wrappedLines(item.text, item.font, item.rect.width());
    // A non-wrapping item keeps its text's own lines, however wide they are.
    return item.text.split(QLatin1Char('\n'));
}

std::unique_ptr<QTextDocument> richDocument(const Item &item)
{
    auto doc = std::make_unique<QTextDocument>();
    // With no margin, the measured height matches the item's rectangle. The width is set last, in
    // reference dots, after the font and text are in place.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(referenceFont(item.font));
    doc->setUndoRedoEnabled(false);
    if (item.html)
        doc->setHtml(item.text);
    else
        doc->setPlainText(item.text);
    doc->setTextWidth(item.rect.width() * kDotsPerMm);
    return doc;
}

RichTextLines measureRichText(const Item &item)
{
    RichTextLines out;
    auto doc = richDocument(item);
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line's bottom is its block's top plus the line's position and height inside the
            // block, converted to millimetres.
            out.lineBottoms << (blockRect.top() + line.y() + line.height()) / kDotsPerMm;
        }
    }
    out.height = doc->size().height() / kDotsPerMm;
    return out;
}

} // namespace sheet
