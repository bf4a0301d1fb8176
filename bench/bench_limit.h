#pragma once
// A console reporter that also remembers every run (mean or median) slower than a limit, so a
// benchmark program can exit non-zero when a target is missed. The limit holds for every benchmark,
// or only for the ones named; the others are reported and their medians kept.

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

class LimitReporter : public benchmark::ConsoleReporter {
public:
    explicit LimitReporter(double limitMs, QStringList only = {})
        : ConsoleReporter(OO_Tabular), m_limitMs(limitMs), m_only(std::move(only))
    {
    }
    QStringList overLimit;
    QStringList medians; // "name: 12.3 ms" per benchmark that was repeated
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred) {
                overLimit << QString::fromStdString(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            // Spread statistics (standard deviation, variation) are not times to hold to the limit.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" && run.aggregate_name != "median")
                continue;
            const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
            const QString function = QString::fromStdString(run.run_name.function_name);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians << QStringLiteral("%1: %2 ms").arg(function).arg(ms, 0, 'f', 1);
            if (!m_only.isEmpty() && !m_only.contains(function))
                continue;
            if (ms >= m_limitMs)
                overLimit << QStringLiteral("%1: %2 ms").arg(QString::fromStdString(run.benchmark_name())).arg(ms);
        }
    }

private:
    double m_limitMs;
    QStringList m_only;
};
