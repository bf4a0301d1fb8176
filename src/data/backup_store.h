#pragma once
// The weekday back-up of a data folder. A back-up never makes things worse: the new copy (database
// and pictures) is written into a folder of its own beside the weekday folder, the database by the
// engine from a connection of its own (open lists cannot block it), checked (integrity and row
// counts equal to the source's), and only when everything is written and checked does the new
// folder take the place of the previous copy. Whatever fails, the previous copy stays byte for byte
// and nothing of the attempt is left behind. A damaged source never replaces a good copy, and a
// source that holds far fewer rows than the last good copy replaces it only when the user says so.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace backup {

struct Result {
    bool ok = false;
    QString message; // Korean; empty when everything was copied
};

// Copies the folder tree `source` into `target` (files of the same name replaced, others kept);
// false with `error` filled when something could not be copied.
using CopyFolder = std::function<bool(const QString &source, const QString &target, QString *error)>;
// Asks the user a Yes/No question; true for Yes.
using Ask = std::function<bool(const QString &question)>;

struct Options {
    // Asked before a source that shrank by more than half since the last good copy replaces it;
    // without it such a back-up is refused.
    Ask confirmShrink;
    // Whether the weekday copies beside `target` are looked at for that comparison.
    bool compareWithLastCopy = true;
};

// Copies the data folder `source` into the back-up folder `target`; `source` may be a server
// database's address, whose tables are written as a data folder's database file and whose pictures
// (this desk's folder for that database) go along.
Result run(const QString &source, const QString &target, const CopyFolder &copyFolder, const Options &options = {});

// Rows of every table of a database file, for comparing a copy with its source; throws DbError.
QList<qint64> rowCounts(const QString &file);
// The listings and customers among rowCounts().
qint64 listingsIn(const QList<qint64> &counts);
qint64 customersIn(const QList<qint64> &counts);

// One weekday copy as the restore window lists it.
struct Copy {
    QString folder;
    int weekday = 0;      // 1 for Sunday … 7 for Saturday
    QDateTime taken;      // when its database was written
    qint64 listings = -1; // -1 when it cannot be counted
    qint64 customers = -1;
    QString problem; // what the engine's check found; empty when the copy is sound
};

// The weekday folders 1 … 7 under `root` that hold a copy, newest first; `check` runs the engine's
// full integrity check on each (otherwise only the counts are read).
QList<Copy> copies(const QString &root, bool check);

// Folders beside `folder` used while a copy is written or swapped in; never listed as copies.
QString stagingFolderOf(const QString &folder);
QString retiredFolderOf(const QString &folder);
// Puts the folder `fresh` in place of `folder` (which need not exist): `folder` is first renamed to
// `retired`; when `fresh` cannot take its place, it is put back. False with `why` filled when
// nothing changed.
bool swapFolders(const QString &fresh, const QString &folder, const QString &retired, QString *why);
// A failed copy of `folder` from an interrupted run: a retired folder whose swap was not finished
// goes back in place; staging and retired folders left behind are removed.
void recover(const QString &folder);

// Why writing into `folder` failed, as the user can act on it: a full disk or a folder that cannot
// be written; empty when neither is the cause. `needed` is how much the copy would have written.
QString writeFault(const QString &folder, qint64 needed);

} // namespace backup
