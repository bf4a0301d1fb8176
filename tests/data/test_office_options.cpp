// The office's choices in the data folder: defaults until set, kept across opening, in a folder made
// before the choices existed, and refused with the read-only message on a folder that cannot be
// written. The window "환경" shows and stores them.

#include "app/options_window.h"
#include "catalogue/office_option_catalogue.h"
#include "data/backup_store.h"
#include "data/database.h"
#include "data/office_options.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <memory>

class TestOfficeOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { engines::addRows(); }

    void init()
    {
        env = std::make_unique<TestEnv>();
        folder = env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void defaultsUntilSetThenKeptAcrossOpening()
    {
        QCOMPARE(catalogue::optionNumber(QStringLiteral("contracts/warnDays")), 30);
        QCOMPARE(officeoptions::value(QStringLiteral("contracts/warnDays"), QStringLiteral("x")), QStringLiteral("x"));
        officeoptions::setValue(QStringLiteral("contracts/warnDays"), QStringLiteral("45"));
        officeoptions::setValue(QStringLiteral("contracts/warnDays"), QStringLiteral("60"));
        database::open(folder);
        QCOMPARE(catalogue::optionNumber(QStringLiteral("contracts/warnDays")), 60);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from domora_option")), QStringLiteral("1"));
        // A quote is a character, and a value out of range reads as the default.
        officeoptions::setValue(QStringLiteral("contracts/warnDays"), QStringLiteral("9999"));
        QCOMPARE(catalogue::optionNumber(QStringLiteral("contracts/warnDays")), 30);
        officeoptions::setValue(QStringLiteral("note"), QStringLiteral("O'Brien"));
        QCOMPARE(officeoptions::value(QStringLiteral("note"), {}), QStringLiteral("O'Brien"));
    }

    // A folder from before the choices: reads give the defaults, its back-up counts it, and opening
    // it for writing adds the table and the indexes it lacks.
    void olderFolderWithoutTheTable()
    {
        execSql(QStringLiteral("drop table domora_option"));
        execSql(QStringLiteral("drop index mamul_match"));
        QCOMPARE(officeoptions::intValue(QStringLiteral("requests/tolerancePercent"), 10), 10);
        QCOMPARE(engines::objectCount(QStringLiteral("domora_option")), 0);
        if (!engines::onServer()) {
            const QList<qint64> counts = backup::rowCounts(database::fileIn(folder));
            QVERIFY(!counts.isEmpty());
        }
        database::open(folder);
        QCOMPARE(engines::objectCount(QStringLiteral("domora_option")), 1);
        // The indexes added since then come with it.
        QCOMPARE(engines::objectCount(QStringLiteral("mamul_match")), 1);
    }

    void readOnlyFolderRefusesWithItsMessage()
    {
        if (engines::onServer())
            QSKIP("a data folder is read-only through its files' permissions; a server database has no files here");
        env->dm->qry_mamul.close();
        database::close();
        const QString file = database::fileIn(folder);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        struct Restore {
            QString file, folder;
            ~Restore()
            {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            }
        } restore{file, folder};
        database::open(folder);
        QCOMPARE(catalogue::optionNumber(QStringLiteral("contracts/warnDays")), 30);
        QVERIFY(database::readOnly());
        try {
            officeoptions::setValue(QStringLiteral("contracts/warnDays"), QStringLiteral("10"));
            QFAIL("a read-only folder took a write");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::ReadOnly);
        }
    }

    void windowShowsAndStoresTheChoices()
    {
        TfmOptions w;
        w.show();
        auto *days = qobject_cast<QSpinBox *>(w.input(QStringLiteral("contracts/warnDays")));
        auto *plain = qobject_cast<QCheckBox *>(w.input(QStringLiteral("sheets/plainAmounts")));
        QVERIFY(days && plain);
        QCOMPARE(days->value(), 30);
        QVERIFY(!plain->isChecked());
        days->setValue(14);
        plain->setChecked(true);
        w.saveClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(catalogue::optionNumber(QStringLiteral("contracts/warnDays")), 14);
        QVERIFY(catalogue::optionFlag(QStringLiteral("sheets/plainAmounts")));
        // Only what changed is written.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from domora_option")), QStringLiteral("2"));
        // Every input is announced by its caption.
        for (QLabel *label : w.findChildren<QLabel *>())
            if (QWidget *buddy = label->buddy())
                QVERIFY(!label->text().isEmpty() && buddy->isVisibleTo(&w));
    }

private:
    std::unique_ptr<TestEnv> env;
    QString folder;
};

QTEST_MAIN(TestOfficeOptions)
#include "test_office_options.moc"
