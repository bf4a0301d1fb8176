#pragma once
// The checked rows of an import, kept in a temporary file between reading the file (no lock held)
// and storing them (in one short write transaction): a file of a million rows is never held in
// memory, and the file being imported is not read a second time (it could have changed meanwhile).

#include <QDataStream>
#include <QStringList>
#include <QTemporaryFile>

namespace exchange {

class RowSpool {
public:
    RowSpool();
    // False when the temporary file cannot be written (error() says why).
    bool append(int row, const QStringList &values);
    // Goes back to the first row for reading.
    bool rewind();
    // The next row kept; false after the last.
    bool next(int *row, QStringList *values);
    int size() const { return m_rows; }
    QString error() const { return m_error; }

private:
    QTemporaryFile m_file;
    QDataStream m_stream;
    int m_rows = 0, m_read = 0;
    QString m_error;
};

} // namespace exchange
