#include "ui/list_grid.h"

#include "data/alias_registry.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <numeric>

ListGrid::ListGrid(QWidget *window, QTableView *grid, const QString &key)
    : QObject(window), m_window(window), m_grid(grid), m_key(key)
{
    m_count = new QLabel(window);
    m_count->setObjectName(QStringLiteral("RowCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->installEventFilter(this);
    m_window->installEventFilter(this);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(false);
}

QString ListGrid::settingsFile()
{
    return QFileInfo(aliases::configFile()).dir().filePath(QStringLiteral("settings.ini"));
}

QString ListGrid::countText(qint64 rows)
{
    return QStringLiteral("총 %1건").arg(QLocale(QLocale::Korean, QLocale::SouthKorea).toString(rows));
}

void ListGrid::setRowCount(qint64 rows)
{
    m_count->setText(countText(rows));
}

void ListGrid::rowsLoaded()
{
    // Only a grid on the screen has a width to fit into.
    if (m_laidOut || !m_grid->isVisible())
        return;
    m_laidOut = true;
    if (QLayout *layout = m_window->layout())
        layout->activate();
    if (!restoreLayout())
        fitColumns();
}

// The width a long column stops at in a grid that scrolls sideways.
static constexpr int kLongest = 240;

QList<int> ListGrid::fittedWidths(const QList<int> &wishes, const QList<int> &floors, int available)
{
    // A column never gets narrower than its designed width (or its wish, when that is less).
    QList<int> least;
    for (int i = 0; i < wishes.size(); ++i)
        least << std::min(wishes.at(i), i < floors.size() ? floors.at(i) : wishes.at(i));
    auto widthsFor = [&](int cap) {
        QList<int> out;
        for (int i = 0; i < wishes.size(); ++i)
            out << std::max(least.at(i), std::min(wishes.at(i), cap));
        return out;
    };
    auto sum = [](const QList<int> &l) { return std::accumulate(l.begin(), l.end(), 0); };
    const int widest = wishes.isEmpty() ? 0 : *std::max_element(wishes.begin(), wishes.end());
    QList<int> widths = widthsFor(widest);
    const int total = sum(widths);
    if (widths.isEmpty() || available <= 0)
        return widths;
    if (total <= available) {
        // Room to spare: shared out by width, so the grid fills the window.
        const int spare = available - total;
        int given = 0;
        for (int i = 0; i < widths.size(); ++i) {
            const int extra = i + 1 == widths.size() ? spare - given : int(qint64(spare) * widths.at(i) / total);
            widths[i] += extra;
            given += extra;
        }
        return widths;
    }
    // Too wide even at the designed widths: the grid scrolls sideways anyway, so each column reads
    // whole, only a very long one (an address, a memo) stopping at a readable width.
    if (sum(least) > available) {
        QList<int> out;
        for (int i = 0; i < wishes.size(); ++i)
            out << std::min(wishes.at(i), std::max(least.at(i), kLongest));
        return out;
    }
    // Too wide: the widest columns are cut down to the one width that makes them fit, none below
    // its least.
    int low = 0, high = widest;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (sum(widthsFor(mid)) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    return widthsFor(low);
}

void ListGrid::fitColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    QList<int> wishes, floors;
    QList<int> columns;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        columns << c;
        floors << m_grid->columnWidth(c);
        // The view's own measure of the title and the cells it has read.
        m_grid->resizeColumnToContents(c);
        wishes << m_grid->columnWidth(c) + 4;
    }
    int available = m_grid->viewport()->width();
    // Rows that will not fit bring the scroll bar, which takes its width from the columns.
    QScrollBar *bar = m_grid->verticalScrollBar();
    if (!bar->isVisible() && m_grid->verticalHeader()->length() > m_grid->viewport()->height())
        available -= m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    const QList<int> widths = fittedWidths(wishes, floors, available);
    for (int i = 0; i < columns.size(); ++i)
        header->resizeSection(columns.at(i), widths.at(i));
}

bool ListGrid::restoreLayout()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString base = QStringLiteral("grids/%1/").arg(m_key);
    // A layout kept for another set of columns (the list changed since) is not used.
    if (settings.value(base + QStringLiteral("columns")).toInt() != m_grid->horizontalHeader()->count())
        return false;
    const QByteArray state = settings.value(base + QStringLiteral("header")).toByteArray();
    return !state.isEmpty() && m_grid->horizontalHeader()->restoreState(state);
}

void ListGrid::keepLayout()
{
    if (!m_laidOut)
        return;
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString base = QStringLiteral("grids/%1/").arg(m_key);
    settings.setValue(base + QStringLiteral("columns"), m_grid->horizontalHeader()->count());
    settings.setValue(base + QStringLiteral("header"), m_grid->horizontalHeader()->saveState());
}

ListGrid::TitleOrder ListGrid::clickTitle(int column)
{
    m_order.descending = m_order.column == column ? !m_order.descending : false;
    m_order.column = column;
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, m_order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    return m_order;
}

void ListGrid::clearTitleOrder()
{
    m_order = TitleOrder();
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
}

void ListGrid::onSearch(const std::function<void()> &search)
{
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, m_window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [search] { search(); });
    }
}

bool ListGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) && m_open &&
            m_grid->currentIndex().isValid()) {
            m_open();
            return true;
        }
    }
    if (watched == m_window && event->type() == QEvent::Hide)
        keepLayout();
    return QObject::eventFilter(watched, event);
}
