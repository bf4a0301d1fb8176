/*
 * Builds one customer's detail sheet: a framed title, then a framed box per section whose labelled
 * fields sit on a grid of equal cells, all in a title band laid over the watermark, then a memo
 * band that fills the rest of the first page and stretches with long text. The section table is
 * fixed and built once; build(values, watermark) reads each field through the Values lookup by its
 * column name, and build(request) supplies that lookup from the request along with the office's
 * watermark in this sheet's colour.
 */
#include "print/customer_sheet.h"

#include "print/sheet_layout.h"
#include "print/sheet_text.h"

using sheet::Band;
using sheet::FontSpec;
using sheet::Item;
using sheet::px;

namespace customersheet {

namespace {

// The design, in pixels of the 718 × 1047-pixel page inside its margins.
constexpr qreal kWidth = 718;
// The page height places the watermark and sizes the memo so that it ends at the bottom of the
// first page.
constexpr qreal kPageHeight = 1047;
constexpr qreal kHeadingHeight = 22;
constexpr qreal kLineHeight = 26;
constexpr qreal kSectionGap = 8;
// kInset pads the cells from both sides of a section box and kCellGap is cut from the right of
// every cell, so neighbouring values keep apart.
constexpr qreal kInset = 8;
constexpr qreal kCellGap = 6;

FontSpec arial(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("Arial"), sheet::pointsOfPixels(pixels), bold};
}

QRectF pxRect(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

// A field sits at `cell` on `line` of its section, both counted from 0, and covers `span` cells; a
// span of 3 in a three-cell section takes the whole line.
struct Field {
    const char *label;
    const char *column;
    int line, cell, span;
};

struct Section {
    const char *heading;
    int cells; // per line
    QList<Field> fields;
};

// The highest line index in a section fixes its height; the housing section's last line holds only
// 이사일 in its first cell.
const QList<Section> &sections()
{
    static const QList<Section> all = {
        {"[개인정보]",
         3,
         {{"이    름 : ", "Cname", 0, 0, 1},
          {"회    사 : ", "Ccompany", 0, 1, 2},
          {"관    계 : ", "Cgwange", 1, 0, 1},
          {"직    책 : ", "Cgikchek", 1, 1, 1},
          {"회사전화 : ", "Cophone", 1, 2, 1},
          {"전    화 : ", "Cphone", 2, 0, 1},
          {"부    서 : ", "Cbuseo", 2, 1, 1},
          {" F  A  X : ", "Cfax", 2, 2, 1},
          {"핸 드  폰 : ", "Chandphone", 3, 0, 3},
          {"주    소 : ", "Caddr", 4, 0, 3},
          // The e-mail the customer window takes is stored in OEmail.
          {"이 메 일 : ", "Oemail", 5, 0, 3},
          {"홈페이지 : ", "Chomepage", 6, 0, 3}}},
        {"[주거형태]",
         2,
         {{"주거형태 : ", "Cliving_type", 0, 0, 1},
          {"집 주 인  : ", "Oname", 0, 1, 1},
          {"건물/이름 : ", "Cbld_type", 1, 0, 1},
          {"주인전화 : ", "Ophone", 1, 1, 1},
          {"입 주 일 : ", "Cmove_into_date", 2, 0, 1},
          {"주인핸드폰 : ", "Ohandphone", 2, 1, 1},
          {"이 사 일 : ", "Cmove_out_date", 3, 0, 1}}},
    };
    return all;
}

} // namespace

sheet::Document build(const Values &values, const sheet::Watermark &watermark)
{
    const FontSpec headingFont = arial(16, true), labelFont = arial(15, true), valueFont = arial(15);

    Band content;
    // The framed heading.
    const FontSpec titleFont = arial(27, true);
    const QString titleText = QStringLiteral("고객상세정보");
    // The frame is 100 pixels wider than the title text and centred across the 718-pixel width.
    const qreal titleWidth = sheet::textWidth(titleText, titleFont) + px(100);
    const QRectF titleBox((px(kWidth) - titleWidth) / 2, px(4), titleWidth, px(50));
    content.frame(titleBox, px(2));
    content.text(titleBox, titleText, titleFont, Qt::AlignCenter, QStringLiteral("title"));

    // The first section starts at 66, 12 pixels below the 50-pixel title box that starts at 4.
    qreal y = 66;
    for (const Section &s : sections()) {
        int lines = 0;
        for (const Field &f : s.fields)
            lines = qMax(lines, f.line + 1);
        const qreal height = kHeadingHeight + lines * kLineHeight + 6;
        content.frame(pxRect(0, y, kWidth, height));
        content.text(pxRect(6, y + 1, kWidth - 12, kHeadingHeight), QString::fromUtf8(s.heading), headingFont);
        // Cells split the width inside the insets evenly: (718 − 16) / 3 = 234 pixels for three
        // cells, 351 for two.
        const qreal cellWidth = (kWidth - 2 * kInset) / s.cells;
        for (const Field &f : s.fields) {
            // A field spanning three cells, such as 주소, is 3 × 234 − 6 = 696 pixels wide.
            const QRectF cell = pxRect(kInset + f.cell * cellWidth, y + kHeadingHeight + f.line * kLineHeight,
                                       f.span * cellWidth - kCellGap, kLineHeight);
            const QString label = QString::fromUtf8(f.label);
            // A label wider than its cell is cut to the cell's width, which leaves its value a
            // zero-width box.
            const qreal labelWidth = qMin(sheet::textWidth(label, labelFont) + px(1), cell.width());
            // The label and its value fit the cell together: smaller type, then wrapping (sheet_fit.h).
            const int run = content.newRun();
            Item &caption = content.text(QRectF(cell.left(), cell.top(), labelWidth, cell.height()), label, labelFont);
            caption.run = run;
            caption.room = cell;
            const QString column = QString::fromLatin1(f.column);
            Item &value =
                content.text(QRectF(cell.left() + labelWidth, cell.top(), cell.width() - labelWidth, cell.height()),
                             values(column), valueFont, Qt::AlignLeft | Qt::AlignVCenter, column);
            value.run = run;
            value.room = cell;
        }
        // With both sections, y ends at 66 + 210 + 8 + 132 + 8 = 424.
        y += height + kSectionGap;
    }

    // The logo across the middle of the page and the phone lower down, pale and behind everything.
    Band title;
    // The title band is exactly as tall as the sections and their gaps, so the memo follows the
    // last gap.
    title.height = px(y);
    // Both boxes are centred across the width and placed against the whole page height, the logo
    // centred at 523.5 pixels down and the phone at three quarters, so they reach below the band's
    // own height of y.
    const QRectF logo = pxRect((kWidth - 714) / 2, kPageHeight / 2 - 94, 714, 188);
    const QRectF phone = pxRect((kWidth - 719) / 2, kPageHeight * 3 / 4 - 44, 719, 88);
    watermark.addTo(title, logo, phone);
    // The content is appended after the watermark's items, so it is drawn over them.
    title.items += content.items;

    // The memo fills the rest of the page and grows onto the next ones with a long text.
    Band memo;
    // The memo takes what is left of the page less 2 pixels: 1047 − 424 − 2 = 621 with both
    // sections.
    const qreal memoHeight = kPageHeight - y - 2;
    memo.height = px(memoHeight);
    Item &frame = memo.frame(pxRect(0, 0, kWidth, memoHeight));
    // Marking the frame as stretching lets it grow with the memo text instead of staying at its
    // first-page height.
    frame.stretches = true;
    memo.text(pxRect(6, 1, kWidth - 12, kHeadingHeight), QStringLiteral("[메모]"), headingFont);
    memo.richText(pxRect(8, kHeadingHeight + 2, kWidth - 16, memoHeight - kHeadingHeight - 8),
                  values(QStringLiteral("Cmemo")), arial(15), true, QStringLiteral("Cmemo"));

    sheet::Document doc;
    doc.name = kName;
    doc.caption = kCaption;
    // The file name is the trimmed customer name followed by _고객정보; an empty name leaves only the
    // suffix.
    doc.fileName = values(QStringLiteral("Cname")).trimmed() + QStringLiteral("_고객정보");
    doc.pageSize = QPageSize(QPageSize::A4);
    doc.orientation = QPageLayout::Portrait;
    doc.margins = QMarginsF(10, 10, 10, 10);
    sheet::SheetLayout layout(doc);
    layout.setTitle(title);
    layout.addDetail(memo);
    return layout.layout();
}

sheet::Document build(const PrintRequest &request)
{
    sheet::Watermark watermark = sheet::Watermark::of(request.office, 52);
    // The watermark gets this sheet's sky blue in place of the colour Watermark::of set.
    watermark.colour = kWatermarkColour;
    // The lookup reads each column straight from the request's stored customer row.
    return build([&request](const QString &column) { return request.value(column); }, watermark);
}

} // namespace customersheet
