#include "app/user_window.h"

#include "app/main_window.h"
#include "data/column_limits.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "data/sql_query.h"
#include "ui/address_lookup.h"
#include "ui/command_button.h"
#include "ui/cp949.h"
#include "ui/fonts.h"
#include "ui/input_text.h"
#include "ui/key_navigation.h"
#include "ui/read_only_grid.h"
#include "ui/seams.h"
#include "ui/unsaved_changes.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

const QString kSampleText = QStringLiteral("가나다ABC123!@#$%^&*()");
const QString kNeedId = QStringLiteral(" # ID를 입력하여 주시기 바랍니다.");
const QString kNeedPwd = QStringLiteral(" # 암호를 입력하여 주시기 바랍니다.");
const QString kNoPrint = QStringLiteral("출력하지않음");

// An input of the page: its caption, its stored byte limit (0: free) and, for lists, the items.
struct Input {
    const char *name;
    const char *caption;
    int limit = 0;
    QStringList items = {};
};

// The design font of the two samples, kept when the office has stored none.
QFont sampleFont()
{
    return fonts::font(QStringLiteral("굴림"), 9);
}

TfmMain *mainWindow(QWidget *from)
{
    for (QWidget *w = from; w; w = w->parentWidget())
        if (auto *m = qobject_cast<TfmMain *>(w))
            return m;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<TfmMain *>(w))
            return m;
    return nullptr;
}

} // namespace

TfmUser::TfmUser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmUser"));
    setWindowTitle(QStringLiteral("등록자정보"));
    buildLayout();
    resize(712, 563);
    m_changes = new UnsavedChanges(this);
    // The two font samples are the office's fonts: a new font is a change like a typed one.
    m_changes->addState([this] {
        return m_btEx->font().toString() + m_btEx->palette().color(QPalette::WindowText).name() +
               m_ipEx->font().toString() + m_ipEx->palette().color(QPalette::WindowText).name();
    });
    m_changes->markSaved();
}

bool TfmUser::hasUnsavedChanges() const
{
    return m_changes->changed();
}

void TfmUser::reject()
{
    m_changes->close([this] { return save(); });
}

void TfmUser::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("FirstStartNote"));
    m_note->setStyleSheet(QStringLiteral("color: #0000a0; font-weight: bold;"));
    m_note->hide();
    outer->addWidget(m_note);

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pn_userReg"));
    auto *page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("등록자정보"));
    outer->addWidget(pages, 1);
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    const QStringList yesNo = {QStringLiteral("YES"), QStringLiteral("NO")};
    auto makeInput = [&](const Input &in) -> QWidget * {
        const QString name = QString::fromLatin1(in.name);
        QWidget *w = nullptr;
        if (!in.items.isEmpty()) {
            auto *combo = new QComboBox(page);
            combo->addItems(in.items);
            w = combo;
        } else {
            auto *edit = new QLineEdit(page);
            // An input without a limit of its own is held to what its column keeps.
            static const QHash<QString, QString> columnOf = {{QStringLiteral("fax"), QStringLiteral("c7")},
                                                             {QStringLiteral("contract"), QStringLiteral("c16")}};
            cp949::applyByteLimit(edit, in.limit > 0
                                            ? in.limit
                                            : limits::maxBytes(QStringLiteral("id_table"), columnOf.value(name, name)));
            w = edit;
        }
        w->setObjectName(name);
        keys::installNavigation(w);
        m_controls.insert(name, w);
        return w;
    };
    // One row of label/input pairs; `span` widens the last pair over the columns left.
    auto addRow = [&](int row, std::initializer_list<Input> inputs, int lastSpan = 1) {
        int col = 0;
        int i = 0;
        for (const Input &in : inputs) {
            QWidget *input = makeInput(in);
            auto *label = new QLabel(QString::fromUtf8(in.caption), page);
            label->setBuddy(input);
            grid->addWidget(label, row, col);
            const int span = ++i == int(inputs.size()) ? lastSpan * 2 - 1 : 1;
            grid->addWidget(input, row, col + 1, 1, span);
            col += span + 1;
        }
    };
    addRow(0, {{"Id", "ID", 8}, {"Pwd", "암 호", 8}, {"IdGroup", "그 룹", 10}});
    addRow(1, {{"Name", "담당자이름", 10}, {"bkup_chk", "백업하기", 0, yesNo}, {"spec_chk", "매물특징올림", 0, yesNo}});
    addRow(2, {{"Sangho_kubun", "상호구분", 10}, {"Sangho", "상 호", 50}}, 2);
    addRow(3, {{"Sangho_no", "사업자번호", 15}, {"Sangho_num", "등록번호", 20}, {"handphone", "핸드폰"}});
    addRow(4, {{"Ddd", "DDD", 4}, {"phone", "전화번호"}, {"fax", "FAX"}});
    addRow(5, {{"post", "우편번호", 7}, {"Addr", "주 소", 100}}, 2);
    addRow(6, {{"sido", "시도"}, {"kusikun", "구시군"}, {"dong", "읍면동"}});
    addRow(7, {{"Homepage", "홈페이지", 50}, {"Email", "이메일", 30}, {"sort_chk", "입력순정렬", 0, yesNo}});
    addRow(8, {{"Logo", "로 고", 20},
               {"Logo_chk", "로고출력선택", 0, {QStringLiteral("출력"), kNoPrint}},
               {"state_chk", "상태순정렬", 0, yesNo}});
    addRow(9, {{"contract", "계약서설정"}}, 3);
    for (int col = 1; col < 6; col += 2)
        grid->setColumnStretch(col, 1);

    // Post codes: digits and one hyphen (six-digit codes are shown as 000-000, five-digit ones as they are).
    auto *post = qobject_cast<QLineEdit *>(control(QStringLiteral("post")));
    post->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}-?[0-9]{0,3}")), post));
    // The 시도/구시군/읍면동 are filled by the address lookup, which a click in them opens.
    for (const char *n : {"sido", "kusikun", "dong"}) {
        auto *edit = qobject_cast<QLineEdit *>(control(QString::fromLatin1(n)));
        edit->setReadOnly(true);
        edit->installEventFilter(this);
    }

    // The buttons beside the inputs.
    auto *zip = buttons::command(QStringLiteral("주소찾기"), QStringLiteral("ZipFind"), page);
    connect(zip, &QPushButton::clicked, this, [this] { zipClick(ZipWay::Button); });
    grid->addWidget(zip, 5, 6);
    auto *contract = buttons::command(QStringLiteral("계약서설정"), QStringLiteral("ContractSet"), page);
    connect(contract, &QPushButton::clicked, this, &TfmUser::contractClick);
    grid->addWidget(contract, 9, 6);

    // The main-window logo: its stored path hidden, the chosen file shown in a label.
    auto *bkimgNm = makeInput({"bkimg_nm", "", 100});
    bkimgNm->hide();
    auto *logoCaption = new QLabel(QStringLiteral("메인화면로고"), page);
    m_bkimgr = new QLabel(page);
    m_bkimgr->setObjectName(QStringLiteral("bkimgr"));
    m_bkimgr->setFrameShape(QFrame::StyledPanel);
    m_bkimgr->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *logoFind = buttons::command(QStringLiteral("찾기"), QStringLiteral("LogoFind"), page);
    auto *logoClear = buttons::command(QStringLiteral("로그지우기"), QStringLiteral("LogoClear"), page);
    logoCaption->setBuddy(logoFind);
    connect(logoFind, &QPushButton::clicked, this, &TfmUser::logoFindClick);
    connect(logoClear, &QPushButton::clicked, this, &TfmUser::logoClearClick);
    grid->addWidget(logoCaption, 10, 0);
    grid->addWidget(m_bkimgr, 10, 1, 1, 4);
    auto *logoButtons = new QHBoxLayout;
    logoButtons->addWidget(logoFind);
    logoButtons->addWidget(logoClear);
    grid->addLayout(logoButtons, 10, 5, 1, 2);

    // The two font samples, each with its font button.
    auto makeSample = [&](const char *name, const QString &caption, const QString &buttonName, int col) {
        auto *sample = new QLabel(kSampleText, page);
        sample->setObjectName(QString::fromLatin1(name));
        sample->setFrameShape(QFrame::Panel);
        sample->setFrameShadow(QFrame::Sunken);
        sample->setAlignment(Qt::AlignCenter);
        sample->setMinimumHeight(30);
        sample->setFont(sampleFont());
        auto *button = buttons::command(caption, buttonName, page);
        connect(button, &QPushButton::clicked, this, [this, sample] { fontClick(sample); });
        sample->setAccessibleName(caption);
        grid->addWidget(button, 11, col);
        grid->addWidget(sample, 11, col + 1, 1, col == 0 ? 2 : 3);
        return sample;
    };
    m_btEx = makeSample("bt_ex", QStringLiteral("바탕글꼴설정"), QStringLiteral("bt_font_btn"), 0);
    m_ipEx = makeSample("ip_ex", QStringLiteral("입력글꼴설정"), QStringLiteral("ip_font_btn"), 3);

    m_loginf = new QCheckBox(QStringLiteral("ID와 비밀번호 확인 창 띄우기..."), page);
    m_loginf->setObjectName(QStringLiteral("loginf_chk"));
    keys::installNavigation(m_loginf);
    m_controls.insert(m_loginf->objectName(), m_loginf);
    connect(m_loginf, &QCheckBox::toggled, this, &TfmUser::loginBoxToggled);
    grid->addWidget(m_loginf, 12, 0, 1, 3);
    auto *demote = buttons::command(QStringLiteral("모든 추천물건을 일반물건으로 변경하기(위험)"),
                                    QStringLiteral("StateChange"), page);
    connect(demote, &QPushButton::clicked, this, &TfmUser::demoteClick);
    grid->addWidget(demote, 12, 3, 1, 4);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    auto *save = buttons::command(QStringLiteral("저 장(&S)"), QStringLiteral("SaveBtn"), this);
    auto *exit = buttons::command(QStringLiteral("종  료(&C)"), QStringLiteral("ExitBtn"), this);
    save->setMinimumWidth(100);
    exit->setMinimumWidth(100);
    connect(save, &QPushButton::clicked, this, &TfmUser::saveClick);
    connect(exit, &QPushButton::clicked, this, &TfmUser::reject);
    bar->addWidget(save);
    bar->addWidget(exit);
    outer->addLayout(bar);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new QStandardItemModel(0, 8, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("암호"), QStringLiteral("주소"),
                                        QStringLiteral("상호"), QStringLiteral("담당자"), QStringLiteral("DDD"),
                                        QStringLiteral("전화번호"), QStringLiteral("핸드폰")});
    m_grid->setModel(m_model);
    grids::setUpReadOnly(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAccessibleName(QStringLiteral("등록자 목록"));
    m_grid->setMinimumHeight(90);
    m_grid->setMaximumHeight(110);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // Another registrant replaces the page: what was typed is not dropped unasked.
        if (m_changes->mayLeave([this] { return this->save(); }))
            loadRow(i.row());
    });
    outer->addWidget(m_grid);
}

void TfmUser::setFirstStartNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

QString TfmUser::textOf(const QString &name) const
{
    QWidget *w = control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return QString();
}

void TfmUser::setTextOf(const QString &name, const QString &value)
{
    QWidget *w = control(name);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        inputs::showFromStart(edit, value);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(std::max(0, combo->findText(value)));
}

void TfmUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (QWidget *p = parentWidget())
        move(p->geometry().center() - rect().center());
    FormShow();
}

void TfmUser::FormShow()
{
    dataModule()->LoadDataPath();
    try {
        m_rows = officestore::readAll();
    } catch (const DbError &e) {
        m_rows.clear();
        seams::dialogs().inform(e.text());
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const officestore::Registrant &r : m_rows) {
        const office::Settings &s = r.settings;
        QList<QStandardItem *> items;
        // The password is never shown in clear.
        for (const QString &t :
             {s.loginId, s.password.isEmpty() ? QString() : QStringLiteral("****"), r.detail(QStringLiteral("Addr")),
              s.officeName, r.detail(QStringLiteral("Name")), s.ddd, s.phone, s.mobile})
            items << new QStandardItem(t);
        m_model->appendRow(items);
    }
    m_grid->resizeColumnsToContents();
    if (!m_rows.isEmpty()) {
        m_grid->selectRow(0);
        loadRow(0);
    }
    m_changes->markSaved();
}

void TfmUser::loadRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const officestore::Registrant &r = m_rows.at(row);
    const office::Settings &s = r.settings;
    m_num = r.num;
    m_mode = QStringLiteral("Edit");
    setTextOf(QStringLiteral("Id"), s.loginId.toUpper());
    setTextOf(QStringLiteral("Pwd"), s.password);
    setTextOf(QStringLiteral("IdGroup"), r.detail(QStringLiteral("c6")));
    setTextOf(QStringLiteral("fax"), r.detail(QStringLiteral("c7")));
    setTextOf(QStringLiteral("Name"), r.detail(QStringLiteral("Name")));
    setTextOf(QStringLiteral("Logo"), s.logoText);
    setTextOf(QStringLiteral("Sangho"), s.officeName);
    for (const char *c : {"Sangho_num", "Sangho_kubun", "Sangho_no", "Addr", "Homepage", "Email"})
        setTextOf(QString::fromLatin1(c), r.detail(QString::fromLatin1(c)));
    setTextOf(QStringLiteral("Ddd"), s.ddd);
    setTextOf(QStringLiteral("phone"), s.phone);
    setTextOf(QStringLiteral("handphone"), s.mobile);
    setTextOf(QStringLiteral("post"), postalCodeText(r.detail(QStringLiteral("post"))));
    setTextOf(QStringLiteral("bkimg_nm"), s.mainLogoFile);
    m_bkimgr->setText(s.mainLogoFile);
    m_logoSource.clear();
    m_logoTarget.clear();
    setTextOf(QStringLiteral("sido"), s.defaultCity);
    setTextOf(QStringLiteral("kusikun"), s.defaultDistrict);
    setTextOf(QStringLiteral("dong"), s.defaultTown);
    setTextOf(QStringLiteral("contract"), r.detail(QStringLiteral("c16")));

    const QString no = QStringLiteral("NO"), yes = QStringLiteral("YES");
    setTextOf(QStringLiteral("bkup_chk"), s.backupOnExit == no ? no : yes);
    setTextOf(QStringLiteral("spec_chk"), s.specUploadDefault == yes ? yes : no);
    setTextOf(QStringLiteral("sort_chk"), s.sortByInputOrder == no ? no : yes);
    setTextOf(QStringLiteral("state_chk"), s.activeStatesOnly == no ? no : yes);
    setTextOf(QStringLiteral("Logo_chk"), s.printLogo == no ? kNoPrint : QStringLiteral("출력"));
    if (textOf(QStringLiteral("Homepage")).isEmpty())
        setTextOf(QStringLiteral("Homepage"), QStringLiteral("http://"));

    const QSignalBlocker block(m_loginf); // loading a row is no tick: no question about the ID
    m_loginf->setChecked(!s.loginFree);

    auto loadSample = [](QLabel *sample, const office::StoredFont &stored) {
        if (stored.isEmpty())
            return; // the sample keeps the font it has
        QFont font = sample->font();
        QColor color = sample->palette().color(QPalette::WindowText);
        if (!fonts::apply(stored, &font, &color))
            return;
        sample->setFont(font);
        QPalette pal = sample->palette();
        pal.setColor(QPalette::WindowText, color);
        sample->setPalette(pal);
    };
    loadSample(m_btEx, s.labelFont);
    loadSample(m_ipEx, s.inputFont);
    control(QStringLiteral("Id"))->setFocus();
    m_changes->markSaved();
}

bool TfmUser::loginBoxRefused()
{
    QString message, field;
    if (textOf(QStringLiteral("Id")).size() < 4)
        message = kNeedId, field = QStringLiteral("Id");
    else if (textOf(QStringLiteral("Pwd")).size() < 4)
        message = kNeedPwd, field = QStringLiteral("Pwd");
    else
        return false;
    seams::dialogs().inform(message);
    control(field)->setFocus();
    m_loginf->setChecked(false);
    return true;
}

void TfmUser::loginBoxToggled(bool checked)
{
    if (checked)
        loginBoxRefused();
}

officestore::Registrant TfmUser::fromPage() const
{
    officestore::Registrant r;
    r.num = m_num;
    office::Settings &s = r.settings;
    s.loginId = textOf(QStringLiteral("Id")).toUpper();
    s.password = textOf(QStringLiteral("Pwd")).toUpper();
    s.officeName = textOf(QStringLiteral("Sangho"));
    s.ddd = textOf(QStringLiteral("Ddd"));
    s.phone = textOf(QStringLiteral("phone"));
    s.mobile = textOf(QStringLiteral("handphone"));
    s.defaultCity = textOf(QStringLiteral("sido"));
    s.defaultDistrict = textOf(QStringLiteral("kusikun"));
    s.defaultTown = textOf(QStringLiteral("dong"));
    s.logoText = textOf(QStringLiteral("Logo"));
    s.printLogo = textOf(QStringLiteral("Logo_chk")) == kNoPrint ? QStringLiteral("NO") : QStringLiteral("YES");
    s.backupOnExit = textOf(QStringLiteral("bkup_chk"));
    s.specUploadDefault = textOf(QStringLiteral("spec_chk"));
    s.sortByInputOrder = textOf(QStringLiteral("sort_chk"));
    s.activeStatesOnly = textOf(QStringLiteral("state_chk"));
    s.mainLogoFile = textOf(QStringLiteral("bkimg_nm"));
    s.loginFree = !m_loginf->isChecked();
    s.labelFont = fonts::store(m_btEx->font(), m_btEx->palette().color(QPalette::WindowText));
    s.inputFont = fonts::store(m_ipEx->font(), m_ipEx->palette().color(QPalette::WindowText));
    for (const char *c : {"Name", "Sangho_no", "Sangho_num", "Sangho_kubun", "Addr", "Homepage", "Email"})
        r.details.insert(QString::fromLatin1(c), textOf(QString::fromLatin1(c)));
    r.details.insert(QStringLiteral("post"), textOf(QStringLiteral("post")).remove(QLatin1Char('-')).trimmed());
    r.details.insert(QStringLiteral("c6"), textOf(QStringLiteral("IdGroup")).toUpper());
    r.details.insert(QStringLiteral("c7"), textOf(QStringLiteral("fax")));
    r.details.insert(QStringLiteral("c16"), textOf(QStringLiteral("contract")));
    return r;
}

void TfmUser::saveClick()
{
    save();
}

bool TfmUser::save()
{
    if (m_loginf->isChecked() && loginBoxRefused())
        return false;
    Tdm *dm = dataModule();
    dm->tbl_id.close();
    dm->tbl_id.clearSql();
    const officestore::Registrant r = fromPage();
    try {
        if (!officestore::save(r)) {
            seams::dialogs().inform(QStringLiteral(" # 저장할 등록자 정보가 없습니다."));
            return false;
        }
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
        return false;
    }
    // The fonts follow only when the typed ID is the one now in use (it had no lower-case letters).
    dm->ApplySavedOffice(r.settings, textOf(QStringLiteral("Id")) == r.settings.loginId);
    applyLogo(r.settings.mainLogoFile);
    FormShow();
    return true;
}

void TfmUser::applyLogo(const QString &logoFile)
{
    TfmMain *main = mainWindow(parentWidget());
    if (logoFile.isEmpty()) {
        if (main)
            main->ShowLogo();
        return;
    }
    if (!m_logoSource.isEmpty()) {
        QDir().mkpath(QFileInfo(m_logoTarget).absolutePath());
        if (QFileInfo(m_logoSource).absoluteFilePath() != QFileInfo(m_logoTarget).absoluteFilePath()) {
            QFile::remove(m_logoTarget);
            if (!QFile::copy(m_logoSource, m_logoTarget)) {
                seams::dialogs().inform(QStringLiteral(" # 로고 그림을 복사할 수 없습니다 : %1")
                                            .arg(QDir::toNativeSeparators(m_logoTarget)));
                return;
            }
        }
    }
    if (main && !main->ShowLogo())
        seams::dialogs().inform(
            QStringLiteral(" # 로고 그림을 불러올 수 없습니다 : %1").arg(QDir::toNativeSeparators(logoFile)));
}

void TfmUser::logoFindClick()
{
    const QString chosen = seams::dialogs().chooseFile(QStringLiteral("GIF 그림 (*.gif *.GIF)"));
    if (chosen.isEmpty())
        return;
    m_logoSource = chosen;
    m_bkimgr->setText(QDir::toNativeSeparators(chosen));
    const QString suffix = QFileInfo(chosen).suffix();
    m_logoTarget = QDir(dataModule()->imageFolder())
                       .filePath(QStringLiteral("bkimg") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    setTextOf(QStringLiteral("bkimg_nm"), m_logoTarget);
}

void TfmUser::logoClearClick()
{
    m_logoSource.clear();
    m_logoTarget.clear();
    m_bkimgr->clear();
    setTextOf(QStringLiteral("bkimg_nm"), QString());
}

void TfmUser::contractClick()
{
#ifdef Q_OS_WIN
    const QString filter = QStringLiteral("실행 파일 (*.exe)");
#else
    const QString filter = QStringLiteral("실행 파일 (*)");
#endif
    const QString chosen = seams::dialogs().chooseFile(filter);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    if (!info.isFile() || !info.isExecutable()) {
        seams::dialogs().inform(
            QStringLiteral(" # 실행할 수 있는 파일이 아닙니다 : %1").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    setTextOf(QStringLiteral("contract"), QDir::toNativeSeparators(chosen));
}

void TfmUser::fontClick(QLabel *sample)
{
    const std::optional<QFont> chosen = seams::dialogs().chooseFont(sample->font());
    if (chosen)
        sample->setFont(*chosen);
}

void TfmUser::zipClick(ZipWay way)
{
    const std::optional<PostalAddress> picked = lookupAddress(this);
    if (!picked)
        return;
    if (way != ZipWay::City) {
        setTextOf(QStringLiteral("post"), postalCodeText(picked->zipcode));
        setTextOf(QStringLiteral("Addr"), picked->addr);
    }
    if (way != ZipWay::DistrictOrTown) {
        setTextOf(QStringLiteral("sido"), picked->sido);
        setTextOf(QStringLiteral("kusikun"), picked->gugun);
        setTextOf(QStringLiteral("dong"), picked->dong);
    }
    control(way == ZipWay::Button ? QStringLiteral("Addr") : QStringLiteral("Homepage"))->setFocus();
}

bool TfmUser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == control(QStringLiteral("sido"))) {
            zipClick(ZipWay::City);
            return true;
        }
        if (watched == control(QStringLiteral("kusikun")) || watched == control(QStringLiteral("dong"))) {
            zipClick(ZipWay::DistrictOrTown);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmUser::demoteClick()
{
    if (!seams::dialogs().ask(QStringLiteral("모든 추천물건을 일반물건으로 변경하시겠습니까?")))
        return;
    dataModule()->tbl_id.close();
    try {
        const int changed = officestore::demoteRecommended();
        seams::dialogs().inform(
            QStringLiteral(" # 모든 추천물건이 일반물건으로 변경되었습니다, 감사합니다. (%1건)").arg(changed));
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
}

void TfmUser::done(int result)
{
    dataModule()->tbl_id.close();
    QDialog::done(result);
}

void registerUserWindow()
{
    windows::registerWindow(QStringLiteral("TfmUser"),
                            [](QWidget *parent) -> QDialog * { return new TfmUser(parent); });
}
