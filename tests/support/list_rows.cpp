/*
 * Reads a ListWindow's model the way a user would see it, after every page is loaded, and clicks
 * buttons found by object name.
 */
#include "support/list_rows.h"

#include "browse/list_window.h"
#include "browse/listing_model.h"

#include <QAbstractButton>
#include <QTest>

QList<qint64> shownIds(ListWindow *w)
{
    // Pages are fetched until the model has no more, so rows past the first page are counted too.
    while (w->model()->canFetchMore(QModelIndex()))
        w->model()->fetchMore(QModelIndex());
    QList<qint64> ids;
    for (int r = 0; r < w->model()->rowCount(); ++r)
        ids << w->model()->idSeqAt(r);
    return ids;
}

void press(QWidget *window, const QString &button)
{
    auto *b = window->findChild<QAbstractButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}
