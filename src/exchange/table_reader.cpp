#include "exchange/table_reader.h"

#include "exchange/csv_reader.h"
#include "exchange/xlsx_reader.h"

#include <QFileInfo>

namespace exchange {

std::unique_ptr<TableReader> TableReader::open(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return std::make_unique<XlsxReader>(path);
    return std::make_unique<CsvReader>(path);
}

} // namespace exchange
