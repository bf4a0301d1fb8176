#include "app/restore_window.h"

#include "data/backup_store.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/restore_store.h"
#include "ui/command_button.h"
#include "ui/read_only_grid.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

QString weekdayName(int weekday)
{
    static const char *names[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf8(names[weekday - 1]) : QString();
}

QString count(qint64 n)
{
    return n < 0 ? QStringLiteral("-") : QLocale(QLocale::Korean).toString(n);
}

// Where the data in use is: the alias's folder or server address.
QString dataInUse()
{
    Tdm *dm = dataModule();
    return dm ? dm->DataPath : QString();
}

QString backupRoot()
{
    Tdm *dm = dataModule();
    if (!dm)
        return QString();
    return dm->BackupRoot.isEmpty() ? Tdm::defaultBackupRoot(dm->DataPath) : dm->BackupRoot;
}

} // namespace

RestoreWindow::RestoreWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmRestore"));
    setWindowTitle(QStringLiteral("백업에서 복원"));

    auto *where = new QLabel(this);
    where->setObjectName(QStringLiteral("RestoreTarget"));
    where->setWordWrap(true);
    where->setText(QStringLiteral("되살릴 곳 : %1\n백업 폴더 : %2\n되살리기 전에 지금의 자료를 데이터 폴더 옆에 "
                                  "따로 보관합니다. 되살린 뒤에는 프로그램을 다시 시작합니다.")
                       .arg(database::shownAddress(dataInUse()), QDir::toNativeSeparators(backupRoot())));

    auto *gridLabel = new QLabel(QStringLiteral("요일별 백업(&B)"), this);
    m_grid = new QTableWidget(0, 5, this);
    m_grid->setObjectName(QStringLiteral("BackupCopies"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("요일"), QStringLiteral("백업한 때"), QStringLiteral("매물"),
                                       QStringLiteral("고객"), QStringLiteral("검사")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grids::setUpReadOnly(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setAccessibleName(QStringLiteral("요일별 백업"));
    gridLabel->setBuddy(m_grid);

    m_restore = buttons::command(QStringLiteral("복원(&R)"), QStringLiteral("RestoreStart"), this);
    auto *other = buttons::command(QStringLiteral("다른 폴더에서(&O)..."), QStringLiteral("RestoreOther"), this);
    auto *close = buttons::command(QStringLiteral("닫 기(&X)"), QStringLiteral("ExitBtn"), this);

    m_none = new QLabel(QStringLiteral("이 백업 폴더에는 아직 백업이 없습니다. 백업은 프로그램을 닫을 때 요일별로 "
                                       "만들어집니다. 다른 곳에 둔 백업은 \"다른 폴더에서\"로 고르십시오."),
                        this);
    m_none->setObjectName(QStringLiteral("NoCopies"));
    m_none->setWordWrap(true);

    auto *commands = new QHBoxLayout;
    commands->addWidget(other);
    commands->addStretch();
    commands->addWidget(m_restore);
    commands->addWidget(close);

    auto *box = new QVBoxLayout(this);
    box->addWidget(where);
    box->addWidget(gridLabel);
    box->addWidget(m_grid, 1);
    box->addWidget(m_none);
    box->addLayout(commands);
    resize(620, 360);

    connect(m_restore, &QPushButton::clicked, this, &RestoreWindow::restoreClick);
    connect(other, &QPushButton::clicked, this, &RestoreWindow::otherFolderClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { restoreClick(); });
    refresh();
}

void RestoreWindow::refresh()
{
    m_folders.clear();
    m_problems.clear();
    const QList<backup::Copy> found = backup::copies(backupRoot(), true);
    m_grid->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        const backup::Copy &c = found.at(row);
        const QStringList cells = {QStringLiteral("%1 (%2)").arg(weekdayName(c.weekday)).arg(c.weekday),
                                   QLocale(QLocale::Korean).toString(c.taken, QStringLiteral("yyyy-MM-dd HH:mm")),
                                   count(c.listings), count(c.customers),
                                   c.problem.isEmpty() ? QStringLiteral("정상") : QStringLiteral("손상됨")};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            if (col == 2 || col == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (col == 4 && !c.problem.isEmpty())
                item->setToolTip(c.problem);
            m_grid->setItem(row, col, item);
        }
        m_folders << c.folder;
        m_problems << c.problem;
    }
    m_grid->resizeColumnsToContents();
    // The newest copy that passed its check is the one most likely wanted.
    if (!found.isEmpty()) {
        const qsizetype sound = m_problems.indexOf(QString());
        m_grid->selectRow(sound < 0 ? 0 : int(sound));
    }
    m_restore->setEnabled(!found.isEmpty());
    m_none->setVisible(found.isEmpty());
}

void RestoreWindow::restoreClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_folders.size()) {
        seams::dialogs().inform(QStringLiteral("되살릴 백업을 고르십시오."));
        return;
    }
    if (!m_problems.at(row).isEmpty()) {
        seams::dialogs().inform(
            QStringLiteral(
                "이 백업은 검사를 통과하지 못해 되살릴 수 없습니다. 다른 요일의 백업을 고르십시오.\n\n[자세한 "
                "내용] %1")
                .arg(m_problems.at(row)));
        return;
    }
    restoreFrom(m_folders.at(row), QStringLiteral("%1 %2의 백업(매물 %3건, 고객 %4건)")
                                       .arg(m_grid->item(row, 0)->text(), m_grid->item(row, 1)->text(),
                                            m_grid->item(row, 2)->text(), m_grid->item(row, 3)->text()));
}

void RestoreWindow::otherFolderClick()
{
    const QString folder = seams::dialogs().chooseFolder(QStringLiteral("되살릴 백업 폴더를 고르십시오"), backupRoot());
    if (folder.isEmpty())
        return;
    restoreFrom(folder, QStringLiteral("%1 의 백업").arg(QDir::toNativeSeparators(folder)));
}

void RestoreWindow::restoreFrom(const QString &folder, const QString &described)
{
    if (!seams::dialogs().askDefaultNo(QStringLiteral("%1으로 되살리시겠습니까?\n지금의 자료는 데이터 폴더 옆에 따로 "
                                                      "보관한 뒤 바꿉니다.")
                                           .arg(described)))
        return;
    const QString target = dataInUse();
    // A data folder is swapped as a whole: this program lets go of it first.
    const bool folderTarget = !database::isServerAddress(target);
    if (folderTarget)
        database::close();
    const restore::Result r = restore::run(
        folder, target,
        [](const QString &from, const QString &to, QString *error) {
            return seams::shell().copyFolder(from, to, error);
        },
        QDateTime(seams::clock().today(), QTime::currentTime()));
    if (!r.ok) {
        if (folderTarget) {
            try {
                database::open(target);
            } catch (const DbError &e) {
                seams::dialogs().inform(r.message + QStringLiteral("\n\n") + e.text());
                return;
            }
        }
        seams::dialogs().inform(r.message);
        return;
    }
    seams::dialogs().inform(r.message + QStringLiteral("\n\n프로그램을 종료합니다. 다시 시작하십시오."));
    accept();
}

void registerRestoreWindow()
{
    windows::registerWindow(QStringLiteral("TfmRestore"),
                            [](QWidget *parent) -> QDialog * { return new RestoreWindow(parent); });
}
