#include "exchange/csv_reader.h"

#include "data/zipcode_import.h"
#include "exchange/formula_guard.h"

#include <QDir>

namespace exchange {

namespace {
constexpr qint64 kPiece = qint64(1) << 20;
}

CsvReader::CsvReader(const QString &path, int maxColumns) : TableReader(maxColumns), m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("파일을 열 수 없습니다 : %1").arg(QDir::toNativeSeparators(path));
        return;
    }
    m_size = m_file.size();
    // The encoding is settled on the whole file before any row is taken: a file can read as UTF-8
    // for thousands of rows and then not.
    bool readable = true;
    const bool utf8 = zipcodes::readsAsUtf8(&m_file, &readable);
    if (!readable) {
        m_error = QStringLiteral("파일을 끝까지 읽을 수 없습니다.");
        return;
    }
    if (!m_file.seek(0)) {
        m_error = QStringLiteral("파일을 끝까지 읽을 수 없습니다.");
        return;
    }
    // "CP949" names IBM's code page in the conversion library; the Korean Windows one is this.
    m_decoder =
        utf8 ? std::make_unique<QStringDecoder>(QStringDecoder::Utf8) : std::make_unique<QStringDecoder>("windows-949");
    if (!m_decoder->isValid())
        m_error = QStringLiteral("파일의 글자를 읽을 수 없습니다 (UTF-8도 CP949도 아닙니다).");
}

bool CsvReader::fill()
{
    if (m_atEnd || !m_error.isEmpty() || !m_decoder)
        return false;
    const QByteArray bytes = m_file.read(kPiece);
    if (bytes.isEmpty()) {
        m_atEnd = true;
        if (QString(m_decoder->decode(QByteArrayView("\n", 1))) != QLatin1String("\n") || m_decoder->hasError())
            m_error = QStringLiteral("파일의 글자를 읽을 수 없습니다 (UTF-8도 CP949도 아닙니다).");
        return false;
    }
    m_text += m_decoder->decode(bytes);
    if (m_decoder->hasError()) {
        m_error = QStringLiteral("파일의 글자를 읽을 수 없습니다 (UTF-8도 CP949도 아닙니다).");
        return false;
    }
    return true;
}

bool CsvReader::next(QStringList *values)
{
    values->clear();
    m_rowFault.clear();
    if (!m_error.isEmpty())
        return false;
    m_text.remove(0, m_at);
    m_at = 0;
    if (m_row >= kMaxRows && (!m_text.isEmpty() || fill())) {
        m_error = tooManyRows();
        return false;
    }
    ++m_row;
    QString field;
    bool quoted = false;   // the value began with a quote
    bool inQuotes = false; // between its quotes now
    bool any = false;
    auto push = [&] {
        if (values->size() >= m_maxColumns) {
            m_error = tooManyColumns(m_row);
            return false;
        }
        *values << formula::unguarded(quoted ? field : field.trimmed());
        field.clear();
        quoted = false;
        return true;
    };
    while (true) {
        if (m_at >= m_text.size() && !fill()) {
            if (!m_error.isEmpty())
                return false;
            if (inQuotes) {
                m_error = QStringLiteral("%1번째 줄: 따옴표가 닫히지 않았습니다.").arg(m_row);
                return false;
            }
            if (!any)
                return false;
            return push();
        }
        // Every value and the row as a whole are held to their limits as they grow, so a file
        // without a line end or a closing quote stops here instead of filling the memory.
        if (m_at > kMaxRowChars) {
            m_error = rowTooLong(m_row);
            return false;
        }
        if (field.size() > kMaxCellChars) {
            m_error = cellTooLong(m_row);
            return false;
        }
        const QChar c = m_text.at(m_at++);
        any = true;
        if (inQuotes) {
            if (c == u'"') {
                if (m_at >= m_text.size())
                    fill();
                if (m_at < m_text.size() && m_text.at(m_at) == u'"') {
                    field += c;
                    ++m_at;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"' && !quoted && field.trimmed().isEmpty()) {
            field.clear();
            quoted = inQuotes = true;
        } else if (c == u',') {
            if (!push())
                return false;
        } else if (c == u'\n') {
            return push();
        } else if (c == u'\r') {
            // CR LF ends the row at its LF; a CR alone ends it by itself.
            if (m_at >= m_text.size())
                fill();
            if (m_at < m_text.size() && m_text.at(m_at) == u'\n')
                ++m_at;
            return push();
        } else {
            // Text after the closing quote is kept, as spreadsheet programs keep it.
            field += c;
        }
    }
}

double CsvReader::progress() const
{
    return m_size > 0 ? double(m_file.pos()) / double(m_size) : 1.0;
}

} // namespace exchange
