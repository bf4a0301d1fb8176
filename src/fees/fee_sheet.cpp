/*
 * Lays out the fee statement as one sheet::Band, drawn in design pixels of a 718-pixel-wide page
 * and converted with px. A title box and the date come first. Then come two framed sections from
 * addSection (the deal, the fee), a fixed-height notes block and an optional office line. A
 * running y gives each part its top, and its final value becomes the band's height. The band is
 * passed to SheetLayout as the title of an A4 portrait document.
 */
#include "fees/fee_sheet.h"

#include "print/sheet_layout.h"
#include "print/sheet_text.h"

using sheet::Band;
using sheet::FontSpec;
using sheet::px;

namespace feesheet {

namespace {

// The design, in pixels of the 718-pixel-wide page inside its margins.
constexpr qreal kWidth = 718;
constexpr qreal kHeadingHeight = 26;
constexpr qreal kLineHeight = 28;
constexpr qreal kLabelWidth = 150;
constexpr qreal kInset = 12;
constexpr qreal kSectionGap = 14;

// Sizes are given in pixels and converted to points, so the type matches the pixel design.
FontSpec gulim(qreal pixels, bool bold = false)
{
    return FontSpec{QStringLiteral("굴림"), sheet::pointsOfPixels(pixels), bold};
}

QRectF pxRect(qreal x, qreal y, qreal w, qreal h)
{
    return QRectF(px(x), px(y), px(w), px(h));
}

// One row of a section. strong makes the value 18 px bold instead of 16 px.
struct Line {
    QString label, value, field;
    bool strong = false;
};

// A framed section: its heading, then one line per label and value. Returns the section's height.
qreal addSection(Band &band, qreal y, const QString &heading, const QList<Line> &lines)
{
    // Height is the heading, one row per line and 8 px of padding: three lines give 26 + 3·28 + 8
    // = 118, and six give 202.
    const qreal height = kHeadingHeight + lines.size() * kLineHeight + 8;
    band.frame(pxRect(0, y, kWidth, height));
    band.text(pxRect(8, y + 2, kWidth - 16, kHeadingHeight), heading, gulim(17, true));
    qreal top = y + kHeadingHeight + 2;
    for (const Line &l : lines) {
        band.rule(QPointF(px(kInset), px(top)), QPointF(px(kWidth - kInset), px(top)), px(0.5));
        band.text(pxRect(kInset + 4, top, kLabelWidth, kLineHeight), l.label, gulim(16, true));
        // The value column starts at 12 + 150 + 8 = 170 and is 718 − 24 − 150 − 12 = 532 wide, so
        // it ends at 702.
        band.text(pxRect(kInset + kLabelWidth + 8, top, kWidth - 2 * kInset - kLabelWidth - 12, kLineHeight), l.value,
                  gulim(l.strong ? 18 : 16, l.strong), Qt::AlignLeft | Qt::AlignVCenter, l.field);
        top += kLineHeight;
    }
    return height;
}

} // namespace

sheet::Document build(const Statement &s)
{
    const fees::FeeInput &in = s.input;
    const fees::FeeResult &r = s.result;
    Band band;

    const FontSpec titleFont = gulim(30, true);
    // The title box is 100 px wider than the caption text and is centred by halving the spare
    // width.
    const qreal titleWidth = sheet::textWidth(kCaption, titleFont) + px(100);
    const QRectF titleBox((px(kWidth) - titleWidth) / 2, px(4), titleWidth, px(54));
    band.frame(titleBox, px(2));
    band.text(titleBox, kCaption, titleFont, Qt::AlignCenter, QStringLiteral("title"));
    band.text(pxRect(0, 66, kWidth, 22), QStringLiteral("작성일 : ") + s.date.toString(QStringLiteral("yyyy-MM-dd")),
              gulim(15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("date"));

    // When no fee kind was resolved, the raw kind text from the input is printed.
    QList<Line> deal = {
        {QStringLiteral("물건 구분"), r.kind ? r.kind->caption : in.kind, QStringLiteral("kind")},
        {QStringLiteral("거래 구분"), fees::dealCaption(in.deal), QStringLiteral("deal")},
        {fees::amountCaption(in.deal), fees::manwonText(in.amount), QStringLiteral("amount")},
    };
    // 월세 deals add a rent row and a row with the working of the deal amount, so the section grows
    // from four rows to six.
    if (in.deal == fees::Deal::Monthly)
        deal << Line{QStringLiteral("월세"), fees::manwonText(in.monthly), QStringLiteral("monthly")};
    QString dealAmount =
        fees::manwonText(r.dealAmount) + QStringLiteral(" (") + fees::wonText(r.dealAmount * 10000) + QLatin1Char(')');
    deal << Line{QStringLiteral("거래금액"), dealAmount, QStringLiteral("dealAmount")};
    if (in.deal == fees::Deal::Monthly)
        deal << Line{QString(), QStringLiteral("= ") + fees::dealAmountWorking(in, r), QStringLiteral("working")};

    QList<Line> fee = {
        {QStringLiteral("상한요율"), fees::rateText(r.maxRate), QStringLiteral("maxRate")},
        {QStringLiteral("한도액"), r.capWon ? fees::wonText(*r.capWon) : QStringLiteral("없음"), QStringLiteral("cap")},
        {QStringLiteral("중개보수 상한"), fees::wonText(r.maxFeeWon), QStringLiteral("maxFee")},
    };
    if (r.agreedRate)
        fee << Line{QStringLiteral("협의요율"), fees::rateText(*r.agreedRate), QStringLiteral("agreedRate")};
    fee << Line{QStringLiteral("중개보수"), fees::wonText(r.feeWon), QStringLiteral("fee")};
    // Uses the VAT percent from the rates the statement was made with, not from the current table.
    fee << Line{QStringLiteral("부가가치세"),
                in.vat ? fees::wonText(r.vatWon) + QStringLiteral(" (%1%)").arg(s.rates->vatPercent)
                       : QStringLiteral("청구하지 않음"),
                QStringLiteral("vat")};
    fee << Line{QStringLiteral("합    계"), fees::wonText(r.totalWon), QStringLiteral("total"), true};

    // The sections start below the title box (top 4, height 54) and the date line (66 to 88).
    qreal y = 96;
    y += addSection(band, y, QStringLiteral("[거래 내용]"), deal) + kSectionGap;
    y += addSection(band, y, QStringLiteral("[중개보수]"), fee) + kSectionGap;

    QStringList notes;
    notes << QStringLiteral("※ %1 시행 중개보수 요율에 따른 계산입니다.")
                 .arg(s.rates->effective.toString(QStringLiteral("yyyy-MM-dd")));
    if (r.kind && !r.kind->note.isEmpty())
        notes << QStringLiteral("※ ") + r.kind->note;
    if (in.deal == fees::Deal::Monthly)
        notes << QStringLiteral("※ 월세는 보증금에 월세의 %1배를 더한 금액(그 금액이 %2 미만이면 "
                                "월세의 %3배를 더한 금액)을 거래금액으로 합니다.")
                     .arg(s.rates->rentTimes)
                     .arg(fees::manwonText(s.rates->rentSmallBelow))
                     .arg(s.rates->rentSmallTimes);
    notes << QStringLiteral("※ 중개보수는 상한요율 이내에서 중개의뢰인과 개업공인중개사가 서로 협의하여 정합니다.");
    if (r.capWon)
        notes << QStringLiteral("※ 이 금액 구간의 중개보수는 한도액 %1을 넘을 수 없습니다.")
                     .arg(fees::wonText(*r.capWon));
    notes << QStringLiteral("※ 원 단위 미만은 버립니다.");
    // The notes get a fixed 150 px whatever their count, so the office line keeps the same
    // distance from the fee section.
    const qreal notesHeight = 150;
    band.richText(pxRect(4, y, kWidth - 8, notesHeight), notes.join(QLatin1Char('\n')), gulim(14), false,
                  QStringLiteral("notes"));
    y += notesHeight + kSectionGap;

    if (!s.officeName.isEmpty() || !s.officePhone.isEmpty()) {
        QString office = s.officeName;
        // When both a name and a phone are known, they are joined with three spaces.
        if (!s.officePhone.isEmpty())
            office += (office.isEmpty() ? QString() : QStringLiteral("   ")) + QStringLiteral("전화 ") + s.officePhone;
        band.rule(QPointF(0, px(y)), QPointF(px(kWidth), px(y)), px(1));
        band.text(pxRect(0, y + 6, kWidth, 28), office, gulim(18, true), Qt::AlignRight | Qt::AlignVCenter,
                  QStringLiteral("office"));
        y += 40;
    }
    // The band's height is the final y, so it includes the last gap or the office line.
    band.height = px(y);

    sheet::Document doc;
    doc.name = kName;
    doc.caption = kCaption;
    doc.pageSize = QPageSize(QPageSize::A4);
    doc.orientation = QPageLayout::Portrait;
    doc.margins = QMarginsF(10, 10, 10, 10);
    sheet::SheetLayout layout(doc);
    layout.setTitle(band);
    return layout.layout();
}

} // namespace feesheet
