// What the terminal shows of a command that fails: the program's Korean sentence, never Qt's own
// English notes about the same fault ("QPainter::begin(): Returned false", "QDir::mkpath: Empty or
// null file name"); and "--demo" without a new data folder or database, once the office has its data,
// is refused instead of starting the window.
#include "data/database.h"
#include "support/listing_rows.h"
#include "support/program_run.h"
#include "support/scripted_env.h"

#include <QTest>

class TestQuietCommands : public QObject {
    Q_OBJECT
private slots:
    void failuresAreToldInKoreanOnly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("told");
        QTest::newRow("a PDF that cannot be written")
            << QStringList{"--print", "detail", "--listing", "1", "--pdf", "/nonexistent/folder/x.pdf"}
            << "PDF 파일을 저장할 수 없습니다 : /nonexistent/folder/x.pdf";
        QTest::newRow("a data folder without a name")
            << QStringList{"--new-data-folder", ""} << "폴더를 만들 수 없습니다";
        QTest::newRow("--demo alone")
            << QStringList{"--demo"}
            << "--demo 는 처음 시작할 때나 새 데이터 폴더·데이터베이스를 만들 때만 씁니다 : --new-data-folder 폴더 "
               "--demo 또는 --new-database 주소 --demo";
    }
    void failuresAreToldInKoreanOnly()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, told);
        TestEnv env;
        env.newDataFolder();
        addListing(1);
        database::close();
        const ProgramResult r = runProgram(args);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(told), qPrintable(r.err));
        // Every line is the program's own; Qt's notes name a class and a function in English.
        for (const QString &line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(!line.contains(QLatin1String("::")) && !line.startsWith(QLatin1String("QStandardPaths")),
                     qPrintable(line));
        QCOMPARE(r.out, QString());
    }
};

QTEST_MAIN(TestQuietCommands)
#include "test_quiet_commands.moc"
