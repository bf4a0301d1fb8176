/*
 * Sets up each test's world. TestEnv points the XDG config and data homes into its temporary
 * `home`. It installs scripted dialogs, a scripted modal runner, a recording shell and a fixed
 * clock as seams, keeping plain pointers so the tests can script them. It then makes a Tdm data
 * module. newDataFolder creates and opens the data on the running engine. The destructor detaches
 * the data module, closes the database, recycles server databases and removes the seams. The free
 * functions run SQL on the open connection.
 */
#include "support/scripted_env.h"

#include "support/engines.h"

#include "app/data_folder.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/sql_query.h"

#include <QDialog>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

int ScriptedModal::run(QDialog *window)
{
    // Each window's object name is recorded, so tests can compare the order in which windows
    // opened.
    opened << window->objectName();
    // The result starts at 0 (QDialog::Rejected), which is what the caller gets when no handler
    // accepts.
    window->setResult(0);
    window->show();
    QCoreApplication::processEvents();
    if (!handlers.isEmpty()) {
        // Handlers are used first in, first out, one per window; a window with none queued is just
        // shown and hidden.
        auto handler = handlers.takeFirst();
        handler(window);
    }
    const int result = window->result();
    window->hide();
    return result;
}

TestEnv::TestEnv()
{
    Q_ASSERT(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    auto d = std::make_unique<ScriptedDialogs>();
    auto m = std::make_unique<ScriptedModal>();
    auto s = std::make_unique<RecordingShell>();
    auto c = std::make_unique<FixedClock>();
    // The plain pointers are taken before install takes ownership through the move.
    dialogs = d.get();
    modal = m.get();
    shell = s.get();
    clock = c.get();
    seams::install(std::move(d));
    seams::install(std::move(m));
    seams::install(std::move(s));
    seams::install(std::move(c));
    dm = std::make_unique<Tdm>();
    setDataModule(dm.get());
    dm->BackupRoot = home.filePath(QStringLiteral("program"));
}

TestEnv::~TestEnv()
{
    setDataModule(nullptr);
    dm.reset();
    // The test's own connection is closed before the server databases it used are emptied.
    database::close();
    engines::recycleCreated();
    // Installing empty pointers takes the scripted seams away again.
    seams::install(std::unique_ptr<Dialogs>());
    seams::install(std::unique_ptr<Modal>());
    seams::install(std::unique_ptr<Shell>());
    seams::install(std::unique_ptr<Clock>());
}

QString TestEnv::path(const QString &relative) const
{
    return home.filePath(relative);
}

QString TestEnv::newDataFolder(const QString &name, bool demo)
{
    // On the server the data is a new database of its own, and its address stands for the folder.
    const QString folder = engines::onServer() ? engines::createDatabase() : QDir::cleanPath(home.filePath(name));
    // Without demonstration data the folder has no address rows: each test writes the few it needs.
    datafolder::create(folder, demo ? datafolder::Contents::Demo : datafolder::Contents::TablesOnly);
    database::open(folder);
    dm->DataPath = folder;
    return folder;
}

void execSql(const QString &sql)
{
    QSqlQuery q(database::connection());
    if (!q.exec(database::translate(sql)))
        QFAIL(qPrintable(q.lastError().text() + QStringLiteral(" in ") + sql));
}

QString sqlValue(const QString &sql)
{
    QSqlQuery q(database::connection());
    // A failed query and an empty result both read as "<no row>", so a comparison shows the case
    // in its message.
    if (!q.exec(database::translate(sql)) || !q.next())
        return QStringLiteral("<no row>");
    // A server's truth values read as SQLite gives them.
    if (q.value(0).typeId() == QMetaType::Bool)
        return q.value(0).toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return q.value(0).toString();
}

QStringList sqlColumn(const QString &sql)
{
    QSqlQuery q(database::connection());
    if (!q.exec(database::translate(sql)))
        return {QStringLiteral("<error> ") + q.lastError().text()};
    QStringList values;
    while (q.next())
        values << SqlField(q.value(0)).asString();
    return values;
}
