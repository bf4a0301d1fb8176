#pragma once
// The grid's view of the shared list query: the window's columns, read row by row as the grid
// scrolls (256 rows at a time), with the calculated columns (address, floors, contact, row number).

#include "catalogue/list_catalogue.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QHash>

class SqlQuery;

class ListingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListingModel(SqlQuery *query, QList<ListColumnSpec> columns, QObject *parent = nullptr);

    // The query was (re)opened or closed: start again from its first rows.
    void reload();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Rows of these states draw their text in the given colour, over the columns' own colours.
    void setStateColors(const QHash<QString, QColor> &colors) { m_stateColors = colors; }
    // Rows whose date `column` falls from `today` to `days` days after it are marked; the calculated
    // column "days_left" shows the days from `today` to that date (negative once it has passed).
    void setDue(const QString &column, int days, const QDate &today);
    bool isDue(int row) const;
    // The colour of a row's state; invalid when the row keeps the normal colours.
    QColor rowColor(int row) const;

    const ListColumnSpec &column(int i) const { return m_columns.at(i); }
    // The text a cell shows (calculated columns included).
    QString text(int row, int column) const;
    qint64 idSeqAt(int row) const;
    // The stored columns a column of the grid stands for: its own field, the parts of a calculated
    // one (the address, the floors, the owner's phones), none for a row number or the days left.
    static QStringList storedColumnsOf(const QString &field);
    // The text of any field the list statement selects (any case) in a row; empty when it selects none.
    QString fieldText(int row, const QString &field) const;
    // The row whose Id_seq is `id`, fetching as needed; -1 when none.
    int rowOf(qint64 id);

    static constexpr int kBatch = 256;

private:
    SqlQuery *m_query;
    QList<ListColumnSpec> m_columns;
    QList<int> m_fieldIndex; // per column: the query field, -1 for a calculated column
    QHash<QString, QColor> m_stateColors;
    int m_stateField = -1;
    QString m_dueColumn;
    int m_dueDays = 0;
    QDate m_today;
    // Query field positions by lower-case name, taken once per opening: asking the query for a
    // position copies its whole current row.
    QHash<QString, int> m_fieldsByName;
    int fieldNamed(const QString &name) const { return m_fieldsByName.value(name, -1); }
    int m_fetched = 0;
    bool m_atEnd = true;
};
