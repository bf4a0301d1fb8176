#pragma once
#include <QList>

class QTableView;

namespace grids {
// A read-only list grid: whole-row single selection that stays visible without focus, a narrow
// indicator column and clickable titles.
void setUpReadOnly(QTableView *grid);
// The model columns the grid shows, left to right as the user sees them (moved titles followed,
// hidden columns left out).
QList<int> shownColumns(const QTableView *grid);
} // namespace grids
