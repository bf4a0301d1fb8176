/*
 * Sets up list grids so that rows can be picked but not edited, and reports which model columns a
 * grid shows, in the order they appear on screen.
 */
#include "ui/read_only_grid.h"

#include <QHeaderView>
#include <QTableView>

namespace grids {

void setUpReadOnly(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A fixed 14-pixel vertical header keeps the row indicator narrow however many rows there are.
    grid->verticalHeader()->setFixedWidth(14);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    QPalette pal = grid->palette();
    // The active highlight colours are copied into the inactive group, so the selected row looks
    // the same after the grid loses focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    grid->setPalette(pal);
}

QList<int> shownColumns(const QTableView *grid)
{
    QList<int> columns;
    const QHeaderView *header = grid->horizontalHeader();
    // The loop walks visual positions and maps each to its model column, so a dragged column is
    // reported where it shows: model column 3 dragged to the front gives 3, 0, 1, 2. The -1 that
    // logicalIndex can return is skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !grid->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

} // namespace grids
