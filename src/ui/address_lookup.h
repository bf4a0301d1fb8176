#pragma once
// The address lookup: the rows of the postal directory whose 동 is exactly the typed name, one of
// which the user picks. The window hands the pick over as a value (see lookupAddress()).

#include <QDialog>
#include <optional>

class ListGrid;
class QLineEdit;
class QTableView;
class ZipRowsModel;

// One row of the postal directory.
struct PostalAddress {
    QString zipcode, sido, gugun, dong, bunji, gita, addr;
};

class AddressLookup : public QDialog {
    Q_OBJECT
public:
    explicit AddressLookup(QWidget *parent = nullptr);

    void searchClick(); // "조회(&F)" and Enter in the 동 name
    // "확인(&O)", a double click and Enter in the grid. Without a row to hand over (nothing searched
    // yet in this run, or a search without a match) the window closes as cancelled, so no caller
    // empties its address.
    void okClick();

    QLineEdit *umd() const { return m_umd; }
    // The row picked by an accepted close.
    std::optional<PostalAddress> chosen() const { return m_chosen; }
    QTableView *grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRows();

    QLineEdit *m_umd = nullptr;
    QTableView *m_grid = nullptr;
    ZipRowsModel *m_model = nullptr;
    ListGrid *m_habits = nullptr; // columns fitted to the rows found, the count under them
    std::optional<PostalAddress> m_chosen;
};

// Opens the address lookup `TfmZip` modally over `parent`; the picked address, or nothing when the
// user cancelled or picked nothing.
std::optional<PostalAddress> lookupAddress(QWidget *parent);

// A postal code as the user reads and writes it: six digits as 000-000 (the directory may hold them
// without the hyphen); five-digit codes and anything else as they are.
QString postalCodeText(const QString &stored);

// Registers the window under its name, "TfmZip".
void registerAddressLookup();
