// Hostile spreadsheets through the import, each in a process of its own so that its peak resident
// memory is the import's alone: zip bombs (a 4 GB sheet of blanks, a 3 GB cell, 3 GB shared strings,
// a 3 GB workbook part), a cell reference far past the last column, a 1.2 GB .csv line without an
// end, a full sheet of 1,048,576 rows whose last row is bad, good files of 100,000 listings and
// 100,000 customers, and one of 200,000 customers (more than one import stores). Every
// import must peak under 200 MB; the good file's write transaction (what another desk waits for) is
// reported beside the time spent reading. The program exits with 1 when a peak is over the limit.

#include "app/data_folder.h"
#include "data/database.h"
#include "data/db_error.h"
#include "exchange/import.h"

#include "bench_child.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <zip.h>

namespace {

// A child whose peak, taken as its peak_kb divided by 1024, is at or above this many MB is
// recorded in g_over, and main then exits with 1.
constexpr double kMemoryLimitMb = 200.0;
// main takes the child path only when argv[1] is exactly this option and there are exactly five
// arguments.
const char kChildOption[] = "--hostile-child";

// g_home is set by main to the temporary home; every generated file and every per-file data folder
// is made under it.
QString g_home, g_folder;
// One line per import that peaked at the limit or over it, or printed no peak at all; main prints
// them on stderr and exits with 1 when any are present.
QStringList g_over;

// argv: the option, the data folder, the file, "listings" or "customers".
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    // Any fourth argument other than "customers" imports as listings.
    const bool customers = qstrcmp(argv[4], "customers") == 0;
    QElapsedTimer timer;
    timer.start();
    // Stays -1 when the progress callback never reports 1.0 (an import that stops early); the
    // whole time is then reported as reading and the writing as 0.
    qint64 readMs = -1;
    exchange::ImportOptions options;
    // The last call comes when the whole file has been read and checked; what follows is the
    // writing (the only time the write lock is held).
    options.progress = [&](double done) {
        // The moment of the call that reports 1.0 is taken as the end of reading; everything after
        // it up to totalMs counts as writing.
        if (done >= 1.0)
            readMs = timer.elapsed();
    };
    // Declared outside the try so that the report can be printed after the database is closed.
    exchange::ImportReport r;
    try {
        database::open(folder);
        r = exchange::importFile(customers ? exchange::Subject::Customers : exchange::Subject::Listings, file, options);
        database::close();
    } catch (const DbError &e) {
        // No peak_kb line is printed on this path, so the parent counts this child as over the
        // limit.
        std::printf("error=%s\n", qPrintable(e.text()));
        return 1;
    }
    const qint64 totalMs = timer.elapsed();
    // One key=value per line, parsed by the value() lambda in BM_Import; the message is cut to 160
    // characters and its line breaks become spaces so it cannot spill into the next key's line.
    std::printf("ok=%d\nstored=%d\nread_ms=%lld\nwrite_ms=%lld\nmessage=%s\npeak_kb=%ld\n", r.ok ? 1 : 0, r.stored,
                readMs < 0 ? totalMs : readMs, readMs < 0 ? 0 : totalMs - readMs,
                qPrintable(r.text().left(160).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                benchchild::peakResidentKb());
    // A refused import still exits with 0; the outcome travels in ok= and message=.
    return 0;
}

// ---- making the files ----

// The bytes of a zip entry produced on the fly: `size` bytes from `fill(offset, buffer, length)`.
struct Generated {
    // Total length of the entry in bytes, as libzip is told through ZIP_SOURCE_STAT.
    qint64 size = 0;
    // Writes `length` bytes of the entry starting at `offset` into the buffer; called once per
    // read, so the whole entry is never held in memory.
    std::function<void(qint64, char *, qint64)> fill;
    // Read position, reset on each open and advanced by each read.
    qint64 at = 0;
    zip_error_t error{};
};

// libzip source callback with a Generated as its state; the Generated must live until zip_close,
// because libzip reads the sources only when it writes the archive.
zip_int64_t generate(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *g = static_cast<Generated *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Resetting the position lets libzip open and read the entry again from its first byte.
        g->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Clamped to what is left, so a read at the end returns 0, which libzip takes as the end
        // of the data.
        const qint64 n = qMin<qint64>(qint64(length), g->size - g->at);
        g->fill(g->at, static_cast<char *>(data), n);
        g->at += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    // Only the size is made known; the other stat fields stay at zip_stat_init's defaults.
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(g->size);
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&g->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        // The commands listed here are the ones this callback answers; libzip sends no others.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        // Any other command fails with ZIP_ER_OPNOTSUPP, which ZIP_SOURCE_ERROR then hands back to
        // libzip.
        zip_error_set(&g->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A part of `size` bytes: `head`, then `unit` over and over, then `tail`.
Generated repeated(const QByteArray &head, const QByteArray &unit, const QByteArray &tail, qint64 size)
{
    Generated g;
    g.size = size;
    // The pieces are captured by value so the generator outlives the caller's arrays; it assumes
    // size is at least head plus tail.
    g.fill = [head, unit, tail, size](qint64 at, char *out, qint64 n) {
        for (qint64 i = 0; i < n; ++i) {
            const qint64 p = at + i;
            // Example: head "ab", unit " ", tail "cd", size 6 gives "ab  cd": positions 0–1 come
            // from head, 4–5 from tail (p >= 6 - 2), and 2–3 from unit at (p - 2) % 1.
            if (p < head.size())
                out[i] = head.at(p);
            else if (p >= size - tail.size())
                out[i] = tail.at(p - (size - tail.size()));
            else
                out[i] = unit.at((p - head.size()) % unit.size());
        }
    };
    return g;
}

// A package of small parts and generated ones.
bool writePackage(const QString &path, const QMap<QString, QByteArray> &parts, QList<QPair<QString, Generated>> big)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    // zip_source_buffer with a freep of 0 points at the caller's bytes rather than owning them;
    // `parts` is held by the caller until this function returns.
    for (auto it = parts.cbegin(); it != parts.cend(); ++it)
        zip_file_add(zip, it.key().toUtf8().constData(),
                     zip_source_buffer(zip, it.value().constData(), zip_uint64_t(it.value().size()), 0),
                     ZIP_FL_OVERWRITE);
    for (auto &[name, generated] : big) {
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(),
                                               zip_source_function(zip, generate, &generated), ZIP_FL_OVERWRITE);
        // Deflate at level 1, the fastest; the generated parts are highly repetitive, so a 4 GB
        // sheet takes little room on disk.
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    return zip_close(zip) == 0;
}

// Row 1 holds two header cells as inline strings; every sheet below starts with it.
const QByteArray kSheetHead = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>이름</t></is></c>"
                              "<c r=\"B1\" t=\"inlineStr\"><is><t>전화</t></is></c></row>";
const QByteArray kSheetTail = "</sheetData></worksheet>";
// 2^30 bytes.
constexpr qint64 kGB = qint64(1) << 30;

QMap<QString, QByteArray> smallParts(const QByteArray &sheet)
{
    return {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}, {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
}

// Every file by its name, made once.
QString fileFor(const QString &name)
{
    // A file that already exists under the home is used as it is.
    const QString path = QDir(g_home).filePath(name);
    if (QFile::exists(path))
        return path;
    const QByteArray sheetName = "xl/worksheets/sheet1.xml";
    // A single data cell whose reference is far past the last column of a sheet.
    if (name == QLatin1String("column-ZZZZZZ.xlsx")) {
        writePackage(path,
                     smallParts(kSheetHead +
                                "<row r=\"2\"><c r=\"ZZZZZZ2\" t=\"inlineStr\"><is><t>x</t></is></c></row>" +
                                kSheetTail),
                     {});
    } else if (name == QLatin1String("blanks-4GB.xlsx")) {
        // Almost 4 GB of spaces between the sheet's head and its closing tags.
        writePackage(path, {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}},
                     {{QString::fromLatin1(sheetName), repeated(kSheetHead, " ", kSheetTail, 4 * kGB)}});
    } else if (name == QLatin1String("cell-3GB.xlsx")) {
        // One inline-string cell of nearly 3 GB of the letter a.
        writePackage(
            path, {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}},
            {{QString::fromLatin1(sheetName), repeated(kSheetHead + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>",
                                                       "a", "</t></is></c></row>" + kSheetTail, 3 * kGB)}});
    } else if (name == QLatin1String("cell-100MB-varied.xlsx")) {
        // Letters that do not repeat within a kilobyte: the part inflates only a few times, so the
        // reading itself must stop the cell.
        QByteArray unit;
        // A linear congruential sequence makes a 65,521-letter unit; repeated over 100 << 20 =
        // 104,857,600 bytes, it occurs about 1,600 times.
        quint32 seed = 7;
        for (int i = 0; i < 65521; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 and up of the seed pick one of the 26 letters a to z.
            unit += char('a' + (seed >> 16) % 26);
        }
        writePackage(
            path, {{QStringLiteral("xl/workbook.xml"), "<workbook/>"}},
            {{QString::fromLatin1(sheetName), repeated(kSheetHead + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>",
                                                       unit, "</t></is></c></row>" + kSheetTail, 100 << 20)}});
    } else if (name == QLatin1String("shared-strings-3GB.xlsx")) {
        // The sheet itself is empty; the weight is a 3 GB shared-strings part.
        writePackage(
            path, smallParts(kSheetHead + kSheetTail),
            {{QStringLiteral("xl/sharedStrings.xml"), repeated("<sst><si><t>", "s", "</t></si></sst>", 3 * kGB)}});
    } else if (name == QLatin1String("workbook-3GB.xlsx")) {
        // Here the workbook part is the large one, 3 GB of spaces, and the sheet is small.
        writePackage(path, {{QString::fromLatin1(sheetName), kSheetHead + kSheetTail}},
                     {{QStringLiteral("xl/workbook.xml"), repeated("<workbook>", " ", "</workbook>", 3 * kGB)}});
    } else if (name == QLatin1String("rows-1048576-bad-last.xlsx")) {
        // Row n (2 … 1,048,576) holds a customer; the last one's name is too long.
        QByteArray body;
        // 1,048,575 data rows, filling a sheet to row 1,048,576; the body is built in this
        // process's memory, not the child's.
        for (int r = 2; r <= 1048576; ++r)
            body += "<row r=\"" + QByteArray::number(r) + "\"><c t=\"inlineStr\"><is><t>" +
                    (r == 1048576 ? QByteArray(40, 'x') : "고객" + QByteArray::number(r)) + "</t></is></c><c><v>" +
                    QByteArray::number(r) + "</v></c></row>";
        writePackage(path, smallParts(kSheetHead + body + kSheetTail), {});
    } else if (name == QLatin1String("line-1.2GB.csv")) {
        // The header ends with a line break, then 1229 pieces of 1 MiB (1229 MiB) follow with
        // none.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("이름,전화\r\n");
        const QByteArray piece(1 << 20, 'a');
        for (int i = 0; i < 1229; ++i)
            f.write(piece);
    } else if (name == QLatin1String("listings-100000.csv")) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        // Twelve columns; each row below supplies twelve fields.
        f.write("물건종류,거래구분,시/도,시/군/구,읍/면/동,마을/번지,건물명,동수,호수,평형/대지,매매금액,특징사항\r\n");
        for (int i = 0; i < 100000; ++i)
            f.write("아파트,매매,서울,강남구,역삼동," + QByteArray::number(100 + i % 900) + "-" +
                    QByteArray::number(i % 50) + ",한빛" + QByteArray::number(i % 300) + "," +
                    QByteArray::number(101 + i % 20) + "," + QByteArray::number(i) + ",34," +
                    QByteArray::number(50000 + i % 1000) + ",남향 역세권 학군 좋음 " + QByteArray::number(i) + "\r\n");
    } else if (name.startsWith(QLatin1String("customers-"))) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("이름,전화,주소,메모\r\n");
        // "customers-" is 10 characters, so "customers-200000.csv" yields the count 200000; the
        // name must carry six digits.
        const int rows = name.mid(10, 6).toInt();
        for (int i = 0; i < rows; ++i)
            f.write("고객" + QByteArray::number(i) + ",010-" + QByteArray::number(1000000 + i) +
                    ",서울 강남구 역삼동 " + QByteArray::number(i) + "번지,메모 " + QByteArray::number(i) + "\r\n");
    }
    return path;
}

void BM_Import(benchmark::State &state, const char *file, const char *subject)
{
    // The file is made before the timed loop, so making it is not part of the measure.
    const QString path = fileFor(QString::fromLatin1(file));
    for (auto _ : state) {
        // Each import starts from an empty data folder of its own.
        const QString folder = QDir(g_home).filePath(QStringLiteral("office-%1/data").arg(QString::fromLatin1(file)));
        if (!QFileInfo::exists(folder)) {
            try {
                datafolder::create(folder, datafolder::Contents::TablesOnly);
                // Closed so the child can open the folder itself.
                database::close();
            } catch (const DbError &e) {
                state.SkipWithError(qPrintable(e.text()));
                return;
            }
        }
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildOption), folder, path, QString::fromLatin1(subject)});
        // The limit is 600,000 ms, that is 10 minutes.
        if (!child.waitForFinished(600000)) {
            state.SkipWithError("did not finish within 10 minutes");
            return;
        }
        // Manual time covers the whole child, from process start to exit, reading and writing
        // included.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Returns the rest of the line that starts with "key=", or an empty text when the child
        // printed no such line.
        auto value = [&out](const char *key) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^%1=(.*)$").arg(QString::fromLatin1(key)),
                                   QRegularExpression::MultilineOption)
                    .match(out);
            return m.hasMatch() ? m.captured(1) : QString();
        };
        // A missing peak reads as 0 MB here, so the check below tests whether the text is empty.
        const double peakMb = value("peak_kb").toDouble() / 1024.0;
        state.counters["peak_MB"] = peakMb;
        state.counters["file_MB"] = double(QFileInfo(path).size()) / 1048576.0;
        state.counters["read_ms"] = value("read_ms").toDouble();
        state.counters["write_ms"] = value("write_ms").toDouble();
        state.counters["stored"] = value("stored").toDouble();
        std::printf("%-28s file %8.1f MB  peak %6.1f MB  read %7s ms  write %6s ms  %s\n", file,
                    double(QFileInfo(path).size()) / 1048576.0, peakMb, qPrintable(value("read_ms")),
                    qPrintable(value("write_ms")), qPrintable(value("message")));
        // A missing peak counts as over the limit, so a child that crashed or printed error= also
        // fails the run.
        if (value("peak_kb").isEmpty() || peakMb >= kMemoryLimitMb)
            g_over << QStringLiteral("%1: peak %2 MB %3").arg(QString::fromLatin1(file)).arg(peakMb).arg(out.left(300));
    }
}

BENCHMARK_CAPTURE(BM_Import, column_past_XFD, "column-ZZZZZZ.xlsx", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, sheet_of_blanks_4GB, "blanks-4GB.xlsx", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, cell_3GB, "cell-3GB.xlsx", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, cell_100MB_varied, "cell-100MB-varied.xlsx", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, shared_strings_3GB, "shared-strings-3GB.xlsx", "customers")
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, workbook_part_3GB, "workbook-3GB.xlsx", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, rows_1048576_bad_last, "rows-1048576-bad-last.xlsx", "customers")
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, csv_line_1_2GB, "line-1.2GB.csv", "customers")->UseManualTime()->Iterations(1);
// The only file imported as listings; every other file goes through the customer import.
BENCHMARK_CAPTURE(BM_Import, csv_listings_100000, "listings-100000.csv", "listings")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, csv_customers_100000, "customers-100000.csv", "customers")->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Import, csv_customers_200000, "customers-200000.csv", "customers")->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char *argv[])
{
    // Child mode: the four arguments after the program name are the option, folder, file and
    // subject.
    if (argc == 5 && qstrcmp(argv[1], kChildOption) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir home;
    g_home = home.path();
    // Set before any folder is made; the children started by QProcess inherit this environment.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // No limit reporter here: the times are only reported, and g_over alone decides the exit code.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const QString &line : std::as_const(g_over))
        std::fprintf(stderr, "over the limit: %s\n", qPrintable(line));
    return g_over.isEmpty() ? 0 : 1;
}
