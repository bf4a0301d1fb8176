/*
 * Declares the program's tables once, as a static list of tables and typed columns, and turns it
 * into DDL for the engine the connection uses. createAll builds a new database in order: the
 * dialect's setup statements, every table, then every index. createMissing brings an existing
 * database forward by adding only the tables marked addedLater, and only the indexes whose table
 * exists and which are absent. The lookups table(), columnNames() and spelling() all read the same
 * list and match names without regard to case; tables with a trash name get a mirror table
 * appended after all the declared ones.
 */
#include "data/schema.h"

#include "data/db_error.h"
#include "data/dialect.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace schema {

namespace {
using T = Type;

// The 휴지통: a deleted listing or customer is kept a while in a table of the same columns, with the
// moment it was deleted, so that the lists (which read only the tables above) never show it and a
// delete can be undone.
QList<Table> withTrash(QList<Table> tables)
{
    // Mirrors are collected apart and appended after all the declared tables, so the declared
    // order, with mamul_table first, stays as it is.
    QList<Table> mirrors;
    for (const Table &t : std::as_const(tables)) {
        const QString mirror = trashTableOf(t.name);
        // Only mamul_table and cust_table have a trash name, so every other table gets no mirror.
        if (mirror.isEmpty())
            continue;
        Table m{mirror, t.columns, true};
        // The mirror has every column of its table, in the same order, plus Deleted_at as text of
        // up to 19 characters.
        m.columns.append({"Deleted_at", T::Text, 19});
        mirrors << m;
    }
    return tables + mirrors;
}
} // namespace

QString trashTableOf(const QString &table)
{
    // Names compare without regard to case, so MAMUL_TABLE finds mamul_trash too; an empty result
    // means the table has no trash.
    if (table.compare(QLatin1String("mamul_table"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("mamul_trash");
    if (table.compare(QLatin1String("cust_table"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("cust_trash");
    return QString();
}

const QList<Table> &tables()
{
    // Built on the first call and kept for the life of the program; every lookup below returns
    // references into this one list.
    static const QList<Table> all = withTrash({
        {QStringLiteral("mamul_table"),
         {{"Id_seq", T::Number, 0},
          {"Obj_kind", T::Text, 20},
          {"Obj_kubun1", T::Text, 10},
          {"Obj_kubun2", T::Text, 10},
          {"Obj_kubun3", T::Text, 10},
          {"Add_address", T::Text, 100},
          {"Add_city", T::Text, 10},
          {"Add_district", T::Text, 20},
          {"Add_town", T::Text, 20},
          {"Addr_number", T::Text, 60},
          {"Add_village_nme", T::Text, 50},
          {"Add_degree", T::Text, 20},
          {"Zip_code", T::Text, 7},
          {"Add_detail", T::Text, 50},
          {"Add_etc", T::Text, 50},
          {"Bld_nme", T::Text, 50},
          {"Bld_degree", T::Text, 12},
          {"Layer_kubun", T::Text, 10},
          {"Bld_layer", T::Text, 10},
          {"Bld_hi_layer", T::Text, 10},
          {"Bld_lo_layer", T::Text, 10},
          {"Bld_num", T::Text, 10},
          {"Gnd_png", T::Number, 0},
          {"Gnd_area", T::Number, 0},
          {"Gnd_gnd", T::Number, 0},
          {"Bld_etc", T::Text, 100},
          {"Youngdo", T::Text, 50},
          {"C_youngdo", T::Text, 50},
          {"Dosi", T::Text, 30},
          {"Gimok", T::Text, 30},
          {"Etc_youngdo", T::Text, 50},
          {"Sales_amt", T::Money, 0},
          {"Move_into_amt", T::Money, 0},
          {"Land_amt", T::Money, 0},
          {"Warrenty_amt", T::Money, 0},
          {"Monthly_amt", T::Money, 0},
          {"Premium_amt", T::Money, 0},
          {"Oth_amt", T::Text, 100},
          {"Move_to_date", T::Text, 10},
          {"Bld_company", T::Text, 50},
          {"Pyeong_amt", T::Money, 0},
          {"Official_amt", T::Money, 0},
          {"Divide_amt", T::Money, 0},
          {"Divide_pi_amt", T::Money, 0},
          {"Payment_amt", T::Money, 0},
          {"Nonpayment_amt", T::Money, 0},
          {"N1", T::Number, 0},
          {"House_num", T::Text, 5},
          {"Room_num", T::Text, 5},
          {"House_direct", T::Text, 10},
          {"Heat_type", T::Text, 50},
          {"Bath_num", T::Text, 5},
          {"Living_num", T::Text, 5},
          {"Hire_gbn", T::Text, 30},
          {"Bld_structure", T::Text, 50},
          {"Bld_year", T::Text, 10},
          {"Bld_month", T::Text, 5},
          {"Trafic_info", T::Text, 50},
          {"Pic_pic1", T::Text, 255},
          {"Pic_pic2", T::Text, 255},
          {"Pic_pic3", T::Text, 255},
          {"Pic_pic4", T::Text, 255},
          {"Etc_etc1", T::Text, 100},
          {"Etc_etc2", T::Text, 100},
          {"Sales_person", T::Text, 10},
          {"Sales_pnum", T::Text, 15},
          {"Sales_cnum", T::Text, 15},
          {"Sales_onum", T::Text, 15},
          {"Lent_person", T::Text, 10},
          {"Lent_pnum", T::Text, 15},
          {"Lent_cnum", T::Text, 15},
          {"Lent_onum", T::Text, 15},
          {"Estate_nme", T::Text, 50},
          {"Estate_rep", T::Text, 10},
          {"Estate_pnum", T::Text, 15},
          {"Estate_cnum", T::Text, 15},
          {"Homepage", T::Text, 50},
          {"E_mail", T::Text, 50},
          {"Update_date", T::Text, 10},
          {"Insert_date", T::Text, 10},
          {"Obj_state", T::Text, 10},
          {"c1", T::Text, 20},
          {"c2", T::Text, 15},
          {"State_date", T::Text, 10},
          {"Cont_date", T::Text, 10},
          {"Cont_end_date", T::Text, 10},
          {"Com_val", T::Text, 10},
          {"Id_id", T::Text, 10},
          {"Id_group", T::Text, 10},
          {"Id_secret", T::Text, 10},
          {"Spec", T::Memo, 0},
          {"c3", T::Text, 15},
          {"Open_title", T::Text, 200},
          {"Close_title", T::Text, 200},
          {"C16", T::Text, 200},
          {"Bld_hi_home", T::Text, 5},
          {"Elect", T::Number, 0}}},
        {QStringLiteral("cust_table"),
         {{"Num", T::Number, 0},
          {"Cname", T::Text, 30},
          {"CCompany", T::Text, 50},
          {"CGwange", T::Text, 20},
          {"Cbuseo", T::Text, 30},
          {"Cgikchek", T::Text, 30},
          {"Chandphone", T::Text, 20},
          {"Cphone", T::Text, 20},
          {"Cophone", T::Text, 20},
          {"Cfax", T::Text, 20},
          {"Chomepage", T::Text, 100},
          {"Caddr", T::Text, 255},
          {"Cbld_type", T::Text, 50},
          {"Cliving_type", T::Text, 30},
          {"Cmove_into_date", T::Text, 10},
          {"Cmove_out_date", T::Text, 10},
          {"Oname", T::Text, 30},
          {"Ophone", T::Text, 20},
          {"Ohandphone", T::Text, 20},
          {"OEmail", T::Text, 50},
          {"Cemail", T::Text, 50},
          {"CMemo", T::Memo, 0}}},
        {QStringLiteral("id_table"),
         {{"Num", T::Number, 0},         {"Id", T::Text, 8},         {"Pwd", T::Text, 8},
          {"Name", T::Text, 10},         {"Sangho", T::Text, 50},    {"Sangho_num", T::Text, 20},
          {"Sangho_kubun", T::Text, 10}, {"Sangho_no", T::Text, 15}, {"Ddd", T::Text, 4},
          {"phone", T::Text, 30},        {"handphone", T::Text, 30}, {"post", T::Text, 7},
          {"addr", T::Text, 100},        {"c1", T::Text, 20},        {"c2", T::Text, 30},
          {"c3", T::Text, 30},           {"c4", T::Text, 20},        {"c5", T::Text, 10},
          {"c6", T::Text, 10},           {"c7", T::Text, 30},        {"c8", T::Text, 10},
          {"c9", T::Text, 10},           {"c10", T::Text, 10},       {"c11", T::Text, 10},
          {"c12", T::Text, 50},          {"c13", T::Text, 50},       {"c14", T::Text, 50},
          {"c15", T::Text, 50},          {"c16", T::Text, 255},      {"c17", T::Text, 255},
          {"homepage", T::Text, 50},     {"email", T::Text, 30},     {"bt_font", T::Text, 50},
          {"bt_charset", T::Text, 10},   {"bt_color", T::Text, 20},  {"bt_size", T::Text, 10},
          {"bt_style", T::Text, 10},     {"ip_font", T::Text, 50},   {"ip_charset", T::Text, 10},
          {"ip_color", T::Text, 20},     {"ip_size", T::Text, 10},   {"ip_style", T::Text, 10},
          {"loginf", T::Boolean, 0}}},
        {QStringLiteral("Scedule"),
         {{"SCode", T::Integer, 0},
          {"SDate", T::Date, 0},
          {"Title", T::Text, 30},
          {"Memo", T::Memo, 0},
          {"ACheck", T::Boolean, 0},
          {"Type", T::Integer, 0}}},
        {QStringLiteral("ZIPCODE"),
         {{"ZIPCODE", T::Text, 7},
          {"SIDO", T::Text, 20},
          {"GUGUN", T::Text, 20},
          {"DONG", T::Text, 100},
          {"BUNJI", T::Text, 40},
          {"GITA", T::Text, 40},
          {"ADDR", T::Text, 255}}},
        {QStringLiteral("SIDO"), {{"sido", T::Text, 20}}},
        {QStringLiteral("SIGUN"), {{"sido", T::Text, 20}, {"sigun", T::Text, 30}}},
        {QStringLiteral("UMD"), {{"sido", T::Text, 20}, {"sigun", T::Text, 30}, {"umd", T::Text, 30}}},
        // The office's own choices (tolerances, day counts, print forms), one row per choice.
        {QStringLiteral("domora_option"), {{"name", T::Text, 60}, {"value", T::Memo, 0}}, true},
    });
    return all;
}

const Table &table(const QString &name)
{
    // A linear search over the eleven tables, trash mirrors included, without regard to case; an
    // unknown name throws rather than returning an empty table.
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw DbError(QStringLiteral("Table does not exist: %1").arg(name));
}

const Table &listingTable()
{
    // mamul_table is declared first and withTrash appends the mirrors after it, so the front is
    // always the listing table.
    return tables().front();
}

QStringList columnNames(const QString &name)
{
    QStringList names;
    // In declared order; table() throws for an unknown name, so this does too.
    for (const Column &c : table(name).columns)
        names << QString::fromLatin1(c.name);
    return names;
}

QString spelling(const QString &column)
{
    // Built once from every table's columns; when two tables spell the same lower-case name
    // differently, the table declared first wins. For example, mamul_table's C16 and Homepage come
    // before id_table's c16 and homepage, so 'c16' and 'HOMEPAGE' map to 'C16' and 'Homepage'.
    static const QHash<QString, QString> byLower = [] {
        QHash<QString, QString> h;
        for (const Table &t : tables())
            for (const Column &c : t.columns) {
                const QString name = QString::fromLatin1(c.name);
                if (!h.contains(name.toLower()))
                    h.insert(name.toLower(), name);
            }
        return h;
    }();
    // A name that no table declares comes back as it was given.
    return byLower.value(column.toLower(), column);
}

static dialect::Engine engineOf(const QSqlDatabase &db)
{
    // Any driver other than QPSQL is treated as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? dialect::Engine::PostgreSQL : dialect::Engine::SQLite;
}

// Indexes for the list statements (kind and deal type, newest first), the MAX+1 allocations and
// the lookups by name, 동 and district.
static const char *const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS mamul_seq ON mamul_table (Id_seq)",
    "CREATE INDEX IF NOT EXISTS mamul_kind ON mamul_table (Obj_kubun1, Obj_kind, Id_seq)",
    "CREATE INDEX IF NOT EXISTS mamul_state ON mamul_table (Obj_state, Id_seq)",
    "CREATE INDEX IF NOT EXISTS cust_num ON cust_table (Num)",
    "CREATE INDEX IF NOT EXISTS cust_name ON cust_table (Cname)",
    "CREATE INDEX IF NOT EXISTS id_id ON id_table (Id)",
    "CREATE INDEX IF NOT EXISTS sch_code ON Scedule (SCode)",
    "CREATE INDEX IF NOT EXISTS sch_date ON Scedule (SDate)",
    "CREATE INDEX IF NOT EXISTS zip_dong ON ZIPCODE (DONG)",
    "CREATE INDEX IF NOT EXISTS sigun_sido ON SIGUN (sido)",
    "CREATE INDEX IF NOT EXISTS umd_sigun ON UMD (sido, sigun)",
    // Matching requests and listings: the deal sought and the city, then every column the rule reads,
    // so that the rows that do not fit are passed over without reading them.
    "CREATE INDEX IF NOT EXISTS mamul_match ON mamul_table (Obj_kubun1, Add_city, Add_district, Add_town, Obj_state, "
    "Obj_kind, Obj_kubun3, Sales_amt, Warrenty_amt, Gnd_png, Gnd_area, Room_num)",
    // The numbers in the trash count when the next number is drawn.
    "CREATE INDEX IF NOT EXISTS mamul_trash_seq ON mamul_trash (Id_seq)",
    "CREATE INDEX IF NOT EXISTS cust_trash_num ON cust_trash (Num)",
};

// Every statement here runs through one QSqlQuery, and the first refusal throws, so createAll
// stops at the failing statement and later ones are not run.
static void run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw DbError::fromEngine(q.lastError());
}

static void createTable(QSqlQuery &q, const Table &t, dialect::Engine engine)
{
    QStringList cols;
    // Each column's type text comes from dialect::declaration for this engine, so the same list
    // yields SQLite or PostgreSQL DDL.
    for (const Column &c : t.columns)
        cols << QStringLiteral("%1 %2").arg(QString::fromLatin1(c.name), dialect::declaration(c, engine));
    // IF NOT EXISTS leaves a table that is already there untouched, including any columns it
    // lacks.
    run(q, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))));
}

void createAll(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // The engine is decided once from the driver name and used for both the setup and every column
    // declaration.
    const dialect::Engine engine = engineOf(db);
    // Order matters: the setup statements come first and the indexes last, since each index, the
    // trash ones included, needs its table to exist.
    for (const QString &sql : dialect::setup(engine))
        run(q, sql);
    for (const Table &t : tables())
        createTable(q, t, engine);
    for (const char *sql : kIndexes)
        run(q, QString::fromLatin1(sql));
}

// Whether the index a "CREATE INDEX IF NOT EXISTS name ON ..." statement makes is there already.
static bool hasIndexOf(QSqlDatabase &db, const QString &statement)
{
    // Word 5 of the statement, counting from 0, is the index name: in 'CREATE INDEX IF NOT EXISTS
    // mamul_seq ON ...' that word is mamul_seq.
    const QString name = statement.section(QLatin1Char(' '), 5, 5);
    QSqlQuery q(db);
    // The index name goes in as a bound value to the dialect's counting statement.
    q.prepare(dialect::countIndexes(engineOf(db)));
    q.addBindValue(name);
    // A failed count throws rather than being read as no index.
    if (!q.exec() || !q.next())
        throw DbError::fromEngine(q.lastError());
    return q.value(0).toLongLong() > 0;
}

bool hasTable(QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(dialect::countTables(engineOf(db)));
    // The table name is bound as a value, never spliced into the SQL.
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        throw DbError::fromEngine(q.lastError());
    return q.value(0).toLongLong() > 0;
}

void createMissing(QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Only tables marked addedLater are created here; tables not so marked are neither checked nor
    // created.
    for (const Table &t : tables())
        if (t.addedLater && !hasTable(db, t.name))
            createTable(q, t, engineOf(db));
    // A folder made before an index was added gets it on its first writable opening (the matching
    // index on 100,000 listings takes about a second, once); a table the folder lacks is left alone.
    static const QRegularExpression onTable(QStringLiteral(" ON (\\w+) \\("));
    for (const char *sql : kIndexes) {
        const QString statement = QString::fromLatin1(sql);
        // The pattern takes the word between ' ON ' and ' (' as the table, so 'ON mamul_trash
        // (Id_seq)' yields mamul_trash.
        const QRegularExpressionMatch m = onTable.match(statement);
        // hasTable is asked before hasIndexOf, so the index lookup runs only for tables that are
        // present, and the statement runs only when the count finds no index of that name.
        if (m.hasMatch() && hasTable(db, m.captured(1)) && !hasIndexOf(db, statement))
            run(q, statement);
    }
}

} // namespace schema
