/*
 * Checks imported values before anything is stored. It looks for control characters, checks a
 * value's kind and byte limit through the entry checks, turns spreadsheet date serials into text,
 * finds memo columns in the schema, and checks files that listings name. A named file must lie in
 * the imported file's folder or below it, and its first bytes decide whether it is a picture or a
 * video. Every check returns a Korean message or an empty string, and shownValue quotes values
 * inside those messages.
 */
#include "exchange/import_checks.h"

#include "catalogue/entry_checks.h"
#include "data/column_limits.h"
#include "data/schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace exchange {

namespace {

const QString kDateExample = QStringLiteral("2026-12-09");

// Covers the C0 controls below space, DEL and the C1 range; tab and line breaks count too, so memo
// callers let those through themselves.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// The size guard stops a short head from matching. fromRawData with an explicit size keeps
// embedded NULs, as in the TIFF and icon patterns, which a C-string length would cut short.
bool startsWith(const QByteArray &head, qsizetype at, const char *bytes, qsizetype size)
{
    return head.size() >= at + size && head.mid(at, size) == QByteArray::fromRawData(bytes, size);
}

// A picture format's first bytes (those the import takes: the formats a camera, a phone or a
// scanner writes).
bool looksLikePicture(const QByteArray &head)
{
    return startsWith(head, 0, "\xFF\xD8\xFF", 3)                                  // JPEG
           || startsWith(head, 0, "\x89PNG\r\n\x1A\n", 8)                          // PNG
           || startsWith(head, 0, "GIF87a", 6) || startsWith(head, 0, "GIF89a", 6) // GIF
           || startsWith(head, 0, "BM", 2)                                         // BMP
           || startsWith(head, 0, "II*\0", 4) || startsWith(head, 0, "MM\0*", 4)   // TIFF
           || (startsWith(head, 0, "RIFF", 4) && startsWith(head, 8, "WEBP", 4))   // WebP
           || startsWith(head, 0, "\0\0\1\0", 4);                                  // icon
}

// A video container's first bytes: those the player plays (see listings/attachment_formats).
bool looksLikeVideo(const QByteArray &head)
{
    // ISO media files begin with a four-byte box size, so the box type is compared at offset 4.
    static const char *const boxes[] = {"ftyp", "moov", "mdat", "wide", "free", "skip"};
    for (const char *box : boxes)
        if (startsWith(head, 4, box, 4))
            return true;                                                         // MP4, MOV, 3GP
    return startsWith(head, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8)            // ASF, WMV
           || (startsWith(head, 0, "RIFF", 4) && startsWith(head, 8, "AVI ", 4)) // AVI
           || startsWith(head, 0, "\x1A\x45\xDF\xA3", 4)                         // Matroska, WebM
           || startsWith(head, 0, "OggS", 4)                                     // Ogg
           || startsWith(head, 0, "FLV", 3)                                      // Flash
           || startsWith(head, 0, "\x1F\x07\x00", 3);                            // DV
}

} // namespace

QString controlCharacter(QStringView value, bool memo)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (!isControl(u))
            continue;
        if (memo && (u == u'\t' || u == u'\n' || u == u'\r'))
            continue;
        // Only the first forbidden character is reported: a tab in a non-memo value gives
        // "U+0009", and ESC gives "U+001B", since toUpper capitalises the hex digits.
        return QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

QString shownValue(const QString &value)
{
    constexpr int kShown = 40;
    QString out = value.left(kShown);
    for (QChar &c : out)
        if (isControl(c.unicode()))
            c = QLatin1Char('?');
    // A 41-character value shows its first 40 followed by "…", while one of exactly 40 shows
    // whole; control characters turn into "?" only in the part shown.
    return value.size() > kShown ? out + QStringLiteral("…") : out;
}

AttachmentCheck checkAttachment(const QString &named, const QString &folder, AttachmentKind kind,
                                const std::function<bool(const QString &file)> &pictureLoads)
{
    QString path = named.trimmed();
    // Backslashes become slashes so that a Windows-style relative name resolves against folder on
    // every platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(path).isRelative())
        path = QDir(folder).filePath(path);
    const QFileInfo info(path);
    if (!info.isFile())
        return {QString(), QStringLiteral("파일이 없습니다 : %1 (파일을 옮겼다면 경로를 고치고, 필요 없으면 칸을 "
                                          "비우십시오.)")
                               .arg(shownValue(named))};
    // Links are followed to the file itself: only what lies in the imported file's folder is taken,
    // never another folder of this computer.
    const QString real = info.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The trailing slash stops a sibling folder that shares the prefix: with root "/a/imp",
    // "/a/import2/x.jpg" is refused. An empty canonical path, such as a broken link, is refused
    // too.
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return {QString(), QStringLiteral("가져오는 파일의 폴더 밖에 있는 파일은 가져오지 않습니다 : %1 (사진을 "
                                          "가져오는 파일과 같은 폴더나 그 아래 폴더에 두십시오.)")
                               .arg(shownValue(named))};
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), QStringLiteral("파일을 읽을 수 없습니다 : %1").arg(shownValue(named))};
    // Sixteen bytes cover every signature tested, the furthest being the tag that ends at byte 12.
    const QByteArray head = file.read(16);
    file.close();
    if (kind == AttachmentKind::Video) {
        if (!looksLikeVideo(head))
            return {QString(), QStringLiteral("동영상 파일이 아닙니다 : %1").arg(shownValue(named))};
        return {real, QString()};
    }
    // When pictureLoads is given both tests must pass, and the full decode runs only for files
    // whose first bytes already match.
    if (!looksLikePicture(head) || (pictureLoads && !pictureLoads(real)))
        return {QString(), QStringLiteral("그림 파일이 아니거나 그림을 읽을 수 없습니다 : %1").arg(shownValue(named))};
    return {real, QString()};
}

QString bracket(const ExchangeColumn &c)
{
    return QLatin1Char('[') + c.caption + QLatin1Char(']');
}

QString dateText(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double serial = t.toDouble(&ok);
    if (!ok || t.contains(QLatin1Char('-')) || serial < 1 || serial > 2958465)
        return text;
    return QDate(1899, 12, 30).addDays(qint64(serial)).toString(QStringLiteral("yyyy-MM-dd"));
}

QString valueFault(const ExchangeColumn &c, const QString &value)
{
    if (value.isEmpty())
        return QString();
    switch (c.kind) {
    case CellKind::Number: {
        // Whole-number columns are checked by the entry windows' amount rule, others by their area
        // rule.
        const QString kind = c.whole ? QStringLiteral("amount") : QStringLiteral("area");
        if (!entrychecks::takesNumber(kind, value))
            return entrychecks::numberMessage(kind, c.caption).trimmed();
        return QString();
    }
    case CellKind::Date:
        // Both the parse and the ten-character length must hold, so only the zero-padded form
        // passes.
        if (!QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid() || value.size() != 10)
            return QStringLiteral("%1 \"%2\"은(는) 올바른 날짜가 아닙니다 (예: %3).")
                .arg(bracket(c), shownValue(value), kDateExample);
        break;
    case CellKind::Text:
        break;
    }
    // Dates and texts fall through to the byte limit, whereas numbers returned above and never
    // meet it.
    return limits::tooLong(c.caption, value, c.byteLimit);
}

bool isMemo(Subject subject, const QString &column)
{
    // The function-local statics build each table's set once, on the first call.
    static const auto of = [](const QString &table) {
        QSet<QString> memo;
        for (const schema::Column &c : schema::table(table).columns)
            if (c.type == schema::Type::Memo)
                memo.insert(QString::fromLatin1(c.name).toLower());
        return memo;
    };
    static const QSet<QString> listings = of(QStringLiteral("mamul_table"));
    static const QSet<QString> customers = of(QStringLiteral("cust_table"));
    // Both sides are lowercased, so a header's case does not matter.
    return (subject == Subject::Listings ? listings : customers).contains(column.toLower());
}

} // namespace exchange
