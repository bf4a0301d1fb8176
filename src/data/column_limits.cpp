/*
 * Answers how many code page 949 bytes a text column may hold, for every table of the schema. The
 * limit starts from the column's width; for the listing table, a fixed per-name input table
 * replaces that width, except for the picture-path columns. inputLimits builds that name-to-bytes
 * table once, and columnLimits folds it into one table's text columns. maxBytes caches the result
 * for every table, keyed by lower-cased names. typedBytes falls back to the input table for
 * listing columns that hold no text, and tooLong turns a limit into the user's message.
 */
#include "data/column_limits.h"

#include "data/cp949.h"
#include "data/schema.h"

#include <QHash>

namespace limits {

namespace {

const QHash<QString, int> &inputLimits()
{
    // Built on the first call only, as a function-local static. Keys keep their exact case, so any
    // lookup in this table is case-sensitive.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> h;
        auto put = [&h](int n, std::initializer_list<const char *> names) {
            for (const char *c : names)
                h.insert(QString::fromLatin1(c), n);
        };
        put(3, {"Bld_layer", "Bld_hi_layer", "Bld_lo_layer"});
        put(5, {"Bld_num", "House_num", "Room_num", "Bath_num", "Living_num", "Bld_month", "Bld_hi_home"});
        put(7, {"Zip_code", "N1"});
        put(10, {"Obj_kubun1",  "Obj_kubun2",    "Obj_kubun3",   "Add_city",     "Layer_kubun", "Gnd_png",
                 "Gnd_area",    "Gnd_gnd",       "Move_to_date", "House_direct", "Bld_year",    "Sales_person",
                 "Lent_person", "Estate_rep",    "Update_date",  "Insert_date",  "Obj_state",   "State_date",
                 "Cont_date",   "Cont_end_date", "Com_val",      "Id_id",        "Id_group",    "Id_secret"});
        put(12, {"Bld_degree", "Monthly_amt", "Premium_amt"});
        put(15, {"Sales_amt",   "Move_into_amt",  "Land_amt",   "Warrenty_amt",
                 "Pyeong_amt",  "Official_amt",   "Divide_amt", "Divide_pi_amt",
                 "Payment_amt", "Nonpayment_amt", "Sales_pnum", "Sales_cnum",
                 "Sales_onum",  "Lent_pnum",      "Lent_cnum",  "Lent_onum",
                 "Estate_pnum", "Estate_cnum",    "c1",         "c2",
                 "c3"});
        put(20, {"Obj_kind", "Add_district", "Add_town", "Add_degree"});
        put(30, {"Dosi", "Gimok", "Hire_gbn"});
        put(50, {"Add_village_nme", "Add_detail", "Add_etc", "Bld_nme", "Youngdo", "C_youngdo", "Etc_youngdo",
                 "Bld_company", "Heat_type", "Bld_structure", "Trafic_info", "Pic_pic1", "Pic_pic2", "Pic_pic3",
                 "Pic_pic4", "Estate_nme", "Homepage", "E_mail"});
        put(60, {"Addr_number"});
        put(100, {"Add_address", "Bld_etc", "Oth_amt", "Etc_etc1", "Etc_etc2"});
        put(200, {"Open_title", "Close_title", "C16"});
        put(240, {"Spec"});
        return h;
    }();
    return table;
}

// Per table, the lower-cased column name → its limit.
QHash<QString, int> columnLimits(const schema::Table &t)
{
    // The listing table is recognised by its name, in any case.
    const bool listings = t.name.compare(QLatin1String("mamul_table"), Qt::CaseInsensitive) == 0;
    QHash<QString, int> out;
    for (const schema::Column &c : t.columns) {
        // Only text columns get an entry, so maxBytes gives 0 for every other column.
        if (c.type != schema::Type::Text)
            continue;
        const QString name = QString::fromLatin1(c.name);
        int bytes = c.width;
        // The windows hold a listing's text to less than its column keeps; picture paths are named by
        // the program, not typed, and keep the column's width.
        if (listings && !name.startsWith(QLatin1String("Pic_pic"), Qt::CaseInsensitive)) {
            // The lookup uses the schema's own spelling of the name and is exact. A non-zero input
            // limit replaces the width even when it is larger than the width.
            const int input = inputLimits().value(name, 0);
            if (input > 0)
                bytes = input;
        }
        // The key is lower-cased so that maxBytes can match a column name given in any case.
        out.insert(name.toLower(), bytes);
    }
    return out;
}

} // namespace

int inputLimit(const QString &name)
{
    return inputLimits().value(name, 0);
}

int maxBytes(const QString &table, const QString &column)
{
    // The cache is filled once, from schema::tables(), on the first call.
    static const QHash<QString, QHash<QString, int>> all = [] {
        QHash<QString, QHash<QString, int>> h;
        for (const schema::Table &t : schema::tables())
            h.insert(t.name.toLower(), columnLimits(t));
        return h;
    }();
    QString t = table.toLower();
    // A ".db" suffix is dropped, so "Mamul_Table.DB" finds the same entry as "mamul_table", the
    // form the customer queries use.
    if (t.endsWith(QLatin1String(".db")))
        t.chop(3);
    // An unknown table or column gives an empty hash or a missing key, so the result is 0.
    return all.value(t).value(column.toLower(), 0);
}

int typedBytes(const QString &table, const QString &column)
{
    if (const int stored = maxBytes(table, column); stored > 0)
        return stored;
    // This is a prefix test, so "mamul_table.db" also reaches the input table.
    if (!table.startsWith(QLatin1String("mamul_table"), Qt::CaseInsensitive))
        return 0;
    // A lower-cased copy of the input table lets columns that maxBytes gives 0 for still find
    // their typed length in any case.
    static const QHash<QString, int> lower = [] {
        QHash<QString, int> h;
        for (auto it = inputLimits().cbegin(); it != inputLimits().cend(); ++it)
            h.insert(it.key().toLower(), it.value());
        return h;
    }();
    return lower.value(column.toLower(), 0);
}

QString describe(int bytes)
{
    // Half the bytes are shown as Korean characters, using integer division: 30 gives 15 and 30,
    // and 31 gives 15 and 31.
    return QStringLiteral("최대 한글 %1자 또는 영문 %2자").arg(bytes / 2).arg(bytes);
}

QString tooLong(const QString &caption, const QString &value, int bytes)
{
    // A limit of 0 or below means there is no limit. For example, "가나다" counts 6 bytes, so it
    // passes with a limit of 6 and fails with a limit of 5.
    if (bytes <= 0 || cp949::length(value) <= bytes)
        return QString();
    return QStringLiteral("[%1]이(가) 너무 깁니다 (%2).").arg(caption, describe(bytes));
}

} // namespace limits
