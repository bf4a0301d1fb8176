// The registrant window: loading a row, the login-box rule, saving (upper-casing, bound values, the
// office information of the run), the logo copy, the address lookup, the bulk change of listings,
// and a new office's first start.

#include "app/data_folder.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "app/user_window.h"
#include "data/database.h"
#include "support/scripted_env.h"
#include "ui/address_lookup.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Expected text when the ID fails the login-box rule: the table below gives it for "KIM" (three
// characters) and for an empty ID, while "KIMS" passes, so the ID needs at least four characters.
// The leading space and the " # " belong to the message, since messages are compared whole.
const QString kNeedId = QStringLiteral(" # ID를 입력하여 주시기 바랍니다.");
// Expected text when the password is too short. The ID is checked before the password: the "both
// empty" row gets only kNeedId, so this text appears only once the ID already has four characters,
// as in the row "KIMS"/"PWD".
const QString kNeedPwd = QStringLiteral(" # 암호를 입력하여 주시기 바랍니다.");
// Text that the user window shows in its FirstStartNote label when the main window opens it on a
// data folder whose registrant row has no office name.
const QString kFirstStart = QStringLiteral("처음 사용하시는군요. 사무소 정보를 입력해 주세요.");

// Splices the caller's SQL assignment text into an update of row Num = 1 of id_table, the row the
// user window loads first. Values go in as literal SQL, so the caller writes the quotes and
// doubles any quote inside a value.
void setRegistrant(const QString &assignments)
{
    execSql(QStringLiteral("update id_table set ") + assignments + QStringLiteral(" where Num = 1"));
}

// Reads one column of registrant row 1 back through sqlValue as text, so numeric columns compare
// as strings such as "0" or "1".
QString stored(const QString &column)
{
    return sqlValue(QStringLiteral("select %1 from id_table where Num = 1").arg(column));
}

// Finds a line edit by its object name; findChild gives null when no child has that name.
QLineEdit *edit(QWidget *w, const QString &name)
{
    return w->findChild<QLineEdit *>(name);
}
// Finds a button by its Latin-1 object name, so callers can pass plain C string names such as
// "SaveBtn".
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}
// The login check box. Its ticked state is the inverse of the stored loginf column: loginf=0 loads
// ticked, and a valid tick saves 0.
QCheckBox *loginBox(QWidget *w)
{
    return w->findChild<QCheckBox *>(QStringLiteral("loginf_chk"));
}

// Clicks the real save button, so the same slot a user reaches runs with its checks. The
// first-start test calls saveClick directly instead, because there the window is a modal dialog
// driven from a handler.
void save(TfmUser &w)
{
    QTest::mouseClick(button(&w, "SaveBtn"), Qt::LeftButton);
}

// Reads the sample GIF from the resources that initTestCase registers. If the resource cannot be
// opened it returns an empty array, so the file written from it is empty and no error is raised at
// this point.
QByteArray demoGif()
{
    QFile f(QStringLiteral(":/app/demo_logo.gif"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its own TestEnv and a fresh data folder, so no database state passes from one
// test to the next. Each _data function feeds its rows to the test of the same name, and that test
// runs once per row.
class TestUserWindow : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs initTestCase once, before any test.
    void initTestCase();
    void loadsFirstRowAndHidesPassword();
    void listItems_data();
    void listItems();
    void saveRefreshesOffice_data();
    void saveRefreshesOffice();
    void loginBoxRule_data();
    void loginBoxRule();
    void uncheckedSavesEmptyId();
    void upperCasingAndFonts_data();
    void upperCasingAndFonts();
    void quoteInEveryTextField();
    void logoCopiedAtSave();
    void logoThatCannotBeCopiedIsReported();
    void logoClearedClearsMainPicture();
    void contractProgram();
    void addressLookup_data();
    void addressLookup();
    void bulkChange_data();
    void bulkChange();
    void enterAndArrowsMove();
    void newFolderHasAddressLists();
    void firstStartOfEmptyOffice();
    void firstStartSkippedWhenNamed();
};

// Registers the user window and the address lookup so they can be created by name; modal->opened
// later records them as "TfmUser" and "TfmZip". The resources registered here are what demoGif
// reads.
void TestUserWindow::initTestCase()
{
    initDomoraResources();
    registerUserWindow();
    registerAddressLookup();
}

void TestUserWindow::loadsFirstRowAndHidesPassword()
{
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='kim', Pwd='SECRET', sangho='도모라', post='135240', c5='NO', c8='NO', c9='X', "
                                 "homepage='', c16='', loginf=0, addr='서울 강남구'"));
    TfmUser w;
    w.show();
    // A window opened on an existing row starts in Edit mode on row 1.
    QCOMPARE(w.mode(), QStringLiteral("Edit"));
    QCOMPARE(w.num(), qint64(1));
    QCOMPARE(w.textOf(QStringLiteral("Id")), QStringLiteral("KIM"));
    QCOMPARE(w.textOf(QStringLiteral("post")), QStringLiteral("135-240"));
    QCOMPARE(w.textOf(QStringLiteral("Logo_chk")), QStringLiteral("출력하지않음"));
    QCOMPARE(w.textOf(QStringLiteral("bkup_chk")), QStringLiteral("NO"));
    QCOMPARE(w.textOf(QStringLiteral("spec_chk")), QStringLiteral("NO"));
    QCOMPARE(w.textOf(QStringLiteral("sort_chk")), QStringLiteral("YES"));
    QCOMPARE(w.textOf(QStringLiteral("Homepage")), QStringLiteral("http://"));
    QCOMPARE(w.textOf(QStringLiteral("contract")), QString()); // no Windows program as default
    QVERIFY(loginBox(&w)->isChecked());
    QVERIFY(env.dialogs->messages.isEmpty()); // loading a checked row asks nothing

    // DBGrid1 lists every id_table row. Column 1 is headed 암호 and shows a mask rather than the
    // password; column 3 is the office name.
    auto *grid = w.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("암호"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("****"));
    QCOMPARE(grid->model()->index(0, 3).data().toString(), QStringLiteral("도모라"));
    // Every input is announced by its caption.
    for (QLabel *label : w.findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy())
            QVERIFY(!label->text().isEmpty() && buddy->isVisibleTo(&w));
    // The office-name edit must accept at least 25 characters.
    QCOMPARE(edit(&w, QStringLiteral("Sangho"))->maxLength() >= 25, true);

    // A double click on another row loads it.
    execSql(QStringLiteral("insert into id_table (Num, Id, Pwd, sangho) values (2, 'LEE', 'PW', '둘째')"));
    // FormShow re-reads the table. Without it the grid would still hold one row, because row 2 was
    // inserted after the window opened.
    w.FormShow();
    QCOMPARE(grid->model()->rowCount(), 2);
    // The centre of row 1, column 0: the single click selects the row and the double click loads
    // it into the page.
    const QRect cell = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.num(), qint64(2));
    QCOMPARE(w.textOf(QStringLiteral("Sangho")), QStringLiteral("둘째"));
}

// The lists of the page offer their items in this order.
void TestUserWindow::listItems_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("백업하기") << "bkup_chk" << QStringList{"YES", "NO"};
    QTest::newRow("매물특징올림") << "spec_chk" << QStringList{"YES", "NO"};
    QTest::newRow("입력순정렬") << "sort_chk" << QStringList{"YES", "NO"};
    QTest::newRow("상태순정렬") << "state_chk" << QStringList{"YES", "NO"};
    QTest::newRow("로고출력선택") << "Logo_chk" << QStringList{"출력", "출력하지않음"};
}

// Reads the items off each combo box in order and compares them with the row's list.
void TestUserWindow::listItems()
{
    QFETCH(QString, control);
    QFETCH(QStringList, items);
    TestEnv env;
    env.newDataFolder();
    TfmUser w;
    w.show();
    // control() finds a widget by name; qobject_cast returns null if that widget is not a combo
    // box, so the QVERIFY fails cleanly instead of a null being used.
    auto *combo = qobject_cast<QComboBox *>(w.control(control));
    QVERIFY(combo);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, items);
}

// The four rows trace how the office phone is built. "02" and "555-1234" give "02-555-1234" with a
// dash, and "02555-1234" as the main phone without one. A blank area code " " is kept as typed
// with no dash (" 555-1234"). An area code with no number stays "031". An empty logo becomes the
// text "로고를 입력해주세요".
void TestUserWindow::saveRefreshesOffice_data()
{
    QTest::addColumn<QString>("ddd");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("officePhone");
    QTest::addColumn<QString>("mainPhone");
    QTest::addColumn<QString>("logoText");
    QTest::newRow("area code and number") << "02"
                                          << "555-1234"
                                          << "도모라"
                                          << "02-555-1234"
                                          << "02555-1234"
                                          << "도모라";
    QTest::newRow("no area code") << ""
                                  << "555-1234"
                                  << ""
                                  << "555-1234"
                                  << "555-1234"
                                  << "로고를 입력해주세요";
    QTest::newRow("blank area code") << " "
                                     << "555-1234"
                                     << "X"
                                     << " 555-1234"
                                     << " 555-1234"
                                     << "X";
    QTest::newRow("area code only") << "031"
                                    << ""
                                    << "X"
                                    << "031"
                                    << "031"
                                    << "X";
}

// After a save the run's office fields in Tdm reflect the page at once, not only the database.
// SortByInputOrder is never set here, yet it comes out "YES", the value loaded with the row.
void TestUserWindow::saveRefreshesOffice()
{
    QFETCH(QString, ddd);
    QFETCH(QString, phone);
    QFETCH(QString, logo);
    QFETCH(QString, officePhone);
    QFETCH(QString, mainPhone);
    QFETCH(QString, logoText);
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='KIM', sangho='옛 이름'"));
    TfmUser w;
    w.show();
    w.setTextOf(QStringLiteral("Sangho"), QStringLiteral("새 사무소"));
    w.setTextOf(QStringLiteral("Ddd"), ddd);
    w.setTextOf(QStringLiteral("phone"), phone);
    w.setTextOf(QStringLiteral("handphone"), QStringLiteral("010-1111-2222"));
    w.setTextOf(QStringLiteral("Logo"), logo);
    w.setTextOf(QStringLiteral("Logo_chk"), QStringLiteral("출력하지않음"));
    w.setTextOf(QStringLiteral("bkup_chk"), QStringLiteral("NO"));
    w.setTextOf(QStringLiteral("spec_chk"), QStringLiteral("YES"));
    w.setTextOf(QStringLiteral("state_chk"), QStringLiteral("NO"));
    w.setTextOf(QStringLiteral("sido"), QStringLiteral("경기"));
    w.setTextOf(QStringLiteral("kusikun"), QStringLiteral("성남시"));
    w.setTextOf(QStringLiteral("dong"), QStringLiteral("분당동"));
    save(w);

    // On failure QVERIFY2 prints every message shown, joined with '|'.
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join('|')));
    Tdm *dm = env.dm.get();
    QCOMPARE(dm->OfficeName, QStringLiteral("새 사무소"));
    QCOMPARE(dm->OfficePhone, officePhone);
    QCOMPARE(dm->OfficeMainPhone, mainPhone);
    QCOMPARE(dm->OfficeMobile, QStringLiteral("010-1111-2222"));
    QCOMPARE(dm->LogoText, logoText);
    QCOMPARE(dm->PrintLogo, QStringLiteral("NO"));
    QCOMPARE(dm->BackupOnExit, QStringLiteral("NO"));
    QCOMPARE(dm->SpecUploadDefault, QStringLiteral("YES"));
    QCOMPARE(dm->SortByInputOrder, QStringLiteral("YES"));
    QCOMPARE(dm->ActiveStatesOnly, QStringLiteral("NO"));
    // Joining the three defaults checks city, district and town in one comparison.
    QCOMPARE(dm->DefaultCity + dm->DefaultDistrict + dm->DefaultTown, QStringLiteral("경기성남시분당동"));
    QCOMPARE(stored(QStringLiteral("sangho")), QStringLiteral("새 사무소"));
    QCOMPARE(stored(QStringLiteral("ddd")), ddd);
    // The logo text is stored in c4, the logo-print choice in c5 and the city in c1; "출력하지않음" on
    // the page is stored as "NO".
    QCOMPARE(stored(QStringLiteral("c4")), logo);
    QCOMPARE(stored(QStringLiteral("c5")), QStringLiteral("NO"));
    QCOMPARE(stored(QStringLiteral("c9")), QStringLiteral("YES"));
    QCOMPARE(stored(QStringLiteral("c1")), QStringLiteral("경기"));
    // After the save the page shows the first row again, as stored.
    QCOMPARE(w.textOf(QStringLiteral("Sangho")), QStringLiteral("새 사무소"));
}

// focus names the control that must hold keyboard focus after a refusal. An empty message means
// the values are accepted and no focus is checked.
void TestUserWindow::loginBoxRule_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pwd");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("focus");
    QTest::newRow("ID too short") << "KIM"
                                  << "SECRET" << kNeedId << "Id";
    QTest::newRow("both empty") << ""
                                << "" << kNeedId << "Id";
    QTest::newRow("password too short") << "KIMS"
                                        << "PWD" << kNeedPwd << "Pwd";
    QTest::newRow("four characters each") << "KIMS"
                                          << "PWDS"
                                          << ""
                                          << "";
}

// Starts from loginf=1, so the box loads unticked. Ticking it then runs the check straight away,
// and the save runs the same check a second time.
void TestUserWindow::loginBoxRule()
{
    QFETCH(QString, id);
    QFETCH(QString, pwd);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='OLD', Pwd='OLD', loginf=1, sangho='사무소'"));
    TfmUser w;
    w.show();
    // The window must be active for QApplication::focusWidget to report where a refusal put the
    // focus.
    QApplication::setActiveWindow(&w);
    QVERIFY(!loginBox(&w)->isChecked());
    w.setTextOf(QStringLiteral("Id"), id);
    w.setTextOf(QStringLiteral("Pwd"), pwd);

    // Ticking the box checks at once.
    loginBox(&w)->setChecked(true);
    // A refused tick is undone, so the box stays ticked only when the message is empty.
    QCOMPARE(loginBox(&w)->isChecked(), message.isEmpty());
    QCOMPARE(env.dialogs->messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), w.control(focus));

    // Saving with the box checked checks again and writes nothing when refused.
    env.dialogs->messages.clear();
    {
        // Ticks the box with its signals blocked so the tick-time check does not run again,
        // leaving only the save-time check to observe. The blocker ends with the scope.
        const QSignalBlocker block(loginBox(&w));
        loginBox(&w)->setChecked(true);
    }
    w.setTextOf(QStringLiteral("Sangho"), QStringLiteral("바뀐 이름"));
    save(w);
    // Accepted: the row is written with loginf 0. Refused: nothing is written, so the office name
    // and loginf=1 stay as they were and the box is unticked again.
    if (message.isEmpty()) {
        QVERIFY(env.dialogs->messages.isEmpty());
        QCOMPARE(stored(QStringLiteral("loginf")), QStringLiteral("0"));
        QCOMPARE(stored(QStringLiteral("sangho")), QStringLiteral("바뀐 이름"));
    } else {
        QCOMPARE(env.dialogs->messages, QStringList{message});
        QVERIFY(!loginBox(&w)->isChecked());
        QCOMPARE(stored(QStringLiteral("sangho")), QStringLiteral("사무소"));
        QCOMPARE(stored(QStringLiteral("loginf")), QStringLiteral("1"));
    }
}

// An unticked box skips the ID rule: an empty ID and password save without a message, and loginf
// becomes 1.
void TestUserWindow::uncheckedSavesEmptyId()
{
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("Id='KIMS', Pwd='PWDS', loginf=0"));
    TfmUser w;
    w.show();
    QVERIFY(loginBox(&w)->isChecked());
    loginBox(&w)->setChecked(false);
    w.setTextOf(QStringLiteral("Id"), QString());
    w.setTextOf(QStringLiteral("Pwd"), QString());
    save(w);
    QVERIFY(env.dialogs->messages.isEmpty());
    QCOMPARE(stored(QStringLiteral("Id")), QString());
    QCOMPARE(stored(QStringLiteral("loginf")), QStringLiteral("1"));
}

// The rows differ only in the case of the typed ID. The stored ID is upper-cased in both, but the
// run's fonts in Tdm change only when the ID was typed upper-case.
void TestUserWindow::upperCasingAndFonts_data()
{
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<bool>("fontsFollow");
    QTest::newRow("lower-case ID: fonts stay") << "kim1" << false;
    QTest::newRow("upper-case ID: fonts follow") << "KIM1" << true;
}

void TestUserWindow::upperCasingAndFonts()
{
    QFETCH(QString, typedId);
    QFETCH(bool, fontsFollow);
    TestEnv env;
    env.newDataFolder();
    // ip_size '12' loads as point size 12, and ip_style '3' loads as bold and italic together (see
    // the checks on the sample). An empty bt_font is stored so the save can be seen filling it.
    setRegistrant(
        QStringLiteral("bt_font='', ip_font='돋움체', ip_charset='129', ip_color='255', ip_size='12', ip_style='3'"));
    env.dm->LabelFontName = QStringLiteral("before");
    env.dm->InputFontName = QStringLiteral("before");
    TfmUser w;
    w.show();
    // The stored input font is on its sample; the label sample keeps its own.
    auto *ip = w.findChild<QLabel *>(QStringLiteral("ip_ex"));
    QCOMPARE(ip->font().pointSize(), 12);
    QVERIFY(ip->font().bold() && ip->font().italic());
    QCOMPARE(ip->text(), QStringLiteral("가나다ABC123!@#$%^&*()"));

    w.setTextOf(QStringLiteral("Id"), typedId);
    w.setTextOf(QStringLiteral("Pwd"), QStringLiteral("secret"));
    w.setTextOf(QStringLiteral("IdGroup"), QStringLiteral("team a"));
    w.setTextOf(QStringLiteral("Name"), QStringLiteral("kim"));
    // The scripted font dialog returns the sample's font at 14 points. After reset it returns
    // nothing, which the window treats as a cancel and leaves the label sample as it was.
    QFont chosen = ip->font();
    chosen.setPointSize(14);
    env.dialogs->fontChoice = chosen;
    QTest::mouseClick(button(&w, "ip_font_btn"), Qt::LeftButton);
    QCOMPARE(ip->font().pointSize(), 14);
    env.dialogs->fontChoice.reset(); // a cancelled dialog keeps the sample
    QTest::mouseClick(button(&w, "bt_font_btn"), Qt::LeftButton);
    save(w);

    // ID, password and group (c6) are upper-cased on save; the name and other fields keep what was
    // typed.
    QCOMPARE(stored(QStringLiteral("Id")), typedId.toUpper());
    QCOMPARE(stored(QStringLiteral("Pwd")), QStringLiteral("SECRET"));
    QCOMPARE(stored(QStringLiteral("c6")), QStringLiteral("TEAM A"));
    QCOMPARE(stored(QStringLiteral("Name")), QStringLiteral("kim")); // the rest as typed
    QCOMPARE(stored(QStringLiteral("ip_size")), QStringLiteral("14"));
    QCOMPARE(stored(QStringLiteral("ip_style")), QStringLiteral("3"));
    // bt_font is filled even though its dialog was cancelled: the save writes the label sample's
    // current font.
    QVERIFY(!stored(QStringLiteral("bt_font")).isEmpty()); // the design font, now stored
    QCOMPARE(env.dm->LoginId, typedId.toUpper());
    QCOMPARE(env.dm->InputFontSize == QStringLiteral("14"), fontsFollow);
    QCOMPARE(env.dm->LabelFontName != QStringLiteral("before"), fontsFollow);
}

// Every editable, named line edit except post gets a value containing a single quote. The count
// query writes it as 'A''B', the SQL form of A'B, and a count of 1 shows that one row holds it in
// all sixteen columns.
void TestUserWindow::quoteInEveryTextField()
{
    TestEnv env;
    env.newDataFolder();
    TfmUser w;
    w.show();
    QStringList names;
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (e->isReadOnly() || e->objectName() == QLatin1String("post") || e->objectName().isEmpty())
            continue;
        names << e->objectName();
        e->setText(QStringLiteral("A'B"));
    }
    // Guards the loop: at least 15 edits must have been filled, or the test would prove little.
    QVERIFY(names.size() >= 15);
    // sido gets its own value so that c1 can be told apart from the other columns.
    w.setTextOf(QStringLiteral("sido"), QStringLiteral("O'C"));
    save(w);
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join('|')));
    QCOMPARE(env.dm->OfficeName, QStringLiteral("A'B"));
    QCOMPARE(stored(QStringLiteral("sangho")), QStringLiteral("A'B"));
    QCOMPARE(stored(QStringLiteral("c1")), QStringLiteral("O'C"));
    QCOMPARE(sqlValue(QStringLiteral(
                 "select count(*) from id_table where Id = 'A''B' and Pwd = 'A''B' and c6 = 'A''B' and "
                 "c7 = 'A''B' and Name = 'A''B' and c4 = 'A''B' and Sangho_no = 'A''B' and Sangho_num = 'A''B' "
                 "and Sangho_kubun = 'A''B' and ddd = 'A''B' and phone = 'A''B' and handphone = 'A''B' and "
                 "addr = 'A''B' and homepage = 'A''B' and email = 'A''B' and c16 = 'A''B'")),
             QStringLiteral("1"));
    // The page shows what was stored.
    for (const QString &n : names)
        QCOMPARE(w.textOf(n), QStringLiteral("A'B"));
}

// The image folder sits beside the data folder (folder/../image) and is removed, so the save must
// create it again. The copy keeps the source's upper-case ".GIF" and is named bkimg.GIF. The page
// shows both paths before the save, but the file exists only after it.
void TestUserWindow::logoCopiedAtSave()
{
    TestEnv env;
    const QString folder = env.newDataFolder();
    const QString image = QDir(folder + QStringLiteral("/..")).absoluteFilePath(QStringLiteral("image"));
    QDir(image).removeRecursively(); // created again at save
    const QString source = env.path(QStringLiteral("pictures/logo.GIF"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(demoGif());
    f.close();

    TfmMain main;
    // Parenting the user window to the main window lets the save update the main window's logo
    // label.
    TfmUser w(&main);
    w.show();
    // Files queued in env.dialogs are returned in order by the scripted file dialog; lastFilter
    // records the filter it was asked for.
    env.dialogs->files << source;
    QTest::mouseClick(button(&w, "LogoFind"), Qt::LeftButton);
    QVERIFY(env.dialogs->lastFilter.contains(QStringLiteral("*.gif")));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("bkimgr"))->text(), QDir::toNativeSeparators(source));
    const QString target = QDir(image).filePath(QStringLiteral("bkimg.GIF"));
    QCOMPARE(QDir::cleanPath(w.textOf(QStringLiteral("bkimg_nm"))), QDir::cleanPath(target));
    QVERIFY(!QFileInfo::exists(target)); // copied at save, not before
    save(w);

    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join('|')));
    QVERIFY(QFileInfo(target).isFile());
    QCOMPARE(QDir::cleanPath(stored(QStringLiteral("c17"))), QDir::cleanPath(target));
    auto *logo = main.findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"));
    QVERIFY(logo->movie() && logo->movie()->isValid());
}

// gone.gif is never created, so the copy at save time fails. The row is still written, and exactly
// one message reports the failure.
void TestUserWindow::logoThatCannotBeCopiedIsReported()
{
    TestEnv env;
    env.newDataFolder();
    const QString source = env.path(QStringLiteral("gone.gif"));
    TfmMain main;
    TfmUser w(&main);
    w.show();
    env.dialogs->files << source; // chosen, then gone before the save
    QTest::mouseClick(button(&w, "LogoFind"), Qt::LeftButton);
    w.setTextOf(QStringLiteral("Sangho"), QStringLiteral("사무소"));
    save(w);
    // The row is written first; the logo failure is said after.
    QCOMPARE(stored(QStringLiteral("sangho")), QStringLiteral("사무소"));
    QCOMPARE(env.dialogs->messages.size(), 1);
    QVERIFY(env.dialogs->messages.at(0).startsWith(QStringLiteral(" # 로고 그림을 복사할 수 없습니다")));

    // A stored logo that no longer exists cannot be loaded: said too.
    env.dialogs->messages.clear();
    // Points c17 at a path that does not exist and reloads with FormShow; the next save then
    // reports that the logo cannot be loaded.
    setRegistrant(QStringLiteral("c17='/nowhere/image/bkimg.gif'"));
    w.FormShow();
    save(w);
    QCOMPARE(env.dialogs->messages.size(), 1);
    QVERIFY(env.dialogs->messages.at(0).startsWith(QStringLiteral(" # 로고 그림을 불러올 수 없습니다")));
}

// Writes a real logo file, stores its path in c17 and in MainLogoFile, and shows it on the main
// window. Clearing the logo and saving empties c17 and removes the movie from the main window's
// label, with no message.
void TestUserWindow::logoClearedClearsMainPicture()
{
    TestEnv env;
    const QString folder = env.newDataFolder();
    const QString target = QDir(folder + QStringLiteral("/../image")).absoluteFilePath(QStringLiteral("bkimg.gif"));
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(demoGif());
    f.close();
    setRegistrant(QStringLiteral("c17='%1'").arg(target));
    env.dm->MainLogoFile = target;
    TfmMain main;
    QVERIFY(main.ShowLogo());
    auto *logo = main.findChild<QLabel *>(QStringLiteral("RxGIFAnimator2"));
    QVERIFY(logo->movie());
    TfmUser w(&main);
    w.show();
    QTest::mouseClick(button(&w, "LogoClear"), Qt::LeftButton);
    QCOMPARE(w.textOf(QStringLiteral("bkimg_nm")), QString());
    save(w);
    QCOMPARE(stored(QStringLiteral("c17")), QString());
    QVERIFY(!logo->movie());
    QVERIFY(env.dialogs->messages.isEmpty());
}

// Two files are queued in order. readme.txt has no execute permission and is refused with one
// message. The script, given owner-execute, is accepted and both shown and stored in c16 with
// native separators.
void TestUserWindow::contractProgram()
{
    TestEnv env;
    env.newDataFolder();
    const QString program = env.path(QStringLiteral("bin/contract-writer"));
    QDir().mkpath(QFileInfo(program).absolutePath());
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    const QString text = env.path(QStringLiteral("bin/readme.txt"));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    TfmUser w;
    w.show();
    env.dialogs->files << text << program;
    QTest::mouseClick(button(&w, "ContractSet"), Qt::LeftButton);
    QCOMPARE(env.dialogs->messages.size(), 1); // not a program: refused, said
    QCOMPARE(w.textOf(QStringLiteral("contract")), QString());
    QTest::mouseClick(button(&w, "ContractSet"), Qt::LeftButton);
    QCOMPARE(w.textOf(QStringLiteral("contract")), QDir::toNativeSeparators(program));
    save(w);
    QCOMPARE(stored(QStringLiteral("c16")), QDir::toNativeSeparators(program));
}

// address says whether post and Addr get filled, and town whether sido and dong get filled. The
// button fills both; a click in 시도 fills only the town fields; a click in 읍면동 fills only the
// address. focus is where the keyboard focus lands afterwards.
void TestUserWindow::addressLookup_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("town");
    QTest::addColumn<QString>("focus");
    QTest::newRow("button") << int(TfmUser::ZipWay::Button) << true << true << "Addr";
    QTest::newRow("click in 시도") << int(TfmUser::ZipWay::City) << false << true << "Homepage";
    QTest::newRow("click in 구시군 or 읍면동") << int(TfmUser::ZipWay::DistrictOrTown) << true << false << "Homepage";
}

void TestUserWindow::addressLookup()
{
    QFETCH(int, way);
    QFETCH(bool, address);
    QFETCH(bool, town);
    QFETCH(QString, focus);
    TestEnv env;
    env.newDataFolder();
    execSql(QStringLiteral("insert into ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, BUNJI, GITA, ADDR) values "
                           "('135240', '서울', '강남구', '개포동', '1~600', '', '서울 강남구 개포동 1~600')"));
    TfmUser w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Runs when the lookup dialog opens modally: it types 개포동, searches and accepts. The single
    // ZIPCODE row inserted above is the only row that can match.
    env.modal->handlers << [](QDialog *d) {
        auto *zip = qobject_cast<AddressLookup *>(d);
        zip->umd()->setText(QStringLiteral("개포동"));
        zip->searchClick();
        zip->okClick();
    };
    if (way == int(TfmUser::ZipWay::Button))
        QTest::mouseClick(button(&w, "ZipFind"), Qt::LeftButton);
    else
        QTest::mouseClick(
            w.control(way == int(TfmUser::ZipWay::City) ? QStringLiteral("sido") : QStringLiteral("dong")),
            Qt::LeftButton);
    // Whichever way it is reached, exactly one modal opens, and it is the lookup.
    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmZip")});
    QCOMPARE(w.textOf(QStringLiteral("post")), address ? QStringLiteral("135-240") : QString());
    QCOMPARE(w.textOf(QStringLiteral("Addr")).startsWith(QStringLiteral("서울 강남구 개포동")), address);
    QCOMPARE(w.textOf(QStringLiteral("dong")), town ? QStringLiteral("개포동") : QString());
    QCOMPARE(w.textOf(QStringLiteral("sido")), town ? QStringLiteral("서울") : QString());
    QCOMPARE(w.focusWidget(), w.control(focus));
    save(w);
    // The stored post has no dash: "135-240" on the page is saved as "135240".
    QCOMPARE(stored(QStringLiteral("post")), address ? QStringLiteral("135240") : QString());
}

// One row answers Yes to the confirmation question and the other answers No.
void TestUserWindow::bulkChange_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes changes") << true;
    QTest::newRow("No leaves the listings") << false;
}

// Of the five listings, three are 추천 with kinds 아파트, 상가 and 매매, one 빌라 is 계약, and one 임차 is 추천.
// Yes changes only ids 1 and 2 to 일반 and reports "(2건)"; the 매매 and 임차 rows stay 추천, leaving 2
// rather than 4.
void TestUserWindow::bulkChange()
{
    QFETCH(bool, yes);
    TestEnv env;
    env.newDataFolder();
    execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_state) values (1, '아파트', '추천'), "
                           "(2, '상가', '추천'), (3, '매매', '추천'), (4, '빌라', '계약'), (5, '임차', '추천')"));
    TfmUser w;
    w.show();
    env.dialogs->answers << yes;
    QTest::mouseClick(button(&w, "StateChange"), Qt::LeftButton);
    QCOMPARE(env.dialogs->messages.value(0), QStringLiteral("모든 추천물건을 일반물건으로 변경하시겠습니까?"));
    if (yes) {
        QCOMPARE(env.dialogs->messages.value(1),
                 QStringLiteral(" # 모든 추천물건이 일반물건으로 변경되었습니다, 감사합니다. (2건)"));
        // group_concat over ids cast to integers and ordered lists the changed rows as "1,2".
        QCOMPARE(sqlValue(QStringLiteral(
                     "select group_concat(n) from (select cast(Id_seq as integer) n from mamul_table where "
                     "Obj_state = '일반' order by Id_seq)")),
                 QStringLiteral("1,2"));
    } else {
        // After No only the question was shown, and nothing changed.
        QCOMPARE(env.dialogs->messages.size(), 1);
    }
    // Requests and other states are never touched.
    QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table where Obj_state = '추천'")),
             QString::number(yes ? 2 : 4));
    QCOMPARE(sqlValue(QStringLiteral("select Obj_state from mamul_table where Id_seq = 4")), QStringLiteral("계약"));
}

// Enter moves focus to the next field without saving, and Down and Up move forward and back.
// Waiting until the window is active makes the focus checks real; without it focusWidget may be
// null.
void TestUserWindow::enterAndArrowsMove()
{
    TestEnv env;
    env.newDataFolder();
    TfmUser w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.control(QStringLiteral("Id")));
    QTest::keyClick(w.control(QStringLiteral("Id")), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.control(QStringLiteral("Pwd")));
    QTest::keyClick(w.control(QStringLiteral("Pwd")), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.control(QStringLiteral("IdGroup")));
    QTest::keyClick(w.control(QStringLiteral("IdGroup")), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), w.control(QStringLiteral("Pwd")));
    QVERIFY(env.dialogs->messages.isEmpty()); // Enter saved nothing
}

// A folder created without demonstration data still gets the address tables: one SIDO row per
// Tdm::cityNames entry, at least 25 districts for 서울, towns, and postcodes that include 개포동. It
// has no listings.
void TestUserWindow::newFolderHasAddressLists()
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("new/data"));
    // false leaves out the demonstration listings.
    datafolder::create(folder, false); // as --new-data-folder without --demo
    database::open(folder);
    QCOMPARE(sqlValue(QStringLiteral("select count(*) from SIDO")), QString::number(Tdm::cityNames().size()));
    QVERIFY(sqlValue(QStringLiteral("select count(*) from SIGUN where sido = '서울'")).toInt() >= 25);
    QVERIFY(sqlValue(QStringLiteral("select count(*) from UMD")).toInt() > 0);
    QVERIFY(sqlValue(QStringLiteral("select count(*) from ZIPCODE where DONG = '개포동'")).toInt() > 0);
    QCOMPARE(sqlValue(QStringLiteral("select count(*) from mamul_table")), QStringLiteral("0")); // no demonstration
    QCOMPARE(env.dm->DistrictNames(QStringLiteral("서울")).contains(QStringLiteral("강남구")), true);
}

// Closing the database lets the main window open it itself on FormShow. Because the office has no
// name, FormShow opens the user window as a modal with the first-start note. The handler fills the
// page, saves and rejects it; the phone comes out "02-555-0000" by the same dash rule as above.
void TestUserWindow::firstStartOfEmptyOffice()
{
    TestEnv env;
    env.newDataFolder();
    database::close();
    QStringList note;
    env.modal->handlers << [&note](QDialog *d) {
        auto *w = qobject_cast<TfmUser *>(d);
        note << d->findChild<QLabel *>(QStringLiteral("FirstStartNote"))->text();
        w->setTextOf(QStringLiteral("Sangho"), QStringLiteral("처음 부동산"));
        w->setTextOf(QStringLiteral("Ddd"), QStringLiteral("02"));
        w->setTextOf(QStringLiteral("phone"), QStringLiteral("555-0000"));
        w->setTextOf(QStringLiteral("Logo"), QStringLiteral("처음"));
        w->saveClick();
        w->reject();
    };
    TfmMain main;
    main.show();
    main.FormShow();
    QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmUser")});
    QCOMPARE(note, QStringList{kFirstStart});
    QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join('|')));
    QCOMPARE(env.dm->OfficeName, QStringLiteral("처음 부동산"));
    QCOMPARE(env.dm->OfficePhone, QStringLiteral("02-555-0000"));
    QCOMPARE(env.dm->LogoText, QStringLiteral("처음"));
    // The main window stays visible once the first-start dialog is dismissed.
    QVERIFY(main.isVisible());
    main.ClosingSilently = 1;
    main.close();
}

// With sangho already set, FormShow opens no modal and just loads the office name into Tdm.
void TestUserWindow::firstStartSkippedWhenNamed()
{
    TestEnv env;
    env.newDataFolder();
    setRegistrant(QStringLiteral("sangho='도모라'"));
    database::close();
    TfmMain main;
    main.show();
    main.FormShow();
    QVERIFY(env.modal->opened.isEmpty());
    QCOMPARE(env.dm->OfficeName, QStringLiteral("도모라"));
    main.ClosingSilently = 1;
    main.close();
}

QTEST_MAIN(TestUserWindow)
#include "test_user_window.moc"
