#pragma once
// The pick list of the customer lookup by name: the customers whose name contains the typed name; a
// double click (or Enter) picks one: it is handed back by picked() and left in the data module's
// picked-customer fields, and the list closes.

#include "browse/list_frame.h"
#include "data/customer_store.h"

#include <optional>

struct CustomerListSpec;
class CustomerModel;

class FindCustomerList : public ListFrame {
    Q_OBJECT
public:
    explicit FindCustomerList(QWidget *parent = nullptr);
    // The lookup's name is forgotten with the list.
    ~FindCustomerList() override;

    // The name to look for; the lookup leaves it in the data module's CustSearchName.
    QString FindName;

    void FormShow() override;
    void DBGrid1DblClick(int row);
    // The customer picked; nothing when the list was closed without a pick.
    const std::optional<CustomerPick> &picked() const { return m_picked; }

    QString statement() const override;
    CustomerModel *model() const { return m_model; }

protected:
    void searchClicked() override { search(); }
    void openCurrent() override { DBGrid1DblClick(currentRow()); }
    void reloadRows() override;
    QString countStatement() const override;
    QString titleOrder(int column, bool descending) const override;
    QString columnField(int column) const override;

private:
    QString conditions() const;

    const CustomerListSpec &m_spec;
    CustomerModel *m_model = nullptr;
    std::optional<CustomerPick> m_picked;
};
