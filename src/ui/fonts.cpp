/*
 * Maps stored Windows font faces and platform colour values onto Qt fonts and colours, and back
 * again. family() looks a face up in a fixed table, and font() builds a QFont with fallback
 * families that carry Hangul glyphs. apply() and store() convert between StoredFont's decimal text
 * fields and a font plus colour, using color() and colorValue() for the colour field and bits 1,
 * 2, 4 and 8 for the style.
 */
#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>

namespace fonts {

QString family(const QString &windowsFace)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("굴림"), QStringLiteral("NanumGothic")},
        {QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")},
        {QStringLiteral("돋움"), QStringLiteral("NanumGothic")},
        {QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding")},
        {QStringLiteral("바탕"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("바탕체"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("궁서"), QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("NanumGothic")},
        {QStringLiteral("Arial"), QStringLiteral("NanumGothic")},
        {QStringLiteral("Tahoma"), QStringLiteral("NanumGothic")},
        {QStringLiteral("Courier New"), QStringLiteral("NanumGothicCoding")},
    };
    // QHash::value gives an empty string for an unknown face, which is how a miss is told from a
    // hit.
    const QString mapped = map.value(windowsFace);
    if (!mapped.isEmpty())
        return mapped;
    // An unmapped face passes through unchanged; only an empty one becomes NanumGothic.
    return windowsFace.isEmpty() ? QStringLiteral("NanumGothic") : windowsFace;
}

QFont font(const QString &windowsFace, int pointSize, bool bold)
{
    QFont f(family(windowsFace));
    // An unknown family still finds Hangul glyphs through the fallback families.
    f.setFamilies({family(windowsFace), QStringLiteral("NanumGothic"), QStringLiteral("Noto Sans CJK KR")});
    // A zero or negative size falls back to 9 points.
    f.setPointSize(pointSize > 0 ? pointSize : 9);
    f.setBold(bold);
    return f;
}

// Maps the index of a system colour onto the current application palette; any index not listed
// gets the window text colour.
static QColor systemColor(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 5: // window
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 8:  // window text
    case 18: // button text
        return p.color(QPalette::WindowText);
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 14: // highlight text
        return p.color(QPalette::HighlightedText);
    case 15: // button face
        return p.color(QPalette::Button);
    case 16: // button shadow
        return p.color(QPalette::Mid);
    case 17: // grey text
        return p.color(QPalette::PlaceholderText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 23: // tooltip text
        return p.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::WindowText);
    }
}

QColor color(qint64 value)
{
    const quint32 v = quint32(value);
    // A negative value, or one with bit 31 set, is a system colour whose index is the low byte, so
    // 0xFF000005 gives the palette's Base. Otherwise the bytes read as red, green and blue from
    // low to high, so 0x0000FF is pure red.
    if (value < 0 || (v & 0xFF000000u) == 0xFF000000u || (v & 0x80000000u))
        return systemColor(int(v & 0xFF));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint64 colorValue(const QColor &c)
{
    // The reverse of color()'s plain case: alpha is dropped, and a palette colour is written as
    // its RGB, never as a system index.
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

bool apply(const StoredFont &stored, QFont *f, QColor *c)
{
    bool okCharset = false, okColor = false, okSize = false, okStyle = false;
    // The character set is only checked to be a number; its value is not used.
    stored.charset.trimmed().toInt(&okCharset);
    const qint64 colorV = stored.color.trimmed().toLongLong(&okColor);
    const int size = stored.size.trimmed().toInt(&okSize);
    const int style = stored.style.trimmed().toInt(&okStyle);
    // Every number must parse and the name must be non-empty before either output is touched, so a
    // failure leaves *f and *c as they were.
    if (stored.name.isEmpty() || !okCharset || !okColor || !okSize || !okStyle)
        return false;
    QFont out = font(stored.name, size > 0 ? size : 9);
    // For example, style 5 (1 | 4) gives bold, underlined text.
    out.setBold(style & 1);
    out.setItalic(style & 2);
    out.setUnderline(style & 4);
    out.setStrikeOut(style & 8);
    if (f)
        *f = out;
    if (c)
        *c = color(colorV);
    return true;
}

StoredFont store(const QFont &f, const QColor &c, int charset)
{
    // A font with no point size (pointSize() not above zero) is stored as 9.
    const int style = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
    return {f.family(), QString::number(charset), QString::number(colorValue(c)),
            QString::number(f.pointSize() > 0 ? f.pointSize() : 9), QString::number(style)};
}

} // namespace fonts
