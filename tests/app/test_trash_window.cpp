// 환경설정 › 휴지통 as an office uses it: a listing deleted from its list and a customer deleted from
// the customer book show there with the day they went, come back to their lists, and go for good
// when the trash is emptied (after a question whose default is 아니요) or at the start of a run 30
// days on.
#include "app/main_window.h"
#include "app/trash_window.h"
#include "browse/list_window.h"
#include "browse/listing_model.h"
#include "customers/customer_list.h"
#include "customers/customer_windows.h"
#include "data/trash_store.h"
#include "listings/entry_window.h"
#include "support/list_rows.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

QStringList rowOf(QTableWidget *grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return cells;
}

} // namespace

class TestTrashWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows();
        registerTrashWindow();
    }
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void listingBackToItsList()
    {
        addListing(1, {{"Bld_num", "1203"}});
        addListing(2, {{"Bld_nme", "자이"}, {"Bld_num", "805"}});
        std::unique_ptr<ListWindow> list(
            qobject_cast<ListWindow *>(windows::create(QStringLiteral("TfmAPTList"), nullptr)));
        list->show();
        QCOMPARE(shownIds(list.get()), (QList<qint64>{2, 1}));
        list->setCurrentRow(0);
        env->dialogs->answers = {true};
        list->ApartDClick();
        QCOMPARE(shownIds(list.get()), QList<qint64>{1});
        QCOMPARE(list->foundRows(), 1);

        TrashWindow trash;
        QCOMPARE(trash.grid()->rowCount(), 1);
        QCOMPARE(rowOf(trash.grid(), 0).mid(1),
                 (QStringList{"2", "아파트", "매매", "서울 강남구 역삼동 100-1", "자이", "101", "805", "김영수"}));
        QVERIFY(rowOf(trash.grid(), 0).first().startsWith(QStringLiteral("2026-12-09 ")));
        env->dialogs->messages.clear();
        press(&trash, QStringLiteral("RestoreButton"));
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("매물 2번을 되살렸습니다.")});
        QCOMPARE(trash.grid()->rowCount(), 0);
        // With no listing in the trash there is none to restore.
        QVERIFY(!trash.findChild<QPushButton *>(QStringLiteral("RestoreButton"))->isEnabled());
        list->SpeedButton1Click();
        QCOMPARE(shownIds(list.get()), (QList<qint64>{2, 1}));
        QCOMPARE(env->dm->ReadListing(2)[QStringLiteral("Bld_nme")], QStringLiteral("자이"));
    }

    void customerBackAndEmptying()
    {
        execSql("insert into cust_table (Num, Cname, Cphone, Chandphone, Caddr) values (1, '홍길동', '02-1', "
                "'010-5', '서울 중구'), (2, '김민지', '02-2', '', '')");
        std::unique_ptr<CustomerList> list(
            qobject_cast<CustomerList *>(windows::create(QStringLiteral("TfmCustlist"), nullptr)));
        list->show();
        QCOMPARE(list->grid()->model()->rowCount(), 2);
        list->setCurrentRow(0);
        env->dialogs->answers = {true};
        list->ApartDClick();
        QCOMPARE(list->grid()->model()->rowCount(), 1);

        TrashWindow trash;
        QCOMPARE(trash.grid()->rowCount(), 0); // no listing deleted
        trash.customersChoice()->setChecked(true);
        QCOMPARE(trash.grid()->rowCount(), 1);
        const QString gone = rowOf(trash.grid(), 0).at(2);
        QVERIFY(gone == QStringLiteral("홍길동") || gone == QStringLiteral("김민지"));

        // Emptying asks first, and Enter keeps what is there.
        const QString question =
            QStringLiteral("휴지통을 비우시겠습니까?\n매물 0건과 고객 1건이 영구히 지워지고, 되살릴 수 없습니다.");
        env->dialogs->defaultNoQuestions.clear();
        env->dialogs->answers = {false};
        press(&trash, QStringLiteral("EmptyButton"));
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{question});
        QCOMPARE(trash.grid()->rowCount(), 1);
        env->dialogs->answers = {true};
        press(&trash, QStringLiteral("EmptyButton"));
        QCOMPARE(trash.grid()->rowCount(), 0);
        QCOMPARE(trash::count(trash::Subject::Customers), 0);
        env->dialogs->messages.clear();
        press(&trash, QStringLiteral("EmptyButton"));
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("휴지통이 비어 있습니다.")});
    }

    // A run that starts 31 days after a delete finds the trash without it; one of 30 days, with it.
    void startRemovesWhatIsOlderThanThirtyDays()
    {
        execSql(QStringLiteral("update id_table set sangho = '도모라부동산' where Num = 1"));
        addListing(1);
        addListing(2);
        env->dm->DeleteListing(1, env->clock->date.addDays(-31));
        env->dm->DeleteListing(2, env->clock->date.addDays(-30));
        TfmMain w;
        w.show();
        w.FormShow();
        const QList<trash::Item> left = trash::items(trash::Subject::Listings, {});
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().number, 2);
    }
};

QTEST_MAIN(TestTrashWindow)
#include "test_trash_window.moc"
