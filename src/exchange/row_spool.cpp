/*
 * Keeps checked rows in a temporary file through QDataStream, each as a qint32 row number followed
 * by its values, and reads them back in order after rewind(). The first failure stays in m_error
 * and makes every later call return false.
 */
#include "exchange/row_spool.h"

#include <QDir>

namespace exchange {

// QTemporaryFile replaces XXXXXX with a unique suffix and removes the file when the spool is
// destroyed.
RowSpool::RowSpool() : m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("domora-import-XXXXXX")))
{
    if (m_file.open())
        m_stream.setDevice(&m_file);
    else
        m_error = QStringLiteral("가져올 줄을 잠시 둘 임시 파일을 만들 수 없습니다 (%1) : %2")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()), m_file.errorString());
}

bool RowSpool::append(int row, const QStringList &values)
{
    if (!m_error.isEmpty())
        return false;
    m_stream << qint32(row) << values;
    if (m_stream.status() != QDataStream::Ok) {
        m_error = QStringLiteral("가져올 줄을 임시 파일에 쓸 수 없습니다 (디스크에 빈 자리가 있는지 확인하십시오) : %1")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()));
        return false;
    }
    ++m_rows;
    return true;
}

bool RowSpool::rewind()
{
    if (!m_error.isEmpty())
        return false;
    // Flushing before seeking lets the rows still held in buffers be read from the start.
    if (!m_file.flush() || !m_file.seek(0)) {
        m_error = QStringLiteral("가져올 줄을 임시 파일에 쓸 수 없습니다 (디스크에 빈 자리가 있는지 확인하십시오) : %1")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()));
        return false;
    }
    m_stream.resetStatus();
    m_read = 0;
    return true;
}

bool RowSpool::next(int *row, QStringList *values)
{
    // Reading stops at the count written, not at the end of the stream.
    if (m_read >= m_rows || !m_error.isEmpty())
        return false;
    qint32 r = 0;
    m_stream >> r >> *values;
    if (m_stream.status() != QDataStream::Ok) {
        m_error = QStringLiteral("가져올 줄을 임시 파일에서 다시 읽을 수 없습니다.");
        return false;
    }
    *row = r;
    ++m_read;
    return true;
}

} // namespace exchange
