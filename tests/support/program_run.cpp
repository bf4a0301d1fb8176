/*
 * Runs the program named in DOMORA_PROGRAM with the given arguments and the test's environment. If
 * it does not finish within a minute, a default result is returned; a crash keeps its output but
 * reports exit code -1.
 */
#include "support/program_run.h"

#include <QProcess>

ProgramResult runProgram(const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(qEnvironmentVariable("DOMORA_PROGRAM"), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
