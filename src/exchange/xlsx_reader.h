#pragma once
// The rows of the first worksheet of an .xlsx file (see table_reader.h). The package is opened with
// libzip and every part is read a piece at a time to its end, so its checksum is verified; a part
// whose inflated size passes its limit, or that inflates far beyond its packed size (a "zip bomb"),
// stops the reading. The shared strings are kept as UTF-8 in one block; the worksheet streams.

#include "exchange/table_reader.h"

#include <QByteArray>
#include <QList>
#include <QXmlStreamReader>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace exchange {

class XlsxReader : public TableReader {
public:
    XlsxReader(const QString &path, int maxColumns = kMaxSheetColumns);
    ~XlsxReader() override;

    bool next(QStringList *values) override;
    int rowNumber() const override { return m_row; }
    double progress() const override;

    // The column (0 for A) of a cell reference such as "AB12"; -1 when it has no letters,
    // kBeyondLastColumn when it lies past XFD.
    static constexpr int kBeyondLastColumn = kMaxSheetColumns;
    static int columnOf(QStringView reference);

    // One part of the package being read, held to a limit of inflated bytes.
    class Part {
    public:
        Part(XlsxReader *owner, const QString &name, qint64 limit);
        ~Part();
        Part(const Part &) = delete;
        Part &operator=(const Part &) = delete;
        bool isOpen() const { return m_file != nullptr; }
        // The next piece; empty at the end. A fault sets the owner's error (and returns empty).
        QByteArray read();
        qint64 done() const { return m_done; }
        qint64 size() const { return m_size; }

    private:
        XlsxReader *m_owner;
        zip_file_t *m_file = nullptr;
        qint64 m_size = 0, m_packed = 0, m_limit = 0, m_done = 0;
        QString m_name;
    };

private:
    bool readWhole(const QString &name, QByteArray *bytes, bool required);
    QString firstSheet();
    bool readSharedStrings();
    bool checkOtherParts(const QStringList &read);
    bool feed(); // more of the worksheet for the XML reader; false at its end or at a fault
    QString sharedString(const QString &index, int column);
    QString cellValue(const QString &type, const QString &v, const QString &inline_, int column);
    bool rowDone(QStringList *values);

    zip_t *m_zip = nullptr;
    std::unique_ptr<Part> m_sheet;
    QByteArray m_shared;           // every shared string in UTF-8, one after the other
    QList<quint32> m_sharedStarts; // where each begins in m_shared, and one past the last
    QXmlStreamReader m_xml;
    qint64 m_fedSinceToken = 0;
    qint64 m_rowChars = 0;
    int m_rowsRead = 0;
    bool m_sheetDone = false;
    int m_depth = 0;           // elements open in the worksheet
    bool m_rootClosed = false; // the worksheet's own element has ended
    int m_row = 0;
};

} // namespace exchange
