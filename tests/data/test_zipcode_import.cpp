// Importing a postal directory file into the data folder: encodings, quoting, the header line, faults
// that leave the directory as it was (also when they come late in a large file), the pick lists built
// from the same rows, speed, and the command-line task.
#include "data/zipcode_import.h"
#include "support/scripted_env.h"
#include "ui/office_ui.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {

// Seven names, one for each of the seven fields that every directory row must have.
const QString kHeader = QStringLiteral("ZIPCODE,SIDO,GUGUN,DONG,BUNJI,GITA,ADDR\n");

// Three rows: one 동 in two districts, and a quoted address with a comma and a quote in it.
const QString kRows = QStringLiteral("135-080,서울,강남구,역삼동,1~100,,서울 강남구 역삼동 1~100\n"
                                     "137-070,서울,서초구,역삼동,,,서울 서초구 역삼동\n"
                                     "463-010,경기,성남시,정자동,\"1,2\",\"\"\"한솔\"\" 마을\","
                                     "\"경기 성남시 정자동 1,2 \"\"한솔\"\"\"\n");

// Writes the bytes into the test folder and returns an empty path if the file cannot be opened, so
// the import that follows fails visibly.
QString writeFile(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.path(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return path;
}

// Qt's encoder for code page 949 by name; it is used to build the non-UTF-8 inputs.
QByteArray cp949(const QString &text)
{
    QStringEncoder enc("windows-949");
    return enc.encode(text);
}

// `count` rows numbered from `first`, in ASCII or in Korean, each line ending in CRLF.
QString directoryRows(int first, int count, bool korean)
{
    QString text;
    // The postal code 10000 + i % 90000 stays five digits (i = 89999 gives 99999, i = 90000 wraps
    // to 10000), and BUNJI is i, so every ADDR ends in its own number.
    for (int i = first; i < first + count; ++i)
        text +=
            korean ? QStringLiteral("%1,서울,강남구,역삼동,%2,,서울 강남구 역삼동 %2\r\n").arg(10000 + i % 90000).arg(i)
                   : QStringLiteral("%1,Seoul,Gangnam,Yeoksam,%2,,Seoul Gangnam Yeoksam %2\r\n")
                         .arg(10000 + i % 90000)
                         .arg(i);
    return text;
}

int count(const QString &table)
{
    return sqlValue(QStringLiteral("select count(*) from ") + table).toInt();
}

// The import rebuilds the lookup index on 동; it must be there after it, done or rejected.
bool hasTownIndex()
{
    // The index must exist whether an import succeeded or was rejected.
    return sqlValue(QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = 'zip_dong'")) ==
           QLatin1String("1");
}

// A directory that an import must either replace whole or leave alone.
void seedDirectory()
{
    // One row in each of the three tables; each test checks whether 옛동 is gone (success) or alone
    // (failure).
    execSql(QStringLiteral("insert into ZIPCODE values ('100-100', '옛시', '옛구', '옛동', '', '', '옛 주소')"));
    execSql(QStringLiteral("insert into SIGUN values ('옛시', '옛구')"));
    execSql(QStringLiteral("insert into UMD values ('옛시', '옛구', '옛동')"));
}

} // namespace

class TestZipcodeImport : public QObject {
    Q_OBJECT
private slots:
    void encodingsAndHeader_data()
    {
        // Every row must import the same three rows of kRows.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8 with header") << (kHeader + kRows).toUtf8();
        QTest::newRow("utf-8 without header") << kRows.toUtf8();
        // The three bytes of a UTF-8 byte order mark placed before the header.
        QTest::newRow("utf-8 with byte order mark") << QByteArray("\xEF\xBB\xBF") + (kHeader + kRows).toUtf8();
        QTest::newRow("cp949 with header") << cp949(kHeader + kRows);
        // A header written with Korean column names is skipped as well, because r.rows must still
        // be 3.
        QTest::newRow("cp949 with Korean header")
            << cp949(QStringLiteral("우편번호,시도,구군,동,번지,기타,주소\n") + kRows);
        QTest::newRow("cp949 crlf") << cp949(
            QString(kHeader + kRows).replace(QLatin1String("\n"), QLatin1String("\r\n")));
        // Lines ended by a lone carriage return, with no line feed.
        QTest::newRow("utf-8, a carriage return alone ending each line")
            << QString(kHeader + kRows).replace(QLatin1String("\n"), QLatin1String("\r")).toUtf8();
    }
    void encodingsAndHeader()
    {
        QFETCH(QByteArray, bytes);
        // A fresh environment per row, so every row starts from only the seeded directory.
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("zip.csv"), bytes));
        QVERIFY2(r.ok, qPrintable(r.error));
        // The header line is not counted as a row.
        QCOMPARE(r.rows, 3);
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 3);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from ZIPCODE where DONG = '옛동'")), QStringLiteral("0"));
        QCOMPARE(sqlValue(QStringLiteral("select ADDR from ZIPCODE where ZIPCODE = '135-080'")),
                 QStringLiteral("서울 강남구 역삼동 1~100"));
        QCOMPARE(sqlValue(QStringLiteral("select BUNJI from ZIPCODE where ZIPCODE = '463-010'")),
                 QStringLiteral("1,2"));
        QCOMPARE(sqlValue(QStringLiteral("select GITA from ZIPCODE where ZIPCODE = '463-010'")),
                 QStringLiteral("\"한솔\" 마을"));
        QCOMPARE(sqlValue(QStringLiteral("select ADDR from ZIPCODE where ZIPCODE = '463-010'")),
                 QStringLiteral("경기 성남시 정자동 1,2 \"한솔\""));
        // An empty field is stored as empty text, so exact matches on it still work.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from ZIPCODE where GITA = ''")), QStringLiteral("2"));
        // The same bytes from memory.
        execSql(QStringLiteral("delete from ZIPCODE"));
        // importBytes reads the same bytes from memory and must accept them just as importFile
        // did.
        const zipcodes::ImportResult again = zipcodes::importBytes(bytes);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 3);
    }

    void splitting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "a,b,,c" << QStringList{"a", "b", "", "c"} << true;
        // Blanks around unquoted fields are trimmed.
        QTest::newRow("blanks around") << " a , b " << QStringList{"a", "b"} << true;
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"} << true;
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"} << true;
        QTest::newRow("quoted keeps blanks") << "\" a \",b" << QStringList{" a ", "b"} << true;
        QTest::newRow("empty quoted") << "\"\",b" << QStringList{"", "b"} << true;
        // A trailing comma yields a final empty field.
        QTest::newRow("trailing comma") << "a," << QStringList{"a", ""} << true;
        QTest::newRow("unclosed quote") << "\"a,b" << QStringList{} << false;
        QTest::newRow("text after quote") << "\"a\"b,c" << QStringList{} << false;
    }
    // On failure, the fields are not compared; only a non-empty reason is required.
    void splitting()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(bool, ok);
        QStringList got;
        QString why;
        QCOMPARE(zipcodes::splitLine(line, &got, &why), ok);
        if (ok)
            QCOMPARE(got, fields);
        else
            QVERIFY(!why.isEmpty());
    }

    void badLineChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        const QString good = QStringLiteral("135-080,서울,강남구,역삼동,,,서울 강남구 역삼동\n");
        QTest::newRow("six fields") << kHeader + good + good + "135-081,서울,강남구,삼성동,,서울\n" << 4;
        QTest::newRow("eight fields") << good + "135-081,서울,강남구,삼성동,,,a,b\n" << 2;
        QTest::newRow("unclosed quote") << kHeader + "135-081,서울,강남구,\"삼성동,,,a\n" << 2;
        QTest::newRow("not a postal code") << good + good + "13508x,서울,강남구,삼성동,,,a\n" << 3;
        QTest::newRow("empty 동") << good + "135-081,서울,강남구,,,,a\n" << 2;
        QTest::newRow("empty 시도") << good + "135-081,,강남구,삼성동,,,a\n" << 2;
        // 128 Hangul syllables in ADDR are rejected as too long.
        QTest::newRow("address too long") << good + "135-081,서울,강남구,삼성동,,," + QString(128, QChar(0xAC00)) + "\n"
                                          << 2;
        QTest::newRow("blank lines counted") << good + "\n\n" + "135-081,서울\n" << 4;
        QTest::newRow("line without end") << good + good + QString(200000, QLatin1Char('a')) << 3;
        QTest::newRow("NUL in a field") << good + "135-081,서울,강남구,삼성" + QChar(0) + "동,,,a\n" << 2;
        QTest::newRow("escape in the address") << good + good + "135-081,서울,강남구,삼성동,,,\x1b[2J\n" << 3;
    }
    void badLineChangesNothing()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("bad.csv"), text.toUtf8()));
        QVERIFY(!r.ok);
        QCOMPARE(r.errorLine, line);
        // The message starts with the line number followed by 번째 줄.
        QVERIFY2(r.error.startsWith(QStringLiteral("%1번째 줄").arg(line)), qPrintable(r.error));
        // The seeded directory is untouched in all three tables.
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 1);
        QCOMPARE(sqlValue(QStringLiteral("select DONG from ZIPCODE")), QStringLiteral("옛동"));
        QCOMPARE(count(QStringLiteral("SIGUN")), 1);
        QCOMPARE(count(QStringLiteral("UMD")), 1);
    }

    // A fault far into a large file, after hundreds of thousands of good rows were read and stored,
    // still leaves the directory as it was; bytes that do not decode count before any line's fault.
    void lateFaultChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        const int n = 300000;
        const QString head = kHeader + directoryRows(0, n - 2, true); // lines 1 .. n-1
        const QString badRow = QStringLiteral("135-081,서울,강남구,삼성동,,서울\r\n");
        // A thousand good rows follow the fault, so the rejection does not depend on the fault
        // being last.
        const QString tail = directoryRows(n, 1000, true);
        QTest::newRow("utf-8") << (head + badRow + tail).toUtf8() << n
                               << QStringLiteral("%1번째 줄: 항목이 6개").arg(n);
        QTest::newRow("cp949") << cp949(head + badRow + tail) << n << QStringLiteral("%1번째 줄: 항목이 6개").arg(n);
        // Undecodable bytes at line n are reported with errorLine 0: decoding faults carry no line
        // number.
        QTest::newRow("undecodable bytes") << (head.toUtf8() + "135-081,\x81\x20,a,b,,,c\r\n" + tail.toUtf8()) << 0
                                           << QStringLiteral("파일의 글자를 읽을 수 없습니다");
        QTest::newRow("bad row before undecodable bytes")
            << ((kHeader + badRow + head).toUtf8() + "135-081,\x81\x20,a,b,,,c\r\n") << 0
            << QStringLiteral("파일의 글자를 읽을 수 없습니다");
    }
    void lateFaultChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, message);
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("late.csv"), bytes));
        QVERIFY(!r.ok);
        QCOMPARE(r.errorLine, line);
        QVERIFY2(r.error.startsWith(message), qPrintable(r.error));
        // The lookup index on 동 is still there after the rejection.
        QVERIFY(hasTownIndex());
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 1);
        QCOMPARE(sqlValue(QStringLiteral("select DONG from ZIPCODE")), QStringLiteral("옛동"));
        QCOMPARE(count(QStringLiteral("SIGUN")), 1);
        QCOMPARE(count(QStringLiteral("UMD")), 1);
    }

    // A file whose first megabytes are plain ASCII and whose Korean comes after: a code page 949 one
    // read as UTF-8 up to there must still be read in its own code page from the first byte, and in
    // both encodings the characters that the reader's pieces (a megabyte each) cut in two must come
    // out whole.
    void koreanLateInTheFile_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("cp949") << QByteArray("windows-949");
        QTest::newRow("utf-8") << QByteArray("UTF-8");
    }
    void koreanLateInTheFile()
    {
        QFETCH(QByteArray, encoding);
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        // Sixty thousand ASCII rows put the first Korean well past 2 MiB, which the check below
        // requires.
        const int ascii = 60000, korean = 60000;
        QStringEncoder encoder(encoding.constData());
        const QByteArray bytes =
            encoder.encode(kHeader + directoryRows(0, ascii, false) + directoryRows(ascii, korean, true));
        // The first Korean byte is located by encoding 서 in the same encoding.
        const qsizetype firstKorean = bytes.indexOf(QByteArray(encoder.encode(QStringLiteral("서"))));
        QVERIFY(firstKorean > 2 * 1024 * 1024);
        // For each 1 MiB boundary, the prefix up to it is decoded on its own; an error means the
        // boundary splits a character. At least one split is required, so the import really meets
        // a cut character.
        int cut = 0; // megabyte boundaries inside a character
        for (qsizetype at = 1 << 20; at < bytes.size(); at += 1 << 20) {
            // Stateless, so an incomplete sequence at the end of the prefix counts as an error
            // instead of being held for a next call.
            QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
            const QString text = decoder.decode(QByteArrayView(bytes).first(at));
            cut += decoder.hasError() ? 1 : 0;
        }
        QVERIFY(cut > 0);
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("late.csv"), bytes));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, ascii + korean);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from ZIPCODE where SIDO = 'Seoul'")), QString::number(ascii));
        // ADDR must equal the Korean text joined with BUNJI, which holds only if no character was
        // lost at a piece boundary.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from ZIPCODE where SIDO = '서울' and GUGUN = '강남구' "
                                         "and DONG = '역삼동' and ADDR = '서울 강남구 역삼동 ' || BUNJI")),
                 QString::number(korean));
        // Seoul|Gangnam and 서울|강남구 make two districts, and each has one 동, so there are two towns.
        QCOMPARE(r.districts, 2);
        QCOMPARE(r.towns, 2);
    }

    void unreadableFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A header alone has no rows and is refused.
        QTest::newRow("header only") << kHeader.toUtf8();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("neither encoding") << QByteArray("135-080,\x81\x20,a,b,,,c\n");
        // The final newline is dropped and the file ends in the middle of a character.
        QTest::newRow("cut in a character") << cp949(kRows).chopped(1).append('\xB0');
        QTest::newRow("utf-8 cut in a character") << kRows.toUtf8().chopped(1).append("\xEC\x84");
    }
    void unreadableFileChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("x.csv"), bytes));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 1);
        // A file that does not exist is refused too, and the directory stays as it was.
        const zipcodes::ImportResult missing = zipcodes::importFile(env.path(QStringLiteral("no such file.csv")));
        QVERIFY(!missing.ok);
        QCOMPARE(count(QStringLiteral("ZIPCODE")), 1);
    }

    void pickListsFromTheSameRows()
    {
        TestEnv env;
        env.newDataFolder();
        seedDirectory();
        // The districts are 서울|강남구, 서울|서초구 and 경기|성남시 (3); 세종 with an empty GUGUN adds no
        // district. The towns are 역삼동 (two rows, one town), 삼성동, 반포동, 정자동 and 조치원읍 (5).
        const QString text = kHeader + QStringLiteral("135-080,서울,강남구,역삼동,1,,a\n"
                                                      "135-081,서울,강남구,역삼동,2,,b\n"
                                                      "135-090,서울,강남구,삼성동,,,c\n"
                                                      "137-070,서울,서초구,반포동,,,d\n"
                                                      "463-010,경기,성남시,정자동,,,e\n"
                                                      "339-010,세종,,조치원읍,,,f\n");
        const zipcodes::ImportResult r = zipcodes::importFile(writeFile(env, QStringLiteral("z.csv"), text.toUtf8()));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.districts, 3);
        QCOMPARE(r.towns, 5);
        QCOMPARE(count(QStringLiteral("SIGUN")), 3);
        QCOMPARE(count(QStringLiteral("UMD")), 5);
        QVERIFY(hasTownIndex());
        // The pick lists are rebuilt, not added to: the seeded district is gone.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from SIGUN where sido = '옛시'")), QStringLiteral("0"));
        // The data module's pick lists read them back.
        QComboBox districts, towns;
        // The lists come out in Korean sort order: the towns show 삼성동 before 역삼동 although 역삼동 came
        // first in the file.
        officeui::fillDistrictList(QStringLiteral("서울"), &districts);
        QCOMPARE(districts.count(), 2);
        QCOMPARE(districts.itemText(0), QStringLiteral("강남구"));
        QCOMPARE(districts.itemText(1), QStringLiteral("서초구"));
        officeui::fillTownList(QStringLiteral("서울"), QStringLiteral("강남구"), &towns);
        QCOMPARE(towns.count(), 2);
        QCOMPARE(towns.itemText(0), QStringLiteral("삼성동"));
        QCOMPARE(towns.itemText(1), QStringLiteral("역삼동"));
        // A 시/도 without districts still has its towns under an empty district.
        officeui::fillTownList(QStringLiteral("세종"), QString(), &towns);
        QCOMPARE(towns.count(), 1);
        QCOMPARE(towns.itemText(0), QStringLiteral("조치원읍"));
    }

    void fiftyThousandRows()
    {
        TestEnv env;
        env.newDataFolder();
        QString text = kHeader;
        const int n = 50000;
        QSet<QString> districts, towns;
        // The expected counts come from the same keys. Because 17 and 251 share no factor and 17 ×
        // 251 = 4267 < 50000, all 4267 districts appear; the triple with 4001 repeats only after
        // 17 × 251 × 4001 rows, so all 50000 towns are distinct.
        for (int i = 0; i < n; ++i) {
            districts.insert(QStringLiteral("%1|%2").arg(i % 17).arg(i % 251));
            towns.insert(QStringLiteral("%1|%2|%3").arg(i % 17).arg(i % 251).arg(i % 4001));
            // Postal codes run from 100-000 to 149-999, three digits after the hyphen being padded
            // with zeros.
            text += QStringLiteral("%1-%2,시%3,구%4,동%5,%6~%7,,시%3 구%4 동%5 %6~%7\n")
                        .arg(100 + i / 1000)
                        .arg(i % 1000, 3, 10, QLatin1Char('0'))
                        .arg(i % 17)
                        .arg(i % 251)
                        .arg(i % 4001)
                        .arg(i)
                        .arg(i + 9);
        }
        // The large file is written in code page 949.
        const QString path = writeFile(env, QStringLiteral("big.csv"), cp949(text));
        // Its time is measured by bench_zipcode_import, not asserted here (a loaded machine).
        const zipcodes::ImportResult r = zipcodes::importFile(path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.rows, n);
        QCOMPARE(count(QStringLiteral("ZIPCODE")), n);
        QCOMPARE(count(QStringLiteral("SIGUN")), int(districts.size()));
        QCOMPARE(count(QStringLiteral("UMD")), int(towns.size()));
    }

    void commandLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<int>("rows");
        QTest::newRow("good") << kHeader + kRows << 0 << QString() << 3;
        QTest::newRow("bad line") << kRows + QStringLiteral("135-081,서울,강남구\n") << 1 << QStringLiteral("4번째 줄")
                                  << 1;
    }
    void commandLine()
    {
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrHas);
        QFETCH(int, rows);
        // Without the environment variable, the test is skipped rather than failed.
        const QString program = qEnvironmentVariable("DOMORA_PROGRAM");
        if (program.isEmpty())
            QSKIP("DOMORA_PROGRAM names the built program; CTest sets it");
        TestEnv env; // its configuration folder holds the alias the program reads
        env.newDataFolder();
        seedDirectory();
        const QString path = writeFile(env, QStringLiteral("cli.csv"), text.toUtf8());
        QProcess p;
        // The program imports the file through its command-line task.
        p.start(program, {QStringLiteral("--import-zipcodes"), path});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // On a wrong exit code, the failure message shows what the program wrote to stderr.
        QVERIFY2(p.exitCode() == exitCode, qPrintable(err));
        if (!stderrHas.isEmpty())
            QVERIFY2(err.contains(stderrHas), qPrintable(err));
        // A rejected file leaves only the one seeded row; a good one leaves its 3 rows.
        QCOMPARE(count(QStringLiteral("ZIPCODE")), rows);
    }
};

// QTEST_MAIN creates a GUI application, which the QComboBox pick lists need.
QTEST_MAIN(TestZipcodeImport)
#include "test_zipcode_import.moc"
