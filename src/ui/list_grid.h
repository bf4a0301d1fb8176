#pragma once
// What every list window's grid does for its user, whatever the list: the columns sized to the rows
// shown whenever a search brings rows (and when the window changes size), until the user sets a
// width by hand; only the widths the user set and the order of the titles are kept for that window,
// so a list first opened empty is not narrow for ever; no column narrower than its title and its
// designed width; room to spare goes to the address and name columns. The row count ("총 318건")
// under the grid; a second click on a title reverses the order, with the title's arrow showing it;
// Enter on a row opens it; F5 and Ctrl+Enter search (Enter in a filter box still moves on to the
// next one).

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QTableView;
class QWidget;

class ListGrid : public QObject {
    Q_OBJECT
public:
    // `key` names the window whose grid layout is kept (its object name).
    ListGrid(QWidget *window, QTableView *grid, const QString &key);

    // The label that shows the row count; the window places it.
    QLabel *countLabel() const { return m_count; }
    void setRowCount(qint64 rows);
    static QString countText(qint64 rows);

    // The columns that take the room a wide window leaves (`column` is the model's).
    void setRoomy(const std::function<bool(int column)> &roomy) { m_roomy = roomy; }
    // Whether a stored column is one that reads better wider: an address or a name.
    static bool isRoomyField(const QString &field);

    // A search or a reopening brought its rows: the first time the kept order and widths come back;
    // the columns are fitted to the rows shown (an empty result leaves them as they are once fitted)
    // unless the user has set a width by hand in this window.
    void rowsLoaded();
    // Sizes each column to its title and cells, never below its designed width; when the window is
    // too narrow for all, the widest give way first, so every column stays readable without the grid
    // running off to the right. Widths the user set stay as set.
    void fitColumns();
    // Column widths that fill `available` pixels: each column its wish, spare room shared out when
    // they all fit (to the columns `roomy` names, by width; to all of them when it names none); when
    // they do not, the widest cut down to one width, none below its floor (its designed width) unless
    // it wishes less.
    static QList<int> fittedWidths(const QList<int> &wishes, const QList<int> &floors, int available,
                                   const QList<int> &roomy = {});

    // The widths the user set by hand, by model column.
    QHash<int, int> userWidths() const { return m_userWidths; }

    // A click on a title: which order it asks for. A second click on the same title reverses.
    struct TitleOrder {
        int column = -1;
        bool descending = false;
    };
    TitleOrder clickTitle(int column);
    TitleOrder titleOrder() const { return m_order; }
    // The order came from elsewhere (the sort box): the arrow goes.
    void clearTitleOrder();

    void onOpen(const std::function<void()> &open) { m_open = open; }
    void onSearch(const std::function<void()> &search);

    static QString settingsFile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreLayout();
    void keepLayout();
    void sectionResized(int column, int newSize);

    QWidget *m_window;
    QTableView *m_grid;
    QObject *m_viewport = nullptr; // the grid's viewport, whose width the columns fill
    QString m_key;
    QLabel *m_count;
    TitleOrder m_order;
    bool m_laidOut = false;
    bool m_fitting = false;       // the widths being set are the program's, not the user's
    bool m_userResized = false;   // the user set a width in this window: no more fitting
    QHash<int, int> m_userWidths; // model column -> width the user set (kept between windows)
    QList<int> m_designed;        // model column -> width the window was designed with
    std::function<bool(int)> m_roomy;
    std::function<void()> m_open;
};
