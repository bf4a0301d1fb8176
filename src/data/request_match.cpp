#include "data/request_match.h"

#include "data/dialect.h"
#include "data/units.h"

#include <QStringList>
#include <algorithm>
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
// True when the listing's kind is one of `kinds` (never for an empty list).
QString kindIn(const Side &l, const QStringList &kinds)
{
    return kinds.isEmpty() ? QStringLiteral("1 = 0")
                           : QStringLiteral("%1 in (%2)").arg(text(l, "Obj_kind"), quotedList(kinds));
}

// The listing's amount that the request's amount bounds: the price of a sale, the deposit of a lease.
QString listingAmount(const Side &l)
{
    return QStringLiteral("(case when %1 = '임대' then %2 else %3 end)")
        .arg(l("Obj_kubun1"), number(l, "Warrenty_amt"), number(l, "Sales_amt"));
}

// One condition of the rule: what a fitting pair satisfies, and what a row that does not is told it
// misses (an SQL text expression).
struct Criterion {
    QString fits;
    QString miss;
};

// What any row on the other side must be: a request and an active listing of the deal it seeks, of
// a kind its type names.
QStringList hard(const Side &r, const Side &l, const Rule &rule)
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
    return c;
}

// The city, as the fitting rows are bound by it: a range (the request's city, or every city when it
// names none) so that the engine reads only the listings of that city.
QString cityRange(const Side &r, const Side &l)
{
    return QStringLiteral(
               "%1 between (case when %2 = '' then '' else %3 end) and (case when %2 = '' then %4 else %3 end)")
        .arg(l("Add_city"), text(r, "Add_city"), r("Add_city"), dialect::highestText());
}

// What a row may miss and still be shown when nothing fits.
QList<Criterion> soft(const Side &r, const Side &l, const Rule &rule)
{
    QList<Criterion> c;
    // The city, when the request names one.
    const QString sameCity = QStringLiteral("%1 = %2").arg(text(l, "Add_city"), text(r, "Add_city"));
    c << Criterion{QStringLiteral("(%1 = '' or %2)").arg(text(r, "Add_city"), sameCity),
                   QStringLiteral("'다른 시/도'")};
    // The district, when the request names its city and district (another city says it already).
    c << Criterion{QStringLiteral("(%1 = '' or %2 = '' or not (%3) or %4 = %2)")
                       .arg(text(r, "Add_city"), text(r, "Add_district"), sameCity, text(l, "Add_district")),
                   QStringLiteral("'다른 구'")};
    // The town only ranks, unless the request asks for that town alone.
    c << Criterion{QStringLiteral("(%1 <> 'YES' or %2 = '' or %3 = '' or %4 = '' or not (%5) or %6 = %4)")
                       .arg(text(r, kTownOnlyColumn), text(r, "Add_city"), text(r, "Add_district"), text(r, "Add_town"),
                            sameCity, text(l, "Add_town")),
                   QStringLiteral("'다른 동'")};
    // The amount, with the tolerance, in whole numbers: price × 100 ≤ asked × (100 + tolerance). A row
    // over it is told by how many per cent (rounded up) it is over the amount asked.
    const QString asked = number(r, "Sales_amt");
    const QString over = QStringLiteral("(%1 * 100.0 / %2 - 100)").arg(listingAmount(l), asked);
    const QString whole = dialect::asInteger(over);
    c << Criterion{QStringLiteral("(%1 <= 0 or %2 * 100 <= %1 * %3)")
                       .arg(asked, listingAmount(l))
                       .arg(100 + qMax(0, rule.tolerancePercent)),
                   QStringLiteral("(case when %1 = '임대' then '보증금 ' else '가격 ' end) || "
                                  "(case when %2 > %3 then %3 + 1 else %3 end) || '% 초과'")
                       .arg(l("Obj_kubun1"), over, whole)};
    // Areas, each on the kinds that go by it.
    c << Criterion{
        QStringLiteral("(%1 <= 0 or %2 or %3 >= %1)")
            .arg(number(r, "Gnd_png"), kindIn(l, rule.buildingKinds), number(l, "Gnd_png")),
        QStringLiteral("(case when %1 then '대지 부족' else '평형 부족' end)").arg(kindIn(l, rule.landKinds))};
    c << Criterion{
        QStringLiteral("(%1 <= 0 or %2 or %3 >= %1)")
            .arg(number(r, "Gnd_area"), kindIn(l, rule.landKinds), number(l, "Gnd_area")),
        QStringLiteral("(case when %1 then '건평 부족' else '전용 부족' end)").arg(kindIn(l, rule.buildingKinds))};
    // Rooms: at least what is asked.
    c << Criterion{QStringLiteral("(%1 <= 0 or %2 >= %1)")
                       .arg(dialect::asInteger(text(r, "Room_num")), dialect::asInteger(text(l, "Room_num"))),
                   QStringLiteral("'방 부족'")};
    return c;
}

// "다른 구, 가격 12% 초과": the misses of the criteria a row does not fit.
QString missText(const QList<Criterion> &criteria)
{
    QStringList parts;
    for (const Criterion &c : criteria)
        parts << QStringLiteral("(case when %1 then '' else ', ' || %2 end)").arg(c.fits, c.miss);
    return QStringLiteral("substr(%1, 3)").arg(parts.join(QStringLiteral(" || ")));
}

QString missCount(const QList<Criterion> &criteria)
{
    QStringList parts;
    for (const Criterion &c : criteria)
        parts << QStringLiteral("(case when %1 then 0 else 1 end)").arg(c.fits);
    return QLatin1Char('(') + parts.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

// Closest first: the address levels both share, then the distance between the amounts.
QString closeness(const Side &r, const Side &l)
{
    const QString city = QStringLiteral("%1 = %2").arg(l("Add_city"), r("Add_city"));
    const QString district = QStringLiteral("%1 = %2").arg(l("Add_district"), r("Add_district"));
    const QString town = QStringLiteral("%1 = %2").arg(l("Add_town"), r("Add_town"));
    return QStringLiteral("(case when %1 then 1 + (case when %2 then 1 + (case when %3 then 1 else 0 end) "
                          "else 0 end) else 0 end) desc, abs(%4 - %5)")
        .arg(city, district, town, number(r, "Sales_amt"), listingAmount(l));
}

const char *const kRuleColumns[] = {"Obj_kind",     "Obj_kubun1", "Obj_kubun3",    "Obj_state", "Add_city",
                                    "Add_district", "Add_town",   kTownOnlyColumn, "Sales_amt", "Warrenty_amt",
                                    "Gnd_png",      "Gnd_area",   "Room_num"};

enum class Rows { Fitting, NearInCity, NearAnywhere };

QString build(Direction direction, qint64 id, const Rule &r, const QString &columns, Rows rows)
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
    const QList<Criterion> misses = soft(request, listing, r);
    QStringList where = hard(request, listing, r);
    QString order;
    QString missColumn;
    QString limit;
    if (rows == Rows::Fitting) {
        where << cityRange(request, listing);
        for (const Criterion &c : misses)
            where << c.fits;
        order = closeness(request, listing);
        missColumn = QStringLiteral("''");
    } else {
        // Every row misses something (nothing fits when these are asked for); those of the city the
        // engine finds through its index.
        if (rows == Rows::NearInCity)
            where << cityRange(request, listing);
        order = missCount(misses) + QStringLiteral(", ") + closeness(request, listing);
        missColumn = missText(misses);
        limit = QStringLiteral(" limit %1").arg(kNearRows);
    }
    // The one row is read first (a cross join keeps that order), then the rows on the other side.
    return QStringLiteral("select %1, %2 as %3\nfrom (select %4 from mamul_table.db where Id_seq = %5) f\n"
                          " cross join mamul_table.db m\n"
                          "where %6\n order by %7, m.Id_seq desc%8")
        .arg(columns.trimmed() == QLatin1String("*") ? QStringLiteral("m.*") : columns.trimmed(), missColumn,
             kMissColumn, picked.join(QStringLiteral(", ")), QString::number(id), where.join(QStringLiteral("\n and ")),
             order, limit);
}

QString area(double pyeong)
{
    return units::pyeongText(pyeong) + QStringLiteral("평");
}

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
    return build(direction, id, r, columns, Rows::Fitting);
}

QString nearStatement(Direction direction, qint64 id, const Rule &r, const QString &columns, Reach reach)
{
    return build(direction, id, r, columns, reach == Reach::RequestCity ? Rows::NearInCity : Rows::NearAnywhere);
}

QString criteria(const mamulRecord &row, const Rule &rule)
{
    auto at = [&row](const char *column) { return row[QString::fromLatin1(column)].trimmed(); };
    auto amount = [](const QString &stored) {
        const qint64 manwon = stored.toLongLong();
        return manwon > 0 ? units::koreanAmount(manwon) : QString();
    };
    QStringList parts;
    const QString city = at("Add_city"), district = at("Add_district"), town = at("Add_town");
    if (at("Obj_kubun1") != u"매수임차") {
        // A listing: what it offers.
        parts << QStringList{city, district, town}.join(QLatin1Char(' ')).simplified();
        parts << at("Obj_kind") << at("Obj_kubun1");
        const QString price = amount(at("Obj_kubun1") == u"임대" ? at("Warrenty_amt") : at("Sales_amt"));
        if (!price.isEmpty())
            parts << price;
        parts.removeAll(QString());
        return parts.join(QStringLiteral(" · "));
    }
    // A request: the place as it bounds and ranks, the kind, the deal sought and the bounds it fills.
    if (city.isEmpty())
        parts << QStringLiteral("지역 무관");
    else if (district.isEmpty())
        parts << city + QStringLiteral(" 전체");
    else if (town.isEmpty())
        parts << city + QLatin1Char(' ') + district;
    else if (at(kTownOnlyColumn) == QLatin1String("YES"))
        parts << QStringLiteral("%1 %2 %3만").arg(city, district, town);
    else
        parts << QStringLiteral("%1 %2 (%3 우선)").arg(city, district, town);
    const QString type = at("Obj_kubun3");
    parts << (type.isEmpty() ? QStringLiteral("종류 무관") : type);
    const QString deal = listingDealFor(at("Obj_kind"));
    parts << (deal.isEmpty() ? at("Obj_kind") : deal);
    if (const QString asked = amount(at("Sales_amt")); !asked.isEmpty())
        parts << QStringLiteral("%1%2 +%3%까지")
                     .arg(deal == u"임대" ? QStringLiteral("보증금 ") : QString(), asked)
                     .arg(qMax(0, rule.tolerancePercent));
    // The areas by the kinds the type means: land by 대지, buildings by 건평, the rest by 평형 and 전용.
    const QStringList kinds = rule.kinds.value(type);
    auto all = [&kinds](const QStringList &of) {
        return !kinds.isEmpty() &&
               std::all_of(kinds.begin(), kinds.end(), [&of](const QString &k) { return of.contains(k); });
    };
    auto none = [&kinds](const QStringList &of) {
        return !kinds.isEmpty() &&
               std::none_of(kinds.begin(), kinds.end(), [&of](const QString &k) { return of.contains(k); });
    };
    const bool land = all(rule.landKinds), building = all(rule.buildingKinds);
    const bool unit = none(rule.landKinds) && none(rule.buildingKinds);
    const double first = at("Gnd_png").toDouble(), second = at("Gnd_area").toDouble();
    if (first > 0 && !building)
        parts << QStringLiteral("%1%2 이상")
                     .arg(land   ? QStringLiteral("대지 ")
                          : unit ? QString()
                                 : QStringLiteral("대지/평형 "),
                          area(first));
    if (second > 0 && !land)
        parts << QStringLiteral("%1 %2 이상")
                     .arg(building ? QStringLiteral("건평")
                          : unit   ? QStringLiteral("전용")
                                   : QStringLiteral("건평/전용"),
                          area(second));
    if (const int rooms = at("Room_num").toInt(); rooms > 0)
        parts << QStringLiteral("방 %1개 이상").arg(rooms);
    return parts.join(QStringLiteral(" · "));
}

} // namespace requestmatch
