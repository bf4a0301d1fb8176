/*
 * Builds the program-information dialog: a header with the icon and a selectable title carrying
 * the version and the support line, a form of read-only lines, and a row with a home-page button
 * and an OK button. Every value is read once, here in the constructor, from the version, the data
 * module, the alias registry and Qt; nothing refreshes the dialog later. field() lets a caller
 * reach any of the form's lines by its object name.
 */
#include "app/about_window.h"

#include "app/version.h"
#include "app/web_links.h"
#include "data/alias_registry.h"
#include "data/data_module.h"
#include "data/database.h"
#include "ui/seams.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString AboutWindow::kSupport = QStringLiteral("도모라 소프트 고객지원 1588-0000");

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmAbout"));
    setWindowTitle(QStringLiteral("프로그램 정보"));
    auto *body = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/app/icon-256.png")).pixmap(64, 64));
    icon->setAccessibleName(QStringLiteral("DOMORA"));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *title = new QLabel(QStringLiteral("<b style=\"font-size:13pt\">부동산 매물관리 전문프로그램 DOMORA</b><br>"
                                            "버전 %1<br>%2<br>© 2026 도모라 소프트. 모든 권리 보유.")
                                 .arg(version::number(), kSupport),
                             this);
    title->setObjectName(QStringLiteral("Title"));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->addSpacing(8);
    head->addWidget(title, 1);
    body->addLayout(head);

    // What this desk uses; nothing here is typed, but every line can be selected and copied. A
    // server's password is never shown.
    Tdm *dm = dataModule();
    // A missing data module and an empty DataPath both fall back to the notice, so the dialog can
    // still be built and opened when no data folder is set.
    const QString data = dm && !dm->DataPath.isEmpty() ? database::shownAddress(dm->DataPath)
                                                       : QStringLiteral("데이터 폴더가 설정되어 있지 않습니다");
    auto *form = new QFormLayout;
    // Each row is a read-only line named `name`, which is what field() looks it up by. Placing the
    // cursor at 0 makes a long path show its start. Making the line the label's buddy lets the
    // caption's &-mnemonic move focus to it.
    auto add = [this, form](const QString &name, const QString &caption, const QString &value) {
        auto *line = new QLineEdit(value, this);
        line->setObjectName(name);
        line->setReadOnly(true);
        line->setCursorPosition(0);
        auto *label = new QLabel(caption, this);
        label->setBuddy(line);
        form->addRow(label, line);
    };
    add(QStringLiteral("Version"), QStringLiteral("버전(&V)"), version::number());
    add(QStringLiteral("DataPath"), QStringLiteral("데이터(&D)"), data);
    // Without a data module the back-up line is left empty rather than showing a notice.
    add(QStringLiteral("BackupFolder"), QStringLiteral("백업 폴더(&B)"),
        dm ? QDir::toNativeSeparators(dm->BackupRoot) : QString());
    add(QStringLiteral("ConfigFile"), QStringLiteral("설정 파일(&C)"), QDir::toNativeSeparators(aliases::configFile()));
    add(QStringLiteral("QtVersion"), QStringLiteral("Qt 버전(&Q)"), QString::fromLatin1(qVersion()));
    body->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *home = new QPushButton(QStringLiteral("홈페이지(&H)"), this);
    home->setObjectName(QStringLiteral("HomeButton"));
    // The link goes through the shell seam rather than being opened here.
    connect(home, &QPushButton::clicked, this, [] { seams::shell().openUrl(weblinks::homePage()); });
    buttons->addWidget(home);
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("확 인"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    body->addLayout(buttons);
    // Enter or Esc closes it at once; the lines are there to be selected, not typed into.
    ok->setFocus();
    setMinimumWidth(520);
}

QLineEdit *AboutWindow::field(const QString &name) const
{
    // findChild searches every descendant and returns null when no line has that name.
    return findChild<QLineEdit *>(name);
}
