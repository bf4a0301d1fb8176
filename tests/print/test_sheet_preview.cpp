// The print preview opens within the screen's free area with the page fitted to its width.
#include "print/sheet_layout.h"
#include "print/sheet_preview.h"
#include "support/scripted_env.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <memory>

using namespace sheet;

// Checks where and how the preview dialog opens for a document of many rows; the dialog is
// inspected by a modal handler while it is still open.
class TestSheetPreview : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void opensWithinTheScreenFittedToWidth()
    {
        Document doc;
        doc.name = QStringLiteral("TTestPrtScr");
        doc.caption = QStringLiteral("시험 출력");
        Band row;
        row.height = 10;
        row.text(QRectF(0, 0, 120, 10), QStringLiteral("서울 강남구 역삼동"),
                 FontSpec{QStringLiteral("굴림"), 10, false});
        // Forty copies of one 10 mm band are laid out, and layout() hands back the finished
        // document, which replaces doc before the preview.
        SheetLayout layout(doc);
        for (int i = 0; i < 40; ++i)
            layout.addDetail(row);
        doc = layout.layout();

        // The captured values start as failures: an unfound action leaves fitWidth false and an
        // unfound preview widget leaves CustomZoom, so the checks below then fail.
        QRect window, free;
        bool fitWidth = false;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        // Runs while the modal dialog is open and reads its screen's free area, its frame with
        // borders, the state of its fit-width action and the preview's zoom mode.
        env->modal->handlers << [&](QDialog *d) {
            free = d->screen()->availableGeometry();
            window = d->frameGeometry();
            if (auto *fit = d->findChild<QAction *>(QStringLiteral("fitWidthAction")))
                fitWidth = fit->isChecked();
            if (auto *preview = d->findChild<QPrintPreviewWidget *>())
                zoom = preview->zoomMode();
        };
        showPreview(doc, nullptr);
        // The scripted environment records the opened dialog under the document's name.
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TTestPrtScr")});
        QVERIFY2(free.contains(window), qPrintable(QStringLiteral("window %1,%2 %3x%4 on a free area of %5x%6")
                                                       .arg(window.x())
                                                       .arg(window.y())
                                                       .arg(window.width())
                                                       .arg(window.height())
                                                       .arg(free.width())
                                                       .arg(free.height())));
        // It uses the height it has: a page fitted to the width is read by scrolling down.
        QVERIFY(window.height() >= free.height() * 3 / 4);
        QVERIFY(fitWidth);
        // The widget's own mode must be FitToWidth, not only the checked action.
        QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth);
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestSheetPreview)
#include "test_sheet_preview.moc"
