// The program's version and its information window: --version on the command line, and
// 도움말 › 프로그램 정보 with what a support call asks first (version, where the data, back-ups and
// settings are), a server's password never among it.

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/version.h"
#include "app/web_links.h"
#include "data/alias_registry.h"
#include "support/program_run.h"
#include "support/scripted_env.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void versionOnTheCommandLine_data();
    void versionOnTheCommandLine();
    void helpMenuShowsInformation_data();
    void helpMenuShowsInformation();
};

void TestAbout::versionOnTheCommandLine_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--version") << "--version";
    QTest::newRow("-v") << "-v";
}

void TestAbout::versionOnTheCommandLine()
{
    QFETCH(QString, option);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version::number()).hasMatch());
    // No data folder and no screen are needed, and nothing is created.
    TestEnv env;
    const ProgramResult r = runProgram({option});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.trimmed(), QStringLiteral("domora ") + version::number());
    QVERIFY(!QFileInfo::exists(aliases::configFile()));
}

void TestAbout::helpMenuShowsInformation_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("data folder") << "folder";
    QTest::newRow("database server") << "server";
    QTest::newRow("no data folder yet") << "none";
}

void TestAbout::helpMenuShowsInformation()
{
    QFETCH(QString, where);
    TestEnv env;
    TfmMain w;
    QString shownData;
    if (where == QLatin1String("folder")) {
        const QString folder = env.newDataFolder();
        execSql(QStringLiteral("update id_table set sangho = '도모라부동산' where Num = 1"));
        w.show();
        w.FormShow();
        QVERIFY(w.dataReady());
        shownData = QDir::toNativeSeparators(folder);
    } else if (where == QLatin1String("server")) {
        // What the window shows of the address the desk was pointed at.
        env.dm->DataPath = QStringLiteral("postgresql://kim:s3cret@db.office:5433/domora");
        env.dm->BackupRoot = env.path(QStringLiteral("share/domora/backup/db.office_5433_domora"));
        shownData = QStringLiteral("postgresql://kim@db.office:5433/domora");
    } else {
        env.dialogs->answers << false; // no default folder
        w.show();
        w.FormShow();
        QVERIFY(!w.dataReady());
        shownData = QStringLiteral("데이터 폴더가 설정되어 있지 않습니다");
    }
    env.dialogs->messages.clear();

    QMenu *help = nullptr;
    for (QAction *a : w.menuBar()->actions())
        if (a->text() == QStringLiteral("도움말(&8)"))
            help = a->menu();
    QVERIFY(help);
    QAction *item = help->actions().value(0);
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("프로그램 정보(&1)"));

    QMap<QString, QString> fields;
    QStringList captions;
    env.modal->handlers << [&](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("프로그램 정보"));
        for (QLabel *label : d->findChildren<QLabel *>())
            if (auto *line = qobject_cast<QLineEdit *>(label->buddy())) {
                QVERIFY(line->isReadOnly());
                fields.insert(line->objectName(), line->text());
                captions << label->text();
            }
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("Title"))->text().contains(version::number()));
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("Title"))->text().contains(AboutWindow::kSupport));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("HomeButton")), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
    };
    item->trigger();

    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmAbout")});
    QVERIFY(env.modal->handlers.isEmpty());
    // Every line has its caption as buddy, so a screen reader names it and Alt+letter reaches it.
    QCOMPARE(captions.size(), 5);
    QCOMPARE(fields.value(QStringLiteral("Version")), version::number());
    QCOMPARE(fields.value(QStringLiteral("DataPath")), shownData);
    QCOMPARE(fields.value(QStringLiteral("BackupFolder")), QDir::toNativeSeparators(env.dm->BackupRoot));
    QCOMPARE(fields.value(QStringLiteral("ConfigFile")), QDir::toNativeSeparators(aliases::configFile()));
    QVERIFY(fields.value(QStringLiteral("ConfigFile")).startsWith(QDir::toNativeSeparators(env.home.path())));
    QCOMPARE(fields.value(QStringLiteral("QtVersion")), QString::fromLatin1(qVersion()));
    for (const QString &value : std::as_const(fields))
        QVERIFY2(!value.contains(QLatin1String("s3cret")), qPrintable(value));
    QCOMPARE(env.shell->urls, QList<QUrl>{weblinks::homePage()});
    QCOMPARE(env.dialogs->messages, QStringList());
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
