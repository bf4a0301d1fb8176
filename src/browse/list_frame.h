#pragma once
// What every list window is made of, whatever it lists: named filter controls, a sort box, a
// read-only grid over one of the shared queries with the grid's habits, the search that runs the
// window's statement, the count under the grid, a click on a title that sorts by it, and the rows
// shown written out as a spreadsheet. A window says what it lists and what its commands do; the
// frame runs the rest the same way for all of them.

#include "exchange/exchange_columns.h"

#include <QDialog>
#include <QHash>
#include <functional>

class ListGrid;
class QAbstractItemModel;
class QComboBox;
class QTableView;
class QToolButton;
class SqlQuery;

class ListFrame : public QDialog {
    Q_OBJECT
public:
    QWidget *control(const QString &name) const { return m_controls.value(name.toLower()); }
    QString textOf(const QString &name) const;
    void setTextOf(const QString &name, const QString &text);

    QTableView *grid() const { return m_grid; }
    ListGrid *gridHabits() const { return m_habits; }
    // The rows the last search found, all of them (the grid may read them page by page).
    qint64 foundRows() const { return m_found; }
    int currentRow() const;
    void setCurrentRow(int row);

    // The statement a search runs.
    virtual QString statement() const = 0;

protected:
    explicit ListFrame(QWidget *parent);

    // Names a filter control and keeps it for control() (by name, any case).
    void addControl(QWidget *w, const QString &name);
    // The search button: a magnifier over "검색".
    static QToolButton *searchButton(const QString &name, QWidget *parent);
    // The sort box ("dbsort"), editable, with its items and first text.
    QComboBox *sortBox(const QStringList &items, const QString &initial, QWidget *parent);
    QComboBox *sortBox() const { return m_sort; }

    // The grid ("DBGrid1") over `rows`, a model of `query`'s rows: read-only, its titles sort,
    // a double click or Enter opens the row, F5 searches; `layoutKey` names the window whose column
    // layout is kept. With `followRow` the query stands on the grid's current row.
    void setUpGrid(QAbstractItemModel *rows, SqlQuery *query, const QString &accessibleName, bool followRow);

    // Runs statement() on the query: the grid shows its rows, the first one current, and the count.
    // When the engine refuses, the grid is emptied and the error goes on to the caller.
    void search();
    // Runs the last statement again and stands on the row `locate` gives (the first when it gives
    // a row that is not there).
    void reopen(const std::function<int()> &locate);
    // The sort box changed: a title's arrow goes, and the list is read again in its order.
    void sortChanged();
    // A title clicked: the box shows its caption and the list is sorted by it; a second click on
    // the same title, with the box still showing it, reverses the order.
    void titleClicked(int column);
    // The sort box's text, or the order of the title last clicked while the box still shows it (a
    // list without a sort box: that title's order, or nothing).
    QString sortText() const;

    // "엑셀로 저장": the rows the grid lists, its shown columns in their order, to .xlsx or .csv, in
    // the columns exchange::listFileColumns() makes of them, so that 자료 가져오기 reads the file
    // back. `storedOf(modelColumn)` names the stored columns a grid column stands for,
    // `cell(row, modelColumn)` gives a grid column's text and `value(row, column)` a stored column's.
    // Says how many rows went where, or why none did.
    void saveShownRows(exchange::Subject subject, const QString &sheet, const std::function<QStringList(int)> &storedOf,
                       const std::function<QString(int, int)> &cell,
                       const std::function<QString(int, const QString &)> &value);

    // Closes the window once its event loop runs, then says `text`.
    void closeSaying(const QString &text);

    // On the first show: FormShow(), closing the window with the engine's message when the list
    // cannot read its rows (no data folder, a damaged table) instead of leaving it open and empty.
    virtual void firstShown();
    virtual void FormShow() = 0;
    // The search the user asks for (the search button, F5).
    virtual void searchClicked() = 0;
    // The row opened by a double click or Enter.
    virtual void openCurrent() = 0;
    // The model reads the query's rows again.
    virtual void reloadRows() = 0;
    // "select count(*) cnt …" with the conditions the statement has.
    virtual QString countStatement() const = 0;
    // The order a title click asks for, as the statement writes it.
    virtual QString titleOrder(int column, bool descending) const = 0;
    // The stored column (or calculated one) a grid column shows.
    virtual QString columnField(int column) const = 0;

    void showEvent(QShowEvent *event) override;

    bool m_filling = false; // controls are being set by the window, not the user

private:
    void countRows();

    QHash<QString, QWidget *> m_controls; // by name, lower case
    QComboBox *m_sort = nullptr;
    QTableView *m_grid = nullptr;
    QAbstractItemModel *m_rows = nullptr;
    SqlQuery *m_query = nullptr;
    ListGrid *m_habits = nullptr;
    QString m_titleCaption; // what a title click put in the sort box
    qint64 m_found = 0;
    bool m_followRow = false;
    bool m_shownOnce = false;
};
