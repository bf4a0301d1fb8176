/*
 * Shows a laid-out Document in a print-preview dialog. The dialog keeps its own copy of the
 * document and sets up the given printer for its page size. Whenever the dialog asks for pages,
 * they are painted through the renderer. A PDF save action is added to the dialog's toolbar.
 * showPreview() runs the dialog modally with a printer on its own stack, and printDirect() prints
 * without any dialog.
 */
#include "print/sheet_preview.h"

#include "print/sheet_renderer.h"
#include "ui/save_place.h"
#include "ui/seams.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>

namespace sheet {

SheetPreview::SheetPreview(const Document &doc, QPrinter *printer, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_doc(doc)
{
    setObjectName(doc.name);
    setWindowTitle(doc.caption.isEmpty() ? doc.name : doc.caption);
    // The printer gets the document's page size, orientation and zero margins before the dialog
    // paints its first preview.
    preparePrinter(m_doc, printer);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { paintDocument(m_doc, target); });

    m_savePdf = new QAction(QStringLiteral("PDF로 저장"), this);
    m_savePdf->setObjectName(QStringLiteral("savePdf"));
    m_savePdf->setToolTip(QStringLiteral("PDF로 저장"));
    connect(m_savePdf, &QAction::triggered, this, [this] { savePdf(); });
    // The save action joins the dialog's toolbar when one is found; otherwise it is only added to
    // the dialog.
    if (QToolBar *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(m_savePdf);
    } else {
        addAction(m_savePdf);
    }
    fitToScreen();
}

void SheetPreview::fitToScreen()
{
    // Within the screen's free area (a 1366×768 screen has no room for a 1000-pixel window), as wide
    // as a page reads well, with the page fitted to the width: the user scrolls down, never sideways.
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int frame = 40; // the title bar and borders the desktop adds
    // Width is at most 900 and 16 pixels short of the free width; height is the free height less
    // the frame, but at least 300. Example: a free area of 1366×728 gives 900×688, centred 233
    // pixels from the left edge.
    const QSize size(qMin(900, free.width() - 16), qMax(300, free.height() - frame));
    resize(size);
    move(free.left() + (free.width() - size.width()) / 2, free.top());
    // If an action with this object name exists, triggering it fits the page to the window's
    // width; otherwise nothing happens.
    if (auto *fit = findChild<QAction *>(QStringLiteral("fitWidthAction")))
        fit->trigger();
}

bool SheetPreview::savePdf()
{
    // The suggested name comes from the file name, else the caption, else the name.
    const QString suggested = saveplace::fileName(
        {m_doc.fileName.isEmpty() ? (m_doc.caption.isEmpty() ? m_doc.name : m_doc.caption) : m_doc.fileName},
        QStringLiteral(".pdf"));
    const QString file = saveplace::choose(QStringLiteral("PDF 파일 (*.pdf)"), suggested, QStringLiteral(".pdf"));
    // An empty choice means the user cancelled; no message is shown.
    if (file.isEmpty())
        return false;
    QString error;
    if (!writePdf(m_doc, file, &error)) {
        seams::dialogs().inform(error);
        return false;
    }
    seams::dialogs().inform(QStringLiteral("PDF 파일로 저장했습니다 : %1").arg(QDir::toNativeSeparators(file)));
    return true;
}

void showPreview(const Document &doc, QWidget *parent)
{
    // The printer lives on this stack frame until the modal run returns, so it outlives the
    // preview as the constructor requires.
    QPrinter printer(QPrinter::HighResolution);
    SheetPreview preview(doc, &printer, parent);
    seams::modal().run(&preview);
}

bool printDirect(const Document &doc)
{
    // With no printer installed, the user is told before any printer object is made. An invalid
    // printer or a failed print gives a message naming that printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        seams::dialogs().inform(QStringLiteral("사용할 수 있는 프린터가 없습니다."));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid() || !printDocument(doc, &printer)) {
        seams::dialogs().inform(QStringLiteral("프린터로 출력할 수 없습니다 : %1").arg(printer.printerName()));
        return false;
    }
    return true;
}

} // namespace sheet
