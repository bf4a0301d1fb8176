// Spreadsheets of a busy office: its 100,000 listings written to .xlsx and to .csv, and the .csv read
// back into an empty data folder, each run in a process of its own (this program started again) so
// that its peak resident memory is the task's alone. Each must stay under 15 s and 300 MB; the
// program exits with 1 when one does not.

#include "app/data_folder.h"
#include "data/database.h"
#include "data/db_error.h"
#include "exchange/export.h"
#include "exchange/import.h"

#include "bench_child.h"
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
    std::printf("rows=%d\npeak_kb=%ld\n", rows, benchchild::peakResidentKb());
    return 0;
}

void inChild(benchmark::State &state, const QString &task, const QString &folder, const QString &file)
{
    const benchchild::Expect expect{QStringLiteral("rows=(\\d+)"), benchdata::kListings, kMemoryLimitMb};
    for (auto _ : state) {
        const auto r = benchchild::run(state, {QString::fromLatin1(kChildOption), task, folder, file}, task, expect);
        if (!r)
            return;
        state.counters["file_MB"] = double(QFile(file).size()) / 1048576.0;
        std::printf("%s: %.1f s, peak %.0f MB, file %.1f MB\n", qPrintable(task), r->seconds, r->peakMb,
                    double(QFile(file).size()) / 1048576.0);
        if (!benchchild::withinMemory(state, *r, expect))
            return;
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
