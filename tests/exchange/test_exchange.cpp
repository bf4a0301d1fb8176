// Listings and customers out to spreadsheets and back: the round trip through an empty data folder,
// the checks that refuse a bad file whole, the repeats left out, pictures brought along, and the
// package reading of .xlsx files that other programs write.
#include "data/database.h"
#include "data/listing_record.h"
#include "data/sql_query.h"
#include "exchange/export.h"
#include "exchange/import.h"
#include "exchange/table_reader.h"
#include "exchange/xlsx_reader.h"
#include "support/scripted_env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTest>
#include <xlsxwriter.h>

using namespace exchange;

namespace {

// Every stored row of a table in its order, as text; a picture column holds a digest of the file it
// names (the paths differ between data folders, the pictures must not).
QList<QStringList> storedRows(Subject subject, const QString &folder)
{
    const QList<ExchangeColumn> &cols = columns(subject);
    QStringList names;
    for (const ExchangeColumn &c : cols)
        names << c.name;
    // Rows whose Obj_kubun1 is 매수임차 are left out, as the export leaves them out (see
    // xlsxCellsAreTyped). Ordering by Id_seq or Num lets the rows before and after a round trip be
    // compared one by one.
    SqlQuery q(QStringLiteral("rows"),
               subject == Subject::Listings
                   ? QStringLiteral("select %1 from mamul_table where Obj_kubun1 <> '매수임차' order by Id_seq")
                         .arg(names.join(QLatin1Char(',')))
                   : QStringLiteral("select %1 from cust_table order by Num").arg(names.join(QLatin1Char(','))));
    QList<QStringList> rows;
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        // This assumes the first entry of columns() is the record number, so it is the one column
        // left out of the comparison.
        for (int c = 1; c < names.size(); ++c) { // the record number is drawn anew
            QString v = q.fieldByName(names.at(c)).asString();
            // Each picture path must open and lie under the given folder; it is then replaced by
            // the MD5 hex digest of the file, so two folders holding the same pictures compare
            // equal.
            if (names.at(c).startsWith(QLatin1String("Pic_pic")) && !v.isEmpty()) {
                QFile f(v);
                // On failure a single one-cell row carrying the message is returned, so the
                // failing QCOMPARE prints the reason instead of a row difference.
                if (!f.open(QIODevice::ReadOnly))
                    return {{QStringLiteral("missing picture ") + v}};
                if (!v.startsWith(folder))
                    return {{QStringLiteral("picture outside the data folder ") + v}};
                v = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
            }
            row << v;
        }
        rows << row;
    }
    return rows;
}

// QVERIFY in a void helper returns from the helper only; a failed open is recorded, but the
// calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The table name is spliced into the SQL text; only the constant names of this file are passed.
int count(const QString &table)
{
    return sqlValue(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// Twelve captions in the order the test rows below fill them, ending with CRLF; most rows leave
// the last one, 등록일자, empty.
const QByteArray kHeader =
    "물건종류,거래구분,시/도,시/군/구,읍/면/동,마을/번지,건물명,동수,호수,평형/대지,매매금액,등록일자\r\n";

} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private slots:
    // Every test starts with its own environment and data folder; the folder is kept for the
    // picture paths and for reopening the database in commandLine.
    void init()
    {
        env = std::make_unique<TestEnv>();
        folder = env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<QString>("file");
        QTest::newRow("listings xlsx") << int(Subject::Listings) << "out.xlsx";
        QTest::newRow("listings csv") << int(Subject::Listings) << "out.csv";
        QTest::newRow("customers xlsx") << int(Subject::Customers) << "out.xlsx";
        QTest::newRow("customers csv") << int(Subject::Customers) << "out.csv";
    }
    // The demonstration office (every kind, pictures, requests, customers) goes out and comes back
    // into an empty data folder unchanged.
    void roundTrip()
    {
        QFETCH(int, subject);
        QFETCH(QString, file);
        const Subject s = Subject(subject);
        // The environment from init is replaced so that this test can open the demonstration
        // folder instead of a fresh one.
        env.reset();
        env = std::make_unique<TestEnv>();
        const QString demo = env->newDataFolder(QStringLiteral("demo/data"), true);
        const QList<QStringList> before = storedRows(s, demo);
        QVERIFY(before.size() > 10);
        const QString path = env->path(file);
        const ExportResult out = exportTable(s, path, formatOf(path));
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.rows, before.size());

        // The demonstration database is closed before the empty folder is made, so that the import
        // and storedRows below work on the new one.
        database::close();
        const QString empty = env->newDataFolder(QStringLiteral("empty/data"));
        ImportOptions options;
        // A fixed today keeps any date the import fills in the same on every run.
        options.today = QDate(2030, 1, 1);
        const ImportReport in = importFile(s, path, options);
        QVERIFY2(in.ok, qPrintable(in.text()));
        QCOMPARE(in.stored, before.size());
        QVERIFY2(in.unknownHeaders.isEmpty(), qPrintable(in.text()));
        const QList<QStringList> after = storedRows(s, empty);
        QCOMPARE(after.size(), before.size());
        for (int r = 0; r < before.size(); ++r)
            QCOMPARE(after.at(r), before.at(r));
        // Numbered as the windows number them: 1, 2, 3 ...
        const QString key = s == Subject::Listings ? QStringLiteral("Id_seq") : QStringLiteral("Num");
        const QString table = s == Subject::Listings ? QStringLiteral("mamul_table") : QStringLiteral("cust_table");
        // The largest key equals the row count only if the import numbered the rows 1 to n with no
        // gaps.
        QCOMPARE(sqlValue(QStringLiteral("select max(%1) from %2").arg(key, table)).toInt(), before.size());
    }

    // Every column goes out under a caption of its own, never under its column name, and each
    // caption reads back as its column.
    void everyColumnHasItsCaption()
    {
        for (Subject s : {Subject::Listings, Subject::Customers}) {
            QSet<QString> seen;
            const QList<ExchangeColumn> &cols = columns(s);
            for (int i = 0; i < cols.size(); ++i) {
                const ExchangeColumn &c = cols.at(i);
                // Captions are compared to column names ignoring case, so a caption differing only
                // in case also fails.
                QVERIFY2(c.caption.compare(c.name, Qt::CaseInsensitive) != 0, qPrintable(c.name));
                QVERIFY2(!seen.contains(c.caption), qPrintable(c.caption));
                seen.insert(c.caption);
                QCOMPARE(columnOfHeader(s, c.caption), i);
                // Header lookup must ignore case and surrounding spaces for column names, e.g. "
                // ID_SEQ " still finds its column.
                QCOMPARE(columnOfHeader(s, QStringLiteral(" %1 ").arg(c.name.toUpper())), i);
            }
        }
    }

    // A file may carry only some columns: those it lacks stay empty, and the windows' required
    // inputs are asked of the columns it has.
    void columnsAFileLacksStayEmpty()
    {
        const QString path = env->path("few.csv");
        writeFile(path, "시/도,거래구분,물건종류,건물명\r\n서울,매매,아파트,래미안\r\n부산,매매,아파트,\r\n");
        ImportOptions options;
        options.today = QDate(2026, 12, 9);
        ImportReport r = importFile(Subject::Listings, path, options);
        QVERIFY(!r.ok);
        QCOMPARE(r.errors, QStringList{QStringLiteral("3번째 줄: [아파트명]은 반드시 입력하셔야 합니다.")});
        // With the bad row gone, the single good row becomes listing 1.
        writeFile(path, "시/도,거래구분,물건종류,건물명\r\n서울,매매,아파트,래미안\r\n");
        r = importFile(Subject::Listings, path, options);
        QVERIFY2(r.ok, qPrintable(r.text()));
        const mamulRecord rec = env->dm->ReadListing(1);
        QCOMPARE(rec["Bld_nme"], QStringLiteral("래미안"));
        QCOMPARE(rec["Add_district"], QString());
        QCOMPARE(rec["Bld_degree"], QString());
        // An amount the file does not carry reads back as "0", not empty, and the state takes the
        // window's default.
        QCOMPARE(rec["Sales_amt"], QStringLiteral("0"));
        QCOMPARE(rec["Obj_state"], QStringLiteral("일반"));
    }

    // The .xlsx holds numbers as numbers, dates as dates and the Hangul as it is.
    void xlsxCellsAreTyped()
    {
        // Listing 7 carries a quoted name, an amount, an area and a date, so each kind of cell can
        // be checked in the sheet XML.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme, Sales_amt, Gnd_png, Insert_date) "
                "values (7, '아파트', '매매', '래미안 \"퍼스티지\"', 95000, 33.5, '2026-12-01')");
        // Listing 8 is a 매수임차 row, which must not appear in the export at all.
        execSql(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme) values (8, '매수', '매수임차', '요청')");
        const QString path = env->path("typed.xlsx");
        QVERIFY(exportTable(Subject::Listings, path, Format::Xlsx).ok);
        QProcess unzip;
        // The sheet XML is read with the unzip program, which must be on the PATH.
        unzip.start("unzip", {"-p", path, "xl/worksheets/sheet1.xml"});
        QVERIFY(unzip.waitForFinished(30000));
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(xml.contains("<v>95000</v>"), qPrintable(xml.left(3000)));
        QVERIFY(xml.contains("<v>33.5</v>"));
        // 2026-12-01 is day 46357 counted from 1899-12-30, with a date format on the cell.
        QVERIFY(xml.contains(QRegularExpression("<c r=\"[A-Z]+2\" s=\"\\d+\"><v>46357</v>")));
        // Either form is accepted, since both are valid XML text for the same quotes.
        QVERIFY(xml.contains(QStringLiteral("래미안 \"퍼스티지\"")) ||
                xml.contains(QStringLiteral("래미안 &quot;퍼스티지&quot;")));
        // 매물번호 is expected in the header row as the caption of the record number.
        QVERIFY(xml.contains(QStringLiteral("매물번호")));
        QVERIFY2(!xml.contains(QStringLiteral("요청")), "requests are not listings");
    }

    // Carriage returns (which XML would turn into plain line ends), tabs and a text "_x0041_" come
    // back from an .xlsx as they went.
    void xlsxKeepsEveryCharacter()
    {
        // SQLite's char() puts a real CR, LF and tab into Spec, followed by the literal text and a
        // trailing space.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Bld_nme, "
                "Bld_degree, Gnd_png, Sales_amt, Spec) values (1, '아파트', '매매', '서울', '강남구', '역삼동', 'A', "
                "'101', 30, 5000, '남향' || char(13) || char(10) || '역세권' || char(9) || '_x0041_ 끝 ')");
        const QString path = env->path("spec.xlsx");
        QVERIFY(exportTable(Subject::Listings, path, Format::Xlsx).ok);
        ImportOptions again;
        // The exported row matches stored listing 1, so without allowDuplicates it would be
        // skipped; with it, the copy becomes listing 2.
        again.allowDuplicates = true;
        const ImportReport r = importFile(Subject::Listings, path, again);
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(env->dm->ReadListing(2)["Spec"], QStringLiteral("남향\r\n역세권\t_x0041_ 끝 "));
    }

    // The .csv starts with the byte-order mark, quotes what needs it and keeps line ends in values.
    void csvQuotesAndMark()
    {
        // The C string's \n is a real line end inside the SQL literal, so CMemo holds two lines
        // and double quotes.
        execSql("insert into cust_table (Num, Cname, Caddr, CMemo) values (1, '홍길동', '서울, 강남구', "
                "'첫 줄\n\"둘째\" 줄')");
        const QString path = env->path("c.csv");
        QVERIFY(exportTable(Subject::Customers, path, Format::Csv).ok);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // EF BB BF is the UTF-8 byte-order mark; 고객번호 is expected as the first caption, the one
        // for Num.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF고객번호,이름,"));
        QVERIFY(bytes.contains("1,홍길동,"));
        // The comma inside the address forces the value into quotes.
        QVERIFY(bytes.contains("\"서울, 강남구\""));
        // The line end stays inside the quotes, and each inner quote is doubled.
        QVERIFY(bytes.contains("\"첫 줄\n\"\"둘째\"\" 줄\""));
    }

    void badRow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown kind") << QByteArray("우주정거장,매매,서울,강남구,역삼동,1,A,101,1,30,5000,")
                                      << "3번째 줄: [물건종류] \"우주정거장\"을(를) 알 수 없습니다.";
        QTest::newRow("request") << QByteArray("아파트,매수임차,서울,강남구,역삼동,1,A,101,1,30,5000,")
                                 << "3번째 줄: [거래구분] \"매수임차\"은(는) 매매 또는 임대여야 합니다.";
        QTest::newRow("presale lease") << QByteArray("아파트분양권,임대,서울,강남구,역삼동,1,A,101,1,30,5000,")
                                       << "3번째 줄: 아파트분양권은(는) 임대로 등록할 수 없습니다.";
        QTest::newRow("required, as the window asks") << QByteArray("아파트,매매,서울,강남구,역삼동,1,,101,1,30,5000,")
                                                      << "3번째 줄: [아파트명]은 반드시 입력하셔야 합니다.";
        // A zero amount fails the required check exactly as an empty one does.
        QTest::newRow("zero counts as empty") << QByteArray("아파트,매매,서울,강남구,역삼동,1,A,101,1,30,0,")
                                              << "3번째 줄: [매매금액]은 반드시 입력하셔야 합니다.";
        QTest::newRow("amount not whole")
            << QByteArray("아파트,매매,서울,강남구,역삼동,1,A,101,1,30,5000.5,")
            << "3번째 줄: [매매금액]은(는) 소수점 없는 숫자(만원 단위)로 입력하셔야 합니다.";
        QTest::newRow("area not a number") << QByteArray("아파트,매매,서울,강남구,역삼동,1,A,101,1,서른,5000,")
                                           << "3번째 줄: [평 형]은(는) 숫자로 입력하셔야 합니다.";
        QTest::newRow("date") << QByteArray("아파트,매매,서울,강남구,역삼동,1,A,101,1,30,5000,2026-02-30")
                              << "3번째 줄: [등록일자] \"2026-02-30\"은(는) 올바른 날짜가 아닙니다 (예: 2026-12-09).";
        // Eleven digits in the 호수 column exceed the limit the message gives.
        QTest::newRow("too long") << QByteArray("아파트,매매,서울,강남구,역삼동,1,A,101,12345678901,30,5000,")
                                  << "3번째 줄: [호수]이(가) 너무 깁니다 (최대 한글 2자 또는 영문 5자).";
    }
    // One bad row stores nothing; the report names it by its row as a spreadsheet counts rows.
    void badRow()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, message);
        const QString path = env->path("in.csv");
        writeFile(path, kHeader + "아파트,매매,서울,강남구,역삼동,1,A,101,1,30,5000,2026-01-02\r\n" + row +
                            "\r\n아파트,매매,서울,강남구,역삼동,1,B,101,1,30,5000,\r\n");
        const ImportReport r = importFile(Subject::Listings, path, {});
        QVERIFY(!r.ok);
        QCOMPARE(r.errors, QStringList{message});
        // The report closes with the sentence saying that nothing was stored.
        QVERIFY(r.text().endsWith(QStringLiteral("아무것도 저장하지 않았습니다.")));
        QCOMPARE(count("mamul_table"), 0);
    }

    // A file in the Korean Windows code page, its columns in another order, named by column names as
    // well as captions, a value over two lines, and a header nobody knows.
    void cp949AnyOrderUnknownHeader()
    {
        // 비고 is unknown; Bld_nme and add_district are column names (one in lower case) among the
        // captions; "30,000" and the two-line Spec are quoted values.
        const QString text = QStringLiteral(
            "비고,Bld_nme,거래구분,임대구분,물건종류,시/도,add_district,읍/면/동,동수,평형/대지,보증금,특징사항\r\n"
            "메모,\"한빛, 2차\",임대,전세,아파트,서울,강남구,역삼동,101,32,\"30,000\",\"남향\r\n역세권\"\r\n");
        // The file is written in code page 949 with no byte-order mark, so the import has to read
        // it without a UTF-8 mark.
        QStringEncoder korean("windows-949");
        const QString path = env->path("in.csv");
        writeFile(path, korean.encode(text));
        ImportOptions options;
        options.today = QDate(2026, 12, 9);
        const ImportReport r = importFile(Subject::Listings, path, options);
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(r.stored, 1);
        QCOMPARE(r.unknownHeaders, QStringList{"비고"});
        QVERIFY(r.text().contains(QStringLiteral("모르는 머리글은 읽지 않았습니다 : 비고")));
        const mamulRecord rec = env->dm->ReadListing(1);
        QCOMPARE(rec["Bld_nme"], QStringLiteral("한빛, 2차"));
        QCOMPARE(rec["Obj_kubun2"], QStringLiteral("전세"));
        // The thousands separator in "30,000" is dropped on import.
        QCOMPARE(rec["Warrenty_amt"], QStringLiteral("30000"));
        QCOMPARE(rec["Spec"], QStringLiteral("남향\r\n역세권"));
        // What a new listing gets from its window when the file does not say.
        QCOMPARE(rec["Obj_state"], QStringLiteral("일반"));
        // With no 등록일자 column, the import date given in the options becomes Insert_date.
        QCOMPARE(rec["Insert_date"], QStringLiteral("2026-12-09"));
    }

    // A listing like one stored (address, building, unit, deal) is left out and listed, unless
    // repeats are allowed; rows repeating each other inside the file are all taken.
    void duplicatesSkipped()
    {
        // Stored listing 5 has unit 1 and the same address, building and deal as the first file
        // row.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Addr_number, "
                "Bld_nme, Bld_degree, Bld_num, Gnd_png, Sales_amt) values (5, '아파트', '매매', '서울', '강남구', "
                "'역삼동', '1', 'A', '101', '1', 30, 5000)");
        const QString path = env->path("in.csv");
        writeFile(path, kHeader + "아파트,매매,서울,강남구,역삼동,1,A,101,1,30,5000,\r\n"
                                  "아파트,매매,서울,강남구,역삼동,1,A,101,2,30,5000,\r\n"
                                  "아파트,매매,서울,강남구,역삼동,1,A,101,2,30,7000,\r\n");
        ImportReport r = importFile(Subject::Listings, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(r.stored, 2);
        QCOMPARE(r.skipped, QStringList{QStringLiteral("2번째 줄: 강남구 역삼동 1 A 101 1 (매매)")});
        // The two new rows take 6 and 7, each one above the largest key stored.
        QCOMPARE(sqlValue("select max(Id_seq) from mamul_table"), QStringLiteral("7"));

        ImportOptions all;
        all.allowDuplicates = true;
        // The same file with repeats allowed stores all three, so the table holds 1 + 2 + 3 = 6
        // listings.
        r = importFile(Subject::Listings, path, all);
        QVERIFY(r.ok);
        QCOMPARE(r.stored, 3);
        QCOMPARE(count("mamul_table"), 6);
    }

    void customerDuplicates()
    {
        execSql("insert into cust_table (Num, Cname, Cphone) values (3, '홍길동', '02-1')");
        const QString path = env->path("c.csv");
        writeFile(path, "이름,전화,입주일\r\n홍길동,02-1,\r\n홍길동,02-2,2026-03-01\r\n,,\r\n");
        const ImportReport r = importFile(Subject::Customers, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(r.stored, 1);
        QCOMPARE(r.skipped, QStringList{QStringLiteral("2번째 줄: 홍길동 02-1")});
        QCOMPARE(sqlValue("select Cmove_into_date from cust_table where Num = 4"), QStringLiteral("2026-03-01"));
    }

    // Pictures named by path, relative to the file's folder, are copied under the listing's names; a
    // picture that is not there is a bad row.
    void picturesCopied()
    {
        // The CSV sits in sheets, and its picture path pics/front.jpg is relative to that folder.
        QDir().mkpath(env->path("sheets/pics"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(env->path("sheets/pics/front.jpg"), "JPG"));
        QFile source(env->path("sheets/pics/front.jpg"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray jpeg = source.readAll();
        const QString path = env->path("sheets/in.csv");
        writeFile(path,
                  kHeader.trimmed() + ",사진1\r\n아파트,매매,서울,강남구,역삼동,1,A,101,1,30,5000,,pics/front.jpg\r\n");
        ImportReport r = importFile(Subject::Listings, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        // The expected place of listing 1's first picture inside the data folder.
        const QString kept = QDir(folder).filePath("img/img1_1.jpg");
        QCOMPARE(env->dm->ReadListing(1)["Pic_pic1"], kept);
        QFile f(kept);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stored bytes must equal the source JPEG, so the picture is copied, not saved again.
        QCOMPARE(f.readAll(), jpeg);

        writeFile(path,
                  kHeader.trimmed() + ",사진1\r\n아파트,매매,서울,강남구,역삼동,1,A,101,2,30,5000,,pics/gone.jpg\r\n");
        r = importFile(Subject::Listings, path, {});
        QVERIFY(!r.ok);
        QVERIFY2(r.errors.value(0).startsWith(QStringLiteral("2번째 줄: [사진1] 파일이 없습니다 : pics/gone.jpg")),
                 qPrintable(r.text()));
        // The refused row adds nothing, so only the listing from the first import remains.
        QCOMPARE(count("mamul_table"), 1);
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Plain text is not a zip package, so the .xlsx reader must refuse it as a whole.
        QTest::newRow("not a package") << "x.xlsx" << QByteArray("plain text")
                                       << "엑셀 파일의 내용을 읽을 수 없습니다 (손상되었거나 .xlsx 형식이 아닙니다).";
        QTest::newRow("open quote") << "x.csv" << QByteArray("이름\r\n\"홍길동\r\n")
                                    << "2번째 줄: 따옴표가 닫히지 않았습니다.";
        QTest::newRow("no known header")
            << "x.csv" << QByteArray("가,나\r\n1,2\r\n")
            << "1번째 줄: 머리글 줄에 아는 항목이 없습니다. 내보낸 파일의 머리글(예: 이름)을 써 "
               "주십시오.";
        // A file with a valid header but no data rows fails with a nothing-to-import message.
        QTest::newRow("header only") << "x.csv" << QByteArray("이름,전화\r\n") << "가져올 고객이(가) 없습니다.";
    }
    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        writeFile(env->path(name), bytes);
        // Every case is imported as customers, so the known header in these cases is 이름.
        const ImportReport r = importFile(Subject::Customers, env->path(name), {});
        QVERIFY(!r.ok);
        QCOMPARE(r.errors.value(0), message);
        QCOMPARE(count("cust_table"), 0);
    }

    // A workbook as spreadsheet programs write it: shared strings, cells left out, a rich-text string,
    // a date as a day number, numbers stored long.
    void xlsxFromOtherPrograms()
    {
        const QString path = env->path("other.xlsx");
        // The workbook is written with libxlsxwriter: header cells A1, C1 and D1 (B1 left out),
        // sheet row 2 left empty, and data in rows 3 and 4.
        lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "고객 명단");
        worksheet_write_string(sheet, 0, 0, "이름", nullptr);
        worksheet_write_string(sheet, 0, 2, "입주일", nullptr);
        worksheet_write_string(sheet, 0, 3, "전화", nullptr);
        // The empty sheet row 2 is passed over, so 김민지 becomes customer 1 and 박서준 customer 2.
        worksheet_write_string(sheet, 2, 0, "김민지", nullptr);
        // The number 46357 under 입주일 must read back as the date 2026-12-01.
        worksheet_write_number(sheet, 2, 2, 46357, nullptr);
        // In doubles 0.1 + 0.2 is not exactly 0.3, yet the phone text must read back as "0.3".
        worksheet_write_number(sheet, 2, 3, 0.1 + 0.2, nullptr);
        lxw_format *bold = workbook_add_format(book);
        format_set_bold(bold);
        // The name is written as two runs, the second bold; the reader must join them into one
        // text.
        lxw_rich_string_tuple first = {nullptr, const_cast<char *>("박")};
        lxw_rich_string_tuple second = {bold, const_cast<char *>("서준")};
        lxw_rich_string_tuple *parts[] = {&first, &second, nullptr};
        worksheet_write_rich_string(sheet, 3, 0, parts, nullptr);
        // The workbook is only written to disk by workbook_close.
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        const ImportReport r = importFile(Subject::Customers, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(r.stored, 2);
        QCOMPARE(sqlValue("select Cname || '|' || Cmove_into_date || '|' || Cphone from cust_table where Num = 1"),
                 QStringLiteral("김민지|2026-12-01|0.3"));
        QCOMPARE(sqlValue("select Cname from cust_table where Num = 2"), QStringLiteral("박서준"));
    }

    void cellReferences_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("column");
        // Columns are numbered from zero: A is 0, Z is 25, AA is 26.
        QTest::newRow("A1") << "A1" << 0;
        QTest::newRow("Z9") << "Z9" << 25;
        QTest::newRow("AA10") << "AA10" << 26;
        // C is 3 and S is 19 counting from A as 1, so 3 × 26 + 19 = 97, which is 96 counting from
        // zero.
        QTest::newRow("CS2") << "CS2" << 96;
        // A reference with no letters gives -1.
        QTest::newRow("none") << "12" << -1;
    }
    void cellReferences()
    {
        QFETCH(QString, reference);
        QFETCH(int, column);
        QCOMPARE(XlsxReader::columnOf(reference), column);
    }

    // The command line: a file that cannot be written ends with 1 and a message; a bad import too.
    void commandLine()
    {
        // Runs the program named by DOMORA_PROGRAM and returns its exit code, or -1 if it does not
        // finish within a minute. Both output streams are read as UTF-8.
        auto run = [](const QStringList &args, QString *out, QString *err) {
            QProcess p;
            p.start(qEnvironmentVariable("DOMORA_PROGRAM"), args);
            if (!p.waitForFinished(60000))
                return -1;
            *out = QString::fromUtf8(p.readAllStandardOutput());
            *err = QString::fromUtf8(p.readAllStandardError());
            return p.exitCode();
        };
        execSql(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Bld_nme, "
            "Bld_degree, Gnd_png, Sales_amt) values (1, '아파트', '매매', '서울', '강남구', '역삼동', 'A', '101', 30, "
            "5000)");
        // The database is closed while the separate process runs, and reopened at the end to count
        // the rows.
        database::close();
        QString out, err;
        // The target folder does not exist, so the export must end with code 1.
        QCOMPARE(run({"--export", "listings", "--csv", env->path("no/such/folder/x.csv")}, &out, &err), 1);
        QVERIFY2(err.contains(QStringLiteral("파일을 저장할 수 없습니다")), qPrintable(err));
        QCOMPARE(run({"--export", "listings", "--xlsx", env->path("all.xlsx")}, &out, &err), 0);
        QVERIFY2(out.contains(QStringLiteral("매물 1건을 저장했습니다")), qPrintable(out + err));

        // Listing 1 comes back as a repeat of itself, so it is skipped and the run still ends with
        // 0.
        QCOMPARE(run({"--import-listings", env->path("all.xlsx")}, &out, &err), 0);
        QVERIFY2(out.contains(QStringLiteral("이미 있는 매물 1건은 건너뛰었습니다")), qPrintable(out + err));
        // With --allow-duplicates the copy is stored, making two listings.
        QCOMPARE(run({"--import-listings", env->path("all.xlsx"), "--allow-duplicates"}, &out, &err), 0);
        QVERIFY2(out.contains(QStringLiteral("매물 1건을 가져왔습니다")), qPrintable(out + err));

        // 오천 is not a number, so the import fails with code 1 and stores nothing, leaving the
        // count at 2.
        writeFile(env->path("bad.csv"), kHeader + "아파트,매매,서울,강남구,역삼동,1,A,101,1,30,오천,\r\n");
        QCOMPARE(run({"--import-listings", env->path("bad.csv")}, &out, &err), 1);
        QVERIFY2(err.contains(QStringLiteral("2번째 줄: [매매금액]은(는) 소수점 없는 숫자")), qPrintable(err));
        database::open(folder);
        QCOMPARE(count("mamul_table"), 2);
    }

private:
    std::unique_ptr<TestEnv> env;
    QString folder;
};

QTEST_MAIN(TestExchange)
#include "test_exchange.moc"
