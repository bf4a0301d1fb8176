// The grids of the windows that show rows are watched by the model tester the test fixture installs:
// a grid that escaped it would go unchecked in every test that drives it.
#include "browse/list_window.h"
#include "customers/customer_windows.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/window_registry.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QTest>
#include <memory>

class TestModelWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerListingWindows();
        registerListWindows();
        registerCustomerWindows(); // and the address lookup
    }

    void everyGridOfOursIsWatched_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"TfmAPTList", "TfmALLList", "TfmCustlist", "TfmFindCustlist", "TfmZip"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyGridOfOursIsWatched()
    {
        QFETCH(QString, window);
        TestEnv env;
        env.newDataFolder(QStringLiteral("office/data"), true);
        std::unique_ptr<QDialog> w(windows::create(window, nullptr));
        QVERIFY2(w, qPrintable(window));
        w->show();
        int ours = 0;
        for (QAbstractItemView *view : w->findChildren<QAbstractItemView *>()) {
            QAbstractItemModel *model = view->model();
            if (!env.models.ours(model))
                continue; // a combo box's own item list
            ++ours;
            QVERIFY2(ModelWatch::checked(model), qPrintable(view->objectName()));
            // Every row read in, under the tester's eye.
            while (model->canFetchMore(QModelIndex()))
                model->fetchMore(QModelIndex());
        }
        QVERIFY(ours > 0);
    }
};

QTEST_MAIN(TestModelWatch)
#include "test_model_watch.moc"
