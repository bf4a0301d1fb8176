// The listing lists on 100,000 listings, side by side with the engine running the same statement
// (see bench_list_pairs.h). The program exits with 1 when a list costs more than half again what
// the plain query does.
#include "bench_list_pairs.h"

namespace {

using listpairs::Case;

// The lists an office opens most, the list of every listing, and a narrowed search.
const QList<Case> &cases()
{
    static const QList<Case> list = {
        {QStringLiteral("TfmAPTList"), QStringLiteral("TfmAPTList"), {}},
        {QStringLiteral("TfmAPTLentList"), QStringLiteral("TfmAPTLentList"), {}},
        {QStringLiteral("TfmTOJList"), QStringLiteral("TfmTOJList"), {}},
        {QStringLiteral("TfmOTHLentList"), QStringLiteral("TfmOTHLentList"), {}},
        {QStringLiteral("TfmALLList"), QStringLiteral("TfmALLList"), {}},
        {QStringLiteral("TfmAPTList+3filters"),
         QStringLiteral("TfmAPTList"),
         {{QStringLiteral("Add_city"), QStringLiteral("서울")},
          {QStringLiteral("Bld_nme"), QStringLiteral("래미안")},
          {QStringLiteral("sales_amt1"), QStringLiteral("50000")},
          {QStringLiteral("sales_amt2"), QStringLiteral("200000")}}},
    };
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    return listpairs::run(argc, argv, cases(),
                          [](const QTemporaryDir &home) { return benchdata::makeDataFolder(home); });
}
