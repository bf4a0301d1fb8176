/*
 * Shows the customers of the shared qry_cust query whose name contains the looked-for name. The
 * constructor reads that name from the data module's CustSearchName and builds the grid;
 * statement() and countStatement() share one name condition, so the count matches the rows listed.
 * A double click records the picked customer both in m_picked and in the data module's picked
 * fields, then closes the list. The destructor clears CustSearchName.
 */
#include "customers/find_customer_list.h"

#include "catalogue/customer_list_catalogue.h"
#include "customers/customer_model.h"
#include "data/data_module.h"
#include "ui/list_grid.h"

#include <QTableView>
#include <QVBoxLayout>

FindCustomerList::FindCustomerList(QWidget *parent)
    : ListFrame(parent), m_spec(catalogue::customerList(QStringLiteral("TfmFindCustlist")))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(m_spec.name);
    setWindowTitle(m_spec.caption);
    resize(640, 570);
    // Read only once here; without a data module FindName stays empty and every customer is
    // listed.
    if (Tdm *dm = dataModule())
        FindName = dm->CustSearchName;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_model = new CustomerModel(&dataModule()->qry_cust, m_spec.columns, this);
    setUpGrid(m_model, &dataModule()->qry_cust, m_spec.caption, false);
    for (int i = 0; i < m_model->columnCount(); ++i)
        grid()->setColumnWidth(i, m_model->column(i).width);
    outer->addWidget(grid(), 1);
    outer->addWidget(gridHabits()->countLabel());
}

FindCustomerList::~FindCustomerList()
{
    if (Tdm *dm = dataModule())
        dm->CustSearchName.clear();
}

QString FindCustomerList::conditions() const
{
    // An empty name or "전체" gives no where clause, so the list holds every customer.
    if (FindName.isEmpty() || FindName == QStringLiteral("전체"))
        return {};
    // With name column Cname this yields " where  Cname like " followed by the dialect's contains
    // pattern for FindName.
    return QStringLiteral(" where  %1 like ").arg(m_spec.nameColumn) +
           dialect::likePattern(FindName, dialect::Match::Contains);
}

QString FindCustomerList::statement() const
{
    const QString order = sortText();
    return QStringLiteral("select * from cust_table.db ") + conditions() +
           (order.isEmpty() ? QString() : QStringLiteral(" order by ") + order);
}

QString FindCustomerList::countStatement() const
{
    return QStringLiteral("select count(*) cnt from cust_table.db ") + conditions();
}

QString FindCustomerList::titleOrder(int column, bool descending) const
{
    return m_model->column(column).field + (descending ? QStringLiteral(" desc") : QString());
}

QString FindCustomerList::columnField(int column) const
{
    return m_model->column(column).field;
}

void FindCustomerList::reloadRows()
{
    m_model->reload();
}

void FindCustomerList::FormShow()
{
    search();
    grid()->setFocus();
}

void FindCustomerList::DBGrid1DblClick(int row)
{
    // A row outside the model, such as -1 when nothing is current, leaves the list open and
    // changes nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString num = m_model->numAt(row);
    // A row without a num still closes the list, but m_picked and the data module's picked fields
    // keep what they held.
    if (!num.isEmpty()) {
        m_picked = CustomerPick{
            num, m_model->value(row, QStringLiteral("Cname")), m_model->value(row, QStringLiteral("Cphone")),
            m_model->value(row, QStringLiteral("Cophone")), m_model->value(row, QStringLiteral("Chandphone"))};
        Tdm *dm = dataModule();
        dm->PickedCustNum = m_picked->num;
        dm->PickedCustName = m_picked->name;
        dm->PickedCustPhone = m_picked->phone;
        dm->PickedCustOfficePhone = m_picked->officePhone;
        dm->PickedCustMobile = m_picked->mobile;
    }
    accept();
}
