/*
 * Writes exported rows as UTF-8 CSV or as an .xlsx workbook through libxlsxwriter, behind the
 * TableWriter interface that create() picks by Format. The caller calls header() once, then
 * value() per cell and endRow() per row, and last finish(). Earlier failures are only remembered,
 * and finish() alone reports them. The CSV writer buffers text and guards formula-like values,
 * while the workbook writer streams its rows and types numbers and dates as cells.
 */
#include "exchange/table_writer.h"

#include "exchange/formula_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <xlsxwriter.h>

#include <cmath>

namespace exchange {

Format formatOf(const QString &path)
{
    // Only a .csv suffix, in any case, gives CSV; any other suffix, or none, gives a workbook.
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? Format::Csv
                                                                                            : Format::Xlsx;
}

QString notWritten(const QString &path, const QString &why)
{
    QString text = QStringLiteral("파일을 저장할 수 없습니다 : %1").arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty())
        text += QStringLiteral(" (%1)").arg(why);
    return text;
}

bool TableWriter::numberOf(const QString &text, double *number)
{
    QString t = text.trimmed();
    // Thousands separators are dropped first, so "1,234.5" gives 1234.5. An infinite or NaN result
    // does not count as a number and is written as text.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return false;
    bool ok = false;
    *number = t.toDouble(&ok);
    return ok && std::isfinite(*number);
}

QDate TableWriter::dateOf(const QString &text)
{
    // Only a ten-character text is parsed, so a date becomes a date cell only when zero-padded.
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
}

namespace {

class CsvWriter : public TableWriter {
public:
    explicit CsvWriter(const QString &path) : m_file(path)
    {
        // A failure to open is only remembered: rows still collect, and finish() reports it.
        m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m_out.reserve(kFlushAt + 4096);
        // The UTF-8 byte-order mark leads the file so that spreadsheet programs read it as UTF-8.
        m_out.append("\xEF\xBB\xBF");
    }

    void header(const QStringList &titles, const QList<int> &) override
    {
        for (int c = 0; c < titles.size(); ++c)
            value(c, CellKind::Text, titles.at(c));
        endRow();
    }

    void value(int column, CellKind, const QString &text) override
    {
        // A cell past the row's end pads it with empty values, so a skipped column stays an empty
        // field.
        while (m_row.size() <= column)
            m_row << QString();
        // A text a spreadsheet program would run as a formula is written as text.
        m_row[column] = formula::guarded(text);
    }

    void endRow() override
    {
        QString line;
        for (int c = 0; c < m_row.size(); ++c) {
            if (c > 0)
                line += QLatin1Char(',');
            line += quoted(m_row.at(c));
        }
        line += QLatin1String("\r\n");
        m_out += line.toUtf8();
        m_row.clear();
        // Once a mebibyte or more is buffered, it goes to disk.
        if (m_out.size() >= kFlushAt)
            flush();
    }

    bool finish(QString *error) override
    {
        flush();
        if (m_open)
            m_file.close();
        // One test covers a file never opened, a short write in any flush and an error on close.
        if (!m_open || !m_ok || m_file.error() != QFileDevice::NoError) {
            *error = notWritten(m_file.fileName(), m_file.errorString());
            return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kFlushAt = 1 << 20;

    // Quotes where a spreadsheet program would otherwise split or trim the value.
    static QString quoted(const QString &text)
    {
        // Example: the text a"b is written as "a""b", with the inner quote doubled. A leading or
        // trailing space is quoted so it is not trimmed.
        const bool needs = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                           text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                           (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
        if (!needs)
            return text;
        QString q = text;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }

    void flush()
    {
        // After one failed write m_ok stays false and later buffers are dropped unwritten; the
        // buffer is cleared either way.
        if (m_open && m_ok && !m_out.isEmpty() && m_file.write(m_out) != m_out.size())
            m_ok = false;
        m_out.clear();
    }

    QFile m_file;
    bool m_open = false;
    bool m_ok = true;
    QByteArray m_out;
    QStringList m_row;
};

class XlsxWriter : public TableWriter {
public:
    XlsxWriter(const QString &path, const QString &sheet) : m_path(path)
    {
        // Rows go out as they are written: memory stays flat however many there are.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            return;
        // A worksheet's name holds none of []:*?/\ and at most 31 characters.
        static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
        // Forbidden characters become spaces, runs of space collapse, and the name is cut to 31
        // characters. An empty result passes null, so the library picks its own name.
        QString name = QString(sheet).replace(forbidden, QStringLiteral(" ")).simplified().left(31);
        m_sheet = workbook_add_worksheet(m_book, name.isEmpty() ? nullptr : name.toUtf8().constData());
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "yyyy-mm-dd");
    }
    ~XlsxWriter() override
    {
        // Closes only a workbook that finish() did not close, since finish() sets m_book to null.
        if (m_book)
            workbook_close(m_book);
    }

    // Strings in a workbook spell the characters XML cannot hold as _xHHHH_ (the library does that); a
    // text that itself reads so keeps its "_" as _x005F_, or it would come back as another character.
    static QString escapedText(const QString &text)
    {
        // The lookahead leaves the x and its digits in place, so "_x0041_" becomes
        // "_x005F_x0041_"; an underscore followed by anything else is untouched.
        static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
        if (!text.contains(QLatin1String("_x")))
            return text;
        QString t = text;
        return t.replace(escape, QStringLiteral("_x005F_"));
    }

    void header(const QStringList &titles, const QList<int> &widths) override
    {
        if (!m_sheet)
            return;
        for (int c = 0; c < widths.size(); ++c)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), qBound(6, widths.at(c), 60), nullptr);
        for (int c = 0; c < titles.size(); ++c)
            check(worksheet_write_string(m_sheet, m_row, lxw_col_t(c), titles.at(c).toUtf8().constData(), m_bold));
        // The titles stay in sight while the rows scroll.
        worksheet_freeze_panes(m_sheet, 1, 0);
        ++m_row;
    }

    void value(int column, CellKind kind, const QString &text) override
    {
        // An empty text leaves the cell absent rather than writing an empty string.
        if (!m_sheet || text.isEmpty())
            return;
        const auto col = lxw_col_t(column);
        double number = 0;
        // A number that does not parse, or a date that is not yyyy-MM-dd, falls through to a
        // string cell.
        if (kind == CellKind::Number && numberOf(text, &number)) {
            check(worksheet_write_number(m_sheet, m_row, col, number, nullptr));
            return;
        }
        if (kind == CellKind::Date) {
            if (const QDate d = dateOf(text); d.isValid()) {
                lxw_datetime when{};
                when.year = d.year();
                when.month = d.month();
                when.day = d.day();
                check(worksheet_write_datetime(m_sheet, m_row, col, &when, m_date));
                return;
            }
        }
        check(worksheet_write_string(m_sheet, m_row, col, escapedText(text).toUtf8().constData(), nullptr));
    }

    void endRow() override { ++m_row; }

    bool finish(QString *error) override
    {
        if (!m_book) {
            *error = notWritten(m_path);
            return false;
        }
        const lxw_error closed = workbook_close(m_book);
        m_book = nullptr;
        if (!m_sheet) {
            *error = notWritten(m_path);
            return false;
        }
        if (closed != LXW_NO_ERROR || m_failure != LXW_NO_ERROR) {
            *error = notWritten(m_path, QString::fromUtf8(lxw_strerror(closed != LXW_NO_ERROR ? closed : m_failure)));
            return false;
        }
        return true;
    }

private:
    void check(lxw_error e)
    {
        // Only the first failure is kept, and later ones do not overwrite it.
        if (e != LXW_NO_ERROR && m_failure == LXW_NO_ERROR)
            m_failure = e;
    }

    QString m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_row_t m_row = 0;
    lxw_error m_failure = LXW_NO_ERROR;
};

} // namespace

std::unique_ptr<TableWriter> TableWriter::create(const QString &path, Format format, const QString &sheet)
{
    // The caller chooses the format, not the path; formatOf is one way to choose it.
    if (format == Format::Csv)
        return std::make_unique<CsvWriter>(path);
    return std::make_unique<XlsxWriter>(path, sheet);
}

} // namespace exchange
