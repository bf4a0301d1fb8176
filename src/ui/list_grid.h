#pragma once
// What every list window's grid does for its user, whatever the list: the columns sized to their
// contents within the window on first show, then the widths and order the user leaves kept for that
// window; the row count ("총 318건") under the grid; a second click on a title reverses the order,
// with the title's arrow showing it; Enter on a row opens it; F5 and Ctrl+Enter search (Enter in a
// filter box still moves on to the next one).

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

    // The rows are in: on the first call the kept layout comes back, or the columns are fitted.
    void rowsLoaded();
    // Sizes each column to its title and cells; when the window is too narrow for all, the widest
    // give way first, so every column stays readable without the grid running off to the right.
    void fitColumns();
    // Column widths that fill `available` pixels: each column its wish, spare room shared out when
    // they all fit; when they do not, the widest cut down to one width, none below its floor (its
    // designed width) unless it wishes less.
    static QList<int> fittedWidths(const QList<int> &wishes, const QList<int> &floors, int available);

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
    bool restoreLayout();
    void keepLayout();

    QWidget *m_window;
    QTableView *m_grid;
    QString m_key;
    QLabel *m_count;
    TitleOrder m_order;
    bool m_laidOut = false;
    std::function<void()> m_open;
};
