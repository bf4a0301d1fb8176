/*
 * Writes spreadsheets through TableWriter. exportTable streams every stored column of one table
 * from a forward-only query, in columns(subject) order and under their captions; exportRows writes
 * any grid's cells taken from a callback. Both first check that the path can be opened for
 * writing, then write the header with widths, then the rows, then finish, and remove the file when
 * finishing fails. exportTable holds a read connection from acquireRead for the query and releases
 * it whether it returns or throws.
 */
#include "exchange/export.h"

#include "data/attachment_paths.h"
#include "data/cp949.h"
#include "data/database.h"
#include "data/sql_query.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace exchange {

namespace {

QString sheetName(Subject subject)
{
    return subject == Subject::Listings ? QStringLiteral("매물") : QStringLiteral("고객");
}

// The width is the caption's cp949 length plus two. Numbers get at least 10, dates at least 11,
// and text gets its byte limit capped at 40 (40 when unlimited). For example, a text column whose
// caption measures 8 and whose limit is 20 gets max(10, 20) = 20; with a limit of 100 it gets 40.
int widthOf(const ExchangeColumn &c)
{
    const int caption = cp949::length(c.caption) + 2;
    switch (c.kind) {
    case CellKind::Number:
        return qMax(caption, 10);
    case CellKind::Date:
        return qMax(caption, 11);
    case CellKind::Text:
        break;
    }
    return qMax(caption, qMin(c.byteLimit > 0 ? c.byteLimit : 40, 40));
}

// Whether the file can be written at all, asked before any row is read; a file that could not be
// finished is not left half written.
bool writable(const QString &path, QString *error)
{
    // The probe is closed when it leaves scope, before TableWriter opens the same path.
    QFile probe(path);
    if (probe.open(QIODevice::WriteOnly))
        return true;
    *error = notWritten(path, probe.errorString());
    return false;
}

// `result` comes in by value and goes back with `ok` and `error` taken from finish(); a file that
// could not be finished is deleted.
ExportResult finished(TableWriter &writer, const QString &path, ExportResult result)
{
    result.ok = writer.finish(&result.error);
    if (!result.ok)
        QFile::remove(path);
    return result;
}

} // namespace

ExportResult exportTable(Subject subject, const QString &path, Format format)
{
    // Names, titles and widths are built side by side, so query column c, header column c and
    // cols.at(c) all stay the same column.
    const QList<ExchangeColumn> &cols = columns(subject);
    QStringList names, titles;
    QList<int> widths;
    for (const ExchangeColumn &c : cols) {
        names << c.name;
        titles << c.caption;
        widths << widthOf(c);
    }
    ExportResult result;
    // The returned result keeps `ok` false with the reason in `error`; no query runs and no writer
    // is made.
    if (!writable(path, &result.error))
        return result;
    std::unique_ptr<TableWriter> writer = TableWriter::create(path, format, sheetName(subject));
    writer->header(titles, widths);

    const QString dataFolder = database::folder();
    // The four columns from Pic_pic1 on are treated as the picture slots; customers, or a list
    // without Pic_pic1, get -1 and keep their texts as stored.
    const int firstPicture = subject == Subject::Listings ? names.indexOf(QStringLiteral("Pic_pic1")) : -1;
    // The connection name returned here must be released on every path, which is why both the
    // catch block and the normal path call releaseRead.
    const QString reading = database::acquireRead();
    try {
        QSqlQuery q(database::connectionNamed(reading));
        // Read forward only: nothing is kept of the rows already written.
        q.setForwardOnly(true);
        // Requests (deal 매수임차) are left out of listings. coalesce keeps rows whose deal is NULL,
        // which a plain <> comparison would drop.
        const QString sql =
            subject == Subject::Listings
                ? QStringLiteral("select %1 from mamul_table where coalesce(Obj_kubun1,'') <> '매수임차' "
                                 "order by Id_seq")
                : QStringLiteral("select %1 from cust_table order by Num");
        // The select list is the names in order, because each value is read back by position with
        // q.value(c).
        if (!q.exec(sql.arg(names.join(QLatin1Char(',')))))
            throw DbError::fromEngine(q.lastError());
        while (q.next()) {
            for (int c = 0; c < cols.size(); ++c) {
                QString text = SqlField(q.value(c)).asString();
                // Pictures are named where they are found now, so the file can bring them along.
                if (firstPicture >= 0 && c >= firstPicture && c < firstPicture + 4 && !text.isEmpty()) {
                    // A picture that cannot be located keeps its stored name.
                    const QString found = attachments::locate(text, dataFolder);
                    if (!found.isEmpty())
                        text = found;
                }
                writer->value(c, cols.at(c).kind, text);
            }
            writer->endRow();
            ++result.rows;
        }
        // After next() returns false, a set error tells an engine failure apart from the end of
        // the rows.
        if (q.lastError().isValid())
            throw DbError::fromEngine(q.lastError());
    } catch (...) {
        database::releaseRead(reading);
        QString ignored;
        writer->finish(&ignored);
        QFile::remove(path);
        throw;
    }
    database::releaseRead(reading);
    return finished(*writer, path, result);
}

ExportResult exportRows(const QString &path, Format format, const QString &sheet, const QStringList &titles,
                        const QList<CellKind> &kinds, int rowCount, const std::function<QString(int, int)> &cell)
{
    // Needs no database. `kinds` may be shorter than `titles`; missing kinds are Text, and each
    // width is at least 10.
    ExportResult result;
    if (!writable(path, &result.error))
        return result;
    std::unique_ptr<TableWriter> writer = TableWriter::create(path, format, sheet);
    QList<int> widths;
    for (const QString &t : titles)
        widths << qMax(10, cp949::length(t) + 2);
    writer->header(titles, widths);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < titles.size(); ++c)
            writer->value(c, kinds.value(c, CellKind::Text), cell(r, c));
        writer->endRow();
    }
    // `rows` is set to `rowCount` before finishing; `ok` alone says whether the file was written.
    result.rows = rowCount;
    return finished(*writer, path, result);
}

} // namespace exchange
