#include "exchange/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <zip.h>

#include <cmath>

namespace exchange {

namespace {

constexpr qint64 kPiece = 1 << 20;
const QString kRelationships = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString unreadable()
{
    return QStringLiteral("엑셀 파일의 내용을 읽을 수 없습니다 (손상되었거나 .xlsx 형식이 아닙니다).");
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

} // namespace

XlsxReader::XlsxReader(const QString &path)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        m_error = code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ
                      ? QStringLiteral("파일을 열 수 없습니다 : %1").arg(QDir::toNativeSeparators(path))
                      : unreadable();
        return;
    }
    if (!readSharedStrings())
        return;
    const QString sheet = firstSheet();
    if (!m_error.isEmpty())
        return;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_zip, sheet.toUtf8().constData(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        m_sheetSize = qint64(stat.size);
    m_sheet = zip_fopen(m_zip, sheet.toUtf8().constData(), 0);
    if (!m_sheet)
        m_error = unreadable();
}

XlsxReader::~XlsxReader()
{
    if (m_sheet)
        zip_fclose(m_sheet);
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxReader::readPart(const QString &name, QByteArray *bytes, bool required)
{
    bytes->clear();
    zip_file_t *f = zip_fopen(m_zip, name.toUtf8().constData(), 0);
    if (!f) {
        if (required)
            m_error = unreadable();
        return false;
    }
    QByteArray piece(kPiece, Qt::Uninitialized);
    while (true) {
        const zip_int64_t got = zip_fread(f, piece.data(), zip_uint64_t(piece.size()));
        if (got < 0) {
            zip_fclose(f);
            m_error = unreadable();
            return false;
        }
        if (got == 0)
            break;
        bytes->append(piece.constData(), qsizetype(got));
    }
    zip_fclose(f);
    return true;
}

// The part of the workbook's first sheet, as the workbook and its relationships name it.
QString XlsxReader::firstSheet()
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    QByteArray bytes;
    if (!readPart(QStringLiteral("xl/workbook.xml"), &bytes, true))
        return QString();
    QString id;
    for (QXmlStreamReader xml(bytes); !xml.atEnd() && id.isEmpty();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == QLatin1String("id") && a.namespaceUri() == kRelationships)
                    id = a.value().toString();
    if (id.isEmpty() || !readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), &bytes, false))
        return fallback;
    for (QXmlStreamReader xml(bytes); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship") ||
            xml.attributes().value(QLatin1String("Id")) != id)
            continue;
        const QString target = xml.attributes().value(QLatin1String("Target")).toString();
        if (target.startsWith(QLatin1Char('/')))
            return target.mid(1);
        return QStringLiteral("xl/") + target;
    }
    return fallback;
}

bool XlsxReader::readSharedStrings()
{
    QByteArray bytes;
    // A workbook of numbers only has none.
    if (!readPart(QStringLiteral("xl/sharedStrings.xml"), &bytes, false))
        return m_error.isEmpty();
    QXmlStreamReader xml(bytes);
    QString text;
    int phonetic = 0; // inside a reading guide (rPh), whose text is not the cell's
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("si"))
                text.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("si"))
                m_shared << unescaped(text);
            else if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        m_error = unreadable();
        return false;
    }
    return true;
}

bool XlsxReader::feed()
{
    if (!m_sheet || m_sheetDone)
        return false;
    QByteArray piece(kPiece, Qt::Uninitialized);
    const zip_int64_t got = zip_fread(m_sheet, piece.data(), zip_uint64_t(piece.size()));
    if (got < 0) {
        m_error = unreadable();
        return false;
    }
    if (got == 0) {
        m_sheetDone = true;
        return false;
    }
    m_sheetRead += got;
    piece.truncate(qsizetype(got));
    m_xml.addData(piece);
    return true;
}

int XlsxReader::columnOf(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            column = column * 26 + (u - u'A' + 1);
        else if (u >= u'a' && u <= u'z')
            column = column * 26 + (u - u'a' + 1);
        else
            break;
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

QString XlsxReader::cellValue(const QString &type, const QString &v, const QString &inline_) const
{
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int i = v.toInt(&ok);
        return ok && i >= 0 && i < m_shared.size() ? m_shared.at(i) : QString();
    }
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
    if (!m_error.isEmpty() || !m_sheet)
        return false;
    bool inRow = false;
    int column = -1;
    QString type, v, inlineText;
    // Where in a cell the reader stands: its value, or the text of an inline string.
    enum class In { Cell, Value, InlineText, Other } in = In::Other;
    int phonetic = 0;
    while (true) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (feed())
                    continue;
                if (!m_error.isEmpty())
                    return false;
                if (!m_sheetDone || inRow)
                    m_error = unreadable();
                return false;
            }
            m_error = unreadable();
            return false;
        }
        if (token == QXmlStreamReader::EndDocument)
            return false;
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("row")) {
                inRow = true;
                bool ok = false;
                const int r = m_xml.attributes().value(QLatin1String("r")).toInt(&ok);
                m_row = ok ? r : m_row + 1;
                column = -1;
            } else if (inRow && name == QLatin1String("c")) {
                const int c = columnOf(m_xml.attributes().value(QLatin1String("r")));
                column = c >= 0 ? c : column + 1;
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
            if (in == In::Value)
                v += m_xml.text();
            else if (in == In::InlineText)
                inlineText += m_xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("row")) {
                return true;
            } else if (name == QLatin1String("c") && inRow) {
                while (values->size() <= column)
                    *values << QString();
                (*values)[column] = cellValue(type, v, inlineText);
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
    return m_sheetSize > 0 ? qMin(1.0, double(m_sheetRead) / double(m_sheetSize)) : 1.0;
}

} // namespace exchange
