// The lists of listings under contract (`TfmcontractList`) and on hold (`TfmdelayList`): which
// listings they hold, their filters and sort box, "등 록", moving a listing between them, the days
// left to a contract's end and the main window's line of contracts ending soon.
#include "app/main_window.h"
#include "browse/due_dates.h"
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/list_catalogue.h"
#include "data/db_error.h"
#include "listings/entry_window.h"
#include "print/list_print_catalogue.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QBrush>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// Object name of the contract list. It is passed to windows::create and catalogue::listWindow, and
// with "Notice" appended it finds the main window's button for contracts ending soon.
const QString kContracts = QStringLiteral("TfmcontractList");
const QString kOnHold = QStringLiteral("TfmdelayList");

// Creates the named window through the registry and casts it to ListWindow. The result is empty if
// the registry gives no ListWindow. The optional callback runs before show(), so a test can set up
// the window before its FormShow search runs.
std::unique_ptr<ListWindow> openList(const QString &name, const std::function<void(ListWindow *)> &before = {})
{
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(name, nullptr)));
    if (w && before)
        before(w.get());
    if (w)
        w->show(); // runs FormShow, as when the main window opens it
    return w;
}

// Fetches until the model has nothing more to give, because rowCount counts only fetched rows. The
// ids are then sorted, so tests compare which listings are present and not the list's own order.
QList<qint64> sortedIds(ListWindow *w)
{
    while (w->model()->canFetchMore(QModelIndex()))
        w->model()->fetchMore(QModelIndex());
    QList<qint64> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        ids << w->model()->idSeqAt(r);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Finds a column by its field name. It returns -1 when the list has no such column, which is how
// the on-hold list is shown to lack days_left.
int columnOf(ListWindow *w, const QString &field)
{
    for (int c = 0; c < w->model()->columnCount(); ++c)
        if (w->model()->column(c).field == field)
            return c;
    return -1;
}

// Finds any kind of button by object name and clicks it. A missing button fails with that name as
// the message.
void press(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

// An office that has told the program its name: no first-start registrant window.
void namedOffice()
{
    execSql(QStringLiteral("update id_table set sangho = '도모라부동산' where Num = 1"));
}

} // namespace

// Every private slot runs between init and cleanup, so each test starts with a new data folder and
// empty registries of scripted dialogs.
class TestContractLists : public QObject {
    Q_OBJECT
private slots:
    // Every test gets its own TestEnv. Both registries are filled here so that windows::create and
    // the catalogue lookups can find the list and entry windows by name.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->AppendListColumns(); // as at start-up
        registerListingWindows();
        registerListWindows();
    }
    // Windows held in the tests' unique_ptrs are destroyed when the test function returns, before
    // this reset drops the environment.
    void cleanup() { env.reset(); }

    // Both lists, their windows and their prints are in the catalogue, and every choice of the sort
    // box orders by something.
    void catalogueEntries_data()
    {
        // One row per list: its catalogue name, the expected caption, the entry window it opens,
        // its list print and its column count.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("print");
        QTest::addColumn<int>("columns");
        // The contract list has one column more than the on-hold list, and daysLeftToTheEnd shows
        // that days_left is in the contract list and absent from the on-hold one.
        QTest::newRow("contract") << kContracts << "계약일관리 프로그램 리스트"
                                  << "TfmCONTRACT"
                                  << "TCONTRACTListPrtScr" << 28;
        QTest::newRow("on hold") << kOnHold << "보류물건관리 프로그램 리스트"
                                 << "TfmDELAY"
                                 << "TDELAYListPrtScr" << 27;
    }
    void catalogueEntries()
    {
        QFETCH(QString, list);
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, print);
        QFETCH(int, columns);
        // A null spec would mean the list is missing from the catalogue, so the test stops before
        // dereferencing it.
        const ListWindowSpec *spec = catalogue::listWindow(list);
        QVERIFY(spec);
        QCOMPARE(spec->caption, caption);
        QCOMPARE(spec->entryWindow, window);
        // The entry window must be known both to the entry catalogue and to the window registry,
        // or "수정" from the list could not open it.
        QVERIFY(catalogue::entryWindow(window));
        QVERIFY(windows::has(window));
        QVERIFY(listprints::byName(print));
        QCOMPARE(spec->listPrint, print);
        // Both lists share these counts: 23 filters and 24 sort choices.
        QCOMPARE(spec->filters.size(), 23);
        QCOMPARE(spec->columns.size(), columns);
        QCOMPARE(spec->sortItems.size(), 24);
        // Each sort choice must key into sortTable, so no choice in the box is left without an
        // order clause.
        for (const QString &item : spec->sortItems)
            QVERIFY2(spec->sortTable.contains(item), qPrintable(item));
        // The opened window takes its title and object name from the same spec checked above.
        auto w = openList(list);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->objectName(), list);
    }

    // Each list holds the listings of its own state, never a request in that state.
    void onlyItsStateAndNoRequests_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<qint64>>("ids");
        // Listings 1 and 4 are in 계약, listing 2 is in 보류, and listings 3 (일반) and 5 (삭제) are in
        // neither list. Listing 4 has Obj_kubun1 "임대" and still counts, so requests are left out
        // by their kind and not by that column.
        QTest::newRow("contract") << kContracts << QList<qint64>{1, 4};
        QTest::newRow("on hold") << kOnHold << QList<qint64>{2};
    }
    void onlyItsStateAndNoRequests()
    {
        QFETCH(QString, list);
        QFETCH(QList<qint64>, ids);
        addListing(1, {{"Obj_state", "계약"}});
        addListing(2, {{"Obj_state", "보류"}, {"Obj_kind", "토지"}});
        addListing(3, {{"Obj_state", "일반"}});
        addListing(4, {{"Obj_state", "계약"}, {"Obj_kind", "학원"}, {"Obj_kubun1", "임대"}});
        addListing(5, {{"Obj_state", "삭제"}});
        qint64 id = 10;
        // Two requests per kind, one in each state, take ids 10 to 19. None of them may appear in
        // either list.
        for (const char *kind : {"매수", "임차", "매매", "임대", "교환"}) {
            addRequest(id++, QString::fromUtf8(kind), QStringLiteral("계약"));
            addRequest(id++, QString::fromUtf8(kind), QStringLiteral("보류"));
        }
        auto w = openList(list);
        QCOMPARE(sortedIds(w.get()), ids);
        // The default statement orders newest first; sortedIds sorts, so only membership is
        // compared.
        QVERIFY(w->statement().contains(QStringLiteral(" order by id_seq desc ")));
    }

    // The contract date filters: both dates a range, one date that very date, none no condition;
    // typed dates are brought into the stored form first.
    void dateRule_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("control2");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QList<qint64>>("ids");
        // With both boxes filled the range is inclusive: listing 2 starts on the upper bound
        // itself and is still matched.
        QTest::newRow("start both") << "Cont_date1"
                                    << "2005-01-01"
                                    << "Cont_date2"
                                    << "2005-12-31" << QList<qint64>{1, 2};
        // With only the first box filled, only the listing that starts on that very day matches;
        // listings 2 and 3 start later and are left out, so a single date is not an open-ended
        // range.
        QTest::newRow("start first only") << "Cont_date1"
                                          << "2005-03-01"
                                          << "Cont_date2"
                                          << "" << QList<qint64>{1};
        QTest::newRow("start second only") << "Cont_date1"
                                           << ""
                                           << "Cont_date2"
                                           << "2005-12-31" << QList<qint64>{2};
        QTest::newRow("start none") << "Cont_date1"
                                    << ""
                                    << "Cont_date2"
                                    << "" << QList<qint64>{1, 2, 3};
        // The short typed form is padded into the stored form before comparing, so it matches
        // listing 1 just as the full form does.
        QTest::newRow("start typed short") << "Cont_date1"
                                           << "2005-3-1"
                                           << "Cont_date2"
                                           << "" << QList<qint64>{1};
        QTest::newRow("end both") << "Cont_end_date1"
                                  << "2007-01-01"
                                  << "Cont_end_date2"
                                  << "2007-12-31" << QList<qint64>{1, 2};
        QTest::newRow("end first only") << "Cont_end_date1"
                                        << "2007-02-28"
                                        << "Cont_end_date2"
                                        << "" << QList<qint64>{1};
        // The second box alone names listing 3's own end day, so only listing 3 matches.
        QTest::newRow("end second only") << "Cont_end_date1"
                                         << ""
                                         << "Cont_end_date2"
                                         << "2008-01-10" << QList<qint64>{3};
        QTest::newRow("end none") << "Cont_end_date1"
                                  << ""
                                  << "Cont_end_date2"
                                  << "" << QList<qint64>{1, 2, 3};
    }
    void dateRule()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, control2);
        QFETCH(QString, text2);
        QFETCH(QList<qint64>, ids);
        // Three contracts, each starting and ending on a different day, so every filter row can be
        // told apart by the ids it returns.
        addListing(1, {{"Obj_state", "계약"}, {"Cont_date", "2005-03-01"}, {"Cont_end_date", "2007-02-28"}});
        addListing(2, {{"Obj_state", "계약"}, {"Cont_date", "2005-12-31"}, {"Cont_end_date", "2007-12-31"}});
        addListing(3, {{"Obj_state", "계약"}, {"Cont_date", "2006-01-10"}, {"Cont_end_date", "2008-01-10"}});
        auto w = openList(kContracts);
        w->setTextOf(control, text);
        w->setTextOf(control2, text2);
        // SpeedButton1 runs the search with the filters just typed in.
        press(w.get(), QStringLiteral("SpeedButton1"));
        QCOMPARE(sortedIds(w.get()), ids);
    }

    // A date box holding no date stops the search with a message instead of comparing text.
    void notADateIsRefused()
    {
        addListing(1, {{"Obj_state", "계약"}, {"Cont_date", "2005-03-01"}});
        auto w = openList(kContracts);
        // Month 13 reads as a date in form but is not a date.
        w->setTextOf(QStringLiteral("Cont_date1"), QStringLiteral("2005-13-01"));
        // Messages from opening the window are cleared, so the count below sees only the search's
        // own message.
        env->dialogs->messages.clear();
        w->SpeedButton1Click();
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY2(env->dialogs->messages.first().contains(QStringLiteral("\"2005-13-01\"은(는) 올바른 날짜가 아닙니다")),
                 qPrintable(env->dialogs->messages.first()));
        // Nothing was searched: the rows shown before stay.
        QCOMPARE(sortedIds(w.get()), QList<qint64>{1});
    }

    // The floor box matches the floors that begin with the chosen number.
    void floorIsAPrefix()
    {
        qint64 id = 1;
        // Listings 1, 2 and 3 have floors starting with "1". Listing 5's floor "21" contains a 1
        // but not at the start, and listing 6's "01" starts with 0, so the match is on leading
        // text and neither a substring nor a numeric match.
        for (const char *floor : {"1", "10", "19", "2", "21", "01"})
            addListing(id++, {{"Obj_state", "보류"}, {"Bld_layer", QString::fromLatin1(floor)}});
        auto w = openList(kOnHold);
        w->setTextOf(QStringLiteral("bld_layer"), QStringLiteral("1"));
        press(w.get(), QStringLiteral("SpeedButton1"));
        QCOMPARE(sortedIds(w.get()), (QList<qint64>{1, 2, 3}));
    }

    // "대지" in the sort box orders by the land area.
    void landSortsByArea()
    {
        // The land areas 80, 12 and 45 sort ascending to 12, 45, 80, which is ids 2, 3 and 1.
        addListing(1, {{"Obj_state", "계약"}, {"Gnd_png", "80"}});
        addListing(2, {{"Obj_state", "계약"}, {"Gnd_png", "12"}});
        addListing(3, {{"Obj_state", "계약"}, {"Gnd_png", "45"}});
        auto w = openList(kContracts);
        auto *sort = w->findChild<QComboBox *>(QStringLiteral("dbsort"));
        // setEditText does not run the window's handler, so dbsortChange is called directly to
        // rebuild the statement.
        sort->setEditText(QStringLiteral("대지"));
        w->dbsortChange();
        // The land order has no "desc", unlike the default " order by id_seq desc ".
        QVERIFY(w->statement().endsWith(QStringLiteral(" order by gnd_png ")));
        QCOMPARE(w->model()->idSeqAt(0), 2);
        QCOMPARE(w->model()->idSeqAt(1), 3);
        QCOMPARE(w->model()->idSeqAt(2), 1);
    }

    // "등 록" registers nothing here: it tells how a listing comes into the list.
    void registerOpensNothing_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("message");
        QTest::newRow("contract") << kContracts
                                  << " * 안녕하세요! \n\n * 계약일 관리에서는 매물을 등록 할 수 없습니다. \n\n * "
                                     "일반적으로 매물을 등록하시고 현재매물 상태를 \"계약\"으로 하시면   \n\n * "
                                     "자동으로 계약일 관리로 이관됩니다. \n\n * 감사합니다 \n\n";
        QTest::newRow("on hold") << kOnHold
                                 << " * 안녕하세요! \n\n * 보류물건 관리에서는 매물을 등록 할 수 없습니다. \n\n * "
                                    "일반적으로 매물을 등록하시고 현재매물 상태를 \"보류\"로 하시면   \n\n * "
                                    "자동으로 보류물건 관리로 이관됩니다. \n\n * 감사합니다 \n\n";
    }
    void registerOpensNothing()
    {
        QFETCH(QString, list);
        QFETCH(QString, message);
        // The row count is taken before the click, to prove the button wrote nothing.
        const int before = int(sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt());
        auto w = openList(list);
        press(w.get(), QStringLiteral("ApartA"));
        // Exactly one message and no modal window: "등 록" only explains how a listing comes into
        // the list.
        QCOMPARE(env->dialogs->messages, QStringList{message});
        QVERIFY(env->modal->opened.isEmpty());
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt(), before);
    }

    // A listing put from on hold into contract leaves the on-hold list at the refresh after the
    // save and shows in the contract list; the one-click move does the same the other way.
    void movesBetweenTheLists()
    {
        addListing(7, {{"Obj_state", "보류"}});
        addListing(8, {{"Obj_state", "보류"}});
        auto onHold = openList(kOnHold);
        QCOMPARE(sortedIds(onHold.get()), (QList<qint64>{7, 8}));
        // The current row picks the listing that "수정" (ApartM) opens.
        onHold->setCurrentRow(onHold->model()->rowOf(7));
        // The handler runs on the modal dialog when ApartM opens it. It checks that the window
        // edits listing 7, turns it into a contract and saves.
        env->modal->handlers << [](QDialog *d) {
            auto *entry = qobject_cast<EntryWindow *>(d);
            QVERIFY(entry);
            QCOMPARE(entry->objectName(), QStringLiteral("TfmDELAY"));
            QCOMPARE(entry->Mode, QStringLiteral("Edit"));
            QCOMPARE(entry->IdSeq, 7);
            entry->setTextOf(QStringLiteral("Obj_state"), QStringLiteral("계약"));
            press(entry, QStringLiteral("SaveButton"));
        };
        press(onHold.get(), QStringLiteral("ApartM"));
        // After the save the on-hold list reads again, so listing 7 is gone without reopening the
        // window.
        QCOMPARE(sortedIds(onHold.get()), (QList<qint64>{8}));
        auto contracts = openList(kContracts);
        QCOMPARE(sortedIds(contracts.get()), (QList<qint64>{7}));

        // Back to on hold in one click from the contract window.
        env->modal->handlers << [](QDialog *d) { press(d, QStringLiteral("ToDelay")); };
        // Listing 7 is the only row of the contract list, so ApartM opens it.
        press(contracts.get(), QStringLiteral("ApartM"));
        QVERIFY(sortedIds(contracts.get()).isEmpty());
        QCOMPARE(sqlValue(QStringLiteral("select Obj_state from mamul_table where Id_seq = 7")),
                 QStringLiteral("보류"));
    }

    // "전체" clears every filter, the room box too, and searches again.
    void resetClearsTheRoomBoxToo()
    {
        // Listing 1 matches the room filter but not the kind 아파트, and neither listing has a
        // contract date, so the three filters together would show nothing.
        addListing(1, {{"Obj_state", "계약"}, {"Room_num", "3"}, {"Obj_kind", "빌라"}});
        addListing(2, {{"Obj_state", "계약"}, {"Room_num", "2"}});
        auto w = openList(kContracts);
        w->setTextOf(QStringLiteral("Room_num"), QStringLiteral("3"));
        w->setTextOf(QStringLiteral("obj_kind"), QStringLiteral("아파트"));
        w->setTextOf(QStringLiteral("Cont_date1"), QStringLiteral("2026-01-01"));
        // BitBtn1 is "전체": it puts each box back to "전체" or empty and searches again, so both
        // listings come back.
        press(w.get(), QStringLiteral("BitBtn1"));
        QCOMPARE(w->textOf(QStringLiteral("obj_kind")), QStringLiteral("전체"));
        QCOMPARE(w->textOf(QStringLiteral("Cont_date1")), QString());
        QCOMPARE(w->textOf(QStringLiteral("Room_num")), QStringLiteral("전체"));
        QCOMPARE(sortedIds(w.get()), (QList<qint64>{1, 2}));
    }

    // The contract list shows the days to the end of each contract and marks those ending within
    // the office's warning days (30 unless the office chose otherwise); the on-hold list has no such
    // column.
    void daysLeftToTheEnd()
    {
        // Today is 2026-12-09.
        addListing(1, {{"Obj_state", "계약"}, {"Cont_end_date", "2026-12-19"}});
        // Relative to the clock's day, the ends below fall 10, -8, 82, (none), 0, 30 and 31 days
        // away, for ids 1 to 7.
        addListing(2, {{"Obj_state", "계약"}, {"Cont_end_date", "2026-12-01"}});
        addListing(3, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-03-01"}});
        addListing(4, {{"Obj_state", "계약"}, {"Cont_end_date", ""}});
        addListing(5, {{"Obj_state", "계약"}, {"Cont_end_date", "2026-12-09"}});
        addListing(6, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-01-08"}});
        addListing(7, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-01-09"}});
        auto w = openList(kContracts);
        const int column = columnOf(w.get(), QStringLiteral("days_left"));
        QVERIFY(column >= 0);
        QCOMPARE(w->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("남은일수"));
        // An empty end date gives an empty cell, not 0, and a past end gives a negative count.
        const QHash<qint64, QString> expected = {{1, "10"}, {2, "-8"}, {3, "82"}, {4, ""},
                                                 {5, "0"},  {6, "30"}, {7, "31"}};
        // Only 0 to 30 days are marked: id 6 at 30 days is in, id 7 at 31 days and id 2, already
        // ended, are out.
        const QList<qint64> due = {1, 5, 6};
        for (int r = 0; r < w->model()->rowCount(); ++r) {
            const qint64 id = w->model()->idSeqAt(r);
            QCOMPARE(w->model()->data(w->model()->index(r, column), Qt::DisplayRole).toString(), expected.value(id));
            // A valid background brush on the first cell is what marks the row.
            const bool marked = w->model()->data(w->model()->index(r, 0), Qt::BackgroundRole).isValid();
            QVERIFY2(marked == due.contains(id), qPrintable(QString::number(id)));
        }
        // dueCount counts the same three rows as the marking, from the spec and the clock's date.
        QCOMPARE(duedates::dueCount(w->spec(), env->clock->date), 3);

        auto onHold = openList(kOnHold);
        QCOMPARE(columnOf(onHold.get(), QStringLiteral("days_left")), -1);
    }

    // At start the main window shows one line for contracts ending within 30 days, which opens the
    // contract list on them; listings in any other state do not count.
    void startUpNotice()
    {
        namedOffice();
        // Ends 11 and 27 days away count; listing 3 ends months later, listing 4 is on hold, and
        // request 5 is in 계약 but is a request, so the count is 2.
        addListing(1, {{"Obj_state", "계약"}, {"Cont_end_date", "2026-12-20"}});
        addListing(2, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-01-05"}});
        addListing(3, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-05-05"}});
        addListing(4, {{"Obj_state", "보류"}, {"Cont_end_date", "2026-12-20"}});
        addRequest(5, QStringLiteral("매수"), QStringLiteral("계약"));
        // addRequest takes no columns here, so the request gets its end date through SQL.
        execSql(QStringLiteral("update mamul_table set Cont_end_date = '2026-12-15' where Id_seq = 5"));
        TfmMain main;
        main.show();
        // The main window is shown first so that the button's isVisible below reflects a window on
        // screen.
        main.FormShow();
        auto *line = main.findChild<QPushButton *>(kContracts + QStringLiteral("Notice"));
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("계약만료 30일 이내: 2건"));

        QList<qint64> shown;
        QString from, to;
        // The handler runs while the contract list is open on the button's search. It records the
        // rows and both end-date boxes: from the clock's day to 30 days later.
        env->modal->handlers << [&](QDialog *d) {
            auto *list = qobject_cast<ListWindow *>(d);
            QVERIFY(list);
            shown = sortedIds(list);
            from = list->textOf(QStringLiteral("Cont_end_date1"));
            to = list->textOf(QStringLiteral("Cont_end_date2"));
            // The first of them is taken out of contract meanwhile.
            execSql(QStringLiteral("update mamul_table set Obj_state = '일반' where Id_seq = 1"));
        };
        // The count is read again after the list closes, so listing 1 leaving contract in the
        // meantime brings the line down to 1건.
        line->click();
        QCOMPARE(env->modal->opened, QStringList{kContracts});
        QCOMPARE(shown, (QList<qint64>{1, 2}));
        QCOMPARE(from, QStringLiteral("2026-12-09"));
        QCOMPARE(to, QStringLiteral("2027-01-08"));
        QCOMPARE(line->text(), QStringLiteral("계약만료 30일 이내: 1건"));
    }

    // Only a far-off contract and a listing in 일반 ending soon exist. The button is still created
    // but stays hidden.
    void noNoticeWithoutContractsEndingSoon()
    {
        namedOffice();
        addListing(1, {{"Obj_state", "계약"}, {"Cont_end_date", "2027-05-05"}});
        addListing(2, {{"Obj_state", "일반"}, {"Cont_end_date", "2026-12-20"}});
        TfmMain main;
        main.show();
        main.FormShow();
        auto *line = main.findChild<QPushButton *>(kContracts + QStringLiteral("Notice"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
    }

private:
    // Created in init and reset in cleanup for every test.
    std::unique_ptr<TestEnv> env;
};

// Builds a main that runs every private slot of TestContractLists.
QTEST_MAIN(TestContractLists)
#include "test_contract_lists.moc"
