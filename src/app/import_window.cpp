/*
 * Builds the import dialog and runs one import per click. The file path, the subject chosen in the
 * group box and the duplicates box become ImportOptions, and exchange::importFile does the work
 * while its progress callback moves the bar. The report text then fills the read-only box. A
 * successful import sets the data module's SavedFlag, and registerImportWindow makes the dialog
 * available through the window registry under the name TfmImport.
 */
#include "app/import_window.h"

#include "app/subject_choice.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "exchange/import.h"
#include "listings/attachment_formats.h"
#include "ui/command_button.h"
#include "ui/key_navigation.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ImportWindow::ImportWindow(QWidget *parent) : QDialog(parent)
{
    // Matches the name under which registerImportWindow registers the dialog.
    setObjectName(QStringLiteral("TfmImport"));
    setWindowTitle(QStringLiteral("자료 가져오기"));

    // Only m_customers is read when importing; when it is unchecked, listings are imported.
    const SubjectChoice choice = subjectChoice(QStringLiteral("가져올 자료"), this);
    QGroupBox *what = choice.box;
    m_listings = choice.listings;
    m_customers = choice.customers;

    auto *fileLabel = new QLabel(QStringLiteral("파일(&F)"), this);
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("ImportFile"));
    m_file->setPlaceholderText(QStringLiteral("엑셀(.xlsx) 또는 CSV(.csv) 파일"));
    fileLabel->setBuddy(m_file);
    keys::installNavigation(m_file);
    auto *choose = buttons::command(QStringLiteral("찾기(&B)"), QStringLiteral("ChooseFile"), this);

    m_duplicates = new QCheckBox(QStringLiteral("이미 있는 것과 같은 매물이나 고객도 가져오기(&D)"), this);
    m_duplicates->setObjectName(QStringLiteral("AllowDuplicates"));

    auto *progressLabel = new QLabel(QStringLiteral("진행"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ImportProgress"));
    // The progress callback maps its 0..1 fraction onto this range: 0.37 shows as 37.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    progressLabel->setBuddy(m_progress);

    auto *reportLabel = new QLabel(QStringLiteral("결과(&R)"), this);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("ImportReport"));
    m_report->setReadOnly(true);
    reportLabel->setBuddy(m_report);

    m_import = buttons::command(QStringLiteral("가져오기(&I)"), QStringLiteral("ImportStart"), this);
    auto *close = buttons::command(QStringLiteral("닫 기(&X)"), QStringLiteral("ExitBtn"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_file, 0, 1);
    grid->addWidget(choose, 0, 2);
    grid->addWidget(m_duplicates, 1, 1, 1, 2);
    grid->addWidget(progressLabel, 2, 0);
    grid->addWidget(m_progress, 2, 1, 1, 2);

    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_import);
    commands->addWidget(close);

    auto *box = new QVBoxLayout(this);
    box->addWidget(what);
    box->addLayout(grid);
    box->addWidget(reportLabel);
    box->addWidget(m_report, 1);
    box->addLayout(commands);
    resize(560, 420);

    connect(choose, &QPushButton::clicked, this, &ImportWindow::chooseClick);
    connect(m_import, &QPushButton::clicked, this, &ImportWindow::importClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty result, meaning the choice was cancelled, leaves the field as it was.
void ImportWindow::chooseClick()
{
    const QString file =
        seams::dialogs().chooseFile(QStringLiteral("엑셀 또는 CSV 파일 (*.xlsx *.csv);;모든 파일 (*)"));
    if (!file.isEmpty())
        m_file->setText(file);
}

void ImportWindow::importClick()
{
    // The progress callback runs the event loop, so this flag, together with the disabled button,
    // turns a second call during an import into a no-op.
    if (m_running)
        return;
    const QString file = m_file->text().trimmed();
    if (file.isEmpty()) {
        seams::dialogs().inform(QStringLiteral("가져올 파일을 고르십시오."));
        m_file->setFocus();
        return;
    }
    exchange::ImportOptions options;
    options.allowDuplicates = m_duplicates->isChecked();
    options.today = seams::clock().today();
    options.pictureLoads = attachments::pictureLoads;
    options.progress = [this](double done) {
        // int() truncates, so 0.999 shows as 99; a successful import sets the bar to 100 itself.
        m_progress->setValue(int(done * 100));
        // The bar moves while the file is read; what the user types waits until it is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_running = true;
    m_import->setEnabled(false);
    m_report->clear();
    m_progress->setValue(0);
    QString text;
    try {
        // Throws DbError on a database failure. A report that is not ok is shown without setting
        // SavedFlag.
        const exchange::ImportReport r = exchange::importFile(
            m_customers->isChecked() ? exchange::Subject::Customers : exchange::Subject::Listings, file, options);
        text = r.text();
        if (r.ok) {
            m_progress->setValue(100);
            // The lists opened afterwards read the new rows.
            if (Tdm *dm = dataModule())
                dm->SavedFlag = QStringLiteral("YES");
        }
    } catch (const DbError &e) {
        text = e.text() + QStringLiteral("\n아무것도 저장하지 않았습니다.");
    }
    // Both the success and the DbError paths reach here, re-enabling the button and clearing
    // m_running.
    m_report->setPlainText(text);
    m_import->setEnabled(true);
    m_running = false;
}

void registerImportWindow()
{
    // Each call of the factory creates a new dialog with the given parent.
    windows::registerWindow(QStringLiteral("TfmImport"),
                            [](QWidget *parent) -> QDialog * { return new ImportWindow(parent); });
}
