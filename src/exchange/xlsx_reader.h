#pragma once
// The rows of the first worksheet of an .xlsx file (see table_reader.h). The package is opened with
// libzip; the shared strings are read whole, the worksheet a piece at a time.

#include "exchange/table_reader.h"

#include <QByteArray>
#include <QXmlStreamReader>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace exchange {

class XlsxReader : public TableReader {
public:
    explicit XlsxReader(const QString &path);
    ~XlsxReader() override;

    bool next(QStringList *values) override;
    int rowNumber() const override { return m_row; }
    double progress() const override;

    // The column (0 for A) of a cell reference such as "AB12"; -1 when it has no letters.
    static int columnOf(QStringView reference);

private:
    bool readPart(const QString &name, QByteArray *bytes, bool required);
    QString firstSheet();
    bool readSharedStrings();
    bool feed(); // more of the worksheet for the XML reader; false at its end or at a fault
    QString cellValue(const QString &type, const QString &v, const QString &inline_) const;

    zip_t *m_zip = nullptr;
    zip_file_t *m_sheet = nullptr;
    qint64 m_sheetSize = 0, m_sheetRead = 0;
    QStringList m_shared;
    QXmlStreamReader m_xml;
    bool m_sheetDone = false;
    int m_row = 0;
};

} // namespace exchange
