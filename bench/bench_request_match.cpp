// Matching on a data folder the size of a busy office's ten years: one buyer's request against
// 100,000 listings, and one listing against 10,000 requests, each read to its last row; and a buyer
// nothing fits, whose list asks first whether anything fits and then reads the nearest listings. An
// agent presses "맞는 매물" or "맞는 의뢰" while the client waits: each must stay under 50 ms. The
// program exits with 1 when one does not.

#include "bench_data.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/request_kinds.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/request_match.h"
#include "data/sql_query.h"

#include "bench_limit.h"
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

using benchdata::kListings;
constexpr int kRequests = 10000;
constexpr double kLimitMs = 50.0;
// The request and the listing matched, numbered after everything else.
constexpr qint64 kRequestId = kListings + kRequests + 1;
constexpr qint64 kListingId = kRequestId + 1;
// A buyer of an apartment in 서울 강남구 for 1,000만원: nothing fits, every apartment of the city is near.
constexpr qint64 kNearRequestId = kListingId + 1;

// 10,000 requests of every deal and type over the same addresses as the listings, and the two rows
// the benchmarks start from: a buyer of an apartment anywhere in 서울 up to 10억, and an apartment
// for sale in 서울 강남구 역삼동 at 5억.
void addRequests()
{
    const QStringList deals = {"매수", "매수", "임차", "임차", "교환", "매매", "임대"};
    const QStringList types = catalogue::valueList(QStringLiteral("requestKinds")).items;
    std::mt19937 rng(20261213);
    auto pick = [&rng](const QStringList &list) { return list.at(int(rng() % list.size())); };
    QSqlQuery q(database::connection());
    q.prepare(QStringLiteral("insert into mamul_table (Id_seq, Obj_kubun1, Obj_kind, Obj_kubun3, Obj_state, Add_city, "
                             "Add_district, Add_town, Sales_amt, Gnd_png, Room_num) values (?,?,?,?,?,?,?,?,?,?,?)"));
    auto add = [&q](const QVariantList &values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            throw DbError(q.lastError().text());
    };
    database::inWriteTransaction([&] {
        for (int i = 1; i <= kRequests; ++i)
            add({kListings + i, QStringLiteral("매수임차"), pick(deals), pick(types), QStringLiteral("보통"),
                 pick(benchdata::kCities), rng() % 4 ? pick(benchdata::kDistricts) : QString(),
                 rng() % 2 ? pick(benchdata::kTowns) : QString(), double(5000 + rng() % 300000),
                 rng() % 3 ? 0.0 : double(15 + rng() % 40), rng() % 2 ? QString() : QString::number(1 + rng() % 4)});
        add({kRequestId, QStringLiteral("매수임차"), QStringLiteral("매수"), QStringLiteral("아파트"),
             QStringLiteral("보통"), QStringLiteral("서울"), QString(), QString(), 100000.0, 0.0, QString()});
        add({kListingId, QStringLiteral("매매"), QStringLiteral("아파트"), QString(), QStringLiteral("일반"),
             QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("역삼동"), 50000.0, 34.0,
             QStringLiteral("3")});
        add({kNearRequestId, QStringLiteral("매수임차"), QStringLiteral("매수"), QStringLiteral("아파트"),
             QStringLiteral("보통"), QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("역삼동"), 1000.0,
             30.0, QStringLiteral("3")});
    });
}

void readAll(benchmark::State &state, requestmatch::Direction direction, qint64 id)
{
    const requestmatch::Rule rule = catalogue::requestRule();
    const QString sql = requestmatch::statement(direction, id, rule, Tdm::listColumnPieces().join(QString()));
    int rows = 0;
    for (auto _ : state) {
        SqlQuery q(QStringLiteral("qry_match"), sql);
        q.open();
        rows = 0;
        for (; !q.eof(); q.next())
            ++rows;
        q.close();
    }
    if (rows == 0)
        state.SkipWithError("nothing matched: the benchmark measures an empty answer");
    state.counters["rows"] = rows;
}

// What the list of matches does when it opens on a request nothing fits: the count of those that
// fit, then the nearest, read to the last.
void BM_NearListingsForRequest(benchmark::State &state)
{
    const requestmatch::Rule rule = catalogue::requestRule();
    const auto direction = requestmatch::Direction::ListingsForRequest;
    const QString count =
        QStringLiteral("select count(*) cnt from (%1) t")
            .arg(requestmatch::statement(direction, kNearRequestId, rule, QStringLiteral("m.Id_seq")));
    const QString near = requestmatch::nearStatement(
        direction, kNearRequestId, rule, Tdm::listColumnPieces().join(QString()), requestmatch::Reach::RequestCity);
    int rows = 0;
    for (auto _ : state) {
        SqlQuery fits(QStringLiteral("matchCount"), count);
        fits.open();
        if (fits.fieldByName(QStringLiteral("cnt")).asInteger() != 0)
            state.SkipWithError("a listing fits: the benchmark measures the nearest");
        fits.close();
        SqlQuery q(QStringLiteral("qry_match"), near);
        q.open();
        rows = 0;
        for (; !q.eof(); q.next())
            ++rows;
        q.close();
    }
    if (rows == 0)
        state.SkipWithError("nothing near: the benchmark measures an empty answer");
    state.counters["rows"] = rows;
}

void BM_ListingsForRequest(benchmark::State &state)
{
    readAll(state, requestmatch::Direction::ListingsForRequest, kRequestId);
}

void BM_RequestsForListing(benchmark::State &state)
{
    readAll(state, requestmatch::Direction::RequestsForListing, kListingId);
}

BENCHMARK(BM_ListingsForRequest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RequestsForListing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NearListingsForRequest)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QTemporaryDir home;
    const QString folder = benchdata::makeDataFolder(home);
    if (folder.isEmpty())
        return 1;
    try {
        addRequests();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }

    LimitReporter reporter(kLimitMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    database::close();
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "over %.0f ms: %s\n", kLimitMs, qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
