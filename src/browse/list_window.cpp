/*
 * A listing list window built from a ListWindowSpec. The constructor lays out the command buttons,
 * the sort box and the filters in spec order, then puts a grid over the data module's shared
 * qry_mamul through a ListingModel; ListFrame does the searching, sorting and counting.
 * statement() and countStatement() come from ListStatement, or from matchlist when the spec names
 * a match, and read control texts through textOf(). Commands open entry, match or print windows
 * modally, then reopen the query on the row to show. A match list borrows qry_mamul from the list
 * under it on first show and gives the statement and row back on done() or destruction.
 */
#include "browse/list_window.h"
#include "ui/office_ui.h"

#include "browse/all_list_window.h"
#include "browse/due_dates.h"
#include "browse/list_statement.h"
#include "browse/listing_model.h"
#include "browse/match_list.h"
#include "data/column_limits.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "data/request_match.h"
#include "data/units.h"
#include "exchange/export.h"
#include "listings/entry_window.h"
#include "print/list_print.h"
#include "print/list_print_catalogue.h"
#include "ui/cp949.h"
#include "ui/date_edit.h"
#include "ui/fonts.h"
#include "ui/input_text.h"
#include "ui/key_navigation.h"
#include "ui/list_grid.h"
#include "ui/read_only_grid.h"
#include "ui/seams.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Narrows two margins for the grid and its header; every other metric comes from the base style.
class TightGridStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_HeaderMargin)
            return 1;
        if (metric == PM_FocusFrameHMargin)
            return 0; // cell text keeps one pixel on each side
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// The layout is built before the resize and the maximized state, so the window opens maximized
// with every control in place.
ListWindow::ListWindow(const ListWindowSpec &spec, QWidget *parent) : ListFrame(parent), m_spec(spec)
{
    setObjectName(spec.name);
    setWindowTitle(spec.caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    buildLayout();
    resize(800, 600);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// ---- layout ----

QComboBox *ListWindow::combo(const QString &name, const QStringList &items, const QString &initial, QWidget *parent)
{
    // Editable, but NoInsert keeps typed text out of the item list. addControl registers it under
    // its name, for control() and textOf().
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setEditText(initial);
    c->setMinimumContentsLength(6);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    keys::installNavigation(c);
    addControl(c, name);
    return c;
}

QLineEdit *ListWindow::edit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    addControl(e, name);
    e->setMinimumWidth(50);
    // Numeric key filtering only when the spec lists the control as numeric and not as free-keyed;
    // other edits get the navigation keys.
    if (m_spec.numericControls.contains(name) && !m_spec.freeKeyControls.contains(name))
        keys::installNumericFilter(e);
    else
        keys::installNavigation(e);
    return e;
}

QLineEdit *ListWindow::dateEdit(const QString &name, QWidget *parent)
{
    // No key filter is added here. Its dates are checked all together by DateEdit::checkAll before
    // a search.
    auto *e = new DateEdit(parent);
    addControl(e, name);
    e->setMinimumWidth(90);
    return e;
}

// One filter's cell: an optional label, then the controls its type calls for, with the label's
// buddy set to the first control. Ranges get two edits joined by "~", dateRange two date edits,
// person a column box plus a text edit, listed, address and state types a combo, and anything else
// one edit.
QWidget *ListWindow::buildFilter(const FilterSpec &f, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    QLabel *label = nullptr;
    if (!f.label.isEmpty()) {
        label = new QLabel(f.label, cell);
        label->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: bold;"));
        row->addWidget(label);
    }
    QWidget *first = nullptr;
    const QString &t = f.type;
    if (t == QLatin1String("range") || t == QLatin1String("textRange")) {
        first = edit(f.control, cell);
        row->addWidget(first);
        row->addWidget(new QLabel(QStringLiteral("~"), cell));
        QLineEdit *second = edit(f.control2, cell);
        second->setAccessibleName(f.label + QStringLiteral(" 까지"));
        row->addWidget(second);
        if (!f.unit.isEmpty())
            row->addWidget(new QLabel(f.unit, cell));
        // Amount bounds take "18억 5천" and "185,000", area bounds square metres too.
        const QString extra = units::isAmountColumn(f.column) ? QString::fromUtf16(keys::kAmountCharacters)
                              : units::isAreaColumn(f.column) ? QString::fromUtf16(keys::kAreaCharacters)
                                                              : QString();
        // Only numeric ranges take the unit characters; a textRange bound stays plain.
        if (!extra.isEmpty() && t == QLatin1String("range")) {
            keys::allowInNumeric(first, extra);
            keys::allowInNumeric(second, extra);
        }
    } else if (t == QLatin1String("dateRange")) {
        first = dateEdit(f.control, cell);
        row->addWidget(first);
        row->addWidget(new QLabel(QStringLiteral("~"), cell));
        QLineEdit *second = dateEdit(f.control2, cell);
        second->setAccessibleName(f.label + QStringLiteral(" 까지"));
        row->addWidget(second);
    } else if (t == QLatin1String("person")) {
        first = combo(f.control, catalogue::filterList(f.list),
                      f.initial.isEmpty() ? QStringLiteral("의뢰인성명") : f.initial, cell);
        row->addWidget(first);
        QLineEdit *value = edit(f.control2, cell);
        value->setAccessibleName(QStringLiteral("찾을 내용"));
        // As long as the longest of the columns it can search keeps.
        int longest = 0;
        for (const QString &column : ListStatement::personColumns())
            longest = qMax(longest, limits::maxBytes(QStringLiteral("mamul_table"), column));
        cp949::applyByteLimit(value, longest);
        value->setMinimumWidth(90);
        row->addWidget(value);
    } else if (!f.list.isEmpty() || t == QLatin1String("city") || t == QLatin1String("district") ||
               t == QLatin1String("town") || t == QLatin1String("state") || t == QLatin1String("stateAlways")) {
        first = combo(f.control, catalogue::filterList(f.list), f.initial, cell);
        row->addWidget(first, 1);
    } else {
        first = edit(f.control, cell);
        if (!f.initial.isEmpty())
            static_cast<QLineEdit *>(first)->setText(f.initial);
        row->addWidget(first, 1);
    }
    // A typed filter is held to what its column keeps: a longer text could match nothing.
    const bool typed = t != QLatin1String("range") && t != QLatin1String("textRange") &&
                       t != QLatin1String("dateRange") && t != QLatin1String("person");
    if (typed)
        cp949::applyByteLimit(first, limits::maxBytes(QStringLiteral("mamul_table"), f.column));
    if (label)
        label->setBuddy(first);
    return cell;
}

void ListWindow::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FilterPanel"));
    auto *top = new QHBoxLayout(panel);
    top->setContentsMargins(0, 0, 0, 0);

    // The command block: six buttons, then the sort box.
    auto *commands = new QGridLayout;
    commands->setSpacing(3);
    // Every command button: fixed 77×40, bold, and never the default button, so Enter stays with
    // the filters and the grid.
    auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedSize(77, 40);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        return b;
    };
    // The model's six buttons in two rows, unless the window places (and names) its own.
    static const QHash<QString, QString> known = {
        {QStringLiteral("ApartA"), QStringLiteral("등 록")},   {QStringLiteral("ApartM"), QStringLiteral("수 정")},
        {QStringLiteral("ApartP"), QStringLiteral("출 력")},   {QStringLiteral("ApartD"), QStringLiteral("삭 제")},
        {QStringLiteral("ExitCont"), QStringLiteral("종 료")}, {QStringLiteral("BitBtn1"), QStringLiteral("전 체")},
    };
    const QList<QStringList> rows =
        m_spec.commandRows.isEmpty()
            ? QList<QStringList>{{QStringLiteral("ApartA"), QStringLiteral("ApartM"), QStringLiteral("ApartP")},
                                 {QStringLiteral("ApartD"), QStringLiteral("ExitCont"), QStringLiteral("BitBtn1")}}
            : m_spec.commandRows;
    QHash<QString, QPushButton *> buttons;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &names = rows.at(r);
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            // The spec's caption wins, then the known caption. A name found in neither gets an
            // empty caption.
            QPushButton *b = button(m_spec.commandCaptions.value(name, known.value(name)), name);
            buttons.insert(name, b);
            if (names.size() == 1) {
                // A button alone on its row spans the block.
                b->setFixedWidth(77 * 3 + 6);
                commands->addWidget(b, r, 0, 1, 3);
            } else {
                commands->addWidget(b, r, i);
            }
        }
    }
    // A button missing from the spec's rows is null here, so each connect below checks first.
    QPushButton *add = buttons.value(QStringLiteral("ApartA"));
    QPushButton *modify = buttons.value(QStringLiteral("ApartM"));
    QPushButton *print = buttons.value(QStringLiteral("ApartP"));
    QPushButton *del = buttons.value(QStringLiteral("ApartD"));
    QPushButton *exit = buttons.value(QStringLiteral("ExitCont"));
    QPushButton *all = buttons.value(QStringLiteral("BitBtn1"));
    auto *sortLabel = new QLabel(QStringLiteral("분류방법"), this);
    sortLabel->setObjectName(QStringLiteral("Label21"));
    QComboBox *sort = sortBox(m_spec.sortItems, ListStatement::kNoSort, this);
    sortLabel->setBuddy(sort);
    // Where the sort box resets the address, a click on it or on its label already does.
    if (m_spec.sortBoxResetsAddress) {
        // A press on the box, on its text field or on its label clears the address filters before
        // any choice is made.
        inputs::onPress(sort, [this] { Add_cityChange(); });
        inputs::onPress(sort->lineEdit(), [this] { Add_cityChange(); });
        inputs::onPress(sortLabel, [this] { Add_cityChange(); });
    }
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(sortLabel);
    sortRow->addWidget(sort, 1);
    QPushButton *excel = button(QStringLiteral("엑셀로 저장"), QStringLiteral("ExcelSave"));
    excel->setFixedWidth(77 * 3 + 6);
    excel->setFixedHeight(26);
    // The Excel button goes on the row after the command rows, and the sort row on the row after
    // that.
    commands->addWidget(excel, int(rows.size()), 0, 1, 3);
    connect(excel, &QPushButton::clicked, this, &ListWindow::ExcelSaveClick);
    commands->addLayout(sortRow, int(rows.size()) + 1, 0, 1, 3);
    top->addLayout(commands);
    if (add)
        connect(add, &QPushButton::clicked, this, &ListWindow::ApartAClick);
    if (modify)
        connect(modify, &QPushButton::clicked, this, &ListWindow::ApartMClick);
    if (print)
        connect(print, &QPushButton::clicked, this, &ListWindow::ApartPClick);
    if (del)
        connect(del, &QPushButton::clicked, this, &ListWindow::ApartDClick);
    if (exit)
        connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    if (all)
        connect(all, &QPushButton::clicked, this, &ListWindow::BitBtn1Click);
    if (QPushButton *match = buttons.value(QStringLiteral("MatchButton")))
        connect(match, &QPushButton::clicked, this, &ListWindow::MatchClick);
    // activated fires only on a user's choice, not when the window sets the text.
    connect(sort, &QComboBox::activated, this, [this] { dbsortChange(); });

    // The filters, in statement order; the three address boxes share one cell.
    auto *filters = new QGridLayout;
    filters->setHorizontalSpacing(10);
    filters->setVerticalSpacing(3);
    int at = 0;
    QHBoxLayout *address = nullptr;
    // A window that gives every filter its panel row is laid out by those rows.
    const bool byRows =
        std::all_of(m_spec.filters.begin(), m_spec.filters.end(), [](const FilterSpec &f) { return f.row > 0; });
    QHash<int, int> usedInRow;
    for (const FilterSpec &f : m_spec.filters) {
        // A district or town box that comes after a city joins the city's cell. If no city came
        // first, it gets a cell of its own.
        if (f.type == QLatin1String("district") || f.type == QLatin1String("town")) {
            if (address) {
                QComboBox *c = combo(f.control, {}, f.initial, this);
                // These boxes stand beside the province box under its one label; name them for
                // screen readers.
                c->setAccessibleName(f.type == QLatin1String("district") ? QStringLiteral("시/군/구")
                                                                         : QStringLiteral("읍/면/동"));
                address->addWidget(c, 1);
                continue;
            }
        }
        QWidget *cell = buildFilter(f, this);
        if (byRows) {
            const bool wide = f.type == QLatin1String("city") || f.type == QLatin1String("person");
            int &column = usedInRow[f.row];
            // Columns are counted per panel row. City and person cells span two columns; the
            // spec's rows count from 1.
            filters->addWidget(cell, f.row - 1, column, 1, wide ? 2 : 1);
            column += wide ? 2 : 1;
            if (f.type == QLatin1String("city"))
                address = static_cast<QHBoxLayout *>(cell->layout());
            continue;
        }
        if (f.type == QLatin1String("city")) {
            address = static_cast<QHBoxLayout *>(cell->layout());
            filters->addWidget(cell, 0, 0, 1, 2);
            at = 2;
            continue;
        }
        // Otherwise four cells per row, with the city fixed at row 0, columns 0–1. The next filter
        // at 2 lands in row 0, column 2, then column 3, and at 4 it wraps to row 1, column 0.
        const int perRow = 4;
        filters->addWidget(cell, at / perRow, at % perRow, 1, f.type == QLatin1String("person") ? 2 : 1);
        at += f.type == QLatin1String("person") ? 2 : 1;
    }
    QToolButton *search = searchButton(QStringLiteral("SpeedButton1"), this);
    connect(search, &QToolButton::clicked, this, &ListWindow::SpeedButton1Click);
    top->addLayout(filters, 1);
    top->addWidget(search, 0, Qt::AlignTop);
    // A list of matches has its one statement: nothing to search for or sort by.
    if (!m_spec.match.isEmpty()) {
        search->hide();
        sortLabel->hide();
        sort->hide();
    }
    outer->addWidget(panel);
    if (!m_spec.match.isEmpty()) {
        // What the matches are matched against, above them.
        auto *summary = new QLabel(this);
        summary->setObjectName(QStringLiteral("MatchSummary"));
        summary->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: bold;"));
        outer->addWidget(summary);
    }

    if (auto *city = qobject_cast<QComboBox *>(control(QStringLiteral("Add_city"))))
        connect(city, &QComboBox::currentTextChanged, this, [this] {
            // m_filling stops a list the window itself is refilling from setting off the cascade.
            if (!m_filling)
                Add_cityChange();
        });
    if (auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district"))))
        connect(district, &QComboBox::currentTextChanged, this, [this] {
            if (!m_filling)
                Add_districtChange();
        });

    // The model reads the shared qry_mamul. The spec's state colours are turned from strings into
    // QColor before they reach it.
    m_model = new ListingModel(&dataModule()->qry_mamul, m_spec.columns, this);
    QHash<QString, QColor> stateColors;
    for (auto it = m_spec.stateColors.cbegin(); it != m_spec.stateColors.cend(); ++it)
        stateColors.insert(it.key(), QColor(it.value()));
    m_model->setStateColors(stateColors);
    if (!m_spec.dueColumn.isEmpty())
        m_model->setDue(m_spec.dueColumn, duedates::warnDays(m_spec), seams::clock().today());
    // followRow is false: the query is not moved as the grid's current row changes, so commands
    // move it themselves.
    setUpGrid(m_model, &dataModule()->qry_mamul, m_spec.caption, false);
    QTableView *table = grid();
    table->verticalHeader()->setDefaultSectionSize(22);
    // The column widths were drawn for a grid font with narrower digits than ours; the style's text
    // margins would cut off a unit number, a phone number or a short title, so they shrink to one
    // pixel. Titles stand on the left unless centred, so one that is still too long loses its end.
    auto *tight = new TightGridStyle;
    tight->setParent(table);
    table->setStyle(tight);
    table->horizontalHeader()->setStyle(tight);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < m_spec.columns.size(); ++i)
        table->setColumnWidth(i, m_spec.columns.at(i).width);
    outer->addWidget(table, 1);
    outer->addWidget(gridHabits()->countLabel());
}

// ---- state ----

static ListSettings settingsOf(const Tdm *dm)
{
    // An empty ListColumns falls back to the joined pieces, and any setting other than "NO" is on.
    // selectAll stays false here; statement() sets it from the spec.
    ListSettings s;
    s.listColumns = dm->ListColumns.isEmpty() ? Tdm::listColumnPieces().join(QString()) : dm->ListColumns;
    s.activeStatesOnly = dm->ActiveStatesOnly != QLatin1String("NO");
    s.sortByInputOrder = dm->SortByInputOrder != QLatin1String("NO");
    return s;
}

QString ListWindow::titleOrder(int column, bool descending) const
{
    // Each mapped column gets " desc". A descending address click gives "add_city
    // desc,add_district desc,add_town desc,addr_number desc", which sortFragment accepts part by
    // part.
    QStringList columns = ListStatement::titleClickText(m_spec.columns.at(column).field).split(QLatin1Char(','));
    if (descending)
        for (QString &c : columns)
            c += QStringLiteral(" desc");
    return columns.join(QLatin1Char(','));
}

QString ListWindow::columnField(int column) const
{
    return m_model->column(column).field;
}

void ListWindow::reloadRows()
{
    m_model->reload();
}

QString ListWindow::matchSummary() const
{
    return matchlist::summary(m_spec, matchIdSeq(), m_matchRows);
}

qint64 ListWindow::matchIdSeq() const
{
    // Set by the window that opened this one (MatchClick); an unset property reads as 0.
    return property("MatchIdSeq").toLongLong();
}

QString ListWindow::statement() const
{
    ListSettings settings = settingsOf(dataModule());
    // A match list builds its statement from the matched row and the current row set, not from the
    // filters.
    if (!m_spec.match.isEmpty())
        return matchlist::statement(m_spec, matchIdSeq(), m_matchRows,
                                    m_spec.selectAll ? QStringLiteral("*") : settings.listColumns);
    settings.selectAll = m_spec.selectAll;
    return ListStatement::build(
        m_spec, [this](const QString &c) { return textOf(c); }, settings, sortText());
}

QString ListWindow::countStatement() const
{
    // The grid reads its rows page by page; the count comes from the same conditions.
    return m_spec.match.isEmpty()
               ? QStringLiteral("select count(*) cnt from mamul_table.db\r") +
                     ListStatement::conditions(
                         m_spec, [this](const QString &c) { return textOf(c); }, settingsOf(dataModule()))
               : QStringLiteral("select count(*) cnt from (") + statement() + QStringLiteral(") t");
}

qint64 ListWindow::currentIdSeq() const
{
    // 0 when the list is empty, so entry and delete commands never read an idSeq past the model.
    if (m_model->rowCount() == 0)
        return 0;
    return m_model->idSeqAt(currentRow());
}

void ListWindow::firstShown()
{
    // A match list takes over the shared query, so it records the statement and row before
    // ListFrame::firstShown runs the search that replaces them. A closed query records -1 and is
    // not reopened on give-back.
    if (!m_spec.match.isEmpty()) {
        // A request that is an owner's offer looks for nothing: say so instead of an empty list.
        const mamulRecord row = dataModule()->ReadListing(matchIdSeq());
        // A 매수임차 row whose kind requestmatch::seeks rejects closes the window with the spec's
        // message before anything is borrowed.
        if (!m_spec.matchRefusedMessage.isEmpty() && row[QStringLiteral("Obj_kubun1")] == u"매수임차" &&
            !requestmatch::seeks(row[QStringLiteral("Obj_kind")])) {
            closeSaying(m_spec.matchRefusedMessage);
            return;
        }
        SqlQuery &q = dataModule()->qry_mamul;
        m_borrowedSql = q.sql();
        m_borrowedRow = q.isOpen() ? q.recNo() : -1;
        m_borrowed = true;
    }
    ListFrame::firstShown();
}

ListWindow::~ListWindow()
{
    giveBackQuery();
}

void ListWindow::done(int result)
{
    // Gives the query back before the dialog finishes. The destructor calls it too, but m_borrowed
    // is cleared on the first call, so the second does nothing.
    giveBackQuery();
    QDialog::done(result);
}

void ListWindow::giveBackQuery()
{
    if (m_borrowed && dataModule()) {
        m_borrowed = false;
        SqlQuery &q = dataModule()->qry_mamul;
        q.close();
        q.setSql(m_borrowedSql);
        // The query is reopened only if it was open when borrowed. If reopening fails it is left
        // closed.
        if (m_borrowedRow >= 0) {
            try {
                q.open();
                q.moveTo(m_borrowedRow);
            } catch (const DbError &) {
                q.close(); // the list under this one reads again when it next searches
            }
        }
    }
}

void ListWindow::FormShow()
{
    // The city list is refilled under m_filling and keeps the typed text, so the district and town
    // boxes are not reset as it changes.
    if (auto *city = qobject_cast<QComboBox *>(control(QStringLiteral("Add_city")))) {
        m_filling = true;
        const QString text = city->currentText();
        city->clear();
        officeui::fillCityList(city);
        city->setEditText(text);
        m_filling = false;
    }
    for (QWidget *w : findChildren<QWidget *>())
        officeui::applyFonts(w);
    auto *summary = findChild<QLabel *>(QStringLiteral("MatchSummary"));
    // Nothing that fits leaves the nearest in the grid, with what they miss, not an empty grid.
    if (summary)
        m_matchRows = matchlist::anyFits(m_spec, matchIdSeq()) ? matchlist::Rows::Fitting : matchlist::Rows::NearInCity;
    // Titles and cells in "굴림" 13 pixels, or in the window's own size, whatever the office's fonts;
    // set before the rows come, so the columns are fitted to the rows as they show.
    QFont f = fonts::font(QStringLiteral("굴림"), 10);
    // A window's own point size also sets the row height, font height plus 6 pixels.
    if (m_spec.gridPointSize > 0) {
        f.setPointSize(m_spec.gridPointSize);
        grid()->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    } else {
        f.setPixelSize(13);
    }
    grid()->setFont(f);
    // The first search. If the nearest rows in the same city give nothing, the search widens to
    // NearAnywhere and runs again, and the summary is written after, so it describes the rows that
    // finally show.
    SpeedButton1Click();
    if (m_matchRows == matchlist::Rows::NearInCity && m_model->rowCount() == 0) {
        m_matchRows = matchlist::Rows::NearAnywhere;
        SpeedButton1Click();
    }
    if (summary)
        summary->setText(matchSummary());
}

// ---- commands ----

void ListWindow::SpeedButton1Click()
{
    // A date filter searches by a real date, whatever form it was typed in.
    if (!DateEdit::checkAll(this))
        return;
    // Reached only when every date filter holds a valid date.
    search();
}

void ListWindow::reopenAt(qint64 locateId)
{
    // 0, or an id no longer in the model, ends on the first row, as reopen does for a row that is
    // not there.
    reopen([this, locateId] { return locateId > 0 ? m_model->rowOf(locateId) : 0; });
}

void ListWindow::dbsortChange()
{
    // The address is cleared first, so the re-sorted list is read without address filters.
    if (m_spec.sortBoxResetsAddress)
        Add_cityChange();
    sortChanged();
}

void ListWindow::BitBtn1Click()
{
    // Every filter goes back to its start, whatever was typed into it (text a range refused
    // included), so "전 체" always lists everything again.
    m_filling = true;
    for (const FilterSpec &f : m_spec.filters) {
        if (f.type == QLatin1String("city"))
            setTextOf(f.control, QStringLiteral("전체시도"));
        else if (f.type == QLatin1String("district"))
            setTextOf(f.control, QStringLiteral("전체구시군"));
        else if (f.type == QLatin1String("town"))
            setTextOf(f.control, QStringLiteral("전체읍면동"));
        else if (f.type == QLatin1String("state") || f.type == QLatin1String("stateAlways"))
            setTextOf(f.control, QStringLiteral("전체"));
        else if (f.type == QLatin1String("person")) {
            setTextOf(f.control, QStringLiteral("의뢰인성명"));
            setTextOf(f.control2, QString());
        } else {
            // Combos go back to their first text ("전체"), edits are emptied.
            setTextOf(f.control, qobject_cast<QComboBox *>(control(f.control)) ? f.initial : QString());
            if (!f.control2.isEmpty())
                setTextOf(f.control2, QString());
        }
    }
    m_filling = false;
    SpeedButton1Click();
}

// Refills the district list from the city and the town list from city and district, then sets both
// to their "all" texts. It does nothing unless both boxes exist.
void ListWindow::Add_cityChange()
{
    auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district")));
    auto *town = qobject_cast<QComboBox *>(control(QStringLiteral("Add_town")));
    if (!district || !town)
        return;
    m_filling = true;
    officeui::fillDistrictList(textOf(QStringLiteral("Add_city")), district);
    officeui::fillTownList(textOf(QStringLiteral("Add_city")), district->currentText(), town);
    district->setEditText(QStringLiteral("전체구시군"));
    town->setEditText(QStringLiteral("전체읍면동"));
    m_filling = false;
}

void ListWindow::Add_districtChange()
{
    auto *town = qobject_cast<QComboBox *>(control(QStringLiteral("Add_town")));
    if (!town)
        return;
    m_filling = true;
    officeui::fillTownList(textOf(QStringLiteral("Add_city")), textOf(QStringLiteral("Add_district")), town);
    town->setEditText(QStringLiteral("전체읍면동"));
    m_filling = false;
}

QString ListWindow::entryWindowName(bool append)
{
    // A list of rows of every kind opens each row in the entry window of the row's kind and deal.
    if (!append && m_spec.entryWindow.isEmpty() && !m_spec.entryByKind.isEmpty()) {
        SqlQuery &q = dataModule()->qry_mamul;
        if (m_model->rowCount() == 0 || !q.moveTo(currentRow()))
            return QString();
        return AllListWindow::entryWindowFor(m_spec, q.fieldByName(QStringLiteral("Obj_kind")).asString(),
                                             q.fieldByName(QStringLiteral("Obj_kubun1")).asString());
    }
    return m_spec.entryWindow;
}

void ListWindow::openEntry(bool append)
{
    // Reset before the entry window runs, so "NO" afterwards means it saved nothing.
    dataModule()->SavedFlag = QStringLiteral("NO");
    const QString name = entryWindowName(append);
    if (name.isEmpty())
        return;
    // A spec that does not use the saved flag always reopens, since its entry windows give no sign
    // of a save.
    runEntry(name, append, !m_spec.usesSavedFlag);
}

void ListWindow::runEntry(const QString &name, bool append, bool alwaysReopen)
{
    Tdm *dm = dataModule();
    // The window is deleted when runEntry returns; a window that is not an EntryWindow is dropped
    // unopened.
    std::unique_ptr<QDialog> window(windows::create(name, this));
    auto *entry = qobject_cast<EntryWindow *>(window.get());
    if (!entry)
        return;
    const int row = currentRow();
    if (m_model->rowCount() > 0)
        dm->qry_mamul.moveTo(row); // the entry window's navigator starts from this row
    if (append) {
        entry->Mode = QStringLiteral("Append");
        if (m_spec.appendSetsIdSeq)
            entry->IdSeq = currentIdSeq();
    } else {
        entry->Mode = QStringLiteral("Edit");
        entry->IdSeq = currentIdSeq();
    }
    prepareEntry(entry, append);
    seams::modal().run(entry);
    // After a save (or always, when asked), an edit reopens on entry->IdSeq and an append on the
    // first row. Otherwise the list stays as it was, back on the same row.
    const bool saved = dm->SavedFlag != QLatin1String("NO");
    if (saved || alwaysReopen)
        reopenAt(append ? 0 : entry->IdSeq);
    else
        setCurrentRow(row);
}

void ListWindow::ApartAClick()
{
    // A list of listings in one state registers nothing: it tells where listings come from.
    if (!m_spec.appendMessage.isEmpty()) {
        seams::dialogs().inform(m_spec.appendMessage);
        return;
    }
    openEntry(true);
}

void ListWindow::ApartMClick()
{
    if (m_model->rowCount() == 0)
        return;
    openEntry(false);
}

void ListWindow::ApartDClick()
{
    if (m_model->rowCount() == 0)
        return;
    // The question names the listing, and Enter answers 아니요: a delete cannot be undone.
    const mamulRecord rec = dataModule()->ReadListing(currentIdSeq());
    QStringList what;
    for (const char *c : {"Add_city", "Add_district", "Add_town", "Addr_number", "Bld_nme"})
        if (const QString v = rec[QString::fromLatin1(c)].trimmed(); !v.isEmpty())
            what << v;
    const QString degree = rec[QStringLiteral("Bld_degree")].trimmed(), unit = rec[QStringLiteral("Bld_num")].trimmed();
    if (!degree.isEmpty())
        what << degree + QStringLiteral("동");
    if (!unit.isEmpty())
        what << unit + QStringLiteral("호");
    const QString name = what.isEmpty() ? QString() : QStringLiteral("[%1]\n").arg(what.join(QLatin1Char(' ')));
    if (!seams::dialogs().askDefaultNo(name + QStringLiteral("매물 정보를 삭제 하시겠습니까?")))
        return;
    dataModule()->DeleteListing(currentIdSeq(), seams::clock().today());
    const int row = currentRow();
    // Reopens from the top, then returns to the same row index, moved back to the new last row
    // when the deleted row was the last.
    reopenAt(0);
    setCurrentRow(qMin(row, m_model->rowCount() - 1));
}

void ListWindow::ApartPClick()
{
    // Asked before anything is read; answering no leaves the name and contact columns masked in
    // the print.
    const bool secret = seams::dialogs().askDefaultNo(QStringLiteral("비밀정보(성명/연락처)를 출력하시겠습니까?"));
    // The query is put on its first row before the print reads from it.
    if (m_model->rowCount() > 0)
        dataModule()->qry_mamul.first();
    // The print takes the rows this list shows, in its order, from the list's own query.
    const PrintRequest request = PrintRequest::ofRows(
        [](const QStringList &columns) { return ListPrint::read(dataModule()->qry_mamul, columns).values; }, secret);
    sheets::preview(m_spec.listPrint, request, this);
}

void ListWindow::MatchClick()
{
    if (m_model->rowCount() == 0 || m_spec.matchWindow.isEmpty())
        return;
    std::unique_ptr<QDialog> window(windows::create(m_spec.matchWindow, this));
    if (!window)
        return;
    const int row = currentRow();
    dataModule()->SavedFlag = QStringLiteral("NO");
    // The opened window reads this as its matchIdSeq().
    window->setProperty("MatchIdSeq", currentIdSeq());
    seams::modal().run(window.get());
    // A row changed in a window opened from the matches shows here as it is now.
    if (dataModule()->SavedFlag != QLatin1String("NO"))
        reopenAt(0);
    setCurrentRow(qMin(row, m_model->rowCount() - 1));
}

void ListWindow::ExcelSaveClick()
{
    const bool secret = seams::dialogs().askDefaultNo(QStringLiteral("비밀정보(성명/연락처)를 출력하시겠습니까?"));
    const ListPrintSpec *print = listprints::byName(m_spec.listPrint);
    // Masks apply unless secret data was asked for, or there is no print spec to take them from.
    // The owner's office phone borrows the mask of sales_pnum when it has none of its own.
    const QHash<QString, QString> masks =
        secret || !print ? QHash<QString, QString>() : print->masks; // lower-case column → mask
    // A column is masked as the print masks it; a calculated one part by part, each in its own column.
    // The owner's office phone, which the prints never show, goes masked like the other phones.
    auto value = [&](int row, const QString &column) {
        const QString lower = column.toLower();
        const QString mask = masks.value(
            lower, lower == QLatin1String("sales_onum") ? masks.value(QStringLiteral("sales_pnum")) : QString());
        return mask.isEmpty() ? m_model->fieldText(row, column) : mask;
    };
    auto cell = [&](int row, int c) -> QString {
        if (const QString mask = masks.value(m_model->column(c).field.toLower()); !mask.isEmpty())
            return mask;
        // A grid column is masked as a whole when its field has a mask; otherwise it shows the
        // model's text.
        return m_model->text(row, c);
    };
    saveShownRows(
        exchange::Subject::Listings, m_spec.caption,
        [this](int c) { return ListingModel::storedColumnsOf(m_model->column(c).field); }, cell, value);
}

void registerListWindows()
{
    registerAllListWindows();
    for (const ListWindowSpec &spec : catalogue::listWindows() + catalogue::otherListWindows()) {
        const QString name = spec.name;
        // Only the name is captured; the spec is looked up again each time a window is made, and
        // an unknown name gives nullptr.
        windows::registerWindow(name, [name](QWidget *parent) -> QDialog * {
            const ListWindowSpec *s = catalogue::listWindow(name);
            return s ? new ListWindow(*s, parent) : nullptr;
        });
    }
}
