#pragma once
// The spreadsheet tasks of the command line, on the data folder of the alias:
//   domora --export listings|customers --xlsx FILE   (or --csv FILE)
//   domora --import-listings FILE [--allow-duplicates]
//   domora --import-customers FILE [--allow-duplicates]
// They return the program's exit code: 0 done, 1 with the reason on `err`.

#include <QDate>
#include <QString>

class QTextStream;

namespace exchangecommand {

int runExport(const QString &what, const QString &xlsx, const QString &csv, QTextStream &out, QTextStream &err);
int runImport(bool customers, const QString &file, bool allowDuplicates, const QDate &today, QTextStream &out,
              QTextStream &err);

} // namespace exchangecommand
