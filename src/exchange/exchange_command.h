#pragma once
// The spreadsheet tasks of the command line, on the data folder of the alias:
//   domora --export listings|customers --xlsx FILE   (or --csv FILE)
//   domora --import-listings FILE [--allow-duplicates]
//   domora --import-customers FILE [--allow-duplicates]
// They return the program's exit code: 0 done, 1 with the reason on `err`.

#include <QDate>
#include <QString>
#include <functional>

class QTextStream;

namespace exchangecommand {

int runExport(const QString &what, const QString &xlsx, const QString &csv, QTextStream &out, QTextStream &err);
// `pictureLoads` decodes the pictures a listing names (see ImportOptions).
int runImport(bool customers, const QString &file, bool allowDuplicates, const QDate &today, QTextStream &out,
              QTextStream &err, const std::function<bool(const QString &)> &pictureLoads = {});

} // namespace exchangecommand
