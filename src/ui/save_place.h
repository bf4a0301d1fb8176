#pragma once
// Where a file the user saves (a sheet as PDF, a list as a spreadsheet) is offered to go: the user's
// documents folder, under a name that says what it holds ("래미안_102-803_상세.pdf"), so the file is
// easy to find again; and the sentence that says where it went.

#include <QString>
#include <QStringList>

namespace saveplace {
// The user's documents folder; the home folder when there is none.
QString folder();
// The non-empty parts joined by "_" with `suffix` (".pdf") after them; characters a file name cannot
// hold (path separators, control characters, * ? " < > | :) and runs of blanks become "_".
QString fileName(const QStringList &parts, const QString &suffix);
// Asks for the file to write, starting in folder() with `suggested` (a file name) filled in; empty
// when cancelled. A name typed without a suffix gets `suffix`.
QString choose(const QString &filter, const QString &suggested, const QString &suffix);
} // namespace saveplace
