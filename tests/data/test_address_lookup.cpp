// The address lookup driven as its callers drive it: the customer window, the customer list and a
// listing entry window open it through the registry and take the row it hands over.
#include "catalogue/entry_catalogue.h"
#include "customers/customer_list.h"
#include "customers/customer_window.h"
#include "customers/customer_windows.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "support/typing.h"
#include "ui/address_lookup.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

void seedDirectory()
{
    execSql(QStringLiteral("insert into ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, BUNJI, GITA, ADDR) values "
                           "('135-080', '서울', '강남구', '역삼동', '1~100', '', '서울 강남구 역삼동 1~100'), "
                           "('135-081', '서울', '강남구', '역삼동', '101~200', '', '서울 강남구 역삼동 101~200'), "
                           "('137-070', '서울', '서초구', '역삼동', '', '', '서울 서초구 역삼동'), "
                           "('463-010', '경기', '성남시', '정자동', '', '', '경기 성남시 정자동'), "
                           "('135-090', '서울', '강남구', '역삼1동', '', '', '서울 강남구 역삼1동')"));
}

// Casts the dialog handed to a modal handler to the lookup. On any other dialog, or on null, it
// warns with the object name (or "null") and returns null.
AddressLookup *lookupOf(QDialog *d)
{
    auto *zip = qobject_cast<AddressLookup *>(d);
    if (!zip)
        qWarning("not the address lookup: %s", qPrintable(d ? d->objectName() : QStringLiteral("null")));
    return zip;
}

// Types a 동 name and presses Enter in it, as the user searches.
void search(AddressLookup *zip, const QString &dong)
{
    // Clears the 동 box first, so the typed text is the whole name whatever the box held before.
    zip->umd()->clear();
    typeText(zip->umd(), dong);
    // Enter in the 동 box runs the search. The tests below then expect focus on the grid, with the
    // 역삼동 rows listed as 135-080, 135-081, 137-070 in that order.
    QTest::keyClick(zip->umd(), Qt::Key_Return);
}

// A double click as a mouse makes it: the press that picks the row, then the double click.
void doubleClick(QTableView *grid, int row)
{
    // The point is the centre of the row's first cell in viewport coordinates. The plain click
    // makes the row current, so the double click lands on a row that is already picked.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Reads column 0, the postal code as the grid shows it. That is the hyphenated text, not the
// stored form: a stored "135241" reads back as "135-241".
QString zipAt(AddressLookup *zip, int row)
{
    return zip->grid()->model()->index(row, 0).data().toString();
}

} // namespace

class TestAddressLookup : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh environment and data folder, so rows one test inserts, such as the
    // 개포동 row, never reach the next. The seeded directory holds 역삼1동, which only an exact match
    // keeps out.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        seedDirectory();
        registerCustomerWindows();
    }
    // Dropping the environment after each test also drops any handlers a test queued but never
    // used.
    void cleanup() { env.reset(); }

    // The object name is the one windows::open takes in the tests below. The buttons are compared
    // in the order findChildren returns them.
    void window()
    {
        AddressLookup zip;
        QCOMPARE(zip.objectName(), QStringLiteral("TfmZip"));
        QCOMPARE(zip.windowTitle(), QStringLiteral("주소조회"));
        QCOMPARE(zip.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("우편번호"));
        QCOMPARE(zip.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("주소"));
        auto *label = zip.findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("동  명"));
        QCOMPARE(label->buddy(), zip.umd());
        QStringList captions;
        for (QPushButton *b : zip.findChildren<QPushButton *>())
            captions << b->text();
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("조회(&F)"), QStringLiteral("확인(&O)"), QStringLiteral("취소(&C)")}));
    }

    // Only the exact 동 name finds rows, and it finds all of them.
    void exactNameOnly_data()
    {
        QTest::addColumn<QString>("dong");
        QTest::addColumn<QStringList>("zips");
        // The expected list is in ascending text order because the collected codes are sorted
        // before the comparison.
        QTest::newRow("two districts, two lot ranges") << "역삼동" << QStringList{"135-080", "135-081", "137-070"};
        QTest::newRow("one row") << "정자동" << QStringList{"463-010"};
        // A prefix finds nothing, even though 역삼동 and 역삼1동 both start with it.
        QTest::newRow("part of a name") << "역삼" << QStringList{};
        QTest::newRow("longer name") << "역삼동동" << QStringList{};
    }
    void exactNameOnly()
    {
        QFETCH(QString, dong);
        QFETCH(QStringList, zips);
        QStringList listed;
        // The handler runs while the dialog is modal. It checks that the 동 box has focus on
        // opening, collects every listed code and rejects, so open must not return Accepted.
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(zip->umd()));
            search(zip, dong);
            for (int row = 0; row < zip->grid()->model()->rowCount(); ++row)
                listed << zipAt(zip, row);
            d->reject();
        };
        QVERIFY(windows::open(QStringLiteral("TfmZip"), nullptr) != QDialog::Accepted);
        listed.sort();
        QCOMPARE(listed, zips);
    }

    // Each way of picking hands the caller the row the grid stands on.
    void customerWindowTakesThePick_data()
    {
        QTest::addColumn<int>("how"); // 0 double click, 1 Enter in the grid, 2 "확인(&O)"
        QTest::newRow("double click") << 0;
        QTest::newRow("enter") << 1;
        QTest::newRow("ok button") << 2;
    }
    void customerWindowTakesThePick()
    {
        QFETCH(int, how);
        CustomerWindow w;
        w.show();
        QString picked;
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            search(zip, QStringLiteral("역삼동"));
            QTableView *grid = zip->grid();
            // The search hands focus to the grid on row 0, so one Down makes row 1 (135-081)
            // current before the pick.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
            QTest::keyClick(grid, Qt::Key_Down);
            const int row = grid->currentIndex().row();
            QCOMPARE(row, 1);
            picked = zipAt(zip, row);
            if (how == 0)
                doubleClick(grid, row);
            else if (how == 1)
                QTest::keyClick(grid, Qt::Key_Return);
            else
                zip->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        };
        // zipClick opens the lookup modally, and the queued handler drives it. The empty queue
        // afterwards shows the handler ran.
        w.zipClick();
        QVERIFY(env->modal->handlers.isEmpty());
        // The expected text is built from the directory: picking 135-081 must give "(135-081) 서울
        // 강남구 역삼동 101~200".
        const QString addr = sqlValue(QStringLiteral("select ADDR from ZIPCODE where ZIPCODE = '%1'").arg(picked));
        QCOMPARE(w.textOf(QStringLiteral("Caddr")), QStringLiteral("(") + picked + QStringLiteral(") ") + addr);
        QCOMPARE(w.focusWidget(), w.control(QStringLiteral("Caddr")));
    }

    // Postal codes show as the office writes them: six digits as 000-000 in the grid and in the
    // address the customer window takes, five-digit codes as they are; the directory keeps its form.
    void postalCodesShowHyphenated_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Worked cases: "135241" gains a hyphen after three digits, " 463010 " is trimmed and then
        // hyphenated, and the five-digit "06236" stays as it is.
        QTest::newRow("six digits") << "135241"
                                    << "135-241";
        QTest::newRow("already hyphenated") << "135-240"
                                            << "135-240";
        QTest::newRow("five digits") << "06236"
                                     << "06236";
        QTest::newRow("blanks around") << " 463010 "
                                       << "463-010";
    }
    void postalCodesShowHyphenated()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(postalCodeText(stored), shown);
        // The stored form goes in unchanged. Since 개포동 has only this row, grid row 0 is always
        // this code.
        execSql(QStringLiteral("insert into ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, BUNJI, GITA, ADDR) values "
                               "('%1', '서울', '강남구', '개포동', '601~1300', '', '서울 강남구 개포동 601~1300')")
                    .arg(stored));
        CustomerWindow w;
        w.show();
        QString listed;
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            search(zip, QStringLiteral("개포동"));
            listed = zipAt(zip, 0);
            QTest::keyClick(zip->grid(), Qt::Key_Return);
        };
        w.zipClick();
        QCOMPARE(listed, shown);
        QCOMPARE(w.textOf(QStringLiteral("Caddr")), QStringLiteral("(%1) 서울 강남구 개포동 601~1300").arg(shown));
        // The directory query still holds the stored form after the window closes, so the hyphen
        // lives only in what is shown.
        QCOMPARE(env->dm->qry_zip.fieldByName(QStringLiteral("ZIPCODE")).asString(), stored);
    }

    // Cancelling, or confirming without a row to hand over, leaves the caller's address alone.
    void nothingPickedChangesNothing_data()
    {
        QTest::addColumn<QString>("dong"); // "" = no search at all
        QTest::addColumn<int>("how");      // 0 Esc in the grid, 1 "취소(&C)", 2 "확인(&O)"
        QTest::newRow("escape after a search") << "역삼동" << 0;
        QTest::newRow("cancel after a search") << "역삼동" << 1;
        // An empty name skips the search entirely, so 확인 is pressed over an empty grid.
        QTest::newRow("confirm before any search") << "" << 2;
        QTest::newRow("confirm after a search without match") << "역삼" << 2;
    }
    void nothingPickedChangesNothing()
    {
        QFETCH(QString, dong);
        QFETCH(int, how);
        CustomerWindow w;
        w.show();
        // A sentinel address: any handed-over row would overwrite it.
        w.setTextOf(QStringLiteral("Caddr"), QStringLiteral("손대지 않은 주소"));
        int result = -1;
        bool closed = false;
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            if (!dong.isEmpty())
                search(zip, dong);
            if (how == 0)
                QTest::keyClick(zip->grid(), Qt::Key_Escape);
            else if (how == 1)
                zip->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
            else
                zip->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
            // Result and visibility are read inside the handler, right after the key or click,
            // while the dialog object still exists.
            result = d->result();
            closed = !d->isVisible();
        };
        w.zipClick();
        QVERIFY(closed);
        // All four rows must end Rejected, including the two where 확인 is pressed.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(w.textOf(QStringLiteral("Caddr")), QStringLiteral("손대지 않은 주소"));
    }

    // The directory query outlives the window: the next lookup starts on the previous pick.
    void secondLookupStartsOnThePreviousPick()
    {
        // Two Downs from row 0 land on row 2, which is 137-070 in the seeded order.
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            search(zip, QStringLiteral("역삼동"));
            QTest::keyClick(zip->grid(), Qt::Key_Down);
            QTest::keyClick(zip->grid(), Qt::Key_Down);
            QTest::keyClick(zip->grid(), Qt::Key_Return);
        };
        QCOMPARE(windows::open(QStringLiteral("TfmZip"), nullptr), int(QDialog::Accepted));
        // The query is read after the window has closed. It still stands on the row that was
        // picked.
        const QString first = env->dm->qry_zip.fieldByName(QStringLiteral("ZIPCODE")).asString();
        QCOMPARE(first, QStringLiteral("137-070"));

        // The list opens a new lookup without searching. Its grid already shows the three 역삼동 rows
        // and stands on row 2, because both lookups use the same env->dm->qry_zip.
        CustomerList list;
        int shown = -1;
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            shown = zip->grid()->model()->rowCount();
            QCOMPARE(zip->grid()->currentIndex().row(), 2);
            zip->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        };
        list.zipClick();
        QCOMPARE(shown, 3);
        // The customer list takes the address line alone into its address search box.
        QCOMPARE(list.textOf(QStringLiteral("h_addr")), QStringLiteral("서울 서초구 역삼동"));
    }

    // The entry window splits the picked row into city, district, town and lot, rather than taking
    // one address line.
    void entryWindowTakesCityDistrictTownAndLot()
    {
        registerListingWindows();
        // Adds SIGUN rows for both districts the 역삼동 rows use.
        execSql(QStringLiteral("insert into SIGUN (sido, sigun) values ('서울', '강남구'), ('서울', '서초구')"));
        // create returns the dialog without running it, and the unique_ptr deletes it when the
        // test ends. FormShow is called directly instead of showing the window.
        std::unique_ptr<QDialog> d(windows::create(QStringLiteral("TfmApt"), nullptr));
        auto *entry = qobject_cast<EntryWindow *>(d.get());
        QVERIFY(entry);
        entry->FormShow();
        env->modal->handlers << [&](QDialog *d) {
            AddressLookup *zip = lookupOf(d);
            search(zip, QStringLiteral("역삼동"));
            // Down moves to row 1, 135-081, so the fields must read 서울, 강남구, 역삼동 and 101~200.
            QTest::keyClick(zip->grid(), Qt::Key_Down);
            QTest::keyClick(zip->grid(), Qt::Key_Return);
        };
        entry->zipClick();
        QCOMPARE(entry->textOf(QStringLiteral("Add_city")), QStringLiteral("서울"));
        QCOMPARE(entry->textOf(QStringLiteral("Add_district")), QStringLiteral("강남구"));
        QCOMPARE(entry->textOf(QStringLiteral("Add_town")), QStringLiteral("역삼동"));
        QCOMPARE(entry->textOf(QStringLiteral("Addr_number")), QStringLiteral("101~200"));
    }

private:
    // Recreated in init and reset in cleanup. Test bodies reach the directory query, the modal
    // handler queue and the data folder through it.
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestAddressLookup)
#include "test_address_lookup.moc"
