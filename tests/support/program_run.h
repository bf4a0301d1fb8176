#pragma once
// The built program run as a command (CTest names it in DOMORA_PROGRAM).

#include <QString>
#include <QStringList>

struct ProgramResult {
    int exitCode = -1; // -1: it crashed or did not finish in a minute
    QString out, err;
};

ProgramResult runProgram(const QStringList &args);
