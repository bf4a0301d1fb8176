// Importing a national postal directory: a generated file of 2,000,000 rows (about 200 MB, the size
// of the real one) in UTF-8 and in the Korean Windows code page, imported into a fresh data folder
// exactly as `domora --import-zipcodes FILE` does it. Each import runs in a process of its own (this
// program started again) so that its peak resident memory is the import's alone; the child reads
// its own high-water mark (VmHWM) when it is done. An import must stay under 30 s and 200 MB; the
// program exits with 1 when one does not.

#include "app/data_folder.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/zipcode_import.h"

#include "bench_child.h"
#include "bench_limit.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kRows = 2000000;
constexpr double kLimitMs = 30000.0;
constexpr double kMemoryLimitMb = 200.0;
const char kChildOption[] = "--import-child";

QString g_utf8File, g_cp949File;

const QStringList kSido = {"서울특별시", "부산광역시",     "대구광역시", "인천광역시", "광주광역시",    "대전광역시",
                           "울산광역시", "세종특별자치시", "경기도",     "강원도",     "충청북도",      "충청남도",
                           "전라북도",   "전라남도",       "경상북도",   "경상남도",   "제주특별자치도"};

// One line of the directory: about 5,000 towns in 250 districts in 17 provinces, 400 rows a town,
// every tenth lot range quoted because it holds a comma.
QString directoryLine(int i)
{
    const int town = i / 400, district = town / 20, sido = district % kSido.size();
    const QString gugun = QStringLiteral("중앙%1구").arg(district);
    const QString dong = QStringLiteral("새마을%1동").arg(town);
    const QString bunji = i % 10 == 0 ? QStringLiteral("%1,%2").arg(i % 997).arg(i % 997 + 2)
                                      : QStringLiteral("%1~%2").arg(i % 997).arg(i % 997 + 40);
    const QString gita = i % 3 == 0 ? QStringLiteral("한빛아파트 %1동").arg(100 + i % 30) : QString();
    const QString addr = QStringLiteral("%1 %2 %3 %4 %5").arg(kSido.at(sido), gugun, dong, bunji, gita).trimmed();
    const QString quotedBunji = i % 10 == 0 ? QLatin1Char('"') + bunji + QLatin1Char('"') : bunji;
    return QStringLiteral("%1,%2,%3,%4,%5,%6,\"%7\"\r\n")
        .arg(10000 + (i / 25) % 90000, 5, 10, QLatin1Char('0'))
        .arg(kSido.at(sido), gugun, dong, quotedBunji, gita, addr);
}

// Writes the directory in pieces so that making it does not itself need the memory it measures.
bool writeDirectory(const QString &path, bool cp949)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder encoder = cp949 ? QStringEncoder("windows-949") : QStringEncoder(QStringEncoder::Utf8);
    QString block = QStringLiteral("우편번호,시도,시군구,읍면동,번지,기타,주소\r\n");
    for (int i = 0; i < kRows; ++i) {
        block += directoryLine(i);
        if (block.size() > (1 << 20) || i == kRows - 1) {
            const QByteArray bytes = encoder.encode(block);
            if (encoder.hasError() || file.write(bytes) != bytes.size())
                return false;
            block.clear();
        }
    }
    return file.flush();
}

int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int code = zipcodes::runCommand(QString::fromLocal8Bit(argv[2]));
    std::printf("peak_kb=%ld\n", benchchild::peakResidentKb());
    return code;
}

void importInChild(benchmark::State &state, const QString &file)
{
    const benchchild::Expect expect{QStringLiteral("우편번호 (\\d+)건"), kRows, kMemoryLimitMb};
    for (auto _ : state) {
        const auto r =
            benchchild::run(state, {QString::fromLatin1(kChildOption), file}, QStringLiteral("the import"), expect);
        if (!r)
            return;
        state.counters["cpu_s"] = r->cpuSeconds;
        std::printf("%s (%.1f s, processor %.1f s, peak %.0f MB)\n",
                    qPrintable(r->out.section(QLatin1Char('\n'), 0, 0)), r->seconds, r->cpuSeconds, r->peakMb);
        if (!benchchild::withinMemory(state, *r, expect))
            return;
    }
}

void BM_ImportUtf8(benchmark::State &state)
{
    importInChild(state, g_utf8File);
}

void BM_ImportCp949(benchmark::State &state)
{
    importInChild(state, g_cp949File);
}

// Every import replaces the whole directory, so one run each is the measure; more only repeat it.
BENCHMARK(BM_ImportUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ImportCp949)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], kChildOption) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // A home of its own: the children find the data folder through the alias written here.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    try {
        datafolder::create(home.filePath(QStringLiteral("office/data")), false);
        database::close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    g_utf8File = home.filePath(QStringLiteral("zipcodes-utf8.csv"));
    g_cp949File = home.filePath(QStringLiteral("zipcodes-cp949.csv"));
    if (!writeDirectory(g_utf8File, false) || !writeDirectory(g_cp949File, true)) {
        std::fprintf(stderr, "the directory files could not be written\n");
        return 1;
    }
    std::printf("%d rows: %lld bytes in UTF-8, %lld bytes in code page 949\n", kRows, QFile(g_utf8File).size(),
                QFile(g_cp949File).size());

    LimitReporter reporter(kLimitMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "over %.0f ms or %.0f MB: %s\n", kLimitMs, kMemoryLimitMb, qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
