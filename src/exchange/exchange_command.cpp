/*
 * Turns the command-line export and import tasks into exit codes. Each runner first checks its
 * arguments, then opens the alias's data folder and calls exportTable or importFile. It then
 * closes the database and prints the outcome on `out`, or the reason on `err`. Once the folder is
 * open, every path closes it again, whether the call returned or threw DbError.
 */
#include "exchange/exchange_command.h"

#include "data/alias_registry.h"
#include "data/database.h"
#include "data/db_error.h"
#include "exchange/export.h"
#include "exchange/import.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace exchangecommand {

namespace {

// Files this large show how far the import has come.
constexpr qint64 kProgressFrom = qint64(1) << 20;

// Writes the message as one line on `err` and returns exit code 1, so every caller can return its
// result directly.
int fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return 1;
}

// Opens the data folder of the alias; empty when it did, else why not.
QString openDataFolder()
{
    const QString folder = aliases::pathOf(aliases::kAlias);
    // An alias with no folder gets the fixed missing-alias message instead of an attempt to open
    // an empty path.
    if (folder.isEmpty())
        return aliases::kMissingMessage;
    try {
        // A failed open throws DbError; its text becomes the returned reason, so callers report it
        // like any other.
        database::open(folder);
    } catch (const DbError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

int runExport(const QString &what, const QString &xlsx, const QString &csv, QTextStream &out, QTextStream &err)
{
    exchange::Subject subject;
    if (what == QLatin1String("listings"))
        subject = exchange::Subject::Listings;
    else if (what == QLatin1String("customers"))
        subject = exchange::Subject::Customers;
    else
        return fail(err, QStringLiteral("내보낼 자료는 listings(매물) 또는 customers(고객)입니다 : %1").arg(what));
    // Exactly one of the two file options must be set: both empty and both given compare equal,
    // and both fail.
    if (xlsx.isEmpty() == csv.isEmpty())
        return fail(err, QStringLiteral("저장할 파일을 --xlsx 파일 또는 --csv 파일 중 하나로 지정하세요."));
    // The chosen path decides the format too: an empty `xlsx` means the .csv path was given.
    const QString path = xlsx.isEmpty() ? csv : xlsx;
    if (const QString why = openDataFolder(); !why.isEmpty())
        return fail(err, why);
    try {
        const exchange::ExportResult r =
            exchange::exportTable(subject, path, xlsx.isEmpty() ? exchange::Format::Csv : exchange::Format::Xlsx);
        // The database is closed before `r.ok` is looked at, so it is closed on a failed export as
        // well as on a finished one.
        database::close();
        if (!r.ok)
            return fail(err, r.error);
        out << QStringLiteral("%1 %2건을 저장했습니다 : %3")
                   .arg(subject == exchange::Subject::Listings ? QStringLiteral("매물") : QStringLiteral("고객"))
                   .arg(r.rows)
                   .arg(QDir::toNativeSeparators(path))
            << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        database::close();
        return fail(err, e.text());
    }
}

int runImport(bool customers, const QString &file, bool allowDuplicates, const QDate &today, QTextStream &out,
              QTextStream &err, const std::function<bool(const QString &)> &pictureLoads)
{
    if (file.isEmpty())
        return fail(err, QStringLiteral("가져올 파일을 지정하세요."));
    if (const QString why = openDataFolder(); !why.isEmpty())
        return fail(err, why);
    exchange::ImportOptions options;
    options.allowDuplicates = allowDuplicates;
    options.today = today;
    options.pictureLoads = pictureLoads;
    // Only files of at least 1 MiB (1,048,576 bytes) get a progress callback; smaller imports run
    // without one and print nothing on `err`.
    if (QFileInfo(file).size() >= kProgressFrom) {
        // A line every tenth of the file: readable in a terminal and in a log alike.
        options.progress = [&err, shown = -1](double done) mutable {
            // `done` is truncated to tenths and `shown` starts at -1, so the first call always
            // prints. For example, 0.37 gives 3 and prints "30%", and later calls up to 0.39 print
            // nothing.
            const int tenth = int(done * 10);
            if (tenth == shown)
                return;
            shown = tenth;
            err << QStringLiteral("읽는 중 … %1%").arg(tenth * 10) << Qt::endl;
        };
    }
    try {
        const exchange::ImportReport r =
            exchange::importFile(customers ? exchange::Subject::Customers : exchange::Subject::Listings, file, options);
        database::close();
        if (!r.ok)
            return fail(err, r.text());
        out << r.text() << Qt::endl;
        // The hint is printed only when look-alike rows were skipped, since only those would
        // change with --allow-duplicates.
        if (!r.skipped.isEmpty())
            out << QStringLiteral("건너뛴 것까지 모두 가져오려면 --allow-duplicates 를 붙여 다시 실행하십시오.")
                << Qt::endl;
        return 0;
    } catch (const DbError &e) {
        database::close();
        // The message adds that nothing was saved: the importer rolls its write transaction back
        // before it lets a DbError through.
        return fail(err, e.text() + QStringLiteral("\n아무것도 저장하지 않았습니다."));
    }
}

} // namespace exchangecommand
