// Start-up on a data folder of 100,000 listings: from creating the main window (with the data
// module and the windows the program keeps for the whole run) until its start-up has run, while
// the engine's quick check of the database runs beside it on a connection of its own. The office
// waits for this before it can work, so it must stay under 300 ms; the program exits with 1 when it
// does not. The quick check is reported on its own (and the full integrity check, which every
// back-up runs on its copy, for comparison), as is the time until the check has reported.

#include "bench_data.h"
#include "bench_limit.h"

#include "app/data_folder.h"
#include "app/main_window.h"
#include "browse/list_window.h"
#include "customers/customer_windows.h"
#include "data/data_module.h"
#include "data/database.h"
#include "fees/fee_window.h"
#include "listings/entry_window.h"
#include "print/print_sheets.h"
#include "schedule/schedule_windows.h"
#include "ui/fonts.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr double kLimitMs = 300.0;
QString g_file;

// Start-up must run without asking anything; whatever it says is remembered and fails the run.
class QuietDialogs : public Dialogs {
public:
    QStringList messages;
    void inform(const QString &text) override { messages << text; }
    bool ask(const QString &text) override
    {
        messages << text;
        return false;
    }
    int choose(const QString &text, const QStringList &) override
    {
        messages << text;
        return -1;
    }
    QString chooseFile(const QString &) override { return {}; }
    QString chooseSaveFile(const QString &, const QString &) override { return {}; }
    QString chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &) override { return std::nullopt; }
};

// A login window would wait for the user: the registrant row starts without one, so any modal
// window is refused and remembered.
class RefusingModal : public Modal {
public:
    QStringList opened;
    int run(QDialog *window) override
    {
        opened << window->objectName();
        return QDialog::Rejected;
    }
};

QuietDialogs *g_dialogs = nullptr;
RefusingModal *g_modal = nullptr;

// What the program keeps for the whole run, created in the program's order.
struct Run {
    std::unique_ptr<TfmMain> main;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<QDialog> customers, pictures, kinds;

    Run()
    {
        main = std::make_unique<TfmMain>();
        dm = std::make_unique<Tdm>();
        setDataModule(dm.get());
        customers.reset(windows::create(QStringLiteral("TfmCust"), main.get()));
        pictures.reset(windows::create(QStringLiteral("Tpicture_view"), main.get()));
        kinds.reset(windows::create(QStringLiteral("TfmALLkind"), main.get()));
    }
    ~Run()
    {
        kinds.reset();
        pictures.reset();
        customers.reset();
        setDataModule(nullptr);
        dm.reset();
        main.reset();
        database::close();
    }
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Creating and showing the main window until its start-up returns; the check keeps running after.
void BM_StartToMainWindow(benchmark::State &state)
{
    double checkedMs = 0;
    for (auto _ : state) {
        database::close(); // every start opens the folder afresh
        const Clock::time_point start = Clock::now();
        auto run = std::make_unique<Run>();
        run->main->showMaximized();
        run->main->FormShow();
        state.SetIterationTime(msSince(start) / 1000.0);

        const bool damaged = run->main->waitForDataCheck();
        checkedMs += msSince(start);
        const bool ready = run->main->dataReady() && database::isOpen() && !run->dm->DataPath.isEmpty();
        run.reset();
        QCoreApplication::processEvents();
        if (!ready || damaged || !g_dialogs->messages.isEmpty() || !g_modal->opened.isEmpty()) {
            const QString said = (g_dialogs->messages + g_modal->opened).join(QStringLiteral(" / "));
            state.SkipWithError(qPrintable(QStringLiteral("start-up did not reach the main window cleanly: ") + said));
            return;
        }
    }
    state.counters["checked_ms"] = checkedMs / double(state.iterations());
}

// The engine's own checks of the 100,000-listing file, each on a connection of its own.
void BM_QuickCheck(benchmark::State &state)
{
    for (auto _ : state)
        if (!database::checkFile(g_file, true).isEmpty())
            state.SkipWithError("the quick check found damage");
}

void BM_IntegrityCheck(benchmark::State &state)
{
    for (auto _ : state)
        if (!database::checkFile(g_file, false).isEmpty())
            state.SkipWithError("the integrity check found damage");
}

// A first start on a new computer makes the demonstration data folder before the main window shows;
// the user waits for it, so it must stay under 3 s (registered last, below).
void BM_FirstStartDemoFolder(benchmark::State &state)
{
    constexpr double kDemoLimitMs = 3000.0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const Clock::time_point start = Clock::now();
        datafolder::create(dir.filePath(QStringLiteral("data")), datafolder::Contents::Demo);
        const double ms = msSince(start);
        state.SetIterationTime(ms / 1000.0);
        database::close();
        if (ms >= kDemoLimitMs) {
            state.SkipWithError(qPrintable(QStringLiteral("the demonstration folder took %1 ms").arg(ms, 0, 'f', 0)));
            return;
        }
    }
}

BENCHMARK(BM_StartToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
// Last: making a folder opens it, and the start-up measures above work on the 100,000-listing one.
BENCHMARK(BM_FirstStartDemoFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(fonts::font(QStringLiteral("굴림"), 9));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir home;
    const QString folder = benchdata::makeDataFolder(home);
    if (folder.isEmpty())
        return 1;
    g_file = database::fileIn(folder);
    database::close();

    auto dialogs = std::make_unique<QuietDialogs>();
    auto modal = std::make_unique<RefusingModal>();
    g_dialogs = dialogs.get();
    g_modal = modal.get();
    seams::install(std::move(dialogs));
    seams::install(std::move(modal));
    registerListingWindows();
    registerListWindows();
    registerPrintSheets();
    registerCustomerWindows();
    registerScheduleWindows();
    registerFeeWindows();

    LimitReporter reporter(kLimitMs, {QStringLiteral("BM_StartToMainWindow")});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    seams::install(std::unique_ptr<Dialogs>());
    seams::install(std::unique_ptr<Modal>());
    std::printf("\nmedians (limit %.0f ms for BM_StartToMainWindow):\n", kLimitMs);
    for (const QString &line : reporter.medians)
        std::printf("  %s\n", qPrintable(line));
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "over %.0f ms: %s\n", kLimitMs, qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
