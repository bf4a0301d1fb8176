#pragma once
// A task measured in a process of its own (this benchmark program run again with a child option),
// so that its peak memory is its own and nothing the parent set up stays warm for it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace benchchild {

// Processor time (user and system) of the children waited for so far, in seconds. On a machine
// shared with other work it tells a task's own cost apart from the time spent waiting.
inline double childrenCpuSeconds()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_CHILDREN, &usage) == 0)
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
    return 0;
}

// Peak resident memory of this process in kB, 0 where the system does not tell; a child prints it
// as "peak_kb=N" at its end.
inline long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression re(QStringLiteral("^VmHWM:\\s*(\\d+)\\s*kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

struct Run {
    QString out;
    double seconds = 0, cpuSeconds = 0, peakMb = 0;
    int rows = 0;
};

// Runs the program with `args`, sets the iteration's time, and reads its report: the rows (the first
// number `rowsPattern` captures, which must be `expectedRows`) and "peak_kb=N". A child that fails,
// takes over five minutes, reports otherwise or peaks at `memoryLimitMb` or more skips the benchmark
// with the reason (after the caller had its report when only the memory is over).
struct Expect {
    QString rowsPattern;
    int rows = 0;
    double memoryLimitMb = 0;
};

inline std::optional<Run> run(benchmark::State &state, const QStringList &args, const QString &what,
                              const Expect &expect)
{
    QProcess child;
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(300000)) {
        state.SkipWithError(qPrintable(what + QStringLiteral(" did not finish within 5 minutes")));
        return std::nullopt;
    }
    Run r;
    r.seconds = double(timer.nsecsElapsed()) / 1e9;
    state.SetIterationTime(r.seconds);
    r.cpuSeconds = childrenCpuSeconds() - cpuBefore;
    r.out = QString::fromUtf8(child.readAllStandardOutput());
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        state.SkipWithError(qPrintable(what + QStringLiteral(" failed: ") +
                                       QString::fromUtf8(child.readAllStandardError()).left(2000)));
        return std::nullopt;
    }
    const QRegularExpressionMatch rows = QRegularExpression(expect.rowsPattern).match(r.out);
    const QRegularExpressionMatch peak = QRegularExpression(QStringLiteral("peak_kb=(\\d+)")).match(r.out);
    if (!rows.hasMatch() || rows.captured(1).toInt() != expect.rows || !peak.hasMatch()) {
        state.SkipWithError(qPrintable(QStringLiteral("unexpected report: ") + r.out));
        return std::nullopt;
    }
    r.rows = rows.captured(1).toInt();
    r.peakMb = peak.captured(1).toDouble() / 1024.0;
    state.counters["rows"] = r.rows;
    state.counters["peak_MB"] = r.peakMb;
    return r;
}

// After the report: a peak at the limit or over it fails the benchmark.
inline bool withinMemory(benchmark::State &state, const Run &r, const Expect &expect)
{
    if (r.peakMb < expect.memoryLimitMb)
        return true;
    state.SkipWithError(qPrintable(QStringLiteral("peak resident memory %1 MB").arg(r.peakMb, 0, 'f', 0)));
    return false;
}

} // namespace benchchild
