// Sheets are built from the print request their window hands over, and from nothing else: the record
// or rows, whether secrets print and the office settings all come with the request, so two prints one
// after the other share nothing, and what other windows left open or where they left it standing
// does not reach a sheet.
#include "catalogue/entry_catalogue.h"
#include "data/listing_record.h"
#include "listings/entry_window.h"
#include "print/list_print.h"
#include "print/print_sheets.h"
#include "print/sheet_preview.h"
#include "support/entry_windows.h"
#include "support/scripted_env.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

namespace {

// A request made by hand: values that are in no table, an office that is not the data module's.
PrintRequest requestOf(const QHash<QString, QString> &values, bool showSecret, const QString &logo, bool plain)
{
    PrintRequest r;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        r.setValue(it.key(), it.value());
    r.showSecret = showSecret;
    r.office.printLogo = QStringLiteral("YES");
    r.office.logoText = logo;
    r.office.phone = QStringLiteral("031-777-8888");
    r.office.plainAmounts = plain;
    return r;
}

sheet::Document build(const QString &name, const PrintRequest &request)
{
    const std::optional<sheet::Document> doc = printsheets::build(name, request);
    if (!doc)
        qFatal("no sheet %s", qPrintable(name));
    return *doc;
}

QString textOf(const sheet::Document &doc, const QString &field)
{
    const sheet::Item *item = doc.firstOf(field);
    return item ? item->text : QStringLiteral("<none>");
}

QStringList textsOf(const sheet::Document &doc, const QString &field)
{
    QStringList out;
    for (const sheet::Item *item : doc.itemsOf(field))
        out << item->text;
    return out;
}

} // namespace

class TestPrintRequest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        folder = env->newDataFolder();
        // What the data module holds must not reach a sheet whose request says otherwise.
        env->dm->PrintLogo = "YES";
        env->dm->LogoText = "데이터모듈부동산";
        env->dm->OfficePhone = "02-000-0000";
        registerPrintSheets();
    }
    void cleanup()
    {
        env->dm->qry_mamul.close();
        env->dm->qry_cust.close();
        env.reset();
    }

    // Two requests for two records, built one after the other and back again: each sheet prints its
    // own record, its own office and its own form of amounts.
    void twoRecordsOneAfterTheOther_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("field"); // the value that tells the records apart
        QTest::addColumn<bool>("amounts");  // whether the sheet prints the sales amount
        QTest::newRow("listing detail") << "TAptPrtScr"
                                        << "Bld_nme" << true;
        QTest::newRow("contract detail") << "TContractConPrtScr"
                                         << "Cont_end_date" << false;
        QTest::newRow("poster") << "TAptBanPrtScr"
                                << "Bld_nme" << false;
        QTest::newRow("request detail") << "TMAESUConPrtScr"
                                        << "Obj_kubun3" << false;
        QTest::newRow("customer") << "TCustConPrtScr"
                                  << "Cname" << false;
    }
    void twoRecordsOneAfterTheOther()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, field);
        QFETCH(bool, amounts);
        auto record = [&](const QString &value, const QString &amount) {
            return QHash<QString, QString>{
                {"Obj_kind", "아파트"}, {"Obj_kubun1", "매매"}, {field, value}, {"Sales_amt", amount}};
        };
        const PrintRequest first = requestOf(record("첫째값", "185000"), true, "첫째공인중개사", true);
        const PrintRequest second = requestOf(record("둘째값", "92000"), true, "둘째부동산", false);

        const sheet::Document a = build(sheet, first);
        const sheet::Document b = build(sheet, second);
        const sheet::Document again = build(sheet, first);
        QCOMPARE(textOf(a, field), QString("첫째값"));
        QCOMPARE(textOf(b, field), QString("둘째값"));
        QCOMPARE(textOf(again, field), QString("첫째값"));
        QVERIFY(!b.texts().join('|').contains("첫째"));
        QVERIFY(!again.texts().join('|').contains("둘째"));
        QCOMPARE(textOf(a, "logo"), QString("첫째공인중개사"));
        QCOMPARE(textOf(b, "logo"), QString("둘째부동산"));
        QCOMPARE(textOf(b, "logo_tel"), QString("031-777-8888"));
        for (const sheet::Document *doc : {&a, &b, &again})
            QVERIFY(!doc->texts().join('|').contains("데이터모듈부동산"));
        if (amounts) {
            QCOMPARE(textOf(a, "Sales_amt"), QString("185000만원"));
            QCOMPARE(textOf(b, "Sales_amt"), QString("9억 2,000만원"));
            QCOMPARE(textOf(again, "Sales_amt"), QString("185000만원"));
        }
    }

    // Whether secrets print is the request's bool, for one record and for the rows of a list alike.
    void secretsFollowTheRequest_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("showSecret");
        for (const bool shown : {false, true}) {
            const char *how = shown ? "shown" : "masked";
            QTest::addRow("listing detail, %s", how) << "TAptPrtScr" << false << shown;
            QTest::addRow("on-hold detail, %s", how) << "TDelayConPrtScr" << false << shown;
            QTest::addRow("request detail, %s", how) << "TMAESUConPrtScr" << false << shown;
            QTest::addRow("listing list, %s", how) << "TAptListPrtScr" << true << shown;
            QTest::addRow("contract list, %s", how) << "TCONTRACTListPrtScr" << true << shown;
        }
    }
    void secretsFollowTheRequest()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, list);
        QFETCH(bool, showSecret);
        const QHash<QString, QString> values{{"obj_kind", "아파트"},     {"obj_kubun1", "매매"},
                                             {"sales_person", "김주인"}, {"addr_number", "12-3"},
                                             {"bld_nme", "래미안"},      {"estate_nme", "행복공인중개사"}};
        PrintRequest request = requestOf(values, showSecret, "행복부동산", false);
        if (list) {
            request.record.clear();
            request.rows = [&values](const QStringList &columns) {
                QList<QStringList> rows;
                for (int r = 0; r < 2; ++r) {
                    QStringList row;
                    for (const QString &c : columns)
                        row << values.value(c.toLower());
                    rows << row;
                }
                return rows;
            };
        }
        const sheet::Document doc = build(sheet, request);
        const QList<const sheet::Item *> owners = doc.itemsOf("Sales_person");
        QCOMPARE(owners.size(), list ? 2 : 1);
        for (const sheet::Item *owner : owners) {
            QCOMPARE(owner->text, showSecret ? QString("김주인") : QString("******"));
            QCOMPARE(owner->masked, !showSecret);
        }
        QCOMPARE(doc.texts().join('|').contains("12-3"), showSecret);
    }

    // A list print asks the request's rows for its columns and prints them as they come, in their order.
    void listPrintsTheRowsHandedOver()
    {
        const ListPrintSpec *spec = listprints::byName("TAptListPrtScr");
        QVERIFY(spec);
        QStringList asked;
        PrintRequest request = requestOf({}, true, QString(), false);
        request.rows = [&asked](const QStringList &columns) {
            asked = columns;
            QList<QStringList> rows;
            for (const char *name : {"다솜", "가람", "나래"}) {
                QStringList row;
                for (const QString &c : columns)
                    row << (c.compare("Bld_nme", Qt::CaseInsensitive) == 0 ? QString::fromUtf8(name) : QString());
                rows << row;
            }
            return rows;
        };
        const sheet::Document doc = ListPrint(*spec).build(request);
        QCOMPARE(asked, ListPrint(*spec).columns());
        QCOMPARE(textsOf(doc, "Bld_nme"), QStringList({"다솜", "가람", "나래"}));
        QCOMPARE(textsOf(doc, "total"), QStringList{"3"});

        // No rows handed over: an empty list, not whatever a list window left open.
        execSql(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme) values (1, '아파트', '매매', '열린목록')");
        env->dm->qry_mamul.setSql("select * from mamul_table");
        env->dm->qry_mamul.open();
        const sheet::Document empty = ListPrint(*spec).build(requestOf({}, true, QString(), false));
        QVERIFY(textsOf(empty, "Bld_nme").isEmpty());
        QCOMPARE(textsOf(empty, "total"), QStringList{"0"});
    }

    // The pictures are looked for in the data folder of the request.
    void picturesFromTheRequestsDataFolder()
    {
        const QString other = env->path("elsewhere/data");
        QVERIFY(QDir().mkpath(other + "/img"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(other + "/img/img5_1.jpg"));
        PrintRequest request = requestOf({{"Pic_pic1", "C:\\old\\data\\img\\img5_1.jpg"}}, true, QString(), false);
        request.office.dataPath = other;
        const sheet::Document doc = build("TAptPrtScr", request);
        const sheet::Item *item = doc.firstOf("Pic_pic1");
        QVERIFY(item);
        QCOMPARE(item->source, QDir(other).filePath("img/img5_1.jpg"));
        QVERIFY(!item->picture.isNull());
        // The data module's own folder has no such picture.
        request.office.dataPath = folder;
        QVERIFY(build("TAptPrtScr", request).firstOf("Pic_pic1")->picture.isNull());
    }

    // An entry window prints its own listing while a list stands on another one and the customer list
    // has its query open; those queries stay where they were.
    void entryWindowPrintsItsListingWhateverOthersLeftOpen()
    {
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Bld_nme, Sales_person) values "
                "(1, '아파트', '매매', '다른건물', '다른주인'), (2, '아파트', '매매', '래미안', '김주인'), "
                "(3, '아파트', '매매', '세번째', '박주인')");
        execSql("insert into cust_table (Num, Cname) values (4, '고객이름')");
        SqlQuery &list = env->dm->qry_mamul;
        list.setSql("select * from mamul_table order by Id_seq desc");
        list.open();
        list.moveTo(2); // standing on listing 1
        SqlQuery &customers = env->dm->qry_cust;
        customers.setSql("select * from cust_table");
        customers.open();

        auto w = openEntryWindow("TfmApt", "Edit", 2);
        QVERIFY(w);
        QList<sheet::Document> shown;
        auto capture = [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            shown << preview->document();
        };
        env->modal->handlers << capture << capture;
        env->dialogs->answers << true << false;
        w->PrintClick();
        w->PrintClick();
        QCOMPARE(shown.size(), 2);
        for (const sheet::Document &doc : shown) {
            QCOMPARE(textOf(doc, "Bld_nme"), QString("래미안"));
            QVERIFY(!doc.texts().join('|').contains("다른"));
            QVERIFY(!doc.texts().join('|').contains("고객이름"));
        }
        QCOMPARE(textOf(shown.at(0), "Sales_person"), QString("김주인"));
        QCOMPARE(textOf(shown.at(1), "Sales_person"), QString("******"));
        QVERIFY(list.isOpen());
        QCOMPARE(list.recNo(), 2);
        QCOMPARE(list.fieldByName("Bld_nme").asString(), QString("다른건물"));
        QVERIFY(customers.isOpen());
        QCOMPARE(customers.fieldByName("Cname").asString(), QString("고객이름"));
    }

private:
    std::unique_ptr<TestEnv> env;
    QString folder;
};

QTEST_MAIN(TestPrintRequest)
#include "test_print_request.moc"
