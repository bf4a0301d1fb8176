// The sheet layer: bands laid out into pages, page numbers and the printing date, growing rich text,
// and the preview, the printer and PDF files drawing the same pages.
#include "print/sheet_layout.h"
#include "print/sheet_preview.h"
#include "print/sheet_renderer.h"
#include "print/sheet_text.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/save_place.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <memory>

using namespace sheet;

namespace {

// The one font spec used by every text, system text and rich text item in these tests, so measured
// heights and PDF text extraction stay comparable between tests.
const FontSpec kBody{QStringLiteral("Arial"), 10, false};

// Builds a band holding a single text item that fills the band's height at 120 mm wide, centred
// vertically; the field name is how onPage and itemsOf find the item again after layout.
Band textBand(qreal height, const QString &text, const QString &field)
{
    Band b;
    b.height = height;
    b.text(QRectF(0, 0, 120, height), text, kBody, Qt::AlignLeft | Qt::AlignVCenter, field);
    return b;
}

// A document with only a name and a caption set: the name is what the modal stub records as
// opened, and the caption becomes the preview's window title and the basis of the suggested PDF
// file name.
Document a4()
{
    Document d;
    d.name = QStringLiteral("TTestPrtScr");
    d.caption = QStringLiteral("시험 출력");
    return d;
}

// A few pages: a page header, a title, a column header with the page number, rows, a summary.
Document listing(int rows, qreal rowHeight = 9)
{
    // Band heights used by the pagination checks: page header 8, title 30, column header 10,
    // footer 6, summary 12, each row rowHeight.
    SheetLayout layout(a4());
    layout.setPageHeader(textBand(8, QStringLiteral("머리글"), QStringLiteral("pageHeader")));
    layout.setTitle(textBand(30, QStringLiteral("아파트 매매 목록"), QStringLiteral("title")));
    Band columns = textBand(10, QStringLiteral("번호 주소 아파트"), QStringLiteral("columnHeader"));
    // The page number and the printing date share the column header's right-hand corner, the date
    // in the lower half of the number's box.
    columns.system(QRectF(150, 0, 40, 10), SystemText::PageNumber, kBody, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("페이지: %1"));
    columns.system(QRectF(150, 5, 40, 5), SystemText::PrintDate, kBody);
    layout.setColumnHeader(columns);
    // The footer's text item is empty but still carries the field "footer", so pagination can find
    // the footer's top on every page.
    Band footer = textBand(6, QString(), QStringLiteral("footer"));
    // The total page count is printed in the footer as "/%1".
    footer.system(QRectF(0, 0, 40, 6), SystemText::PageCount, kBody, Qt::AlignLeft, QStringLiteral("/%1"));
    layout.setPageFooter(footer);
    for (int i = 1; i <= rows; ++i)
        layout.addDetail(textBand(rowHeight, QStringLiteral("%1 서울 강남구 역삼동").arg(i), QStringLiteral("row")));
    layout.setSummary(textBand(12, QStringLiteral("TOTAL: %1 개").arg(rows), QStringLiteral("summary")));
    return layout.layout();
}

// Waits up to 30 seconds. On a timeout or a non-zero exit it returns a marker string with the
// tool's error output instead of failing, so the comparison that uses the result fails and shows
// that text.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, page by page; NanumGothic blanks come out as U+0001 and every run of white
// space counts as one blank.
QStringList pdfPages(const QString &file)
{
    // "-layout" keeps the page's reading order and "-" sends the text to standard output.
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    text.replace(QChar(1), QLatin1Char(' '));
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which the next line drops.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // Collapsing white space makes the three renderers comparable even where their spacing
    // differs.
    for (QString &p : pages)
        p = p.simplified();
    return pages;
}

// Returns pointers into doc, so the document must outlive the list.
QList<const Item *> onPage(const Document &doc, int page, const QString &field)
{
    QList<const Item *> out;
    for (const Item &item : doc.pages.at(page).items)
        if (item.field == field)
            out << &item;
    return out;
}

// Each line is numbered so no two are alike; 12 lines overflow a 20 mm box, and 200 lines run over
// several pages.
QString longText(int lines)
{
    QStringList out;
    for (int i = 1; i <= lines; ++i)
        out << QStringLiteral("%1번째 줄에는 남향이며 주차가 편리하고 학교가 가깝다는 설명이 이어집니다").arg(i);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Every test starts from a fresh TestEnv, so the fixed clock, queued dialog answers and modal
// handlers of one test never reach the next.
class TestSheetLayer : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // Worked through for a printable area 277 mm high: a first page holds 24 rows of 9 and later
    // pages 28. So 24 rows fill page one and push the summary over, 60 rows need three pages, 12
    // rows of 40 need three pages (5, 6, 1), and no rows leaves one page with only the summary.
    void pagination_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qreal>("rowHeight");
        QTest::newRow("one page") << 3 << qreal(9);
        QTest::newRow("summary onto the next page") << 24 << qreal(9);
        QTest::newRow("three pages") << 60 << qreal(9);
        QTest::newRow("tall rows") << 12 << qreal(40);
        QTest::newRow("no rows") << 0 << qreal(9);
    }
    void pagination()
    {
        QFETCH(int, rows);
        QFETCH(qreal, rowHeight);
        const Document doc = listing(rows, rowHeight);
        const QRectF area = doc.printableRect();
        // Body: below the page header (8), the column header (10) and on the first page the title (30);
        // above the footer (6).
        const qreal bottom = area.bottom() - 6;
        // 48 is page header 8 + title 30 + column header 10, and 18 drops the title. The 0.001
        // keeps a row that ends exactly on the footer's top from being lost to rounding. Example
        // with a 277 mm area: int((271 - 48 + 0.001) / 9) = 24.
        const int firstPage = int((bottom - area.top() - 48 + 0.001) / rowHeight);
        const int otherPages = int((bottom - area.top() - 18 + 0.001) / rowHeight);
        // Each page after the first takes otherPages rows until none are left. For 60 rows: 60 -
        // 24 = 36, 36 - 28 = 8, 8 - 28 < 0, which gives three pages.
        int expectedPages = 1, left = rows - firstPage;
        while (left > 0) {
            ++expectedPages;
            left -= otherPages;
        }
        // The summary (12) goes onto a page of its own when the last page is full.
        const int onLast = rows <= firstPage ? rows : rows - firstPage - (expectedPages - 2) * otherPages;
        const qreal lastTop = area.top() + (expectedPages == 1 ? 48 : 18);
        // Example: 24 rows on one page end at 48 + 216 = 264 below the top, and the summary would
        // end at 276, past 271, so it starts a page of its own.
        if (lastTop + onLast * rowHeight + 12 > bottom + 0.001)
            ++expectedPages;
        QCOMPARE(doc.pages.size(), expectedPages);

        // Row numbers run on across pages, so next checks that each row is printed once and in
        // order; each page's rows start right under its column header and follow one another
        // without gaps.
        int next = 1;
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QList<const Item *> header = onPage(doc, p, QStringLiteral("pageHeader"));
            const QList<const Item *> columns = onPage(doc, p, QStringLiteral("columnHeader"));
            QCOMPARE(header.size(), 1);
            QCOMPARE(columns.size(), 1);
            QCOMPARE(header.first()->rect.top(), area.top());
            // The column header sits under the title on the first page only (8 + 30), and under
            // the page header alone elsewhere.
            QCOMPARE(columns.first()->rect.top(), area.top() + (p == 0 ? 38 : 8));
            QCOMPARE(onPage(doc, p, QStringLiteral("title")).size(), p == 0 ? 1 : 0);
            // The footer is pinned to the page's end, not placed after the last row.
            QCOMPARE(onPage(doc, p, QStringLiteral("footer")).first()->rect.top(), bottom);
            qreal y = columns.first()->rect.bottom();
            for (const Item *row : onPage(doc, p, QStringLiteral("row"))) {
                QCOMPARE(row->text, QStringLiteral("%1 서울 강남구 역삼동").arg(next++));
                QCOMPARE(row->rect.top(), y);
                QVERIFY(row->rect.bottom() <= bottom + 0.001);
                y = row->rect.bottom();
            }
        }
        QCOMPARE(next, rows + 1);
        const QList<const Item *> summary = doc.itemsOf(QStringLiteral("summary"));
        QCOMPARE(summary.size(), 1);
        // The summary exists once and lies on the last page.
        QCOMPARE(onPage(doc, int(doc.pages.size()) - 1, QStringLiteral("summary")).size(), 1);
        QCOMPARE(summary.first()->text, QStringLiteral("TOTAL: %1 개").arg(rows));
    }

    // The fixed clock makes the printed date predictable. The count on page one must equal the
    // final number of pages, so the count can only be filled in once all pages are laid out.
    void pageNumbersAndTheDateOfPrinting()
    {
        env->clock->date = QDate(2027, 3, 1);
        const Document doc = listing(80);
        QVERIFY(doc.pages.size() >= 3);
        for (int p = 0; p < doc.pages.size(); ++p) {
            QStringList numbers, dates, counts;
            for (const Item &item : doc.pages.at(p).items) {
                if (item.system == SystemText::PageNumber)
                    numbers << item.text;
                if (item.system == SystemText::PrintDate)
                    dates << item.text;
                if (item.system == SystemText::PageCount)
                    counts << item.text;
            }
            QCOMPARE(numbers, QStringList{QStringLiteral("페이지: %1").arg(p + 1)});
            QCOMPARE(dates, QStringList{QStringLiteral("2027-03-01")});
            QCOMPARE(counts, QStringList{QStringLiteral("/%1").arg(doc.pages.size())});
        }
    }

    // Band of 30 with a stretching frame and a fixed frame, both 28 high, and rich text of 20.
    // Only the text, the band and the stretching frame grow, all by the same amount. If the text
    // needs 52, growth is 32: band 62, stretching frame 60, fixed frame still 28.
    void richTextGrowsWithItsBand()
    {
        Band band;
        band.height = 30;
        Item &frame = band.frame(QRectF(0, 0, 100, 28));
        frame.stretches = true;
        band.frame(QRectF(110, 0, 60, 28));
        band.richText(QRectF(2, 5, 96, 20), longText(12), kBody, true, QStringLiteral("Spec"));
        const Band grown = SheetLayout::grown(band);
        // Index 2 is the rich text because items keep the order they were added: two frames, then
        // the text.
        const Item &text = grown.items.at(2);
        const qreal need = measureRichText(band.items.at(2)).height;
        // Makes sure the text really overflows its 20 mm box, so the growth checks below test
        // something.
        QVERIFY(need > 40);
        QCOMPARE(text.rect.height(), need);
        const qreal growth = need - 20;
        QCOMPARE(grown.height, 30 + growth);
        QCOMPARE(grown.items.at(0).rect.height(), 28 + growth);
        QCOMPARE(grown.items.at(1).rect.height(), qreal(28));

        // A short text keeps the designed size.
        Band small = band;
        small.items[2].text = QStringLiteral("짧은 글");
        QCOMPARE(SheetLayout::grown(small).height, qreal(30));
        QCOMPARE(SheetLayout::grown(small).items.at(2).rect.height(), qreal(20));
    }

    // The 200 mm detail leaves little room on page one, so the 200-line text starts there and runs
    // over at least two more pages, one piece per page.
    void richTextContinuesOverPages()
    {
        SheetLayout layout(a4());
        layout.setPageHeader(textBand(8, QStringLiteral("머리글"), QStringLiteral("pageHeader")));
        layout.addDetail(textBand(200, QStringLiteral("앞의 내용"), QStringLiteral("before")));
        Band remarks;
        remarks.height = 40;
        remarks.frame(QRectF(0, 0, 190, 38)).stretches = true;
        remarks.richText(QRectF(2, 4, 120, 30), longText(200), kBody, true, QStringLiteral("Spec"));
        layout.addDetail(remarks);
        const Document doc = layout.layout();

        const QList<const Item *> pieces = doc.itemsOf(QStringLiteral("Spec"));
        QVERIFY(pieces.size() >= 3);
        QCOMPARE(pieces.size(), doc.pages.size());
        // Line bottoms are measured on the whole text, so each piece's end can be checked against
        // them.
        const RichTextLines lines = measureRichText(*pieces.first());
        qreal offset = 0;
        for (int p = 0; p < pieces.size(); ++p) {
            const Item *piece = pieces.at(p);
            QVERIFY(inside(doc.printableRect(), piece->rect));
            // textOffset is where in the measured text a piece starts, and it equals the end of
            // the piece before it.
            QCOMPARE(piece->textOffset, offset);
            // Pieces end at the end of a line, never in the middle of one.
            const qreal end = offset + piece->rect.height();
            bool atLine = false;
            for (qreal b : lines.lineBottoms)
                atLine = atLine || qAbs(b - end) < 0.001;
            QVERIFY2(atLine, qPrintable(QString::number(end)));
            offset = end;
            QCOMPARE(onPage(doc, p, QStringLiteral("pageHeader")).size(), 1);
        }
        // Together the pieces cover the text's full measured height, so nothing is dropped or
        // repeated.
        QCOMPARE(offset, lines.height);
        // The text starts on the first page, under what came before it, with its frame cut at the page's end.
        QCOMPARE(onPage(doc, 0, QStringLiteral("Spec")).size(), 1);
        QVERIFY(pieces.first()->rect.top() > onPage(doc, 0, QStringLiteral("before")).first()->rect.bottom());
        // The stretching frame is cut at the page's end, so no frame on the first page leaves the
        // printable area.
        for (const Item &item : doc.pages.first().items)
            if (item.kind == ItemKind::Frame)
                QVERIFY(inside(doc.printableRect(), item.rect));
    }

    // 200 + 100 exceed one page, so the second band moves whole to the next page's top. No page
    // header is set, so that top is the printable area's own top.
    void aBandThatDoesNotFitStartsTheNextPage()
    {
        SheetLayout layout(a4());
        layout.addDetail(textBand(200, QStringLiteral("첫째"), QStringLiteral("first")));
        layout.addDetail(textBand(100, QStringLiteral("둘째"), QStringLiteral("second")));
        const Document doc = layout.layout();
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(onPage(doc, 1, QStringLiteral("second")).first()->rect.top(), doc.printableRect().top());
    }

    // Appends a page with a picture, a circle and a rule to a listing of at least two pages, then
    // draws the lot three ways: writePdf, printDocument on a PDF printer, and the preview painting
    // into a printer of its own.
    void renderersDrawTheSamePages()
    {
        Document doc = listing(70);
        QVERIFY(doc.pages.size() >= 2);
        Band pictures;
        pictures.height = 60;
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        pictures.picture(QRectF(0, 0, 66, 37), image, QString(), QStringLiteral("Pic_pic1"));
        pictures.circle(QRectF(80, 0, 60, 20));
        pictures.rule(QPointF(0, 50), QPointF(190, 50));
        SheetLayout more(a4());
        more.addDetail(pictures);
        doc.pages += more.layout().pages;

        const QString direct = env->path(QStringLiteral("direct.pdf"));
        QString error;
        QVERIFY2(writePdf(doc, direct, &error), qPrintable(error));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = env->path(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(printDocument(doc, &printer));

        // The preview paints whatever printer it is given, with the pages of its document.
        const QString previewed = env->path(QStringLiteral("previewed.pdf"));
        int previewPages = -1;
        // The handler runs when the preview opens modally. It reads the preview widget's page
        // count, then emits paintRequested itself with a printer set up by preparePrinter, so the
        // preview's painting goes to a file.
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<SheetPreview *>(d);
            QVERIFY(preview);
            QCOMPARE(preview->windowTitle(), QStringLiteral("시험 출력"));
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                previewPages = widget->pageCount();
            QPrinter target(QPrinter::HighResolution);
            target.setOutputFormat(QPrinter::PdfFormat);
            target.setOutputFileName(previewed);
            preparePrinter(preview->document(), &target);
            emit preview->paintRequested(&target);
        };
        showPreview(doc, nullptr);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TTestPrtScr")});
        QCOMPARE(previewPages, int(doc.pages.size()));

        // The direct PDF is the reference: the same page count as the document, and the other two
        // files must give the same text page by page.
        const QStringList expected = pdfPages(direct);
        QCOMPARE(expected.size(), doc.pages.size());
        QCOMPARE(pdfPages(printed), expected);
        QCOMPARE(pdfPages(previewed), expected);
        // Every text item prints on its own page.
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const Item &item : doc.pages.at(p).items)
                if (item.kind == ItemKind::Text && !item.text.isEmpty())
                    QVERIFY2(expected.at(p).contains(item.text.simplified()),
                             qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(item.text)));
        // For each file: A4 paper and NanumGothic among its fonts.
        for (const QString &file : {direct, printed, previewed}) {
            const QString info = run(QStringLiteral("pdfinfo"), {file});
            QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
            QVERIFY(run(QStringLiteral("pdffonts"), {file}).contains(QStringLiteral("NanumGothic")));
            // One picture, on the last page.
            const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           .mid(2);
            QCOMPARE(images.size(), 1);
            QCOMPARE(images.first().simplified().section(QLatin1Char(' '), 0, 0), QString::number(doc.pages.size()));
        }
    }

    // The band sits at the printable area's top, so the item's place on paper is the margin plus
    // its place in the band.
    void textPrintsWhereItsItemIs()
    {
        Document doc = a4();
        Band band;
        band.height = 100;
        band.text(QRectF(40, 30, 80, 10), QStringLiteral("위치확인"), kBody, Qt::AlignLeft | Qt::AlignTop);
        SheetLayout layout(doc);
        layout.addDetail(band);
        doc = layout.layout();
        const QString file = env->path(QStringLiteral("where.pdf"));
        QVERIFY(writePdf(doc, file));
        const QString words = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>위치확인<"));
        const QRegularExpressionMatch m = word.match(words);
        QVERIFY2(m.hasMatch(), qPrintable(words));
        // pdftotext -bbox reports points, and a point is 25.4/72 mm.
        const qreal mmPerPoint = 25.4 / 72;
        // The item lies at (50, 40) mm on the paper: 10 mm margins plus its place in the band.
        QVERIFY(qAbs(m.captured(1).toDouble() * mmPerPoint - 50) < 1.0);
        // The vertical tolerance is looser than the horizontal one.
        QVERIFY(qAbs(m.captured(2).toDouble() * mmPerPoint - 40) < 2.0);
    }

    void landscapePages()
    {
        Document doc = a4();
        doc.orientation = QPageLayout::Landscape;
        // 277 is the 297 mm long side minus two 10 mm margins.
        QCOMPARE(doc.printableRect().width(), qreal(277));
        SheetLayout layout(doc);
        layout.addDetail(textBand(10, QStringLiteral("가로"), QStringLiteral("row")));
        const QString file = env->path(QStringLiteral("landscape.pdf"));
        QVERIFY(writePdf(layout.layout(), file));
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
        QVERIFY2(m.hasMatch(), qPrintable(info));
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    // A save either writes the file and says where it went, or says it could not save. A cancelled
    // dialog writes nothing and says nothing.
    void savePdfFromThePreview_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("message");
        // A saved file is said with where it went.
        QTest::newRow("named file") << "out/sheet.pdf"
                                    << "out/sheet.pdf"
                                    << "PDF 파일로 저장했습니다 : ";
        // A name without a suffix is saved with ".pdf" added.
        QTest::newRow("no suffix") << "out/sheet"
                                   << "out/sheet.pdf"
                                   << "PDF 파일로 저장했습니다 : ";
        QTest::newRow("cancelled") << ""
                                   << ""
                                   << "";
        // The folder is missing, so writing fails and the failure message is shown.
        QTest::newRow("missing folder") << "nowhere/at/all/sheet.pdf"
                                        << ""
                                        << "PDF 파일을 저장할 수 없습니다 : ";
    }
    void savePdfFromThePreview()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, message);
        // Creates "out" so that only the "missing folder" row lacks its directory.
        QDir(env->path(QString())).mkpath(QStringLiteral("out"));
        const Document doc = listing(5);
        bool saved = false;
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<SheetPreview *>(d);
            QVERIFY(preview);
            QAction *action = preview->savePdfAction();
            QVERIFY(action);
            QCOMPARE(action->text(), QStringLiteral("PDF로 저장"));
            auto *bar = preview->findChild<QToolBar *>();
            QVERIFY(bar && bar->actions().contains(action));
            // An empty choice queues a null file name, which the dialog stub returns as a cancel.
            env->dialogs->saveFiles << (chosen.isEmpty() ? QString() : env->path(chosen));
            saved = preview->savePdf();
        };
        showPreview(doc, nullptr);
        QCOMPARE(env->dialogs->lastSaveFilter, QStringLiteral("PDF 파일 (*.pdf)"));
        // Offered in the documents folder, named after the sheet.
        QCOMPARE(env->dialogs->lastSaveSuggestion,
                 QDir(saveplace::folder()).filePath(saveplace::fileName({doc.caption}, QStringLiteral(".pdf"))));
        QCOMPARE(saved, !written.isEmpty());
        if (!written.isEmpty())
            QCOMPARE(pdfPages(env->path(written)).join(QLatin1Char(' ')).contains(QStringLiteral("TOTAL: 5 개")), true);
        if (message.isEmpty())
            QVERIFY(env->dialogs->messages.isEmpty());
        else
            QVERIFY(env->dialogs->messages.value(0).startsWith(message));
        // The message ends with the written path in the platform's separators.
        if (!written.isEmpty())
            QCOMPARE(env->dialogs->messages, QStringList{message + QDir::toNativeSeparators(env->path(written))});
        // In no row does a file appear under the name without its suffix.
        QVERIFY(!QFileInfo::exists(env->path(QStringLiteral("out/sheet"))));
    }

    // writePdf reports failure through its return value and an error that starts with the same
    // message the preview shows.
    void writePdfFailsClearly()
    {
        QString error;
        QVERIFY(!writePdf(listing(1), env->path(QStringLiteral("no/such/folder/x.pdf")), &error));
        QVERIFY(error.startsWith(QStringLiteral("PDF 파일을 저장할 수 없습니다 : ")));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestSheetLayer)
#include "test_sheet_layer.moc"
