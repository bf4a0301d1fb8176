#include "app/trash_window.h"

#include "app/subject_choice.h"
#include "data/db_error.h"
#include "ui/command_button.h"
#include "ui/read_only_grid.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Shown {
    QStringList titles;  // after "지운 때" and the number
    QStringList columns; // stored columns read for them (an address takes four)
};

const Shown &shownOf(trash::Subject s)
{
    static const Shown listings{{QStringLiteral("물건종류"), QStringLiteral("거래구분"), QStringLiteral("주소"),
                                 QStringLiteral("건물명"), QStringLiteral("동"), QStringLiteral("호"),
                                 QStringLiteral("의뢰인")},
                                {QStringLiteral("Obj_kind"), QStringLiteral("Obj_kubun1"), QStringLiteral("Add_city"),
                                 QStringLiteral("Add_district"), QStringLiteral("Add_town"),
                                 QStringLiteral("Addr_number"), QStringLiteral("Bld_nme"), QStringLiteral("Bld_degree"),
                                 QStringLiteral("Bld_num"), QStringLiteral("Sales_person")}};
    static const Shown customers{
        {QStringLiteral("이름"), QStringLiteral("전화"), QStringLiteral("핸드폰"), QStringLiteral("주소")},
        {QStringLiteral("Cname"), QStringLiteral("Cphone"), QStringLiteral("Chandphone"), QStringLiteral("Caddr")}};
    return s == trash::Subject::Listings ? listings : customers;
}

// The cells of a row: the four address columns of a listing make one.
QStringList cellsOf(trash::Subject s, const QStringList &values)
{
    if (s == trash::Subject::Customers)
        return values;
    QStringList cells = values.mid(0, 2);
    cells << values.mid(2, 4).join(QLatin1Char(' ')).simplified();
    cells << values.mid(6);
    return cells;
}

QString noun(trash::Subject s)
{
    return s == trash::Subject::Listings ? QStringLiteral("매물") : QStringLiteral("고객");
}

} // namespace

TrashWindow::TrashWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmTrash"));
    setWindowTitle(QStringLiteral("휴지통"));

    const SubjectChoice choice = subjectChoice(QStringLiteral("지운 자료"), this);
    QGroupBox *what = choice.box;
    m_listings = choice.listings;
    m_customers = choice.customers;

    auto *note = new QLabel(QStringLiteral("지운 매물과 고객은 %1일 동안 이곳에 보관되고, 그 뒤에는 영구히 지워집니다.")
                                .arg(trash::kKeptDays),
                            this);
    note->setWordWrap(true);

    auto *gridLabel = new QLabel(QStringLiteral("지운 목록(&T)"), this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("TrashGrid"));
    grids::setUpReadOnly(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    gridLabel->setBuddy(m_grid);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("TrashCount"));

    auto *restore = m_restoreButton =
        buttons::command(QStringLiteral("되살리기(&R)"), QStringLiteral("RestoreButton"), this);
    auto *emptyAll = buttons::command(QStringLiteral("휴지통 비우기(&E)"), QStringLiteral("EmptyButton"), this);
    auto *close = buttons::command(QStringLiteral("닫 기(&X)"), QStringLiteral("ExitBtn"), this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(m_count, 1);
    commands->addWidget(restore);
    commands->addWidget(emptyAll);
    commands->addWidget(close);

    auto *box = new QVBoxLayout(this);
    box->addWidget(what);
    box->addWidget(note);
    box->addWidget(gridLabel);
    box->addWidget(m_grid, 1);
    box->addLayout(commands);
    resize(900, 480);

    connect(m_listings, &QRadioButton::toggled, this, [this] { reload(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { restoreClick(); });
    connect(restore, &QPushButton::clicked, this, &TrashWindow::restoreClick);
    connect(emptyAll, &QPushButton::clicked, this, &TrashWindow::emptyClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

trash::Subject TrashWindow::subject() const
{
    return m_customers->isChecked() ? trash::Subject::Customers : trash::Subject::Listings;
}

void TrashWindow::reload()
{
    const trash::Subject s = subject();
    const Shown &shown = shownOf(s);
    QList<trash::Item> rows;
    try {
        rows = trash::items(s, shown.columns);
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
    m_grid->clear();
    m_numbers.clear();
    m_grid->setColumnCount(2 + int(shown.titles.size()));
    m_grid->setHorizontalHeaderLabels(QStringList{QStringLiteral("지운 때"), noun(s) + QStringLiteral("번호")} +
                                      shown.titles);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const trash::Item &item = rows.at(r);
        m_numbers << item.number;
        const QStringList cells =
            QStringList{item.deletedAt.left(16), QString::number(item.number)} + cellsOf(s, item.values);
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    m_grid->resizeColumnsToContents();
    if (!rows.isEmpty())
        m_grid->selectRow(0);
    m_count->setText(QStringLiteral("%1 %2건").arg(noun(s)).arg(rows.size()));
    // Nothing of this kind to restore (emptying takes listings and customers alike and says when
    // there is nothing at all).
    m_restoreButton->setEnabled(!rows.isEmpty());
}

void TrashWindow::restoreClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_numbers.size()) {
        seams::dialogs().inform(QStringLiteral("되살릴 %1을(를) 목록에서 고르십시오.").arg(noun(subject())));
        return;
    }
    const qint64 number = m_numbers.at(row);
    try {
        const qint64 stored = trash::restore(subject(), number);
        if (stored == 0)
            seams::dialogs().inform(QStringLiteral("휴지통에 없는 %1입니다.").arg(noun(subject())));
        else if (stored == number)
            seams::dialogs().inform(QStringLiteral("%1 %2번을 되살렸습니다.").arg(noun(subject())).arg(number));
        else
            seams::dialogs().inform(QStringLiteral("%1 %2번은 번호가 이미 쓰이고 있어 %3번으로 되살렸습니다.")
                                        .arg(noun(subject()))
                                        .arg(number)
                                        .arg(stored));
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
    reload();
}

void TrashWindow::emptyClick()
{
    int listings = 0, customers = 0;
    try {
        listings = trash::count(trash::Subject::Listings);
        customers = trash::count(trash::Subject::Customers);
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
        return;
    }
    if (listings + customers == 0) {
        seams::dialogs().inform(QStringLiteral("휴지통이 비어 있습니다."));
        return;
    }
    if (!seams::dialogs().askDefaultNo(
            QStringLiteral("휴지통을 비우시겠습니까?\n매물 %1건과 고객 %2건이 영구히 지워지고, 되살릴 수 없습니다.")
                .arg(listings)
                .arg(customers)))
        return;
    try {
        trash::empty();
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
    reload();
}

void registerTrashWindow()
{
    windows::registerWindow(QStringLiteral("TfmTrash"),
                            [](QWidget *parent) -> QDialog * { return new TrashWindow(parent); });
}
