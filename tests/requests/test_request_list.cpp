// The request list `TfmMAESUList` (a list window of the catalogue) on small data folders: which rows it
// shows, its filters and their statement, the reset, the commands, its list sheet with the masks,
// and "맞는 매물" with the rows opening their own entry windows.
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "listings/entry_window.h"
#include "listings/kind_flags.h"
#include "print/print_sheets.h"
#include "support/scripted_env.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A request row; the columns not given are a 매수 of an apartment in 서울 강남구 역삼동.
void addRow(qint64 id, const QVariantMap &over = {})
{
    // Defaults for every row; a key in `over` with the same name replaces its default, and a key
    // not listed here adds a column.
    QVariantMap all = {{"Obj_kubun1", "매수임차"},      {"Obj_kind", "매수"},          {"Obj_kubun3", "아파트"},
                       {"Obj_state", "보통"},           {"Add_city", "서울"},          {"Add_district", "강남구"},
                       {"Add_town", "역삼동"},          {"Addr_number", "12-3"},       {"Add_village_nme", "역삼마을"},
                       {"Sales_amt", "50000"},          {"Oth_amt", "융자 가능"},      {"Room_num", "3"},
                       {"Sales_person", "김철수"},      {"Sales_pnum", "02-111-0001"}, {"Sales_cnum", "010-1111-0003"},
                       {"Estate_nme", "행복공인중개사"}};
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        all.insert(it.key(), it.value());
    // Id_seq comes first, then the columns in the map's key order; every value, numbers included,
    // is written as a single-quoted literal after Tdm::quoted.
    QStringList columns{QStringLiteral("Id_seq")}, values{QString::number(id)};
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        columns << it.key();
        values << QLatin1Char('\'') + Tdm::quoted(it.value().toString()) + QLatin1Char('\'');
    }
    execSql(QStringLiteral("insert into mamul_table (%1) values (%2)")
                .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

// Creates the list by its catalogue name; a window that is not a ListWindow comes back as null and
// is not shown.
std::unique_ptr<ListWindow> openList()
{
    std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(QStringLiteral("TfmMAESUList"), nullptr)));
    if (w)
        w->show();
    return w;
}

QList<qint64> shownIds(ListWindow *w)
{
    // The model can hold rows back until asked, so fetching until canFetchMore is false makes
    // rowCount cover every matching row before the ids are read in display order.
    while (w->model()->canFetchMore(QModelIndex()))
        w->model()->fetchMore(QModelIndex());
    QList<qint64> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        ids << w->model()->idSeqAt(r);
    return ids;
}

void press(QWidget *window, const QString &button)
{
    // Buttons are found by object name; a missing one fails with that name instead of being
    // clicked through a null pointer.
    auto *b = window->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

} // namespace

class TestRequestList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // The windows, lists and print sheets are registered once for the whole run, before any test
    // creates a window by name.
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
        registerPrintSheets();
    }
    // Every test gets a new environment and data folder, which cleanup drops again.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    // Only requests of the five deals appear, newest first; listings never do.
    void showsOnlyRequests()
    {
        addRow(1);
        addRow(2, {{"Obj_kind", "임차"}});
        addRow(3, {{"Obj_kind", "매매"}});
        addRow(4, {{"Obj_kind", "임대"}});
        addRow(5, {{"Obj_kind", "교환"}});
        addRow(6, {{"Obj_kind", "기타"}});                           // not a deal of a request
        addRow(7, {{"Obj_kubun1", "매매"}, {"Obj_kind", "아파트"}}); // a listing
        addRow(8, {{"Obj_kubun1", "임대"}, {"Obj_kind", "매수"}});   // a listing, whatever its kind says
        addRow(9, {{"Obj_state", "완료"}});                          // every state shows
        auto w = openList();
        QCOMPARE(w->windowTitle(), QStringLiteral("매수관리 프로그램"));
        // Newest first means id descending: rows 6 (no request deal), 7 and 8 (listings by
        // Obj_kubun1) drop out, and 9 stays despite its 완료 state.
        QCOMPARE(shownIds(w.get()), (QList<qint64>{9, 5, 4, 3, 2, 1}));
        // The statement keeps its \r line breaks and the quoted list of deals; only its start and
        // end are compared, so the clauses between them are free.
        QVERIFY(w->statement().startsWith(
            QStringLiteral("select * from mamul_table.db\rwhere Obj_kind in ('매수','임차','매매','임대','교환') and "
                           "\rObj_kubun1 = '매수임차'")));
        QVERIFY(w->statement().endsWith(QStringLiteral(" order by id_seq desc ")));
        // The grid offers the other amounts.
        const QAbstractItemModel *m = w->model();
        // The column is found by its header, so its place in the grid does not matter; row 0 is id
        // 9, which keeps the default other amount.
        int column = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("기타금액"))
                column = c;
        QVERIFY(column >= 0);
        QCOMPARE(m->data(m->index(0, column)).toString(), QStringLiteral("융자 가능"));
    }

    // Where the lists of the family are drawn differently: the reset button's caption, the grid's
    // type, the byte limits of the typed filters, and whether a click on the sort box or on its label
    // "분류방법" sets the district and town filters back.
    void familyDesign_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("resetCaption");
        QTest::addColumn<int>("gridPoints");     // 0: "굴림" 13 pixels
        QTest::addColumn<QStringList>("limits"); // control=bytes
        QTest::addColumn<bool>("clickCascades");
        const QStringList listingLimits = {"Addr_number=60", "Bld_nme=50", "Bld_degree=12", "Bld_num=5"};
        // Requests limit the village and free-text filters instead of the building ones; apartment
        // lease limits only two controls and its sort box does not cascade.
        QTest::newRow("requests") << "TfmMAESUList"
                                  << "전체" << 15 << QStringList{"Addr_number=60", "add_village_nme=50", "fd_value=15"}
                                  << true;
        QTest::newRow("contracts") << "TfmcontractList"
                                   << "전체" << 15 << listingLimits << true;
        QTest::newRow("on hold") << "TfmdelayList"
                                 << "전체" << 15 << listingLimits << true;
        QTest::newRow("apartment sale") << "TfmAPTList"
                                        << "전 체" << 0 << listingLimits << true;
        QTest::newRow("apartment lease") << "TfmAPTLentList"
                                         << "전 체" << 0 << QStringList{"Addr_number=60", "Bld_nme=50"} << false;
        QTest::newRow("all listings") << "TfmALLList"
                                      << "전체" << 0 << listingLimits << true;
    }
    void familyDesign()
    {
        QFETCH(QString, window);
        QFETCH(QString, resetCaption);
        QFETCH(int, gridPoints);
        QFETCH(QStringList, limits);
        QFETCH(bool, clickCascades);
        std::unique_ptr<ListWindow> w(qobject_cast<ListWindow *>(windows::create(window, nullptr)));
        QVERIFY(w);
        w->show();
        // BitBtn1 is the reset button in every window of the family; only its caption differs.
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->text(), resetCaption);
        const QFont font = w->grid()->font();
        // A zero in the data means the grid font is set in pixels, so its point size is not
        // compared.
        if (gridPoints > 0)
            QCOMPARE(font.pointSize(), gridPoints);
        else
            QCOMPARE(font.pixelSize(), 13);
        for (const QString &limit : limits) {
            const QString control = limit.section(QLatin1Char('='), 0, 0);
            auto *edit = qobject_cast<QLineEdit *>(w->control(control));
            QVERIFY2(edit, qPrintable(control));
            const int bytes = limit.section(QLatin1Char('='), 1).toInt();
            // Typing five characters past the limit checks that the edit stops at it; '7' is one
            // byte, so 65 typed into Addr_number leave 60.
            QTest::keyClicks(edit, QString(bytes + 5, QLatin1Char('7')));
            QCOMPARE(edit->text().size(), bytes);
        }
        // The sort box, then its label: each click sets the district and town back when the window
        // binds it to the province's handler.
        for (const QString &clicked : {QStringLiteral("dbsort"), QStringLiteral("Label21")}) {
            // Both filters are set again before each click, so the second click is judged on its
            // own and not on what the first left.
            w->setTextOf(QStringLiteral("Add_district"), QStringLiteral("강남구"));
            w->setTextOf(QStringLiteral("Add_town"), QStringLiteral("역삼동"));
            QWidget *target = w->findChild<QWidget *>(clicked);
            QVERIFY2(target, qPrintable(clicked));
            // The press is sent to the combo box's line edit rather than to the box itself.
            if (auto *box = qobject_cast<QComboBox *>(target))
                target = box->lineEdit();
            QTest::mousePress(target, Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(4, 4));
            // Any popup the press opened is closed, so it does not hold input for the next click
            // or the checks that follow.
            if (auto *box = w->findChild<QComboBox *>(QStringLiteral("dbsort")))
                box->hidePopup();
            // With a cascade both go back to 전체구시군 and 전체읍면동; without one they keep 강남구 and 역삼동.
            QCOMPARE(w->textOf(QStringLiteral("Add_district")),
                     clickCascades ? QStringLiteral("전체구시군") : QStringLiteral("강남구"));
            QCOMPARE(w->textOf(QStringLiteral("Add_town")),
                     clickCascades ? QStringLiteral("전체읍면동") : QStringLiteral("역삼동"));
        }
    }

    void filters_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("shown");
        // Matching is by prefix: 임 starts both 임차 (row 2) and 임대 (row 3), 차 starts neither, and
        // room 1 also finds row 5, whose room count is 10.
        QTest::newRow("임 finds 임차 and 임대") << "Obj_kind"
                                                << "임" << QList<qint64>{3, 2};
        QTest::newRow("차 finds nothing") << "Obj_kind"
                                          << "차" << QList<qint64>{};
        QTest::newRow("type prefix") << "obj_kubun3"
                                     << "빌" << QList<qint64>{4};
        QTest::newRow("room 1 also finds 10") << "Room_num"
                                              << "1" << QList<qint64>{5, 1};
        // With only the upper amount given, rows of exactly 50000 (1 and 4) show, not the 30000 of
        // row 2 nor the 50001 of row 5.
        QTest::newRow("upper amount only: that amount") << "sales_amt2"
                                                        << "50000" << QList<qint64>{4, 1};
        QTest::newRow("state") << "obj_state"
                               << "급구" << QList<qint64>{5};
        // The village filter finds 's inside O'sullivan's, so it is not a prefix match; the check
        // that no message was shown covers the quote in the typed text.
        QTest::newRow("village") << "add_village_nme"
                                 << "'s" << QList<qint64>{2};
    }
    void filters()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QList<qint64>, shown);
        addRow(1, {{"Room_num", "1"}});
        addRow(2, {{"Obj_kind", "임차"}, {"Add_village_nme", "O'sullivan's"}, {"Sales_amt", "30000"}});
        addRow(3, {{"Obj_kind", "임대"}, {"Sales_amt", "70000"}});
        addRow(4, {{"Obj_kubun3", "빌라"}, {"Room_num", "2"}});
        addRow(5, {{"Room_num", "10"}, {"Obj_state", "급구"}, {"Sales_amt", "50001"}});
        auto w = openList();
        w->setTextOf(control, text);
        // The values are only placed in the controls; SpeedButton1Click runs the search with them.
        w->SpeedButton1Click();
        QCOMPARE(shownIds(w.get()), shown);
        QVERIFY(env->dialogs->messages.isEmpty());
    }

    // "전 체" empties every filter, the room count too, and searches.
    void resetClearsTheRoomFilterToo()
    {
        addRow(1, {{"Room_num", "2"}});
        addRow(2, {{"Room_num", "3"}, {"Obj_kind", "임차"}});
        auto w = openList();
        // The filters are only set, not searched; two rows after the reset show that it cleared
        // room, kind and free text and then searched.
        w->setTextOf("Room_num", QStringLiteral("3"));
        w->setTextOf("Obj_kind", QStringLiteral("매수"));
        w->setTextOf("fd_value", QStringLiteral("김"));
        press(w.get(), QStringLiteral("BitBtn1"));
        QCOMPARE(w->textOf("Obj_kind"), QStringLiteral("전체"));
        QCOMPARE(w->textOf("fd_value"), QString());
        QCOMPARE(w->textOf("Room_num"), QStringLiteral("전체"));
        QCOMPARE(shownIds(w.get()).size(), 2);
    }

    void deleteAsksAndReads()
    {
        addRow(1);
        addRow(2);
        auto w = openList();
        // Answers are used in order: the first delete is refused and leaves both rows, the second
        // is accepted and id 2 goes.
        env->dialogs->answers = {false, true};
        press(w.get(), QStringLiteral("ApartD"));
        QCOMPARE(shownIds(w.get()), (QList<qint64>{2, 1}));
        press(w.get(), QStringLiteral("ApartD"));
        // The question names the row first.
        const auto asked = [](const QString &m) {
            return m.endsWith(QStringLiteral("매물 정보를 삭제 하시겠습니까?"));
        };
        QCOMPARE(std::count_if(env->dialogs->messages.cbegin(), env->dialogs->messages.cend(), asked), 2);
        QCOMPARE(shownIds(w.get()), QList<qint64>{1});
    }

    // "수 정" opens the request window on the row; after a save the list reads again and stays on it.
    void editOpensTheRequestWindow()
    {
        addRow(1);
        addRow(2);
        auto w = openList();
        // Row 1 of the newest-first list is id 1.
        w->setCurrentRow(1);
        // Stands in for the user in the modal entry window: it checks the window opened in Edit
        // mode on id 1, changes the other amount and saves.
        env->modal->handlers << [](QDialog *d) {
            auto *entry = qobject_cast<EntryWindow *>(d);
            QVERIFY(entry);
            QCOMPARE(entry->Mode, QStringLiteral("Edit"));
            QCOMPARE(entry->IdSeq, 1);
            entry->setTextOf("Oth_amt", QStringLiteral("바뀐 금액"));
            entry->SaveClick();
        };
        // The double click on row 1 opens the request window TfmMAESU; the saved value is then
        // read straight from the table, and row 1 stays current after the list reads again.
        emit w->grid()->doubleClicked(w->model()->index(1, 0));
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmMAESU")});
        QCOMPARE(sqlValue("select Oth_amt from mamul_table where Id_seq = 1"), QStringLiteral("바뀐 금액"));
        QCOMPARE(w->currentRow(), 1);
    }

    void listSheetMasks_data()
    {
        QTest::addColumn<bool>("secret");
        // secret is the answer to the question whether to print names and contacts: false masks
        // them, true prints them.
        QTest::newRow("masked") << false;
        QTest::newRow("shown") << true;
    }
    void listSheetMasks()
    {
        QFETCH(bool, secret);
        addRow(1);
        addRow(2, {{"Estate_nme", "다른부동산"}});
        auto w = openList();
        std::optional<sheet::Document> doc;
        // This sheet's handler becomes one that only builds the document into doc, so nothing is
        // previewed and the built sheet can be inspected.
        sheets::registerSheet(QStringLiteral("TMAESUListPrtScr"), [&](const PrintRequest &request, QWidget *) {
            doc = printsheets::build(QStringLiteral("TMAESUListPrtScr"), request);
        });
        env->dialogs->answers = {secret};
        press(w.get(), QStringLiteral("ApartP"));
        registerPrintSheets();
        // Only the secret question is asked, once.
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("비밀정보(성명/연락처)를 출력하시겠습니까?")});
        QVERIFY(doc);
        QCOMPARE(doc->firstOf("title")->text, QStringLiteral("매수 관리 목록"));
        QCOMPARE(doc->caption, QStringLiteral("매수관리 목록 출력")); // the preview's own caption
        // The agency of the first row, at the left of the title.
        QCOMPARE(doc->firstOf("Estate_nme")->text, QStringLiteral("다른부동산"));
        // Names, lot numbers and villages are masked with six stars, the phone numbers with ten,
        // and the other amount prints either way.
        const QHash<QString, QString> expected = {{"Sales_person", secret ? "김철수" : "******"},
                                                  {"Addr_number", secret ? "12-3" : "******"},
                                                  {"Add_village_nme", secret ? "역삼마을" : "******"},
                                                  {"Sales_pnum", secret ? "02-111-0001" : "**********"},
                                                  {"Sales_cnum", secret ? "010-1111-0003" : "**********"},
                                                  {"Oth_amt", "융자 가능"}};
        // Each field has one item per row, two in all; the first belongs to id 2, whose values
        // other than the agency are the defaults.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QList<const sheet::Item *> items = doc->itemsOf(it.key());
            QCOMPARE(items.size(), 2);
            QCOMPARE(items.first()->text, it.value());
        }
        const QStringList texts = doc->texts();
        for (const char *header : {"주소(1)", "주소(2)", "거래구분", "물건종류", "기타금액", "연락처(자택/휴대)"})
            QVERIFY2(texts.contains(QString::fromUtf8(header)), header);
        // The footer prints TOTAL: and the row count, 2.
        QVERIFY(texts.contains(QStringLiteral("TOTAL:")));
        QVERIFY(texts.contains(QStringLiteral("2")));
    }

    // "맞는 매물" on the current request: the matches open in their kind's entry window, and the list
    // below gets its own rows back when the matches close.
    void matchesOpenTheirOwnWindows()
    {
        addRow(1);
        addRow(2, {{"Obj_kind", "매매"}});
        // Two 매매 listings in the same town: 21 an apartment, 22 of 다세대.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, Add_district, Add_town, "
                "Sales_amt, Room_num) values (21, '아파트', '매매', '일반', '서울', '강남구', '역삼동', 50000, '3'), "
                "(22, '다세대', '매매', '일반', '서울', '강남구', '역삼동', 40000, '3')");
        auto w = openList();
        QCOMPARE(shownIds(w.get()), (QList<qint64>{2, 1}));
        // Row 1 is request 1, a 매수 of an apartment.
        w->setCurrentRow(1);
        QList<qint64> matched;
        // Handlers run in the order the dialogs open: first the match list, which records its
        // rows, opens the current match's window and closes; then that entry window, which must be
        // on listing 21.
        env->modal->handlers << [&](QDialog *d) {
            auto *list = qobject_cast<ListWindow *>(d);
            QVERIFY(list);
            matched = shownIds(list);
            list->ApartMClick(); // opens the apartment sale window
            d->reject();
        };
        env->modal->handlers << [](QDialog *d) {
            auto *entry = qobject_cast<EntryWindow *>(d);
            QVERIFY(entry);
            QCOMPARE(entry->IdSeq, 21);
        };
        press(w.get(), QStringLiteral("MatchButton"));
        QCOMPARE(env->modal->opened, (QStringList{QStringLiteral("TfmMatchListingList"), QStringLiteral("TfmApt")}));
        // Only listing 21 matched the request.
        QCOMPARE(matched, QList<qint64>{21});
        // After the match windows close, the request list shows its own rows again and the shared
        // query qry_mamul is back on a request row.
        QCOMPARE(shownIds(w.get()), (QList<qint64>{2, 1}));
        QCOMPARE(env->dm->qry_mamul.fieldByName(QStringLiteral("Obj_kubun1")).asString(), QStringLiteral("매수임차"));

        // An owner's offer looks for nothing.
        env->modal->opened.clear();
        // Row 0 is request 2, a 매매, which the match search refuses with a message.
        w->setCurrentRow(0);
        press(w.get(), QStringLiteral("MatchButton"));
        // The refusal may come through the event queue, so pending events run before the message
        // is read.
        QCoreApplication::processEvents();
        QCOMPARE(env->dialogs->messages.last(),
                 QStringLiteral("맞는 매물 찾기는 매수, 임차, 교환 의뢰에만 쓸 수 있습니다."));
        QCOMPARE(shownIds(w.get()), (QList<qint64>{2, 1}));
    }
};

QTEST_MAIN(TestRequestList)
#include "test_request_list.moc"
