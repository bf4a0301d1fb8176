// "엑셀로 저장" of every list of the family reads back through 자료 가져오기: the demonstration
// office's rows a list shows go out in its file and come into an empty data folder with every value
// the file carries as it was stored, the kind and deal included, and nothing else but what a new
// listing starts with.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/list_catalogue.h"
#include "customers/customer_list.h"
#include "customers/customer_model.h"
#include "customers/customer_windows.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "exchange/import.h"
#include "exchange/table_reader.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// Reads only the first row of the saved file, which the test treats as the column titles; the same
// call serves both the .csv and the .xlsx rows of the data table.
QStringList headerOf(const QString &path)
{
    std::unique_ptr<exchange::TableReader> reader = exchange::TableReader::open(path);
    QStringList header;
    reader->next(&header);
    return header;
}

// The rows a list window shows, by their numbers, after it wrote them to `path`.
QList<qint64> saveList(QDialog *w, const QString &path, bool customers)
{
    // The numbers are collected before the click, in the order the rows stand in the grid, so that
    // later index i pairs the i-th saved row with the i-th imported one.
    QList<qint64> numbers;
    if (customers) {
        // The customer list's grid model is taken to be a CustomerModel, and each row's number
        // comes from numAt as text converted to a 64-bit integer.
        auto *list = qobject_cast<CustomerList *>(w);
        for (int r = 0; r < list->grid()->model()->rowCount(); ++r)
            numbers << static_cast<CustomerModel *>(list->grid()->model())->numAt(r).toLongLong();
    } else {
        auto *list = qobject_cast<ListWindow *>(w);
        // Every pending batch is fetched first, so rowCount covers the whole list and not only
        // what the model has loaded so far; the count is later compared with the save message and
        // with the import report.
        while (list->model()->canFetchMore(QModelIndex()))
            list->model()->fetchMore(QModelIndex());
        for (int r = 0; r < list->model()->rowCount(); ++r)
            numbers << list->model()->idSeqAt(r);
    }
    // The button is found by its object name; the file name and the answer to the save's question
    // were queued in env.dialogs beforehand, so the click runs without anyone answering.
    w->findChild<QPushButton *>(QStringLiteral("ExcelSave"))->click();
    return numbers;
}

} // namespace

class TestListRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Window kinds must be registered before windows::create can build any of them by name.
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows();
    }

    // The rows are every catalogue list window, the all-listings window when the catalogue has
    // one, and the customer list; even positions save to list.csv and odd ones to list.xlsx, so
    // row 0 uses csv, row 1 xlsx, and so on, covering both formats across the family.
    void everyList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QStringList names;
        for (const ListWindowSpec &s : catalogue::listWindows() + catalogue::otherListWindows())
            names << s.name;
        if (const ListWindowSpec *all = catalogue::allListingsWindow())
            names << all->name;
        names << QStringLiteral("TfmCustlist");
        for (int i = 0; i < names.size(); ++i)
            QTest::newRow(qPrintable(names.at(i))) << names.at(i) << (i % 2 ? "list.xlsx" : "list.csv");
    }
    void everyList()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        // Each data row gets its own environment, starting from the demonstration data folder.
        TestEnv env;
        env.newDataFolder(QStringLiteral("demo/data"), true);
        // This flag picks the cast in saveList, the import subject and how rows are read before
        // and after.
        const bool customers = name == QLatin1String("TfmCustlist");
        std::unique_ptr<QDialog> w(windows::create(name, nullptr));
        QVERIFY(w);
        // A list of matches lists those of the first demonstration buyer who has any, or the buyers
        // of the first listing such a buyer is shown.
        if (const ListWindowSpec *spec = catalogue::listWindow(name); spec && !spec->match.isEmpty()) {
            // Buyers are tried in Id_seq order; for each, a matching-listings window is given the
            // buyer's number before show() and its row count is read after, and the first buyer
            // with any row supplies both the buyer and that window's first listing.
            qint64 listing = 0, buyer = 0;
            for (const QString &id : sqlColumn("select Id_seq from mamul_table where Obj_kubun1 = '매수임차' and "
                                               "Obj_kind = '매수' order by Id_seq")) {
                std::unique_ptr<QDialog> listings(windows::create(QStringLiteral("TfmMatchListingList"), nullptr));
                listings->setProperty("MatchIdSeq", id.toLongLong());
                listings->show();
                if (qobject_cast<ListWindow *>(listings.get())->model()->rowCount() > 0) {
                    buyer = id.toLongLong();
                    listing = qobject_cast<ListWindow *>(listings.get())->model()->idSeqAt(0);
                    break;
                }
            }
            QVERIFY2(buyer > 0, "no demonstration buyer is shown a listing");
            // Windows whose match kind is listingsForRequest are given the buyer; every other
            // matching list is given the listing.
            w->setProperty("MatchIdSeq", spec->match == QLatin1String("listingsForRequest") ? buyer : listing);
        }
        w->show();
        const QString path = env.path(file);
        env.dialogs->answers = {true}; // the secret information goes out too
        // The save dialog's file choice is answered with the path in the test folder.
        env.dialogs->saveFiles = {path};
        const QList<qint64> numbers = saveList(w.get(), path, customers);
        QVERIFY2(!numbers.isEmpty(), "the demonstration office shows no row in this list");
        // The last message must start with the saved count, for example "12건을 저장했습니다" for twelve
        // rows.
        QVERIFY2(env.dialogs->messages.last().startsWith(QStringLiteral("%1건을 저장했습니다").arg(numbers.size())),
                 qPrintable(env.dialogs->messages.last()));
        // The window is destroyed before the database is closed below.
        w.reset();

        const exchange::Subject subject = customers ? exchange::Subject::Customers : exchange::Subject::Listings;
        const QStringList header = headerOf(path);
        QStringList carried, calculated;
        for (const QString &h : header) {
            // A header known to the import maps to a column index and is kept under the column's
            // internal name; any other non-blank header is collected, in file order, as one the
            // import must report as unknown.
            const int c = exchange::columnOfHeader(subject, h);
            if (c >= 0)
                carried << exchange::columns(subject).at(c).name;
            else if (!h.trimmed().isEmpty()) // a column without a title is read as none
                calculated << h;
        }
        if (!customers) {
            // The file says what it holds.
            QVERIFY(carried.contains(QStringLiteral("Obj_kind")));
            QVERIFY(carried.contains(QStringLiteral("Obj_kubun1")));
        }
        // The stored values are snapshotted while the demonstration data is still open, one hash
        // per saved number, keyed by column name.
        QList<QHash<QString, QString>> before;
        for (qint64 n : numbers) {
            QHash<QString, QString> row;
            if (customers) {
                row = customerstore::read(n);
            } else {
                const mamulRecord rec = env.dm->ReadListing(n);
                for (const QString &c : mamulRecord::columns())
                    row.insert(c, rec[c]);
            }
            before << row;
        }

        // Both queries and the database are closed before switching folders, so the import writes
        // into the empty folder and not the demonstration one.
        env.dm->qry_mamul.close();
        env.dm->qry_cust.close();
        database::close();
        env.newDataFolder(QStringLiteral("empty/data"));
        exchange::ImportOptions options;
        // A fixed date is passed as today, so whatever the import derives from today is the same
        // on every run.
        options.today = QDate(2030, 1, 1);
        const exchange::ImportReport r = exchange::importFile(subject, path, options);
        QVERIFY2(r.ok, qPrintable(r.text()));
        QCOMPARE(r.stored, numbers.size());
        // The unknown headers must match the collected ones exactly, order included.
        QCOMPARE(r.unknownHeaders, calculated);

        // In the empty folder the imported rows are expected to take numbers 1, 2, … in file
        // order, so number i + 1 is compared with before.at(i).
        for (int i = 0; i < numbers.size(); ++i) {
            QHash<QString, QString> after;
            if (customers) {
                after = customerstore::read(i + 1);
            } else {
                const mamulRecord rec = env.dm->ReadListing(i + 1);
                for (const QString &c : mamulRecord::columns())
                    after.insert(c, rec[c]);
            }
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                const QString &column = it.key();
                // Record numbers are skipped because the import gives new ones.
                if (column == QLatin1String("Id_seq") || column == QLatin1String("Num"))
                    continue;
                const QString what = QStringLiteral("row %1 (%2), %3").arg(i + 1).arg(numbers.at(i)).arg(column);
                // Carried columns are matched by name ignoring case, and their values must equal
                // the stored text exactly.
                if (carried.contains(column, Qt::CaseInsensitive)) {
                    QVERIFY2(it.value() == before.at(i).value(column),
                             qPrintable(what + QStringLiteral(": ") + it.value() + QStringLiteral(" ≠ ") +
                                        before.at(i).value(column)));
                } else if (column != QLatin1String("Obj_state") && column != QLatin1String("Insert_date") &&
                           column != QLatin1String("Update_date")) {
                    // What the file lacks stays empty.
                    QVERIFY2(it.value().isEmpty() || it.value() == QLatin1String("0"),
                             qPrintable(what + QStringLiteral(": ") + it.value()));
                }
            }
        }
    }
};

QTEST_MAIN(TestListRoundTrip)
#include "test_list_round_trip.moc"
