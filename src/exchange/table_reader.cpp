/*
 * Picks a concrete reader by the file's suffix and words the limit messages that readers report,
 * each with the row and limit as Korean-grouped numbers.
 */
#include "exchange/table_reader.h"

#include "exchange/csv_reader.h"
#include "exchange/xlsx_reader.h"

#include <QFileInfo>
#include <QLocale>

namespace exchange {

std::unique_ptr<TableReader> TableReader::open(const QString &path, int maxColumns)
{
    // The suffix is compared case-insensitively, so ".XLSX" opens as a workbook; any other suffix,
    // or none, is read as CSV.
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return std::make_unique<XlsxReader>(path, maxColumns);
    return std::make_unique<CsvReader>(path, maxColumns);
}

static QString number(qint64 n)
{
    // The Korean locale groups thousands, so 1048576 prints as "1,048,576".
    return QLocale(QLocale::Korean).toString(n);
}

QString TableReader::tooManyColumns(int row) const
{
    return QStringLiteral("%1번째 줄: 칸이 너무 많습니다 (최대 %2칸). 내보낸 파일의 열만 남기십시오.")
        .arg(number(row), number(m_maxColumns));
}

QString TableReader::cellTooLong(int row) const
{
    return QStringLiteral("%1번째 줄: 한 칸의 값이 너무 깁니다 (최대 %2자).").arg(number(row), number(kMaxCellChars));
}

QString TableReader::rowTooLong(int row) const
{
    return QStringLiteral("%1번째 줄: 줄이 너무 깁니다 (한 줄의 값을 모두 합쳐 최대 %2자).")
        .arg(number(row), number(kMaxRowChars));
}

QString TableReader::tooManyRows() const
{
    return QStringLiteral("줄이 너무 많습니다 (최대 %1줄). 파일을 나누어 가져오십시오.").arg(number(kMaxRows));
}

} // namespace exchange
