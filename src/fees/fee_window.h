#pragma once
// The window "중개보수 계산" `TfmFee`: the kind, the deal and the amounts in, the legal maximum fee, the
// fee at an agreed rate and VAT out, worked out again at every change; "인쇄" prints the statement.
//
// Opened from the main window empty, and from an entry window with the listing it shows: the opener
// sets the property `Listing` (Obj_kind, Obj_kubun1, Sales_amt, Warrenty_amt, Monthly_amt as texts),
// so the listing windows need not know this class.

#include "fees/fee_calculator.h"

#include <QDialog>
#include <QVariantMap>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FeeWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariantMap Listing READ listing WRITE setListing)
public:
    explicit FeeWindow(QWidget *parent = nullptr);

    QVariantMap listing() const { return m_listing; }
    // Fills the inputs from a listing: its kind, sale or lease (a rent above 0 makes a lease a
    // monthly rent), and its price or deposit and rent.
    void setListing(const QVariantMap &listing);

    // The inputs as the calculator takes them; `error` says what is wrong with a typed value.
    fees::FeeInput input(QString *error) const;
    // The result of the inputs (its error set when they are incomplete or wrong).
    fees::FeeResult result() const;

    void recalculate();
    void PrintClick();

    // Where the office's VAT choice is remembered (beside the alias file).
    static QString settingsFile();

private:
    void buildLayout();
    void dealChanged();

    QVariantMap m_listing;
    QComboBox *m_kind = nullptr;
    QComboBox *m_deal = nullptr;
    QLabel *m_amountLabel = nullptr;
    AmountEdit *m_amount = nullptr;
    QLabel *m_monthlyLabel = nullptr;
    AmountEdit *m_monthly = nullptr;
    QLineEdit *m_rate = nullptr;
    QCheckBox *m_vat = nullptr;
    QLineEdit *m_dealAmount = nullptr;
    QLineEdit *m_maxRate = nullptr;
    QLineEdit *m_cap = nullptr;
    QLineEdit *m_maxFee = nullptr;
    QLineEdit *m_fee = nullptr;
    QLineEdit *m_vatAmount = nullptr;
    QLineEdit *m_total = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_print = nullptr;
};

// Registers the window under its name "TfmFee".
void registerFeeWindows();
