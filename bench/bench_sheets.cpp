// Printing a listing: the detail sheet laid out and written as PDF, with two photographs of the size a
// phone takes, and the picture sheet. An agent presses "출 력" and waits for the preview; each sheet
// must be ready in well under 200 ms. The program exits with 1 when one of them is not.

#include "app/data_folder.h"
#include "data/data_module.h"
#include "data/database.h"
#include "print/detail_sheet.h"
#include "print/picture_sheet.h"
#include "print/sheet_renderer.h"

#include "bench_limit.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Held by LimitReporter against every run here, since no names are given to narrow it; these
// benchmarks are not repeated, so each single run's time is compared.
constexpr double kLimitMs = 200.0;
// Set in main before any benchmark runs; both PDF benchmarks write their files into it.
QString g_out;

// Draws a synthetic photograph: a vertical gradient from `sky` to green, a brown block, then 2000
// small squares of varying hue.
QImage photograph(int width, int height, QColor sky)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, sky);
    g.setColorAt(1, QColor(60, 120, 60));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(190, 120, 80));
    p.drawRect(width / 4, height / 3, width / 2, height / 2);
    // Multiplying by large primes modulo the size scatters the squares; for i = 1 on a 4000 by
    // 3000 image the square lands at (3919, 2729).
    for (int i = 0; i < 2000; ++i)
        p.fillRect((i * 7919) % width, (i * 104729) % height, 6, 6, QColor::fromHsv(i % 360, 120, 200));
    return image;
}

// Returns false when either picture cannot be saved or the insert fails; saving needs the img
// folder to exist under `folder`.
bool prepareListing(const QString &folder)
{
    if (!photograph(4000, 3000, QColor(120, 170, 230)).save(QDir(folder).filePath(QStringLiteral("img/img1_1.jpg"))) ||
        !photograph(4000, 3000, QColor(230, 200, 150)).save(QDir(folder).filePath(QStringLiteral("img/img1_2.jpg"))))
        return false;
    QString remarks;
    // Twelve numbered lines, so the sheet lays out a long remarks field.
    for (int i = 1; i <= 12; ++i)
        remarks += QStringLiteral("%1. 남향이며 주차가 편리하고 학교와 지하철역이 가깝습니다.\n").arg(i);
    // The row gets Id_seq 1, which main then reads back with ReadListing(1).
    QSqlQuery q(database::connection());
    q.prepare(QStringLiteral(
        "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Addr_number, "
        "Bld_nme, Add_degree, Bld_degree, Bld_num, Gnd_png, Gnd_area, Bld_layer, Bld_hi_layer, Sales_amt, "
        "Land_amt, Sales_person, Sales_pnum, Sales_cnum, Lent_person, Lent_cnum, Estate_nme, Estate_pnum, "
        "Insert_date, Update_date, Open_title, Spec, Pic_pic1, Pic_pic2) values (1, '아파트', '매매', '서울', "
        "'강남구', '역삼동', '823-15', '래미안 역삼', '2단지', '105', '1203', 34, 25.7, '12', '25', 95000, 30000, "
        "'김철수', '02-111-2222', '010-3333-4444', '이영희', '010-5555-6666', '행복공인중개사', '02-555-1234', "
        "'2026-12-01', '2026-12-09', '역삼동 래미안 34평 매매', :spec, :pic1, :pic2)"));
    q.bindValue(QStringLiteral(":spec"), remarks);
    // The stored paths are not where the files were saved; BM_DetailSheetLayout skips with an
    // error unless Pic_pic1 still comes out with a picture.
    q.bindValue(QStringLiteral(":pic1"), QStringLiteral("C:\\old\\data\\img\\img1_1.jpg"));
    q.bindValue(QStringLiteral(":pic2"), QStringLiteral("C:\\old\\data\\img\\img1_2.jpg"));
    return q.exec();
}

// The listing as the entry window hands it over, secrets masked.
PrintRequest g_request;

// Layout only, with no file written, so its time set beside BM_DetailSheetToPdf's shows what
// writing the PDF adds.
void BM_DetailSheetLayout(benchmark::State &state)
{
    const DetailSheetSpec *spec = detailsheets::byName(QStringLiteral("TAptPrtScr"));
    for (auto _ : state) {
        const sheet::Document doc = DetailSheet(*spec).build(g_request);
        if (doc.pages.isEmpty() || !doc.firstOf(QStringLiteral("Pic_pic1")) ||
            doc.firstOf(QStringLiteral("Pic_pic1"))->picture.isNull())
            state.SkipWithError("the sheet was not laid out with its pictures");
        // Keeps the built document from being optimised away.
        benchmark::DoNotOptimize(doc);
    }
}

void BM_DetailSheetToPdf(benchmark::State &state)
{
    const DetailSheetSpec *spec = detailsheets::byName(QStringLiteral("TAptPrtScr"));
    const QString file = QDir(g_out).filePath(QStringLiteral("detail.pdf"));
    for (auto _ : state) {
        if (!sheet::writePdf(DetailSheet(*spec).build(g_request), file))
            state.SkipWithError("the PDF file was not written");
    }
}

void BM_PictureSheetToPdf(benchmark::State &state)
{
    // Made once, outside the timed loop, so only building the sheet and writing it are measured.
    const QImage picture = photograph(3000, 2000, QColor(150, 190, 240));
    const QString file = QDir(g_out).filePath(QStringLiteral("picture.pdf"));
    for (auto _ : state) {
        if (!sheet::writePdf(picturesheet::build(picture, QSize(710, 473)), file))
            state.SkipWithError("the PDF file was not written");
    }
}

BENCHMARK(BM_DetailSheetLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailSheetToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureSheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // A platform already chosen by the caller is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before QApplication, so the XDG variables below point inside it when the application
    // starts.
    QTemporaryDir home;
    // The data folder's alias goes into a configuration of its own, not the user's.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QString folder = home.filePath(QStringLiteral("office/data"));
    g_out = home.path();
    // The folder is created first and then opened; prepareListing and ReadListing both use this
    // connection.
    datafolder::create(folder, false);
    database::open(folder);
    auto dm = std::make_unique<Tdm>();
    dm->DataPath = folder;
    dm->PrintLogo = QStringLiteral("YES");
    dm->LogoText = QStringLiteral("행복공인중개사");
    dm->OfficePhone = QStringLiteral("02-555-1234");
    setDataModule(dm.get());
    if (!prepareListing(folder)) {
        std::fprintf(stderr, "the listing could not be prepared\n");
        return 1;
    }
    // Built once and shared by both detail-sheet benchmarks.
    g_request = PrintRequest::ofListing(dm->ReadListing(1), false);

    LimitReporter reporter(kLimitMs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The data module is detached before it is destroyed, and the database is closed last.
    setDataModule(nullptr);
    dm.reset();
    database::close();
    // Each entry is a name with its mean or median in milliseconds, or a run's error message.
    for (const QString &line : reporter.overLimit)
        std::fprintf(stderr, "over %.0f ms: %s\n", kLimitMs, qPrintable(line));
    return reporter.overLimit.isEmpty() ? 0 : 1;
}
