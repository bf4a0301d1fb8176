// Building an entry window's controls from its catalogue entry: the groups in their tabbed blocks,
// each input with its caption label (its buddy) and unit, the attachment block and the command column.
#include "listings/entry_window.h"

#include "catalogue/entry_catalogue.h"
#include "data/units.h"
#include "listings/attachment_panel.h"
#include "ui/amount_edit.h"
#include "ui/date_edit.h"
#include "ui/input_text.h"
#include "ui/key_navigation.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Inputs that stand on the row of the input before them.
bool joinsPreviousRow(const QString &column)
{
    // The names are stored in lower case and the column is lowered before the lookup, so
    // "Cont_End_Date" and "cont_end_date" both join the row before.
    static const QStringList joined = {QStringLiteral("cont_end_date"), QStringLiteral("living_num"),
                                       QStringLiteral("bath_num"), QStringLiteral("add_village_nme")};
    return joined.contains(column.toLower());
}

// Inside a QDialog a push button is auto-default, so Enter in any input would press it; turning
// that off keeps Enter for the inputs and their key handling.
QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Picks the widget by the input's kind: an editable combo for "combo", a fixed choice list for
// "list", an AmountEdit for amounts, areas and numbers, a DateEdit, a memo or a check box, and a
// line edit for any other kind. It then applies the catalogue's per-column key rules and read-only
// look, and files the control under its lower-case column.
QWidget *EntryWindow::createInput(const InputSpec &in, QWidget *parent)
{
    QWidget *w = nullptr;
    const QString &kind = in.kind;
    if (kind == QLatin1String("combo") || kind == QLatin1String("list")) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(kind == QLatin1String("combo"));
        // Each value list carries its items and a design value that a new input starts with.
        const ValueList &list = catalogue::valueList(in.list);
        if (combo->isEditable())
            combo->addItems(list.items);
        else
            inputs::addChoices(combo, list.items);
        // An editable combo shows the design value as typed text even when it is not among the
        // items. A fixed list selects its index; indexOf gives -1 when the design value is absent,
        // which leaves the list with nothing selected.
        if (combo->isEditable())
            combo->setEditText(list.design);
        else
            combo->setCurrentIndex(list.items.indexOf(list.design));
        // Text typed into an editable combo is never added to its item list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(4);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w = combo;
    } else if (kind == QLatin1String("amount") || kind == QLatin1String("area") || kind == QLatin1String("number")) {
        auto *edit = new AmountEdit(parent);
        // Areas show whole (format "0"); a yield or a power keeps its decimals.
        edit->setWholeDisplay(kind == QLatin1String("area"));
        // Only "amount" and an "area" that units::isAreaColumn accepts get units; a "number", or
        // an area kind on another column, keeps plain digits.
        if (kind == QLatin1String("amount"))
            edit->setUnits(AmountEdit::Units::Amount);
        else if (kind == QLatin1String("area") && units::isAreaColumn(in.column))
            edit->setUnits(AmountEdit::Units::Area);
        w = edit;
    } else if (kind == QLatin1String("date")) {
        w = new DateEdit(parent);
    } else if (kind == QLatin1String("memo")) {
        auto *memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        w = memo;
    } else if (kind == QLatin1String("check")) {
        w = new QCheckBox(in.caption, parent);
    } else {
        w = new QLineEdit(parent);
    }
    w->setObjectName(in.control);
    // A memo and a check box get no navigation keys; the memo still leaves on Tab through
    // setTabChangesFocus above.
    if (!w->inherits("QPlainTextEdit") && !w->inherits("QCheckBox"))
        keys::installNavigation(w);
    // The catalogue's column lists are matched without regard to case, like every column lookup
    // here.
    if (m_spec.enterStays.contains(in.column, Qt::CaseInsensitive))
        keys::keepEnter(w);
    if (m_spec.arrowsStay.contains(in.column, Qt::CaseInsensitive))
        keys::keepArrows(w);
    // The filter goes on the combo and on its line edit, which exists only for an editable combo;
    // a fixed list gets it on the combo alone.
    if (m_spec.numericCombos.contains(in.column, Qt::CaseInsensitive) && qobject_cast<QComboBox *>(w)) {
        keys::installNumericFilter(w);
        if (auto *le = static_cast<QComboBox *>(w)->lineEdit())
            keys::installNumericFilter(le);
    }
    // Only a line edit is made truly read-only. Other kinds are kept out of focus, have their
    // actions disabled, and take the window colour as background and the disabled text colour.
    // They stay enabled, so their values still read and load as usual.
    if (m_spec.readOnly.contains(in.column, Qt::CaseInsensitive)) {
        // Shown greyed: the window keeps what it shows but the user does not change it.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(true);
        for (QAction *a : w->actions())
            a->setEnabled(false); // the calendar of a date
        w->setFocusPolicy(Qt::NoFocus);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        pal.setColor(QPalette::Text, pal.color(QPalette::Disabled, QPalette::Text));
        w->setPalette(pal);
    }
    // An input without a column is built but not filed. A second input on the same column replaces
    // the first in the map.
    if (!in.column.isEmpty())
        m_controls.insert(in.column.toLower(), w);
    return w;
}

// Builds one tab page for a group: the owner's hide check box or the tenant's copy button on top,
// then a grid of captions and input lines, then the customer buttons.
QWidget *EntryWindow::buildGroup(const QString &group, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("Group%1").arg(group));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);

    // The owner and tenant groups are known by comparing with the catalogue's owner and tenant
    // entries.
    const bool owner = group == catalogue::owner().group, tenant = group == catalogue::tenant().group;
    if (owner) {
        // This check box is made here and not by createInput, so the loop below skips its
        // "VisibleRequest" input. "c3" is skipped too, since buildLayout makes that check box in
        // the command column.
        m_visibleRequest = new QCheckBox(QStringLiteral("의뢰인정보 감추기"), page);
        m_visibleRequest->setObjectName(QStringLiteral("VisibleRequest"));
        outer->addWidget(m_visibleRequest);
    }
    if (tenant) {
        auto *same = button(QStringLiteral("의뢰인정보와동일"), QStringLiteral("SameAsOwner"), page);
        connect(same, &QPushButton::clicked, this, &EntryWindow::sameAsOwner);
        outer->addWidget(same, 0, Qt::AlignLeft);
    }

    // Rows of caption, input and unit; long groups in two columns.
    QList<QList<const InputSpec *>> rows;
    // Inputs keep the catalogue order. An input listed in ownRows always starts its own row, even
    // if joinsPreviousRow names it. The first input of a group always opens a row.
    for (const InputSpec &in : m_spec.inputs) {
        if (in.group != group || in.control == QLatin1String("VisibleRequest") || in.control == QLatin1String("c3"))
            continue;
        if (!rows.isEmpty() && joinsPreviousRow(in.column) && !m_spec.ownRows.contains(in.column, Qt::CaseInsensitive))
            rows.last() << &in;
        else
            rows << QList<const InputSpec *>{&in};
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Seven or more rows split into two columns, the first taking the larger half: 7 rows give
    // perColumn 4, so rows 0–3 fill grid rows 0–3 on the left and rows 4–6 fill grid rows 0–2 on
    // the right.
    const int perColumn = rows.size() > 6 ? (rows.size() + 1) / 2 : rows.size();
    for (int r = 0; r < rows.size(); ++r) {
        // With no rows perColumn is 0 and the loop does not run; the guard only keeps the modulo
        // away from zero.
        const int gridRow = perColumn ? r % perColumn : r;
        // A caption cell sits at column 0 or 3 and its input line spans the two columns after it,
        // so the right half uses columns 3–5.
        const int gridCol = perColumn && r >= perColumn ? 3 : 0;
        auto *line = new QHBoxLayout;
        line->setSpacing(3);
        QLabel *firstLabel = nullptr;
        for (const InputSpec *in : rows.at(r)) {
            QWidget *input = createInput(*in, page);
            // A check box shows its caption itself, so it gets no label and takes no caption cell.
            if (in->kind != QLatin1String("check") && !in->caption.isEmpty()) {
                auto *label = new QLabel(in->caption, page);
                label->setObjectName(QStringLiteral("lbl_") + in->control);
                // The buddy sends the caption's mnemonic to the input, and m_labels keys the label
                // in lower case like m_controls.
                label->setBuddy(input);
                m_labels.insert(in->column.toLower(), label);
                if (!firstLabel) {
                    firstLabel = label;
                    label->setFrameShape(QFrame::Panel);
                    label->setFrameShadow(QFrame::Raised);
                    label->setMinimumWidth(62);
                    label->setAlignment(Qt::AlignCenter);
                    // "내부구조" heads the row of room counts.
                    const bool roomHead =
                        in->column == QLatin1String("Room_num") && in->caption == QStringLiteral("방");
                    // With a head, the head takes the grid cell and the input's own caption moves
                    // unframed into the line. firstLabel becomes the head, so later dates on the
                    // row are named after the head.
                    if (roomHead || !in->head.isEmpty()) {
                        label->setFrameShape(QFrame::NoFrame);
                        auto *head = new QLabel(roomHead ? QStringLiteral("내부구조") : in->head, page);
                        head->setFrameShape(QFrame::Panel);
                        head->setFrameShadow(QFrame::Raised);
                        head->setMinimumWidth(62);
                        head->setAlignment(Qt::AlignCenter);
                        grid->addWidget(head, gridRow, gridCol);
                        line->addWidget(label);
                        firstLabel = head;
                    } else {
                        grid->addWidget(label, gridRow, gridCol);
                    }
                } else {
                    // Captions after the first stand inline, before their inputs.
                    line->addWidget(label);
                    // A date standing after another on its row ("계약기간 … 일부터 … 까지") is named
                    // by the row's caption and its own unit in messages.
                    if (auto *date = qobject_cast<DateEdit *>(input))
                        date->setFieldName(QString(firstLabel->text()).remove(QLatin1Char(' ')) + QLatin1Char(' ') +
                                           (in->unit.isEmpty() ? in->caption : in->unit));
                }
            } else if (!firstLabel) {
                // An empty label fills the caption cell when the row starts without a caption.
                // Later inputs then go into the line, and the grid stays aligned.
                auto *spacer = new QLabel(page);
                grid->addWidget(spacer, gridRow, gridCol);
                firstLabel = spacer;
            }
            // A private input gets both a tooltip and a red mark after it, before its unit.
            if (in->isPrivate)
                input->setToolTip(QStringLiteral("(비공개 항목)"));
            line->addWidget(input, 1);
            if (in->isPrivate) {
                auto *mark = new QLabel(QStringLiteral("(비공개 항목)"), page);
                mark->setStyleSheet(QStringLiteral("color: #b00000;"));
                line->addWidget(mark);
            }
            if (!in->unit.isEmpty())
                line->addWidget(new QLabel(in->unit, page));
            // An area in 평 shows its square metres beside it.
            if (auto *area = qobject_cast<AmountEdit *>(input); area && area->units() == AmountEdit::Units::Area)
                line->addWidget(area->squareMetreLabel(page));
            // The address search button follows the "Add_town" input, matched with case counting.
            if (in->column == QLatin1String("Add_town")) {
                auto *zip = button(QStringLiteral("주소찾기"), QStringLiteral("ZipButton"), page);
                zip->setToolTip(QStringLiteral("동 이름으로 주소 찾기"));
                connect(zip, &QPushButton::clicked, this, &EntryWindow::zipClick);
                line->addWidget(zip);
            }
        }
        grid->addLayout(line, gridRow, gridCol + 1, 1, 2);
    }
    // With two columns the input lines in columns 1 and 4 take the spare width, and column 2 keeps
    // at least 6 pixels. With one column only column 1 stretches.
    if (perColumn && rows.size() > perColumn) {
        grid->setColumnMinimumWidth(2, 6);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
    } else {
        grid->setColumnStretch(1, 1);
    }
    outer->addLayout(grid);

    // The tenant flag captured by each lambda tells the shared handlers which party to act on; the
    // object names become OwnerSearch, TenantInit and so on.
    if ((owner || tenant) && m_spec.customerButtons) {
        auto *row = new QHBoxLayout;
        const QString who = owner ? QStringLiteral("Owner") : QStringLiteral("Tenant");
        auto *search = button(QStringLiteral("고객검색"), who + QStringLiteral("Search"), page);
        auto *reg = button(QStringLiteral("고객등록"), who + QStringLiteral("Register"), page);
        auto *init = button(QStringLiteral("초기정보"), who + QStringLiteral("Init"), page);
        connect(search, &QPushButton::clicked, this, [this, tenant] { custSearch(tenant); });
        connect(reg, &QPushButton::clicked, this, [this, tenant] { custRegister(tenant); });
        connect(init, &QPushButton::clicked, this, [this, tenant] { initInfo(tenant); });
        row->addWidget(search);
        row->addWidget(reg);
        row->addWidget(init);
        outer->addLayout(row);
    }
    // The stretch keeps short groups at the top of their page.
    outer->addStretch(1);
    return page;
}

// Row 0 holds the top inputs, when there are any. Rows 1–3 of columns 0 and 1 hold the six tabbed
// blocks. Column 2 holds the navigator, the commands and the attachments.
void EntryWindow::buildLayout()
{
    auto *main = new QGridLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(5);

    // Inputs above the groups (lease type, kind); a window without them has no such row.
    auto top = std::make_unique<QHBoxLayout>();
    bool hasTop = false;
    for (const InputSpec &in : m_spec.inputs) {
        if (in.group != QLatin1String("top"))
            continue;
        hasTop = true;
        QWidget *input = createInput(in, this);
        auto *label = new QLabel(in.caption, this);
        label->setBuddy(input);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        m_labels.insert(in.column.toLower(), label);
        top->addWidget(label);
        top->addWidget(input);
        input->setMinimumWidth(110);
        top->addSpacing(12);
    }
    top->addStretch(1);
    if (hasTop)
        main->addLayout(top.release(), 0, 0, 1, 2);

    // Builds a block: one tab per group number, titled from groupCaptions by that number as text.
    // A group with no caption there gets an empty tab title.
    auto block = [&](const QList<int> &groups, const QString &name) {
        auto *tabs = new QTabWidget(this);
        tabs->setObjectName(name);
        for (int g : groups) {
            const QString caption = m_spec.groupCaptions.value(QString::number(g));
            tabs->addTab(buildGroup(QString::number(g), tabs), caption);
        }
        return tabs;
    };
    // Six tabbed blocks of groups, the attachments and the command column.
    const QList<QList<int>> blocks =
        m_spec.blocks.size() == 6 ? m_spec.blocks : QList<QList<int>>{{1}, {2}, {3}, {4, 5, 6}, {7, 8, 9}, {10, 11}};
    // The blocks take fixed cells: 1, 2 and 6 run down the left, and 3, 4 and 5 run down the
    // right.
    main->addWidget(block(blocks.at(0), QStringLiteral("Block1")), 1, 0);
    main->addWidget(block(blocks.at(1), QStringLiteral("Block2")), 2, 0);
    main->addWidget(block(blocks.at(2), QStringLiteral("Block3")), 1, 1);
    main->addWidget(block(blocks.at(3), QStringLiteral("Block4")), 2, 1);
    main->addWidget(block(blocks.at(4), QStringLiteral("Block5")), 3, 1);
    main->addWidget(block(blocks.at(5), QStringLiteral("Block6")), 3, 0);
    // The panel is made here so putVideoFirst can run before it is placed below the commands.
    m_attachments = new AttachmentPanel(this);
    if (m_spec.videoTabFirst)
        m_attachments->putVideoFirst();

    auto *side = new QVBoxLayout;
    m_navigator = new QWidget(this);
    m_navigator->setObjectName(QStringLiteral("mamul_nav"));
    auto *nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    // The position i of each button is the code navigate takes: 0 first, 1 prior, 2 next, 3 last.
    const QList<QPair<QString, QString>> moves = {{QStringLiteral("|◀"), QStringLiteral("처음")},
                                                  {QStringLiteral("◀"), QStringLiteral("이전")},
                                                  {QStringLiteral("▶"), QStringLiteral("다음")},
                                                  {QStringLiteral("▶|"), QStringLiteral("마지막")}};
    const QStringList moveNames = {QStringLiteral("NavFirst"), QStringLiteral("NavPrior"), QStringLiteral("NavNext"),
                                   QStringLiteral("NavLast")};
    for (int i = 0; i < moves.size(); ++i) {
        auto *b = new QToolButton(m_navigator);
        b->setObjectName(moveNames.at(i));
        b->setText(moves.at(i).first);
        b->setToolTip(moves.at(i).second);
        b->setAccessibleName(moves.at(i).second);
        connect(b, &QToolButton::clicked, this, [this, i] { navigate(i); });
        nav->addWidget(b);
    }
    side->addWidget(m_navigator);
    auto *del = button(QStringLiteral("삭 제(&D)"), QStringLiteral("DeleteButton"), this);
    auto *save = button(QStringLiteral("저 장(&S)"), QStringLiteral("SaveButton"), this);
    auto *print = button(QStringLiteral("출 력(&P)"), QStringLiteral("PrintButton"), this);
    auto *info = button(QStringLiteral("정보지출력"), QStringLiteral("InfoPrintButton"), this);
    m_newSave = button(QStringLiteral("신규저장"), QStringLiteral("NewSaveButton"), this);
    auto *close = button(QStringLiteral("종 료(&X)"), QStringLiteral("CloseButton"), this);
    connect(del, &QPushButton::clicked, this, &EntryWindow::DeleteClick);
    connect(save, &QPushButton::clicked, this, &EntryWindow::SaveClick);
    connect(print, &QPushButton::clicked, this, &EntryWindow::PrintClick);
    connect(info, &QPushButton::clicked, this, &EntryWindow::InfoPrintClick);
    connect(m_newSave, &QPushButton::clicked, this, &EntryWindow::NewSaveClick);
    connect(close, &QPushButton::clicked, this, &EntryWindow::reject);
    auto *commands = new QGridLayout;
    commands->setSpacing(3);
    int at = 0;
    // All six commands are created and connected. Those the catalogue does not keep are hidden and
    // take no cell, and the kept ones fill a two-column grid in this order, at/2 being the row and
    // at%2 the column.
    for (QPushButton *b : {save, m_newSave, print, info, del, close}) {
        if (!m_spec.keepsCommand(b->objectName())) {
            b->hide();
            continue;
        }
        b->setMinimumHeight(28);
        commands->addWidget(b, at / 2, at % 2);
        ++at;
    }
    // The requests a listing fits, or the listings a request looks for.
    if (!m_spec.matchWindow.isEmpty() && windows::has(m_spec.matchWindow)) {
        auto *match = button(m_spec.matchCaption, QStringLiteral("MatchButton"), this);
        match->setMinimumHeight(28);
        connect(match, &QPushButton::clicked, this, &EntryWindow::MatchClick);
        commands->addWidget(match, at / 2, at % 2);
        ++at;
    }
    // Moves to another state, each saving the listing at once.
    for (const StateMove &move : m_spec.stateMoves) {
        auto *b = button(move.caption, move.control, this);
        b->setMinimumHeight(28);
        b->setToolTip(QStringLiteral("현재매물을 \"%1\" 상태로 바꾸어 저장합니다").arg(move.state));
        connect(b, &QPushButton::clicked, this, [this, state = move.state] { moveToState(state); });
        commands->addWidget(b, at / 2, at % 2);
        ++at;
    }
    // The fee of the listing shown, in the fee window (when the program has it).
    if (windows::has(QStringLiteral("TfmFee")) && m_spec.keepsCommand(QStringLiteral("FeeButton"))) {
        auto *fee = button(QStringLiteral("중개보수"), QStringLiteral("FeeButton"), this);
        fee->setMinimumHeight(28);
        connect(fee, &QPushButton::clicked, this, &EntryWindow::FeeClick);
        commands->addWidget(fee, (at + 1) / 2, 0, 1, 2);
    }
    side->addLayout(commands);
    // With "none" there is no check box and m_specUpload stays null. With "store" it is filed as
    // column "c3" like an input. With any other value it is shown but not filed.
    if (m_spec.specUpload != QLatin1String("none")) {
        m_specUpload = new QCheckBox(QStringLiteral("특징사항 통신올리기"), this);
        m_specUpload->setObjectName(QStringLiteral("c3"));
        if (m_spec.specUpload == QLatin1String("store"))
            m_controls.insert(QStringLiteral("c3"), m_specUpload);
        side->addWidget(m_specUpload);
    }
    side->addWidget(m_attachments, 1);
    // The side column spans rows 0–3 when the top row exists and rows 1–3 otherwise. It has no
    // stretch, so the two block columns share any extra width.
    main->addLayout(side, hasTop ? 0 : 1, 2, hasTop ? 4 : 3, 1);
    main->setColumnStretch(0, 1);
    main->setColumnStretch(1, 1);
}
