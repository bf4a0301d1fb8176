// The listing lists once more on 1,000,000 listings, an office group's data on one server: the
// apartment sale list and the list of every listing must show their first rows within half again
// what the engine takes for the same statement (see bench_list_pairs.h). The folder is filled once
// per run, in a temporary folder every list then reads: 50,000 listings made one by one in one
// transaction through one prepared insert, repeated by the engine up to the million. The program
// exits with 1 when a list costs more.
#include "bench_list_pairs.h"

#include <QElapsedTimer>

namespace {

using listpairs::Case;

constexpr int kListings = 1000000;

const QList<Case> &cases()
{
    static const QList<Case> list = {
        {QStringLiteral("TfmAPTList"), QStringLiteral("TfmAPTList"), {}},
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
    return listpairs::run(argc, argv, cases(), [](const QTemporaryDir &home) {
        QElapsedTimer took;
        took.start();
        const QString folder = benchdata::makeDataFolder(home, kListings);
        std::printf("filled in %.1f s\n", double(took.elapsed()) / 1000.0);
        return folder;
    });
}
