/*
 * Writes one listing row with a single insert: default column values, overridden or extended by
 * the caller's fields. addRequest is the same with the kind, the "매수임차" subdivision and the given
 * state.
 */
#include "support/listing_rows.h"

#include "data/data_module.h"
#include "support/scripted_env.h"

#include <QStringList>
#include <algorithm>

void addListing(qint64 id, const Fields &fields)
{
    Fields all = {
        {"Obj_kind", "아파트"},     {"Obj_kubun1", "매매"},       {"Obj_state", "일반"},    {"Add_city", "서울"},
        {"Add_district", "강남구"}, {"Add_town", "역삼동"},       {"Addr_number", "100-1"}, {"Bld_nme", "래미안"},
        {"Bld_degree", "101"},      {"Bld_layer", "5"},           {"Gnd_png", "34"},        {"Sales_amt", "50000"},
        {"Sales_person", "김영수"}, {"Insert_date", "2026-12-01"}};
    for (const auto &f : fields) {
        // Column names match without regard to case, so {"obj_state", "계약"} replaces the default
        // "일반"; a name with no default is appended.
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const auto &a) { return a.first.compare(f.first, Qt::CaseInsensitive) == 0; });
        if (it != all.end())
            it->second = f.second;
        else
            all << f;
    }
    QStringList columns{QStringLiteral("Id_seq")}, values{QString::number(id)};
    for (const auto &f : all) {
        columns << f.first;
        // Every value goes in as a quoted text literal, escaped by Tdm::quoted, whatever the
        // column's type.
        values << QLatin1Char('\'') + Tdm::quoted(f.second) + QLatin1Char('\'');
    }
    execSql(QStringLiteral("insert into mamul_table (%1) values (%2)")
                .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void addRequest(qint64 id, const QString &kind, const QString &state)
{
    addListing(id, {{"Obj_kind", kind}, {"Obj_kubun1", "매수임차"}, {"Obj_state", state}});
}
