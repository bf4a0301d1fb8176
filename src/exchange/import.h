#pragma once
// Listings or customers from a spreadsheet (.csv or .xlsx, see table_reader.h) into the open data
// folder. The first row names the columns by the captions or column names an export writes, in any
// order; headers that name nothing are reported and their values left out. Every value is checked as
// the entry windows check it (and for control characters, which no column but a memo's tabs and line
// breaks may hold), and a file with a bad row stores nothing: the report names every bad row as
// "N번째 줄: …". The whole file is read and checked first, without any lock, its good rows kept in
// a temporary file; only then are they stored, in one write transaction, the numbers drawn as the
// windows draw them, so another desk's save waits for the writing only, never for the reading.
// Pictures a listing names by path (relative to the file's folder, or absolute) are taken only from
// the file's folder or below it and only when they are pictures (the video column: a video), and are
// copied into the image folder under the listing's own names. A listing or customer that looks like
// one stored before the import (the rule of look_alike.h, by which the windows ask too) is left out
// and listed, unless duplicates are allowed; rows of the file are not held against each other, so a
// file exported from a data folder comes back whole.

#include "exchange/exchange_columns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

struct ImportOptions {
    bool allowDuplicates = false;
    QDate today; // the registration date of listings whose file has none
    // Called now and then with how much of the file has been read (0 to 1).
    std::function<void(double)> progress;
    // Decodes a picture a listing names, true when it loads (the program's image plugins, which this
    // library does not link); without it a picture is judged by the first bytes of its content.
    std::function<bool(const QString &file)> pictureLoads;
};

struct ImportReport {
    Subject subject = Subject::Listings;
    bool ok = false;
    int stored = 0;
    QStringList errors;         // why nothing was stored
    int moreErrors = 0;         // bad rows beyond those listed
    QStringList skipped;        // rows left out as already stored ("N번째 줄: …")
    QStringList unknownHeaders; // headers that name no column

    // The whole report, as the command prints it and the window shows it.
    QString text() const;
};

// Engine errors throw DbError (and store nothing).
ImportReport importFile(Subject subject, const QString &path, const ImportOptions &options);

} // namespace exchange
