/*
 * Presents the shared list query to a Qt grid as a read-only table that loads rows lazily in
 * batches of kBatch and reads each cell by moving the query to that row. reload maps each
 * catalogue column to a query field by lowercased name. text then either reads that field or
 * builds a derived column from several fields. data adds display formatting, tooltips, alignment,
 * colours and due-date highlighting on top of text, rowColor and isDue. Every read that moves the
 * query puts it back through KeepCurrentRow.
 */
#include "browse/listing_model.h"

#include "browse/due_dates.h"
#include "data/request_match.h"
#include "data/sql_query.h"
#include "data/units.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace {

// Reading rows for the grid must not move the query's current row: the entry window's navigator
// and the list print start from the row the list stands on, whatever the grid painted meanwhile.
class KeepCurrentRow {
public:
    // The row is taken when the guard is built, so the guard must be created before the first
    // moveTo in a scope.
    explicit KeepCurrentRow(SqlQuery *query) : m_query(query), m_row(query->recNo()) {}
    ~KeepCurrentRow()
    {
        // A negative saved row is never restored, and nothing moves when the query is already back
        // on its row.
        if (m_row >= 0 && m_query->recNo() != m_row)
            m_query->moveTo(m_row);
    }

private:
    SqlQuery *m_query;
    int m_row;
};

} // namespace

ListingModel::ListingModel(SqlQuery *query, QList<ListColumnSpec> columns, QObject *parent)
    : QAbstractTableModel(parent), m_query(query), m_columns(std::move(columns))
{
}

void ListingModel::reload()
{
    // The reset brackets every change to the row count and the field maps, so attached views drop
    // their old indexes before the maps change.
    beginResetModel();
    m_fetched = 0;
    // A closed query counts as already at its end, so it shows no rows and nothing is ever fetched
    // for it.
    m_atEnd = !m_query->isOpen();
    m_fieldIndex.clear();
    m_fieldsByName.clear();
    const QSqlRecord fields = m_query->isOpen() ? m_query->record() : QSqlRecord();
    for (int i = 0; i < fields.count(); ++i) {
        const QString name = fields.fieldName(i).toLower();
        if (!m_fieldsByName.contains(name)) // the first of a repeated name wins
            m_fieldsByName.insert(name, i);
    }
    // m_fieldIndex runs parallel to m_columns. A column whose name matches no query field, such as
    // addr_list, gets a negative index and is built in text instead.
    for (const ListColumnSpec &c : m_columns)
        m_fieldIndex << fieldNamed(c.field.toLower());
    m_stateField = fieldNamed(QStringLiteral("obj_state"));
    if (!m_atEnd) {
        // The first batch, so the grid shows rows at once; the query stays on its first row.
        KeepCurrentRow keep(m_query);
        while (m_fetched < kBatch && m_query->hasRow(m_fetched))
            ++m_fetched;
        // A first batch shorter than kBatch means the result is exhausted. A result of exactly
        // kBatch rows stays open until the next fetchMore finds nothing.
        m_atEnd = m_fetched < kBatch;
    }
    endResetModel();
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_fetched;
}

int ListingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

bool ListingModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void ListingModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    KeepCurrentRow keep(m_query);
    int more = 0;
    // Probes with hasRow past the rows already shown, up to one batch.
    while (more < kBatch && m_query->hasRow(m_fetched + more))
        ++more;
    if (more < kBatch)
        m_atEnd = true;
    // With no new rows, m_atEnd is already set, and no insert is signalled over an empty range.
    if (more == 0)
        return;
    beginInsertRows(QModelIndex(), m_fetched, m_fetched + more - 1);
    m_fetched += more;
    endInsertRows();
}

static QString numberText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles below 1e15 print without a fraction, e.g. 185000.0 gives "185000". Others
        // keep up to 12 significant digits, e.g. 2.5 gives "2.5".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 12);
    }
    return v.toString();
}

QString ListingModel::text(int row, int column) const
{
    if (row < 0 || row >= m_fetched || column < 0 || column >= m_columns.size())
        return QString();
    KeepCurrentRow keep(m_query);
    // A row the query cannot reach shows as an empty cell.
    if (!m_query->moveTo(row))
        return QString();
    const int idx = m_fieldIndex.at(column);
    if (idx >= 0)
        return numberText(m_query->value(idx));
    auto field = [this](const char *name) {
        const int i = fieldNamed(QString::fromLatin1(name));
        return i < 0 ? QString() : numberText(m_query->value(i));
    };
    const QString f = m_columns.at(column).field.toLower();
    // The address is its four parts joined by single spaces. A missing part is empty, but its
    // spaces remain.
    if (f == QLatin1String("addr_list"))
        return field("add_city") + QLatin1Char(' ') + field("add_district") + QLatin1Char(' ') + field("add_town") +
               QLatin1Char(' ') + field("addr_number");
    // Floors read as floor over top floor, e.g. "3/15".
    if (f == QLatin1String("layer_sum"))
        return field("bld_layer") + QLatin1Char('/') + field("bld_hi_layer");
    if (f == QLatin1String("phones")) {
        // Shows the first non-empty number in this order, or nothing when all three are empty.
        for (const char *c : {"sales_cnum", "sales_pnum", "sales_onum"}) {
            const QString v = field(c);
            if (!v.isEmpty())
                return v;
        }
        return QString();
    }
    if (f == QLatin1String("cnt_c"))
        return QString::number(row + 1);
    // Days left is filled only after setDue named a due column; otherwise the cell stays empty.
    if (f == QLatin1String("days_left") && !m_dueColumn.isEmpty()) {
        const int i = fieldNamed(m_dueColumn.toLower());
        const std::optional<int> days =
            i < 0 ? std::nullopt : duedates::daysLeft(numberText(m_query->value(i)), m_today);
        return days ? QString::number(*days) : QString();
    }
    return QString();
}

// Maps a grid column to the stored columns it is built from. Computed columns have none, and any
// other name comes back exactly as given.
QStringList ListingModel::storedColumnsOf(const QString &field)
{
    const QString f = field.toLower();
    if (f == QLatin1String("addr_list"))
        return {QStringLiteral("Add_city"), QStringLiteral("Add_district"), QStringLiteral("Add_town"),
                QStringLiteral("Addr_number")};
    if (f == QLatin1String("layer_sum"))
        return {QStringLiteral("Bld_layer"), QStringLiteral("Bld_hi_layer")};
    if (f == QLatin1String("phones"))
        return {QStringLiteral("Sales_cnum"), QStringLiteral("Sales_pnum"), QStringLiteral("Sales_onum")};
    if (f == QLatin1String("cnt_c") || f == QLatin1String("days_left") || f == requestmatch::kMissColumn)
        return {};
    return {field};
}

QString ListingModel::fieldText(int row, const QString &field) const
{
    KeepCurrentRow keep(m_query);
    const int i = fieldNamed(field.toLower());
    if (i < 0 || row < 0 || row >= m_fetched || !m_query->moveTo(row))
        return QString();
    return numberText(m_query->value(i));
}

qint64 ListingModel::idSeqAt(int row) const
{
    KeepCurrentRow keep(m_query);
    const int idField = fieldNamed(QStringLiteral("id_seq"));
    if (idField < 0 || !m_query->moveTo(row))
        return 0;
    return SqlField(m_query->value(idField)).asInteger();
}

// Loads further batches as the scan needs them and checks rows one by one. It returns -1 only
// after every row is loaded and none carries the id.
int ListingModel::rowOf(qint64 id)
{
    for (int row = 0;; ++row) {
        while (row >= m_fetched && canFetchMore(QModelIndex()))
            fetchMore(QModelIndex());
        if (row >= m_fetched)
            return -1;
        if (idSeqAt(row) == id)
            return row;
    }
}

QColor ListingModel::rowColor(int row) const
{
    KeepCurrentRow keep(m_query);
    // An invalid colour tells data to fall back to the column's own colour. A state with no entry
    // in m_stateColors also yields one.
    if (m_stateColors.isEmpty() || m_stateField < 0 || row < 0 || row >= m_fetched || !m_query->moveTo(row))
        return QColor();
    return m_stateColors.value(m_query->value(m_stateField).toString());
}

void ListingModel::setDue(const QString &column, int days, const QDate &today)
{
    m_dueColumn = column;
    m_dueDays = days;
    m_today = today;
}

bool ListingModel::isDue(int row) const
{
    if (m_dueColumn.isEmpty() || row < 0 || row >= m_fetched)
        return false;
    KeepCurrentRow keep(m_query);
    const int i = fieldNamed(m_dueColumn.toLower());
    if (i < 0 || !m_query->moveTo(row))
        return false;
    const std::optional<int> days = duedates::daysLeft(numberText(m_query->value(i)), m_today);
    // A row is due when its days left fall in 0..m_dueDays. With m_dueDays 7, 3 days is due, while
    // 8 days or -1 (already past) is not.
    return days && *days >= 0 && *days <= m_dueDays;
}

QVariant ListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const ListColumnSpec &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Amounts read with their thousands grouped ("185,000").
        if (units::isAmountColumn(c.field))
            return units::amountInGrid(text(index.row(), index.column()));
        return text(index.row(), index.column());
    case Qt::ToolTipRole:
        // Areas are kept in 평; the square metres show on the cell.
        if (units::isAreaColumn(c.field)) {
            const QString metres = units::squareMetreTextOf(text(index.row(), index.column()));
            return metres.isEmpty() ? QVariant() : QVariant(metres);
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if (c.align == QLatin1String("center"))
            return int(Qt::AlignCenter);
        if (c.align == QLatin1String("right"))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The row's state colour takes precedence over the column's colour.
        if (const QColor row = rowColor(index.row()); row.isValid())
            return QBrush(row);
        if (c.color == QLatin1String("red"))
            return QBrush(Qt::red);
        if (c.color == QLatin1String("highlight"))
            return QBrush(QGuiApplication::palette().color(QPalette::Highlight));
        return QVariant();
    case Qt::BackgroundRole:
        // Listings falling due soon stand out from the rest.
        return isDue(index.row()) ? QVariant(QBrush(QColor(0xff, 0xe0, 0xb2))) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header shows blank row labels.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return QString();
        return QVariant();
    }
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    const ListColumnSpec &c = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return c.title;
    if (role == Qt::TextAlignmentRole && c.titleAlign == QLatin1String("center"))
        return int(Qt::AlignCenter);
    if (role == Qt::ForegroundRole && c.color == QLatin1String("red"))
        return QBrush(Qt::red);
    if (role == Qt::ForegroundRole && c.color == QLatin1String("highlight"))
        return QBrush(QGuiApplication::palette().color(QPalette::Highlight));
    return QVariant();
}
