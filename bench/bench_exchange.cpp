// Spreadsheets of a busy office: its 100,000 listings written to .xlsx and to .csv, and the .csv read
// back into an empty data folder, each run in a process of its own (this program started again) so
// that its peak resident memory is the task's alone. Each must stay under 15 s and 300 MB; the
// program exits with 1 when one does not.

#include "app/data_folder.h"
#include "data/database.h"
#include "data/db_error.h"
#include "exchange/export.h"
#include "exchange/import.h"

#include "bench_data.h"
#include "bench_limit.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr double kLimitMs = 15000.0;
constexpr double kMemoryLimitMb = 300.0;
const char kChildOption[] = "--exchange-child";

QString g_folder, g_emptyFolder, g_xlsx, g_csv;

long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression re(QStringLiteral("^VmHWM:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

// argv: the option, the task (xlsx, csv, import), the data folder, the file.
int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString task = QString::fromLatin1(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const QString file = QString::fromLocal8Bit(argv[4]);
    int rows = 0;
    try {
        database::open(folder);
        if (task == QLatin1String("import")) {
            const exchange::ImportReport r = exchange::importFile(exchange::Subject::Listings, file, {});
            if (!r.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(r.text()));
                return 1;
            }
            rows = r.stored + int(r.skipped.size());
        } else {
            const exchange::ExportResult r =
                exchange::exportTable(exchange::Subject::Listings, file,
                                      task == QLatin1String("csv") ? exchange::Format::Csv : exchange::Format::Xlsx);
            if (!r.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(r.error));
                return 1;
            }
            rows = r.rows;
        }
        database::close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    std::printf("rows=%d\npeak_kb=%ld\n", rows, peakResidentKb());
    return 0;
}

void inChild(benchmark::State &state, const QString &task, const QString &folder, const QString &file)
{
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption), task, folder, file});
        if (!child.waitForFinished(300000)) {
            state.SkipWithError("the task did not finish within 5 minutes");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            state.SkipWithError(qPrintable(task + QStringLiteral(" failed: ") +
                                           QString::fromUtf8(child.readAllStandardError()).left(2000)));
            return;
        }
        const QRegularExpressionMatch rows = QRegularExpression(QStringLiteral("rows=(\\d+)")).match(out);
        const QRegularExpressionMatch peak = QRegularExpression(QStringLiteral("peak_kb=(\\d+)")).match(out);
        if (!rows.hasMatch() || rows.captured(1).toInt() != benchdata::kListings || !peak.hasMatch()) {
            state.SkipWithError(qPrintable(QStringLiteral("unexpected report: ") + out));
            return;
        }
        const double peakMb = peak.captured(1).toDouble() / 1024.0;
        state.counters["rows"] = benchdata::kListings;
        state.counters["peak_MB"] = peakMb;
        state.counters["file_MB"] = double(QFile(file).size()) / 1048576.0;
        std::printf("%s: %.1f s, peak %.0f MB, file %.1f MB\n", qPrintable(task), double(timer.elapsed()) / 1000.0,
                    peakMb, double(QFile(file).size()) / 1048576.0);
        if (peakMb >= kMemoryLimitMb) {
            state.SkipWithError(qPrintable(QStringLiteral("peak resident memory %1 MB").arg(peakMb, 0, 'f', 0)));
            return;
        }
    }
}

void BM_ExportXlsx(benchmark::State &state)
{
    inChild(state, QStringLiteral("xlsx"), g_folder, g_xlsx);
}

void BM_ExportCsv(benchmark::State &state)
{
    inChild(state, QStringLiteral("csv"), g_folder, g_csv);
}

// Every import fills the empty folder, so one run is the measure.
void BM_ImportCsv(benchmark::State &state)
{
    inChild(state, QStringLiteral("import"), g_emptyFolder, g_csv);
}

BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], kChildOption) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir home;
    g_folder = benchdata::makeDataFolder(home);
    if (g_folder.isEmpty())
        return 1;
    database::close();
    g_emptyFolder = home.filePath(QStringLiteral("empty/data"));
    try {
        datafolder::create(g_emptyFolder, datafolder::Contents::TablesOnly);
        database::close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    g_xlsx = home.filePath(QStringLiteral("listings.xlsx"));
    g_csv = home.filePath(QStringLiteral("listings.csv"));

    LimitReporter reporter(kLimitMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "over the limit: %s\n", qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
