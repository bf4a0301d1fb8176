/*
 * Builds the calendar's widget tree once, from the constructor: a tool bar whose buttons call the
 * command methods, the day list on the left, and on the right the title, the year and month
 * spinners and a fixed board. The board holds seven weekday heads and 42 cells placed by absolute
 * geometry, row by row from the top left. Each cell is tagged with its index so the handlers can
 * map it back to its position. Cells are appended to m_cells in index order, which cell() relies
 * on.
 */
#include "schedule/schedule_window.h"

#include "schedule/day_cell.h"
#include "schedule/raised_label.h"
#include "ui/fonts.h"
#include "ui/read_only_grid.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The board's size derives from these values: 7*89+8 = 631 pixels wide and 36+6*56+8 = 380 pixels
// high, leaving a 4-pixel margin on each side.
constexpr int kCellWidth = 89, kCellHeight = 56, kHeadHeight = 36;
// Where a weekday name stands in its head.
constexpr QPoint kWeekdayAt(50, 8);

const QStringList &weekdayNames()
{
    static const QStringList names = {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"),
                                      QStringLiteral("수"), QStringLiteral("목"), QStringLiteral("금"),
                                      QStringLiteral("토")};
    return names;
}

} // namespace

QToolButton *ScheduleWindow::toolButton(const QString &name, const QString &hint, int icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(hint);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // The int is cast back to a QStyle standard pixmap; the caller passes values from that enum.
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    b->setIconSize(QSize(22, 22));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    return b;
}

void ScheduleWindow::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    root->setSpacing(2);

    // The tool bar.
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 1, 2, 1);
    tools->setSpacing(2);
    // Each tool button is described by its name, caption, icon and the member it calls; a null
    // member marks the close button, which rejects the dialog instead.
    const struct {
        const char *name, *hint;
        QStyle::StandardPixmap icon;
        void (ScheduleWindow::*run)();
    } commands[] = {
        {"PrevDay", "이전날", QStyle::SP_ArrowLeft, &ScheduleWindow::PrevDayClick},
        {"NextDay", "다음날", QStyle::SP_ArrowRight, &ScheduleWindow::NextDayClick},
        {"Register", "등록", QStyle::SP_FileDialogNewFolder, &ScheduleWindow::RegisterClick},
        {"Delete", "삭제", QStyle::SP_TrashIcon, &ScheduleWindow::DeleteClick},
        {"Help", "도움말", QStyle::SP_DialogHelpButton, &ScheduleWindow::HelpClick},
        {"CloseButton", "닫기", QStyle::SP_DialogCloseButton, nullptr},
    };
    for (const auto &c : commands) {
        QToolButton *b = toolButton(QString::fromLatin1(c.name), QString::fromUtf8(c.hint), c.icon);
        if (c.run)
            connect(b, &QToolButton::clicked, this, c.run);
        else
            connect(b, &QToolButton::clicked, this, &QDialog::reject);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    root->addWidget(bar);

    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    root->addLayout(body, 1);

    // The day list.
    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("오늘의 일정")});
    m_dayList = new QTableView(this);
    m_dayList->setObjectName(QStringLiteral("DayList"));
    m_dayList->setAccessibleName(QStringLiteral("오늘의 일정"));
    m_dayList->setModel(m_model);
    grids::setUpReadOnly(m_dayList);
    // Several rows can be marked.
    m_dayList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_dayList->horizontalHeader()->setStretchLastSection(true);
    m_dayList->verticalHeader()->setDefaultSectionSize(22);
    m_dayList->setFont(fonts::font(QStringLiteral("굴림"), 10));
    m_dayList->setIconSize(QSize(20, 16));
    m_dayList->setWordWrap(false);
    m_dayList->setTextElideMode(Qt::ElideRight);
    m_dayList->setFixedWidth(115);
    // The filter lets the window turn Enter on the list into a call to openRow.
    m_dayList->installEventFilter(this);
    connect(m_dayList, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openRow(index.row(), false); });
    body->addWidget(m_dayList);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    body->addLayout(right, 1);

    // The title and the year and month spinners.
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("일정관리"), this);
    title->setObjectName(QStringLiteral("Title"));
    title->setFont(fonts::font(QStringLiteral("굴림"), 20, true));
    title->setStyleSheet(QStringLiteral("color: yellow;"));
    auto *shadow = new QGraphicsDropShadowEffect(title);
    shadow->setColor(QColor(0, 0, 128));
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    title->setGraphicsEffect(shadow);
    head->addSpacing(8);
    head->addWidget(title);
    head->addStretch(1);
    // Adds each spinner and its caption label to the head row and returns the spinner; the label
    // is set as the spinner's buddy.
    auto spinner = [this, head](const QString &name, const QString &caption, int low, int high) {
        auto *box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(low, high);
        box->setWrapping(false);
        // A year typed digit by digit is shown once it is complete.
        box->setKeyboardTracking(false);
        box->setFont(fonts::font(QStringLiteral("굴림"), 12, true));
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(name == QLatin1String("YearBox") ? 84 : 56);
        auto *label = new QLabel(caption, this);
        label->setFont(fonts::font(QStringLiteral("굴림"), 12, true));
        label->setBuddy(box);
        head->addWidget(box);
        head->addWidget(label);
        head->addSpacing(6);
        return box;
    };
    m_yearBox = spinner(QStringLiteral("YearBox"), QStringLiteral("년"), 1980, 2399);
    m_monthBox = spinner(QStringLiteral("MonthBox"), QStringLiteral("월"), 1, 12);
    // Both handlers compare against the shown year and month, so a value that already matches the
    // shown month does not reload it.
    connect(m_yearBox, &QSpinBox::valueChanged, this, [this](int year) {
        if (year != m_year)
            showMonth(year, m_month);
    });
    connect(m_monthBox, &QSpinBox::valueChanged, this, [this](int month) {
        if (month != m_month)
            showMonth(m_year, month);
    });
    right->addLayout(head);

    // The board: weekday heads, then six weeks of day cells.
    auto *board = new QFrame(this);
    board->setObjectName(QStringLiteral("Board"));
    board->setFixedSize(7 * kCellWidth + 8, kHeadHeight + 6 * kCellHeight + 8);
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QFrame(board);
        panel->setObjectName(QStringLiteral("Head%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(i * kCellWidth + 4, 4, kCellWidth, kHeadHeight);
        auto *label = new TRLlabel(weekdayNames().at(i), panel);
        // The heads are drawn raised, overriding TRLlabel's recessed default.
        label->setTextStyle(TRLlabel::tsRaised);
        label->setFont(fonts::font(QStringLiteral("굴림"), 14, true));
        label->adjustSize();
        label->move(kWeekdayAt);
        QPalette pal = label->palette();
        // The Sunday and Saturday heads match columnColor: red for column 0 and blue for column 6.
        pal.setColor(QPalette::WindowText, i == 0 ? Qt::red : i == 6 ? Qt::blue : Qt::black);
        label->setPalette(pal);
        m_heads << label;
    }
    for (int i = 1; i <= kCells; ++i) {
        auto *c = new TTxtPanel(board);
        c->setObjectName(QStringLiteral("Cell%1").arg(i));
        // Tag holds the 1-based index that CellClick, CellDblClick and fillCell read back.
        c->setProperty("Tag", i);
        // Cell i sits in column (i-1)%7 and row (i-1)/7, so cell 9 is placed at x = 89+4 = 93 and
        // y = 56+36+4 = 96.
        c->setGeometry(((i - 1) % 7) * kCellWidth + 4, ((i - 1) / 7) * kCellHeight + kHeadHeight + 4, kCellWidth,
                       kCellHeight);
        c->setEnterColor(Qt::yellow);
        // All cells share the window's m_pictures.
        c->setPictures(&m_pictures);
        c->setDayColor(columnColor(i));
        // Cells start with the outside face; DrawMonth later gives the month's days their plain
        // face.
        c->setColor(outsideColor(palette()));
        connect(c, &TTxtPanel::OnClick, this, &ScheduleWindow::CellClick);
        connect(c, &TTxtPanel::OnDBlClick, this, &ScheduleWindow::CellDblClick);
        m_cells << c;
    }
    right->addWidget(board, 0, Qt::AlignLeft | Qt::AlignTop);
    right->addStretch(1);
}
