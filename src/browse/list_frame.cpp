/*
 * Provides the base dialog for list windows: named controls, a read-only grid over a row model fed
 * by an SqlQuery, searching, sorting by title clicks or the sort box, loading on first show, and
 * spreadsheet export. setUpGrid must run before the other grid and search methods, since they use
 * the grid, model, query and ListGrid it stores. A search closes the query, sets statement() on
 * it, opens it, reloads the model, selects row 0 and counts the rows with countStatement(). When
 * opening fails, the model is reloaded before the error is rethrown.
 */
#include "browse/list_frame.h"

#include "data/db_error.h"
#include "data/sql_query.h"
#include "exchange/export.h"
#include "ui/input_text.h"
#include "ui/list_grid.h"
#include "ui/read_only_grid.h"
#include "ui/save_place.h"
#include "ui/seams.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QToolButton>

ListFrame::ListFrame(QWidget *parent) : QDialog(parent) {}

// ---- controls ----

void ListFrame::addControl(QWidget *w, const QString &name)
{
    w->setObjectName(name);
    // The key is lower-cased while the object name keeps its case, so names differing only in case
    // share one entry and the later control replaces the earlier.
    m_controls.insert(name.toLower(), w);
}

QString ListFrame::textOf(const QString &name) const
{
    return inputs::text(control(name));
}

void ListFrame::setTextOf(const QString &name, const QString &text)
{
    inputs::setText(control(name), text);
}

QToolButton *ListFrame::searchButton(const QString &name, QWidget *parent)
{
    auto *search = new QToolButton(parent);
    search->setObjectName(name);
    search->setText(QStringLiteral("검색"));
    search->setToolTip(QStringLiteral("검색"));
    search->setAccessibleName(QStringLiteral("검색"));
    // The magnifier icon is drawn here: a 14-pixel circle with a handle toward the lower right on
    // a transparent 28-by-28 pixmap.
    QPixmap pix(28, 28);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x55, 0x97), 3));
    p.drawEllipse(QRectF(4, 4, 14, 14));
    p.drawLine(QPointF(16, 16), QPointF(25, 25));
    p.end();
    search->setIcon(QIcon(pix));
    search->setIconSize(QSize(28, 28));
    search->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return search;
}

QComboBox *ListFrame::sortBox(const QStringList &items, const QString &initial, QWidget *parent)
{
    // Calling this again replaces m_sort; the box is editable so an order can be typed, and
    // NoInsert keeps typed text out of the item list.
    m_sort = new QComboBox(parent);
    m_sort->setEditable(true);
    m_sort->setInsertPolicy(QComboBox::NoInsert);
    m_sort->addItems(items);
    m_sort->setEditText(initial);
    addControl(m_sort, QStringLiteral("dbsort"));
    return m_sort;
}

// ---- the grid ----

void ListFrame::setUpGrid(QAbstractItemModel *rows, SqlQuery *query, const QString &accessibleName, bool followRow)
{
    m_rows = rows;
    m_query = query;
    m_followRow = followRow;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(accessibleName);
    m_grid->setModel(rows);
    grids::setUpReadOnly(m_grid);
    // With followRow, each change of the grid's current row moves the query to it, so field reads
    // on the query match the highlighted row.
    if (followRow)
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (current.isValid())
                        m_query->moveTo(current.row());
                });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListFrame::titleClicked);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { openCurrent(); });
    // ListGrid receives the window's objectName as it is at this moment, so the name should
    // already be set.
    m_habits = new ListGrid(this, m_grid, objectName());
    m_habits->setRoomy([this](int column) { return ListGrid::isRoomyField(columnField(column)); });
    m_habits->onOpen([this] { openCurrent(); });
    m_habits->onSearch([this] { searchClicked(); });
}

int ListFrame::currentRow() const
{
    // With no current index this returns 0, not -1.
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
}

void ListFrame::setCurrentRow(int row)
{
    // Out-of-range rows, including any row of an empty model, are ignored.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    m_grid->setCurrentIndex(m_rows->index(row, 0));
    m_grid->selectRow(row);
    if (m_followRow)
        m_query->moveTo(row);
}

// ---- searching ----

void ListFrame::search()
{
    // A statement refused before it runs (a range bound that is no number) leaves the grid, its
    // rows and the query exactly as they were.
    const QString sql = statement();
    m_query->close();
    m_query->setSql(sql);
    try {
        m_query->open();
    } catch (...) {
        // The query is closed and the model reloaded from it before the error goes on, so the grid
        // is not left on the previous result.
        m_query->close();
        reloadRows();
        throw;
    }
    reloadRows();
    setCurrentRow(0);
    countRows();
    m_habits->rowsLoaded();
}

void ListFrame::reopen(const std::function<int()> &locate)
{
    m_query->close();
    try {
        m_query->open();
    } catch (...) {
        reloadRows();
        throw;
    }
    reloadRows();
    // A negative result from locate, meaning the row was not found, falls back to row 0.
    const int row = locate();
    setCurrentRow(row < 0 ? 0 : row);
    countRows();
    // The first listing of a list opened empty has just arrived, say.
    m_habits->rowsLoaded();
}

void ListFrame::countRows()
{
    // Only a DbError is absorbed; the count then becomes the model's loaded row count, which may
    // be lower while the model still has rows to fetch.
    SqlQuery count(QStringLiteral("count"), countStatement());
    try {
        count.open();
        m_found = count.fieldByName(QStringLiteral("cnt")).asInteger();
    } catch (const DbError &) {
        m_found = m_rows->rowCount();
    }
    m_habits->setRowCount(m_found);
}

void ListFrame::sortChanged()
{
    // Choosing in the sort box drops any title-click order, so the box text decides the order.
    m_habits->clearTitleOrder();
    searchClicked();
}

void ListFrame::titleClicked(int column)
{
    if (column < 0 || column >= m_rows->columnCount())
        return;
    // When the box no longer shows the last clicked caption, the old title order is cleared before
    // this click is recorded.
    if (m_sort && m_sort->currentText() != m_titleCaption)
        m_habits->clearTitleOrder();
    m_habits->clickTitle(column);
    m_titleCaption = m_rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (m_sort) {
        // m_filling is raised only around this write, marking the box edit as coming from a title
        // click.
        m_filling = true;
        m_sort->setEditText(m_titleCaption);
        m_filling = false;
    }
    searchClicked();
}

QString ListFrame::sortText() const
{
    const ListGrid::TitleOrder order = m_habits->titleOrder();
    // Without a sort box, the clicked title's order is used, or no order at all. With a box, the
    // title order is used only while the box still shows that title's caption. For example, after
    // clicking a column titled "가격" and then typing "면적" into the box, "면적" is returned.
    if (!m_sort)
        return order.column < 0 ? QString() : titleOrder(order.column, order.descending);
    if (order.column < 0 || m_sort->currentText() != m_titleCaption)
        return m_sort->currentText();
    return titleOrder(order.column, order.descending);
}

// ---- showing ----

void ListFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show; later shows of the same dialog load nothing.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    firstShown();
}

void ListFrame::firstShown()
{
    try {
        FormShow();
    } catch (const DbError &e) {
        // A DbError from FormShow closes the window with its text; other exceptions pass on.
        closeSaying(e.text());
    }
}

void ListFrame::closeSaying(const QString &text)
{
    // The window is still being shown here, so it closes once its event loop runs.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            reject();
            seams::dialogs().inform(text);
        },
        Qt::QueuedConnection);
}

// ---- spreadsheet ----

void ListFrame::saveShownRows(exchange::Subject subject, const QString &sheet,
                              const std::function<QStringList(int)> &storedOf,
                              const std::function<QString(int, int)> &cell,
                              const std::function<QString(int, const QString &)> &value)
{
    const QString path =
        saveplace::choose(QStringLiteral("엑셀 파일 (*.xlsx);;CSV 파일 (*.csv)"),
                          saveplace::fileName({sheet}, QStringLiteral(".xlsx")), QStringLiteral(".xlsx"));
    // An empty path means the choice was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    const int keptRow = currentRow();
    // Every remaining row is fetched first, so the file holds all rows and not only those loaded
    // so far; the current row is restored afterwards.
    while (m_rows->canFetchMore(QModelIndex()))
        m_rows->fetchMore(QModelIndex());
    // Only the grid's shown columns are exported, in their shown order.
    const QList<int> shown = grids::shownColumns(m_grid);
    QStringList titles;
    QList<QStringList> stored;
    for (int c : shown) {
        titles << m_rows->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        stored << storedOf(c);
    }
    const QList<exchange::ListFileColumn> file = exchange::listFileColumns(subject, stored, titles);
    QStringList headers;
    QList<exchange::CellKind> kinds;
    for (const exchange::ListFileColumn &f : file) {
        headers << f.header;
        kinds << f.kind;
    }
    const exchange::ExportResult result = exchange::exportRows(
        path, exchange::formatOf(path), sheet, headers, kinds, m_rows->rowCount(), [&](int row, int at) {
            const exchange::ListFileColumn &f = file.at(at);
            // A non-negative f.shown points into the shown columns and reads the grid cell;
            // otherwise the value comes from the named column through value().
            return f.shown >= 0 ? cell(row, shown.at(f.shown)) : value(row, f.column);
        });
    setCurrentRow(keptRow);
    // On success the message gives the row count and the path in native separators; otherwise it
    // shows the export error.
    seams::dialogs().inform(
        result.ok ? QStringLiteral("%1건을 저장했습니다 : %2").arg(result.rows).arg(QDir::toNativeSeparators(path))
                  : result.error);
}
