// The spreadsheet commands of the windows. "엑셀로 저장" in the list windows: the rows and columns the
// grid shows, in the order shown, under its titles; with the print's masks when the secret
// information is not to go out. "자료 가져오기" from the main window: the import with its progress
// and report.
#include "app/import_window.h"
#include "app/main_window.h"
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "customers/customer_list.h"
#include "customers/customer_model.h"
#include "customers/customer_windows.h"
#include "exchange/table_reader.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/save_place.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

QList<QStringList> readBack(const QString &path)
{
    QList<QStringList> rows;
    std::unique_ptr<exchange::TableReader> reader = exchange::TableReader::open(path);
    QStringList values;
    while (reader->next(&values))
        rows << values;
    return rows;
}

QStringList gridTitles(QTableView *grid)
{
    QStringList titles;
    QHeaderView *header = grid->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!grid->isColumnHidden(logical))
            titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return titles;
}

void clickSave(QWidget *w)
{
    auto *save = w->findChild<QPushButton *>(QStringLiteral("ExcelSave"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("엑셀로 저장"));
    save->click();
}

} // namespace

class TestExchangeWindows : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows();
        for (int id : {1, 2})
            execSql(
                QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                               "Add_district, Add_town, Addr_number, Bld_nme, Bld_degree, Bld_num, Gnd_png, "
                               "Sales_amt, Sales_person, Sales_cnum, Insert_date) values (%1, '아파트', '매매', "
                               "'일반', '서울', '강남구', '역삼동', '100-%1', '래미안', '10%1', '1203', 34, 5000%1, "
                               "'김영수', '010-1234-567%1', '2026-12-0%1')")
                    .arg(id));
    }
    void cleanup() { env.reset(); }

    void listingList_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::newRow("secrets out") << true;
        QTest::newRow("secrets masked") << false;
    }
    void listingList()
    {
        QFETCH(bool, secret);
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create("TfmAPTList", nullptr)));
        QVERIFY(w);
        w->show();
        // The user moved the third title to the front and hid the fourth.
        w->grid()->horizontalHeader()->moveSection(2, 0);
        w->grid()->setColumnHidden(w->grid()->horizontalHeader()->logicalIndex(3), true);
        const QStringList titles = gridTitles(w->grid());
        const QString path = env->path("apt.csv");
        env->dialogs->answers = {secret};
        env->dialogs->saveFiles = {path};
        clickSave(w.get());
        QCOMPARE(env->dialogs->messages.first(), QStringLiteral("비밀정보(성명/연락처)를 출력하시겠습니까?"));
        QCOMPARE(env->dialogs->messages.last(), QStringLiteral("2건을 저장했습니다 : %1").arg(path));

        // The columns shown, in their order, each under the one caption the import reads: the address,
        // the floors and the contact go out part by part, and the kind and deal lead the file.
        const QHash<QString, QStringList> headersOf = {
            {"주소", {"시/도", "시/군/구", "읍/면/동", "마을/번지"}},
            {"아파트", {"건물명"}},
            {"차수/단지", {"단지/차수"}},
            {"동수", {"동수"}},
            {"층수", {"층", "지상층수"}},
            {"호수", {"호수"}},
            {"상태", {"매물상태"}},
            {"노트번호", {"노트번호"}},
            {"평형", {"평형/대지"}},
            {"전용", {"전용면적/건평"}},
            {"매매가", {"매매금액"}},
            {"융자금", {"융자금"}},
            {"보증금", {"보증금"}},
            {"실입주금", {"실입주금"}},
            {"성명", {"의뢰인"}},
            {"연락처", {"의뢰인 핸드폰", "의뢰인 자택전화", "의뢰인 회사전화"}},
            {"등록일", {"등록일자"}},
            {"수정일", {"수정일자"}},
        };
        QStringList expected{QStringLiteral("물건종류"), QStringLiteral("거래구분")};
        for (const QString &t : titles) {
            QVERIFY2(headersOf.contains(t), qPrintable(t));
            expected << headersOf.value(t);
        }
        const QList<QStringList> rows = readBack(path);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), expected);
        for (int r = 1; r <= 2; ++r) {
            const QString row = rows.at(r).join(QLatin1Char('|'));
            // The apartment's name is never masked; its lot, 동 and 호 and the owner are.
            QVERIFY(row.startsWith(QStringLiteral("아파트|매매|")));
            QVERIFY(row.contains(QStringLiteral("래미안")));
            QCOMPARE(row.contains(QStringLiteral("서울|강남구|역삼동|100-")), secret);
            QCOMPARE(row.contains(QStringLiteral("서울|강남구|역삼동|*****")), !secret);
            QCOMPARE(row.contains(QStringLiteral("********")), !secret);
            QCOMPARE(row.contains(QStringLiteral("010-1234-567")), secret);
        }
        // Unmasked, a row reads as the grid shows it: a calculated column as its parts make it.
        if (secret) {
            const QList<int> shown = [&] {
                QList<int> s;
                for (int v = 0; v < w->grid()->horizontalHeader()->count(); ++v)
                    if (!w->grid()->isColumnHidden(w->grid()->horizontalHeader()->logicalIndex(v)))
                        s << w->grid()->horizontalHeader()->logicalIndex(v);
                return s;
            }();
            auto cell = [&](const QString &header) { return rows.at(1).value(rows.at(0).indexOf(header)); };
            for (int c = 0; c < shown.size(); ++c) {
                QStringList parts;
                for (const QString &h : headersOf.value(titles.at(c)))
                    parts << cell(h);
                const QString grid = w->model()->text(0, shown.at(c));
                if (titles.at(c) == QStringLiteral("주소"))
                    QCOMPARE(parts.join(QLatin1Char(' ')), grid);
                else if (titles.at(c) == QStringLiteral("층수"))
                    QCOMPARE(parts.join(QLatin1Char('/')), grid);
                else if (titles.at(c) == QStringLiteral("연락처"))
                    QCOMPARE(parts.first(), grid); // the mobile, which the grid shows first
                else
                    QCOMPARE(parts, QStringList{grid});
            }
        }
    }

    // In the .xlsx the amounts are numbers.
    void listingListXlsx()
    {
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create("TfmAPTList", nullptr)));
        w->show();
        const QString path = env->path("apt"); // no suffix: .xlsx is added
        env->dialogs->answers = {true};
        env->dialogs->saveFiles = {path};
        clickSave(w.get());
        QProcess unzip;
        unzip.start("unzip", {"-p", path + ".xlsx", "xl/worksheets/sheet1.xml"});
        QVERIFY(unzip.waitForFinished(30000));
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(xml.contains("<v>50001</v>") && xml.contains("<v>50002</v>"), qPrintable(xml.left(2000)));
        QVERIFY(xml.contains(QStringLiteral("래미안")));
    }

    // The file is offered in the documents folder, named after the list; the question about the
    // owner's name and numbers answers 아니요 to a stray Enter.
    void offeredInTheDocumentsFolder()
    {
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create("TfmAPTList", nullptr)));
        w->show();
        env->dialogs->answers = {false};
        env->dialogs->saveFiles = {QString()};
        clickSave(w.get());
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{"비밀정보(성명/연락처)를 출력하시겠습니까?"});
        QCOMPARE(env->dialogs->lastSaveSuggestion, QDir(saveplace::folder()).filePath("아파트_매매_리스트.xlsx"));
        QCOMPARE(saveplace::fileName({"래미안/자이: 1*2", " 102-803 ", "", "상세"}, ".pdf"),
                 QString("래미안_자이_1_2_102-803_상세.pdf"));
        QCOMPARE(saveplace::fileName({"..", "목록"}, ".csv"), QString("목록.csv"));
    }

    void cancelledSaveWritesNothing()
    {
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create("TfmAPTList", nullptr)));
        w->show();
        env->dialogs->answers = {false};
        env->dialogs->saveFiles = {QString()};
        clickSave(w.get());
        QCOMPARE(env->dialogs->messages.size(), 1); // the question only
    }

    void customerList()
    {
        execSql(
            "insert into cust_table (Num, Cname, CGwange, Cphone, Caddr) values (1, '홍길동', '고객', '02-555-1234', "
            "'서울, 중구')");
        std::unique_ptr<CustomerList> w(qobject_cast<CustomerList *>(windows::create("TfmCustlist", nullptr)));
        QVERIFY(w);
        w->show();
        const QString path = env->path("cust.csv");
        env->dialogs->saveFiles = {path};
        clickSave(w.get());
        QCOMPARE(env->dialogs->messages.last(), QStringLiteral("1건을 저장했습니다 : %1").arg(path));
        const QList<QStringList> rows = readBack(path);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), gridTitles(w->grid()));
        QCOMPARE(rows.at(1).mid(0, 4), (QStringList{"홍길동", "고객", "서울, 중구", "02-555-1234"}));
    }

    // A file that cannot be written is said so, in Korean.
    void unwritableFile()
    {
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create("TfmAPTList", nullptr)));
        w->show();
        env->dialogs->answers = {true};
        env->dialogs->saveFiles = {env->path("no/such/folder/apt.xlsx")};
        clickSave(w.get());
        QVERIFY2(env->dialogs->messages.last().startsWith(QStringLiteral("파일을 저장할 수 없습니다 :")),
                 qPrintable(env->dialogs->messages.last()));
    }

    // 환경설정 › 자료 가져오기: the file chosen, the import run, the bar full and the report shown; a
    // bad file leaves the report of its bad rows and stores nothing.
    void importWindow()
    {
        registerImportWindow();
        QFile good(env->path("new.csv"));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("이름,전화\r\n홍길동,02-1\r\n김민지,02-2\r\n");
        good.close();
        QFile bad(env->path("bad.csv"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("이름,입주일\r\n홍길동,어제\r\n");
        bad.close();

        TfmMain main;
        auto *item = main.findChild<QAction *>(QStringLiteral("ImportItem"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("자료 가져오기(&2)"));
        env->dialogs->files = {env->path("new.csv")};
        QString report;
        int progress = 0;
        env->modal->handlers << [&](QDialog *d) {
            auto *w = qobject_cast<ImportWindow *>(d);
            QVERIFY(w);
            w->customersChoice()->setChecked(true);
            w->findChild<QPushButton *>(QStringLiteral("ChooseFile"))->click();
            QCOMPARE(w->fileEdit()->text(), env->path("new.csv"));
            w->findChild<QPushButton *>(QStringLiteral("ImportStart"))->click();
            report = w->report()->toPlainText();
            progress = w->progressBar()->value();
            w->fileEdit()->setText(env->path("bad.csv"));
            w->findChild<QPushButton *>(QStringLiteral("ImportStart"))->click();
            report += QLatin1Char('\n') + w->report()->toPlainText();
        };
        item->trigger();
        QCOMPARE(env->modal->opened, QStringList{"TfmImport"});
        QCOMPARE(report, QStringLiteral("고객 2건을 가져왔습니다.\n"
                                        "2번째 줄: [입주일] \"어제\"은(는) 올바른 날짜가 아닙니다 (예: 2026-12-09).\n"
                                        "아무것도 저장하지 않았습니다."));
        QCOMPARE(progress, 100);
        QCOMPARE(sqlValue("select count(*) from cust_table"), QStringLiteral("2"));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestExchangeWindows)
#include "test_exchange_windows.moc"
