#include "app/main_window.h"
#include "ui/office_ui.h"

#include "app/about_window.h"
#include "app/data_folder.h"
#include "app/first_start.h"
#include "app/kind_icons.h"
#include "app/login_window.h"
#include "app/resources.h"
#include "app/user_window.h"
#include "app/web_links.h"
#include "browse/due_dates.h"
#include "browse/list_window.h"
#include "catalogue/kinds.h"
#include "catalogue/list_catalogue.h"
#include "data/alias_registry.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/schedule_store.h"
#include "data/trash_store.h"
#include "ui/fonts.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMovie>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

static const QString kCaption = QStringLiteral("부동산 매물관리 전문프로그램 DOMORA2.0");
static const QString kContact = QStringLiteral("   (도모라 소프트 고객지원 1588-0000)");

TfmMain::TfmMain(QWidget *parent) : QMainWindow(parent)
{
    initDomoraResources();
    setObjectName(QStringLiteral("TfmMain"));
    setWindowTitle(kCaption + kContact);
    setFont(fonts::font(QStringLiteral("굴림"), 9));
    // Nothing here may touch the data module: it is created after this window.
    if (QScreen *screen = QApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        setGeometry(1, 1, r.width(), qMax(400, r.height() - 30));
    }
    buildMenus();

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    buildBasePanel(central);
    row->addWidget(m_basePanel, 0, Qt::AlignTop | Qt::AlignLeft);
    buildLinkPanel(central);
    setCentralWidget(central);
}

// ---- layout ----

void TfmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto addItem = [this](QMenu *menu, const QString &text, const QString &name, auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QMenu *file = bar->addMenu(QStringLiteral("파 일(&1)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    addItem(file, QStringLiteral("프로그램업그레이드"), QStringLiteral("UpgradeItem"), [this] { upgradeProgram(); });
    file->addSeparator();
    addItem(file, QStringLiteral("종 료(&1)"), QStringLiteral("ExitItem"), [this] { close(); });

    QMenu *listings = bar->addMenu(QStringLiteral("물건관리(&2)"));
    listings->setObjectName(QStringLiteral("ListingMenu"));
    for (const Kind &k : kinds::all()) {
        if (k.leaseList.isEmpty()) {
            addItem(listings, k.menuText, k.saleList + QStringLiteral("Item"), [this, w = k.saleList] { openList(w); });
            continue;
        }
        QMenu *sub = listings->addMenu(k.menuText);
        sub->setObjectName(k.code + QStringLiteral("Menu"));
        addItem(sub, QStringLiteral("매매정보(&1)"), k.saleList + QStringLiteral("Item"),
                [this, w = k.saleList] { openList(w); });
        addItem(sub, QStringLiteral("임대정보(&2)"), k.leaseList + QStringLiteral("Item"),
                [this, w = k.leaseList] { openList(w); });
    }
    // Every deal ends with the fee, so its calculator stands with the listings.
    listings->addSeparator();
    addItem(listings, QStringLiteral("중개보수 계산(&I)"), QStringLiteral("FeeItem"),
            [this] { openWindow(QStringLiteral("TfmFee")); });

    // Clicking the top-level item itself opens the customer list at once.
    QMenu *cust = bar->addMenu(QStringLiteral("고객관리(&3)"));
    cust->setObjectName(QStringLiteral("CustMenu"));
    addItem(cust, QStringLiteral("고객관리(&1)"), QStringLiteral("CustItem"),
            [this] { openWindow(QStringLiteral("TfmCustlist")); });
    connect(cust, &QMenu::aboutToShow, this, [this, cust] {
        QTimer::singleShot(0, this, [this, cust] {
            cust->close();
            openWindow(QStringLiteral("TfmCustlist"));
        });
    });

    QMenu *schedule = bar->addMenu(QStringLiteral("일정관리(&4)"));
    schedule->setObjectName(QStringLiteral("ScheduleMenu"));
    addItem(schedule, QStringLiteral("일정관리(&1)"), QStringLiteral("ScheduleItem"), [this] { openSchedule(); });

    QMenu *user = bar->addMenu(QStringLiteral("등록자정보(&5)"));
    user->setObjectName(QStringLiteral("UserMenu"));
    addItem(user, QStringLiteral("등록자정보관리(&1)"), QStringLiteral("UserItem"),
            [this] { openWindow(QStringLiteral("TfmUser")); });

    QMenu *settings = bar->addMenu(QStringLiteral("환경설정(&6)"));
    settings->setObjectName(QStringLiteral("SettingsMenu"));
    addItem(settings, QStringLiteral("데이터 경로설정(&1)"), QStringLiteral("DataPathItem"),
            [this] { changeDataFolder(); });
    addItem(settings, QStringLiteral("자료 가져오기(&2)"), QStringLiteral("ImportItem"),
            [this] { openWindow(QStringLiteral("TfmImport")); });
    addItem(settings, QStringLiteral("사무소 환경(&3)"), QStringLiteral("OptionsItem"),
            [this] { openWindow(QStringLiteral("TfmOptions")); });
    addItem(settings, QStringLiteral("휴지통(&4)"), QStringLiteral("TrashItem"),
            [this] { openWindow(QStringLiteral("TfmTrash")); });
    addItem(settings, QStringLiteral("백업에서 복원(&5)"), QStringLiteral("RestoreItem"), [this] { restoreBackup(); });

    QAction *exit = bar->addAction(QStringLiteral("종료(&7)"));
    exit->setObjectName(QStringLiteral("ExitTopItem"));
    connect(exit, &QAction::triggered, this, [this] { close(); });

    QMenu *help = bar->addMenu(QStringLiteral("도움말(&8)"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    addItem(help, QStringLiteral("프로그램 정보(&1)"), QStringLiteral("AboutItem"), [this] {
        AboutWindow about(this);
        seams::modal().run(&about);
    });
}

void TfmMain::buildBasePanel(QWidget *parent)
{
    m_basePanel = new QFrame(parent);
    m_basePanel->setObjectName(QStringLiteral("BasePanel"));
    m_basePanel->setFixedSize(725, 701);
    m_basePanel->setFrameShape(QFrame::StyledPanel);
    m_basePanel->installEventFilter(this);

    // The kind band: two rows of 17 icon buttons, sale above, lease below.
    auto *band = new QGroupBox(m_basePanel);
    band->setObjectName(QStringLiteral("GroupBox1"));
    band->setGeometry(4, 2, 717, 122);
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    int column = 0;
    for (const Kind &k : kinds::all()) {
        for (int lease = 0; lease < 2; ++lease) {
            const QString target = lease ? k.leaseList : k.saleList;
            if (target.isEmpty())
                continue;
            auto *b = new QToolButton(band);
            b->setObjectName(target + QStringLiteral("Button"));
            b->setFixedSize(36, 52);
            b->setIcon(kindIcon(k, lease == 1));
            b->setIconSize(QSize(34, 50));
            b->setAutoRaise(true);
            const QString name = k.name + (lease ? QStringLiteral(" 임대정보") : QStringLiteral(" 매매정보"));
            b->setToolTip(name);
            b->setAccessibleName(name);
            connect(b, &QToolButton::clicked, this, [this, target] { openList(target); });
            grid->addWidget(b, lease, column);
        }
        ++column;
    }

    // The command buttons.
    struct Command {
        const char *caption;
        const char *name;
        std::function<void()> run;
    };
    const QList<Command> commands = {
        {"고객관리", "CustButton", [this] { openWindow(QStringLiteral("TfmCustlist")); }},
        {"매수관리", "MaesuButton", [this] { openList(QStringLiteral("TfmMAESUList")); }},
        {"계약일관리", "ContractButton", [this] { openList(QStringLiteral("TfmcontractList")); }},
        {"보류물건관리", "DelayButton", [this] { openList(QStringLiteral("TfmdelayList")); }},
        {"모든매물보기", "AllButton", [this] { openList(QStringLiteral("TfmALLList")); }},
        {"중개보수 계산", "FeeButton", [this] { openWindow(QStringLiteral("TfmFee")); }},
        {"프로그램 업그레이드", "UpgradeButton", [this] { upgradeProgram(); }},
    };
    int top = 134;
    for (const Command &c : commands) {
        auto *b = new QPushButton(QString::fromUtf8(c.caption), m_basePanel);
        b->setObjectName(QString::fromLatin1(c.name));
        b->setGeometry(4, top, 150, 40);
        if (QByteArray(c.name) == "UpgradeButton")
            b->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        connect(b, &QPushButton::clicked, this, c.run);
        top += 46;
    }

    // Today's appointments, shown at start when there are any.
    m_todaySchedule = new QPushButton(m_basePanel);
    m_todaySchedule->setObjectName(QStringLiteral("TodaySchedule"));
    m_todaySchedule->setGeometry(4, top + 4, 150, 30);
    m_todaySchedule->setFlat(true);
    m_todaySchedule->setCursor(Qt::PointingHandCursor);
    m_todaySchedule->setStyleSheet(QStringLiteral("color: #1a4fa0; font-weight: bold; text-decoration: underline;"));
    m_todaySchedule->setToolTip(QStringLiteral("오늘의 일정을 봅니다"));
    m_todaySchedule->hide();
    connect(m_todaySchedule, &QPushButton::clicked, this, [this] { openSchedule(); });

    // Listings falling due (contracts ending soon), one line per list that watches a date.
    for (const ListWindowSpec &spec : catalogue::otherListWindows()) {
        if (spec.dueNotice.isEmpty())
            continue;
        top += 34;
        auto *notice = new QPushButton(m_basePanel);
        notice->setObjectName(spec.name + QStringLiteral("Notice"));
        notice->setGeometry(4, top + 4, 150, 30);
        notice->setFlat(true);
        notice->setCursor(Qt::PointingHandCursor);
        notice->setStyleSheet(QStringLiteral("color: #b3261e; font-weight: bold; text-decoration: underline;"));
        notice->setToolTip(QStringLiteral("기한이 다가오는 매물을 봅니다"));
        notice->hide();
        connect(notice, &QPushButton::clicked, this, [this, name = spec.name] { openDue(name); });
        m_dueNotices.insert(spec.name, notice);
    }

    // The office logo, and the banner under it.
    m_logo = new QLabel(m_basePanel);
    m_logo->setObjectName(QStringLiteral("RxGIFAnimator2"));
    m_logo->setGeometry(155, 124, 570, 505);
    m_logo->setScaledContents(true);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setAccessibleName(QStringLiteral("사무실 로고"));

    m_banner = new QLabel(m_basePanel);
    m_banner->setObjectName(QStringLiteral("RxGIFAnimator1"));
    m_banner->setGeometry(155, 124 + 505, 570, 72);
    m_banner->setScaledContents(true);
    m_banner->setCursor(Qt::PointingHandCursor);
    m_banner->setAccessibleName(QStringLiteral("광고"));
    m_banner->installEventFilter(this);
    auto *bannerMovie = new QMovie(QStringLiteral(":/app/banner.gif"), QByteArray(), m_banner);
    m_banner->setMovie(bannerMovie);
    bannerMovie->start();

    m_corner = new QLabel(m_basePanel);
    m_corner->setObjectName(QStringLiteral("Image1"));
    m_corner->resize(152, 138);
    m_corner->setPixmap(QPixmap(QStringLiteral(":/app/corner.png")));
    m_corner->setScaledContents(true);
    m_corner->setCursor(Qt::PointingHandCursor);
    m_corner->setAccessibleName(QStringLiteral("홈페이지"));
    m_corner->installEventFilter(this);
    placeCornerPicture();
}

void TfmMain::buildLinkPanel(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("Panel2Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *grid = new QGridLayout(panel);
    grid->setSpacing(3);
    // Group headers (pictures in the design) between the link groups.
    const QList<QPair<int, QString>> headers = {
        {0, QStringLiteral("부동산 정보")},  {13, QStringLiteral("경제 · 신문")}, {20, QStringLiteral("관공서 · 협회")},
        {32, QStringLiteral("지도 · 생활")}, {39, QStringLiteral("교통")},
    };
    int row = 0, col = 0, index = 0;
    auto header = [&](const QString &text) {
        if (col != 0) {
            ++row;
            col = 0;
        }
        auto *h = new QLabel(text, panel);
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("background:#2f5597; color:white; font-weight:bold; padding:3px;"));
        grid->addWidget(h, row++, 0, 1, 2);
    };
    for (const WebLink &link : weblinks::buttons()) {
        for (const auto &h : headers)
            if (h.first == index)
                header(h.second);
        auto *b = new QPushButton(link.caption, panel);
        b->setObjectName(QStringLiteral("Link_") + link.sname);
        b->setMinimumHeight(26);
        connect(b, &QPushButton::clicked, this, [this, key = link.sname] { openWebPage(key); });
        grid->addWidget(b, row, col);
        if (++col == 2) {
            col = 0;
            ++row;
        }
        ++index;
    }
    grid->setRowStretch(row + 1, 1);
    scroll->setWidget(panel);
    scroll->setMinimumWidth(280);
    scroll->setMaximumWidth(520);
    parent->layout()->addWidget(scroll);
    static_cast<QHBoxLayout *>(parent->layout())->addStretch(1);
}

void TfmMain::placeCornerPicture()
{
    // Keep the small picture in the panel's lower left corner.
    if (m_corner && m_basePanel)
        m_corner->move(3, m_basePanel->height() - m_corner->height() - 3);
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_basePanel && event->type() == QEvent::Resize)
        placeCornerPicture();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_banner) {
            openWebPage(weblinks::kBanner);
            return true;
        }
        if (watched == m_corner) {
            seams::shell().openUrl(weblinks::homePage());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- start-up ----

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, [this] { FormShow(); });
    }
}

bool TfmMain::openDataFolder()
{
    Tdm *dm = dataModule();
    // Without an alias the user has been told already; any other folder that will not open (an
    // empty path among them) is named in the message.
    if (!aliases::exists(aliases::kAlias))
        return false;
    try {
        database::open(dm->DataPath);
        return true;
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
        return false;
    }
}

void TfmMain::FormShow()
{
    // Start-up belongs to the first show only. It may already have run when the timer of that show
    // fires, for instance inside the login window's event loop.
    if (m_started)
        return;
    m_started = true;
    m_shown = true;
    Tdm *dm = dataModule();
    // 1. The data folder from the alias; a new user without one is offered the default folder. A
    // setting that cannot be read is never replaced by a new empty folder: the user chooses.
    if (const QString unreadable = aliases::unreadableMessage(); !unreadable.isEmpty()) {
        seams::dialogs().inform(unreadable);
        datafolder::changeDataPath();
    } else if (!aliases::exists(aliases::kAlias)) {
        firststart::offerDefaultFolder(m_firstStartDemo);
    }
    dm->LoadDataPath();
    if (dm->BackupRoot.isEmpty())
        dm->BackupRoot = Tdm::defaultBackupRoot(dm->DataPath);
    // 2. The column set of the list statements.
    dm->AppendListColumns();
    m_dataReady = openDataFolder();
    if (!m_dataReady)
        return; // the user can still point the program at another folder
    if (database::readOnly())
        seams::dialogs().inform(
            QStringLiteral("데이터 폴더가 읽기 전용입니다 : %1\n매물을 보고 출력할 수는 있지만, 저장할 수는 없습니다.")
                .arg(QDir::toNativeSeparators(dm->DataPath)));
    startDataCheck();
    // What was deleted more than 30 days ago leaves the 휴지통 for good; another desk saving just now
    // leaves it for the next start.
    try {
        trash::purge(seams::clock().today());
    } catch (const DbError &) {
    }
    // 3-4. The registrant table: a single row that starts without asking loads the office at once.
    dm->tbl_id.setSql(QStringLiteral("select * from id_table"));
    dm->tbl_id.open();
    // A new office has not told the program its name yet: that comes first, so that the sheets print
    // the office from the first listing on. Never where a login is asked: the registrant window
    // shows every ID and edits the password, so it does not come before the login.
    if (!database::readOnly() && dm->tbl_id.recordCount() > 0 &&
        dm->tbl_id.fieldByName(QStringLiteral("loginf")).asBoolean() &&
        dm->tbl_id.fieldByName(QStringLiteral("Sangho")).asString().trimmed().isEmpty()) {
        TfmUser user(this);
        user.setFirstStartNote(QStringLiteral("처음 사용하시는군요. 사무소 정보를 입력해 주세요."));
        seams::modal().run(&user);
        dm->tbl_id.setSql(QStringLiteral("select * from id_table"));
        dm->tbl_id.open();
    }
    if (dm->tbl_id.recordCount() < 2) {
        dm->tbl_id.first();
        if (dm->tbl_id.fieldByName(QStringLiteral("LoginF")).asBoolean())
            officeui::loadOfficeInformation(true, font(), palette().color(QPalette::WindowText));
    }
    // 5. The logo.
    ShowLogo();
    // 6. Otherwise the login window decides whether the run goes on.
    if (!dm->tbl_id.fieldByName(QStringLiteral("loginf")).asBoolean()) {
        dm->tbl_id.close();
        ClosingSilently = 0;
        TfmLogin login(this);
        if (seams::modal().run(&login) != QDialog::Accepted) {
            ClosingSilently = 1;
            close();
            return;
        }
    }
    updateTodaySchedule();
    updateDueNotices();
}

void TfmMain::updateDueNotices()
{
    for (auto it = m_dueNotices.cbegin(); it != m_dueNotices.cend(); ++it) {
        const ListWindowSpec *spec = catalogue::listWindow(it.key());
        int count = 0;
        if (m_dataReady && spec) {
            try {
                count = duedates::dueCount(*spec, seams::clock().today());
            } catch (const DbError &) {
                count = 0; // a line the data cannot answer is not shown; the list itself will say why
            }
        }
        if (spec)
            it.value()->setText(duedates::noticeText(*spec, count));
        it.value()->setAccessibleName(it.value()->text());
        it.value()->setVisible(count > 0);
    }
}

void TfmMain::openDue(const QString &window)
{
    std::unique_ptr<QDialog> w(windows::create(window, this));
    if (auto *list = qobject_cast<ListWindow *>(w.get())) {
        duedates::filterDue(list, seams::clock().today());
        list->resize(800, 600);
        seams::modal().run(list);
    }
    updateDueNotices();
}

void TfmMain::updateTodaySchedule()
{
    // What the schedule lists for today: the appointments and the contracts that start or end today.
    const int count = m_dataReady ? ScheduleStore().rowsOn(seams::clock().today()) : 0;
    m_todaySchedule->setText(QStringLiteral("오늘의 일정 %1건").arg(count));
    m_todaySchedule->setAccessibleName(m_todaySchedule->text());
    m_todaySchedule->setVisible(count > 0);
}

QString TfmMain::logoFileFor(const QString &mainLogoFile, const QString &imageFolder)
{
    if (mainLogoFile.size() <= 5)
        return QString();
    // Only the file name counts: it follows the first "image\" (or "image/"); without one, the
    // characters from the sixth on are taken, as stored logos have always been read.
    int p = mainLogoFile.indexOf(QStringLiteral("image\\"));
    const int slash = mainLogoFile.indexOf(QStringLiteral("image/"));
    if (p < 0 || (slash >= 0 && slash < p))
        p = slash;
    QString name = p < 0 ? mainLogoFile.mid(5) : mainLogoFile.mid(p + 6);
    // A sub-folder stored with Windows separators is still a sub-folder here.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(imageFolder).filePath(name);
}

bool TfmMain::ShowLogo()
{
    Tdm *dm = dataModule();
    if (m_logoMovie) {
        m_logo->setMovie(nullptr);
        delete m_logoMovie;
        m_logoMovie = nullptr;
    }
    m_logo->clear();
    if (dm->MainLogoFile.size() <= 5)
        return true;
    dm->MainLogoFile = logoFileFor(dm->MainLogoFile, dm->imageFolder());
    if (!QFileInfo(dm->MainLogoFile).isFile())
        return false;
    m_logoMovie = new QMovie(dm->MainLogoFile, QByteArray(), this);
    if (!m_logoMovie->isValid()) {
        delete m_logoMovie;
        m_logoMovie = nullptr;
        return false;
    }
    m_logo->setMovie(m_logoMovie);
    m_logoMovie->start();
    return true;
}

// ---- commands ----

void TfmMain::openList(const QString &window)
{
    windows::open(window, this, 800, 600);
    // A listing may have come to, or left, a date the main window warns of.
    updateDueNotices();
}

void TfmMain::openWindow(const QString &window)
{
    windows::open(window, this);
}

void TfmMain::openSchedule()
{
    openWindow(QStringLiteral("TBrokSchedule"));
    updateTodaySchedule();
}

void TfmMain::openWebPage(const QString &sname)
{
    seams::shell().openUrl(weblinks::urlFor(sname));
}

void TfmMain::upgradeProgram()
{
    // The upgrade ends the run like any exit: the exit question first, then the day's back-up, and
    // only then the upgrade page, so nothing is installed over a program that is still writing.
    if (close())
        openWebPage(weblinks::kUpgrade);
}

void TfmMain::changeDataFolder()
{
    if (!datafolder::changeDataPath())
        return;
    seams::dialogs().inform(
        QStringLiteral("성공적으로 데이터 경로가 변경되었습니다.\n프로그램을 종료 합니다. 재시작 하시기 바랍니다."));
    ClosingSilently = 1;
    close();
}

void TfmMain::restoreBackup()
{
    if (windows::open(QStringLiteral("TfmRestore"), this) != QDialog::Accepted)
        return;
    ClosingSilently = 1;
    close();
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (ClosingSilently) {
        event->accept();
        return;
    }
    if (!seams::dialogs().ask(QStringLiteral("프로그램을 종료 하시겠습니까?"))) {
        event->ignore();
        return;
    }
    // A data folder that could not be opened at start-up is not copied: it would replace the
    // weekday's good back-up with unreadable files.
    waitForDataCheck();
    if (m_dataReady && !m_dataDamaged && dataModule() && dataModule()->BackupOnExit != QLatin1String("NO")) {
        const backup::Result r = dataModule()->BackupData(
            seams::clock().today(),
            [](const QString &from, const QString &to, QString *error) {
                return seams::shell().copyFolder(from, to, error);
            },
            [](const QString &question) { return seams::dialogs().askDefaultNo(question); });
        if (!r.ok)
            seams::dialogs().inform(r.message);
    } else if (m_dataDamaged) {
        seams::dialogs().inform(
            QStringLiteral("데이터 폴더의 자료가 손상되어, 이전 백업을 지키기 위해 백업하지 않았습니다."));
    }
    event->accept();
}

TfmMain::~TfmMain()
{
    if (m_check)
        m_check->wait();
}

// The engine's quick check runs beside the user's work on a connection of its own, so the main
// window does not wait for it; damage is reported as soon as it is found.
void TfmMain::startDataCheck()
{
    // A server checks its own pages; there is no file here to read.
    if (database::isServer())
        return;
    const QString file = database::fileIn(dataModule()->DataPath);
    auto problem = std::make_shared<QString>();
    m_check = QThread::create([file, problem] { *problem = database::checkFile(file, true); });
    m_check->setParent(this);
    connect(m_check, &QThread::finished, this, [this, problem] {
        m_check->deleteLater();
        m_check = nullptr;
        if (problem->isEmpty() || m_dataDamaged)
            return;
        m_dataDamaged = true;
        seams::dialogs().inform(database::damageMessage() + QStringLiteral("\n\n[자세한 내용] ") + *problem);
    });
    m_check->start();
}

bool TfmMain::waitForDataCheck()
{
    if (m_check) {
        m_check->wait();
        QCoreApplication::sendPostedEvents(this);
        QCoreApplication::processEvents();
    }
    return m_dataDamaged;
}
