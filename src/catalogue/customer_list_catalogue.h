#pragma once
// The customer lists as data: the search boxes in statement order, the relation choices, the extra
// fields the selector filters on, the sort box's orders and the grid columns.

#include <QList>
#include <QString>
#include <QStringList>

struct CustomerSearchSpec {
    QString control, label, column;
    bool relationBox = false; // a box of the relations rather than an edit
};

struct CustomerChoiceSpec {
    QString caption;
    QString column; // the column it filters on, or the order it sorts by
};

struct CustomerColumnSpec {
    QString field, title;
    int width = 0; // 0 = the grid's default width
};

struct CustomerListSpec {
    QString name, caption;
    QList<CustomerSearchSpec> searches;
    QStringList relations;
    QList<CustomerChoiceSpec> extraFields;
    QString firstExtra;
    QList<CustomerChoiceSpec> sorts;
    QString firstSort;
    // A pick list looks for a name in this column instead of offering search boxes.
    QString nameColumn;
    QList<CustomerColumnSpec> columns;
};

namespace catalogue {
const QList<CustomerListSpec> &customerLists();
// The list of that name; a missing one is a catalogue error reported at start.
const CustomerListSpec &customerList(const QString &name);
QString customerListError();
// What is wrong in a customer list catalogue of this text (empty when nothing is).
QString customerListCatalogueError(const QByteArray &json);
} // namespace catalogue
