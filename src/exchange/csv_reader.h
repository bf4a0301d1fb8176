#pragma once
// The rows of a .csv file (see table_reader.h), read a piece at a time. A row ends at a line feed, a
// carriage return and line feed, or a carriage return alone (as older spreadsheet programs write);
// line ends inside quotes belong to the value. Values lose the apostrophe the export puts before a
// formula-like text (see formula_guard.h).

#include "exchange/table_reader.h"

#include <QFile>
#include <QStringDecoder>
#include <memory>

namespace exchange {

class CsvReader : public TableReader {
public:
    CsvReader(const QString &path, int maxColumns);

    bool next(QStringList *values) override;
    int rowNumber() const override { return m_row; }
    double progress() const override;

private:
    bool fill();

    QFile m_file;
    qint64 m_size = 0;
    // Made in place and never moved: the decoders Qt takes from the conversion library (code page
    // 949) count their errors through a pointer to their own state.
    std::unique_ptr<QStringDecoder> m_decoder;
    QString m_text;     // decoded text from the row not yet returned on
    qsizetype m_at = 0; // where reading stands in m_text
    int m_row = 0;
    bool m_atEnd = false;
};

} // namespace exchange
