#pragma once
// A listing list window: a filter panel, a sort box and a read-only grid over the shared list query,
// shaped by its catalogue entry. It opens the kind's entry window to add, change and delete listings.

#include "browse/list_frame.h"
#include "browse/match_list.h"
#include "catalogue/list_catalogue.h"

class EntryWindow;
class ListingModel;
class QComboBox;
class QLineEdit;

class ListWindow : public ListFrame {
    Q_OBJECT
public:
    explicit ListWindow(const ListWindowSpec &spec, QWidget *parent = nullptr);
    ~ListWindow() override;

    const ListWindowSpec &spec() const { return m_spec; }

    void FormShow() override;
    void SpeedButton1Click(); // search
    void dbsortChange();
    void DBGrid1TitleClick(int column) { titleClicked(column); }
    void BitBtn1Click(); // all
    void Add_cityChange();
    void Add_districtChange();
    void ApartAClick(); // new
    void ApartMClick(); // edit
    void ApartDClick(); // delete
    void ApartPClick(); // print
    // Opens the list of the rows that fit the current row (the catalogue's match window).
    void MatchClick();

    // "엑셀로 저장": the rows and columns shown, to .xlsx or .csv, masked as the print masks them when
    // the secret information is not to go out.
    void ExcelSaveClick();

    QString statement() const override;
    ListingModel *model() const { return m_model; }

    // A list of matches: the row whose matches it lists (from the property "MatchIdSeq").
    qint64 matchIdSeq() const;
    // What the matches are matched by, in a line (see match_list.h).
    QString matchSummary() const;
    // A list of matches that found none shows the nearest rows, with what they miss.
    bool nearMatches() const { return m_matchRows != matchlist::Rows::Fitting; }

protected:
    void firstShown() override;
    void done(int result) override;
    void searchClicked() override { SpeedButton1Click(); }
    void openCurrent() override { ApartMClick(); }
    void reloadRows() override;
    QString countStatement() const override;
    QString titleOrder(int column, bool descending) const override;
    QString columnField(int column) const override;

    // The entry window "등 록" (append) or "수 정" opens; empty opens nothing. Runs after the saved
    // flag was set to "NO", and may ask the user first.
    virtual QString entryWindowName(bool append);
    // Last preparations of the entry window before it is shown.
    virtual void prepareEntry(EntryWindow *, bool) {}
    // Opens an entry window by the entry-window protocol; with `alwaysReopen` the list re-opens
    // whether or not the window saved anything.
    void runEntry(const QString &name, bool append, bool alwaysReopen);
    void reopenAt(qint64 locateId);
    qint64 currentIdSeq() const;

private:
    void buildLayout();
    QWidget *buildFilter(const FilterSpec &f, QWidget *parent);
    QComboBox *combo(const QString &name, const QStringList &items, const QString &initial, QWidget *parent);
    QLineEdit *edit(const QString &name, QWidget *parent);
    QLineEdit *dateEdit(const QString &name, QWidget *parent);
    void openEntry(bool append);
    void giveBackQuery();

    const ListWindowSpec &m_spec;
    ListingModel *m_model = nullptr;
    // A list of matches borrows the shared list query from the list under it and gives it back,
    // statement and row, when it closes.
    QString m_borrowedSql;
    int m_borrowedRow = -1;
    bool m_borrowed = false;
    matchlist::Rows m_matchRows = matchlist::Rows::Fitting;
};

void registerListWindows();
