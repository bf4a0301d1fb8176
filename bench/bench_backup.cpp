// The weekday back-up of a data folder of 100,000 listings, as the program takes it on exit: the
// engine's copy under a temporary name, its full integrity check, the row counts of source and copy,
// the other files, and the copy put in place of the previous one. Taken once with nothing open and
// once with the list of every listing open and not read to its end (the way an office exits). Its
// steps are timed on their own beside it. No limit: the times are reported.

#include "bench_data.h"
#include "bench_limit.h"

#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "data/backup_store.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/dialect.h"
#include "listings/entry_window.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

const QDate kToday(2026, 12, 9);
Tdm *g_dm = nullptr;
QString g_file, g_copy;

void backUp(benchmark::State &state)
{
    const backup::Result r = g_dm->BackupData(
        kToday, [](const QString &from, const QString &to, QString *error) { return copyFolderTree(from, to, error); });
    if (!r.ok)
        state.SkipWithError(qPrintable(r.message));
}

// Every run after the first replaces the previous copy of the weekday, as every week but the first.
void BM_Backup(benchmark::State &state)
{
    for (auto _ : state)
        backUp(state);
    state.counters["db_MB"] = double(QFileInfo(g_file).size()) / 1e6;
}

void BM_BackupWithListOpen(benchmark::State &state)
{
    std::unique_ptr<ListWindow> list(
        qobject_cast<ListWindow *>(windows::create(QStringLiteral("TfmALLList"), nullptr)));
    if (!list) {
        state.SkipWithError("no list of every listing");
        return;
    }
    list->show();
    list->SpeedButton1Click();
    if (list->model()->rowCount() == 0 || !list->model()->canFetchMore({})) {
        state.SkipWithError("the list should stand open with more rows to read");
        return;
    }
    for (auto _ : state)
        backUp(state);
}

// The steps: the engine's copy from a connection of its own, its integrity check, the counts.
void BM_Snapshot(benchmark::State &state)
{
    for (auto _ : state) {
        QFile::remove(g_copy);
        const QString name = QStringLiteral("bench-snapshot");
        QString problem;
        {
            QSqlDatabase db = database::openPrivate(g_file, name, false);
            QSqlQuery q(db);
            if (!q.exec(dialect::snapshotInto(g_copy)))
                problem = q.lastError().text();
        }
        database::dropConnection(name);
        if (!problem.isEmpty())
            state.SkipWithError(qPrintable(problem));
    }
}

void BM_CopyIntegrityCheck(benchmark::State &state)
{
    for (auto _ : state)
        if (!database::checkFile(g_copy, false).isEmpty())
            state.SkipWithError("the copy did not pass the integrity check");
}

void BM_RowCountsBothSides(benchmark::State &state)
{
    for (auto _ : state)
        if (backup::rowCounts(g_file) != backup::rowCounts(g_copy))
            state.SkipWithError("the copy does not hold the rows of its source");
}

BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupWithListOpen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CopyIntegrityCheck)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RowCountsBothSides)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir home;
    const QString folder = benchdata::makeDataFolder(home);
    if (folder.isEmpty())
        return 1;
    g_file = database::fileIn(folder);
    g_copy = home.filePath(QStringLiteral("copy.sqlite3"));
    auto dm = std::make_unique<Tdm>();
    dm->DataPath = folder;
    dm->BackupRoot = Tdm::defaultBackupRoot(folder);
    setDataModule(dm.get());
    g_dm = dm.get();
    registerListingWindows();
    registerListWindows();

    LimitReporter reporter(std::numeric_limits<double>::infinity()); // reported; only failures count
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    setDataModule(nullptr);
    dm.reset();
    database::close();
    std::printf("\nmedians (no limit):\n");
    for (const QString &line : reporter.medians)
        std::printf("  %s\n", qPrintable(line));
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "%s\n", qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
