#pragma once
// The main window: menus, the kind icon band, the command buttons, the office logo, the banner and
// the web-link panel. Start-up runs when it is first shown; closing it ends the run.

#include <QHash>
#include <QMainWindow>

class QLabel;
class QMovie;
class QGroupBox;
class QFrame;
class QMenu;
class QPushButton;

class QThread;

class TfmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // When set, closing neither asks the exit question nor backs up the data.
    quint8 ClosingSilently = 0;
    // A first start (no data folder set yet) makes the default folder with demonstration data
    // without asking (the command line's --demo).
    void setFirstStartDemo(bool demo) { m_firstStartDemo = demo; }

    // Start-up: data folder, list columns, registrant, logo, login. Runs once, on the first show.
    void FormShow();
    // Loads the office logo (MainLogoFile, re-rooted onto the image folder) into the central picture;
    // without a logo the picture is cleared. False when a named logo cannot be shown.
    bool ShowLogo();
    // The file the logo is looked for (empty when MainLogoFile is 5 characters or shorter).
    static QString logoFileFor(const QString &mainLogoFile, const QString &imageFolder);

    void openList(const QString &window);
    void openWindow(const QString &window);
    // The schedule, opened on today; the line of today's appointments is brought up to date after it.
    void openSchedule();
    // Shows "오늘의 일정 N건" while today has appointments, hides it otherwise.
    void updateTodaySchedule();
    // Shows a list's line of listings falling due ("계약만료 30일 이내: N건") while there are any.
    void updateDueNotices();
    // Opens the list `window` on its listings falling due.
    void openDue(const QString &window);
    void openWebPage(const QString &sname);
    void upgradeProgram();
    void changeDataFolder();
    // "백업에서 복원": the program ends after a restore, without the exit question or a back-up.
    void restoreBackup();
    // Whether start-up found a readable data folder.
    bool dataReady() const { return m_dataReady; }
    // Waits for the start-up check of the database (tests); true when it found damage.
    bool waitForDataCheck();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildBasePanel(QWidget *parent);
    void buildLinkPanel(QWidget *parent);
    bool openDataFolder();
    void startDataCheck();
    void placeCornerPicture();

    bool m_shown = false;
    bool m_started = false;
    bool m_dataReady = false;
    bool m_dataDamaged = false;
    bool m_firstStartDemo = false;
    QThread *m_check = nullptr;
    QFrame *m_basePanel = nullptr;
    QLabel *m_logo = nullptr;
    QMovie *m_logoMovie = nullptr;
    QLabel *m_banner = nullptr;
    QLabel *m_corner = nullptr;
    QPushButton *m_todaySchedule = nullptr;
    QHash<QString, QPushButton *> m_dueNotices; // by list window
};
