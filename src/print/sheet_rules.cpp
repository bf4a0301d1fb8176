/*
 * Rules shared by listing sheets. The secret flag masks only on an exact "N". The logo's type size
 * is looked up by the text's byte length in code page 949. Watermark::of builds the logo and phone
 * texts only when printing the logo is asked for exactly, and addTo puts both as pale labels into
 * a band.
 */
#include "print/sheet_rules.h"

#include "ui/cp949.h"

namespace sheet {

bool masksSecrets(const QString &showSecret)
{
    // The comparison is exact and case-sensitive: "n", "" or anything else does not mask.
    return showSecret == QLatin1String("N");
}

int logoPointSize(const QString &logoText, int designSize)
{
    // Seven bytes or fewer always print at 140. Only even lengths from 8 to 20 have their own
    // size, so 9 bytes, or anything over 20, keeps `designSize`.
    const int bytes = cp949::length(logoText);
    if (bytes <= 7)
        return 140;
    switch (bytes) {
    case 8:
        return 120;
    case 10:
        return 105;
    case 12:
        return 85;
    case 14:
        return 75;
    case 16:
        return 66;
    case 18:
        return 58;
    case 20:
        return 52;
    default:
        return designSize;
    }
}

Watermark Watermark::of(const QString &printLogo, const QString &logoText, const QString &officePhone, int designSize)
{
    Watermark w;
    // Without a logo the watermark keeps the design size and empty texts.
    w.logoPoints = designSize;
    if (printLogo != QLatin1String("YES"))
        return w;
    w.logo = logoText;
    w.phone = officePhone;
    w.logoPoints = logoPointSize(logoText, designSize);
    return w;
}

Watermark Watermark::of(const PrintOffice &office, int designSize)
{
    return of(office.printLogo, office.logoText, office.phone, designSize);
}

void Watermark::addTo(Band &band, const QRectF &logoRect, const QRectF &phoneRect) const
{
    // Both labels are added even when their texts are empty. Only the logo wraps; both take the
    // watermark colour.
    Item &logoItem = band.text(logoRect, logo, FontSpec{QStringLiteral("굴림"), qreal(logoPoints), true},
                               Qt::AlignCenter, QStringLiteral("logo"));
    logoItem.wordWrap = true;
    logoItem.color = colour;
    Item &phoneItem = band.text(phoneRect, phone, FontSpec{QStringLiteral("돋움"), 65, false}, Qt::AlignCenter,
                                QStringLiteral("logo_tel"));
    phoneItem.color = colour;
}

} // namespace sheet
