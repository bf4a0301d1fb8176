// The services of the data module that windows call: address pick lists, input limits, fonts, the
// customer lookup, the office information, the data folder and its back-up.

#include "app/data_folder.h"
#include "data/alias_registry.h"
#include "data/database.h"
#include "support/engines.h"
#include "support/scripted_env.h"
#include "support/typing.h"
#include "ui/amount_edit.h"
#include "ui/cp949.h"
#include "ui/date_edit.h"
#include "ui/fonts.h"
#include "ui/office_ui.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Tests the data module's services for windows: region, district and town pick lists, byte limits
// on inputs by object name, label and input fonts, customer lookup by name, loading office
// settings from the registrant row, and choosing and backing up the data folder. Each test builds
// a TestEnv holding the data module (env.dm), a settable clock, and stubs that record dialog and
// modal-window calls. Tests that need tables call newDataFolder first and then seed rows with
// execSql. The helpers in the anonymous namespace build widgets by kind, read combo items and text
// colours, and write font fields or registrant rows straight into the module. Back-up tests go
// through backUp, which follows the main window's exit path.
const QString kNotACustomer = QStringLiteral("등록된 고객님이 아닙니다.");

// Creates any missing parent folders first, so tests can place files deep inside data or back-up
// folders. QVERIFY returns only from this helper, so a failed open ends the helper but not the
// calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Returns a marker instead of empty bytes when the file can't be opened. A missing file then fails
// comparisons with a readable value rather than matching an empty expectation.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Item texts in index order, so a whole combo's contents can be compared in one QCOMPARE.
QStringList items(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

// Maps a kind name from the data rows to a fresh widget, giving labels, check boxes, buttons and
// radio buttons sample text. Returns null for a kind not listed here, and callers dereference the
// result, so every kind used in a data row must appear here.
std::unique_ptr<QWidget> makeWidget(const QString &kind)
{
    if (kind == QLatin1String("QLabel"))
        return std::make_unique<QLabel>(QStringLiteral("아파트명"));
    if (kind == QLatin1String("QLineEdit"))
        return std::make_unique<QLineEdit>();
    if (kind == QLatin1String("QComboBox"))
        return std::make_unique<QComboBox>();
    if (kind == QLatin1String("editable QComboBox")) {
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(true);
        return combo;
    }
    if (kind == QLatin1String("QCheckBox"))
        return std::make_unique<QCheckBox>(QStringLiteral("통신하기"));
    if (kind == QLatin1String("AmountEdit"))
        return std::make_unique<AmountEdit>();
    if (kind == QLatin1String("DateEdit"))
        return std::make_unique<DateEdit>();
    if (kind == QLatin1String("QDateEdit"))
        return std::make_unique<QDateEdit>();
    if (kind == QLatin1String("QTableView"))
        return std::make_unique<QTableView>();
    if (kind == QLatin1String("QFrame"))
        return std::make_unique<QFrame>();
    if (kind == QLatin1String("QTabWidget"))
        return std::make_unique<QTabWidget>();
    if (kind == QLatin1String("QPushButton"))
        return std::make_unique<QPushButton>(QStringLiteral("저 장"));
    if (kind == QLatin1String("QPlainTextEdit"))
        return std::make_unique<QPlainTextEdit>();
    if (kind == QLatin1String("QRadioButton"))
        return std::make_unique<QRadioButton>(QStringLiteral("매매"));
    if (kind == QLatin1String("QToolButton"))
        return std::make_unique<QToolButton>();
    if (kind == QLatin1String("QSlider"))
        return std::make_unique<QSlider>();
    if (kind == QLatin1String("QListWidget"))
        return std::make_unique<QListWidget>();
    return nullptr;
}

// The colour the widget draws its text in, read through its own foreground role so labels and line
// edits are compared the same way.
QColor foreground(const QWidget &w)
{
    return w.palette().color(w.foregroundRole());
}

// Writes the label font fields as strings, the way the registrant row stores them. The charset is
// fixed, so tests vary only name, colour, size and style. Colour is a decimal 0x00BBGGRR value or
// a negative system-colour code. Style adds 1 for bold, 2 for italic and 4 for underline.
void setLabelFont(Tdm &dm, const QString &name, const QString &color, const QString &size, const QString &style)
{
    dm.LabelFontName = name;
    dm.LabelFontCharset = QStringLiteral("129");
    dm.LabelFontColor = color;
    dm.LabelFontSize = size;
    dm.LabelFontStyle = style;
}

// Same as setLabelFont, for the font that controls taking typed input use.
void setInputFont(Tdm &dm, const QString &name, const QString &color, const QString &size, const QString &style)
{
    dm.InputFontName = name;
    dm.InputFontCharset = QStringLiteral("129");
    dm.InputFontColor = color;
    dm.InputFontSize = size;
    dm.InputFontStyle = style;
}

// The registrant row as start-up or the login reads it.
void openRegistrant(Tdm &dm, const QString &assignments)
{
    // The assignments are spliced into the SQL as they stand, and the update has no where clause,
    // so every row of id_table changes. newDataFolder must have created the table first.
    execSql(QStringLiteral("update id_table set ") + assignments);
    // Reopening tbl_id after the update is what lets the module see the new values when the office
    // information is loaded.
    dm.tbl_id.setSql(QStringLiteral("select * from id_table"));
    dm.tbl_id.open();
}

// Four customers chosen for the lookup cases. Two share a family syllable, so a search for it
// finds several. One name holds a quote, written twice to escape it in SQL. Blank phone columns
// show that empty values come back empty.
void insertCustomers()
{
    execSql(QStringLiteral("insert into cust_table (Num, Cname, Cphone, Cophone, Chandphone) values "
                           "(1, '김철수', '02-111-1111', '02-222-2222', '010-3333-3333'), "
                           "(2, '김영희', '031-444-4444', '', '010-5555-5555'), "
                           "(3, 'O''Neil', '02-777-7777', '02-888-8888', ''), "
                           "(4, '박민수', '', '', '011-999-9999')"));
}

// Picked fields in column order Num, Cname, Cphone, Cophone, Chandphone, matching the rows of
// findCustomerByName_data.
QStringList picked(const Tdm &dm)
{
    return {dm.PickedCustNum, dm.PickedCustName, dm.PickedCustPhone, dm.PickedCustOfficePhone, dm.PickedCustMobile};
}

} // namespace

// Backs up as the main window does on exit: a failure is told to the user.
void backUp(TestEnv &env)
{
    // BackupData gets the copy step as a callback that reports failure through the error string.
    // The clock date passed here decides the weekday folder.
    const backup::Result r =
        env.dm->BackupData(env.clock->date, [](const QString &from, const QString &to, QString *error) {
            return seams::shell().copyFolder(from, to, error);
        });
    // A message is shown only on failure, so tests detect success by an empty message list.
    if (!r.ok)
        env.dialogs->inform(r.message);
}

// Each private slot is one Qt test; a slot ending in _data fills the rows its partner runs once
// per row.
class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    // Global data: every test below runs once for each row added here. Tests use
    // engines::onServer() to skip cases that make sense for only one engine.
    void initTestCase_data() { engines::addRows(); }

    // ---- address pick lists ----

    void cityListIsAppended()
    {
        TestEnv env;
        // The sixteen regions in the order fillCityList adds them.
        const QStringList cities = {"서울", "경기", "인천", "부산", "광주", "대구", "대전", "울산",
                                    "강원", "충북", "충남", "전북", "전남", "경북", "경남", "제주"};
        QComboBox combo;
        // An item already in the combo must survive, showing that the city list is appended, not
        // replaced.
        combo.addItem(QStringLiteral("전체"));
        officeui::fillCityList(&combo);
        QCOMPARE(items(combo), QStringList{QStringLiteral("전체")} + cities);
        // A second fill appends the cities again, so the function neither clears nor removes
        // duplicates.
        officeui::fillCityList(&combo);
        QCOMPARE(items(combo), QStringList{QStringLiteral("전체")} + cities + cities);
        // A null combo must be accepted and ignored.
        officeui::fillCityList(nullptr);
    }

    void districtAndTownLists_data()
    {
        // Both combo modes are run, because an editable combo keeps its edit text apart from the
        // current item.
        QTest::addColumn<bool>("editable");
        QTest::newRow("drop-down list") << false;
        QTest::newRow("editable") << true;
    }
    void districtAndTownLists()
    {
        QFETCH(bool, editable);
        TestEnv env;
        env.newDataFolder();
        // Rows for two regions are interleaved, so the list must filter by region and keep
        // insertion order: 종로구, 중구, 강남구 is not sorted order.
        execSql(QStringLiteral("insert into SIGUN (sido, sigun) values ('서울', '종로구'), ('부산', '중구'), "
                               "('서울', '중구'), ('서울', '강남구'), ('부산', '해운대구')"));
        // 중구 exists under both regions, so towns must be matched by region and district together:
        // 남포동 must not appear for 서울 중구.
        execSql(
            QStringLiteral("insert into UMD (sido, sigun, umd) values ('서울', '중구', '명동'), "
                           "('부산', '중구', '남포동'), ('서울', '중구', '을지로동'), ('서울', '종로구', '혜화동')"));
        QComboBox combo;
        combo.setEditable(editable);
        // Leftover items that every fill must clear first.
        combo.addItems({QStringLiteral("전체구시군"), QStringLiteral("old")});

        officeui::fillDistrictList(QStringLiteral("서울"), &combo);
        QCOMPARE(items(combo), (QStringList{"종로구", "중구", "강남구"}));
        // After a fill, the first entry becomes current.
        QCOMPARE(combo.currentText(), QStringLiteral("종로구"));

        officeui::fillTownList(QStringLiteral("서울"), QStringLiteral("중구"), &combo);
        QCOMPARE(items(combo), (QStringList{"명동", "을지로동"}));
        QCOMPARE(combo.currentText(), QStringLiteral("명동"));

        // A region with no districts leaves the combo empty with blank text, in editable mode too,
        // so no stale entry or edit text remains.
        officeui::fillDistrictList(QStringLiteral("세종"), &combo);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentText(), QString());

        // 강남구 has no rows in UMD, so its town list comes out empty.
        officeui::fillTownList(QStringLiteral("서울"), QStringLiteral("강남구"), &combo);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentText(), QString());

        officeui::fillDistrictList(QStringLiteral("부산"), &combo);
        QCOMPARE(items(combo), (QStringList{"중구", "해운대구"}));
        QCOMPARE(combo.currentText(), QStringLiteral("중구"));
    }

    // ---- input limits ----

    void columnMaxLength_data()
    {
        // Byte limits keyed by exact column name, with 0 where no limit is given. The lookup is
        // case-sensitive: Oth_amt gets 100 but oth_amt gets 0, and C16 has a limit while C1 has
        // none. Id_seq, Elect and names from other tables also get 0.
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("bytes");
        QTest::newRow("Bld_layer") << "Bld_layer" << 3;
        QTest::newRow("Bld_lo_layer") << "Bld_lo_layer" << 3;
        QTest::newRow("Room_num") << "Room_num" << 5;
        QTest::newRow("Bld_hi_home") << "Bld_hi_home" << 5;
        QTest::newRow("Zip_code") << "Zip_code" << 7;
        QTest::newRow("N1") << "N1" << 7;
        QTest::newRow("Add_city") << "Add_city" << 10;
        QTest::newRow("Gnd_png") << "Gnd_png" << 10;
        QTest::newRow("Cont_end_date") << "Cont_end_date" << 10;
        QTest::newRow("Bld_degree") << "Bld_degree" << 12;
        QTest::newRow("Monthly_amt") << "Monthly_amt" << 12;
        QTest::newRow("Premium_amt") << "Premium_amt" << 12;
        QTest::newRow("Sales_amt") << "Sales_amt" << 15;
        QTest::newRow("Lent_cnum") << "Lent_cnum" << 15;
        QTest::newRow("c3") << "c3" << 15;
        QTest::newRow("Obj_kind") << "Obj_kind" << 20;
        QTest::newRow("Add_degree") << "Add_degree" << 20;
        QTest::newRow("Hire_gbn") << "Hire_gbn" << 30;
        QTest::newRow("Bld_nme") << "Bld_nme" << 50;
        QTest::newRow("Pic_pic4") << "Pic_pic4" << 50;
        QTest::newRow("E_mail") << "E_mail" << 50;
        QTest::newRow("Addr_number") << "Addr_number" << 60;
        QTest::newRow("Oth_amt") << "Oth_amt" << 100;
        QTest::newRow("Etc_etc2") << "Etc_etc2" << 100;
        QTest::newRow("C16") << "C16" << 200;
        QTest::newRow("Spec") << "Spec" << 240;
        QTest::newRow("Id_seq") << "Id_seq" << 0;
        QTest::newRow("Elect") << "Elect" << 0;
        QTest::newRow("other case") << "oth_amt" << 0;
        QTest::newRow("lower-case layer") << "bld_layer" << 0;
        QTest::newRow("upper-case C1") << "C1" << 0;
        QTest::newRow("not a column") << "Cname" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void columnMaxLength()
    {
        QFETCH(QString, column);
        QFETCH(int, bytes);
        // ColumnMaxLength is static and is called here with no data folder open.
        QCOMPARE(Tdm::ColumnMaxLength(column), bytes);
    }

    void applyMaxLength_data()
    {
        // Widgets are named after columns, as on the forms; applyMaxLength takes the limit from
        // the object name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::newRow("edit Bld_layer") << "QLineEdit"
                                        << "Bld_layer" << 3;
        QTest::newRow("edit bld_layer") << "QLineEdit"
                                        << "bld_layer" << 0;
        QTest::newRow("edit Sales_amt") << "QLineEdit"
                                        << "Sales_amt" << 15;
        QTest::newRow("combo Add_city") << "QComboBox"
                                        << "Add_city" << 10;
        QTest::newRow("editable combo Add_district") << "editable QComboBox"
                                                     << "Add_district" << 20;
        QTest::newRow("date edit Cont_date") << "DateEdit"
                                             << "Cont_date" << 10;
        QTest::newRow("Qt date edit Insert_date") << "QDateEdit"
                                                  << "Insert_date" << 10;
        QTest::newRow("amount edit Monthly_amt") << "AmountEdit"
                                                 << "Monthly_amt" << 12;
        QTest::newRow("area edit Gnd_png") << "AmountEdit"
                                           << "Gnd_png" << 10;
        // Only input widgets get a limit. A label named after a column gets none, and the memo for
        // Spec stays at 0 even though ColumnMaxLength gives Spec 240.
        QTest::newRow("label Bld_nme") << "QLabel"
                                       << "Bld_nme" << 0;
        QTest::newRow("memo Spec") << "QPlainTextEdit"
                                   << "Spec" << 0;
    }
    void applyMaxLength()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, bytes);
        std::unique_ptr<QWidget> w = makeWidget(kind);
        w->setObjectName(name);
        officeui::applyMaxLength(w.get());
        // cp949::byteLimit reads back what applyMaxLength set, so the check doesn't depend on how
        // the limit is stored on each widget kind.
        QCOMPARE(cp949::byteLimit(w.get()), bytes);
        // A null widget must be accepted.
        officeui::applyMaxLength(nullptr);
    }

    void typingIntoTheFloorEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The floor column allows 3 bytes counted in CP949, where a digit takes one byte and a
        // Hangul syllable two. "12층" would need 4, so the syllable is refused; "층1" fits exactly
        // in 3; "지하" keeps only its first syllable.
        QTest::newRow("digits and a syllable") << "12층"
                                               << "12";
        QTest::newRow("a syllable and a digit") << "층1"
                                                << "층1";
        QTest::newRow("three digits") << "123"
                                      << "123";
        QTest::newRow("four digits") << "1234"
                                     << "123";
        QTest::newRow("two syllables") << "지하"
                                       << "지";
    }
    void typingIntoTheFloorEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit edit;
        edit.setObjectName(QStringLiteral("Bld_layer"));
        officeui::applyMaxLength(&edit);
        edit.show();
        typeText(&edit, typed);
        QCOMPARE(edit.text(), kept);
    }

    // ---- fonts ----

    void applyFonts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("font"); // "label", "input" or "own"
        // The label font goes to labels, frames, tab widgets, push buttons and table views. The
        // input font goes to line edits, combos, check boxes and the date and amount edits. Other
        // kinds keep their own font.
        QTest::newRow("label") << "QLabel"
                               << "label";
        QTest::newRow("panel") << "QFrame"
                               << "label";
        QTest::newRow("page control") << "QTabWidget"
                                      << "label";
        QTest::newRow("button") << "QPushButton"
                                << "label";
        QTest::newRow("grid") << "QTableView"
                              << "label";
        QTest::newRow("edit") << "QLineEdit"
                              << "input";
        QTest::newRow("combo box") << "QComboBox"
                                   << "input";
        QTest::newRow("editable combo box") << "editable QComboBox"
                                            << "input";
        QTest::newRow("check box") << "QCheckBox"
                                   << "input";
        QTest::newRow("date edit") << "DateEdit"
                                   << "input";
        QTest::newRow("Qt date edit") << "QDateEdit"
                                      << "input";
        QTest::newRow("calculator edit") << "AmountEdit"
                                         << "input";
        QTest::newRow("memo") << "QPlainTextEdit"
                              << "own";
        QTest::newRow("radio button") << "QRadioButton"
                                      << "own";
        QTest::newRow("speed button") << "QToolButton"
                                      << "own";
        QTest::newRow("list box") << "QListWidget"
                                  << "own";
        QTest::newRow("slider") << "QSlider"
                                << "own";
    }
    void applyFonts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, font);
        TestEnv env;
        // Label font: size 12, style 1 (bold), colour 255 = 0x0000FF, which as 0x00BBGGRR is pure
        // red. Input font: size 10, style 2 (italic), colour 16711680 = 0xFF0000, which is pure
        // blue.
        setLabelFont(*env.dm, QStringLiteral("굴림"), QStringLiteral("255"), QStringLiteral("12"), QStringLiteral("1"));
        setInputFont(*env.dm, QStringLiteral("돋움"), QStringLiteral("16711680"), QStringLiteral("10"),
                     QStringLiteral("2"));
        std::unique_ptr<QWidget> w = makeWidget(kind);
        // A 23-point own font, a size neither stored font uses, shows whether applyFonts touched
        // the widget.
        QFont own = w->font();
        own.setPointSize(23);
        w->setFont(own);
        // Captured before applyFonts so the "own" rows can check that the colour was left
        // unchanged.
        const QColor ownColor = foreground(*w);

        officeui::applyFonts(w.get());

        if (font == QLatin1String("label")) {
            QCOMPARE(w->font().pointSize(), 12);
            QVERIFY(w->font().bold());
            QVERIFY(!w->font().italic());
            QCOMPARE(foreground(*w), QColor(255, 0, 0)); // 0x0000FF is red: the value is 0x00BBGGRR
        } else if (font == QLatin1String("input")) {
            QCOMPARE(w->font().pointSize(), 10);
            QVERIFY(w->font().italic());
            QVERIFY(!w->font().bold());
            QCOMPARE(foreground(*w), QColor(0, 0, 255));
        } else {
            QCOMPARE(w->font().pointSize(), 23);
            QVERIFY(!w->font().bold() && !w->font().italic());
            QCOMPARE(foreground(*w), ownColor);
        }
    }

    void fontColours_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("color");
        // Non-negative values are 0x00BBGGRR: 32768 = 0x008000 is green 128, and 8388608 =
        // 0x800000 is blue 128. Negative values are 0xFF000000 plus a system-colour index resolved
        // through the application palette: -16777208 + 16777216 = 8 is window text, 15 is button,
        // 13 is highlight and 5 is the base colour of edits.
        const QPalette p = QApplication::palette();
        QTest::newRow("black") << "0" << QColor(0, 0, 0);
        QTest::newRow("green") << "32768" << QColor(0, 128, 0);
        QTest::newRow("navy") << "8388608" << QColor(0, 0, 128);
        QTest::newRow("white") << "16777215" << QColor(255, 255, 255);
        QTest::newRow("window text") << "-16777208" << p.color(QPalette::WindowText);
        QTest::newRow("button face") << "-16777201" << p.color(QPalette::Button);
        QTest::newRow("highlight") << "-16777203" << p.color(QPalette::Highlight);
        QTest::newRow("window") << "-16777211" << p.color(QPalette::Base);
    }
    void fontColours()
    {
        QFETCH(QString, value);
        QFETCH(QColor, color);
        TestEnv env;
        setLabelFont(*env.dm, QStringLiteral("굴림"), value, QStringLiteral("9"), QStringLiteral("0"));
        setInputFont(*env.dm, QStringLiteral("굴림"), value, QStringLiteral("9"), QStringLiteral("0"));
        QLabel label;
        QLineEdit edit;
        officeui::applyFonts(&label);
        officeui::applyFonts(&edit);
        // Both fonts get the same value, so labels and inputs must resolve colours the same way.
        QCOMPARE(foreground(label), color);
        QCOMPARE(foreground(edit), color);
    }

    void unusableFontFieldsLeaveControlsAlone_data()
    {
        QTest::addColumn<QStringList>("parts"); // name, color, size, style for both fonts
        // An empty face name, or a size that is not a number, makes a stored font unusable.
        // applyFonts then changes neither font nor palette, even when the other fields are valid.
        QTest::newRow("all empty") << QStringList{"", "", "", ""};
        QTest::newRow("no face name") << QStringList{"", "255", "12", "1"};
        QTest::newRow("size not a number") << QStringList{"굴림", "255", "큰", "1"};
    }
    void unusableFontFieldsLeaveControlsAlone()
    {
        QFETCH(QStringList, parts);
        TestEnv env;
        setLabelFont(*env.dm, parts[0], parts[1], parts[2], parts[3]);
        setInputFont(*env.dm, parts[0], parts[1], parts[2], parts[3]);
        QLabel label;
        QLineEdit edit;
        QFont own = label.font();
        own.setPointSize(23);
        own.setItalic(true);
        label.setFont(own);
        edit.setFont(own);
        // Palettes are saved to prove that applyFonts left colours untouched as well.
        const QPalette labelPalette = label.palette(), editPalette = edit.palette();
        officeui::applyFonts(&label);
        officeui::applyFonts(&edit);
        // A null widget must be ignored.
        officeui::applyFonts(nullptr);
        QCOMPARE(label.font(), own);
        QCOMPARE(edit.font(), own);
        QCOMPARE(label.palette(), labelPalette);
        QCOMPARE(edit.palette(), editPalette);
    }

    // ---- customer lookup ----

    void findCustomerByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("picked"); // Num, Cname, Cphone, Cophone, Chandphone
        QTest::addColumn<bool>("notFound");
        // A name no customer contains, and an empty name, both count as not found: every picked
        // field ends empty and the not-a-customer message shows once. An empty name does not match
        // everyone.
        QTest::newRow("nobody") << "최" << QStringList{"", "", "", "", ""} << true;
        QTest::newRow("empty name") << "" << QStringList{"", "", "", "", ""} << true;
        // Part of a name is enough when exactly one customer contains it. Empty phone columns stay
        // empty in the picked fields.
        QTest::newRow("one by part of the name")
            << "민수" << QStringList{"4", "박민수", "", "", "011-999-9999"} << false;
        QTest::newRow("one by full name")
            << "김철수" << QStringList{"1", "김철수", "02-111-1111", "02-222-2222", "010-3333-3333"} << false;
        // The quote in the search name must reach the query as a literal character.
        QTest::newRow("single quote") << "O'Neil" << QStringList{"3", "O'Neil", "02-777-7777", "02-888-8888", ""}
                                      << false;
    }
    void findCustomerByName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, picked);
        QFETCH(bool, notFound);
        TestEnv env;
        env.newDataFolder();
        insertCustomers();
        // Whatever the previous lookup picked is forgotten first.
        env.dm->PickedCustNum = QStringLiteral("9");
        env.dm->PickedCustName = QStringLiteral("이전");
        env.dm->PickedCustMobile = QStringLiteral("010");
        env.dm->CustSearchName = name;
        // With one match, the picked fields are filled directly and no window opens.
        officeui::findCustomerByName();
        QCOMPARE(::picked(*env.dm), picked);
        QCOMPARE(env.dialogs->messages, notFound ? QStringList{kNotACustomer} : QStringList());
        // A lookup with one match or none must not open the pick list window.
        QVERIFY(env.modal->opened.isEmpty());
    }

    void severalCustomersOpenThePickList()
    {
        TestEnv env;
        env.newDataFolder();
        insertCustomers();
        QString nameWhileShown;
        // Registers a plain dialog under the pick list's name, so findCustomerByName can open it
        // as a modal window through the registry.
        windows::registerWindow(QStringLiteral("TfmFindCustlist"), [](QWidget *parent) {
            auto *d = new QDialog(parent);
            d->setObjectName(QStringLiteral("TfmFindCustlist"));
            return d;
        });
        // The pick list reads the name it searches for, and a double click there picks a customer.
        env.modal->handlers << [&](QDialog *d) {
            // The handler runs while the dialog is modal, so it sees the module's state during the
            // pick.
            nameWhileShown = env.dm->CustSearchName;
            env.dm->PickedCustNum = QStringLiteral("2");
            env.dm->PickedCustName = QStringLiteral("김영희");
            d->accept();
        };
        // 김 matches 김철수 and 김영희, two customers, so the pick list opens.
        env.dm->CustSearchName = QStringLiteral("김");
        officeui::findCustomerByName();
        // Clearing the registration with an empty factory keeps this dialog from reaching later
        // tests.
        windows::registerWindow(QStringLiteral("TfmFindCustlist"), {});

        QCOMPARE(env.modal->opened, QStringList{QStringLiteral("TfmFindCustlist")});
        QCOMPARE(nameWhileShown, QStringLiteral("김"));
        // The search name is cleared once the pick list has closed, though it was still set while
        // the list was shown.
        QCOMPARE(env.dm->CustSearchName, QString());
        // What the pick list chose stays in the picked fields after the lookup returns.
        QCOMPARE(env.dm->PickedCustNum, QStringLiteral("2"));
        QCOMPARE(env.dm->PickedCustName, QStringLiteral("김영희"));
        QVERIFY(env.dialogs->messages.isEmpty());
    }

    // ---- office information ----

    void officePhone_data()
    {
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("atStartup");
        QTest::addColumn<QString>("atLogin");
        // At startup, OfficePhone adds a hyphen only when both area code and number are non-blank
        // after trimming, but joins the untrimmed values: "031 " and " 777" give "031 - 777". A
        // blank area code "  " adds no hyphen but is still prepended. At login, OfficePhone is
        // just the number.
        QTest::newRow("both") << "02"
                              << "555-1234"
                              << "02-555-1234"
                              << "555-1234";
        QTest::newRow("no area code") << ""
                                      << "555-1234"
                                      << "555-1234"
                                      << "555-1234";
        QTest::newRow("blank area code") << "  "
                                         << "555-1234"
                                         << "  555-1234"
                                         << "555-1234";
        QTest::newRow("no phone") << "031"
                                  << ""
                                  << "031"
                                  << "";
        QTest::newRow("blanks kept when both are there") << "031 "
                                                         << " 777"
                                                         << "031 - 777"
                                                         << " 777";
        QTest::newRow("neither") << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void officePhone()
    {
        QFETCH(QString, ddd);
        QFETCH(QString, phone);
        QFETCH(QString, atStartup);
        QFETCH(QString, atLogin);
        TestEnv env;
        env.newDataFolder();
        // arg places each value inside single quotes, which is why these rows contain no quote
        // characters.
        openRegistrant(*env.dm, QStringLiteral("ddd = '%1', phone = '%2'").arg(ddd, phone));
        // A startup read. The font and colour are fallbacks, used only when the stored label font
        // is empty.
        officeui::loadOfficeInformation(true, QFont(), Qt::black);
        QCOMPARE(env.dm->OfficePhone, atStartup);
        QCOMPARE(env.dm->OfficeMainPhone, phone);
        // A second read, as the login does it, on the same module rewrites OfficePhone.
        officeui::loadOfficeInformation(false, QFont(), Qt::black);
        QCOMPARE(env.dm->OfficePhone, atLogin);
    }

    void logoSettingsAtStartup_data()
    {
        QTest::addColumn<QString>("c4");
        QTest::addColumn<QString>("c5");
        QTest::addColumn<QString>("logoText");
        QTest::addColumn<QString>("printLogo");
        // LogoText falls back to a default prompt when c4 is empty. PrintLogo is "NO" only when c5
        // is exactly "NO"; lower case, "N", a trailing blank or an empty value all give "YES".
        QTest::newRow("defaults") << ""
                                  << ""
                                  << "로고를 입력해주세요"
                                  << "YES";
        QTest::newRow("NO") << "행복부동산"
                            << "NO"
                            << "행복부동산"
                            << "NO";
        QTest::newRow("YES") << "행복부동산"
                             << "YES"
                             << "행복부동산"
                             << "YES";
        QTest::newRow("lower-case no") << "로고"
                                       << "no"
                                       << "로고"
                                       << "YES";
        QTest::newRow("N") << "로고"
                           << "N"
                           << "로고"
                           << "YES";
        QTest::newRow("NO with a blank") << "로고"
                                         << "NO "
                                         << "로고"
                                         << "YES";
    }
    void logoSettingsAtStartup()
    {
        QFETCH(QString, c4);
        QFETCH(QString, c5);
        QFETCH(QString, logoText);
        QFETCH(QString, printLogo);
        TestEnv env;
        env.newDataFolder();
        openRegistrant(*env.dm, QStringLiteral("c4 = '%1', c5 = '%2'").arg(c4, c5));
        officeui::loadOfficeInformation(true, QFont(), Qt::black);
        QCOMPARE(env.dm->LogoText, logoText);
        QCOMPARE(env.dm->PrintLogo, printLogo);
    }

    void startupAndLoginLoadTheirFields()
    {
        TestEnv env;
        env.newDataFolder();
        // Each setting has its own id_table column: c4 logo text, c5 print logo, c8 back-up on
        // exit, c9 spec upload, c10 sort by input order, c11 active states only, c17 main logo
        // file. The bt_ fields hold the label font and the ip_ fields the input font.
        openRegistrant(*env.dm,
                       QStringLiteral("id = 'KIM', sangho = '행복부동산', ddd = '02', phone = '555-1234', "
                                      "handphone = '010-1234-5678', c1 = '서울', c2 = '강남구', c3 = '역삼동', "
                                      "c4 = '행복', c5 = 'NO', c8 = 'NO', c9 = 'YES', c10 = 'NO', c11 = 'NO', "
                                      "c17 = 'C:\\old\\image\\logo.gif', bt_font = '굴림', bt_charset = '129', "
                                      "bt_color = '255', bt_size = '11', bt_style = '1', ip_font = '돋움', "
                                      "ip_charset = '129', ip_color = '-16777208', ip_size = '10', ip_style = '6'"));
        Tdm &dm = *env.dm;
        officeui::loadOfficeInformation(true, QFont(), Qt::black);
        // At startup, OfficePhone is area code and number joined, while OfficeMainPhone is the
        // number alone.
        QCOMPARE((QStringList{dm.LoginId, dm.OfficeName, dm.OfficePhone, dm.OfficeMainPhone, dm.OfficeMobile}),
                 (QStringList{"KIM", "행복부동산", "02-555-1234", "555-1234", "010-1234-5678"}));
        QCOMPARE((QStringList{dm.DefaultCity, dm.DefaultDistrict, dm.DefaultTown}),
                 (QStringList{"서울", "강남구", "역삼동"}));
        QCOMPARE((QStringList{dm.LogoText, dm.PrintLogo, dm.BackupOnExit, dm.SpecUploadDefault, dm.SortByInputOrder,
                              dm.ActiveStatesOnly, dm.MainLogoFile}),
                 (QStringList{"행복", "NO", "NO", "YES", "NO", "NO", "C:\\old\\image\\logo.gif"}));
        QCOMPARE((QStringList{dm.LabelFontName, dm.LabelFontCharset, dm.LabelFontColor, dm.LabelFontSize,
                              dm.LabelFontStyle}),
                 (QStringList{"굴림", "129", "255", "11", "1"}));
        QCOMPARE((QStringList{dm.InputFontName, dm.InputFontCharset, dm.InputFontColor, dm.InputFontSize,
                              dm.InputFontStyle}),
                 (QStringList{"돋움", "129", "-16777208", "10", "6"}));

        // A login into a fresh module loads only its part; the rest stays as it was.
        Tdm other;
        // A value set beforehand shows that a login read leaves startup-only fields as they were.
        other.LogoText = QStringLiteral("이전 로고");
        // The fresh module needs its own tbl_id, opened on the same table, before it can load.
        other.tbl_id.setSql(QStringLiteral("select * from id_table"));
        other.tbl_id.open();
        // The member function takes the fallback font and colour packed by fonts::store. The
        // officeui wrapper used elsewhere takes them unpacked and works on env.dm.
        other.LoadOfficeInformation(false, fonts::store(QFont(), Qt::black));
        QCOMPARE(
            (QStringList{other.LoginId, other.OfficeName, other.OfficePhone, other.OfficeMainPhone, other.OfficeMobile,
                         other.DefaultCity, other.DefaultDistrict, other.DefaultTown}),
            (QStringList{"KIM", "행복부동산", "555-1234", "555-1234", "010-1234-5678", "서울", "강남구", "역삼동"}));
        QCOMPARE(other.LogoText, QStringLiteral("이전 로고"));
        // Startup-only settings stay empty on a module that was never loaded at startup.
        QCOMPARE((QStringList{other.PrintLogo, other.BackupOnExit, other.SpecUploadDefault, other.SortByInputOrder,
                              other.ActiveStatesOnly, other.MainLogoFile}),
                 (QStringList{"", "", "", "", "", ""}));
        // Both fonts are loaded at login too.
        QCOMPARE(other.LabelFontName, QStringLiteral("굴림"));
        QCOMPARE(other.InputFontStyle, QStringLiteral("6"));
    }

    void emptyStoredFontFallsBackToTheGivenFont_data()
    {
        QTest::addColumn<bool>("atStartup");
        QTest::newRow("startup") << true;
        QTest::newRow("login") << false;
    }
    void emptyStoredFontFallsBackToTheGivenFont()
    {
        QFETCH(bool, atStartup);
        TestEnv env;
        env.newDataFolder();
        // The label face name is empty in the row, while the input font is stored in full.
        openRegistrant(*env.dm, QStringLiteral("bt_font = '', ip_font = '돋움', ip_charset = '129', ip_color = '0', "
                                               "ip_size = '10', ip_style = '0'"));
        // Fallback font: 8 points, italic and underlined, not bold.
        QFont own(QStringLiteral("MS Sans Serif"));
        own.setPointSize(8);
        own.setItalic(true);
        own.setUnderline(true);
        // Both the startup and the login read must fill the label font from the fallback when the
        // stored name is empty.
        officeui::loadOfficeInformation(atStartup, own, QColor(0x12, 0x34, 0x56));
        QCOMPARE(env.dm->LabelFontName, QStringLiteral("MS Sans Serif"));
        QCOMPARE(env.dm->LabelFontSize, QStringLiteral("8"));
        QCOMPARE(env.dm->LabelFontStyle, QStringLiteral("6"));       // italic 2 + underline 4
        QCOMPARE(env.dm->LabelFontColor, QString::number(0x563412)); // stored as 0x00BBGGRR
        bool isNumber = false;
        // The charset comes from the fallback font; the test requires only that it is a number.
        env.dm->LabelFontCharset.toInt(&isNumber);
        QVERIFY(isNumber);
        // The input font, stored in full, is kept instead of the fallback.
        QCOMPARE(env.dm->InputFontName, QStringLiteral("돋움"));
        QCOMPARE(env.dm->InputFontSize, QStringLiteral("10"));
        // The fallback is a font the windows can use.
        QFont applied;
        QColor color;
        // applyLabelFont turns the stored label fields into a QFont and colour, and returns true
        // when they are usable. The fallback thus round-trips: 0x563412 comes back as red 0x12,
        // green 0x34, blue 0x56.
        QVERIFY(officeui::applyLabelFont(applied, &color));
        QCOMPARE(applied.pointSize(), 8);
        QVERIFY(applied.italic() && applied.underline() && !applied.bold());
        QCOMPARE(color, QColor(0x12, 0x34, 0x56));
    }

    // ---- the data folder ----

    void changeDataPath_data()
    {
        QTest::addColumn<QString>("chosen"); // "" = cancelled, "same" = the current folder
        QTest::addColumn<bool>("changed");
        // Cancelling returns false and leaves the setting alone. Choosing a folder, even the one
        // in use, returns true and rewrites the setting.
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("another folder") << "/srv/new data, 2/본점" << true;
        QTest::newRow("the same folder again") << "same" << true;
    }
    void changeDataPath()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, changed);
        if (engines::onServer())
            QSKIP("choosing a data folder starts from the folder in use; a server database has none");
        TestEnv env;
        const QString folder = env.newDataFolder();
        // The alias holds key=value params. After a change only the PATH entry remains, so the
        // other entries are dropped.
        const QStringList before = {QStringLiteral("PATH=") + folder, QStringLiteral("DEFAULT DRIVER=PARADOX")};
        aliases::setParams(aliases::kAlias, before);
        // Resolved here because the folder path is known only after newDataFolder.
        if (chosen == QLatin1String("same"))
            chosen = folder;
        // The dialog stub answers the next folder question with this value; an empty string acts
        // as cancel.
        env.dialogs->folders << chosen;

        QCOMPARE(datafolder::changeDataPath(), changed);
        QCOMPARE(env.dialogs->lastTitle, QStringLiteral("새로 변경하실 데이터 경로를 선택 하세요"));
        // The folder dialog opens at the folder the alias currently points to.
        QCOMPARE(env.dialogs->lastStart, folder);
        QCOMPARE(aliases::params(aliases::kAlias), changed ? QStringList{QStringLiteral("PATH=") + chosen} : before);
        QVERIFY(env.dialogs->messages.isEmpty());
    }

    void changeDataPathWithoutTheAlias()
    {
        // An office without the setting can still point the program at its data.
        TestEnv env;
        // With no alias, the dialog starts in the home folder, and the choice creates the alias
        // path without any message.
        env.dialogs->folders << QStringLiteral("/srv/new");
        QVERIFY(datafolder::changeDataPath());
        QCOMPARE(env.dialogs->messages, QStringList());
        QCOMPARE(env.dialogs->lastTitle, QStringLiteral("새로 변경하실 데이터 경로를 선택 하세요"));
        QCOMPARE(env.dialogs->lastStart, QDir::homePath());
        QCOMPARE(aliases::pathOf(aliases::kAlias), QStringLiteral("/srv/new"));
    }

    // Where the weekday back-ups of a data path go: beside a data folder; for a server database into
    // a folder of its own under this desk's data, never where a data folder's back-ups are.
    void backupRootOfADataPath()
    {
        if (engines::onServer())
            QSKIP("names folders alike on both engines; tested once");
        TestEnv env;
        const QString folder = env.newDataFolder();
        const QString desk =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("domora/backup");
        // For a folder path, the root is a "backup" folder beside the data folder, in its parent.
        QCOMPARE(Tdm::defaultBackupRoot(folder), QDir(QFileInfo(folder).absolutePath()).filePath("backup"));
        // Called with no path, the root lies under this user's writable generic data location.
        QCOMPARE(Tdm::defaultBackupRoot(), desk);
        // A server connection string yields a folder under that same desk root, named with the
        // host and database name, so different servers get different folders.
        const QString server = Tdm::defaultBackupRoot(QStringLiteral("postgresql://office@10.0.0.5:5433/domora"));
        QCOMPARE(QFileInfo(server).absolutePath(), desk);
        QVERIFY2(QFileInfo(server).fileName().contains(QStringLiteral("10.0.0.5")), qPrintable(server));
        QVERIFY(QFileInfo(server).fileName().contains(QStringLiteral("domora")));
    }

    void backupGoesIntoTheWeekdayFolder_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("folder");
        // Folders number the weekdays from Sunday as 1 to Saturday as 7, so Wednesday is 4. Qt's
        // QDate::dayOfWeek counts from Monday instead.
        QTest::newRow("Sunday") << QDate(2026, 12, 6) << "1";
        QTest::newRow("Monday") << QDate(2026, 12, 7) << "2";
        QTest::newRow("Wednesday") << QDate(2026, 12, 9) << "4";
        QTest::newRow("Saturday") << QDate(2026, 12, 12) << "7";
    }
    void backupGoesIntoTheWeekdayFolder()
    {
        QFETCH(QDate, date);
        QFETCH(QString, folder);
        if (engines::onServer())
            QSKIP("the weekday folders are named alike on both engines; tested once");
        TestEnv env;
        env.newDataFolder();
        // Only the clock date picks the folder.
        env.clock->date = date;
        backUp(env);
        // After a first back-up, that one weekday folder is the only one under BackupRoot, and it
        // holds the database file.
        QCOMPARE(QDir(env.dm->BackupRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});
        QVERIFY(QFileInfo::exists(env.dm->BackupRoot + QLatin1Char('/') + folder + QStringLiteral("/") +
                                  database::kFileName));
    }

    void backupCopiesTheOpenDatabaseAndThePictures()
    {
        if (engines::onServer())
            QSKIP("compares the copy with the data folder's file; a server's back-up is tested in the data core test");
        TestEnv env;
        const QString data = env.newDataFolder();
        // Five listings, so the copy can be checked row by row in Id_seq order.
        for (int i = 0; i < 5; ++i) {
            mamulRecord rec;
            rec[QStringLiteral("Bld_nme")] = QStringLiteral("백업%1").arg(i);
            env.dm->InsertNewListing(rec);
        }
        // Files in subfolders and at the top of the data folder must all be copied.
        writeFile(data + QStringLiteral("/img/1_1.jpg"), "picture one");
        writeFile(data + QStringLiteral("/img/video/1_4.avi"), "video");
        writeFile(data + QStringLiteral("/notes.txt"), "office notes");

        backUp(env);

        // The messages are joined into the failure text, so a failed back-up says why.
        QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join(QLatin1Char('\n'))));
        // The environment clock's default date falls on a Wednesday, hence folder 4.
        const QString target = env.dm->BackupRoot + QStringLiteral("/4");
        QCOMPARE(readFile(target + QStringLiteral("/img/1_1.jpg")), QByteArray("picture one"));
        QCOMPARE(readFile(target + QStringLiteral("/img/video/1_4.avi")), QByteArray("video"));
        QCOMPARE(readFile(target + QStringLiteral("/notes.txt")), QByteArray("office notes"));
        // The copy is a database of its own with every row written so far.
        QString rows;
        {
            // The copy is opened read-only under its own connection name, apart from the module's
            // connection.
            QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup"));
            copy.setDatabaseName(target + QLatin1Char('/') + database::kFileName);
            copy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(copy.open());
            QSqlQuery q(copy);
            // group_concat over rows ordered by Id_seq gives the names in insertion order.
            if (q.exec(QStringLiteral(
                    "select group_concat(Bld_nme) from (select Bld_nme from mamul_table order by Id_seq)")) &&
                q.next())
                rows = q.value(0).toString();
            copy.close();
        }
        // The query and database handles go out of scope at the closing brace before
        // removeDatabase. Qt warns and keeps the connection in use while a QSqlDatabase or
        // QSqlQuery for it still exists.
        QSqlDatabase::removeDatabase(QStringLiteral("backup"));
        QCOMPARE(rows, QStringLiteral("백업0,백업1,백업2,백업3,백업4"));
        // The data folder stays open and writable.
        mamulRecord rec;
        // The next insert gets id 6, right after the five rows, so the module's database still
        // accepts writes after the copy.
        QCOMPARE(env.dm->InsertNewListing(rec), qint64(6));
    }

    // Last week's folder for the same weekday is reused: files at its top are removed and the
    // database is replaced, while its subfolders are kept and new files are merged into them.
    void backupClearsTheTopOfLastWeeksFolder()
    {
        if (engines::onServer())
            QSKIP("the weekday folders are named alike on both engines; tested once");
        TestEnv env;
        const QString data = env.newDataFolder();
        writeFile(data + QStringLiteral("/img/new.jpg"), "new");
        const QString target = env.dm->BackupRoot + QStringLiteral("/4");
        // Leftovers from an earlier back-up in the same weekday folder.
        writeFile(target + QStringLiteral("/stale.txt"), "old");
        writeFile(target + QLatin1Char('/') + database::kFileName, "old database");
        writeFile(target + QStringLiteral("/img/old.jpg"), "old picture");
        writeFile(target + QStringLiteral("/kept/inner.txt"), "kept");

        backUp(env);

        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/stale.txt")));
        // The database file is written fresh, not kept.
        QVERIFY(readFile(target + QLatin1Char('/') + database::kFileName) != QByteArray("old database"));
        // Subfolder contents from the earlier back-up survive next to the newly copied files.
        QCOMPARE(readFile(target + QStringLiteral("/img/old.jpg")), QByteArray("old picture"));
        QCOMPARE(readFile(target + QStringLiteral("/kept/inner.txt")), QByteArray("kept"));
        QCOMPARE(readFile(target + QStringLiteral("/img/new.jpg")), QByteArray("new"));
    }

    // With no alias, BackupData fails before creating anything: the message names the alias, and
    // BackupRoot does not exist afterwards.
    void backupWithoutTheAlias()
    {
        TestEnv env;
        backUp(env);
        QCOMPARE(env.dialogs->messages, QStringList{QStringLiteral("Alias oms does not exist")});
        QVERIFY(!QFileInfo::exists(env.dm->BackupRoot));
    }

    void backupOfAMissingDataFolderSaysWhich()
    {
        TestEnv env;
        // A path under the test's folder that is never created.
        const QString gone = env.path(QStringLiteral("gone/data"));
        aliases::setPath(aliases::kAlias, gone);
        backUp(env);
        QCOMPARE(env.dialogs->messages.size(), 1);
        // The message must name the missing folder with native separators, so the user sees which
        // path failed.
        QVERIFY2(env.dialogs->messages.first().contains(QDir::toNativeSeparators(gone)),
                 qPrintable(env.dialogs->messages.first()));
    }
};

// QTEST_MAIN creates the QApplication the widget tests need and runs every slot. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestDataModule)
#include "test_data_module.moc"
