#include "exchange/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <zip.h>

#include <cmath>

namespace exchange {

namespace {

// The worksheet and shared strings are read in small pieces: the XML reader holds at most what it
// was given and has not yet turned into tokens.
constexpr qint64 kPiece = 64 * 1024;
// The most bytes the XML reader may be given without finishing a token: a value at its longest
// (every character an escaped three-byte one) fits many times over.
constexpr qint64 kMaxBytesPerToken = 1 << 20;
// Inflated sizes a part may have: the workbook's small parts, the shared strings (kept whole, as
// UTF-8), and any other part (the worksheet among them), which streams.
constexpr qint64 kSmallPart = 4 << 20;
constexpr qint64 kSharedStrings = 48 << 20;
constexpr qint64 kLargePart = qint64(1) << 30;
// All parts together, and how far a part of some size may inflate beyond its packed bytes.
constexpr qint64 kAllParts = qint64(2) << 30;
constexpr qint64 kBombFrom = 8 << 20;
constexpr qint64 kBombRatio = 100;

const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

QString unreadable()
{
    return QStringLiteral("엑셀 파일의 내용을 읽을 수 없습니다 (손상되었거나 .xlsx 형식이 아닙니다).");
}

QString tooLarge(const QString &part, qint64 limit)
{
    return QStringLiteral(
               "엑셀 파일의 %1 부분이 압축을 풀면 너무 커집니다 (최대 %2MB, 압축한 크기의 %3배). 손상되었거나 "
               "의도적으로 부풀린 파일입니다.")
        .arg(part, QLocale(QLocale::Korean).toString(limit >> 20))
        .arg(kBombRatio);
}

// A number as the shortest text that gives it back: spreadsheet programs store 0.1 + 0.2 as
// 0.30000000000000004, which a person typed as 0.3.
QString numberText(const QString &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return v;
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

// Characters XML cannot hold (a carriage return would come back as a plain line end) are written as
// _xHHHH_ in a workbook's strings, and an "_x" of the text itself as _x005F_x.
QString unescaped(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 6;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// "A" for the first column, "AB" for the 28th.
QString columnName(int column)
{
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

} // namespace

// ---- one part ----

XlsxReader::Part::Part(XlsxReader *owner, const QString &name, qint64 limit)
    : m_owner(owner), m_limit(limit), m_name(name)
{
    const QByteArray entry = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(owner->m_zip, entry.constData(), 0, &stat) != 0)
        return; // no such part
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
        owner->m_error = unreadable();
        return;
    }
    m_size = qint64(stat.size);
    m_packed = qint64(stat.comp_size);
    if (m_size > m_limit || (m_size > kBombFrom && m_size / qMax<qint64>(m_packed, 1) > kBombRatio)) {
        owner->m_error = tooLarge(name, m_limit);
        return;
    }
    m_file = zip_fopen(owner->m_zip, entry.constData(), 0);
    if (!m_file)
        owner->m_error = unreadable();
}

XlsxReader::Part::~Part()
{
    if (m_file)
        zip_fclose(m_file);
}

QByteArray XlsxReader::Part::read()
{
    if (!m_file)
        return QByteArray();
    QByteArray piece(kPiece, Qt::Uninitialized);
    // libzip checks the part's checksum when its last byte has been read: a part whose bytes were
    // changed fails here, at its end, before its rows can be stored.
    const zip_int64_t got = zip_fread(m_file, piece.data(), zip_uint64_t(piece.size()));
    if (got < 0 || m_done + got > m_size) {
        m_owner->m_error = unreadable();
        zip_fclose(m_file);
        m_file = nullptr;
        return QByteArray();
    }
    if (got == 0) {
        zip_fclose(m_file);
        m_file = nullptr;
        if (m_done != m_size)
            m_owner->m_error = unreadable();
        return QByteArray();
    }
    m_done += got;
    piece.truncate(qsizetype(got));
    return piece;
}

// ---- the package ----

XlsxReader::XlsxReader(const QString &path, int maxColumns) : TableReader(maxColumns)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        m_error = code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ
                      ? QStringLiteral("파일을 열 수 없습니다 : %1").arg(QDir::toNativeSeparators(path))
                      : unreadable();
        return;
    }
    const QString sheet = firstSheet();
    if (!m_error.isEmpty() || !readSharedStrings())
        return;
    if (!checkOtherParts({QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                          QStringLiteral("xl/sharedStrings.xml"), sheet}))
        return;
    m_sheet = std::make_unique<Part>(this, sheet, kLargePart);
    if (m_error.isEmpty() && !m_sheet->isOpen())
        m_error = unreadable();
}

XlsxReader::~XlsxReader()
{
    m_sheet.reset();
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::readWhole(const QString &name, QByteArray *bytes, bool required)
{
    bytes->clear();
    Part part(this, name, kSmallPart);
    if (!part.isOpen()) {
        if (required && m_error.isEmpty())
            m_error = unreadable();
        return false;
    }
    for (QByteArray piece = part.read(); !piece.isEmpty(); piece = part.read())
        bytes->append(piece);
    return m_error.isEmpty();
}

// The part of the workbook's first sheet, as the workbook and its relationships name it.
QString XlsxReader::firstSheet()
{
    QByteArray bytes;
    if (!readWhole(QStringLiteral("xl/workbook.xml"), &bytes, true))
        return QString();
    QString id;
    for (QXmlStreamReader xml(bytes); !xml.atEnd() && id.isEmpty();) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            m_error = unreadable();
            return QString();
        }
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id") && a.namespaceUri() == kRelationships)
                    id = a.value().toString();
    }
    if (id.isEmpty() || !readWhole(QStringLiteral("xl/_rels/workbook.xml.rels"), &bytes, false))
        return m_error.isEmpty() ? kSheetPart : QString();
    for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship") ||
            xml.attributes().value(QLatin1String("Id")) != id)
            continue;
        QString target = xml.attributes().value(QLatin1String("Target")).toString();
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        // A part is named inside the package; a path that climbs out of it names nothing.
        return QDir::cleanPath(target).startsWith(QLatin1String("../")) ? kSheetPart : QDir::cleanPath(target);
    }
    return kSheetPart;
}

bool XlsxReader::readSharedStrings()
{
    Part part(this, QStringLiteral("xl/sharedStrings.xml"), kSharedStrings);
    // A workbook of numbers only has none.
    if (!part.isOpen())
        return m_error.isEmpty();
    QXmlStreamReader xml;
    QString text;
    qint64 fed = 0;
    int phonetic = 0; // inside a reading guide (rPh), whose text is not the cell's
    bool inText = false;
    m_sharedStarts << 0;
    while (true) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid && xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            const QByteArray piece = part.read();
            if (piece.isEmpty() || (fed += piece.size()) > kMaxBytesPerToken) {
                if (m_error.isEmpty())
                    m_error = unreadable();
                return false;
            }
            xml.addData(piece);
            continue;
        }
        fed = 0;
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::DTD) {
            m_error = unreadable();
            return false;
        }
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("si"))
                text.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t"))
                inText = phonetic == 0;
        } else if (token == QXmlStreamReader::Characters && inText) {
            text += xml.text();
            if (text.size() > kMaxCellChars * 6) { // _xHHHH_ escapes shrink to one character
                m_error = QStringLiteral("엑셀 파일의 공유 문자열 하나가 너무 깁니다 (최대 %1자).")
                              .arg(QLocale(QLocale::Korean).toString(kMaxCellChars));
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("si")) {
                const QString value = unescaped(text);
                if (value.size() > kMaxCellChars) {
                    m_error = QStringLiteral("엑셀 파일의 공유 문자열 하나가 너무 깁니다 (최대 %1자).")
                                  .arg(QLocale(QLocale::Korean).toString(kMaxCellChars));
                    return false;
                }
                m_shared += value.toUtf8();
                m_sharedStarts << quint32(m_shared.size());
            } else if (xml.name() == QLatin1String("rPh")) {
                --phonetic;
            } else if (xml.name() == QLatin1String("t")) {
                inText = false;
            }
        }
    }
    // The rest of the part (and with it its checksum).
    while (!part.read().isEmpty()) {
    }
    return m_error.isEmpty();
}

// Every other part is read to its end too, so a package whose bytes were changed anywhere is refused.
bool XlsxReader::checkOtherParts(const QStringList &read)
{
    const QSet<QString> done(read.begin(), read.end());
    qint64 total = 0;
    const zip_int64_t entries = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), 0);
        if (!name) {
            m_error = unreadable();
            return false;
        }
        const QString part = QString::fromUtf8(name);
        if (part.endsWith(QLatin1Char('/')) || done.contains(part))
            continue;
        Part other(this, part, kLargePart);
        while (true) {
            const QByteArray piece = other.read();
            if (piece.isEmpty())
                break;
            if ((total += piece.size()) > kAllParts) {
                m_error = tooLarge(part, kAllParts);
                return false;
            }
        }
        if (!m_error.isEmpty())
            return false;
    }
    return true;
}

bool XlsxReader::feed()
{
    if (!m_sheet || m_sheetDone)
        return false;
    const QByteArray piece = m_sheet->read();
    if (piece.isEmpty()) {
        m_sheetDone = true;
        return false;
    }
    // A token that never ends (a value of gigabytes, a tag without its ">") stops here.
    if ((m_fedSinceToken += piece.size()) > kMaxBytesPerToken) {
        m_error = m_row > 0 ? cellTooLong(m_row) : unreadable();
        return false;
    }
    m_xml.addData(piece);
    return true;
}

int XlsxReader::columnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        const char16_t u = c.unicode();
        int digit = 0;
        if (u >= u'A' && u <= u'Z')
            digit = u - u'A' + 1;
        else if (u >= u'a' && u <= u'z')
            digit = u - u'a' + 1;
        else
            break;
        column = column * 26 + digit;
        if (++letters > 3 || column > kMaxSheetColumns)
            return kBeyondLastColumn;
    }
    return letters == 0 ? -1 : column - 1;
}

QString XlsxReader::sharedString(const QString &index, int column)
{
    bool ok = false;
    const qint64 i = index.trimmed().toLongLong(&ok);
    if (ok && i >= 0 && i + 1 < m_sharedStarts.size()) {
        const quint32 from = m_sharedStarts.at(i), to = m_sharedStarts.at(i + 1);
        return QString::fromUtf8(m_shared.constData() + from, qsizetype(to - from));
    }
    // The cell names a string the file does not hold: the file was changed or damaged, and what the
    // cell held is unknown, so its row cannot be stored.
    if (m_rowFault.isEmpty())
        m_rowFault = QStringLiteral("%1열의 셀이 파일에 없는 공유 문자열(번호 \"%2\")을 가리킵니다. 파일이 "
                                    "손상되었습니다.")
                         .arg(columnName(column), index.left(20));
    return QString();
}

QString XlsxReader::cellValue(const QString &type, const QString &v, const QString &inline_, int column)
{
    if (type == QLatin1String("s"))
        return sharedString(v, column);
    if (type == QLatin1String("inlineStr"))
        return unescaped(inline_);
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return unescaped(v);
    if (type == QLatin1String("b"))
        return v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return v.isEmpty() ? v : numberText(v);
}

bool XlsxReader::next(QStringList *values)
{
    values->clear();
    m_rowFault.clear();
    if (!m_error.isEmpty() || !m_sheet)
        return false;
    bool inRow = false;
    int column = -1;
    QString type, v, inlineText;
    m_rowChars = 0;
    // Where in a cell the reader stands: its value, or the text of an inline string.
    enum class In { Cell, Value, InlineText, Other } in = In::Other;
    int phonetic = 0;
    auto fault = [this](const QString &why) {
        m_error = why;
        return false;
    };
    while (true) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (feed())
                    continue;
                // A worksheet cut off before its end is a damaged file, not a shorter one.
                if (m_error.isEmpty() && (!m_sheetDone || inRow || !m_rootClosed))
                    m_error = unreadable();
                return false;
            }
            return fault(unreadable());
        }
        m_fedSinceToken = 0;
        if (token == QXmlStreamReader::DTD)
            return fault(unreadable());
        if (token == QXmlStreamReader::EndDocument) {
            // The rest of the part, for its checksum.
            while (!m_sheet->read().isEmpty()) {
            }
            m_sheetDone = true;
            return false;
        }
        if (token == QXmlStreamReader::StartElement)
            ++m_depth;
        else if (token == QXmlStreamReader::EndElement && --m_depth == 0)
            m_rootClosed = true;
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("row")) {
                inRow = true;
                bool ok = false;
                const qint64 r = m_xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
                if (++m_rowsRead > kMaxRows || (ok && r > kMaxRows))
                    return fault(tooManyRows());
                m_row = ok ? int(r) : m_row + 1;
                column = -1;
            } else if (inRow && name == QLatin1String("c")) {
                const QStringView reference = m_xml.attributes().value(QLatin1String("r"));
                const int c = columnOf(reference);
                if (c == kBeyondLastColumn)
                    return fault(QStringLiteral("%1번째 줄: 셀 위치 \"%2\"이(가) 시트의 마지막 열(XFD)을 넘습니다. "
                                                "파일이 손상되었습니다.")
                                     .arg(m_row)
                                     .arg(reference.left(20)));
                column = c >= 0 ? c : column + 1;
                if (column >= m_maxColumns)
                    return fault(tooManyColumns(m_row));
                type = m_xml.attributes().value(QLatin1String("t")).toString();
                v.clear();
                inlineText.clear();
                in = In::Cell;
            } else if (inRow && name == QLatin1String("v")) {
                in = In::Value;
            } else if (inRow && name == QLatin1String("rPh")) {
                ++phonetic;
            } else if (inRow && name == QLatin1String("t") && phonetic == 0) {
                in = In::InlineText;
            }
        } else if (token == QXmlStreamReader::Characters) {
            QString *into = in == In::Value ? &v : in == In::InlineText ? &inlineText : nullptr;
            if (into) {
                *into += m_xml.text();
                // Before unescaping a value may be up to seven characters a character.
                if (into->size() > kMaxCellChars * 7)
                    return fault(cellTooLong(m_row));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("row")) {
                return true;
            } else if (name == QLatin1String("c") && inRow) {
                const QString value = cellValue(type, v, inlineText, column);
                if (value.size() > kMaxCellChars)
                    return fault(cellTooLong(m_row));
                if ((m_rowChars += value.size()) > kMaxRowChars)
                    return fault(rowTooLong(m_row));
                while (values->size() <= column)
                    *values << QString();
                (*values)[column] = value;
                in = In::Other;
            } else if (name == QLatin1String("v") || name == QLatin1String("t")) {
                in = In::Cell;
            } else if (name == QLatin1String("rPh")) {
                --phonetic;
            }
        }
    }
}

double XlsxReader::progress() const
{
    return m_sheet && m_sheet->size() > 0 ? qMin(1.0, double(m_sheet->done()) / double(m_sheet->size())) : 1.0;
}

} // namespace exchange
