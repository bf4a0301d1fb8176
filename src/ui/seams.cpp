/*
 * Holds the Qt versions of the dialog, modal, shell and clock interfaces, plus the file-by-file
 * folder copy shared with tests. Each seams accessor returns the installed object and builds the
 * Qt one only when none is installed, so a test installs its own before the code under test first
 * asks. Message boxes and file dialogs take as parent whichever window is active at the moment of
 * the call.
 */
#include "ui/seams.h"

#include "ui/save_place.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {

QWidget *activeParent()
{
    // This is null when no window of the program is active, and the box then opens without a
    // parent.
    return QApplication::activeWindow();
}

// The caption of the program's message boxes.
const QString kBoxTitle = QStringLiteral("DOMORA");

class QtDialogs : public Dialogs {
public:
    void inform(const QString &text) override
    {
        QMessageBox box(QMessageBox::Information, kBoxTitle, text, QMessageBox::Ok, activeParent());
        box.exec();
    }
    bool ask(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No, activeParent());
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    bool askDefaultNo(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No, activeParent());
        box.setDefaultButton(QMessageBox::No);
        // Esc also answers No, so neither Enter nor Esc confirms.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    Reply askYesNoCancel(const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, kBoxTitle, text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, activeParent());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return Reply::Yes;
        case QMessageBox::No:
            return Reply::No;
        // Cancel, and closing the box any other way, both land here.
        default:
            return Reply::Cancel;
        }
    }
    int choose(const QString &text, const QStringList &options) override
    {
        QMessageBox box(QMessageBox::Question, kBoxTitle, text, QMessageBox::NoButton, activeParent());
        QList<QAbstractButton *> buttons;
        for (const QString &option : options)
            buttons << box.addButton(option, QMessageBox::AcceptRole);
        QAbstractButton *cancel = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        if (!buttons.isEmpty())
            box.setDefaultButton(qobject_cast<QPushButton *>(buttons.first()));
        box.exec();
        // A click on 취소, or Esc, returns the cancel button, which is not in `buttons`, so indexOf
        // gives -1.
        return int(buttons.indexOf(box.clickedButton()));
    }
    QString chooseFile(const QString &filter) override
    {
        // Not the folder the program was started from: the user's own files are in the documents.
        return QFileDialog::getOpenFileName(activeParent(), QString(), saveplace::folder(), filter);
    }
    QString chooseSaveFile(const QString &filter, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(activeParent(), QString(), suggested, filter);
    }
    QString chooseFolder(const QString &title, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(activeParent(), title, start, QFileDialog::ShowDirsOnly);
    }
    std::optional<QFont> chooseFont(const QFont &font) override
    {
        bool ok = false;
        QFont chosen = QFontDialog::getFont(&ok, font, activeParent());
        if (!ok)
            return std::nullopt;
        return chosen;
    }
};

class QtModal : public Modal {
public:
    int run(QDialog *window) override { return window->exec(); }
};

class QtShell : public Shell {
public:
    void openUrl(const QUrl &url) override { QDesktopServices::openUrl(url); }
    bool copyFolder(const QString &source, const QString &target, QString *error) override
    {
        // A 0..0 range shows a busy bar until the first progress call sets the real maximum.
        QProgressDialog progress(QStringLiteral("파일을 복사하고 있습니다..."), QStringLiteral("취소"), 0, 0,
                                 activeParent());
        progress.setWindowModality(Qt::ApplicationModal);
        // The dialog appears only after 300 ms, so a quick copy shows nothing.
        progress.setMinimumDuration(300);
        return copyFolderTree(source, target, error, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // The copy runs on this thread, so events are processed here to repaint the dialog and
            // let its cancel button be clicked; returning false stops copyFolderTree.
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    }
};

class SystemClock : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
};

// These own the seams. install destroys the previous object, and after a null install the next
// accessor builds the Qt version again.
std::unique_ptr<Dialogs> g_dialogs;
std::unique_ptr<Modal> g_modal;
std::unique_ptr<Shell> g_shell;
std::unique_ptr<Clock> g_clock;

} // namespace

namespace seams {

Dialogs &dialogs()
{
    if (!g_dialogs)
        g_dialogs = std::make_unique<QtDialogs>();
    return *g_dialogs;
}
Modal &modal()
{
    if (!g_modal)
        g_modal = std::make_unique<QtModal>();
    return *g_modal;
}
Shell &shell()
{
    if (!g_shell)
        g_shell = std::make_unique<QtShell>();
    return *g_shell;
}
Clock &clock()
{
    if (!g_clock)
        g_clock = std::make_unique<SystemClock>();
    return *g_clock;
}
void install(std::unique_ptr<Dialogs> d)
{
    g_dialogs = std::move(d);
}
void install(std::unique_ptr<Modal> m)
{
    g_modal = std::move(m);
}
void install(std::unique_ptr<Shell> s)
{
    g_shell = std::move(s);
}
void install(std::unique_ptr<Clock> c)
{
    g_clock = std::move(c);
}

} // namespace seams

bool copyFolderTree(const QString &source, const QString &target, QString *error,
                    const std::function<bool(int, int)> &progress)
{
    QDir src(source);
    if (!src.exists()) {
        if (error)
            *error = QStringLiteral("폴더가 없습니다 : %1").arg(source);
        return false;
    }
    QStringList files;
    // All file paths are gathered first so that the total is known for progress. Only files are
    // listed, so a folder holding no files is not recreated under the target.
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QDir().mkpath(target);
    int done = 0;
    bool ok = true;
    for (const QString &file : files) {
        const QString rel = src.relativeFilePath(file);
        const QString dest = QDir(target).filePath(rel);
        QDir().mkpath(QFileInfo(dest).absolutePath());
        // QFile::copy does not overwrite an existing file, so the old one is removed first.
        if (QFile::exists(dest))
            QFile::remove(dest);
        if (!QFile::copy(file, dest)) {
            // A file that fails to copy is noted and the copy goes on; the result stays false.
            ok = false;
            if (error)
                *error += QStringLiteral("복사할 수 없는 파일 : %1\n").arg(file);
        }
        ++done;
        // A cancel stops after the file just copied and returns false; the files already copied
        // stay in the target.
        if (progress && !progress(done, int(files.size()))) {
            if (error)
                *error += QStringLiteral("백업이 취소되었습니다.\n");
            return false;
        }
    }
    return ok;
}
