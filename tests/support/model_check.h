#pragma once
// Every model of ours that a grid shows is watched by QAbstractItemModelTester while the test runs:
// each reset, insertion or fetch is checked against what the model then answers (row counts, valid
// indexes, announced rows really there), and a fault fails the running test function. TestEnv
// installs the watch, so a new grid is checked without its test having to remember it.

#include <QObject>

class QAbstractItemModel;

class ModelWatch : public QObject {
public:
    ModelWatch();
    ~ModelWatch() override;

    // Attaches a tester to `model` (once; the tester lives as long as the model).
    static void check(QAbstractItemModel *model);
    // Whether a tester watches `model`.
    static bool checked(const QAbstractItemModel *model);
    // Whether `model` is one of the program's own (those the watch attaches to).
    bool ours(const QAbstractItemModel *model) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QAbstractItemModel *m_empty = nullptr;
};
