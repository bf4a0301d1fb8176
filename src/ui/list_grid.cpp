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
#include <QResizeEvent>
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
    m_viewport = m_grid->viewport();
    m_viewport->installEventFilter(this);
    m_window->installEventFilter(this);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { sectionResized(column, newSize); });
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

bool ListGrid::isRoomyField(const QString &field)
{
    static const QStringList roomy = {QStringLiteral("addr_list"), QStringLiteral("add_village_nme"),
                                      QStringLiteral("caddr"),     QStringLiteral("bld_nme"),
                                      QStringLiteral("cname"),     QStringLiteral("addr")};
    return roomy.contains(field.toLower());
}

void ListGrid::rowsLoaded()
{
    // Only a grid on the screen has a width to fit into.
    if (!m_grid->isVisible())
        return;
    const bool first = !m_laidOut;
    if (first) {
        m_laidOut = true;
        if (QLayout *layout = m_window->layout())
            layout->activate();
        QHeaderView *header = m_grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            m_designed << m_grid->columnWidth(c);
        restoreLayout();
    }
    // An empty result says nothing of how wide the rows are: the widths it was given stay.
    const bool rows = m_grid->model() && m_grid->model()->rowCount() > 0;
    if (!m_userResized && (first || rows))
        fitColumns();
}

// The width a long column stops at in a grid that scrolls sideways.
static constexpr int kLongest = 240;

QList<int> ListGrid::fittedWidths(const QList<int> &wishes, const QList<int> &floors, int available,
                                  const QList<int> &roomy)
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
        // Room to spare: shared out by width among the columns that read better wider (all of them
        // when none does), so the grid fills the window.
        QList<int> takers;
        for (int i : roomy)
            if (i >= 0 && i < widths.size() && !takers.contains(i))
                takers << i;
        if (takers.isEmpty())
            for (int i = 0; i < widths.size(); ++i)
                takers << i;
        int takersWidth = 0;
        for (int i : takers)
            takersWidth += widths.at(i);
        const int spare = available - total;
        int given = 0;
        for (int k = 0; k < takers.size(); ++k) {
            const int i = takers.at(k);
            const int extra = k + 1 == takers.size() ? spare - given
                              : takersWidth > 0      ? int(qint64(spare) * widths.at(i) / takersWidth)
                                                     : spare / int(takers.size());
            widths[i] += extra;
            given += extra;
        }
        return widths;
    }
    // Too wide: the address and name columns give way first, down to their least; a phone number,
    // a date or an amount cut short reads as another, so the other columns keep their text whole
    // unless no column is named roomy (then every column gives way alike). When the columns that
    // give way cannot make room enough, the grid scrolls sideways and each column reads whole, only
    // a very long one (a memo, a home page) stopping at a readable width; an address or a name may
    // take up to two fifths of the window before it stops.
    QList<int> givers;
    for (int i : roomy)
        if (i >= 0 && i < widths.size() && !givers.contains(i))
            givers << i;
    if (givers.isEmpty())
        for (int i = 0; i < widths.size(); ++i)
            givers << i;
    auto givingWay = [&](int cap) {
        QList<int> out = widths;
        for (int i : givers)
            out[i] = std::max(least.at(i), std::min(wishes.at(i), cap));
        return out;
    };
    if (sum(givingWay(0)) > available) {
        QList<int> out;
        for (int i = 0; i < wishes.size(); ++i) {
            const int longest = roomy.contains(i) ? std::max(kLongest, available * 2 / 5) : kLongest;
            out << std::min(wishes.at(i), std::max(least.at(i), longest));
        }
        return out;
    }
    // The columns that give way are cut down to the one width that makes them fit.
    int low = 0, high = widest;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (sum(givingWay(mid)) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    return givingWay(low);
}

void ListGrid::fitColumns()
{
    if (m_fitting)
        return;
    m_fitting = true;
    QHeaderView *header = m_grid->horizontalHeader();
    QList<int> wishes, floors, roomy;
    QList<int> columns;
    int available = m_grid->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        if (const auto set = m_userWidths.constFind(c); set != m_userWidths.constEnd()) {
            // A width the user set stays; the others share what it leaves.
            header->resizeSection(c, *set);
            available -= *set;
            continue;
        }
        // Never narrower than its title or than it was designed.
        const int designed = c < m_designed.size() ? m_designed.at(c) : m_grid->columnWidth(c);
        const int floor = std::max(designed, header->sectionSizeHint(c));
        if (m_roomy && m_roomy(c))
            roomy << int(columns.size());
        columns << c;
        floors << floor;
        // The view's own measure of the title and the cells it has read.
        m_grid->resizeColumnToContents(c);
        wishes << std::max(m_grid->columnWidth(c) + 4, floor);
    }
    // Rows that will not fit bring the scroll bar, which takes its width from the columns.
    QScrollBar *bar = m_grid->verticalScrollBar();
    if (!bar->isVisible() && m_grid->verticalHeader()->length() > m_grid->viewport()->height())
        available -= m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    const QList<int> widths = fittedWidths(wishes, floors, available, roomy);
    for (int i = 0; i < columns.size(); ++i)
        header->resizeSection(columns.at(i), widths.at(i));
    m_fitting = false;
}

void ListGrid::sectionResized(int column, int newSize)
{
    // Before the first rows the widths are the window's design; later ones are the program's own
    // fitting unless the user dragged (or double-clicked) a title's edge.
    if (m_fitting || !m_laidOut || newSize <= 0 || m_grid->horizontalHeader()->isSectionHidden(column))
        return;
    m_userResized = true;
    m_userWidths.insert(column, newSize);
}

void ListGrid::restoreLayout()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString base = QStringLiteral("grids/%1/").arg(m_key);
    QHeaderView *header = m_grid->horizontalHeader();
    // A layout kept for another set of columns (the list changed since) is not used.
    if (settings.value(base + QStringLiteral("columns")).toInt() != header->count())
        return;
    m_fitting = true;
    const QStringList order = settings.value(base + QStringLiteral("order")).toStringList();
    for (int visual = 0; visual < order.size() && visual < header->count(); ++visual) {
        bool ok = false;
        const int logical = order.at(visual).toInt(&ok);
        if (ok && logical >= 0 && logical < header->count())
            header->moveSection(header->visualIndex(logical), visual);
    }
    const QStringList widths = settings.value(base + QStringLiteral("widths")).toStringList();
    for (const QString &pair : widths) {
        const QStringList parts = pair.split(QLatin1Char('='));
        bool column = false, width = false;
        const int c = parts.value(0).toInt(&column), w = parts.value(1).toInt(&width);
        if (parts.size() == 2 && column && width && c >= 0 && c < header->count() && w > 0)
            m_userWidths.insert(c, w);
    }
    m_fitting = false;
}

void ListGrid::keepLayout()
{
    if (!m_laidOut)
        return;
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString base = QStringLiteral("grids/%1/").arg(m_key);
    QHeaderView *header = m_grid->horizontalHeader();
    QStringList order, widths;
    for (int visual = 0; visual < header->count(); ++visual)
        order << QString::number(header->logicalIndex(visual));
    for (auto it = m_userWidths.cbegin(); it != m_userWidths.cend(); ++it)
        widths << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    std::sort(widths.begin(), widths.end());
    settings.setValue(base + QStringLiteral("columns"), header->count());
    settings.setValue(base + QStringLiteral("order"), order);
    settings.setValue(base + QStringLiteral("widths"), widths);
    // Whole header states kept by earlier versions held fitted widths too (narrow ones, for a list
    // first opened empty); they are not read, so they go.
    settings.remove(base + QStringLiteral("header"));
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
    // A window maximised (or resized) after its rows came: the columns fill the new width.
    // (The viewport is compared as it was kept: the grid may be half destroyed when its children
    // send their last events.)
    if (event->type() == QEvent::Resize && watched == m_viewport && m_laidOut && !m_userResized &&
        m_grid->isVisible()) {
        auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            fitColumns();
    }
    if (watched == m_window && event->type() == QEvent::Hide)
        keepLayout();
    return QObject::eventFilter(watched, event);
}
