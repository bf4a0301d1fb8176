#include "data/zipcode_import.h"

#include "data/alias_registry.h"
#include "data/column_limits.h"
#include "data/cp949.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <set>

namespace zipcodes {

namespace {

constexpr int kColumns = 7;
// Bytes read at a time: large enough that reading costs nothing beside storing, small enough that
// the file never has to fit into memory.
constexpr qint64 kPiece = qint64(1) << 20;
// No row of the directory comes near this (its seven values hold 482 bytes at most); a file without
// line ends is stopped here instead of being gathered whole into one line.
constexpr qsizetype kLongestLine = 64 * 1024;
// Rows stored by one run of a statement (7 values each; engines take several hundred values).
constexpr int kRowsAtOnce = 32;

// Old six-digit codes with or without their hyphen, and the five-digit codes. Checked by hand: it
// runs on every row, and a pattern match costs as much as splitting the line.
bool isPostalCode(QStringView code)
{
    const auto digits = [code](qsizetype from, qsizetype count) {
        return std::all_of(code.begin() + from, code.begin() + from + count,
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    switch (code.size()) {
    case 5:
    case 6:
        return digits(0, code.size());
    case 7:
        return code.at(3) == u'-' && digits(0, 3) && digits(4, 3);
    default:
        return false;
    }
}

ImportResult failure(int line, const QString &why)
{
    ImportResult r;
    r.errorLine = line;
    r.error = line > 0 ? QStringLiteral("%1번째 줄: %2").arg(line).arg(why) : why;
    return r;
}

ImportResult notDecodable()
{
    return failure(0, QStringLiteral("파일의 글자를 읽을 수 없습니다 (UTF-8도 CP949도 아닙니다)."));
}

ImportResult notReadable()
{
    return failure(0, QStringLiteral("파일을 끝까지 읽을 수 없습니다."));
}

void run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw DbError(q.lastError().text() + QStringLiteral("\n") + sql);
}

// Inserts rows into a table through prepared statements that take many rows at a time, so that
// the cost of running a statement is shared by them. Binding a value costs more than storing it
// (Qt looks every bound name up in a hash), so a value is bound only where it differs from the one
// left bound by the statement's run before: in a directory the province, district and town stay
// the same for hundreds of rows.
class RowInserter {
public:
    RowInserter(const QString &table, const QStringList &columns, int rowsAtOnce)
        : m_many(table, columns, rowsAtOnce), m_one(table, columns, 1)
    {
        m_pending.reserve(rowsAtOnce);
    }

    void insert(const QStringList &values)
    {
        m_pending << values;
        if (m_pending.size() == m_many.rows) {
            m_many.run(m_pending);
            m_pending.clear();
        }
    }
    // Stores the rows still waiting for a full statement.
    void finish()
    {
        for (const QStringList &row : std::as_const(m_pending))
            m_one.run({row});
        m_pending.clear();
    }

private:
    struct Statement {
        Statement(const QString &table, const QStringList &columns, int rowCount)
            : query(database::connection()), rows(rowCount)
        {
            QStringList tuples;
            for (int r = 0; r < rows; ++r) {
                QStringList tuple;
                for (int c = 0; c < columns.size(); ++c)
                    tuple << names.emplaceBack(QStringLiteral(":r%1c%2").arg(r).arg(c));
                tuples << QLatin1Char('(') + tuple.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            const QString sql = QStringLiteral("insert into %1 (%2) values %3")
                                    .arg(table, columns.join(QLatin1Char(',')), tuples.join(QLatin1Char(',')));
            if (!query.prepare(sql))
                throw DbError(query.lastError().text() + QStringLiteral("\n") + sql);
        }
        // A missing value is stored as empty text, so exact matches on it work.
        void run(const QList<QStringList> &values)
        {
            const bool fresh = bound.isEmpty();
            qsizetype at = 0;
            for (const QStringList &row : values)
                for (const QString &value : row) {
                    if (fresh)
                        bound << value;
                    if (fresh || value != bound.at(at)) {
                        query.bindValue(names.at(at), value.isNull() ? QStringLiteral("") : value);
                        bound[at] = value;
                    }
                    ++at;
                }
            if (!query.exec())
                throw DbError(query.lastError().text());
        }
        QSqlQuery query;
        int rows;
        QStringList names; // row by row, column by column
        QStringList bound; // the values bound now, in the same order
    };
    Statement m_many, m_one;
    QList<QStringList> m_pending;
};

// The distinct districts or towns of the rows, in 가나다 order: `count` values of a row from `first`
// on make its key. Directory files come grouped by region, so a row that repeats the key of the row
// before it is passed over after one comparison.
class DistinctKeys {
public:
    DistinctKeys(int first, int count) : m_first(first), m_count(count) {}

    void add(const QStringList &fields)
    {
        const auto from = fields.begin() + m_first;
        if (!m_last.isEmpty() && std::equal(m_last.begin(), m_last.end(), from))
            return;
        m_last = QStringList(from, from + m_count);
        m_keys.insert(m_last);
    }
    const std::set<QStringList> &keys() const { return m_keys; }

private:
    int m_first, m_count;
    QStringList m_last;
    std::set<QStringList> m_keys;
};

bool isBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
}

// The first control character of a value (no postal field holds one), as "U+0000"; empty when none.
QString controlCharacter(const QString &value)
{
    for (const QChar c : value)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            return QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
    return QString();
}

// What is wrong with the values of one row, empty when nothing is.
QString rowFault(const QStringList &fields, const schema::Table &table)
{
    if (fields.size() != kColumns)
        return QStringLiteral("항목이 %1개입니다. 우편번호,시도,구군,동,번지,기타,주소의 7개여야 합니다.")
            .arg(fields.size());
    if (!isPostalCode(fields.at(0)))
        return QStringLiteral("우편번호 \"%1\"이(가) 올바르지 않습니다.").arg(fields.at(0));
    if (fields.at(1).isEmpty())
        return QStringLiteral("시/도가 비어 있습니다.");
    if (fields.at(3).isEmpty())
        return QStringLiteral("동이 비어 있습니다.");
    for (int c = 0; c < kColumns; ++c) {
        if (const QString found = controlCharacter(fields.at(c)); !found.isEmpty())
            return QStringLiteral("%1 값에 쓸 수 없는 제어 문자(%2)가 있습니다.")
                .arg(QString::fromLatin1(table.columns.at(c).name), found);
        const int width = table.columns.at(c).width;
        if (cp949::length(fields.at(c)) > width)
            return QStringLiteral("%1 값이 너무 깁니다 (%2).")
                .arg(QString::fromLatin1(table.columns.at(c).name), limits::describe(width));
    }
    return QString();
}

// The lines of a device, decoded a piece at a time: only the piece at hand and the line not yet
// ended are held, whatever the size of the file. A character cut by the end of a piece is carried
// over by the decoder; one cut by the end of the file makes the file undecodable.
class LineReader {
public:
    enum class Fault { None, Undecodable, Unreadable, Overlong };

    // The decoder is made in place and never moved: Qt's decoders for the code pages it takes from
    // the conversion library count their errors through a pointer to their own state, so a moved
    // decoder stops reporting bytes that do not decode.
    LineReader(QIODevice *device, const char *encoding)
        : m_device(device), m_decoder(encoding), m_bytes(kPiece, Qt::Uninitialized)
    {
    }
    bool isValid() const { return m_decoder.isValid(); }

    // The next line without its line end (LF, CRLF, or a CR alone as older programs write),
    // valid until the next call; false at the end of the file or at a fault.
    bool next(QStringView *line)
    {
        while (true) {
            const QStringView rest = QStringView(m_text).mid(m_at);
            const qsizetype found =
                std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u'\n' || c == u'\r'; }) - rest.begin();
            const qsizetype end = m_at + found;
            // A CR at the end of the text read so far may be the first half of a CR LF.
            if (end < m_text.size() && (m_text.at(end) == u'\n' || end + 1 < m_text.size())) {
                *line = QStringView(m_text).mid(m_at, end - m_at);
                const bool crlf = m_text.at(end) == u'\r' && m_text.at(end + 1) == u'\n';
                m_at = end + (crlf ? 2 : 1);
                ++m_line;
                return true;
            }
            if (m_text.size() - m_at > kLongestLine) {
                m_fault = Fault::Overlong;
                ++m_line;
                return false;
            }
            if (!readPiece())
                return false;
        }
    }

    // The number of the line last returned (or of the overlong one).
    int lineNumber() const { return m_line; }
    Fault fault() const { return m_fault; }

    // Reads what is left of the file; true when every byte of it decodes.
    bool restDecodes()
    {
        while (readPiece()) {
            m_text.clear();
            m_at = 0;
        }
        return m_fault == Fault::None || m_fault == Fault::Overlong;
    }

private:
    // Appends the next piece of text; false at the end of the file or at a fault.
    bool readPiece()
    {
        if (m_atEnd || m_fault == Fault::Undecodable || m_fault == Fault::Unreadable)
            return false;
        m_text.remove(0, m_at);
        m_at = 0;
        const qint64 got = m_device->read(m_bytes.data(), kPiece);
        if (got < 0) {
            m_fault = Fault::Unreadable;
            return false;
        }
        QString text;
        if (got > 0) {
            text = m_decoder.decode(QByteArrayView(m_bytes.constData(), got));
        } else {
            // A line end after the last byte ends the last line, and whatever the decoder still
            // holds of an unfinished character comes out as an error in front of it.
            m_atEnd = true;
            text = m_decoder.decode(QByteArrayView("\n", 1));
            if (text != QLatin1String("\n"))
                m_fault = Fault::Undecodable;
        }
        if (m_decoder.hasError())
            m_fault = Fault::Undecodable;
        if (m_fault != Fault::None)
            return false;
        m_text += text;
        return true;
    }

    QIODevice *m_device;
    QStringDecoder m_decoder;
    QByteArray m_bytes;
    QString m_text;     // decoded text from the start of the line not yet returned
    qsizetype m_at = 0; // where that line starts in m_text
    int m_line = 0;
    bool m_atEnd = false;
    Fault m_fault = Fault::None;
};

// Thrown out of the write transaction to roll it back when the file is at fault.
struct Rejected {
    ImportResult result;
};

bool splitFields(QStringView text, QStringList *fields, QString *why)
{
    fields->clear();
    const qsizetype n = text.size();
    const auto blank = [&text](qsizetype at) { return text.at(at) == u' ' || text.at(at) == u'\t'; };
    qsizetype i = 0;
    while (true) {
        while (i < n && blank(i))
            ++i;
        if (i < n && text.at(i) == u'"') {
            ++i;
            QString field;
            while (true) {
                const qsizetype quote = text.indexOf(u'"', i);
                if (quote < 0) {
                    *why = QStringLiteral("따옴표가 닫히지 않았습니다.");
                    return false;
                }
                field += text.mid(i, quote - i);
                i = quote + 1;
                if (i < n && text.at(i) == u'"') { // a doubled quote stands for one
                    field += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            while (i < n && blank(i))
                ++i;
            if (i < n && text.at(i) != u',') {
                *why = QStringLiteral("닫는 따옴표 뒤에 쉼표가 없습니다.");
                return false;
            }
            *fields << field;
        } else {
            const qsizetype comma = text.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            *fields << text.mid(i, end - i).trimmed().toString();
            i = end;
        }
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

} // namespace

bool splitLine(const QString &line, QStringList *fields, QString *why)
{
    return splitFields(line, fields, why);
}

// Checked a piece at a time without decoding; the bytes of a character that the end of a piece
// cuts are checked with the next piece.
bool readsAsUtf8(QIODevice *device, bool *readable)
{
    QByteArray bytes(kPiece + 3, Qt::Uninitialized);
    qsizetype carried = 0;
    while (true) {
        const qint64 got = device->read(bytes.data() + carried, kPiece);
        if (got < 0) {
            *readable = false;
            return false;
        }
        if (got == 0)
            return carried == 0;
        const qsizetype size = carried + got;
        qsizetype whole = size; // the bytes up to the last character that may go on
        for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
            const uchar c = uchar(bytes.at(size - back));
            if ((c & 0xC0) == 0x80) // a continuation byte: its lead is further back
                continue;
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back)
                whole = size - back;
            break;
        }
        if (!QByteArrayView(bytes.constData(), whole).isValidUtf8())
            return false;
        carried = size - whole;
        std::memmove(bytes.data(), bytes.constData() + whole, size_t(carried));
    }
}

bool decode(const QByteArray &bytes, QString *text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    *text = utf8.decode(bytes);
    if (!utf8.hasError())
        return true;
    // "CP949" names IBM's code page in the conversion library; the Korean Windows one is this.
    QStringDecoder korean("windows-949", QStringConverter::Flag::Stateless);
    if (!korean.isValid())
        return false;
    *text = korean.decode(bytes);
    return !korean.hasError();
}

ImportResult importDevice(QIODevice *device)
{
    // A file can read as UTF-8 for millions of lines and then not, and a row read as UTF-8 may
    // read otherwise in code page 949: the encoding is settled on the whole file before any row is
    // taken.
    const qint64 start = device->pos();
    bool readable = true;
    const bool utf8 = readsAsUtf8(device, &readable);
    if (!readable || !device->seek(start))
        return notReadable();
    // "CP949" names IBM's code page in the conversion library; the Korean Windows one is this.
    LineReader reader(device, utf8 ? "UTF-8" : "windows-949");
    if (!reader.isValid())
        return notDecodable();

    const schema::Table &table = schema::table(QStringLiteral("ZIPCODE"));
    ImportResult r;
    DistinctKeys districts(1, 2), towns(1, 3); // 시도,구군 and 시도,구군,동
    // Bytes that do not decode make the whole file unreadable, wherever they are and whatever
    // fault a line before them has.
    auto reject = [&reader](int line, const QString &why) {
        throw Rejected{reader.restDecodes() ? failure(line, why) : notDecodable()};
    };
    try {
        database::inWriteTransaction([&] {
            QSqlDatabase db = database::connection();
            QSqlQuery q(db);
            // Sorting two million names once is quicker than keeping the index on 동 in order row by
            // row: it is dropped here and made again by the schema at the end, which keeps its one
            // definition. A rejected file rolls the drop back with the rest.
            run(q, QStringLiteral("drop index if exists zip_dong"));
            run(q, QStringLiteral("delete from ZIPCODE"));
            run(q, QStringLiteral("delete from SIGUN"));
            run(q, QStringLiteral("delete from UMD"));
            RowInserter insert(QStringLiteral("ZIPCODE"), schema::columnNames(QStringLiteral("ZIPCODE")), kRowsAtOnce);
            QStringView line;
            QString why;
            QStringList fields;
            while (reader.next(&line)) {
                if (isBlank(line))
                    continue;
                const int lineNo = reader.lineNumber();
                if (!splitFields(line, &fields, &why))
                    reject(lineNo, why);
                // A first line that names the columns holds no postal code.
                if (lineNo == 1 && std::none_of(fields.first().begin(), fields.first().end(),
                                                [](QChar c) { return c >= u'0' && c <= u'9'; }))
                    continue;
                const QString fault = rowFault(fields, table);
                if (!fault.isEmpty())
                    reject(lineNo, fault);
                if (!fields.at(2).isEmpty())
                    districts.add(fields);
                towns.add(fields);
                insert.insert(fields);
                ++r.rows;
            }
            switch (reader.fault()) {
            case LineReader::Fault::None:
                break;
            case LineReader::Fault::Overlong:
                reject(reader.lineNumber(), QStringLiteral("줄이 너무 깁니다 (%1자 넘음).").arg(kLongestLine));
                break;
            case LineReader::Fault::Undecodable:
                throw Rejected{notDecodable()};
            case LineReader::Fault::Unreadable:
                throw Rejected{notReadable()};
            }
            if (r.rows == 0)
                throw Rejected{failure(0, QStringLiteral("가져올 주소가 없습니다."))};
            insert.finish();
            schema::createAll(db);

            RowInserter district(QStringLiteral("SIGUN"), {QStringLiteral("sido"), QStringLiteral("sigun")},
                                 kRowsAtOnce);
            for (const QStringList &key : districts.keys())
                district.insert(key);
            district.finish();
            RowInserter town(QStringLiteral("UMD"),
                             {QStringLiteral("sido"), QStringLiteral("sigun"), QStringLiteral("umd")}, kRowsAtOnce);
            for (const QStringList &key : towns.keys())
                town.insert(key);
            town.finish();
            r.districts = int(districts.keys().size());
            r.towns = int(towns.keys().size());
        });
    } catch (const Rejected &rejected) {
        return rejected.result;
    }
    r.ok = true;
    return r;
}

ImportResult importBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return importDevice(&buffer);
}

ImportResult importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(0, QStringLiteral("파일을 열 수 없습니다 : %1").arg(QDir::toNativeSeparators(path)));
    return importDevice(&file);
}

int runCommand(const QString &path)
{
    QTextStream out(stdout), err(stderr);
    const QString folder = aliases::pathOf(aliases::kAlias);
    if (folder.isEmpty()) {
        err << aliases::kMissingMessage << Qt::endl;
        return 1;
    }
    try {
        database::open(folder);
        const ImportResult r = importFile(path);
        database::close();
        if (!r.ok) {
            err << r.error << Qt::endl << QStringLiteral("주소 자료는 바뀌지 않았습니다.") << Qt::endl;
            return 1;
        }
        out << QStringLiteral("우편번호 %1건, 구/군 %2건, 읍/면/동 %3건을 가져왔습니다.")
                   .arg(r.rows)
                   .arg(r.districts)
                   .arg(r.towns)
            << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        database::close();
        err << e.text() << Qt::endl;
        return 1;
    }
}

} // namespace zipcodes
