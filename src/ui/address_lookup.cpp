/*
 * Shows the results of the data module's zip query in a grid and lets the user pick a row. A name
 * typed into the field reopens qry_zip with it as P_DONG. ZipRowsModel copies the code and address
 * of every row, and moving the grid's current row moves the query, so the query's position is the
 * pick. okClick reads the picked row's fields into a PostalAddress and accepts. lookupAddress
 * creates the dialog by name, runs it modally and returns that address, or nothing when the dialog
 * is cancelled.
 */
#include "ui/address_lookup.h"

#include "data/data_module.h"
#include "ui/fonts.h"
#include "ui/list_grid.h"
#include "ui/read_only_grid.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// Six digits after trimming are split three and three, so 123456 becomes 123-456; any other text
// is returned trimmed but otherwise as stored.
QString postalCodeText(const QString &stored)
{
    const QString code = stored.trimmed();
    if (code.size() == 6 && std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
        return code.left(3) + QLatin1Char('-') + code.mid(3);
    return code;
}

// The postal code and address of every row of qry_zip, read when the query is (re)opened. Reading
// puts the query back on its current row: that row is the pick.
class ZipRowsModel : public QAbstractTableModel {
public:
    // The model reads the query through this pointer on each reload and does not delete it.
    explicit ZipRowsModel(SqlQuery *query, QObject *parent) : QAbstractTableModel(parent), m_query(query) {}

    void reload()
    {
        beginResetModel();
        m_rows.clear();
        if (m_query->isOpen()) {
            const int zip = m_query->fieldIndex(QStringLiteral("ZIPCODE"));
            const int addr = m_query->fieldIndex(QStringLiteral("ADDR"));
            // Walking the rows moves the query, so its row is saved first and restored afterwards;
            // a query with no current row is put on its first row.
            const int at = m_query->recNo();
            // The walk ends when moveTo fails past the last row, so an empty result gives no rows.
            for (int row = 0; m_query->moveTo(row); ++row)
                m_rows.append({postalCodeText(SqlField(m_query->value(zip)).asString()),
                               SqlField(m_query->value(addr)).asString()});
            if (at >= 0)
                m_query->moveTo(at);
            else
                m_query->first();
        }
        endResetModel();
    }

    // Both counts are zero for a valid parent, which keeps the model a flat table.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return index.column() == 0 ? m_rows.at(index.row()).first : m_rows.at(index.row()).second;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        // Vertical headers are empty strings, so the rows show no numbers.
        if (orientation == Qt::Vertical)
            return QString();
        return section == 0 ? QStringLiteral("우편번호") : QStringLiteral("주소");
    }

private:
    SqlQuery *m_query;
    QList<QPair<QString, QString>> m_rows;
};

namespace {

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Enter belongs to the 동 name (search) and to the grid (pick), never to a default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

AddressLookup::AddressLookup(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TfmZip"));
    setWindowTitle(QStringLiteral("주소조회"));
    QFont f = fonts::font(QStringLiteral("굴림체"), 10);
    f.setPixelSize(13);
    setFont(f);
    resize(415, 260);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("동  명"), this);
    m_umd = new QLineEdit(this);
    m_umd->setObjectName(QStringLiteral("umd"));
    label->setBuddy(m_umd);
    QPushButton *search = button(QStringLiteral("조회(&F)"), QStringLiteral("SearchBtn"), this);
    top->addWidget(label);
    top->addWidget(m_umd, 1);
    top->addWidget(search);
    outer->addLayout(top);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("주소조회"));
    m_model = new ZipRowsModel(&dataModule()->qry_zip, this);
    m_grid->setModel(m_model);
    grids::setUpReadOnly(m_grid);
    // As designed: a narrow code and a wide address, together within the window.
    m_grid->setColumnWidth(0, 64);
    m_grid->setColumnWidth(1, 300);
    m_grid->installEventFilter(this);
    outer->addWidget(m_grid, 1);
    // The grid's current row is the query's: the pick.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex &current) {
        if (current.isValid())
            dataModule()->qry_zip.moveTo(current.row());
    });
    connect(m_grid, &QTableView::doubleClicked, this, &AddressLookup::okClick);
    m_habits = new ListGrid(this, m_grid, objectName());
    m_habits->setRoomy([](int column) { return column == 1; });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_habits->countLabel());
    bottom->addStretch(1);
    QPushButton *ok = button(QStringLiteral("확인(&O)"), QStringLiteral("OKBtn"), this);
    QPushButton *cancel = button(QStringLiteral("취소(&C)"), QStringLiteral("CancelBtn"), this);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    outer->addLayout(bottom);

    connect(search, &QPushButton::clicked, this, &AddressLookup::searchClick);
    connect(m_umd, &QLineEdit::returnPressed, this, &AddressLookup::searchClick);
    connect(ok, &QPushButton::clicked, this, &AddressLookup::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The directory query outlives the window: the previous result (and pick) shows until a new search.
    showRows();
}

void AddressLookup::showRows()
{
    m_model->reload();
    const SqlQuery &q = dataModule()->qry_zip;
    // A closed query gives -1, and a row beyond the model is ignored, so in both cases nothing is
    // selected.
    const int row = q.isOpen() ? q.recNo() : -1;
    if (row >= 0 && row < m_model->rowCount()) {
        m_grid->setCurrentIndex(m_model->index(row, 0));
        m_grid->selectRow(row);
    }
    m_habits->setRowCount(m_model->rowCount());
    m_habits->rowsLoaded();
}

void AddressLookup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_habits->rowsLoaded();
    // Focus goes to the name field so the user can type a search at once.
    m_umd->setFocus();
}

void AddressLookup::searchClick()
{
    SqlQuery &q = dataModule()->qry_zip;
    // The query is closed before its parameter is set, and then reopened with the typed text.
    q.close();
    q.setText(QStringLiteral("P_DONG"), m_umd->text());
    try {
        q.open();
    } catch (...) {
        // The model is reloaded before the error is rethrown, so the grid matches the query as it
        // stands after the failed open.
        m_model->reload();
        throw;
    }
    showRows();
    m_grid->setFocus();
}

void AddressLookup::okClick()
{
    const SqlQuery &q = dataModule()->qry_zip;
    // With no open query or no current row there is nothing to pick, so the dialog is rejected as
    // if cancelled.
    if (!q.isOpen() || q.recNo() < 0) {
        reject();
        return;
    }
    auto field = [&q](const char *name) { return q.fieldByName(QString::fromLatin1(name)).asString(); };
    m_chosen = PostalAddress{field("ZIPCODE"), field("SIDO"), field("GUGUN"), field("DONG"),
                             field("BUNJI"),   field("GITA"), field("ADDR")};
    accept();
}

std::optional<PostalAddress> lookupAddress(QWidget *parent)
{
    std::unique_ptr<QDialog> window(windows::create(QStringLiteral("TfmZip"), parent));
    auto *zip = qobject_cast<AddressLookup *>(window.get());
    // A cancelled dialog, or a registry entry that is not an AddressLookup, gives nullopt.
    if (!zip || seams::modal().run(zip) != QDialog::Accepted)
        return std::nullopt;
    return zip->chosen();
}

bool AddressLookup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid picks the current row just as OK does, and the key is consumed so the
        // grid does not handle it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerAddressLookup()
{
    // lookupAddress creates the dialog by this name.
    windows::registerWindow(QStringLiteral("TfmZip"),
                            [](QWidget *parent) -> QDialog * { return new AddressLookup(parent); });
}
