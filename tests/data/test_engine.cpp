// The engine layer: the alias registry, the query object, how statements are rewritten for the
// engine, and the errors it reports.

#include "data/alias_registry.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/server_cursor.h"
#include "data/sql_query.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// The first column of every row of an open query, comma-joined.
QString column(SqlQuery &q, const QString &name)
{
    // The loop starts with first() and stops at eof, so the query is left past its last row; a
    // field read afterwards still gives the last row's value (see firstNextEofAndLocate). An empty
    // result gives an empty string.
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.fieldByName(name).asString();
    return values.join(QLatin1Char(','));
}

// A few listing rows with the columns the statement tests look at.
void insertFixtureRows()
{
    // Four rows that later tests count on. Ids are 1, 2, 3 and 7, so MAX(Id_seq)+1 is 8. Two rows
    // are '아파트' and two are in '서울'. Sales_amt descending gives 3,1,2,7. Row 7 has an empty
    // building name, which still matches like '%%'.
    execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Add_city, Bld_nme, Sales_amt, Obj_state) values "
                           "(1, '아파트', '서울', '래미안', 10000, '일반'), "
                           "(2, '빌라', '경기', '한빛빌라', 5000, '급매'), "
                           "(3, '아파트', '서울', '자이', 30000, '계약'), "
                           "(7, '매수', '부산', '', 0, '보통')"));
}

// Whether another connection to the same database can take the write lock right now and run
// `statement` in that transaction.
bool anotherConnectionCanWrite(const QString &folder,
                               const QString &statement = QStringLiteral("insert into SIDO (sido) values ('제주')"))
{
    // Stays false if the connection cannot be opened, so a failed open counts as "cannot write".
    bool ok = false;
    {
        // The scope closing below ends the QSqlDatabase and QSqlQuery before removeDatabase runs.
        // Qt warns about, and keeps, a connection that is removed while a handle to it still
        // lives.
        const bool server = engines::onServer();
        QSqlDatabase other;
        if (server) {
            other = engines::connectTo(QStringLiteral("other"), folder);
        } else {
            // On SQLite the second connection opens the same database file under its own name. The
            // busy timeout is in milliseconds, so a lock held by the code under test makes the
            // write fail after 200 ms instead of blocking the test.
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(database::fileIn(folder));
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        }
        // A connection that connectTo hands back already open is used as it is. If opening fails,
        // nothing runs and the result stays false.
        if (other.isOpen() || other.open()) {
            QSqlQuery q(other);
            // The server waits for a lock held elsewhere as long as this, then gives up.
            ok = (!server || q.exec(QStringLiteral("set lock_timeout = 200")));
            // SQLite needs no extra setting here because the busy timeout above plays the part of
            // lock_timeout, so ok starts out true on that engine.
            const dialect::Engine engine = server ? dialect::Engine::PostgreSQL : dialect::Engine::SQLite;
            // beginWrite gives the engine's statements for starting a write transaction, run in
            // order. Because of &&, once one statement fails the rest, the caller's statement and
            // the COMMIT are all skipped.
            for (const QString &sql : dialect::beginWrite(engine))
                ok = ok && q.exec(sql);
            // The COMMIT is reached only when the statement succeeded. After a failure no ROLLBACK
            // is sent, and the close below ends the connection.
            ok = ok && q.exec(statement) && q.exec(QStringLiteral("COMMIT"));
            if (!ok)
                qWarning() << "another connection could not write:" << q.lastError().text();
            other.close();
        }
    }
    // The connection name is reused on every call, so it must be removed each time. Otherwise the
    // next addDatabase under "other" would replace a connection that is still registered.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    return ok;
}

// Listings 1 to `count`, in one statement.
void insertNumberedRows(int count)
{
    // The recursive CTE counts i from 1 to count, and each row gets Bld_nme 'B' plus its number.
    // With count 3 the rows are (1,'B1'), (2,'B2') and (3,'B3'); aListLongerThanAPage checks this
    // B<id> pattern.
    execSql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into mamul_table (Id_seq, Bld_nme) select i, 'B' || i from n")
                .arg(count));
}

// Whether another connection can take the whole table for itself at once (as a change of its
// columns would): it cannot while a transaction anywhere still reads the table.
bool tableCanBeTakenWhole(const QString &address, const QString &table)
{
    // Used only on a server; the tests that call it skip on SQLite. The result is false when the
    // connection cannot begin or cannot get the lock.
    bool ok = false;
    {
        QSqlDatabase other = engines::connectTo(QStringLiteral("whole"), address);
        QSqlQuery q(other);
        // NOWAIT makes the lock request fail at once instead of queueing. ACCESS EXCLUSIVE
        // conflicts with every other lock, even the share lock a transaction takes just by reading
        // the table, so success means no open transaction anywhere is still reading it.
        ok = q.exec(QStringLiteral("BEGIN")) &&
             q.exec(QStringLiteral("lock table %1 in access exclusive mode nowait").arg(table));
        // Runs whether or not the lock was granted, so the lock ends before the function returns.
        q.exec(QStringLiteral("ROLLBACK"));
        // Replacing the query releases its handle on the connection before close and
        // removeDatabase.
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("whole"));
    return ok;
}

} // namespace

// Each slot sets up its own TestEnv. Most slots also create a fresh data folder, so no test sees
// rows left by another.
class TestEngine : public QObject {
    Q_OBJECT

private slots:
    // Qt runs every test function once for each global row added here. Tests branch on
    // engines::onServer() where SQLite and the server behave differently.
    void initTestCase_data() { engines::addRows(); }

    // ---- the alias registry ----

    void missingAliasLeavesDataPath()
    {
        // The data module only reports the missing setting; the main window says so (start-up tests).
        TestEnv env;
        // With no alias stored, both lookups report an empty path rather than failing.
        QVERIFY(!aliases::exists(aliases::kAlias));
        QCOMPARE(aliases::pathOf(aliases::kAlias), QString());
        QCOMPARE(env.dm->GetDataPath(), QString());
        // The preset value shows that a failed LoadDataPath returns false and leaves DataPath
        // exactly as it was.
        env.dm->DataPath = QStringLiteral("/kept/as/it/was");
        QVERIFY(!env.dm->LoadDataPath());
        QCOMPARE(env.dm->DataPath, QStringLiteral("/kept/as/it/was"));
    }

    void aliasPathReadsBack_data()
    {
        // Each folder holds something a settings file could damage: commas that could split it
        // into a list, blanks at the ends that could be trimmed, a '=' or a leading '@' that could
        // be read specially, or Hangul. Every one must read back unchanged.
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("/srv/office/data");
        QTest::newRow("commas and spaces") << QStringLiteral("/srv/my office, 2024/data, old , copy");
        QTest::newRow("Hangul") << QStringLiteral("/home/중개사/부동산 자료/data");
        QTest::newRow("blanks at both ends") << QStringLiteral(" /srv/padded/data ");
        QTest::newRow("equals sign and at sign") << QStringLiteral("@/srv/a=b/data");
    }
    void aliasPathReadsBack()
    {
        QFETCH(QString, folder);
        TestEnv env;
        aliases::setPath(aliases::kAlias, folder);
        QVERIFY(aliases::exists(aliases::kAlias));
        // After setPath the alias holds exactly one parameter, "PATH=" followed by the folder as
        // given.
        QCOMPARE(aliases::params(aliases::kAlias), QStringList{QStringLiteral("PATH=") + folder});
        QCOMPARE(env.dm->GetDataPath(), folder);
        env.dm->LoadDataPath();
        QCOMPARE(env.dm->DataPath, folder);

        // A later run reads the file afresh: copy it to another configuration home and read it there.
        const QString moved = env.path(QStringLiteral("config2"));
        QVERIFY(QDir().mkpath(moved + QStringLiteral("/domora")));
        QVERIFY(QFile::copy(aliases::configFile(), moved + QStringLiteral("/domora/aliases.ini")));
        qputenv("XDG_CONFIG_HOME", moved.toUtf8());
        QCOMPARE(aliases::configFile(), moved + QStringLiteral("/domora/aliases.ini"));
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
    }

    void aliasSettingsLiveUnderTheConfigurationHome()
    {
        TestEnv env;
        // The file must live under this home and must not exist until the first setPath writes it.
        const QString home = QString::fromUtf8(qgetenv("XDG_CONFIG_HOME"));
        QVERIFY(aliases::configFile().startsWith(home + QLatin1Char('/')));
        QVERIFY(!QFileInfo::exists(aliases::configFile()));
        aliases::setPath(aliases::kAlias, QStringLiteral("/srv/data"));
        QVERIFY(QFileInfo(aliases::configFile()).isFile());
        // remove is checked through exists, which has to report false afterwards.
        aliases::remove(aliases::kAlias);
        QVERIFY(!aliases::exists(aliases::kAlias));
    }

    // The second setParams leaves only the PATH entry; the driver and BCD entries from the first
    // list must be gone.
    void setParamsReplacesTheWholeList()
    {
        TestEnv env;
        const QStringList first = {QStringLiteral("PATH=/srv/a"), QStringLiteral("DEFAULT DRIVER=PARADOX"),
                                   QStringLiteral("ENABLE BCD=FALSE")};
        aliases::setParams(aliases::kAlias, first);
        QCOMPARE(aliases::params(aliases::kAlias), first);
        aliases::setParams(aliases::kAlias, {QStringLiteral("PATH=/srv/b")});
        QCOMPARE(aliases::params(aliases::kAlias), QStringList{QStringLiteral("PATH=/srv/b")});
        QCOMPARE(aliases::pathOf(aliases::kAlias), QStringLiteral("/srv/b"));
    }

    void pathIsLookedUpByName()
    {
        TestEnv env;
        // The path comes from the entry whose key is PATH in any case ("path=" here), not from the
        // first entry, which is TYPE.
        aliases::setParams(aliases::kAlias, {QStringLiteral("TYPE=STANDARD"), QStringLiteral("path=/srv/second")});
        QCOMPARE(env.dm->GetDataPath(), QStringLiteral("/srv/second"));
    }

    // ---- statements as the program writes them ----

    void tableNameForms_data()
    {
        QTest::addColumn<QString>("table");
        // Every form must reach the same table: with or without the .db suffix, with or without
        // double quotes, and in any case.
        QTest::newRow("bare") << QStringLiteral("mamul_table");
        QTest::newRow("suffix") << QStringLiteral("mamul_table.db");
        QTest::newRow("quoted with suffix") << QStringLiteral("\"mamul_table.db\"");
        QTest::newRow("quoted bare") << QStringLiteral("\"mamul_table\"");
        QTest::newRow("other case") << QStringLiteral("MAMUL_TABLE.DB");
    }
    void tableNameForms()
    {
        QFETCH(QString, table);
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        SqlQuery q(QStringLiteral("q"));
        // The insert binds named parameters through a name the rewriting has to turn into
        // mamul_table.
        q.setSql(QStringLiteral("insert into %1 (Id_seq, Bld_nme) values (:Id_seq, :Bld_nme)").arg(table));
        q.setInteger(QStringLiteral("Id_seq"), 20);
        q.setText(QStringLiteral("Bld_nme"), QStringLiteral("새 건물"));
        q.execSql();
        q.setSql(QStringLiteral("update %1 set Obj_kind = '아파트' where Id_seq = 20").arg(table));
        q.execSql();
        QCOMPARE(q.rowsAffected(), 1);
        q.setSql(QStringLiteral("select count(*) CNT from %1 where Obj_kind = '아파트'").arg(table));
        q.open();
        // 3 is the two fixture apartments plus row 20, which the update has just turned into
        // '아파트'.
        QCOMPARE(q.fieldByName(QStringLiteral("CNT")).asString(), QStringLiteral("3"));
        q.setSql(QStringLiteral("delete from %1 where Id_seq = 20").arg(table));
        q.execSql();
        // Counted through sqlValue with the bare name, after the delete through the tested form,
        // so the table is back to the 4 fixture rows.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("4"));
    }

    void literalsAreLeftAlone_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("stored");
        // Rewriting must skip everything inside single quotes. A doubled '' stays inside the
        // literal, so in "two names around a quote" cust_table.db is still part of the value and
        // keeps its suffix. A colon inside a literal is not a parameter.
        QTest::newRow("suffix in a value") << QStringLiteral("'a.db'") << QStringLiteral("a.db");
        QTest::newRow("quoted table in a value")
            << QStringLiteral("'\"mamul_table.db\"'") << QStringLiteral("\"mamul_table.db\"");
        QTest::newRow("doubled quote") << QStringLiteral("'O''Neil.db'") << QStringLiteral("O'Neil.db");
        QTest::newRow("two names around a quote")
            << QStringLiteral("'x.db '' cust_table.db'") << QStringLiteral("x.db ' cust_table.db");
        QTest::newRow("colon in a value") << QStringLiteral("'10:30 :Id_seq'") << QStringLiteral("10:30 :Id_seq");
    }
    void literalsAreLeftAlone()
    {
        QFETCH(QString, literal);
        QFETCH(QString, stored);
        TestEnv env;
        env.newDataFolder();
        SqlQuery q(QStringLiteral("q"));
        // Outside the literal, mamul_table.db is rewritten; inside it, the value must be stored
        // exactly as the stored column says.
        q.setSql(QStringLiteral("insert into mamul_table.db (Id_seq, Bld_nme) values (1, %1)").arg(literal));
        q.execSql();
        QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table")), stored);
        // The quoted form with the same literal must find the one row, so the literal is passed
        // through the same way in a where clause.
        q.setSql(QStringLiteral("select Id_seq from \"mamul_table.db\" where Bld_nme = %1").arg(literal));
        q.open();
        QCOMPARE(q.recordCount(), 1);
    }

    void columnNamesInAnyCase()
    {
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        // The SQL spells columns in capitals and mixed case. Field lookup has to match whatever
        // case the caller uses.
        SqlQuery q(QStringLiteral("q"),
                   QStringLiteral("select ADD_CITY, bld_NME from mamul_table where OBJ_KIND = '빌라'"));
        q.open();
        for (const QString &name : {QStringLiteral("ADD_CITY"), QStringLiteral("Add_city"), QStringLiteral("add_city")})
            QCOMPARE(q.fieldByName(name).asString(), QStringLiteral("경기"));
        QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("한빛빌라"));
        QVERIFY(q.hasField(QStringLiteral("BLD_NME")));
    }

    void parametersByType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("readBack");
        // "digits stay text" keeps its leading zeros because setText binds text. "whole float"
        // 34.0 reads back as "34". "large money" 12345678901 is above 2147483647, so it only
        // survives as a 64-bit value. "empty text" must come back as an empty string that is not
        // null.
        QTest::newRow("text") << "text"
                              << "Bld_nme" << QVariant(QStringLiteral("래미안 101동")) << "래미안 101동";
        QTest::newRow("empty text") << "text"
                                    << "Bld_nme" << QVariant(QString()) << "";
        QTest::newRow("digits stay text") << "text"
                                          << "Bld_layer" << QVariant(QStringLiteral("007")) << "007";
        QTest::newRow("text with quotes") << "text"
                                          << "Bld_nme" << QVariant(QStringLiteral("O'Neil \"A\"")) << "O'Neil \"A\"";
        QTest::newRow("integer") << "integer"
                                 << "Id_seq" << QVariant(qint64(42)) << "42";
        QTest::newRow("float") << "float"
                               << "Gnd_png" << QVariant(33.5) << "33.5";
        QTest::newRow("whole float") << "float"
                                     << "Gnd_area" << QVariant(34.0) << "34";
        QTest::newRow("money") << "money"
                               << "Sales_amt" << QVariant(qint64(150000)) << "150000";
        QTest::newRow("large money") << "money"
                                     << "Sales_amt" << QVariant(qint64(12345678901)) << "12345678901";
        QTest::newRow("memo") << "memo"
                              << "Spec" << QVariant(QStringLiteral("남향, 역세권\n주차 2대\n'즉시' 입주"))
                              << "남향, 역세권\n주차 2대\n'즉시' 입주";
    }
    void parametersByType()
    {
        QFETCH(QString, type);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, readBack);
        TestEnv env;
        env.newDataFolder();
        SqlQuery q(QStringLiteral("q"));
        // The statement writes :Value, while the setters below use "value", "VALUE" and "Value".
        q.setSql(QStringLiteral("insert into mamul_table.db (%1) values (:Value)").arg(column));
        // Parameter names match in any case.
        if (type == QLatin1String("text"))
            q.setText(QStringLiteral("value"), value.toString());
        else if (type == QLatin1String("integer"))
            q.setInteger(QStringLiteral("VALUE"), value.toLongLong());
        else if (type == QLatin1String("float"))
            q.setFloat(QStringLiteral("Value"), value.toDouble());
        else if (type == QLatin1String("money"))
            q.setMoney(QStringLiteral("value"), value.toLongLong());
        else
            q.setMemo(QStringLiteral("value"), value.toString());
        // Each row fills a single column in an empty table, so exactly one row is affected.
        q.execSql();
        QCOMPARE(q.rowsAffected(), 1);

        // No setter runs after this setSql, so the value bound for the insert must still apply.
        // Finding one row shows that bindings survive a change of text and that the stored value
        // compares equal to the bound one.
        q.setSql(QStringLiteral("select %1 from mamul_table.db where %1 = :Value").arg(column));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        const SqlField field = q.fieldByName(column);
        QCOMPARE(field.asString(), readBack);
        // Holds for every row, including the empty text, which is stored as a value and not as
        // NULL.
        QVERIFY(!field.isNull());
        if (type == QLatin1String("integer") || type == QLatin1String("money"))
            QCOMPARE(field.asInteger(), value.toLongLong());
        if (type == QLatin1String("float"))
            QCOMPARE(field.asFloat(), value.toDouble());
    }

    void fieldConversions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("boolean");
        // Each row gives the expected asString, asInteger and asBoolean for one SQL value. A real
        // holding a whole number prints without a fraction ("34", "-2"). NULL gives "", 0 and
        // false. The text ' 12 ' keeps its blanks as text and converts to 12 as an integer, yet
        // reads as false.
        QTest::newRow("whole real") << "cast(34 as real)"
                                    << "34" << qint64(34) << true;
        QTest::newRow("negative whole real") << "-2.0"
                                             << "-2" << qint64(-2) << true;
        QTest::newRow("integer") << "12345678901"
                                 << "12345678901" << qint64(12345678901) << true;
        QTest::newRow("true flag") << "1"
                                   << "1" << qint64(1) << true;
        QTest::newRow("false flag") << "0"
                                    << "0" << qint64(0) << false;
        QTest::newRow("null") << "null"
                              << "" << qint64(0) << false;
        QTest::newRow("digits as text") << "' 12 '"
                                        << " 12 " << qint64(12) << false;
    }
    void fieldConversions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(bool, boolean);
        TestEnv env;
        env.newDataFolder();
        // A new folder's id_table holds exactly one row (see
        // newDataFolderHasEveryTableAndItsFolders), so the select yields one row whose V is the
        // expression.
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select %1 as V from id_table").arg(expression));
        q.open();
        // The alias is V while the lookup uses "v", so this also checks case-blind lookup on
        // computed columns.
        const SqlField v = q.fieldByName(QStringLiteral("v"));
        QCOMPARE(v.asString(), text);
        QCOMPARE(v.asInteger(), integer);
        QCOMPARE(v.asBoolean(), boolean);
        // Only the literal null gives a null field; 0 and the empty-looking text do not.
        QCOMPARE(v.isNull(), expression == QLatin1String("null"));
    }

    void parameterUsedTwiceAndColonsInLiterals()
    {
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        SqlQuery q(QStringLiteral("q"));
        // Both uses of :Id take the one value bound below. ':Missing' sits inside quotes, so it is
        // not a parameter and needs no value. With Id = 1 the condition matches ids 1 and 2, and
        // every fixture name differs from ':Missing'.
        q.setSql(QStringLiteral("select Id_seq from mamul_table where (Id_seq = :Id or Id_seq = :Id + 1) "
                                "and Bld_nme <> ':Missing' order by Id_seq"));
        q.setInteger(QStringLiteral("Id"), 1);
        q.open();
        QCOMPARE(column(q, QStringLiteral("Id_seq")), QStringLiteral("1,2"));
    }

    void sqlTextLinesAndParameters()
    {
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        SqlQuery q(QStringLiteral("qry_zip"));
        q.addLine(QStringLiteral("select Id_seq, Bld_nme"));
        q.addLine(QStringLiteral(" from mamul_table.db where Add_city = :P_CITY"));
        // addLine joins lines with a newline and adds nothing else.
        QCOMPARE(q.sql(), QStringLiteral("select Id_seq, Bld_nme\n from mamul_table.db where Add_city = :P_CITY"));
        q.setText(QStringLiteral("P_CITY"), QStringLiteral("서울"));
        q.open();
        QVERIFY(q.isOpen());
        // Seoul has rows 1 and 3.
        QCOMPARE(q.recordCount(), 2);
        // The parameter set before is not set again, so P_CITY must survive the change of text and
        // the reopen. Seoul and '계약' together leave only 자이.
        q.addLine(QStringLiteral(" and Obj_state = '계약'")); // changing the text closes the query
        QVERIFY(!q.isOpen());
        q.open();
        QCOMPARE(column(q, QStringLiteral("Bld_nme")), QStringLiteral("자이"));
        // clearSql both empties the text and closes the query.
        q.clearSql();
        QCOMPARE(q.sql(), QString());
        QVERIFY(!q.isOpen());
    }

    void dialect_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("values");
        // Each row is checked against the four fixture rows. "count with as" is read as "CNT"
        // although it is written "Cnt".
        QTest::newRow("count under an alias") << "select count(*) CNT from mamul_table.db where Obj_kind = '아파트'"
                                              << "CNT"
                                              << "2";
        QTest::newRow("count with as") << "select count(*) as Cnt from mamul_table.db"
                                       << "CNT"
                                       << "4";
        QTest::newRow("max plus one") << "select MAX(Id_seq)+1 MSEQ from mamul_table.db"
                                      << "MSEQ"
                                      << "8";
        // No row has Id_seq above 100, so MAX is NULL and NULL + 1 stays NULL. The single result
        // row reads as an empty string.
        QTest::newRow("max plus one on no rows") << "select MAX(Id_seq)+1 MSEQ from mamul_table.db where Id_seq > 100"
                                                 << "MSEQ"
                                                 << "";
        QTest::newRow("like inside") << "select Id_seq from mamul_table.db where Bld_nme like '%빌라%'"
                                     << "Id_seq"
                                     << "2";
        QTest::newRow("like prefix") << "select Id_seq from mamul_table.db where Bld_nme like '래%'"
                                     << "Id_seq"
                                     << "1";
        // '%%' matches every non-null name, including row 7's empty one.
        QTest::newRow("like everything") << "select Id_seq from mamul_table.db where Bld_nme like '%%' order by Id_seq"
                                         << "Id_seq"
                                         << "1,2,3,7";
        QTest::newRow("in") << "select Id_seq from mamul_table.db where Obj_kind in ('아파트','빌라') order by Id_seq"
                            << "Id_seq"
                            << "1,2,3";
        // The not-in list drops row 7 ('매수'), and of the rest only row 3 is '계약'. The column is
        // written obj_state here in lower case.
        QTest::newRow("not in")
            << "select Id_seq from mamul_table.db where Obj_kind not in ('매수','임차','매매','임대','교환') "
               "and obj_state = '계약'"
            << "Id_seq"
            << "3";
        QTest::newRow("order by desc") << "select Id_seq from mamul_table.db order by Sales_amt desc"
                                       << "Id_seq"
                                       << "3,1,2,7";
        // AND binds tighter than OR: the Sales_amt range gives rows 1 and 2 (10000 and 5000), and
        // the OR adds row 7.
        QTest::newRow("ranges with and, or")
            << "select Id_seq from mamul_table.db where Sales_amt >= 5000 and Sales_amt <= 10000 or Id_seq = 7 "
               "order by Id_seq"
            << "Id_seq"
            << "1,2,7";
        // The quoted table form works with select *, and a column not named in the statement can
        // still be read.
        QTest::newRow("select star") << "select * from \"mamul_table.db\" where Id_seq = 3"
                                     << "Add_city"
                                     << "서울";
    }
    void dialect()
    {
        QFETCH(QString, statement);
        QFETCH(QString, column);
        QFETCH(QString, values);
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        SqlQuery q(QStringLiteral("q"), statement);
        q.open();
        QCOMPARE(::column(q, column), values);
    }

    // ---- moving over the rows ----

    // Texts compare, sort and turn into numbers on a server as they do on SQLite.
    void textAsOnSQLite_data()
    {
        // Each row is checked against the six rows inserted below. Latin letters match in any case
        // under like (LG자이 and lg자이), but = keeps case. Casting a floor reads its leading digits,
        // so '10' is 10 and '2층' is 2; '', '지하', ' ' and 'abc' are 0. The text range compares code
        // points: 'ZZ', 'a' and 'lg자이' sit between 'Z' and '가', while '가나' sorts after '가'.
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("ids");
        QTest::newRow("like ignores the case of Latin letters") << "Bld_nme like '%lg%'"
                                                                << "1,2";
        QTest::newRow("like with Hangul") << "Bld_nme like '%자이'"
                                          << "1,2";
        QTest::newRow("equality keeps the case") << "Bld_nme = 'lg자이'"
                                                 << "2";
        // not like drops both LG names in either case; Id_seq < 5 then leaves 3 and 4.
        QTest::newRow("not like") << "Bld_nme not like 'LG%' and Id_seq < 5"
                                  << "3,4";
        QTest::newRow("floors as numbers") << "cast(Bld_layer as integer) >= 2 and cast(Bld_layer as integer) <= 10"
                                           << "1,3";
        QTest::newRow("a floor that is no number is 0") << "cast(Bld_layer as integer) = 0"
                                                        << "2,4,5,6";
        QTest::newRow("text ranges by character numbers") << "Bld_nme >= 'Z' and Bld_nme < '가'"
                                                          << "2,5,6";
        // Gnd_png values 25.5, 33.3 and zeros leave only row 3 above 30.
        QTest::newRow("a number column cast") << "cast(Gnd_png as real) > 30"
                                              << "3";
    }
    void textAsOnSQLite()
    {
        QFETCH(QString, where);
        QFETCH(QString, ids);
        TestEnv env;
        env.newDataFolder();
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Bld_nme, Bld_layer, Gnd_png) values "
                               "(1, 'LG자이', '10', 25.5), (2, 'lg자이', '', 0), (3, '가나', '2층', 33.3), "
                               "(4, 'B동', '지하', 0), (5, 'ZZ', ' ', 0), (6, 'a', 'abc', 0)"));
        SqlQuery q(QStringLiteral("q"),
                   QStringLiteral("select Id_seq from mamul_table.db where %1 order by Id_seq").arg(where));
        q.open();
        QCOMPARE(column(q, QStringLiteral("Id_seq")), ids);
        // Sorting goes by the characters' numbers: capitals, small letters, then Hangul.
        q.setSql(QStringLiteral("select Bld_nme from mamul_table order by Bld_nme"));
        q.open();
        // Code-point order puts B, L and Z before a and l, and Hangul after all Latin letters.
        QCOMPARE(column(q, QStringLiteral("Bld_nme")), QStringLiteral("B동,LG자이,ZZ,a,lg자이,가나"));
    }

    void serverRewrites_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("server");
        // On the server, like becomes ilike to match SQLite's case-blind matching of Latin
        // letters, and the .db suffix is dropped. Only whole words are rewritten: likes and unlike
        // stay. Nothing inside a literal changes. Casts to integer or real become calls to the
        // functions named in the expected text, while a cast to text is left as it is.
        QTest::newRow("like") << "select * from mamul_table.db where Bld_nme like '%like%'"
                              << "select * from mamul_table where Bld_nme ilike '%like%'";
        QTest::newRow("not like in capitals") << "where A NOT LIKE 'x' and B Like 'y'"
                                              << "where A NOT ilike 'x' and B ilike 'y'";
        QTest::newRow("a column named like something") << "select likes, unlike from t"
                                                       << "select likes, unlike from t";
        QTest::newRow("cast of a column") << "where cast(Bld_layer as integer) >= 2 and CAST( m.Room_num AS real ) > 1"
                                          << "where domora_integer(Bld_layer) >= 2 and domora_real(m.Room_num) > 1";
        QTest::newRow("cast inside a literal") << "where a = 'cast(b as integer) like'"
                                               << "where a = 'cast(b as integer) like'";
        QTest::newRow("cast to text stays") << "select cast(Id_seq as text) from x"
                                            << "select cast(Id_seq as text) from x";
    }
    void serverRewrites()
    {
        QFETCH(QString, statement);
        QFETCH(QString, server);
        // translate works on text alone, so this slot needs no TestEnv or data folder.
        QCOMPARE(dialect::translate(statement, dialect::Engine::PostgreSQL), server);
        // SQLite reads the program's statements as they are (bar the table names).
        QCOMPARE(dialect::translate(statement, dialect::Engine::SQLite), QString(statement).replace(".db", ""));
    }

    void emptyResult()
    {
        TestEnv env;
        env.newDataFolder();
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select Id_seq, Bld_nme from mamul_table.db"));
        q.open();
        QVERIFY(q.isOpen());
        QVERIFY(q.eof());
        QVERIFY(q.isEmpty());
        QCOMPARE(q.recordCount(), 0);
        // An empty result stands before any row: recNo is -1, and first and next leave it at eof.
        QCOMPARE(q.recNo(), -1);
        q.first();
        q.next();
        QVERIFY(q.eof());
        // On an open but empty query, a field in the select list reads as an empty string instead
        // of throwing, unlike the unopened query in unknownFieldAndClosedQuery.
        QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QString());
        QVERIFY(!q.locate(QStringLiteral("Id_seq"), 1));
    }

    void firstNextEofAndLocate()
    {
        TestEnv env;
        env.newDataFolder();
        insertFixtureRows();
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select Id_seq, Bld_nme from mamul_table.db order by Id_seq"));
        q.open();
        QVERIFY(!q.eof());
        QCOMPARE(q.recordCount(), 4);
        // The fixture has 4 rows, and recordCount must not move the position off the first row.
        QCOMPARE(q.recNo(), 0); // counting does not move
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asString(), QStringLiteral("1"));

        q.next();
        q.next();
        q.next();
        // Three nexts from row 0 reach row 3 (Id 7).
        QVERIFY(!q.eof()); // standing on the last row is not the end yet
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asString(), QStringLiteral("7"));
        // Moving past the last row sets eof, but recNo stays 3 and fields still read row 3.
        q.next();
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 3);
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asString(), QStringLiteral("7"));
        QCOMPARE(q.recordCount(), 4);

        q.first();
        QVERIFY(!q.eof());
        QCOMPARE(q.recNo(), 0);

        // The field name matches in any case, and Id 3 is at row 2 in Id order.
        QVERIFY(q.locate(QStringLiteral("ID_SEQ"), 3));
        QCOMPARE(q.recNo(), 2);
        QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("자이"));
        // The text "2" finds the integer 2.
        QVERIFY(q.locate(QStringLiteral("Id_seq"), QStringLiteral("2")));
        QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("한빛빌라"));
        // A failed locate leaves the query on the row it stood on.
        QVERIFY(!q.locate(QStringLiteral("Id_seq"), 99));
        QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("한빛빌라"));

        q.next();
        q.next();
        q.next();
        QVERIFY(q.eof());
        // locate succeeds even from eof, and finding a row clears eof.
        QVERIFY(q.locate(QStringLiteral("Id_seq"), 1)); // a found row ends the end
        QVERIFY(!q.eof());
    }

    // A list longer than what the server sends at once reads like any other, whichever way it is
    // walked: each step is "first", "last", "prior", "next", "count", "to:ROW" or "locate:ID",
    // and the Id_seq it stands on after it ("-" where the step finds no row and stays put). Rows
    // another program writes meanwhile do not shift the rows the open list shows.
    void aListLongerThanAPage_data()
    {
        // Each expected id follows from row r holding 785 - r. For example, to:700 gives 85,
        // to:784 gives 1, and to:785 is past the end, so it gives "-". In the third row, last
        // stands on 1, and next from there sets eof but stays on row 784, so the following prior
        // gives row 783, that is 2.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ids");
        // 785 rows, newest first: row r holds listing 785 - r.
        QTest::newRow("back and forth over the pages")
            << QStringList{"to:700", "to:3", "to:512", "to:255", "to:256", "to:784", "to:785", "prior", "first"}
            << QStringList{"85", "782", "273", "530", "529", "1", "-", "2", "785"};
        QTest::newRow("a far row before the rows between") << QStringList{"to:600", "to:300", "to:10", "count", "next"}
                                                           << QStringList{"185", "485", "775", "785", "774"};
        QTest::newRow("counted first") << QStringList{"count", "to:600", "to:10", "last", "next", "prior"}
                                       << QStringList{"785", "185", "775", "1", "1", "2"};
        QTest::newRow("the last row first") << QStringList{"last", "prior", "to:0"} << QStringList{"1", "2", "785"};
        QTest::newRow("found far down") << QStringList{"locate:3", "locate:9999", "locate:700"}
                                        << QStringList{"3", "-", "700"};
    }
    void aListLongerThanAPage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ids);
        // The static_assert below keeps the list longer than three pages whatever kPage is.
        constexpr int kRows = 785; // three pages of the server's and a part
        static_assert(kRows > 3 * ServerCursor::kPage);
        TestEnv env;
        const QString folder = env.newDataFolder();
        insertNumberedRows(kRows);
        SqlQuery q(QStringLiteral("qry_mamul"),
                   QStringLiteral("select Id_seq, Bld_nme from mamul_table.db order by Id_seq desc"));
        q.open();
        // Descending order puts the highest id, 785, first.
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asInteger(), kRows);
        // Another program deletes and adds listings while the list is open: the list keeps the rows
        // it found.
        QVERIFY(anotherConnectionCanWrite(folder, QStringLiteral("delete from mamul_table where Id_seq in (1, 300)")));
        QVERIFY(anotherConnectionCanWrite(
            folder, QStringLiteral("insert into mamul_table (Id_seq, Bld_nme) values (100000, '새 매물')")));
        // A step is "name" or "name:arg"; for a step without a colon, section gives an empty arg.
        for (int i = 0; i < steps.size(); ++i) {
            const QString step = steps.at(i).section(QLatin1Char(':'), 0, 0);
            const QString arg = steps.at(i).section(QLatin1Char(':'), 1);
            const int before = q.recNo();
            // first, last, prior and next report nothing, so they count as found. Only moveTo and
            // locate can say a row is missing.
            bool found = true;
            if (step == QLatin1String("first"))
                q.first();
            else if (step == QLatin1String("last"))
                q.last();
            else if (step == QLatin1String("prior"))
                q.prior();
            else if (step == QLatin1String("next"))
                q.next();
            else if (step == QLatin1String("to"))
                found = q.moveTo(arg.toInt());
            else if (step == QLatin1String("locate"))
                found = q.locate(QStringLiteral("Id_seq"), arg.toInt());
            // count runs none of the moves above; it only compares the total, which must stay 785
            // despite the other connection's writes.
            if (step == QLatin1String("count")) {
                QCOMPARE(QString::number(q.recordCount()), ids.at(i));
                continue;
            }
            const QString at = QStringLiteral("step %1 (%2)").arg(i).arg(steps.at(i));
            QVERIFY2(found == (ids.at(i) != QLatin1String("-")), qPrintable(at));
            if (!found) {
                QCOMPARE(q.recNo(), before);
                continue;
            }
            // The row check compares the id, the position (recNo = 785 - id), and the name both by
            // fieldByName and by value at a column index looked up in capitals.
            const qint64 id = q.fieldByName(QStringLiteral("Id_seq")).asInteger();
            QVERIFY2(QString::number(id) == ids.at(i), qPrintable(at + QStringLiteral(": ") + QString::number(id)));
            QCOMPARE(q.recNo(), kRows - int(id));
            QCOMPARE(q.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("B%1").arg(id));
            QCOMPARE(q.value(q.fieldIndex(QStringLiteral("BLD_NME"))).toString(), QStringLiteral("B%1").arg(id));
        }
        // Every row, in order, from wherever the steps left it.
        QStringList expected, read;
        // After the steps, a full walk from first to eof must read 785 down to 1, with the deleted
        // ids 1 and 300 still present and 100000 absent.
        for (int id = kRows; id >= 1; --id)
            expected << QString::number(id);
        for (q.first(); !q.eof(); q.next())
            read << q.fieldByName(QStringLiteral("Id_seq")).asString();
        QCOMPARE(read, expected);
        // The walk ends at eof, which leaves the query on the last row, 784 (Id 1).
        QCOMPARE(q.recNo(), kRows - 1);
        QCOMPARE(q.recordCount(), kRows);
        QCOMPARE(q.record().value(QStringLiteral("Bld_nme")).toString(), QStringLiteral("B1"));
        q.close();
        // Opened again, the list finds what is there now.
        q.open();
        QCOMPARE(q.recordCount(), kRows - 1);
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asInteger(), 100000);
    }

    // A list shorter than a page, or one read to its end, holds nothing on the server: another desk
    // may even take its table whole. One left open partway stops no desk from writing.
    void openListsLeaveTheServerFree()
    {
        // The skip message states why SQLite needs no such check.
        if (!engines::onServer())
            QSKIP("on a data folder a list reads on a connection of its own and holds no transaction");
        TestEnv env;
        const QString address = env.newDataFolder();
        // Three full pages, so a read to the end must cross page boundaries and still release
        // everything.
        insertNumberedRows(3 * ServerCursor::kPage);
        SqlQuery shortList(QStringLiteral("tbl_id"), QStringLiteral("select * from id_table"));
        shortList.open();
        QVERIFY(!shortList.eof());
        SqlQuery readToItsEnd(QStringLiteral("qry_mamul"), QStringLiteral("select Id_seq from mamul_table"));
        readToItsEnd.open();
        while (!readToItsEnd.eof())
            readToItsEnd.next();
        // Both the one-row list and the list read to its end must leave neither table locked by
        // any transaction.
        QVERIFY(tableCanBeTakenWhole(address, QStringLiteral("id_table")));
        QVERIFY(tableCanBeTakenWhole(address, QStringLiteral("mamul_table")));
        QCOMPARE(readToItsEnd.recordCount(), 3 * ServerCursor::kPage);

        SqlQuery partway(QStringLiteral("all_qry"), QStringLiteral("select Id_seq from mamul_table order by Id_seq"));
        partway.open();
        // Stands one row into the second page, leaving the rest unread.
        QVERIFY(partway.moveTo(ServerCursor::kPage + 1));
        // Both writes must finish within the server's lock timeout set in
        // anotherConnectionCanWrite. Afterwards the partway list must still count all 3 pages,
        // although most of its rows have been deleted.
        QVERIFY(anotherConnectionCanWrite(address, QStringLiteral("update mamul_table set Bld_nme = '바뀜'")));
        QVERIFY(anotherConnectionCanWrite(address, QStringLiteral("delete from mamul_table where Id_seq > 10")));
        QCOMPARE(partway.recordCount(), 3 * ServerCursor::kPage);
    }

    // The server makes a list's rows as they are asked for: the first rows show even when one
    // further on cannot be made, and reaching that one reports the server's error.
    void theFirstRowsComeBeforeTheRest()
    {
        if (!engines::onServer())
            QSKIP("SQLite makes each row as it is stepped to, and a division by zero gives no error there");
        TestEnv env;
        const QString address = env.newDataFolder();
        // The generated column n runs 1 to 2000. With Bad = 1000, n = 1000 divides by zero; that
        // is row 999.
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select n, 600 / (n - :Bad) as share from "
                                                       "generate_series(1, 2000) n"));
        q.setInteger(QStringLiteral("Bad"), 1000);
        q.open();
        // Reading the first page must work although a later row cannot be computed.
        for (int row = 0; row < ServerCursor::kPage; ++row) {
            QVERIFY(q.moveTo(row));
            QCOMPARE(q.fieldByName(QStringLiteral("n")).asInteger(), row + 1);
        }
        try {
            // Reaching row 999 makes the server compute n = 1000, and its error must come back as
            // a DbError carrying the server's text.
            q.moveTo(999);
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("division by zero")), qPrintable(e.text()));
        }
        q.close();
        // After the failed list is closed, no transaction of it may keep another connection from
        // writing.
        QVERIFY(anotherConnectionCanWrite(address));
        // The connection the list read on serves the next list as usual.
        q.setInteger(QStringLiteral("Bad"), -1);
        q.open();
        QCOMPARE(q.recordCount(), 2000);
        QVERIFY(q.moveTo(1999));
        QCOMPARE(q.fieldByName(QStringLiteral("share")).asInteger(), 0);
        QVERIFY(q.moveTo(1));
        QCOMPARE(q.fieldByName(QStringLiteral("share")).asInteger(), 200);
    }

    // Parameters reach the server's cursor as the values they are, quotes and all.
    void parametersOfAServerList_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // All four parameters are bound for every row, though each statement uses only some; the
        // unused ones must cause no error. The name holds a quote and a backslash and must match
        // row 2 as it is stored.
        QTest::newRow("text with quotes and a backslash") << "select Id_seq from mamul_table where Bld_nme = :Name"
                                                          << "2";
        // 1 - (-1) = 2. Pasting the value into the text would give "1--1", and "--" starts an SQL
        // comment.
        QTest::newRow("a negative number after a minus") << "select Id_seq from mamul_table where Id_seq = 1-:Minus"
                                                         << "2";
        // ':Name' inside quotes stays literal text, and only :Id, bound to 2, is a parameter.
        QTest::newRow("a colon inside a literal") << "select Id_seq from mamul_table where Bld_nme <> ':Name' "
                                                     "and Id_seq = :Id"
                                                  << "2";
        // 30.25 must reach the server with its fraction. Only row 3 (30.5) is above it; rows 10
        // and 20 are far below.
        QTest::newRow("a number with a fraction") << "select Id_seq from mamul_table where Sales_amt > :Amount"
                                                  << "3";
    }
    void parametersOfAServerList()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        TestEnv env;
        env.newDataFolder();
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Bld_nme, Sales_amt) values (1, '자이', 10), "
                               "(2, 'O''Neil \\ 타워', 20), (3, '3', 30.5)"));
        SqlQuery q(QStringLiteral("q"), statement);
        q.setText(QStringLiteral("Name"), QStringLiteral("O'Neil \\ 타워"));
        q.setInteger(QStringLiteral("Minus"), -1);
        q.setInteger(QStringLiteral("Id"), 2);
        q.setFloat(QStringLiteral("Amount"), 30.25);
        q.open();
        QCOMPARE(column(q, QStringLiteral("Id_seq")), expected);
    }

    // ---- errors ----

    void errorsCarryTheEngineText_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("serverText"); // the server's words for it
        QTest::newRow("parameter without a value")
            << "select * from mamul_table.db where Id_seq = :Id_seq" << true << "Id_seq"
            << "Id_seq";
        QTest::newRow("missing table") << "select * from mamul_tabel.db" << true << "no such table: mamul_tabel"
                                       << "relation \"mamul_tabel\" does not exist";
        // The server folds unquoted names to lower case, so its message says bld_name.
        QTest::newRow("missing column") << "select Bld_name from mamul_table.db" << true << "no such column: Bld_name"
                                        << "column \"bld_name\" does not exist";
        QTest::newRow("does not parse") << "selec * form mamul_table" << true << "syntax error"
                                        << "syntax error";
        QTest::newRow("update of a missing column")
            << "update mamul_table.db set Bld_name = 1 where Id_seq = 1" << false << "no such column: Bld_name"
            << "column \"bld_name\" of relation \"mamul_table\" does not exist";
        QTest::newRow("insert into a missing table")
            << "insert into \"cust_tabel.db\" (Num) values (1)" << false << "no such table: cust_tabel"
            << "relation \"cust_tabel\" does not exist";
        QTest::newRow("delete that does not parse") << "delete mamul_table where" << false << "syntax error"
                                                    << "syntax error";
    }
    void errorsCarryTheEngineText()
    {
        QFETCH(QString, statement);
        QFETCH(bool, select);
        QFETCH(QString, text);
        QFETCH(QString, serverText);
        // The same rows serve both engines; only the expected wording changes.
        if (engines::onServer())
            text = serverText;
        TestEnv env;
        const QString folder = env.newDataFolder();
        insertFixtureRows();
        // The query is opened first so that the failing statement replaces an open one. Afterwards
        // it must be closed and at eof, not still showing the old rows.
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select Id_seq from mamul_table"));
        q.open();
        q.setSql(statement);
        try {
            if (select)
                q.open();
            else
                q.execSql();
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(text), qPrintable(e.text()));
        }
        QVERIFY(!q.isOpen());
        QVERIFY(q.eof());
        // A failed statement must leave no transaction that blocks another connection's write.
        QVERIFY(anotherConnectionCanWrite(folder));
        // The same query object runs the next statement as usual.
        q.setSql(QStringLiteral("select count(*) CNT from mamul_table"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("CNT")).asString(), QStringLiteral("4"));
    }

    void unknownFieldAndClosedQuery()
    {
        TestEnv env;
        env.newDataFolder();
        SqlQuery q(QStringLiteral("qry_mamul"), QStringLiteral("select Id_seq from mamul_table"));
        // A query that has not been opened throws on any field lookup, even for a column in its
        // select list.
        QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName(QStringLiteral("Id_seq")));
        q.open();
        try {
            // Asking for a column outside the select list throws, and the message names the
            // column.
            q.fieldByName(QStringLiteral("Bld_nme"));
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("Bld_nme")), qPrintable(e.text()));
        }
    }

    void noOpenDataFolder()
    {
        TestEnv env;
        SqlQuery q(QStringLiteral("q"), QStringLiteral("select * from mamul_table"));
        // No data folder has been created in this environment, so opening throws and leaves the
        // query closed.
        QVERIFY_THROWS_EXCEPTION(DbError, q.open());
        QVERIFY(!q.isOpen());
        try {
            // Opening a path that does not exist fails with a message mentioning the data folder.
            database::open(env.path(QStringLiteral("nowhere")));
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("데이터 폴더")), qPrintable(e.text()));
        }
    }

    void writeTransactionRollsBack()
    {
        TestEnv env;
        env.newDataFolder();
        try {
            // The DbError thrown in the lambda comes out of inWriteTransaction with its text
            // unchanged, and the insert made before it is undone (count 0 below).
            database::inWriteTransaction([] {
                execSql(QStringLiteral("insert into mamul_table (Id_seq) values (1)"));
                throw DbError(QStringLiteral("중간에 실패"));
            });
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QStringLiteral("중간에 실패"));
        }
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("0"));
        // The connection is out of the transaction: the next one starts cleanly.
        database::inWriteTransaction([] { execSql(QStringLiteral("insert into mamul_table (Id_seq) values (2)")); });
        QCOMPARE(sqlValue(QStringLiteral("select Id_seq from mamul_table")), QStringLiteral("2"));
    }

    // ---- a new data folder ----

    void newDataFolderHasEveryTableAndItsFolders()
    {
        TestEnv env;
        const QString folder = env.newDataFolder();
        // select count(*) always returns one row, so a row for each name shows the table exists;
        // it is reached through the .db form of its name.
        for (const char *table :
             {"mamul_table", "cust_table", "id_table", "Scedule", "ZIPCODE", "SIDO", "SIGUN", "UMD"}) {
            SqlQuery q(QStringLiteral("q"), QStringLiteral("select count(*) CNT from %1.db").arg(QLatin1String(table)));
            q.open();
            QVERIFY2(!q.eof(), table);
        }
        // A new folder starts with exactly the one id_table row that fieldConversions selects
        // from.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from id_table")), QStringLiteral("1"));
        // Creating the folder also records it as the alias path.
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
        // The server branch checks the local picture folders and returns before the SQLite checks.
        if (engines::onServer()) {
            // The pictures of a server's data stay in a folder of this desk, never in one named
            // after the address.
            QVERIFY2(env.dm->imgFolder().startsWith(env.path(QStringLiteral("share/domora/server/"))),
                     qPrintable(env.dm->imgFolder()));
            QVERIFY(env.dm->imgFolder().endsWith(QStringLiteral("/img")));
            QVERIFY(!env.dm->imageFolder().contains(QStringLiteral("postgresql")));
            return;
        }
        // On SQLite, img sits inside the data folder and image sits under office in the test
        // environment.
        QVERIFY(QFileInfo(folder + QStringLiteral("/img")).isDir());
        QVERIFY(QFileInfo(env.path(QStringLiteral("office/image"))).isDir());
        QCOMPARE(env.dm->imgFolder(), folder + QStringLiteral("/img"));
        QCOMPARE(env.dm->imageFolder(), env.path(QStringLiteral("office/image")));
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
    }
};

// The Q_OBJECT class is declared in this file, so its moc output is included at the end.
QTEST_MAIN(TestEngine)
#include "test_engine.moc"
