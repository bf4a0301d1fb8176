#pragma once
// The office's customer book: search boxes, an extra-field filter, a sort box and a read-only grid over
// the shared customer query, with the commands that register, edit, delete and print customers. What
// it searches and shows is the catalogue's customer list "TfmCustlist".

#include "browse/list_frame.h"

struct CustomerListSpec;
class CustomerModel;

class CustomerList : public ListFrame {
    Q_OBJECT
public:
    explicit CustomerList(QWidget *parent = nullptr);

    void FormShow() override;
    void sb_findClick(); // search with the controls as they are
    void dbsortChange();
    void DBGrid1TitleClick(int column) { titleClicked(column); }
    void BitBtn7Click(); // "전체" (and "모두"): every control back to its start, then search
    void relationClick(const QString &relation);
    void ApartAClick();    // register
    void ApartMClick();    // edit the current row
    void ApartDClick();    // delete the current row
    void ApartPClick();    // print the rows listed
    void ExcelSaveClick(); // "엑셀로 저장": the rows and columns shown, to .xlsx or .csv
    void zipClick();

    QString statement() const override;
    // Its where clause (empty when nothing is filled in).
    QString conditions() const;
    // " order by ..." for a sort box text; a text that is not a list of this table's columns gives
    // the newest-first order.
    static QString ordering(const QString &sortText);

    CustomerModel *model() const { return m_model; }

protected:
    void searchClicked() override { sb_findClick(); }
    void openCurrent() override { ApartMClick(); }
    void reloadRows() override;
    QString countStatement() const override;
    QString titleOrder(int column, bool descending) const override;
    QString columnField(int column) const override;

private:
    void buildLayout();
    void reopenAt(const QString &locateNum);

    const CustomerListSpec &m_spec;
    CustomerModel *m_model = nullptr;
};
