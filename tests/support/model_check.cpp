#include "support/model_check.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>

ModelWatch::ModelWatch()
{
    // Without widgets (a test without QApplication) there is no grid to watch.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A view without a model shows Qt's shared empty model; it is never one of ours.
    m_empty = QTableView().model();
    QCoreApplication::instance()->installEventFilter(this);
}

ModelWatch::~ModelWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void ModelWatch::check(QAbstractItemModel *model)
{
    if (!model || checked(model))
        return;
    auto *tester = new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    // Qt 6.4's tester, when it fetches on its own, does so from its modelReset slot before it has
    // marked the reset as over, and then blames the model for inserting rows during a reset. The
    // grids and the tests fetch the rows themselves; the tester checks each of those insertions.
    tester->setUseFetchMore(false);
}

bool ModelWatch::checked(const QAbstractItemModel *model)
{
    return model->findChild<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool ModelWatch::ours(const QAbstractItemModel *model) const
{
    if (!model || model == m_empty)
        return false;
    // Qt's own models (combo box items, completers) are Qt's to test. Ours are named without the Q;
    // one declared without Q_OBJECT reports the abstract class it derives from.
    const QByteArray name = model->metaObject()->className();
    return !name.startsWith('Q') || name == "QAbstractItemModel" || name == "QAbstractTableModel" ||
           name == "QAbstractListModel";
}

bool ModelWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A view given a model makes its selection model, a child of the view, right after taking the
    // model: the moment to attach, before the test drives the grid.
    if (event->type() == QEvent::ChildAdded)
        if (auto *view = qobject_cast<QAbstractItemView *>(watched); view && ours(view->model()))
            check(view->model());
    return false;
}
