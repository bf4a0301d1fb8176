// Start-up of the main window: the data folder from the alias, the registrant table, the office
// information, the logo and the hand-over to the login window.

#include "app/data_folder.h"
#include "app/main_window.h"
#include "data/alias_registry.h"
#include "data/database.h"
#include "support/scripted_env.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString kAliasMissing = QStringLiteral("Alias oms does not exist");
const QString kExitQuestion = QStringLiteral("프로그램을 종료 하시겠습니까?");
const QString kNoSuchId = QStringLiteral("ID가 존재하지 않습니다.");
const QString kDemoQuestion = QStringLiteral("예제 자료로 시작하시겠습니까?");

// Rewrites only the registrant row with Num = 1 by pasting the given text into an update
// statement, so callers pass ready-quoted assignments such as ddd='02'. Every caller first runs
// env.newDataFolder() so that a database is open for execSql.
void setRegistrant(const QString &assignments)
{
    execSql(QStringLiteral("update id_table set ") + assignments + QStringLiteral(" where Num = 1"));
}

// Creates any missing parent folders first, so paths such as office/image/logo.gif can be written
// into a fresh environment. QVERIFY returns from this helper only, so a failed open does not stop
// the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads the animated GIF from the Qt resource. It returns an empty array when the resource cannot
// be opened, which autoStartShowsLogoFromImageFolder checks before relying on it.
QByteArray animatedGif()
{
    QFile f(QStringLiteral(":/app/demo_logo.gif"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Shows the window and runs its start-up at once, as its first show does.
void start(TfmMain &w)
{
    w.show();
    // FormShow is called directly so the whole start-up has finished before the test asserts,
    // instead of waiting for the event loop. startUpRunsOnce shows that the run started by show()
    // makes this second call do nothing.
    w.FormShow();
}

// Builds a handler for the scripted modal queue that fills the id and passwd fields and clicks
// btnLogin. The strings are captured by value so the closure outlives this call. It can also be
// invoked directly on an open dialog several times in a row.
std::function<void(QDialog *)> logIn(const QString &id, const QString &passwd)
{
    return [id, passwd](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("id"))->setText(id);
        d->findChild<QLineEdit *>(QStringLiteral("passwd"))->setText(passwd);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnLogin")), Qt::LeftButton);
    };
}

// Returns the movie set on the RxGIFAnimator2 label, or null when start-up set none. The label
// itself must exist, since findChild's result is dereferenced.
QMovie *logoMovie(TfmMain &w)
{
    return w.findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"))->movie();
}

} // namespace

// Each slot builds its own TestEnv and main window, so no state carries over between tests. A slot
// ending in _data supplies the rows for the slot of the same name.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void autoStartLoadsOfficeInformation();
    void officePhone_data();
    void officePhone();
    void logoSettings_data();
    void logoSettings();
    void autoStartShowsLogoFromImageFolder();
    void loginRowShowsLoginWindow();
    void cancelledLoginEndsRunSilently_data();
    void cancelledLoginEndsRunSilently();
    void emptyRegistrantTableAcceptsNoId();
    void startUpRunsOnce();
    void missingAlias_data();
    void missingAlias();
    void missingAliasWithDataInDefaultFolder_data();
    void missingAliasWithDataInDefaultFolder();
    void unreadableDataFolder_data();
    void unreadableDataFolder();
    void unreadableDataFolderKeepsEarlierBackup();
};

void TestStartup::autoStartLoadsOfficeInformation()
{
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='KIM', Pwd='SECRET', loginf=1, sangho='도모라공인중개사', ddd='02', "
                                 "phone='555-1234', handphone='010-1234-5678', c1='서울', c2='강남구', c3='역삼동', "
                                 "c4='', c5='YES', c8='NO', c9='YES', c10='NO', c11='YES', c17='', "
                                 "bt_font='', ip_font='돋움', ip_charset='129', ip_color='255', ip_size='11', "
                                 "ip_style='3'"));
    TfmMain w;
    start(w);

    // With loginf=1 no login window opens and no message appears; start-up goes straight to
    // reading the office information from the row.
    QVERIFY(env.modal->opened.isEmpty());
    QCOMPARE(env.dialogs->messages, QStringList());
    QVERIFY(w.dataReady());
    QVERIFY(w.isVisible());
    Tdm *dm = env.dm.get();
    QCOMPARE(dm->LoginId, QStringLiteral("KIM"));
    QCOMPARE(dm->OfficeName, QStringLiteral("도모라공인중개사"));
    // ddd '02' and phone '555-1234' are joined with a dash into "02-555-1234", while
    // OfficeMainPhone keeps only the number.
    QCOMPARE(dm->OfficePhone, QStringLiteral("02-555-1234"));
    QCOMPARE(dm->OfficeMainPhone, QStringLiteral("555-1234"));
    QCOMPARE(dm->OfficeMobile, QStringLiteral("010-1234-5678"));
    QCOMPARE(dm->DefaultCity, QStringLiteral("서울"));
    QCOMPARE(dm->DefaultDistrict, QStringLiteral("강남구"));
    QCOMPARE(dm->DefaultTown, QStringLiteral("역삼동"));
    // c4 is empty in the row, so LogoText falls back to the default prompt text.
    QCOMPARE(dm->LogoText, QStringLiteral("로고를 입력해주세요"));
    QCOMPARE(dm->PrintLogo, QStringLiteral("YES"));
    QCOMPARE(dm->BackupOnExit, QStringLiteral("NO"));
    QCOMPARE(dm->SpecUploadDefault, QStringLiteral("YES"));
    QCOMPARE(dm->SortByInputOrder, QStringLiteral("NO"));
    QCOMPARE(dm->ActiveStatesOnly, QStringLiteral("YES"));
    QCOMPARE(dm->DataPath, env.path(QStringLiteral("office/data")));
    // The column list begins with id_seq,Obj_kind, and startUpRunsOnce counts "id_seq," in it to
    // see whether the list was built more than once.
    QVERIFY(dm->ListColumns.startsWith(QStringLiteral("id_seq,Obj_kind,")));
    // No stored label font: the main window's own font stands in.
    QCOMPARE(dm->LabelFontName, w.font().family());
    QCOMPARE(dm->LabelFontSize, QString::number(w.font().pointSize()));
    // This pins the window's default font to 9 points in the test environment, so a change of
    // default font shows up here.
    QCOMPARE(dm->LabelFontSize, QStringLiteral("9"));
    QCOMPARE(dm->LabelFontStyle, QStringLiteral("0"));
    // A stored input font is taken as it is.
    QCOMPARE(dm->InputFontName, QStringLiteral("돋움"));
    QCOMPARE(dm->InputFontCharset, QStringLiteral("129"));
    QCOMPARE(dm->InputFontColor, QStringLiteral("255"));
    QCOMPARE(dm->InputFontSize, QStringLiteral("11"));
    QCOMPARE(dm->InputFontStyle, QStringLiteral("3"));
}

// ddd and phone are concatenated without trimming, and a dash is added only when both have visible
// text. For example, "  " with "555-1234" gives "  555-1234" with no dash, and "02 " with "
// 555-1234" gives "02 - 555-1234".
void TestStartup::officePhone_data()
{
    QTest::addColumn<QString>("ddd");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("officePhone");
    QTest::newRow("area code and number") << "02"
                                          << "555-1234"
                                          << "02-555-1234";
    QTest::newRow("no area code") << ""
                                  << "555-1234"
                                  << "555-1234";
    QTest::newRow("only an area code") << "031"
                                       << ""
                                       << "031";
    QTest::newRow("blank area code is kept, no dash") << "  "
                                                      << "555-1234"
                                                      << "  555-1234";
    QTest::newRow("parts kept untrimmed") << "02 "
                                          << " 555-1234"
                                          << "02 - 555-1234";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
}

// In every row OfficeMainPhone must equal the raw phone column, whatever ddd holds.
void TestStartup::officePhone()
{
    QFETCH(QString, ddd);
    QFETCH(QString, phone);
    QFETCH(QString, officePhone);
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("ddd='%1', phone='%2'").arg(ddd, phone));
    TfmMain w;
    start(w);
    QCOMPARE(env.dm->OfficePhone, officePhone);
    QCOMPARE(env.dm->OfficeMainPhone, phone);
}

// An empty c4 is replaced by the default logo text. PrintLogo becomes "NO" only when c5 is exactly
// "NO" (case-sensitive); "no", "X" and an empty flag all give "YES".
void TestStartup::logoSettings_data()
{
    QTest::addColumn<QString>("c4");
    QTest::addColumn<QString>("c5");
    QTest::addColumn<QString>("logoText");
    QTest::addColumn<QString>("printLogo");
    QTest::newRow("stored text, NO") << "우리부동산"
                                     << "NO"
                                     << "우리부동산"
                                     << "NO";
    QTest::newRow("stored text, YES") << "우리부동산"
                                      << "YES"
                                      << "우리부동산"
                                      << "YES";
    QTest::newRow("empty text, empty flag") << ""
                                            << ""
                                            << "로고를 입력해주세요"
                                            << "YES";
    QTest::newRow("lower-case no is not NO") << "a"
                                             << "no"
                                             << "a"
                                             << "YES";
    QTest::newRow("any other flag") << "a"
                                    << "X"
                                    << "a"
                                    << "YES";
}

void TestStartup::logoSettings()
{
    QFETCH(QString, c4);
    QFETCH(QString, c5);
    QFETCH(QString, logoText);
    QFETCH(QString, printLogo);
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("c4='%1', c5='%2'").arg(c4, c5));
    TfmMain w;
    start(w);
    QCOMPARE(env.dm->LogoText, logoText);
    QCOMPARE(env.dm->PrintLogo, printLogo);
}

void TestStartup::autoStartShowsLogoFromImageFolder()
{
    TestEnv env;
    env.newDataFolder();
    const QByteArray gif = animatedGif();
    QVERIFY(!gif.isEmpty());
    // The stored folder is the one of another machine; only the file name counts.
    writeFile(env.path(QStringLiteral("office/image/logo.gif")), gif);
    // Only the file name of c17 is used. 'C:\old\data\image\logo.gif' gives logo.gif, which is
    // looked up in the image folder next to the data folder: office/image beside office/data.
    setRegistrant(QStringLiteral("c17='C:\\old\\data\\image\\logo.gif'"));
    TfmMain w;
    start(w);
    QCOMPARE(env.dm->MainLogoFile, env.path(QStringLiteral("office/image/logo.gif")));
    QVERIFY(logoMovie(w));
    // The movie must be both set and valid, which shows that the GIF was actually decoded and not
    // merely assigned.
    QVERIFY(logoMovie(w)->isValid());
}

void TestStartup::loginRowShowsLoginWindow()
{
    TestEnv env;
    env.newDataFolder();
    writeFile(env.path(QStringLiteral("office/image/logo.gif")), animatedGif());
    setRegistrant(QStringLiteral("Id='KIM', Pwd='SECRET', loginf=0, sangho='도모라부동산', ddd='02', phone='555-1234', "
                                 "handphone='010-9999-0000', c1='서울', c2='강남구', c3='역삼동', c4='우리 로고', "
                                 "c5='YES', c8='YES', c9='YES', c10='NO', c11='NO', c17='C:\\old\\image\\logo.gif'"));
    // The stored Id and Pwd are upper-case but the login uses lower-case, so this passes only if
    // the login window accepts them regardless of case.
    env.modal->handlers << logIn(QStringLiteral("kim"), QStringLiteral("secret"));
    TfmMain w;
    start(w);

    // With loginf=0 the login window opens exactly once, and its single queued handler is
    // consumed.
    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmLogin")});
    QVERIFY(env.modal->handlers.isEmpty());
    QCOMPARE(env.dialogs->messages, QStringList());
    QVERIFY(w.isVisible());
    QCOMPARE(w.ClosingSilently, quint8(0));
    Tdm *dm = env.dm.get();
    QCOMPARE(dm->LoginId, QStringLiteral("KIM"));
    QCOMPARE(dm->OfficeName, QStringLiteral("도모라부동산"));
    // After a login, OfficePhone is the phone column alone even though ddd is '02'. This differs
    // from the automatic start, which would give "02-555-1234".
    QCOMPARE(dm->OfficePhone, QStringLiteral("555-1234"));
    QCOMPARE(dm->DefaultTown, QStringLiteral("역삼동"));
    // What only the automatic start loads stays empty.
    QCOMPARE(dm->LogoText, QString());
    QCOMPARE(dm->PrintLogo, QString());
    QCOMPARE(dm->BackupOnExit, QString());
    QCOMPARE(dm->SpecUploadDefault, QString());
    QCOMPARE(dm->SortByInputOrder, QString());
    QCOMPARE(dm->ActiveStatesOnly, QString());
    QCOMPARE(dm->MainLogoFile, QString());
    QVERIFY(!logoMovie(w));
    // The registrant table is left closed after the login path; only the automatic start keeps it
    // open.
    QVERIFY(!dm->tbl_id.isOpen());

    // The empty back-up switch does not count as "NO": leaving backs the data up.
    env.dialogs->answers << true;
    // The queued true answers the exit question. Because BackupOnExit is empty and not "NO",
    // closing writes a copy of the database into subfolder 4 under BackupRoot.
    QVERIFY(w.close());
    QCOMPARE(env.dialogs->messages, QStringList{kExitQuestion});
    QVERIFY(QFileInfo(QDir(dm->BackupRoot).filePath(QStringLiteral("4/domora.sqlite3"))).isFile());
}

void TestStartup::cancelledLoginEndsRunSilently_data()
{
    // Each row names one way of leaving the login window without logging in: the exit button, the
    // window's close box, or the exit button after a rejected password.
    QTest::addColumn<QString>("how");
    QTest::newRow("종 료") << "btnExit";
    QTest::newRow("close box") << "close";
    QTest::newRow("after a wrong password") << "retry";
}

void TestStartup::cancelledLoginEndsRunSilently()
{
    QFETCH(QString, how);
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='KIM', Pwd='SECRET', loginf=0, c8='YES'"));
    // "close" shuts the dialog directly. "retry" first submits a wrong password and requires the
    // dialog to stay open, then falls through to the exit button like "btnExit".
    env.modal->handlers << [how](QDialog *d) {
        if (how == QLatin1String("close")) {
            d->close();
            return;
        }
        if (how == QLatin1String("retry")) {
            logIn(QStringLiteral("kim"), QStringLiteral("guess"))(d);
            QVERIFY(d->isVisible());
        }
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnExit")), Qt::LeftButton);
    };
    TfmMain w;
    start(w);

    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmLogin")});
    // ClosingSilently set to 1 means the window hides without the exit question, no back-up folder
    // is created and LoginId stays empty.
    QCOMPARE(w.ClosingSilently, quint8(1));
    QVERIFY(!w.isVisible());
    QVERIFY(!env.dialogs->messages.contains(kExitQuestion));
    QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    QVERIFY(!QFileInfo::exists(QDir(env.dm->BackupRoot).filePath(QStringLiteral("4"))));
    QCOMPARE(env.dm->LoginId, QString());
}

void TestStartup::emptyRegistrantTableAcceptsNoId()
{
    TestEnv env;
    env.newDataFolder();
    // The table is emptied, so no ID can match, including the one the row held before.
    execSql(QStringLiteral("delete from id_table"));
    bool stillOpen = false;
    env.modal->handlers << [&stillOpen](QDialog *d) {
        // The ID the table once held, a made-up one and blanks: none exists.
        logIn(QStringLiteral(""), QStringLiteral(" "))(d);
        logIn(QStringLiteral(" "), QStringLiteral(" "))(d);
        logIn(QStringLiteral("admin"), QStringLiteral("admin"))(d);
        logIn(QStringLiteral("kim"), QStringLiteral("secret"))(d);
        // Recorded before clicking exit, so the check shows that four failed attempts never closed
        // the login window on their own.
        stillOpen = d->isVisible();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnExit")), Qt::LeftButton);
    };
    TfmMain w;
    start(w);

    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmLogin")});
    QVERIFY(stillOpen);
    QCOMPARE(env.dialogs->messages,
             (QStringList{QStringLiteral("ID를 입력해주세요."), kNoSuchId, kNoSuchId, kNoSuchId}));
    QCOMPARE(w.ClosingSilently, quint8(1));
    QVERIFY(!w.isVisible());
}

void TestStartup::startUpRunsOnce()
{
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='KIM', Pwd='SECRET', loginf=0"));
    env.modal->handlers << logIn(QStringLiteral("kim"), QStringLiteral("secret"));
    // Two login handlers are queued, but only one may be used; a second start-up run would open a
    // second login window and consume the other.
    env.modal->handlers << logIn(QStringLiteral("kim"), QStringLiteral("secret"));
    TfmMain w;
    // The first show starts the run by itself.
    w.show();
    // QTRY_VERIFY polls while the event loop runs, because the first show() starts the run
    // asynchronously.
    QTRY_VERIFY(w.dataReady());
    QCOMPARE(env.modal->opened.size(), 1);
    // Running the start-up again, or showing the window again, changes nothing.
    w.FormShow();
    w.hide();
    w.show();
    // The short wait lets any start-up queued by the repeated show() run before the counts are
    // checked.
    QTest::qWait(20);
    QCOMPARE(env.modal->opened.size(), 1);
    // A count of one shows the column list was not built a second time.
    QCOMPARE(env.dm->ListColumns.count(QStringLiteral("id_seq,")), 1);
}

void TestStartup::missingAlias_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("demoAnswer");
    // When demoFlag is set, create and demoAnswer give the expected outcome and are not queued as
    // answers.
    QTest::addColumn<bool>("demoFlag"); // the command line's --demo
    QTest::newRow("Yes, no demonstration data: an empty office") << true << false << false;
    QTest::newRow("Yes, with demonstration data") << true << true << false;
    QTest::newRow("--demo answers both questions") << true << true << true;
    QTest::newRow("No leaves the program without data") << false << false << false;
}

void TestStartup::missingAlias()
{
    QFETCH(bool, create);
    QFETCH(bool, demoAnswer);
    QFETCH(bool, demoFlag);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("share/domora/data"));
    QVERIFY(!aliases::exists(aliases::kAlias));
    // Answers are queued only for the questions expected: none with --demo, one when declining to
    // create the data, two when creating it (create, then demo data).
    if (!demoFlag)
        env.dialogs->answers << create;
    if (create && !demoFlag)
        env.dialogs->answers << demoAnswer;
    TfmMain w;
    w.setFirstStartDemo(demoFlag);
    start(w);

    QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    QVERIFY(env.dialogs->answers.isEmpty());
    // The first message is always the missing-alias notice. The second, shown only without --demo,
    // names the default folder in native separators, and the third is the demo-data question.
    QCOMPARE(env.dialogs->messages.value(0), kAliasMissing);
    if (demoFlag) {
        QCOMPARE(env.dialogs->messages.size(), 1);
    } else {
        QCOMPARE(env.dialogs->messages.size(), create ? 3 : 2);
        QVERIFY(env.dialogs->messages.at(1).contains(QDir::toNativeSeparators(folder)));
        if (create)
            QCOMPARE(env.dialogs->messages.at(2), kDemoQuestion);
    }
    // A new office is asked for its name before anything else; the demonstration office has one.
    QCOMPARE(env.modal->opened, create && !demoAnswer ? QStringList{QStringLiteral("TfmUser")} : QStringList());
    QVERIFY(w.isVisible());
    QCOMPARE(w.dataReady(), create);
    QCOMPARE(QFileInfo(database::fileIn(folder)).isFile(), create);
    QCOMPARE(aliases::exists(aliases::kAlias), create);
    if (create) {
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
        QCOMPARE(env.dm->DataPath, folder);
        // Creating the data folder also creates the image folder beside it.
        QVERIFY(QFileInfo(env.path(QStringLiteral("share/domora/image"))).isDir());
        // A new office, with or without demonstration data, always holds exactly one registrant
        // row.
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from id_table")), QStringLiteral("1"));
        const int listings = sqlValue(QStringLiteral("select count(*) from mamul_table")).toInt();
        if (demoAnswer) {
            QVERIFY(listings > 0);
            QVERIFY(!env.dm->OfficeName.isEmpty());
        } else {
            QCOMPARE(listings, 0);
            QCOMPARE(env.dm->LogoText, QStringLiteral("로고를 입력해주세요"));
        }
        return;
    }
    // Without data the window still answers its commands and can be left.
    env.dialogs->messages.clear();
    // With no data loaded the link button still works and hands exactly one URL to the shell.
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Link_부동산114")), Qt::LeftButton);
    QCOMPARE(env.shell->urls.size(), 1);
    // The first false refuses the exit question, so close() fails and the window stays; the second
    // true lets it close. No back-up folder appears because there was no data to copy.
    env.dialogs->answers << false << true;
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(env.dialogs->messages.mid(0, 2), (QStringList{kExitQuestion, kExitQuestion}));
    QVERIFY(!QFileInfo::exists(QDir(env.dm->BackupRoot).filePath(QStringLiteral("4"))));
}

void TestStartup::missingAliasWithDataInDefaultFolder_data()
{
    QTest::addColumn<bool>("demoFlag");
    QTest::newRow("plain start") << false;
    QTest::newRow("--demo never replaces an office's data") << true;
}

void TestStartup::missingAliasWithDataInDefaultFolder()
{
    // The configuration was lost (a new user account, a reinstalled system) but the office's data
    // is still in the default folder: agreeing must bring it back, not fail on the existing data.
    QFETCH(bool, demoFlag);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("share/domora/data"));
    // The data is built in the default folder, then the connection is closed and the alias
    // removed. This leaves only the folder's contents to be found.
    env.newDataFolder(QStringLiteral("share/domora/data"));
    setRegistrant(QStringLiteral("sangho='기존 사무소'"));
    execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Bld_nme) values (7, '아파트', '래미안')"));
    database::close();
    aliases::remove(aliases::kAlias);
    // One answer is enough: with data already present the demo question is never asked, even with
    // --demo.
    env.dialogs->answers << true;
    TfmMain w;
    w.setFirstStartDemo(demoFlag);
    start(w);

    QCOMPARE(env.dialogs->messages.size(), 2);
    QCOMPARE(env.dialogs->messages.at(0), kAliasMissing);
    QVERIFY(env.dialogs->messages.at(1).contains(QDir::toNativeSeparators(folder)));
    QVERIFY(w.dataReady());
    QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
    QCOMPARE(env.dm->OfficeName, QStringLiteral("기존 사무소"));
    QCOMPARE(sqlValue(QStringLiteral("select Bld_nme from mamul_table where Id_seq = 7")), QStringLiteral("래미안"));
    // The count of one shows that no demonstration rows were added to the existing data.
    QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("1"));
}

void TestStartup::unreadableDataFolder_data()
{
    // The states cover a corrupt file, a database without the expected tables, an empty file, a
    // folder without a database, a missing folder and an alias with an empty path.
    QTest::addColumn<QString>("state");
    QTest::newRow("garbage database file") << "garbage";
    QTest::newRow("database without the tables") << "no tables";
    QTest::newRow("empty database file") << "empty file";
    QTest::newRow("folder without a database") << "no file";
    QTest::newRow("folder does not exist") << "no folder";
    QTest::newRow("alias without a folder") << "no path";
}

void TestStartup::unreadableDataFolder()
{
    QFETCH(QString, state);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("office/data"));
    if (state != QLatin1String("no folder"))
        QDir().mkpath(folder);
    if (state == QLatin1String("garbage"))
        writeFile(database::fileIn(folder), QByteArray(4096, 'x'));
    if (state == QLatin1String("empty file"))
        writeFile(database::fileIn(folder), QByteArray());
    // The table-less database is made through a separately named connection. The inner block
    // destroys the QSqlDatabase handle before removeDatabase, as Qt requires, so the connection is
    // not still in use.
    if (state == QLatin1String("no tables")) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(database::fileIn(folder));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table notes (a text)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    }
    const bool noPath = state == QLatin1String("no path");
    // For "no path" the alias exists but points nowhere, so the error message cannot name a
    // folder.
    aliases::setPath(aliases::kAlias, noPath ? QString() : folder);
    TfmMain w;
    start(w);

    // Every state produces exactly one message and no login window, and the window stays visible
    // without data.
    QCOMPARE(env.dialogs->messages.size(), 1);
    if (!noPath)
        QVERIFY2(env.dialogs->messages.at(0).contains(QDir::toNativeSeparators(folder)),
                 qPrintable(env.dialogs->messages.at(0)));
    QVERIFY(env.modal->opened.isEmpty());
    QVERIFY(!w.dataReady());
    QVERIFY(w.isVisible());
    QCOMPARE(env.dm->LoginId, QString());
}

void TestStartup::unreadableDataFolderKeepsEarlierBackup()
{
    // Leaving a program that could not read its data must not replace the weekday's back-up with
    // the unreadable files.
    TestEnv env;
    const QString folder = env.path(QStringLiteral("office/data"));
    // Garbage in the database file makes the data unreadable while the alias still points at a
    // real folder.
    writeFile(database::fileIn(folder), QByteArray(4096, 'x'));
    aliases::setPath(aliases::kAlias, folder);
    // A known text is placed in the back-up slot so the test can prove that closing the window
    // left it untouched.
    const QString backup = QDir(env.dm->BackupRoot).filePath(QStringLiteral("4/domora.sqlite3"));
    writeFile(backup, QByteArrayLiteral("last week's good copy"));
    TfmMain w;
    start(w);
    QVERIFY(!w.dataReady());

    env.dialogs->messages.clear();
    // The exit question is confirmed, so the close goes ahead; only the back-up step must be
    // skipped.
    env.dialogs->answers << true;
    QVERIFY(w.close());
    QCOMPARE(env.dialogs->messages, QStringList{kExitQuestion});
    QFile f(backup);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArrayLiteral("last week's good copy"));
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
