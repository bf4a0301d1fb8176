/*
 * Builds the customer book window from the catalogue spec "TfmCustlist": search boxes four to a
 * row, a sort row with an extra-field filter, a command bar, and a grid over
 * dataModule()->qry_cust through CustomerModel. statement() and countStatement() give the SQL
 * text. conditions() builds the where clause as like-tests from the filled boxes, and ordering()
 * turns the sort text into an order by clause, accepting only cust_table column names. Each
 * command opens the TfmCust window, deletes through customerstore, prints or exports, and then
 * searches or reopens so the grid shows the result. m_filling keeps the sort box from starting a
 * search while BitBtn7Click resets the controls.
 */
#include "customers/customer_list.h"

#include "catalogue/customer_list_catalogue.h"
#include "customers/customer_model.h"
#include "data/column_limits.h"
#include "data/customer_store.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "print/row_table.h"
#include "ui/address_lookup.h"
#include "ui/cp949.h"
#include "ui/key_navigation.h"
#include "ui/list_grid.h"
#include "ui/seams.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Both the first item of a relation box and a text that conditions() skips, so "전체" never turns
// into a filter.
const QString kAll = QStringLiteral("전체");

// ordering() is static and has no m_spec, so it reaches the same catalogue spec through here.
const CustomerListSpec &book()
{
    return catalogue::customerList(QStringLiteral("TfmCustlist"));
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    // Auto-default is off so that Enter pressed in a search box is not taken as a click on one of
    // these dialog buttons.
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

CustomerList::CustomerList(QWidget *parent) : ListFrame(parent), m_spec(book())
{
    setObjectName(m_spec.name);
    setWindowTitle(m_spec.caption);
    buildLayout();
    // Restored (or without a window manager to maximise it) it still opens at a usable size.
    resize(1000, 640);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void CustomerList::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(panel);
    top->setContentsMargins(4, 4, 4, 4);

    // Each control is registered under its name, which is how textOf and setTextOf find it later.
    // An editable combo box also gets key navigation on its inner line edit, which is where the
    // typing actually happens.
    auto register_ = [this](QWidget *w, const QString &name) {
        addControl(w, name);
        keys::installNavigation(w);
        if (auto *c = qobject_cast<QComboBox *>(w))
            keys::installNavigation(c->lineEdit());
    };
    // Editable with NoInsert: typed text is searched as it stands but is never added to the list.
    // The initial text is set as edit text, so it need not be one of the items.
    auto choiceBox = [&](const QStringList &items, const QString &initial) {
        auto *box = new QComboBox(panel);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        box->setEditText(initial);
        return box;
    };

    // The search boxes, rows of four, created in statement order (which is also their tab order).
    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(3);
    for (int i = 0; i < m_spec.searches.size(); ++i) {
        const CustomerSearchSpec &search = m_spec.searches.at(i);
        QWidget *input = nullptr;
        if (search.relationBox) {
            // Items are "전체", the spec's relations, then an empty entry. Both "전체" and the blank
            // entry leave the relation unfiltered.
            input = choiceBox(QStringList{kAll} + m_spec.relations + QStringList{QString()}, kAll);
        } else {
            input = new QLineEdit(panel);
            input->setMinimumWidth(110);
        }
        register_(input, search.control);
        // A search text longer than its column keeps could match nothing.
        cp949::applyByteLimit(input, limits::maxBytes(QStringLiteral("cust_table"), search.column));
        auto *label = new QLabel(search.label, panel);
        label->setBuddy(input);
        // Labels take the even grid columns and inputs the odd ones. For example, search 5 goes to
        // row 1, with its label in column 2 and its input in column 3.
        const int row = i / 4, col = (i % 4) * 2;
        boxes->addWidget(label, row, col);
        // The address box shares its cell with the address finder button, with the box taking the
        // stretch.
        if (search.column == QLatin1String("caddr")) {
            auto *line = new QHBoxLayout;
            line->setSpacing(2);
            line->addWidget(input, 1);
            auto *zip = new QToolButton(panel);
            zip->setObjectName(QStringLiteral("ZipFind"));
            zip->setText(QStringLiteral("주소찾기(&Z)"));
            zip->setAccessibleName(QStringLiteral("주소찾기"));
            // The button stays out of the tab order, but its &Z mnemonic still reaches it.
            zip->setFocusPolicy(Qt::NoFocus);
            connect(zip, &QToolButton::clicked, this, &CustomerList::zipClick);
            line->addWidget(zip);
            boxes->addLayout(line, row, col + 1);
        } else {
            boxes->addWidget(input, row, col + 1);
        }
    }

    // The ordering row: the sort box, then the extra field and its value.
    const int orderRow = int(m_spec.searches.size() + 3) / 4;
    auto *sortLabel = new QLabel(QStringLiteral("분류방법"), panel);
    QStringList sorts, extras;
    for (const CustomerChoiceSpec &c : m_spec.sorts)
        sorts << c.caption;
    for (const CustomerChoiceSpec &c : m_spec.extraFields)
        extras << c.caption;
    // The sort box comes from ListFrame and is not registered through register_, so its text is
    // read with sortText() rather than textOf.
    QComboBox *sort = sortBox(sorts, m_spec.firstSort, panel);
    keys::installNavigation(sort);
    keys::installNavigation(sort->lineEdit());
    sortLabel->setBuddy(sort);
    QComboBox *extraName = choiceBox(extras, m_spec.firstExtra);
    register_(extraName, QStringLiteral("fd_name"));
    auto *extraLabel = new QLabel(QStringLiteral("검색항목"), panel);
    extraLabel->setBuddy(extraName);
    auto *extraValue = new QLineEdit(panel);
    extraValue->setMinimumWidth(110);
    register_(extraValue, QStringLiteral("fd_value"));
    // The field name can change after the value is typed, so the value box takes the widest byte
    // limit among all the extra fields' columns.
    int longest = 0;
    for (const CustomerChoiceSpec &c : m_spec.extraFields)
        longest = qMax(longest, limits::maxBytes(QStringLiteral("cust_table"), c.column));
    cp949::applyByteLimit(extraValue, longest);
    auto *valueLabel = new QLabel(QStringLiteral("검색어"), panel);
    valueLabel->setBuddy(extraValue);
    boxes->addWidget(sortLabel, orderRow, 0);
    boxes->addWidget(sort, orderRow, 1);
    boxes->addWidget(extraLabel, orderRow, 2);
    boxes->addWidget(extraName, orderRow, 3);
    boxes->addWidget(valueLabel, orderRow, 4);
    boxes->addWidget(extraValue, orderRow, 5);
    // Only the input columns (1, 3, 5 and 7) stretch, so the labels keep their natural width.
    for (int col = 1; col < 8; col += 2)
        boxes->setColumnStretch(col, 1);
    top->addLayout(boxes, 1);

    QToolButton *find = searchButton(QStringLiteral("sb_find"), panel);
    connect(find, &QToolButton::clicked, this, &CustomerList::sb_findClick);
    top->addWidget(find, 0, Qt::AlignTop);

    QPushButton *add = button(QStringLiteral("등 록"), QStringLiteral("ApartA"), panel);
    QPushButton *edit = button(QStringLiteral("수 정"), QStringLiteral("ApartM"), panel);
    QPushButton *del = button(QStringLiteral("삭 제"), QStringLiteral("ApartD"), panel);
    QPushButton *print = button(QStringLiteral("출 력"), QStringLiteral("ApartP"), panel);
    QPushButton *exit = button(QStringLiteral("종 료"), QStringLiteral("ExitCont"), panel);
    QPushButton *excel = button(QStringLiteral("엑셀로 저장"), QStringLiteral("ExcelSave"), panel);
    // One bar under the search boxes: the commands, then the reset and relation buttons.
    auto *bar = new QHBoxLayout;
    bar->setSpacing(3);
    // The bar order differs from the creation order: the spreadsheet button comes before 종 료.
    for (QPushButton *b : {add, edit, del, print, excel, exit}) {
        b->setMinimumWidth(70);
        bar->addWidget(b);
    }
    bar->addSpacing(16);
    QPushButton *all = button(QStringLiteral("전체"), QStringLiteral("BitBtn7"), panel);
    QPushButton *every = button(QStringLiteral("모두"), QStringLiteral("BitBtn8"), panel);
    bar->addWidget(all);
    bar->addWidget(every);
    for (int i = 0; i < m_spec.relations.size(); ++i) {
        QPushButton *b = button(m_spec.relations.at(i), QStringLiteral("BitBtn%1").arg(i + 1), panel);
        const QString relation = m_spec.relations.at(i);
        // The relation is captured by value, so each button keeps its own text after the loop
        // variable is gone.
        connect(b, &QPushButton::clicked, this, [this, relation] { relationClick(relation); });
        bar->addWidget(b);
    }
    bar->addStretch(1);
    connect(add, &QPushButton::clicked, this, &CustomerList::ApartAClick);
    connect(edit, &QPushButton::clicked, this, &CustomerList::ApartMClick);
    connect(del, &QPushButton::clicked, this, &CustomerList::ApartDClick);
    connect(print, &QPushButton::clicked, this, &CustomerList::ApartPClick);
    connect(excel, &QPushButton::clicked, this, &CustomerList::ExcelSaveClick);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &CustomerList::BitBtn7Click);
    connect(every, &QPushButton::clicked, this, &CustomerList::BitBtn7Click);
    // Without this guard, the edit text that BitBtn7Click sets would start a second search before
    // its own one.
    connect(sort, &QComboBox::currentTextChanged, this, [this] {
        if (!m_filling)
            dbsortChange();
    });
    outer->addWidget(panel);
    outer->addLayout(bar);

    m_model = new CustomerModel(&dataModule()->qry_cust, m_spec.columns, this);
    // The grid's current row is the query's current row, which the customer window starts from.
    setUpGrid(m_model, &dataModule()->qry_cust, m_spec.caption, true);
    // Columns whose width is 0 or less keep the grid's default width.
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (m_model->column(i).width > 0)
            grid()->setColumnWidth(i, m_model->column(i).width);
    outer->addWidget(grid(), 1);
    outer->addWidget(gridHabits()->countLabel());
}

// ---- the statement ----

QString CustomerList::ordering(const QString &sortText)
{
    // A caption from the spec maps straight to that sort's column, without the checks below.
    for (const CustomerChoiceSpec &c : book().sorts)
        if (sortText == c.caption)
            return QStringLiteral(" order by ") + c.column;
    // A column name (a title click puts one here) or a list of them, each optionally asc or desc.
    // Anything else would break the statement, so it falls back to the newest-first order.
    static const QRegularExpression item(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(\\s+(asc|desc))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QStringList known = schema::columnNames(QStringLiteral("cust_table"));
    const QStringList parts = sortText.split(QLatin1Char(','));
    // An empty or blank sort text fails at once, and so does any comma-separated part that is not
    // one known column with an optional asc or desc. For example, "Cname desc,num" passes as it
    // stands, while "Cname desc nulls" gives the newest-first order.
    bool valid = !sortText.trimmed().isEmpty();
    for (const QString &part : parts) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch() || !known.contains(m.captured(1), Qt::CaseInsensitive)) {
            valid = false;
            break;
        }
    }
    if (valid)
        return QStringLiteral(" order by ") + sortText;
    return QStringLiteral(" order by num desc ");
}

QString CustomerList::conditions() const
{
    // Each test starts with " and ", and mid(4) cuts only " and", so " and caddr like …" becomes "
    // where  caddr like …".
    QString conditions;
    for (const CustomerSearchSpec &search : m_spec.searches) {
        const QString text = textOf(search.control);
        if (!text.isEmpty() && text != kAll)
            conditions += QStringLiteral(" and ") + search.column + QStringLiteral(" like ") +
                          dialect::likePattern(text, dialect::Match::Contains) + QStringLiteral("\n");
    }
    const QString extraName = textOf(QStringLiteral("fd_name"));
    const QString extraValue = textOf(QStringLiteral("fd_value"));
    // The extra filter applies only when both its name and its value are filled in. A typed name
    // that matches no caption adds nothing.
    if (!extraName.isEmpty() && !extraValue.isEmpty())
        for (const CustomerChoiceSpec &c : m_spec.extraFields)
            if (extraName == c.caption)
                conditions += QStringLiteral(" and ") + c.column + QStringLiteral("  like ") +
                              dialect::likePattern(extraValue, dialect::Match::Contains);
    if (!conditions.isEmpty())
        conditions = QStringLiteral(" where ") + conditions.mid(4);
    return conditions;
}

QString CustomerList::titleOrder(int column, bool descending) const
{
    // The field name, optionally followed by " desc", is a text that ordering() accepts as a
    // column list.
    return m_model->column(column).field + (descending ? QStringLiteral(" desc") : QString());
}

QString CustomerList::columnField(int column) const
{
    return m_model->column(column).field;
}

QString CustomerList::statement() const
{
    return QStringLiteral("select * from cust_table.db ") + conditions() + ordering(sortText());
}

QString CustomerList::countStatement() const
{
    // Uses the same where clause as statement(), without the order, so the count matches the rows
    // listed.
    return QStringLiteral("select count(*) cnt from cust_table.db ") + conditions();
}

void CustomerList::reloadRows()
{
    m_model->reload();
}

// ---- searching ----

void CustomerList::FormShow()
{
    // The grid's font first: the columns are fitted to the rows as they will show.
    QFont f = grid()->font();
    // Rows are made the font's height plus 6 pixels tall, so the 15-point text is not clipped.
    f.setPointSize(15);
    grid()->setFont(f);
    grid()->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    sb_findClick();
}

void CustomerList::sb_findClick()
{
    search();
}

void CustomerList::dbsortChange()
{
    sortChanged();
}

void CustomerList::BitBtn7Click()
{
    // Every box goes back to its start, and a single search runs at the end.
    m_filling = true;
    for (const CustomerSearchSpec &search : m_spec.searches)
        setTextOf(search.control, search.relationBox ? kAll : QString());
    setTextOf(QStringLiteral("fd_value"), QString());
    setTextOf(QStringLiteral("fd_name"), m_spec.firstExtra);
    sortBox()->setEditText(m_spec.firstSort);
    m_filling = false;
    sb_findClick();
}

void CustomerList::relationClick(const QString &relation)
{
    // Only the relation boxes change; any text already in the other boxes still narrows the
    // search.
    for (const CustomerSearchSpec &search : m_spec.searches)
        if (search.relationBox)
            setTextOf(search.control, relation);
    sb_findClick();
}

// Runs the last search again and stands on the customer numbered `locateNum` (first row when gone).
void CustomerList::reopenAt(const QString &locateNum)
{
    reopen([this, locateNum] { return m_model->rowOfNum(locateNum); });
}

// ---- commands ----

void CustomerList::ApartAClick()
{
    // The window is owned here and deleted on return. When the registry cannot create it, the
    // command does nothing.
    std::unique_ptr<QDialog> window(windows::create(QStringLiteral("TfmCust"), this));
    if (!window)
        return;
    window->setProperty("Mode", QStringLiteral("Append"));
    seams::modal().run(window.get());
    // Searches again after registering, with no customer number to stand on.
    reopenAt(QString());
}

void CustomerList::ApartMClick()
{
    // An empty list has no customer to edit.
    if (m_model->rowCount() == 0)
        return;
    std::unique_ptr<QDialog> window(windows::create(QStringLiteral("TfmCust"), this));
    if (!window)
        return;
    const int row = currentRow();
    // CustomerWindow::FormShow reads the fields from the query's current row, so the query must be
    // moved before the window runs.
    dataModule()->qry_cust.moveTo(row);
    window->setProperty("Mode", QStringLiteral("Edit"));
    window->setProperty("CustNum", m_model->numAt(row));
    seams::modal().run(window.get());
    // The window's navigator moves the same query, so this is the customer it showed last.
    reopenAt(window->property("CustNum").toString());
}

void CustomerList::ApartDClick()
{
    if (m_model->rowCount() == 0)
        return;
    // The number is read from the model before the query moves, since the model's rows do not
    // depend on the query's position.
    const QString num = m_model->numAt(currentRow());
    // The question names the customer, and Enter answers 아니요: a delete cannot be undone.
    const SqlQuery &row = dataModule()->qry_cust;
    // The query is moved so that fieldByName reads the name and phone of the row being deleted.
    dataModule()->qry_cust.moveTo(currentRow());
    QStringList who;
    for (const char *c : {"Cname", "Chandphone"})
        if (const QString v = row.fieldByName(QString::fromLatin1(c)).asString().trimmed(); !v.isEmpty())
            who << v;
    // The non-empty name and mobile phone are joined by a space, bracketed and put on their own
    // line above the question. With neither one filled in, the question stands alone.
    const QString name = who.isEmpty() ? QString() : QStringLiteral("[%1]\n").arg(who.join(QLatin1Char(' ')));
    if (!seams::dialogs().askDefaultNo(name + QStringLiteral("거래처 정보를 삭제 하시겠습니까?")))
        return;
    // Into the 휴지통, from where 환경설정 › 휴지통 puts it back.
    customerstore::remove(num.toLongLong(), seams::clock().today());
    sb_findClick();
}

void CustomerList::ApartPClick()
{
    // The row is kept before the preview, because reading the rows for print moves the query.
    const int row = currentRow();
    // The roster takes the rows this list shows, in its order, from the list's own query.
    const PrintRequest request = PrintRequest::ofRows(
        [](const QStringList &columns) { return TableRows::read(dataModule()->qry_cust, columns).values; }, false);
    sheets::preview(QStringLiteral("TCustListPrtSrc"), request, this);
    // Reading the rows walks the query; the grid's row is the current one again afterwards.
    if (m_model->rowCount() > 0)
        dataModule()->qry_cust.moveTo(row);
}

void CustomerList::zipClick()
{
    const std::optional<PostalAddress> picked = lookupAddress(this);
    if (!picked)
        return;
    // The picked address goes into the h_addr box, and focus moves there so the user can add to
    // it.
    setTextOf(QStringLiteral("h_addr"), picked->addr);
    control(QStringLiteral("h_addr"))->setFocus();
}

// The roster prints every column whole, and so does its spreadsheet.
void CustomerList::ExcelSaveClick()
{
    // Headers come from each column's field. Cells come from the model's shown text, and named
    // values are looked up by field.
    saveShownRows(
        exchange::Subject::Customers, windowTitle(), [this](int column) { return QStringList{columnField(column)}; },
        [this](int row, int column) { return m_model->text(row, column); },
        [this](int row, const QString &column) { return m_model->value(row, column); });
}
