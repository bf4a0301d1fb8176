#pragma once
// The weekday back-up of a data folder. A back-up never makes things worse: the database is copied
// by the engine from a connection of its own (open lists cannot block it) under a temporary name,
// checked (integrity and row counts equal to the source's), and only then put in place of the
// previous copy. Pictures and other files are copied over the previous copy file by file before
// anything of it is removed. A damaged or empty source never replaces a good copy.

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

// Copies the data folder `source` into the back-up folder `target`; `source` may be a server
// database's address, whose tables are written as a data folder's database file and whose pictures
// (this desk's folder for that database) go along.
Result run(const QString &source, const QString &target, const CopyFolder &copyFolder);

// Rows of every table of a database file, for comparing a copy with its source; throws DbError.
QList<qint64> rowCounts(const QString &file);

} // namespace backup
