#include "listings/attachment_formats.h"

#include <QImageReader>
#include <QSet>

namespace attachments {

namespace {

// Names for the formats Qt's image plugins are known to bring; a format not named here is still
// offered, under its own name.
struct PictureName {
    const char *format;
    const char *label;
};
const PictureName kPictureNames[] = {
    {"jpg", "JPEG 사진"},        {"jpeg", "JPEG 사진"},       {"jfif", "JPEG 사진"},       {"png", "PNG 그림"},
    {"gif", "GIF 그림"},         {"bmp", "비트맵 그림"},      {"ico", "아이콘 그림"},      {"cur", "아이콘 그림"},
    {"tif", "TIFF 그림"},        {"tiff", "TIFF 그림"},       {"webp", "WebP 그림"},       {"tga", "TGA 그림"},
    {"pbm", "PBM/PGM/PPM 그림"}, {"pgm", "PBM/PGM/PPM 그림"}, {"ppm", "PBM/PGM/PPM 그림"}, {"xbm", "X11 그림"},
    {"xpm", "X11 그림"},         {"wbmp", "WBMP 그림"},       {"icns", "macOS 아이콘"},    {"mng", "MNG 움직이는 그림"},
    {"svg", "SVG 그림"},         {"svgz", "SVG 그림"},
};

// The video containers the player plays with the GStreamer plugins the program installs (good,
// ugly and libav), each with the suffixes its files carry. The backend's own list of decodable
// formats is incomplete here (it names AVI alone), so this table is the one that counts. MPEG
// program streams (.mpg, .mpeg) and transport streams need a demuxer that is not installed and are
// therefore not offered.
struct VideoName {
    const char *label;
    QStringList suffixes;
};
const QList<VideoName> &videoNames()
{
    static const QList<VideoName> names = {
        {"AVI 동영상", {QStringLiteral("avi")}},
        {"Windows Media 동영상", {QStringLiteral("wmv"), QStringLiteral("asf")}},
        {"MPEG-4 동영상", {QStringLiteral("mp4"), QStringLiteral("m4v")}},
        {"QuickTime 동영상", {QStringLiteral("mov")}},
        {"3GP 휴대폰 동영상", {QStringLiteral("3gp")}},
        {"Matroska 동영상", {QStringLiteral("mkv")}},
        {"WebM 동영상", {QStringLiteral("webm")}},
        {"Ogg 동영상", {QStringLiteral("ogv")}},
        {"플래시 동영상", {QStringLiteral("flv")}},
        {"DV 캠코더 동영상", {QStringLiteral("dv")}},
    };
    return names;
}

void addTo(QList<FileKind> &kinds, const QString &label, const QString &suffix)
{
    for (FileKind &k : kinds)
        if (k.label == label) {
            if (!k.suffixes.contains(suffix))
                k.suffixes << suffix;
            return;
        }
    kinds << FileKind{label, {suffix}};
}

} // namespace

QList<FileKind> pictureKinds()
{
    QSet<QString> readable;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        readable.insert(QString::fromLatin1(f).toLower());
    QList<FileKind> kinds;
    // The named formats first, in the order above (the common photo formats lead).
    for (const PictureName &n : kPictureNames) {
        const QString format = QString::fromLatin1(n.format);
        if (readable.remove(format))
            addTo(kinds, QString::fromUtf8(n.label), format);
    }
    QStringList rest(readable.begin(), readable.end());
    rest.sort();
    for (const QString &format : rest)
        addTo(kinds, format.toUpper() + QStringLiteral(" 그림"), format);
    return kinds;
}

QList<FileKind> videoKinds()
{
    QList<FileKind> kinds;
    for (const VideoName &n : videoNames())
        kinds << FileKind{QString::fromUtf8(n.label), n.suffixes};
    return kinds;
}

QString dialogFilter(const QString &allLabel, const QList<FileKind> &kinds)
{
    auto patterns = [](const QStringList &suffixes) {
        QStringList out;
        for (const QString &s : suffixes)
            out << QStringLiteral("*.") + s;
        return out.join(QLatin1Char(' '));
    };
    QStringList all, entries;
    for (const FileKind &k : kinds) {
        all << k.suffixes;
        entries << QStringLiteral("%1 (%2)").arg(k.label, patterns(k.suffixes));
    }
    if (all.isEmpty())
        return QString();
    entries.prepend(QStringLiteral("%1 (%2)").arg(allLabel, patterns(all)));
    return entries.join(QStringLiteral(";;"));
}

QString pictureFilter()
{
    static const QString filter = dialogFilter(QStringLiteral("모든 그림 파일"), pictureKinds());
    return filter;
}

QString videoFilter()
{
    static const QString filter = dialogFilter(QStringLiteral("모든 동영상 파일"), videoKinds());
    return filter;
}

bool pictureLoads(const QString &file)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;
    // A picture is decoded small: the whole file is still read, but no picture, however large it
    // says it is, takes more than a little memory here.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (qint64(size.width()) * size.height() > kLargestPicture)
            return false;
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(size.scaled(QSize(256, 256), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return !reader.read().isNull();
}

} // namespace attachments
