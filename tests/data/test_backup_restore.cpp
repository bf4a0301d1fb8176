// The weekday back-up when the disk fills up or the back-up folder cannot be written (the previous
// copy stays byte for byte and nothing of the attempt is left), the question asked before a much
// smaller copy replaces the last good one, and the restore of a copy through the window and the
// command line on both engines, compared row for row.
#include "app/restore_window.h"
#include "data/attachment_paths.h"
#include "data/backup_store.h"
#include "data/database.h"
#include "data/restore_store.h"
#include "data/schema.h"
#include "data/sql_query.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/program_run.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>

namespace {

backup::CopyFolder shellCopy()
{
    return [](const QString &from, const QString &to, QString *error) {
        return seams::shell().copyFolder(from, to, error);
    };
}

// Every file under `folder` (hidden ones too) with a digest of its bytes.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path),
                         QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// `n` pictures of `size` bytes each (not compressible) in the img folder of the data in use.
void addPictures(int from, int n, int size)
{
    const QString img = QDir(attachments::filesFolderOf(database::folder())).filePath(QStringLiteral("img"));
    for (int i = from; i < from + n; ++i) {
        QByteArray bytes(size, Qt::Uninitialized);
        quint32 seed = quint32(i) * 2654435761u;
        for (char &c : bytes) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        writeFile(QDir(img).filePath(QStringLiteral("img%1_1.jpg").arg(i)), bytes);
    }
}

// Every row of every table of the open database, in one order, as text.
QMap<QString, QStringList> allRows()
{
    QMap<QString, QStringList> rows;
    for (const schema::Table &t : schema::tables()) {
        QStringList order;
        for (int i = 1; i <= t.columns.size(); ++i)
            order << QString::number(i);
        QStringList names;
        for (const schema::Column &c : t.columns)
            names << QString::fromLatin1(c.name);
        SqlQuery q(QStringLiteral("rows"),
                   QStringLiteral("select %1 from %2 order by %3")
                       .arg(names.join(QLatin1Char(',')), t.name, order.join(QLatin1Char(','))));
        QStringList lines;
        for (q.open(); !q.eof(); q.next()) {
            QStringList line;
            for (const QString &n : names)
                line << q.fieldByName(n).asString();
            lines << line.join(QChar(0x1f));
        }
        rows.insert(t.name, lines);
    }
    return rows;
}

void addCustomer(int num, const QString &name)
{
    execSql(
        QStringLiteral("insert into cust_table (Num, Cname, Cphone) values (%1, '%2', '010-%1')").arg(num).arg(name));
}

// A copy seam that writes some files and part of the next one, then fails as a full disk does.
class FillingShell : public Shell {
public:
    explicit FillingShell(int files) : m_files(files) {}
    void openUrl(const QUrl &) override {}
    bool copyFolder(const QString &source, const QString &target, QString *error) override
    {
        QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString dest = QDir(target).filePath(QDir(source).relativeFilePath(file));
            QDir().mkpath(QFileInfo(dest).absolutePath());
            QFile in(file), out(dest);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
                return false;
            const QByteArray bytes = in.readAll();
            if (m_files-- <= 0) {
                out.write(bytes.left(bytes.size() / 2));
                *error = QStringLiteral("복사할 수 없는 파일 : %1 (No space left on device)").arg(file);
                return false;
            }
            out.write(bytes);
        }
        return true;
    }

private:
    int m_files;
};

// A tmpfs of `kb` kilobytes mounted at `folder` for one test; empty when it could not be mounted (the
// reason is in `why`).
bool mountSmallDisk(const QString &folder, int kb, QString *why)
{
    QDir().mkpath(folder);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=%1k").arg(kb), QStringLiteral("tmpfs"), folder});
    if (!mount.waitForFinished(10000) || mount.exitCode() != 0) {
        *why = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

void run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
}

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { engines::addRows(); }
    void initTestCase() { registerRestoreWindow(); }

    // ---- the back-up under faults ----

    // Pictures that cannot all be written (a disk filling up in the middle of them): the previous
    // copy, its database and every picture, stays byte for byte, and the attempt leaves nothing.
    void fullDiskKeepsThePreviousCopy()
    {
        TestEnv env;
        env.newDataFolder();
        for (int i = 1; i <= 30; ++i)
            addListing(i);
        addPictures(1, 20, 4096);
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy()).ok);
        const QString copy = env.dm->backupFolderFor(env.clock->date);
        const QMap<QString, QByteArray> before = tree(copy);
        QVERIFY(before.size() > 20);
        const QStringList rootBefore = entries(env.dm->BackupRoot);

        addListing(31);
        addPictures(1, 20, 5000); // every picture changed since
        seams::install(std::make_unique<FillingShell>(8));
        const backup::Result r = env.dm->BackupData(env.clock->date, shellCopy());
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("백업하지 못했습니다. 이전 백업은 그대로 남아 있습니다.")),
                 qPrintable(r.message));
        QVERIFY2(!r.message.contains(QStringLiteral("손상")), qPrintable(r.message));
        QCOMPARE(tree(copy), before);
        QCOMPARE(entries(env.dm->BackupRoot), rootBefore);
    }

    // A real disk that fills up (a small tmpfs as the back-up folder), and then one that is
    // read-only: the previous copy stays whole, no stray file is left (no journal of the database
    // copy), and the message says what is wrong without calling the data damaged.
    void smallDiskAndReadOnlyDisk()
    {
        TestEnv env;
        env.newDataFolder();
        for (int i = 1; i <= 30; ++i)
            addListing(i);
        addPictures(1, 4, 64 * 1024);
        const QString disk = env.path(QStringLiteral("usb"));
        QString why;
        if (!mountSmallDisk(disk, 1200, &why))
            QSKIP(qPrintable(QStringLiteral("a small disk cannot be mounted here (needs root): ") + why));
        struct Unmount {
            QString at;
            ~Unmount() { run(QStringLiteral("umount"), {QStringLiteral("-l"), at}); }
        } unmount{disk};
        env.dm->BackupRoot = disk;
        const backup::Result first = env.dm->BackupData(env.clock->date, shellCopy());
        QVERIFY2(first.ok, qPrintable(first.message));
        const QString copy = env.dm->backupFolderFor(env.clock->date);
        const QMap<QString, QByteArray> before = tree(copy);
        const QStringList rootBefore = entries(disk);

        // Twice the pictures: the new copy no longer fits beside the previous one.
        addPictures(5, 8, 64 * 1024);
        const backup::Result full = env.dm->BackupData(env.clock->date, shellCopy());
        QVERIFY(!full.ok);
        QVERIFY2(full.message.contains(QStringLiteral("빈 자리")), qPrintable(full.message));
        QVERIFY2(!full.message.contains(QStringLiteral("손상")), qPrintable(full.message));
        QCOMPARE(tree(copy), before);
        QCOMPARE(entries(disk), rootBefore);

        run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk});
        const backup::Result readOnly = env.dm->BackupData(env.clock->date, shellCopy());
        QVERIFY(!readOnly.ok);
        QVERIFY2(readOnly.message.contains(QStringLiteral("쓸 수 없습니다")), qPrintable(readOnly.message));
        QVERIFY2(!readOnly.message.contains(QStringLiteral("손상")), qPrintable(readOnly.message));
        QCOMPARE(tree(copy), before);
        QCOMPARE(entries(disk), rootBefore);
    }

    // A data folder that lost most of its rows since the last good copy replaces it only when the
    // user says so.
    void muchSmallerDataAsksFirst()
    {
        TestEnv env;
        env.newDataFolder();
        for (int i = 1; i <= 40; ++i)
            addListing(i);
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy()).ok);
        const QString copy = env.dm->backupFolderFor(env.clock->date);
        const QMap<QString, QByteArray> before = tree(copy);
        execSql(QStringLiteral("delete from mamul_table where Id_seq > 10"));

        QStringList asked;
        auto answer = [&asked](bool yes) {
            return [&asked, yes](const QString &question) {
                asked << question;
                return yes;
            };
        };
        backup::Result r = env.dm->BackupData(env.clock->date, shellCopy(), answer(false));
        QVERIFY(!r.ok);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith(QStringLiteral("자료가 크게 줄었습니다")), qPrintable(asked.first()));
        QVERIFY(asked.first().contains(QStringLiteral("매물 40건 → 10건")));
        QCOMPARE(tree(copy), before);

        r = env.dm->BackupData(env.clock->date, shellCopy(), answer(true));
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(backup::listingsIn(backup::rowCounts(database::fileIn(copy))), 10);
        // A shrink of less than half is not asked about.
        execSql(QStringLiteral("delete from mamul_table where Id_seq > 6"));
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy(), answer(false)).ok);
        QCOMPARE(asked.size(), 2);
    }

    // ---- the restore ----

    void restoreRoundTrip_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("through the window") << true;
        QTest::newRow("from the command line") << false;
    }
    // What was backed up comes back row for row, pictures byte for byte; what the data held just
    // before the restore is kept whole in the safety copy.
    void restoreRoundTrip()
    {
        QFETCH(bool, window);
        TestEnv env;
        const QString data = env.newDataFolder(QStringLiteral("office/data"), true);
        addCustomer(9001, QStringLiteral("복원고객"));
        addPictures(9001, 3, 2000);
        const QMap<QString, QStringList> backedUp = allRows();
        const QString files = attachments::filesFolderOf(data);
        const QMap<QString, QByteArray> pictures = tree(QDir(files).filePath(QStringLiteral("img")));
        QVERIFY(backedUp.value(QStringLiteral("mamul_table")).size() > 50);
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy()).ok);
        const QString copy = env.dm->backupFolderFor(env.clock->date);

        // The day goes on: listings added and deleted, a customer gone, pictures changed.
        addListing(90001, {{QStringLiteral("Bld_nme"), QStringLiteral("복원후매물")}});
        execSql(QStringLiteral("delete from mamul_table where Id_seq in (select Id_seq from mamul_table order by "
                               "Id_seq limit 5)"));
        execSql(QStringLiteral("delete from cust_table where Num = 9001"));
        addPictures(9001, 1, 3000);
        addPictures(9100, 1, 100);
        const QMap<QString, QStringList> changed = allRows();
        QVERIFY(changed != backedUp);

        if (window) {
            env.dialogs->answers << true;
            bool listed = false;
            env.modal->handlers << [&](QDialog *w) {
                auto *restore = static_cast<RestoreWindow *>(w);
                QTableWidget *grid = restore->copiesGrid();
                listed = grid->rowCount() == 1 && grid->item(0, 4)->text() == QStringLiteral("정상") &&
                         grid->item(0, 3)->text().remove(QLatin1Char(',')) ==
                             QString::number(backedUp.value(QStringLiteral("cust_table")).size());
                w->findChild<QPushButton *>(QStringLiteral("RestoreStart"))->click();
            };
            QCOMPARE(windows::open(QStringLiteral("TfmRestore"), nullptr), int(QDialog::Accepted));
            QVERIFY(listed);
            QVERIFY2(env.dialogs->messages.last().contains(QStringLiteral("되살렸습니다")),
                     qPrintable(env.dialogs->messages.join(QLatin1Char('\n'))));
            QVERIFY(env.dialogs->messages.last().contains(QStringLiteral("프로그램을 종료합니다")));
        } else {
            if (!engines::onServer())
                database::close();
            const ProgramResult r = runProgram({QStringLiteral("--restore"), copy});
            QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
            QVERIFY2(r.out.contains(QStringLiteral("되살렸습니다")), qPrintable(r.out));
        }
        if (!engines::onServer())
            database::open(data);
        QCOMPARE(allRows(), backedUp);
        QCOMPARE(tree(QDir(files).filePath(QStringLiteral("img"))), pictures);

        // The safety copy beside the data folder holds the data as it was just before.
        const QDir parent = QFileInfo(QDir::cleanPath(files)).dir();
        const QStringList safety = parent.entryList({QStringLiteral("*-복원전-*")}, QDir::Dirs);
        QCOMPARE(safety.size(), 1);
        const QString kept = parent.filePath(safety.first());
        QCOMPARE(backup::listingsIn(backup::rowCounts(database::fileIn(kept))),
                 qint64(changed.value(QStringLiteral("mamul_table")).size()));
        QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral("img/img9100_1.jpg"))));
    }

    // A copy that fails the engine's check is shown as damaged and never restored; a folder that
    // holds no copy is refused; the data stays as it was.
    void damagedCopyIsRefused()
    {
        if (engines::onServer())
            QSKIP("the copy is damaged through its file; the copies of both engines are alike");
        TestEnv env;
        const QString data = env.newDataFolder();
        for (int i = 1; i <= 300; ++i)
            addListing(i, {{QStringLiteral("Spec"), QString(200, QLatin1Char('x'))}});
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy()).ok);
        const QString copy = env.dm->backupFolderFor(env.clock->date);
        {
            QFile f(database::fileIn(copy));
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() / 2);
            f.write(QByteArray(8192, '\x5a'));
        }
        database::close();
        const QMap<QString, QByteArray> before = tree(data);

        restore::Result r = restore::run(copy, data, shellCopy(), QDateTime(env.clock->date, QTime(9, 0)));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("검사를 통과하지 못했습니다")), qPrintable(r.message));
        r = restore::run(env.path(QStringLiteral("nowhere")), data, shellCopy(),
                         QDateTime(env.clock->date, QTime(9, 0)));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("자료가 없습니다")), qPrintable(r.message));
        QCOMPARE(tree(data), before);
        QCOMPARE(QFileInfo(data).dir().entryList({QStringLiteral("*-복원전-*")}, QDir::Dirs), QStringList());

        database::open(data);
        env.modal->handlers << [&](QDialog *w) {
            QTableWidget *grid = static_cast<RestoreWindow *>(w)->copiesGrid();
            QCOMPARE(grid->rowCount(), 1);
            QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("손상됨"));
            w->findChild<QPushButton *>(QStringLiteral("RestoreStart"))->click();
        };
        QCOMPARE(windows::open(QStringLiteral("TfmRestore"), nullptr), int(QDialog::Rejected));
        QVERIFY(env.dialogs->messages.last().startsWith(QStringLiteral("이 백업은 검사를 통과하지 못해")));
        QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    }

    // Before the first back-up the window says why its list is empty and offers no restore.
    void noCopyYetIsSaid()
    {
        TestEnv env;
        env.newDataFolder();
        RestoreWindow w;
        QCOMPARE(w.copiesGrid()->rowCount(), 0);
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("NoCopies"))->isVisibleTo(&w));
        QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("RestoreStart"))->isEnabled());
        QVERIFY(env.dm->BackupData(env.clock->date, shellCopy()).ok);
        RestoreWindow after;
        QCOMPARE(after.copiesGrid()->rowCount(), 1);
        QVERIFY(!after.findChild<QLabel *>(QStringLiteral("NoCopies"))->isVisibleTo(&after));
    }
};

QTEST_MAIN(TestBackupRestore)
#include "test_backup_restore.moc"
