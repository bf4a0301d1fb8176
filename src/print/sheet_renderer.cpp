/*
 * Paints laid-out pages onto printers and PDF files. Item rectangles in millimetres become dots of
 * the 1200-dpi reference space. paintPage() scales that space onto the device's logical
 * resolution, so text breaks where the layout measured it. paintPages() paints pages in order and
 * asks the device for a new page between them. printDocument() prepares the printer and then
 * paints. writePdf() gives its writer the reference resolution and checks that a non-empty file
 * resulted.
 */
#include "print/sheet_renderer.h"

#include "print/sheet_text.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace sheet {

namespace {

QRectF dots(const QRectF &mm)
{
    // Converts millimetres to reference dots by scaling every coordinate by kDotsPerMm.
    return QRectF(mm.x() * kDotsPerMm, mm.y() * kDotsPerMm, mm.width() * kDotsPerMm, mm.height() * kDotsPerMm);
}

QPen pen(const Item &item)
{
    QPen p(item.color);
    // Lines are never thinner than one dot, so a line width of zero still prints.
    p.setWidthF(qMax<qreal>(item.lineWidth * kDotsPerMm, 1));
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// Clipping happens in box coordinates before the shift up by textOffset, so a continuation shows
// only the slice below the offset. `context.clip` limits drawing to that slice in document
// coordinates.
void paintRichText(QPainter &painter, const Item &item)
{
    auto doc = richDocument(item);
    const QRectF box = dots(item.rect);
    const qreal offset = item.textOffset * kDotsPerMm;
    painter.save();
    painter.translate(box.topLeft());
    painter.setClipRect(QRectF(0, 0, box.width(), box.height()), Qt::IntersectClip);
    painter.translate(0, -offset);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, item.color);
    context.clip = QRectF(0, offset, box.width(), box.height());
    doc->documentLayout()->draw(&painter, context);
    painter.restore();
}

void paintItem(QPainter &painter, const Item &item)
{
    const QRectF box = dots(item.rect);
    switch (item.kind) {
    case ItemKind::Text: {
        // Empty text paints nothing, not even under a fill.
        if (item.text.isEmpty())
            return;
        painter.setFont(referenceFont(item.font));
        painter.setPen(item.color);
        // A single non-wrapping line is drawn by Qt with the item's own alignment.
        if (!item.wordWrap && !item.text.contains(QLatin1Char('\n'))) {
            painter.drawText(box, int(item.align), item.text);
            return;
        }
        // Lines broken where the layout broke them when it fitted the text, not where Qt would.
        const QStringList lines = linesOf(item);
        // The block of lines is as tall as the line count times one line height, and is placed by
        // the vertical alignment. Each line is drawn in its own one-line strip with the horizontal
        // alignment. Example: three 5 mm lines in a 20 mm box centred vertically start 2.5 mm
        // below its top.
        const qreal lineDots = lineHeight(item.font) * kDotsPerMm;
        const qreal block = lineDots * lines.size();
        qreal y = box.top();
        if (item.align & Qt::AlignBottom)
            y = box.bottom() - block;
        else if (item.align & Qt::AlignVCenter)
            y = box.top() + (box.height() - block) / 2;
        const int horizontal = int(item.align & Qt::AlignHorizontal_Mask);
        for (const QString &line : lines) {
            painter.drawText(QRectF(box.left(), y, box.width(), lineDots), horizontal | Qt::AlignVCenter, line);
            y += lineDots;
        }
        return;
    }
    case ItemKind::Rule:
        painter.setPen(pen(item));
        // A rule runs from the box's top-left to its bottom-right, so a horizontal rule has zero
        // height.
        painter.drawLine(box.topLeft(), box.bottomRight());
        return;
    case ItemKind::Frame:
        painter.setPen(pen(item));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(box);
        // The brush is reset so that no later drawing inherits the frame's fill.
        painter.setBrush(Qt::NoBrush);
        return;
    case ItemKind::Circle:
        painter.setPen(pen(item));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        return;
    case ItemKind::Picture:
        if (!item.picture.isNull())
            painter.drawImage(box, item.picture);
        return;
    case ItemKind::RichText:
        paintRichText(painter, item);
        return;
    }
}

} // namespace

void preparePrinter(const Document &doc, QPrinter *printer)
{
    // Full-page mode with zero margins measures item coordinates from the paper's corner; margins
    // are already inside the layout's printable rectangle.
    printer->setFullPage(true);
    printer->setPageSize(doc.pageSize);
    printer->setPageOrientation(doc.orientation);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setDocName(doc.caption.isEmpty() ? doc.name : doc.caption);
}

namespace {

bool paintPages(const Document &doc, QPagedPaintDevice *device, QPainter &painter)
{
    for (int i = 0; i < doc.pages.size(); ++i) {
        // Every page after the first needs newPage(); if it fails, painting stops and false is
        // returned.
        if (i > 0 && !device->newPage())
            return false;
        paintPage(painter, doc.pages.at(i));
    }
    return true;
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Maps reference dots onto the device. Example: a 600-dpi device gives a scale of 0.5; the PDF
    // writer, set to 1200 dpi, gives 1.
    painter.scale(device->logicalDpiX() / kDotsPerInch, device->logicalDpiY() / kDotsPerInch);
    for (const Item &item : page.items)
        paintItem(painter, item);
    painter.restore();
}

bool paintDocument(const Document &doc, QPrinter *printer)
{
    QPainter painter;
    // A painter that cannot begin on the printer gives false without painting.
    if (!painter.begin(printer))
        return false;
    const bool ok = paintPages(doc, printer, painter);
    painter.end();
    return ok;
}

bool printDocument(const Document &doc, QPrinter *printer)
{
    preparePrinter(doc, printer);
    return paintDocument(doc, printer);
}

bool writePdf(const Document &doc, const QString &file, QString *error)
{
    auto fail = [&] {
        if (error)
            *error = QStringLiteral("PDF 파일을 저장할 수 없습니다 : %1").arg(QDir::toNativeSeparators(file));
        return false;
    };
    if (file.isEmpty())
        return fail();
    QPdfWriter writer(file);
    // Matching the reference resolution keeps the scale in paintPage at 1 for PDF output.
    writer.setResolution(int(kDotsPerInch));
    writer.setTitle(doc.caption.isEmpty() ? doc.name : doc.caption);
    writer.setCreator(QStringLiteral("DOMORA"));
    writer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail();
    const bool ok = paintPages(doc, &writer, painter);
    painter.end();
    // The file's size is checked after end(), when painting has finished; a failed paint or an
    // empty file both report the same error.
    if (!ok || QFileInfo(file).size() <= 0)
        return fail();
    return true;
}

} // namespace sheet
