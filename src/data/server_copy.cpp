/*
 * Copies a data folder into a server database and checks the result. copy() first takes the
 * folder's row count for each table, then opens its own connection on the folder's file. Inside
 * the callback given to database::create, it copies each table in schema order, converting number
 * columns on the way, and compares the server's count with the folder's. It drops its connection
 * whether the copy ends or throws. tablesIn() probes the server on a separate named connection and
 * drops that one the same way.
 */
#include "data/server_copy.h"

#include "data/backup_store.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace servercopy {

namespace {

// Names the private connection on the folder's file; copy() drops it on success and on failure.
const QString kSource = QStringLiteral("domora-copy-source");

bool isNumber(schema::Type type)
{
    // Number, Money, Integer and Boolean count as numbers, which is every type except Text, Memo
    // and Date.
    return type != schema::Type::Text && type != schema::Type::Memo && type != schema::Type::Date;
}

// A value of the folder as the server stores it. SQLite keeps whatever it was given; a server's
// number column takes numbers only: a blank becomes no value, anything else that is no number
// stops the copy with the row named.
QVariant serverValue(const QVariant &value, const schema::Table &table, const schema::Column &column,
                     const QVariant &key)
{
    if (value.isNull() || !isNumber(column.type))
        return value;
    // Only text needs converting; a value the folder already holds as a number passes unchanged.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    // For example, " 12.5 " trims to "12.5" and is bound as 12.5, while "abc" fails here and
    // throws.
    const double number = text.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("숫자 칸에 숫자가 아닌 값이 있어 옮기지 못했습니다 : %1 표, %2 %3 줄의 %4 = '%5'\n"
                                     "프로그램에서 이 값을 고친 뒤 다시 옮기십시오.")
                          .arg(table.name, QString::fromLatin1(table.columns.first().name), key.toString(),
                               QString::fromLatin1(column.name), value.toString()));
    return number;
}

} // namespace

void copyRows(QSqlDatabase &source, QSqlDatabase &target, const schema::Table &table, bool toServer)
{
    // One "?" per column, in the same order as the select, so value i binds to column i.
    QStringList names, marks;
    for (const schema::Column &c : table.columns) {
        names << QString::fromLatin1(c.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery read(source);
    // Each row is read once and in order, so a forward-only result is enough.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("select %1 from %2").arg(names.join(QLatin1Char(',')), table.name)))
        throw DbError::fromEngine(read.lastError());
    QSqlQuery write(target);
    if (!write.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        throw DbError::fromEngine(write.lastError());
    while (read.next()) {
        for (int i = 0; i < table.columns.size(); ++i)
            write.bindValue(i, toServer ? serverValue(read.value(i), table, table.columns.at(i), read.value(0))
                                        : read.value(i));
        if (!write.exec())
            throw DbError::fromEngine(write.lastError());
    }
    // A read that failed partway would otherwise look like the end of the rows and leave a shorter
    // table on the server.
    if (read.lastError().isValid())
        throw DbError::fromEngine(read.lastError());
}

qint64 countOf(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from %1").arg(table)) || !q.next())
        throw DbError::fromEngine(q.lastError());
    return q.value(0).toLongLong();
}

QStringList tablesIn(const QString &address)
{
    static const QString kLook = QStringLiteral("domora-server-look");
    QStringList found;
    QSqlDatabase db = database::openServerPrivate(address, kLook);
    try {
        for (const schema::Table &t : schema::tables())
            if (schema::hasTable(db, t.name))
                found << t.name;
    } catch (...) {
        // The handle is emptied before dropConnection, so no copy of the connection is still held
        // when it is removed.
        db = QSqlDatabase();
        database::dropConnection(kLook);
        throw;
    }
    db = QSqlDatabase();
    database::dropConnection(kLook);
    return found;
}

QList<TableCount> copy(const QString &folderIn, const QString &address)
{
    const QString folder = QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
    const QString file = database::fileIn(folder);
    if (!QFileInfo(file).isFile())
        throw DbError(QStringLiteral("데이터 폴더에 자료가 없습니다 : %1").arg(QDir::toNativeSeparators(folder)), {},
                      DbError::Kind::Missing);
    // The folder's rows as they are now, counted the way its back-ups are checked.
    const QList<qint64> expected = backup::rowCounts(file);
    QList<TableCount> counts;
    try {
        QSqlDatabase source = database::openPrivate(file, kSource, true);
        database::create(address, [&](QSqlDatabase &target) {
            // `expected` is matched by position, so backup::rowCounts must give the counts in the
            // order of schema::tables().
            for (qsizetype i = 0; i < schema::tables().size(); ++i) {
                const schema::Table &t = schema::tables().at(i);
                // An older folder may lack a table added since; it counts as empty.
                if (!t.addedLater || schema::hasTable(source, t.name))
                    copyRows(source, target, t, true);
                const qint64 stored = countOf(target, t.name);
                // A table that was skipped is still counted on the server, so it passes only when
                // the folder's count for it agrees.
                if (stored != expected.at(i))
                    throw DbError(QStringLiteral("옮긴 자료의 건수가 맞지 않아 옮기지 않았습니다 : %1 표, 폴더 %2건, "
                                                 "서버 %3건")
                                      .arg(t.name)
                                      .arg(expected.at(i))
                                      .arg(stored));
                // The counts are returned only when every table has matched, since any mismatch
                // throws before the return.
                counts.append({t.name, stored});
            }
        });
    } catch (...) {
        // `source` is already out of scope here, so dropping the connection leaves no handle to
        // it.
        database::dropConnection(kSource);
        throw;
    }
    database::dropConnection(kSource);
    return counts;
}

} // namespace servercopy
