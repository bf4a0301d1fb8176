// Matching requests and listings: one request against one listing for every rule of the match
// (deals, kinds, address, amount with its tolerance, areas, rooms, states), each case read both
// ways round, and the order of several matches.
#include "catalogue/request_kinds.h"
#include "data/request_match.h"
#include "data/sql_query.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QTest>

namespace {

using Fields = QVariantMap;

// Builds one insert into mamul_table from the id and the map's fields. The columns and the values
// are filled in the same pass over the map, so each value stays paired with its column. Each value
// goes between single quotes after Tdm::quoted, so a field such as "창고'" still has to form a
// usable statement.
void insertRow(qint64 id, const Fields &fields)
{
    // Id_seq goes first in both lists, so the test chooses the row number instead of letting the
    // table draw one.
    QStringList columns{QStringLiteral("Id_seq")}, values{QString::number(id)};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        columns << it.key();
        // A server keeps no text in a number column: an amount left empty is stored as nothing.
        if (engines::onServer() && it.value().toString().isEmpty() && it.key().endsWith(QLatin1String("_amt")))
            values << QStringLiteral("null");
        else
            values << QLatin1Char('\'') + Tdm::quoted(it.value().toString()) + QLatin1Char('\'');
    }
    // Column names come from the map keys as they stand, so a misspelt key makes the statement
    // fail rather than being skipped.
    execSql(QStringLiteral("insert into mamul_table (%1) values (%2)")
                .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

// Returns base with each key of over added or replacing its value. Base is taken by value, so
// kRequest and kListing stay as declared. For example, merged(kListing, {{"Sales_amt", "55000"}})
// keeps the listing's address and kind and changes only the price.
Fields merged(Fields base, const Fields &over)
{
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A buyer of an apartment in 역삼동 for 5억, and an apartment for sale there at that price.
const Fields kRequest = {{"Obj_kubun1", "매수임차"}, {"Obj_kind", "매수"},  {"Obj_kubun3", "아파트"},
                         {"Obj_state", "보통"},      {"Add_city", "서울"},  {"Add_district", "강남구"},
                         {"Add_town", "역삼동"},     {"Sales_amt", "50000"}};
// A listing keeps its deal in Obj_kubun1 and its kind in Obj_kind. The request above keeps its
// deal in Obj_kind and its kind in Obj_kubun3, so the two sides compare different columns.
const Fields kListing = {{"Obj_kubun1", "매매"}, {"Obj_kind", "아파트"},     {"Obj_state", "일반"},
                         {"Add_city", "서울"},   {"Add_district", "강남구"}, {"Add_town", "역삼동"},
                         {"Sales_amt", "50000"}};

// Runs the statement requestmatch::statement builds for row id in one direction. It returns the
// Id_seq of each result row in the order the statement gives them, so callers can check the
// ranking as well as which rows come back.
QList<qint64> matches(requestmatch::Direction direction, qint64 id, const requestmatch::Rule &rule)
{
    SqlQuery q(QStringLiteral("match"));
    q.setSql(requestmatch::statement(direction, id, rule, QStringLiteral("Id_seq")));
    q.open();
    QList<qint64> out;
    // Reads until eof, so a statement with no rows returns an empty list and never reads a field.
    for (; !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("Id_seq")).asInteger();
    q.close();
    return out;
}

} // namespace

class TestRequestMatch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test runs every test once for each global row that engines::addRows adds.
    void initTestCase_data() { engines::addRows(); }

    // Each test gets a fresh environment and data folder, so the ids that insertRow chooses never
    // clash with an earlier test's rows.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    // The kind table maps a request's kind to the listing kinds it takes. 아파트 takes only itself,
    // and each of the three villa names takes the same three listing kinds.
    void kindTableLoads()
    {
        // The error is checked first, so a failure prints the loader's own message before any
        // lookup is tried.
        QVERIFY2(catalogue::requestKindsError().isEmpty(), qPrintable(catalogue::requestKindsError()));
        const requestmatch::KindTable &kinds = catalogue::requestKinds();
        QCOMPARE(kinds.value(QStringLiteral("아파트")), QStringList{QStringLiteral("아파트")});
        for (const char *villa : {"빌라", "다세대", "연립주택"})
            QCOMPARE(kinds.value(QString::fromUtf8(villa)),
                     (QStringList{QStringLiteral("빌라"), QStringLiteral("다세대"), QStringLiteral("연립")}));
        // 기타 has no entry; the data row "기타 takes any kind" shows that a kind missing from the
        // table puts no bound on the listing's kind.
        QVERIFY(!kinds.contains(QStringLiteral("기타")));
    }

    // request and listing are overrides merged onto kRequest and kListing. tolerance is the
    // percent allowed over the amount asked, and fits says whether each side finds the other.
    void requestAgainstListing_data()
    {
        QTest::addColumn<Fields>("request");
        QTest::addColumn<Fields>("listing");
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<bool>("fits");

        // The base pair must fit on its own, so every other row tests only what its override
        // changes.
        QTest::newRow("alike") << Fields{} << Fields{} << 10 << true;
        // Deals.
        QTest::newRow("교환 takes a sale") << Fields{{"Obj_kind", "교환"}} << Fields{} << 10 << true;
        // The base request seeks 매수, so a listing whose deal is 임대 is left out even when its
        // deposit equals the amount asked.
        QTest::newRow("매수 never takes a lease")
            << Fields{} << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "50000"}} << 10 << false;
        QTest::newRow("임차 takes a lease")
            << Fields{{"Obj_kind", "임차"}} << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "50000"}} << 10 << true;
        QTest::newRow("임차 never takes a sale") << Fields{{"Obj_kind", "임차"}} << Fields{} << 10 << false;
        QTest::newRow("교환 never takes a lease")
            << Fields{{"Obj_kind", "교환"}} << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "50000"}} << 10 << false;
        // An offer stored as a request seeks no listing deal, which agrees with seekingDeals
        // giving 매매 and 임대 an empty listingDeal.
        QTest::newRow("매매 offer looks for nothing") << Fields{{"Obj_kind", "매매"}} << Fields{} << 10 << false;
        QTest::newRow("임대 offer looks for nothing")
            << Fields{{"Obj_kind", "임대"}} << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "50000"}} << 10 << false;
        // With Obj_kubun1 set to 매매, row 1 is a listing, so neither direction finds a request to
        // pair with.
        QTest::newRow("a listing row is not a request") << Fields{{"Obj_kubun1", "매매"}} << Fields{} << 10 << false;
        // Amount and tolerance.
        QTest::newRow("10% over, at the edge") << Fields{} << Fields{{"Sales_amt", "55000"}} << 10 << true;
        // 55000 is exactly 50000 plus 10%, and the row above fits at that amount, so the bound is
        // inclusive; one unit more is refused.
        QTest::newRow("10% over, one past") << Fields{} << Fields{{"Sales_amt", "55001"}} << 10 << false;
        QTest::newRow("no tolerance, at the amount") << Fields{} << Fields{} << 0 << true;
        // With a tolerance of 0 the amount asked is itself the cap, still inclusive.
        QTest::newRow("no tolerance, one past") << Fields{} << Fields{{"Sales_amt", "50001"}} << 0 << false;
        QTest::newRow("20% over") << Fields{} << Fields{{"Sales_amt", "60000"}} << 20 << true;
        // Only an amount over the one asked is bounded; a far cheaper listing still fits.
        QTest::newRow("cheaper") << Fields{} << Fields{{"Sales_amt", "1000"}} << 10 << true;
        // An empty amount asked puts no bound on the price.
        QTest::newRow("no amount asked") << Fields{{"Sales_amt", ""}} << Fields{{"Sales_amt", "999999"}} << 10 << true;
        // For 임차 the amount asked is compared with the listing's Warrenty_amt, not its Sales_amt.
        // Here 11000 is 10000 plus 10%, and the Sales_amt of 90000 is ignored.
        QTest::newRow("deposit at the edge")
            << Fields{{"Obj_kind", "임차"}, {"Sales_amt", "10000"}}
            << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "11000"}, {"Sales_amt", "90000"}} << 10 << true;
        QTest::newRow("deposit one past") << Fields{{"Obj_kind", "임차"}, {"Sales_amt", "10000"}}
                                          << Fields{{"Obj_kubun1", "임대"}, {"Warrenty_amt", "11001"}} << 10 << false;
        // Address, as far as the request fills it.
        QTest::newRow("no address asked") << Fields{{"Add_city", ""}, {"Add_district", ""}, {"Add_town", ""}}
                                          << Fields{{"Add_city", "부산"}, {"Add_district", "해운대구"}} << 10 << true;
        // With only the city asked, any district and town in that city fit.
        QTest::newRow("city only, same city")
            << Fields{{"Add_district", ""}, {"Add_town", ""}}
            << Fields{{"Add_district", "서초구"}, {"Add_town", "방배동"}} << 10 << true;
        QTest::newRow("city only, other city")
            << Fields{{"Add_district", ""}, {"Add_town", ""}} << Fields{{"Add_city", "부산"}} << 10 << false;
        // With the district asked and no town, another town in the same district fits.
        QTest::newRow("district, other town")
            << Fields{{"Add_town", ""}} << Fields{{"Add_town", "삼성동"}} << 10 << true;
        QTest::newRow("district, other district")
            << Fields{{"Add_town", ""}} << Fields{{"Add_district", "서초구"}} << 10 << false;
        // The town ranks; only a request for that town alone leaves the others out.
        QTest::newRow("other town") << Fields{{"Add_etc", "YES"}} << Fields{{"Add_town", "삼성동"}} << 10 << false;
        // Without Add_etc set to YES, another town in the district still fits and ranks after the
        // request's own town (see townRanksFirst).
        QTest::newRow("other town, ranked after") << Fields{} << Fields{{"Add_town", "삼성동"}} << 10 << true;
        QTest::newRow("이 동만, its own town") << Fields{{"Add_etc", "YES"}} << Fields{} << 10 << true;
        // Add_etc YES with no town asked has nothing to narrow, so another town still fits.
        QTest::newRow("이 동만 without a town asked")
            << Fields{{"Add_etc", "YES"}, {"Add_town", ""}} << Fields{{"Add_town", "삼성동"}} << 10 << true;
        // Without a district only the city bounds the address, so another district and town fit.
        QTest::newRow("no district: the whole city")
            << Fields{{"Add_district", ""}} << Fields{{"Add_district", "서초구"}, {"Add_town", "방배동"}} << 10 << true;
        // Without a city the district asked is not used, so a listing in 부산 해운대구 still fits a
        // request naming 강남구.
        QTest::newRow("no city: the district alone does not count")
            << Fields{{"Add_city", ""}} << Fields{{"Add_city", "부산"}, {"Add_district", "해운대구"}} << 10 << true;
        // Kinds.
        QTest::newRow("빌라 takes 다세대")
            << Fields{{"Obj_kubun3", "빌라"}} << Fields{{"Obj_kind", "다세대"}} << 10 << true;
        // 연립주택 takes 연립 through the kind table, not by matching the names as text.
        QTest::newRow("연립주택 takes 연립")
            << Fields{{"Obj_kubun3", "연립주택"}} << Fields{{"Obj_kind", "연립"}} << 10 << true;
        QTest::newRow("빌라 never takes 아파트") << Fields{{"Obj_kubun3", "빌라"}} << Fields{} << 10 << false;
        // 오피스텔 is not among the kinds 아파트 takes.
        QTest::newRow("아파트 never takes 오피스텔") << Fields{} << Fields{{"Obj_kind", "오피스텔"}} << 10 << false;
        QTest::newRow("원룸") << Fields{{"Obj_kubun3", "원룸"}} << Fields{{"Obj_kind", "원룸"}} << 10 << true;
        // Kinds compare as whole names: 상가 does not take 상가주택, although one name begins with the
        // other.
        QTest::newRow("상가 never takes 상가주택")
            << Fields{{"Obj_kubun3", "상가"}} << Fields{{"Obj_kind", "상가주택"}} << 10 << false;
        QTest::newRow("기타 takes any kind")
            << Fields{{"Obj_kubun3", "기타"}} << Fields{{"Obj_kind", "토지"}} << 10 << true;
        // An empty request kind, like 기타 above, leaves the listing's kind open.
        QTest::newRow("no type takes any kind")
            << Fields{{"Obj_kubun3", ""}} << Fields{{"Obj_kind", "공장"}} << 10 << true;
        // The trailing quote checks that free text is read as a value; its kind has no table
        // entry, so any listing kind fits.
        QTest::newRow("free text takes any kind")
            << Fields{{"Obj_kubun3", "창고'"}} << Fields{{"Obj_kind", "상가"}} << 10 << true;
        // States.
        QTest::newRow("추천") << Fields{} << Fields{{"Obj_state", "추천"}} << 10 << true;
        // 추천 and 급매 listings fit, like the base state 일반; 계약, 보류 and 삭제 are left out.
        QTest::newRow("급매") << Fields{} << Fields{{"Obj_state", "급매"}} << 10 << true;
        QTest::newRow("계약") << Fields{} << Fields{{"Obj_state", "계약"}} << 10 << false;
        QTest::newRow("보류") << Fields{} << Fields{{"Obj_state", "보류"}} << 10 << false;
        QTest::newRow("삭제") << Fields{} << Fields{{"Obj_state", "삭제"}} << 10 << false;
        // Areas and rooms, when asked.
        QTest::newRow("land area at least") << Fields{{"Gnd_png", "30"}} << Fields{{"Gnd_png", "30"}} << 10 << true;
        // Land area compares as a number: 29.5 is short of 30.
        QTest::newRow("land area short") << Fields{{"Gnd_png", "30"}} << Fields{{"Gnd_png", "29.5"}} << 10 << false;
        QTest::newRow("floor area larger") << Fields{{"Gnd_area", "20"}} << Fields{{"Gnd_area", "25"}} << 10 << true;
        // A listing with no floor area fails a request that asks for one.
        QTest::newRow("floor area unknown") << Fields{{"Gnd_area", "20"}} << Fields{} << 10 << false;
        QTest::newRow("rooms equal") << Fields{{"Room_num", "3"}} << Fields{{"Room_num", "3"}} << 10 << true;
        // Rooms compare as numbers; as text "10" would sort before "3" and fail.
        QTest::newRow("rooms as numbers, 10 ≥ 3")
            << Fields{{"Room_num", "3"}} << Fields{{"Room_num", "10"}} << 10 << true;
        QTest::newRow("rooms fewer") << Fields{{"Room_num", "3"}} << Fields{{"Room_num", "2"}} << 10 << false;
        // An empty room count asked puts no bound on rooms.
        QTest::newRow("no rooms asked") << Fields{{"Room_num", ""}} << Fields{{"Room_num", "1"}} << 10 << true;
        // Each area bound on the kinds that go by it: land by 대지, buildings by 건평.
        QTest::newRow("a building is not held to 대지")
            << Fields{{"Obj_kubun3", "단독주택"}, {"Gnd_png", "100"}}
            << Fields{{"Obj_kind", "단독주택"}, {"Gnd_png", "50"}} << 10 << true;
        // 단독주택 is held to the floor area, Gnd_area: 39 is short of 40.
        QTest::newRow("a building goes by 건평") << Fields{{"Obj_kubun3", "단독주택"}, {"Gnd_area", "40"}}
                                                 << Fields{{"Obj_kind", "단독주택"}, {"Gnd_area", "39"}} << 10 << false;
        // Land is held to Gnd_png only, so a floor area asked does not apply to it.
        QTest::newRow("land is not held to 건평") << Fields{{"Obj_kubun3", "토지"}, {"Gnd_area", "40"}}
                                                  << Fields{{"Obj_kind", "토지"}, {"Gnd_png", "300"}} << 10 << true;
        QTest::newRow("land goes by 대지") << Fields{{"Obj_kubun3", "토지"}, {"Gnd_png", "300"}}
                                           << Fields{{"Obj_kind", "토지"}, {"Gnd_png", "299"}} << 10 << false;
        // With no kind asked, 공장 passes although its Gnd_png of 10 is below 100. Each bound
        // applies only to the kinds that go by it.
        QTest::newRow("any kind: each bound on the kinds that go by it")
            << Fields{{"Obj_kubun3", ""}, {"Gnd_png", "100"}, {"Gnd_area", "40"}}
            << Fields{{"Obj_kind", "공장"}, {"Gnd_png", "10"}, {"Gnd_area", "45"}} << 10 << true;
    }
    // Stores the request as row 1 and the listing as row 2, then checks that the match gives the
    // same answer in both directions.
    void requestAgainstListing()
    {
        QFETCH(Fields, request);
        QFETCH(Fields, listing);
        QFETCH(int, tolerance);
        QFETCH(bool, fits);
        insertRow(1, merged(kRequest, request));
        insertRow(2, merged(kListing, listing));
        // The tolerance from the catalogue rule is replaced, so each row's result does not depend
        // on the office's stored option.
        requestmatch::Rule rule = catalogue::requestRule();
        rule.tolerancePercent = tolerance;
        using D = requestmatch::Direction;
        QCOMPARE(matches(D::ListingsForRequest, 1, rule), fits ? QList<qint64>{2} : QList<qint64>{});
        // The same rule read the other way.
        QCOMPARE(matches(D::RequestsForListing, 2, rule), fits ? QList<qint64>{1} : QList<qint64>{});
    }

    // The closest address first, then the closest amount; a request never lists itself or another
    // request, a listing never lists another listing.
    void closestFirst()
    {
        // The request asks for no town, so the town cannot rank these listings and only the amount
        // orders them.
        insertRow(1, merged(kRequest, {{"Add_town", ""}})); // 서울 강남구, any town
        insertRow(2, merged(kListing, {{"Add_town", "삼성동"}, {"Sales_amt", "40000"}}));
        insertRow(3, merged(kListing, {{"Sales_amt", "30000"}}));
        insertRow(4, merged(kListing, {{"Sales_amt", "49000"}}));
        insertRow(5, merged(kListing, {{"Add_town", "삼성동"}, {"Sales_amt", "52000"}}));
        insertRow(6, merged(kRequest, {})); // a second request
        // The rule is built directly with the catalogue's kinds and a 10% tolerance, leaving the
        // last two members empty.
        const requestmatch::Rule rule{catalogue::requestKinds(), 10, {}, {}};
        using D = requestmatch::Direction;
        // Listing 4 is 1000 from the asked 50000, listing 5 is 2000 over, listing 2 is 10000 under
        // and listing 3 is 20000 under. Row 6 is a request, so it is absent.
        QCOMPARE(matches(D::ListingsForRequest, 1, rule), (QList<qint64>{4, 5, 2, 3}));

        // Listing 4 (역삼동, 4억9천): the request naming its town is closer than the one naming only
        // the district.
        insertRow(7, merged(kRequest, {{"Add_district", ""}, {"Add_town", ""}, {"Sales_amt", "49000"}}));
        // Request 6 names the listing's town, request 1 only its district, and request 7 only its
        // city. Address outranks amount, so request 7 comes last even though its 49000 is exact.
        QCOMPARE(matches(D::RequestsForListing, 4, rule), (QList<qint64>{6, 1, 7}));
    }

    // The request's own town first, then the rest of its district.
    void townRanksFirst()
    {
        // The request names 역삼동 with 10% tolerance from the catalogue rule.
        insertRow(1, kRequest);
        insertRow(2, merged(kListing, {{"Add_town", "삼성동"}, {"Sales_amt", "50000"}}));
        insertRow(3, merged(kListing, {{"Sales_amt", "45000"}}));
        insertRow(4, merged(kListing, {{"Add_district", "서초구"}}));
        const requestmatch::Rule rule = catalogue::requestRule();
        // Listing 3 in 역삼동 at 45000 comes before listing 2 in 삼성동, even though listing 2's 50000
        // is exact. Listing 4 in 서초구 is another district and is left out.
        QCOMPARE(matches(requestmatch::Direction::ListingsForRequest, 1, rule), (QList<qint64>{3, 2}));
    }

    // Nothing fits: the listings that miss come with what they miss, those that miss least first and
    // among them the closest; those of another city only when asked for; another deal, kind or state
    // never comes.
    void nearestWhenNothingFits_data()
    {
        // anywhere chooses Reach::AnyCity over Reach::RequestCity for the near statement.
        QTest::addColumn<bool>("anywhere");
        QTest::newRow("the request's city") << false;
        QTest::newRow("any city") << true;
    }
    void nearestWhenNothingFits()
    {
        QFETCH(bool, anywhere);
        const auto reach = anywhere ? requestmatch::Reach::AnyCity : requestmatch::Reach::RequestCity;
        // The request adds 3 rooms and 30 평 of land to the base, so each listing below misses on a
        // known set of points.
        insertRow(1, merged(kRequest, {{"Room_num", "3"}, {"Gnd_png", "30"}}));
        // 56000 is 12% over 50000, beyond the 10% tolerance, and this is its only miss.
        insertRow(2, merged(kListing, {{"Sales_amt", "56000"}, {"Room_num", "3"}, {"Gnd_png", "30"}}));
        insertRow(3, merged(kListing, {{"Add_district", "서초구"}, {"Room_num", "2"}, {"Gnd_png", "30"}}));
        // Misses district, price (60000 is 20% over) and area (25 is below 30): three misses.
        insertRow(4,
                  merged(kListing,
                         {{"Add_district", "서초구"}, {"Room_num", "3"}, {"Gnd_png", "25"}, {"Sales_amt", "60000"}}));
        // Differs in city, and kListing has no rooms or land area, so it misses three points and
        // appears only with AnyCity.
        insertRow(5, merged(kListing, {{"Add_city", "부산"}}));
        // The kind, state and deal rows differ on points that the near list never relaxes, so they
        // never appear.
        insertRow(6, merged(kListing, {{"Obj_kind", "오피스텔"}}));
        insertRow(7, merged(kListing, {{"Obj_state", "계약"}}));
        insertRow(8, merged(kListing, {{"Obj_kubun1", "임대"}, {"Warrenty_amt", "50000"}}));
        const requestmatch::Rule rule = catalogue::requestRule();
        using D = requestmatch::Direction;
        // The strict match finds nothing; only the near statement lists these rows.
        QVERIFY(matches(D::ListingsForRequest, 1, rule).isEmpty());
        SqlQuery q(QStringLiteral("near"));
        // The near statement takes the id column qualified as m.Id_seq, but the result field is
        // still read as Id_seq.
        q.setSql(requestmatch::nearStatement(D::ListingsForRequest, 1, rule, QStringLiteral("m.Id_seq"), reach));
        QList<QPair<qint64, QString>> near;
        for (q.open(); !q.eof(); q.next())
            near << qMakePair(q.fieldByName(QStringLiteral("Id_seq")).asInteger(),
                              q.fieldByName(requestmatch::kMissColumn).asString());
        q.close();
        // Rows with fewer misses come first: listing 2 has one, listing 3 two, listing 4 three.
        // The miss text lists each point in a fixed order.
        QList<QPair<qint64, QString>> expected = {{2, QStringLiteral("가격 12% 초과")},
                                                  {3, QStringLiteral("다른 구, 방 부족")},
                                                  {4, QStringLiteral("다른 구, 가격 20% 초과, 평형 부족")}};
        // Listing 5 also has three misses, and it comes after listing 4.
        if (anywhere)
            expected << qMakePair(qint64(5), QStringLiteral("다른 시/도, 평형 부족, 방 부족"));
        QCOMPARE(near, expected);
        // The same the other way round: the request the listing nearly fits, and why not.
        q.setSql(requestmatch::nearStatement(D::RequestsForListing, 2, rule, QStringLiteral("m.Id_seq"),
                                             requestmatch::Reach::RequestCity));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asInteger(), 1);
        QCOMPARE(q.fieldByName(requestmatch::kMissColumn).asString(), QStringLiteral("가격 12% 초과"));
        q.close();
        // A deposit over the amount asked says so.
        insertRow(9, merged(kRequest, {{"Obj_kind", "임차"}, {"Sales_amt", "10000"}}));
        // 11500 is 15% over the 10000 asked, so the miss names 보증금 rather than 가격.
        insertRow(10, merged(kListing, {{"Obj_kubun1", "임대"}, {"Warrenty_amt", "11500"}}));
        q.setSql(requestmatch::nearStatement(D::ListingsForRequest, 9, rule, QStringLiteral("m.Id_seq"),
                                             requestmatch::Reach::RequestCity));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("Id_seq")).asInteger(), 10);
        QCOMPARE(q.fieldByName(requestmatch::kMissColumn).asString(), QStringLiteral("보증금 15% 초과"));
        q.close();
    }

    // Each row is merged onto kRequest, and line is the summary expected above the list. An amount
    // of 50000 reads 5억원 and 15000 reads 1억 5,000만원. An empty amount or 0 leaves the amount out,
    // and the listing row shows no tolerance.
    void criteriaLine_data()
    {
        QTest::addColumn<Fields>("row");
        QTest::addColumn<QString>("line");
        QTest::newRow("town ranks") << Fields{{"Gnd_png", "30"}}
                                    << "서울 강남구 (역삼동 우선) · 아파트 · 매매 · 5억원 +10%까지 · 30평 이상";
        QTest::newRow("that town only") << Fields{{"Add_etc", "YES"}, {"Room_num", "3"}}
                                        << "서울 강남구 역삼동만 · 아파트 · 매매 · 5억원 +10%까지 · 방 3개 이상";
        QTest::newRow("the whole city") << Fields{{"Add_district", ""}, {"Add_town", ""}, {"Sales_amt", ""}}
                                        << "서울 전체 · 아파트 · 매매";
        QTest::newRow("anywhere, any kind")
            << Fields{{"Add_city", ""}, {"Obj_kubun3", ""}, {"Sales_amt", "0"}} << "지역 무관 · 종류 무관 · 매매";
        QTest::newRow("a tenant's deposit") << Fields{{"Obj_kind", "임차"}, {"Add_town", ""}, {"Sales_amt", "15000"}}
                                            << "서울 강남구 · 아파트 · 임대 · 보증금 1억 5,000만원 +10%까지";
        QTest::newRow("land by 대지") << Fields{{"Obj_kubun3", "토지"}, {"Gnd_png", "300"}, {"Gnd_area", "20"}}
                                      << "서울 강남구 (역삼동 우선) · 토지 · 매매 · 5억원 +10%까지 · 대지 300평 이상";
        QTest::newRow("a building by 건평")
            << Fields{{"Obj_kubun3", "단독주택"}, {"Gnd_png", "60"}, {"Gnd_area", "40.5"}}
            << "서울 강남구 (역삼동 우선) · 단독주택 · 매매 · 5억원 +10%까지 · 건평 40.5평 이상";
        QTest::newRow("a unit by 평형 and 전용") << Fields{{"Gnd_png", "34"}, {"Gnd_area", "25.7"}}
                                                 << "서울 강남구 (역삼동 우선) · 아파트 · 매매 · 5억원 +10%까지 · 34평 "
                                                    "이상 · 전용 25.7평 이상";
        QTest::newRow("a listing") << Fields{{"Obj_kubun1", "임대"}, {"Obj_kind", "아파트"}, {"Warrenty_amt", "30000"}}
                                   << "서울 강남구 역삼동 · 아파트 · 임대 · 3억원";
    }
    // What a list of matches says above its rows.
    void criteriaLine()
    {
        QFETCH(Fields, row);
        QFETCH(QString, line);
        insertRow(1, merged(kRequest, row));
        // Row 1 is read back through ReadListing and summed up with the catalogue rule, so the
        // tolerance shown comes from that rule.
        QCOMPARE(requestmatch::criteria(env->dm->ReadListing(1), catalogue::requestRule()), line);
    }

    // A number that is no row, or a row that is neither side, lists nothing.
    void unknownRowListsNothing()
    {
        // Only a listing exists, so asking for listings for row 99 (no row) or for row 2 (a
        // listing, not a request) both return nothing.
        insertRow(2, kListing);
        const requestmatch::Rule rule{catalogue::requestKinds(), 10, {}, {}};
        QVERIFY(matches(requestmatch::Direction::ListingsForRequest, 99, rule).isEmpty());
        QVERIFY(matches(requestmatch::Direction::ListingsForRequest, 2, rule).isEmpty());
    }

    // Each deal a request can hold, paired with the listing deal it seeks; offers and an empty
    // deal seek nothing.
    void seekingDeals_data()
    {
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QString>("listingDeal");
        QTest::newRow("매수") << "매수"
                              << "매매";
        QTest::newRow("교환") << "교환"
                              << "매매";
        QTest::newRow("임차") << "임차"
                              << "임대";
        QTest::newRow("매매") << "매매"
                              << "";
        QTest::newRow("임대") << "임대"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void seekingDeals()
    {
        QFETCH(QString, deal);
        QFETCH(QString, listingDeal);
        QCOMPARE(requestmatch::listingDealFor(deal), listingDeal);
        // seeks is true exactly when listingDealFor gives a deal, so the two functions cannot
        // disagree.
        QCOMPARE(requestmatch::seeks(deal), !listingDeal.isEmpty());
    }
};

QTEST_MAIN(TestRequestMatch)
#include "test_request_match.moc"
