#include "data/request_match.h"

#include "data/dialect.h"

#include <QStringList>
#include <functional>

namespace requestmatch {

namespace {

// A column of one side of the rule as the statement names it.
using Side = std::function<QString(const char *column)>;

QString quotedList(const QStringList &values)
{
    QStringList out;
    for (const QString &v : values)
        out << QLatin1Char('\'') + dialect::quoted(v) + QLatin1Char('\'');
    return out.join(QLatin1Char(','));
}

// A number column as a number: zero when it holds nothing, or text that is no number (an empty text
// compares above every number otherwise).
QString number(const Side &s, const char *column)
{
    return QStringLiteral("coalesce(%1, 0)").arg(dialect::asReal(s(column)));
}
QString text(const Side &s, const char *column)
{
    return QStringLiteral("coalesce(%1, '')").arg(s(column));
}

// The listing's amount that the request's amount bounds: the price of a sale, the deposit of a lease.
QString listingAmount(const Side &l)
{
    return QStringLiteral("(case when %1 = '임대' then %2 else %3 end)")
        .arg(l("Obj_kubun1"), number(l, "Warrenty_amt"), number(l, "Sales_amt"));
}

// The rule, over request `r` and listing `l`.
QString rule(const Side &r, const Side &l, const Rule &rule)
{
    QStringList c;
    c << QStringLiteral("%1 = '매수임차'").arg(r("Obj_kubun1"));
    c << QStringLiteral("%1 in ('일반','추천','급매')").arg(l("Obj_state"));
    // The deal: what a request looks for (nothing for an owner's offer). Written as an equality so
    // that the engine reads only the listings of that deal.
    c << QStringLiteral("%1 = (case when %2 in ('매수','교환') then '매매' when %2 = '임차' then '임대' end)")
             .arg(l("Obj_kubun1"), r("Obj_kind"));
    // The kind: a type the table names matches only its kinds.
    QStringList types, byType;
    for (auto it = rule.kinds.cbegin(); it != rule.kinds.cend(); ++it) {
        types << it.key();
        byType << QStringLiteral("(%1 = '%2' and %3 in (%4))")
                      .arg(r("Obj_kubun3"), dialect::quoted(it.key()), l("Obj_kind"), quotedList(it.value()));
    }
    if (!types.isEmpty()) {
        types.sort();
        byType.sort();
        c << QStringLiteral("(%1 not in (%2) or %3)")
                 .arg(text(r, "Obj_kubun3"), quotedList(types), byType.join(" or "));
    }
    // The address, as far as the request fills it. The city is a range (the request's city, or every
    // city when it names none) so that the engine reads only the listings of that city.
    c << QStringLiteral(
             "%1 between (case when %2 = '' then '' else %3 end) and (case when %2 = '' then %4 else %3 end)")
             .arg(l("Add_city"), text(r, "Add_city"), r("Add_city"), dialect::highestText());
    c << QStringLiteral("(%1 = '' or %2 = '' or (%3 = %4 and (%5 = '' or %6 = %7)))")
             .arg(text(r, "Add_city"), text(r, "Add_district"), l("Add_district"), r("Add_district"),
                  text(r, "Add_town"), l("Add_town"), r("Add_town"));
    // The amount, with the tolerance, in whole numbers: price × 100 ≤ asked × (100 + tolerance).
    c << QStringLiteral("(%1 <= 0 or %2 * 100 <= %1 * %3)")
             .arg(number(r, "Sales_amt"), listingAmount(l))
             .arg(100 + qMax(0, rule.tolerancePercent));
    // Areas and rooms: at least what is asked.
    for (const char *area : {"Gnd_png", "Gnd_area"})
        c << QStringLiteral("(%1 <= 0 or %2 >= %1)").arg(number(r, area), number(l, area));
    c << QStringLiteral("(%1 <= 0 or %2 >= %1)")
             .arg(dialect::asInteger(text(r, "Room_num")), dialect::asInteger(text(l, "Room_num")));
    return c.join(QStringLiteral("\n and "));
}

// Closest first: the address levels both share, then the distance between the amounts.
QString order(const Side &r, const Side &l)
{
    const QString city = QStringLiteral("%1 = %2").arg(l("Add_city"), r("Add_city"));
    const QString district = QStringLiteral("%1 = %2").arg(l("Add_district"), r("Add_district"));
    const QString town = QStringLiteral("%1 = %2").arg(l("Add_town"), r("Add_town"));
    return QStringLiteral(" order by (case when %1 then 1 + (case when %2 then 1 + (case when %3 then 1 else 0 end) "
                          "else 0 end) else 0 end) desc, abs(%4 - %5)")
        .arg(city, district, town, number(r, "Sales_amt"), listingAmount(l));
}

const char *const kRuleColumns[] = {"Obj_kind", "Obj_kubun1", "Obj_kubun3",   "Obj_state", "Add_city", "Add_district",
                                    "Add_town", "Sales_amt",  "Warrenty_amt", "Gnd_png",   "Gnd_area", "Room_num"};

} // namespace

QString listingDealFor(const QString &requestDeal)
{
    if (requestDeal == u"매수" || requestDeal == u"교환")
        return QStringLiteral("매매");
    if (requestDeal == u"임차")
        return QStringLiteral("임대");
    return QString();
}

QString statement(Direction direction, qint64 id, const Rule &r, const QString &columns)
{
    // The row `id` is read once, its columns renamed so that the rows listed keep their bare names.
    QStringList picked;
    for (const char *column : kRuleColumns)
        picked << QStringLiteral("%1 as f_%1").arg(QString::fromLatin1(column));
    const Side fixed = [](const char *column) { return QStringLiteral("f.f_") + QString::fromLatin1(column); };
    const Side listed = [](const char *column) { return QStringLiteral("m.") + QString::fromLatin1(column); };
    const bool forRequest = direction == Direction::ListingsForRequest;
    const Side &request = forRequest ? fixed : listed;
    const Side &listing = forRequest ? listed : fixed;
    // The one row is read first (a cross join keeps that order), then the rows that fit it.
    return QStringLiteral("select %1\nfrom (select %2 from mamul_table.db where Id_seq = %3) f\n"
                          " cross join mamul_table.db m\n"
                          "where %4\n%5, m.Id_seq desc")
        .arg(columns.trimmed() == QLatin1String("*") ? QStringLiteral("m.*") : columns.trimmed(),
             picked.join(QStringLiteral(", ")), QString::number(id), rule(request, listing, r),
             order(request, listing));
}

} // namespace requestmatch
