// Every catalogue file through the one strict reader, and the reader's refusals: a misspelt or
// missing key, a value of the wrong shape, a name that points nowhere.

#include "app/catalogue_check.h"
#include "catalogue/customer_list_catalogue.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/json_resource.h"
#include "catalogue/kinds.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/office_option_catalogue.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using catalogue::Entry;

namespace {

enum class Shape { Plain, Choice, Nested };

// Reads `json` as a small catalogue of windows with a name, a size, an optional flag, a kind chosen
// from two and a list of columns; returns the reader's message ("" when it is accepted).
QString readSmall(const QByteArray &json)
{
    // Every check throws a CatalogueError at the first problem it meets, so only one message ever
    // comes back, and it is for the key read earliest. For example, the "missing key" row stops at
    // width before columns is looked at.
    try {
        // The file name given here begins every message, as the expected texts ("small.json: …")
        // show.
        const Entry root = catalogue::readJson(json, QStringLiteral("small.json"));
        // Messages place each window by its index and its name, as in "windows[0] (A)".
        for (const Entry &w : root.entries("windows")) {
            // Each read marks its key as known, so the later finish can refuse a key that was
            // never read. That is how "colums" is reported as unknown rather than ignored.
            w.text("name");
            // A quoted "3" is refused as not a number, and 2.5 is refused as not a whole number.
            w.integer("width");
            // The flag is optional and falls back to false. A text such as "yes" is refused with
            // "must be true or false".
            w.flag("modal", false);
            // When shape is absent it falls back to Plain. An unknown value is refused, and the
            // message lists the allowed names in the order given here.
            w.choice<Shape>("shape", {{"plain", Shape::Plain}, {"choice", Shape::Choice}}, Shape::Plain);
            // The second argument names the key whose value labels a nested entry in messages, as
            // in "columns[0] (x)". Columns is optional: the misspelt-key row has none and is
            // refused only for "colums".
            for (const Entry &c : w.entries("columns", "field")) {
                c.text("field");
                // Each column is finished before its window, so a stray key inside a column is
                // reported with the nested path "› columns[0] (x)".
                c.finish();
            }
            w.finish();
        }
        // The top level is finished last. A stray key beside "windows", such as "window", is
        // refused without any window path.
        root.finish();
    } catch (const catalogue::CatalogueError &e) {
        // The refusal's text is returned as is. When the catalogue is accepted, the empty string
        // below is returned instead.
        return e.text();
    }
    return {};
}

// Loads a shipped catalogue file as bytes. If the resource cannot be read, qFatal stops the whole
// run instead of failing a single row.
QByteArray resource(const QString &file)
{
    QString error;
    const QByteArray text = catalogue::resourceText(file, &error);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
    return text;
}

} // namespace

class TestCatalogueReader : public QObject {
    Q_OBJECT
private slots:
    void everyFileLoadsAndAgreesWithTheProgram()
    {
        // Registration comes first, and problems() is read after it. An empty list means every
        // shipped file was accepted and agrees with the program.
        cataloguecheck::registerEverything();
        const QStringList problems = cataloguecheck::problems();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // Each catalogue has to yield at least one window or option, so an empty file cannot pass
        // as agreement.
        QVERIFY(!catalogue::entryWindows().isEmpty());
        QVERIFY(!catalogue::listWindows().isEmpty());
        QVERIFY(!catalogue::officeOptions().isEmpty());
    }

    void readerRefuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // The expected message is empty, meaning the reader accepts this catalogue.
        QTest::newRow("good") << QByteArray(R"({"windows": [{"name": "A", "width": 3, "columns": [{"field": "x"}]}]})")
                              << "";
        QTest::newRow("misspelt key") << QByteArray(R"({"windows": [{"name": "A", "width": 3, "colums": []}]})")
                                      << "small.json: windows[0] (A): unknown key \"colums\"";
        QTest::newRow("missing key") << QByteArray(R"({"windows": [{"name": "A"}]})")
                                     << "small.json: windows[0] (A): missing key \"width\"";
        QTest::newRow("text for a number") << QByteArray(R"({"windows": [{"name": "A", "width": "3"}]})")
                                           << "small.json: windows[0] (A): \"width\" must be a number";
        QTest::newRow("fraction for a whole number") << QByteArray(R"({"windows": [{"name": "A", "width": 2.5}]})")
                                                     << "small.json: windows[0] (A): \"width\" must be a whole number";
        QTest::newRow("text for a flag") << QByteArray(R"({"windows": [{"name": "A", "width": 3, "modal": "yes"}]})")
                                         << "small.json: windows[0] (A): \"modal\" must be true or false";
        QTest::newRow("unknown choice")
            << QByteArray(R"({"windows": [{"name": "A", "width": 3, "shape": "round"}]})")
            << "small.json: windows[0] (A): \"shape\" is \"round\", not one of plain, choice";
        QTest::newRow("nested entry named by its field")
            << QByteArray(R"({"windows": [{"name": "A", "width": 3, "columns": [{"field": "x", "with": 1}]}]})")
            << "small.json: windows[0] (A) › columns[0] (x): unknown key \"with\"";
        QTest::newRow("unknown key at the top")
            << QByteArray(R"({"windows": [], "window": []})") << "small.json: unknown key \"window\"";
        // The expected message is left empty here because the parser's own wording follows the
        // file name, and readerRefuses checks only that prefix for this row.
        QTest::newRow("not JSON") << QByteArray(R"({"windows": [)") << "";
    }
    void readerRefuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        const QString got = readSmall(json);
        // The row is recognised by its data tag, so renaming the "not JSON" row would turn its
        // check into an exact comparison with "".
        if (QByteArray(QTest::currentDataTag()) == "not JSON")
            QVERIFY2(got.startsWith(QLatin1String("small.json: ")), qPrintable(got));
        else
            QCOMPARE(got, message);
    }

    // A listing's kind and entry window follow from its Obj_kind and deal by the kinds file alone.
    void kindOfEveryObjKind_data()
    {
        QTest::addColumn<QString>("objKind");
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("window");
        // Each row gives the kind code that codeOf must return and the window that dealOf must
        // then give for that code and deal.
        QTest::newRow("apartment lease") << "아파트"
                                         << "임대"
                                         << "APT"
                                         << "lease";
        // Presale rights open the sale window even when the deal is a lease.
        QTest::newRow("presale rights only sell") << "아파트분양권"
                                                  << "임대"
                                                  << "BUN"
                                                  << "sale";
        // All three villa names share one code. Each name also serves as its own row tag.
        for (const char *villa : {"빌라", "다세대", "연립"})
            QTest::newRow(villa) << QString::fromUtf8(villa) << "매매"
                                 << "BIL"
                                 << "sale";
        QTest::newRow("a kind no window names") << "재개발"
                                                << "매매"
                                                << "OTH"
                                                << "sale";
        // An empty kind still falls back to the OTH code, but an empty deal yields no window at
        // all.
        QTest::newRow("no kind, no deal") << ""
                                          << ""
                                          << "OTH"
                                          << "";
    }
    void kindOfEveryObjKind()
    {
        QFETCH(QString, objKind);
        QFETCH(QString, deal);
        QFETCH(QString, code);
        QFETCH(QString, window);
        QCOMPARE(kinds::codeOf(objKind), code);
        // The window is looked up from the expected code rather than from the result of codeOf, so
        // each comparison tests one function.
        QCOMPARE(kinds::dealOf(code, deal), window);
    }

    // A change to a shipped file that the old readers ignored now names the file and the window.
    void shippedFilesRefuseMistakes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // Each row changes one snippet of a shipped file and names the exact refusal that change
        // must cause.
        QTest::newRow("list: misspelt columns") << "list_windows.json"
                                                << "\"columns\": ["
                                                << "\"colums\": ["
                                                << "list_windows.json: windows[0] (TfmAPTList): unknown key \"colums\"";
        QTest::newRow("list: unknown sort table")
            << "list_windows.json"
            << "\"sortTable\": \"apartmentSale\""
            << "\"sortTable\": \"apartment\""
            << "list_windows.json: windows[0] (TfmAPTList): the sort table \"apartment\" is not among \"sortTables\"";
        QTest::newRow("list: unknown filter type")
            << "list_windows.json"
            << "\"type\": \"city\""
            << "\"type\": \"cities\""
            << "list_windows.json: windows[0] (TfmAPTList) › filters[0] (Add_city): \"type\" is \"cities\", not one "
               "of city, district, town, like, likeAll, lotOrVillage, contains, range, textRange, state, stateAlways, "
               "stateEquals, roomNum, leaseType, subType, kindPrefix, prefix, villaKind, nameCombo, dateRange, person";
        QTest::newRow("entry: column not in the table")
            << "entry_windows.json"
            << "\"column\": \"Bld_nme\""
            << "\"column\": \"Bld_name\""
            << "entry_windows.json: models › sale › inputs[4] (Bld_name): mamul_table has no column \"Bld_name\"";
        QTest::newRow("entry: misspelt window key")
            << "entry_windows.json"
            << "\"group2Caption\""
            << "\"group2caption\""
            << "entry_windows.json: windows[0] (TfmApt): unknown key \"group2caption\"";
        QTest::newRow("entry: owner column not in the table")
            << "entry_windows.json"
            << "\"Sales_onum\",\n        \"Sales_cnum\""
            << "\"Sales_onum\",\n        \"Sales_mobile\""
            << "entry_windows.json: parties › owner: no column \"Sales_mobile\" in the listings";
        QTest::newRow("customers: column not in the table")
            << "customer_lists.json"
            << "\"column\": \"cbuseo\""
            << "\"column\": \"cbusu\""
            << "customer_lists.json: lists[0] (TfmCustlist) › extraFields[0] (부서): cust_table has no column "
               "\"cbusu\"";
        QTest::newRow("customers: first sort not offered")
            << "customer_lists.json"
            << "\"firstSort\": \"등록일\""
            << "\"firstSort\": \"등록순\""
            << "customer_lists.json: lists[0] (TfmCustlist): firstSort \"등록순\" is none of the choices";
        QTest::newRow("customers: misspelt key")
            << "customer_lists.json"
            << "\"relations\": ["
            << "\"relation\": ["
            << "customer_lists.json: lists[0] (TfmCustlist): unknown key \"relation\"";
    }
    void shippedFilesRefuseMistakes()
    {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        QByteArray json = resource(file);
        // Only the first occurrence is replaced, which is why the expected messages name the first
        // window or list. If the snippet is no longer in the file, the row fails here.
        const qsizetype at = json.indexOf(from.toUtf8());
        QVERIFY2(at >= 0, qPrintable(from));
        json.replace(at, from.toUtf8().size(), to.toUtf8());
        // The file name chooses the checker. Any name other than the two tested falls to the entry
        // catalogue's checker.
        const auto check = file == QLatin1String("list_windows.json")     ? catalogue::listCatalogueError
                           : file == QLatin1String("customer_lists.json") ? catalogue::customerListCatalogueError
                                                                          : catalogue::entryCatalogueError;
        // The unchanged file has to pass, so the message compared next comes from the edit alone.
        QVERIFY(check(resource(file)).isEmpty());
        QCOMPARE(check(json), message);
    }
};

int main(int argc, char *argv[])
{
    // A QApplication exists before any test runs. The value qExec returns, zero when every test
    // passes, becomes the exit code.
    QApplication app(argc, argv);
    TestCatalogueReader t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_catalogue_reader.moc"
