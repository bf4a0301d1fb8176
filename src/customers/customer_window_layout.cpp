// The customer window's controls: three groups of labelled inputs (each label the buddy of its input),
// the record navigator and the command buttons, in the tab order of the rows.
#include "customers/customer_window.h"

#include "data/column_limits.h"
#include "ui/command_button.h"
#include "ui/cp949.h"
#include "ui/date_edit.h"
#include "ui/key_navigation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One label/input pair of a group grid: its row, its place in the row, the column it edits and its
// UTF-8 caption.
struct Cell {
    int row;
    int pair; // 0, 1, 2: the label/input pair of the row, left to right
    const char *column;
    const char *caption;
    // Grid columns the input takes are span * 2 - 1: a single pair gives 1; the address with span
    // 2 at pair 1 takes columns 3 to 5.
    int span = 1; // pairs taken
};

} // namespace

// Every input is entered in m_controls under its lower-case column name, so control(), textOf()
// and setTextOf() find it however the column is spelled.
void CustomerWindow::buildLayout()
{
    // Collects inputs in the order they are made (group by group, cell by cell), then the memo and
    // the command buttons; the navigator buttons are not in it.
    QList<QWidget *> tabOrder;
    // Picks the widget by column name: CGwange an editable combo, any column starting with
    // "Cmove_" a DateEdit, any other a line edit; the object name is the column name itself.
    auto makeInput = [&](const QString &column) -> QWidget * {
        QWidget *w = nullptr;
        if (column == QLatin1String("CGwange")) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            // A relation typed into the combo stays its edit text and is not added to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems({QStringLiteral("고객"), QStringLiteral("가족"), QStringLiteral("친척"),
                             QStringLiteral("친구"), QStringLiteral("관공서"), QStringLiteral("기타")});
            // A new window shows the first relation until another is chosen or typed.
            combo->setEditText(QStringLiteral("고객"));
            // The inner edit holds the focus; it moves on Enter and the arrows like every other input.
            keys::installNavigation(combo->lineEdit());
            w = combo;
        } else if (column.startsWith(QLatin1String("Cmove_"))) {
            w = new DateEdit(this);
        } else {
            w = new QLineEdit(this);
        }
        w->setObjectName(column);
        keys::installNavigation(w);
        // Held to what the column keeps, as the import and the customer store hold it.
        cp949::applyByteLimit(w, limits::maxBytes(QStringLiteral("cust_table"), column));
        // QHash::insert replaces, so a second input for the same column would hide the first from
        // control().
        m_controls.insert(column.toLower(), w);
        tabOrder << w;
        return w;
    };
    // Each group gets its own grid; a cell's label goes in grid column pair * 2 and its input just
    // to the right.
    auto fillGroup = [&](QGroupBox *box, std::initializer_list<Cell> cells) {
        auto *grid = new QGridLayout(box);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        for (const Cell &c : cells) {
            const QString column = QString::fromLatin1(c.column);
            QWidget *input = makeInput(column);
            auto *label = new QLabel(QString::fromUtf8(c.caption), box);
            label->setBuddy(input);
            // For pair 2 the label lands in column 4 and the input in column 5.
            grid->addWidget(label, c.row, c.pair * 2);
            if (column == QLatin1String("Caddr")) {
                // The address with its lookup button after it.
                auto *line = new QHBoxLayout;
                line->setSpacing(2);
                line->addWidget(input, 1);
                auto *zip = new QToolButton(box);
                zip->setObjectName(QStringLiteral("ZipFind"));
                zip->setText(QStringLiteral("주소찾기(&Z)"));
                zip->setAccessibleName(QStringLiteral("주소찾기"));
                zip->setToolTip(QStringLiteral("주소찾기"));
                // Reached by its mnemonic; Enter in the address goes on to the home page as before.
                zip->setFocusPolicy(Qt::NoFocus);
                connect(zip, &QToolButton::clicked, this, &CustomerWindow::zipClick);
                line->addWidget(zip);
                // The address row's layout takes the input's span, so the lookup button sits at
                // the right end of the address field.
                grid->addLayout(line, c.row, c.pair * 2 + 1, 1, c.span * 2 - 1);
            } else {
                grid->addWidget(input, c.row, c.pair * 2 + 1, 1, c.span * 2 - 1);
            }
        }
        // Only the input columns 1, 3 and 5 stretch; label columns keep their natural width.
        for (int col = 1; col < 6; col += 2)
            grid->setColumnStretch(col, 1);
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *personal = new QGroupBox(QStringLiteral("  * 개인정보   "), this);
    personal->setObjectName(QStringLiteral("GroupPersonal"));
    fillGroup(personal, {
                            {0, 0, "Cname", "이    름"},
                            {0, 1, "CCompany", "회    사"},
                            {0, 2, "Cophone", "회사전화"},
                            {1, 0, "CGwange", "관    계"},
                            {1, 1, "Cgikchek", "직    책"},
                            {1, 2, "Cfax", "F  A  X"},
                            {2, 0, "Cphone", "전    화"},
                            {2, 1, "Cbuseo", "부    서"},
                            {3, 0, "Chandphone", "핸 드 폰"},
                            {3, 1, "Caddr", "주    소", 2},
                            {4, 0, "Chomepage", "홈페이지"},
                            {4, 1, "OEmail", "이 메 일"},
                        });
    outer->addWidget(personal);

    auto *housing = new QGroupBox(QStringLiteral("  * 주거형태   "), this);
    housing->setObjectName(QStringLiteral("GroupHousing"));
    fillGroup(housing, {
                           {0, 0, "Cliving_type", "주거형태"},
                           {0, 1, "Cbld_type", "건물/이름"},
                           {0, 2, "Oname", "집 주 인"},
                           {1, 0, "Cmove_into_date", "입 주 일"},
                           {1, 1, "Cmove_out_date", "이 사 일"},
                           {1, 2, "Ophone", "주인전화"},
                           {2, 2, "Ohandphone", "주인 핸드폰"},
                       });
    outer->addWidget(housing);

    auto *memoBox = new QGroupBox(QStringLiteral("  * 메모   "), this);
    memoBox->setObjectName(QStringLiteral("GroupMemo"));
    auto *memoLayout = new QVBoxLayout(memoBox);
    auto *memo = new QPlainTextEdit(memoBox);
    memo->setObjectName(QStringLiteral("CMemo"));
    // Tab leaves the memo instead of typing a tab character.
    memo->setTabChangesFocus(true);
    memo->setAccessibleName(QStringLiteral("메모"));
    memoLayout->addWidget(memo);
    // Made outside makeInput: the memo gets no navigation keys and no byte limit, and is
    // registered by hand under "cmemo".
    m_controls.insert(QStringLiteral("cmemo"), memo);
    tabOrder << memo;
    // Stretch 1 gives the memo group whatever height the window has left over.
    outer->addWidget(memoBox, 1);

    auto *bottom = new QHBoxLayout;
    auto *navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("mamul_nav"));
    auto *nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    const QStringList glyphs = {QStringLiteral("|◀"), QStringLiteral("◀"), QStringLiteral("▶"), QStringLiteral("▶|")};
    const QStringList names = {QStringLiteral("처음"), QStringLiteral("이전"), QStringLiteral("다음"),
                               QStringLiteral("마지막")};
    const QStringList objectNames = {QStringLiteral("NavFirst"), QStringLiteral("NavPrior"), QStringLiteral("NavNext"),
                                     QStringLiteral("NavLast")};
    // The button index is the argument navigate() takes: 0 first, 1 prior, 2 next, 3 last.
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(navigator);
        b->setObjectName(objectNames.at(i));
        b->setText(glyphs.at(i));
        b->setToolTip(names.at(i));
        b->setAccessibleName(names.at(i));
        // i is captured by value, so each button keeps its own index after the loop ends.
        connect(b, &QToolButton::clicked, this, [this, i] { navigate(i); });
        nav->addWidget(b);
    }
    bottom->addWidget(navigator);
    bottom->addStretch(1);
    auto *save = buttons::command(QStringLiteral("저 장(&S)"), QStringLiteral("Save"), this);
    auto *print = buttons::command(QStringLiteral("출 력(&P)"), QStringLiteral("Print"), this);
    auto *del = buttons::command(QStringLiteral("삭 제(&D)"), QStringLiteral("DelCont"), this);
    auto *exit = buttons::command(QStringLiteral("종 료(&X)"), QStringLiteral("ExitBtn"), this);
    connect(save, &QPushButton::clicked, this, &CustomerWindow::SaveClick);
    connect(print, &QPushButton::clicked, this, &CustomerWindow::PrintClick);
    connect(del, &QPushButton::clicked, this, &CustomerWindow::DelContClick);
    // Going through reject() means 종 료 asks about unsaved typing, as Esc and the title bar do.
    connect(exit, &QPushButton::clicked, this, &CustomerWindow::reject);
    // The buttons join the tab order after the memo, in the order save, print, delete, exit.
    for (QPushButton *b : {save, print, del, exit}) {
        bottom->addWidget(b);
        tabOrder << b;
    }
    outer->addLayout(bottom);

    // Row by row through the personal group, then the housing group, the memo and the buttons.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}
