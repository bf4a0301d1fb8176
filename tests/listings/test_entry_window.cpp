// The listing entry windows driven through the seams on a temporary data folder.
#include "catalogue/entry_catalogue.h"
#include "data/column_limits.h"
#include "data/database.h"
#include "listings/attachment_formats.h"
#include "listings/attachment_panel.h"
#include "listings/attachment_paths.h"
#include "listings/entry_window.h"
#include "support/entry_windows.h"
#include "support/scripted_env.h"
#include "ui/cp949.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QMap>
#include <QMediaPlayer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// A value that passes the check of a column.
QString validValue(const EntryWindowSpec &spec, const QString &column)
{
    // Amount, area and number inputs get "33". The address columns get a province, district and
    // town that seedAddresses stores, so the combos accept them. Obj_kubun2 gets 월세, and any other
    // column gets plain text.
    const InputSpec *in = spec.input(column);
    if (in && (in->kind == QLatin1String("amount") || in->kind == QLatin1String("area") ||
               in->kind == QLatin1String("number")))
        return QStringLiteral("33");
    if (column == QLatin1String("Add_city"))
        return QStringLiteral("서울");
    if (column == QLatin1String("Add_district"))
        return QStringLiteral("강남구");
    if (column == QLatin1String("Add_town"))
        return QStringLiteral("역삼동");
    if (column == QLatin1String("Obj_kubun2"))
        return QStringLiteral("월세");
    return QStringLiteral("값");
}

// Fills only the checked columns, in the order of the checks. This is enough for a save to pass
// every required check.
void fillRequired(EntryWindow *w)
{
    for (const CheckSpec &c : w->spec().checks)
        w->setTextOf(c.column, validValue(w->spec(), c.column));
}

// Seeds two Seoul districts and one Gyeonggi district, then two towns under 강남구 and one under 서초구.
// addressCascade counts on exactly these numbers.
void seedAddresses()
{
    execSql(QStringLiteral(
        "insert into SIGUN (sido, sigun) values ('서울', '강남구'), ('서울', '서초구'), ('경기', '성남시')"));
    execSql(QStringLiteral(
        "insert into UMD (sido, sigun, umd) values ('서울', '강남구', '역삼동'), ('서울', '강남구', '삼성동'), "
        "('서울', '서초구', '반포동')"));
}

// The entries of a file-dialog filter: label and suffixes (lower case, without "*.").
QList<QPair<QString, QStringList>> filterEntries(const QString &filter)
{
    QList<QPair<QString, QStringList>> out;
    // An entry must read "label (*.a *.b)". The label has no parentheses, and the suffixes are
    // lower-case letters and digits separated by single spaces. An upper-case suffix or a doubled
    // space makes the entry malformed.
    static const QRegularExpression entry(QStringLiteral("^([^()]+) \\((\\*\\.[a-z0-9]+(?: \\*\\.[a-z0-9]+)*)\\)$"));
    for (const QString &e : filter.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch m = entry.match(e);
        if (!m.hasMatch()) {
            // A malformed entry is kept with its text and no suffixes, so a later check fails and
            // shows it instead of silently dropping it.
            out << qMakePair(QStringLiteral("malformed: ") + e, QStringList());
            continue;
        }
        QStringList suffixes = m.captured(2).split(QLatin1Char(' '));
        // Strips the leading "*." from each suffix.
        for (QString &x : suffixes)
            x.remove(0, 2);
        out << qMakePair(m.captured(1), suffixes);
    }
    return out;
}

bool hasHangul(const QString &text)
{
    // Checks only precomposed Hangul syllables (U+AC00 to U+D7A3); lone jamo do not count.
    for (QChar c : text)
        if (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3)
            return true;
    return false;
}

int rows(const QString &where = QString())
{
    // Counts rows of mamul_table. The where text is appended as written, so it must be valid SQL.
    return sqlValue(QStringLiteral("select count(*) from mamul_table") +
                    (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

} // namespace

class TestEntryWindow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        seedAddresses();
        env->dm->OfficeName = QStringLiteral("행복공인중개사");
        env->dm->OfficeMainPhone = QStringLiteral("025551234");
        env->dm->OfficePhone = QStringLiteral("02-555-1234");
        env->dm->OfficeMobile = QStringLiteral("010-1234-5678");
        // The listing windows are registered after the data folder and addresses exist.
        registerListingWindows();
    }
    void cleanup() { env.reset(); }

    void catalogueHasEveryWindow()
    {
        // The catalogue must load without error and hold 33 windows. Each window needs at least
        // one check. Each input's column must be a record column, and any list it names must have
        // items. Each checked column must belong to the window.
        QVERIFY2(catalogue::loadError().isEmpty(), qPrintable(catalogue::loadError()));
        QCOMPARE(catalogue::entryWindows().size(), 33);
        for (const EntryWindowSpec &s : catalogue::entryWindows()) {
            QVERIFY2(!s.checks.isEmpty(), qPrintable(s.name));
            for (const InputSpec &in : s.inputs) {
                // Inputs with no column are not bound to the table and are skipped.
                if (in.column.isEmpty())
                    continue;
                QVERIFY2(mamulRecord::indexOf(in.column) >= 0, qPrintable(s.name + QStringLiteral(": ") + in.column));
                if (!in.list.isEmpty())
                    QVERIFY2(!catalogue::valueList(in.list).items.isEmpty(),
                             qPrintable(s.name + QStringLiteral(": ") + in.list));
            }
            for (const CheckSpec &c : s.checks)
                QVERIFY2(s.has(c.column), qPrintable(s.name + QStringLiteral(" checks a missing ") + c.column));
        }
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        for (const EntryWindowSpec &s : catalogue::entryWindows())
            QTest::newRow(qPrintable(s.name)) << s.name;
    }
    // Each window opens in both modes with its caption, has exactly its inputs, and refuses a save
    // with its required checks in order.
    void everyWindow()
    {
        QFETCH(QString, name);
        // The name comes from the catalogue's own list, so the lookup cannot fail here.
        const EntryWindowSpec &spec = *catalogue::entryWindow(name);
        auto w = openEntryWindow(name, QStringLiteral("Append"));
        QCOMPARE(w->objectName(), name);
        // An empty append caption falls back to the design caption. The edit caption below does
        // the same.
        QCOMPARE(w->windowTitle(), spec.appendCaption.isEmpty() ? spec.designCaption : spec.appendCaption);
        // The window fits a 1366 x 768 laptop screen with its frame and the desktop's panel.
        QVERIFY2(w->minimumSizeHint().width() <= 1340 && w->minimumSizeHint().height() <= 700,
                 qPrintable(QStringLiteral("minimum %1 x %2")
                                .arg(w->minimumSizeHint().width())
                                .arg(w->minimumSizeHint().height())));
        QVERIFY2(w->width() <= 1340 && w->height() <= 700,
                 qPrintable(QStringLiteral("opens at %1 x %2").arg(w->width()).arg(w->height())));
        // Every input with a column has a control of that name, except inputs whose control is c3.
        for (const InputSpec &in : spec.inputs)
            if (!in.column.isEmpty() && in.control != QLatin1String("c3"))
                QVERIFY2(w->control(in.column), qPrintable(in.column));
        // Every text typed into a line fits its column: the store never refuses what the window took.
        for (const InputSpec &in : spec.inputs) {
            // Columns whose limit is 0, memo inputs and check inputs are skipped. For the rest,
            // the CP949 byte limit of the control must be positive and no larger than the
            // column's, so a save never fails on length.
            const int stored = limits::maxBytes(QStringLiteral("mamul_table"), in.column);
            if (stored == 0 || in.kind == QLatin1String("memo") || in.kind == QLatin1String("check"))
                continue;
            const int typed = cp949::byteLimit(w->control(in.column));
            QVERIFY2(typed > 0 && typed <= stored,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(in.column).arg(typed).arg(stored)));
        }
        // A column no input of this window edits has no control of that name.
        for (const QString &column : mamulRecord::columns())
            if (!spec.has(column))
                QVERIFY2(!w->findChild<QWidget *>(column), qPrintable(QStringLiteral("unexpected ") + column));

        // Empty every checked input, then fix them one by one: the messages come in order.
        for (const CheckSpec &c : spec.checks)
            w->setTextOf(c.column, QString());
        // Each save shows only the message of the first check still empty and stores nothing.
        // Filling that column moves the next save to the next message, so the order of messages
        // matches spec.checks. Each message ends with a space.
        for (int i = 0; i < spec.checks.size(); ++i) {
            const CheckSpec &c = spec.checks.at(i);
            env->dialogs->messages.clear();
            w->SaveClick();
            QCOMPARE(env->dialogs->messages, QStringList{c.message});
            QVERIFY(c.message.endsWith(QLatin1Char(' ')));
            QCOMPARE(rows(), 0);
            w->setTextOf(c.column, validValue(spec, c.column));
            // A province refills its districts (and a district its towns): empty what is still to check.
            for (int j = i + 1; j < spec.checks.size(); ++j)
                w->setTextOf(spec.checks.at(j).column, QString());
        }
        env->dialogs->messages.clear();
        // Once all checks pass, the save stores the row and asks whether to go on entering. The
        // answer No is consumed here.
        env->dialogs->answers = {false};
        w->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("입력을 계속 하시겠습니까?")});
        QCOMPARE(rows(), 1);
        // Obj_kubun1 follows the window's lease flag.
        QCOMPARE(sqlValue(QStringLiteral("select Obj_kubun1 from mamul_table")),
                 spec.isLease() ? QStringLiteral("임대") : QStringLiteral("매매"));
        // A window that takes Obj_kind from a combo stores what the combo held, so only fixed-kind
        // windows are compared with spec.objKind.
        if (!spec.objKindFromCombo)
            QCOMPARE(sqlValue(QStringLiteral("select Obj_kind from mamul_table")), spec.objKind);

        // Row 1 reopened in Edit mode shows the save-as-new button.
        auto edit = openEntryWindow(name, QStringLiteral("Edit"), 1);
        QCOMPARE(edit->windowTitle(), spec.editCaption.isEmpty() ? spec.designCaption : spec.editCaption);
        QVERIFY(edit->findChild<QWidget *>(QStringLiteral("NewSaveButton"))->isVisibleTo(edit.get()));
    }

    // Append, save, Yes to go on, save again and Yes to the same listing twice: two listings with
    // consecutive numbers, same contents.
    void appendTwiceGivesConsecutiveListings()
    {
        // SavedFlag reads NO before any save and YES after one.
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("NO"));
        w->setTextOf(QStringLiteral("Add_district"), QStringLiteral("강남구"));
        w->setTextOf(QStringLiteral("Add_town"), QStringLiteral("역삼동"));
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("래미안"));
        w->setTextOf(QStringLiteral("Bld_degree"), QStringLiteral("101"));
        w->setTextOf(QStringLiteral("Gnd_png"), QStringLiteral("34"));
        w->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("85000"));
        // The c1 text is typed in lower case and stored upper case (A-12).
        w->setTextOf(QStringLiteral("c1"), QStringLiteral("a-12"));
        // The answers are consumed in order. The first save asks to go on (Yes). The second asks
        // about the duplicate (Yes), then asks to go on (No).
        env->dialogs->answers = {true, true, false};
        w->SaveClick();
        QCOMPARE(env->dm->SavedFlag, QStringLiteral("YES"));
        QCOMPARE(w->IdSeq, 1);
        w->SaveClick();
        // The duplicate question names the existing listing's number and state and is asked with
        // No as the default.
        QCOMPARE(env->dialogs->defaultNoQuestions,
                 QStringList{QStringLiteral("같은 매물이 이미 있습니다 (번호 1, 일반). 그래도 저장하시겠습니까?")});
        QCOMPARE(w->IdSeq, 2);
        QCOMPARE(rows(), 2);
        const mamulRecord a = env->dm->ReadListing(1), b = env->dm->ReadListing(2);
        // Every column but the first must match between the two rows, so the second save stored
        // the same values.
        for (int i = 1; i < mamulRecord::kColumns; ++i)
            QCOMPARE(a[i], b[i]);
        QCOMPARE(a[QStringLiteral("Obj_kind")], QStringLiteral("아파트"));
        // Values the window fills in by itself: Obj_kind from the window, Estate_nme from the
        // office name, the insert date, Room_num 1, Obj_state 일반 and a zero Land_amt.
        QCOMPARE(a[QStringLiteral("c1")], QStringLiteral("A-12"));
        QCOMPARE(a[QStringLiteral("c2")], QString());
        QCOMPARE(a[QStringLiteral("Estate_nme")], QStringLiteral("행복공인중개사"));
        QCOMPARE(a[QStringLiteral("Insert_date")], QStringLiteral("2026-12-09"));
        QCOMPARE(a[QStringLiteral("Room_num")], QStringLiteral("1"));
        QCOMPARE(a[QStringLiteral("Obj_state")], QStringLiteral("일반"));
        QCOMPARE(a[QStringLiteral("Land_amt")], QStringLiteral("0"));
    }

    // "입력을 계속" keeps every value for the next unit of the building: saved unchanged, the window
    // asks first (Enter answers 아니요) and 아니요 stores nothing and keeps what was typed; another 호
    // is stored without a word, and so is a request like another.
    void sameListingAsksFirst()
    {
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        w->setTextOf(QStringLiteral("Add_district"), QStringLiteral("강남구"));
        w->setTextOf(QStringLiteral("Add_town"), QStringLiteral("역삼동"));
        w->setTextOf(QStringLiteral("Bld_nme"), QStringLiteral("래미안"));
        w->setTextOf(QStringLiteral("Bld_degree"), QStringLiteral("101"));
        w->setTextOf(QStringLiteral("Bld_num"), QStringLiteral("1203"));
        w->setTextOf(QStringLiteral("Gnd_png"), QStringLiteral("34"));
        w->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("85000"));
        env->dialogs->answers = {true};
        w->SaveClick();
        QCOMPARE(rows(), 1);
        // The state is changed in the table so the duplicate question must show the stored state,
        // 추천, not the default.
        execSql(QStringLiteral("update mamul_table set Obj_state = '추천'"));

        env->dialogs->messages.clear();
        // No to the duplicate stores nothing, keeps Append mode and keeps every typed value,
        // Bld_num included.
        env->dialogs->answers = {false};
        w->SaveClick();
        const QString question = QStringLiteral("같은 매물이 이미 있습니다 (번호 1, 추천). 그래도 저장하시겠습니까?");
        QCOMPARE(env->dialogs->messages, QStringList{question});
        QCOMPARE(env->dialogs->defaultNoQuestions, QStringList{question});
        QCOMPARE(rows(), 1);
        QCOMPARE(w->Mode, QStringLiteral("Append"));
        QCOMPARE(w->textOf(QStringLiteral("Bld_num")), QStringLiteral("1203"));

        // A different Bld_num is not a duplicate, so only the go-on question follows.
        w->setTextOf(QStringLiteral("Bld_num"), QStringLiteral("1204"));
        env->dialogs->messages.clear();
        env->dialogs->answers = {true};
        w->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("입력을 계속 하시겠습니까?")});
        QCOMPARE(rows(), 2);

        // A lease of the same unit is another listing.
        auto lease = openEntryWindow(QStringLiteral("TfmAptLent"), QStringLiteral("Append"));
        // fillRequired runs first; the address and building columns are then copied from the sale
        // window, so only the deal differs.
        fillRequired(lease.get());
        for (const char *c :
             {"Add_city", "Add_district", "Add_town", "Addr_number", "Bld_nme", "Bld_degree", "Bld_num"})
            lease->setTextOf(QString::fromLatin1(c), w->textOf(QString::fromLatin1(c)));
        env->dialogs->messages.clear();
        env->dialogs->answers = {false};
        lease->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("입력을 계속 하시겠습니까?")});
        QCOMPARE(rows(), 3);
    }

    // An edit writes back every column the window has no input for.
    void editKeepsColumnsNoWindowEdits()
    {
        // Listing 7 fills columns that TfmApt has no input for, plus an Obj_kubun2 of 특수 and a c2
        // of YES. A save must carry all of them over unchanged.
        execSql(QStringLiteral(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_kubun2, Add_city, Add_district, Add_town, "
            "Bld_nme, Bld_degree, Gnd_png, Sales_amt, Add_address, Zip_code, Gnd_gnd, Etc_etc1, Homepage, "
            "Id_secret, Premium_amt, Youngdo, c2, Sales_person) values (7, '아파트', '매매', '특수', '서울', '강남구', "
            "'역삼동', '래미안', '101', 34, 90000, '주소', '135080', 12.5, '메모', 'http://x', 'S', 300, '주거', "
            "'YES', '김철수')"));
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 7);
        // The stored YES shows as "Yes", and Sales_person is shown as a password, yet both are
        // stored as before.
        QCOMPARE(w->textOf(QStringLiteral("c2")), QStringLiteral("Yes"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Sales_person"))->echoMode(), QLineEdit::Password);
        w->setTextOf(QStringLiteral("Sales_amt"), QStringLiteral("95000"));
        // An edit save asks nothing, unlike an append save.
        w->SaveClick();
        QVERIFY(env->dialogs->messages.isEmpty());
        const mamulRecord r = env->dm->ReadListing(7);
        QCOMPARE(r[QStringLiteral("Sales_amt")], QStringLiteral("95000"));
        QCOMPARE(r[QStringLiteral("Add_address")], QStringLiteral("주소"));
        QCOMPARE(r[QStringLiteral("Zip_code")], QStringLiteral("135080"));
        QCOMPARE(r[QStringLiteral("Gnd_gnd")], QStringLiteral("12.5"));
        QCOMPARE(r[QStringLiteral("Etc_etc1")], QStringLiteral("메모"));
        QCOMPARE(r[QStringLiteral("Homepage")], QStringLiteral("http://x"));
        QCOMPARE(r[QStringLiteral("Id_secret")], QStringLiteral("S"));
        QCOMPARE(r[QStringLiteral("Premium_amt")], QStringLiteral("300"));
        QCOMPARE(r[QStringLiteral("Obj_kubun2")], QStringLiteral("특수"));
        QCOMPARE(r[QStringLiteral("Sales_person")], QStringLiteral("김철수"));
        QCOMPARE(r[QStringLiteral("c2")], QStringLiteral("YES"));
    }

    // What an edit shows is not what it stores: an area of 25.5 shows as 26 and a stored text longer
    // than its input's limit shows whole; saving without touching them keeps both as they were.
    void editKeepsExactAreasAndLongTexts()
    {
        // Gnd_area holds 25.5 and Estate_rep a text longer than its input's limit, so the save
        // must not rewrite them from what is shown.
        execSql(QStringLiteral(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, Add_town, Bld_nme, "
            "Bld_degree, Gnd_png, Gnd_area, Sales_amt, Estate_rep) values (9, '아파트', '매매', '서울', '강남구', "
            "'역삼동', '래미안', '101', 34, 25.5, 90000, '02-555-1234')"));
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 9);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Gnd_area"))->text(), QStringLiteral("26"));
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Estate_rep"))->text(), QStringLiteral("02-555-1234"));
        // A filled line shows its beginning (a text longer than its box is not cut at the front).
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Estate_rep"))->cursorPosition(), 0);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bld_nme"))->cursorPosition(), 0);
        // Saved untouched, the exact stored values stay.
        w->SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select Gnd_area from mamul_table where Id_seq = 9")), QStringLiteral("25.5"));
        QCOMPARE(sqlValue(QStringLiteral("select Estate_rep from mamul_table where Id_seq = 9")),
                 QStringLiteral("02-555-1234"));
        // A value the user types replaces it.
        auto again = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 9);
        // A typed area replaces the stored one.
        again->findChild<QLineEdit *>(QStringLiteral("Gnd_area"))->setText(QStringLiteral("27"));
        again->SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select Gnd_area from mamul_table where Id_seq = 9")), QStringLiteral("27"));
    }

    void saveAsNewAndDelete()
    {
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        fillRequired(w.get());
        // No to the go-on question closes the first append after storing row 1.
        env->dialogs->answers = {false};
        w->SaveClick();
        auto edit = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 1);
        env->dialogs->answers = {true};
        // Save-as-new with Yes stores row 2 and moves the window onto it, still in Edit mode.
        edit->NewSaveClick();
        QCOMPARE(edit->Mode, QStringLiteral("Edit"));
        QCOMPARE(edit->IdSeq, 2);
        QCOMPARE(rows(), 2);
        // The first delete is answered No and keeps both rows. The second is answered Yes and
        // removes row 2, the one shown, leaving row 1. Both ask the same question.
        env->dialogs->answers = {false, true};
        edit->DeleteClick();
        QCOMPARE(rows(), 2);
        edit->DeleteClick();
        QCOMPARE(rows(), 1);
        QCOMPARE(sqlValue(QStringLiteral("select Id_seq from mamul_table")), QStringLiteral("1"));
        QCOMPARE(env->dialogs->messages.count(QStringLiteral("삭제 하시겠습니까?")), 2);
    }

    // A lease save never stores a sale price, even where the row held one.
    void leaseSaveEmptiesSalePrices()
    {
        // Listing 3 is a 전세 lease that still holds sale-side amounts: Sales_amt, Move_into_amt and
        // Land_amt.
        execSql(QStringLiteral(
            "insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_kubun2, Add_city, Add_district, Add_town, "
            "Bld_nme, Bld_degree, Gnd_png, Sales_amt, Move_into_amt, Land_amt, Warrenty_amt) values (3, '아파트', "
            "'임대', '전세', '서울', '강남구', '역삼동', '래미안', '101', 34, 90000, 500, 700, 40000)"));
        auto w = openEntryWindow(QStringLiteral("TfmAptLent"), QStringLiteral("Edit"), 3);
        QCOMPARE(w->textOf(QStringLiteral("Obj_kubun2")), QStringLiteral("전세"));
        w->SaveClick();
        const mamulRecord r = env->dm->ReadListing(3);
        // After the save, the sale-side amounts are zero, the deposit is kept and c3 is NO.
        QCOMPARE(r[QStringLiteral("Sales_amt")], QStringLiteral("0"));
        QCOMPARE(r[QStringLiteral("Move_into_amt")], QStringLiteral("0"));
        QCOMPARE(r[QStringLiteral("Land_amt")], QStringLiteral("0"));
        QCOMPARE(r[QStringLiteral("Warrenty_amt")], QStringLiteral("40000"));
        QCOMPARE(r[QStringLiteral("c3")], QStringLiteral("NO"));
    }

    void amountWithDecimalPointIsRefused()
    {
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        fillRequired(w.get());
        // Land_amt is an amount input, so a decimal is refused with a message naming the field [융
        // 자 금], and nothing is stored.
        w->setTextOf(QStringLiteral("Land_amt"), QStringLiteral("1.5"));
        w->SaveClick();
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY2(env->dialogs->messages.first().contains(QStringLiteral("[융 자 금]")),
                 qPrintable(env->dialogs->messages.first()));
        QCOMPARE(rows(), 0);
    }

    void customerLookup()
    {
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        // A save with nothing typed shows check messages, which are cleared so only the lookup's
        // message is compared.
        w->SaveClick(); // nothing typed yet
        env->dialogs->messages.clear();
        // The false argument searches by the Sales_person name; true searches by Lent_person, as
        // used below.
        w->custSearch(false);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("찾고싶은 고객님의 성함을 입력해주십시오.")});

        // Three customers: one 김민수 and two names that both contain 이영.
        execSql(QStringLiteral(
            "insert into cust_table (Num, Cname, Cphone, Cophone, Chandphone) values "
            "(1, '김민수', '02-1', '02-2', '010-3'), (2, '이영희', '031-1', '', '010-9'), (3, '이영수', '', '', '')"));
        env->dialogs->messages.clear();
        // A name that matches no customer gets the not-registered message.
        w->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("박"));
        w->custSearch(false);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("등록된 고객님이 아닙니다.")});

        env->dialogs->messages.clear();
        env->dialogs->answers = {true};
        // 민수 matches one customer by part of the name. After Yes to replacing the client, the full
        // name and three phone numbers are copied into the Sales_ fields.
        w->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("민수"));
        w->custSearch(false);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("현 의뢰인정보를 변경하시겠습니까?")});
        QCOMPARE(w->textOf(QStringLiteral("Sales_person")), QStringLiteral("김민수"));
        QCOMPARE(w->textOf(QStringLiteral("Sales_pnum")), QStringLiteral("02-1"));
        QCOMPARE(w->textOf(QStringLiteral("Sales_onum")), QStringLiteral("02-2"));
        QCOMPARE(w->textOf(QStringLiteral("Sales_cnum")), QStringLiteral("010-3"));

        // Several matches go through the pick list; here a stand-in picks the second row.
        windows::registerWindow(QStringLiteral("TfmFindCustlist"), [this](QWidget *) {
            auto *d = new QDialog;
            d->setObjectName(QStringLiteral("TfmFindCustlist"));
            QObject::connect(d, &QDialog::finished, d, [this] {
                env->dm->PickedCustNum = QStringLiteral("2");
                env->dm->PickedCustName = QStringLiteral("이영희");
                env->dm->PickedCustPhone = QStringLiteral("031-1");
                env->dm->PickedCustMobile = QStringLiteral("010-9");
            });
            return d;
        });
        // Every modal dialog is accepted at once, so the pick list finishes immediately.
        env->modal->handlers << [](QDialog *d) { d->accept(); };
        env->dialogs->answers = {true};
        // 이영 matches two customers, so the pick list opens and its choice fills the Lent_ fields.
        // The registration is removed again at the end.
        w->setTextOf(QStringLiteral("Lent_person"), QStringLiteral("이영"));
        w->custSearch(true);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmFindCustlist")});
        QCOMPARE(w->textOf(QStringLiteral("Lent_person")), QStringLiteral("이영희"));
        QCOMPARE(w->textOf(QStringLiteral("Lent_cnum")), QStringLiteral("010-9"));
        windows::registerWindow(QStringLiteral("TfmFindCustlist"), nullptr);
    }

    void addressCascade()
    {
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        auto *city = w->findChild<QComboBox *>(QStringLiteral("Add_city"));
        auto *district = w->findChild<QComboBox *>(QStringLiteral("Add_district"));
        auto *town = w->findChild<QComboBox *>(QStringLiteral("Add_town"));
        // The province combo is filled when the window is built.
        QCOMPARE(city->count(), 16);
        w->FormShow();
        QCOMPARE(city->count(), 16); // shown again, not grown
        // With Seoul selected, the district and town combos hold the seeded two districts and the
        // two towns of the first district.
        QCOMPARE(district->count(), 2);
        QCOMPARE(town->count(), 2);
        // Choosing 서초구 refills the towns with its only one.
        district->setCurrentIndex(district->findText(QStringLiteral("서초구")));
        QCOMPARE(town->count(), 1);
        QCOMPARE(town->currentText(), QStringLiteral("반포동"));
        // Choosing 경기 selects its only district, which has no seeded towns, so the town list is
        // empty.
        city->setCurrentIndex(city->findText(QStringLiteral("경기")));
        QCOMPARE(district->currentText(), QStringLiteral("성남시"));
        QCOMPARE(town->count(), 0);
    }

    void pictures()
    {
        const QString photos = env->path(QStringLiteral("photos"));
        QDir().mkpath(photos);
        // Three source pictures: one with an upper-case suffix, one lower case, and a .gif whose
        // content falls back to PNG where Qt cannot write GIF.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(photos + QStringLiteral("/house.JPG"), "JPG"));
        QVERIFY(img.save(photos + QStringLiteral("/second.jpg"), "JPG"));
        QVERIFY(img.save(photos + QStringLiteral("/other.gif"), "GIF") ||
                img.save(photos + QStringLiteral("/other.gif"), "PNG"));
        // Rows 1 to 4 exist, so the new listing gets number 5.
        for (int i = 1; i <= 4; ++i)
            execSql(
                QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1) values (%1, '아파트', '매매')")
                    .arg(i));

        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        fillRequired(w.get());
        // The files are queued, and each pickPicture call takes the next one.
        env->dialogs->files = {photos + QStringLiteral("/house.JPG"), photos + QStringLiteral("/second.jpg")};
        w->attachments()->pickPicture(1);
        w->attachments()->pickPicture(2);
        env->dialogs->answers = {false};
        w->SaveClick();
        // Stored copies go to img under the data folder, named img<number>_<slot>, keeping the
        // source suffix's case: .JPG and .jpg.
        const QString kept1 = env->dm->DataPath + QStringLiteral("/img/img5_1.JPG");
        const QString kept2 = env->dm->DataPath + QStringLiteral("/img/img5_2.jpg");
        QCOMPARE(sqlValue(QStringLiteral("select Pic_pic1 from mamul_table where Id_seq = 5")), kept1);
        QVERIFY(QFile::exists(kept1));
        QVERIFY(QFile::exists(kept2));

        // Removing picture 2 empties the column and leaves the file; a GIF replacing the JPEG keeps both.
        auto edit = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 5);
        QCOMPARE(edit->PicFile(1), kept1);
        edit->findChild<QPushButton *>(QStringLiteral("PicDelete2"))->click();
        env->dialogs->files = {photos + QStringLiteral("/other.gif")};
        edit->attachments()->pickPicture(1);
        edit->SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select Pic_pic2 from mamul_table where Id_seq = 5")), QString());
        QCOMPARE(sqlValue(QStringLiteral("select Pic_pic1 from mamul_table where Id_seq = 5")),
                 env->dm->DataPath + QStringLiteral("/img/img5_1.gif"));
        QVERIFY(QFile::exists(kept1));
        QVERIFY(QFile::exists(kept2));
        QVERIFY(QFile::exists(env->dm->DataPath + QStringLiteral("/img/img5_1.gif")));
    }

    void unreadablePictureLeavesSlot()
    {
        // The file holds text, not image data.
        const QString bad = env->path(QStringLiteral("broken.jpg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Append"));
        env->dialogs->files = {bad};
        // An unreadable file leaves the slot empty, shows one message and keeps the real-size
        // button disabled.
        w->attachments()->pickPicture(1);
        QCOMPARE(w->PicFile(1), QString());
        QCOMPARE(env->dialogs->messages.size(), 1);
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("RealSize1"))->isEnabled());
    }

    void rerootedPaths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // The part of the path from the img folder on is moved under the new data root, with
        // Windows backslashes turned into slashes.
        QTest::newRow("windows") << QStringLiteral("C:\\old\\data\\img\\img5_1.jpg")
                                 << QStringLiteral("/d/img/img5_1.jpg");
        QTest::newRow("unix") << QStringLiteral("/home/x/data/img/img5_1.jpg") << QStringLiteral("/d/img/img5_1.jpg");
        // The img folder nearest the file is used, not an earlier folder named img.
        QTest::newRow("img in parent") << QStringLiteral("/img/data/img/img7_2.gif")
                                       << QStringLiteral("/d/img/img7_2.gif");
        // A path with no img folder is returned unchanged, and an empty one stays empty.
        QTest::newRow("no img folder") << QStringLiteral("/photos/a.jpg") << QStringLiteral("/photos/a.jpg");
        QTest::newRow("empty") << QString() << QString();
    }
    void rerootedPaths()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(attachments::reroot(stored, QStringLiteral("/d")), expected);
    }

    void hideClientInformation()
    {
        // Checking VisibleRequest switches Lent_person to password echo.
        auto w = openEntryWindow(QStringLiteral("TfmDAN"), QStringLiteral("Append"));
        auto *person = w->findChild<QLineEdit *>(QStringLiteral("Lent_person"));
        QCOMPARE(person->echoMode(), QLineEdit::Normal);
        w->findChild<QCheckBox *>(QStringLiteral("VisibleRequest"))->setChecked(true);
        QCOMPARE(person->echoMode(), QLineEdit::Password);
        w->setTextOf(QStringLiteral("Sales_person"), QStringLiteral("홍길동"));
        // sameAsOwner copies the owner's name into Lent_person, and initInfo(true) empties it
        // again.
        w->sameAsOwner();
        QCOMPARE(w->textOf(QStringLiteral("Lent_person")), QStringLiteral("홍길동"));
        w->initInfo(true);
        QCOMPARE(w->textOf(QStringLiteral("Lent_person")), QString());
    }

    // A yield keeps its decimals; areas keep their whole-number format; untouched values are stored
    // as they were.
    void decimalsShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Yields and Elect keep their decimals as stored; areas are shown rounded to whole numbers
        // (25.5 to 26, 30.4 to 30).
        QTest::newRow("DAN yield") << "TfmDAN"
                                   << "N1"
                                   << "3.5"
                                   << "3.5";
        QTest::newRow("GON yield") << "TfmGON"
                                   << "N1"
                                   << "12.25"
                                   << "12.25";
        QTest::newRow("MOT lease yield") << "TfmMOTLent"
                                         << "N1"
                                         << "0.8"
                                         << "0.8";
        QTest::newRow("whole yield") << "TfmBUL"
                                     << "N1"
                                     << "7"
                                     << "7";
        QTest::newRow("GON power") << "TfmGON"
                                   << "Elect"
                                   << "7.5"
                                   << "7.5";
        QTest::newRow("GON land area") << "TfmGON"
                                       << "Gnd_png"
                                       << "25.5"
                                       << "26";
        QTest::newRow("DAN building area") << "TfmDAN"
                                           << "Gnd_area"
                                           << "30.4"
                                           << "30";
    }
    void decimalsShown()
    {
        QFETCH(QString, window);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const EntryWindowSpec &spec = *catalogue::entryWindow(window);
        // QMap orders its keys, and keys() and values() come in the same order, so each column
        // lines up with its value. Text values carry their own SQL quotes; numbers are bare.
        QMap<QString, QString> values = {{"Id_seq", "4"},
                                         {"Obj_kind", "'" + spec.objKind + "'"},
                                         {"Obj_kubun2", "'월세'"},
                                         {"Add_city", "'서울'"},
                                         {"Add_district", "'강남구'"},
                                         {"Add_town", "'역삼동'"},
                                         {"Gnd_png", "40"},
                                         {"Sales_amt", "90000"}};
        values.insert(QStringLiteral("Obj_kubun1"),
                      spec.isLease() ? QStringLiteral("'임대'") : QStringLiteral("'매매'"));
        // insert replaces any default of the same column with the row's stored value.
        values.insert(column, stored);
        execSql(QStringLiteral("insert into mamul_table (%1) values (%2)")
                    .arg(values.keys().join(QLatin1Char(',')), values.values().join(QLatin1Char(','))));
        auto w = openEntryWindow(window, QStringLiteral("Edit"), 4);
        QCOMPARE(w->findChild<QLineEdit *>(column)->text(), shown);
        w->SaveClick();
        QCOMPARE(env->dialogs->messages, QStringList());
        // The stored text must come back exactly, even where the window showed a rounded area.
        QCOMPARE(sqlValue(QStringLiteral("select %1 from mamul_table where Id_seq = 4").arg(column)), stored);
    }

    // A new listing's sub-type is the window's own start value or empty, never the first item of the
    // list; a listing saved without choosing one stores none.
    void subTypeStartsEmpty_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("shown");
        // An empty expected text means the window starts with no sub-type chosen. The last five
        // rows start with a value of their own.
        QTest::newRow("DAN lease") << "TfmDANLent"
                                   << "";
        QTest::newRow("DAG sale") << "TfmDAG"
                                  << "";
        QTest::newRow("ONE sale") << "TfmONE"
                                  << "";
        QTest::newRow("SAM sale") << "TfmSAM"
                                  << "";
        QTest::newRow("SAM lease") << "TfmSAMLent"
                                   << "";
        QTest::newRow("BUL sale") << "TfmBUL"
                                  << "";
        QTest::newRow("BUL lease") << "TfmBULLent"
                                   << "";
        QTest::newRow("GON sale") << "TfmGON"
                                  << "";
        QTest::newRow("GON lease") << "TfmGONLent"
                                   << "";
        QTest::newRow("JOO sale") << "TfmJOO"
                                  << "";
        QTest::newRow("JOO lease") << "TfmJOOLent"
                                   << "";
        QTest::newRow("MOT sale") << "TfmMOT"
                                  << "";
        QTest::newRow("MOT lease") << "TfmMOTLent"
                                   << "";
        QTest::newRow("DAG lease starts 다가구") << "TfmDAGLent"
                                                 << "다가구";
        QTest::newRow("ONE lease starts 호수별") << "TfmONELent"
                                                 << "호수별";
        QTest::newRow("OFT sale starts 사무실용") << "TfmOFT"
                                                  << "사무실용";
        QTest::newRow("BIL lease starts 전체임대") << "TfmBILLent"
                                                   << "전체임대";
        QTest::newRow("OTH lease starts 모두임대") << "TfmOTHLent"
                                                   << "모두임대";
    }
    void subTypeStartsEmpty()
    {
        QFETCH(QString, window);
        QFETCH(QString, shown);
        auto w = openEntryWindow(window, QStringLiteral("Append"));
        auto *box = w->findChild<QComboBox *>(QStringLiteral("Obj_kubun3"));
        QVERIFY(box);
        // The combo has items to choose from, yet the chosen text is the start value, not the
        // first item.
        QVERIFY(box->count() > 0); // the list is there to choose from
        QCOMPARE(box->currentText(), shown);
        fillRequired(w.get());
        // Yes to going on keeps the window open for the next listing, which FormShow then shows.
        env->dialogs->answers = {true};
        w->SaveClick();
        // An unchosen sub-type is stored as empty text.
        QCOMPARE(sqlValue(QStringLiteral("select Obj_kubun3 from mamul_table")), shown);
        // Shown again for the next listing ("입력을 계속"), it starts the same way.
        w->FormShow();
        QCOMPARE(box->currentText(), shown);
    }

    // A listing that was never saved has no sheet: the window says so and previews nothing; once
    // saved, the same button prints the stored listing.
    void printNeedsSavedListing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("APT 출 력") << "TfmApt"
                                   << "PrintButton";
        QTest::newRow("APT 정보지출력") << "TfmApt"
                                        << "InfoPrintButton";
        QTest::newRow("GON lease 출 력") << "TfmGONLent"
                                         << "PrintButton";
        QTest::newRow("GON lease 정보지출력") << "TfmGONLent"
                                              << "InfoPrintButton";
        QTest::newRow("DAN lease 출 력") << "TfmDANLent"
                                         << "PrintButton";
    }
    void printNeedsSavedListing()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        const EntryWindowSpec &spec = *catalogue::entryWindow(window);
        // The detail sheet backs 출 력 and the info sheet backs 정보지출력. A registered printer records
        // the printed Id_seq, or -1 for a request with no record.
        const QString sheet = button == QLatin1String("PrintButton") ? spec.detailSheet : spec.infoSheet;
        QList<qint64> printed;
        sheets::registerSheet(sheet, [&](const PrintRequest &request, QWidget *) {
            printed << (request.record.isEmpty() ? -1 : request.value(QStringLiteral("Id_seq")).toLongLong());
        });
        auto w = openEntryWindow(window, QStringLiteral("Append"));
        fillRequired(w.get());
        w->findChild<QPushButton *>(button)->click();
        // Before any save, the button shows a message and prints nothing.
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("매물을 먼저 저장하신 후 출력하십시오.")});
        QCOMPARE(printed, QList<qint64>());

        env->dialogs->messages.clear();
        env->dialogs->answers = {true, true}; // go on entering; print the secret information
        w->SaveClick();
        w->findChild<QPushButton *>(button)->click();
        // After the save, listing 1 is printed once.
        QCOMPARE(printed, QList<qint64>{1});
        QVERIFY(!env->dialogs->messages.contains(QStringLiteral("매물을 먼저 저장하신 후 출력하십시오.")));
        // The sheet is unregistered so later tests print nothing through it.
        sheets::registerSheet(sheet, nullptr);
    }

    // The picture dialog offers exactly the formats that load here, each under a readable Korean
    // name; a picture of every offered format that Qt can also write loads into a slot.
    void pictureFilterOffersWhatLoads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sale") << "TfmApt";
        QTest::newRow("lease") << "TfmDANLent";
    }
    void pictureFilterOffersWhatLoads()
    {
        QFETCH(QString, window);
        auto w = openEntryWindow(window, QStringLiteral("Append"));
        // Three empty answers: each button click takes one, and choosing nothing loads nothing.
        // lastFilter keeps the filter the dialog was given.
        env->dialogs->files = {QString(), QString(), QString()};
        w->findChild<QPushButton *>(QStringLiteral("PicIns1"))->click();
        const QString before = env->dialogs->lastFilter;
        // Picking a video does not change what the picture dialog offers.
        w->findChild<QPushButton *>(QStringLiteral("PicIns4"))->click();
        w->findChild<QPushButton *>(QStringLiteral("PicIns2"))->click();
        QCOMPARE(env->dialogs->lastFilter, before);

        const auto entries = filterEntries(before);
        // The first entry lists every suffix of the entries after it, in the same order. Each
        // later entry has a Hangul label and at least one suffix.
        QVERIFY(entries.size() >= 2);
        QCOMPARE(entries.first().first, QStringLiteral("모든 그림 파일"));
        QStringList offered;
        for (const auto &e : entries.mid(1)) {
            QVERIFY2(hasHangul(e.first), qPrintable(e.first));
            QVERIFY2(!e.second.isEmpty(), qPrintable(e.first));
            offered << e.second;
        }
        QCOMPARE(entries.first().second, offered);
        // The offered suffixes, without repeats, must equal exactly the lower-cased formats Qt can
        // read here.
        QStringList readable;
        for (const QByteArray &f : QImageReader::supportedImageFormats())
            readable << QString::fromLatin1(f).toLower();
        readable.removeDuplicates();
        QStringList unique = offered;
        unique.removeDuplicates();
        QCOMPARE(unique.size(), offered.size());
        QStringList sortedOffered = offered, sortedReadable = readable;
        sortedOffered.sort();
        sortedReadable.sort();
        QCOMPARE(sortedOffered, sortedReadable);
        // emf and wmf are never offered, while jpg, jpeg, gif, bmp and png must always be.
        for (const char *never : {"emf", "wmf"})
            QVERIFY(!offered.contains(QString::fromLatin1(never)));
        for (const char *common : {"jpg", "jpeg", "gif", "bmp", "png"})
            QVERIFY2(offered.contains(QString::fromLatin1(common)), common);

        QImage img(24, 16, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
        int loaded = 0;
        // For each offered format Qt can also write, a small file with an upper-case suffix is
        // saved and picked into slot 3. It must load with no message, and at least four formats
        // must do so.
        for (const QString &suffix : offered) {
            if (!writable.contains(suffix.toLatin1()))
                continue;
            const QString file = env->path(QStringLiteral("pic.") + suffix.toUpper());
            // A format whose writer fails on this picture is skipped instead of failing the test.
            if (!img.save(file, suffix.toLatin1().constData()))
                continue;
            env->dialogs->files = {file};
            w->attachments()->pickPicture(3);
            QCOMPARE(w->PicFile(3), file);
            ++loaded;
        }
        QVERIFY(loaded >= 4);
        QCOMPARE(env->dialogs->messages, QStringList());
    }

    // The video dialog of sale and lease windows alike is one well-formed filter (a lease window's
    // was cut short), each container under a readable Korean name.
    void videoFilterIsReadable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("sale") << "TfmApt";
        QTest::newRow("lease") << "TfmAptLent";
        QTest::newRow("GON lease") << "TfmGONLent";
    }
    void videoFilterIsReadable()
    {
        QFETCH(QString, window);
        auto w = openEntryWindow(window, QStringLiteral("Append"));
        env->dialogs->files = {QString()};
        w->findChild<QPushButton *>(QStringLiteral("PicIns4"))->click();
        // As with pictures, the first entry gathers every suffix of the named entries after it.
        const auto entries = filterEntries(env->dialogs->lastFilter);
        QVERIFY(entries.size() >= 2);
        QCOMPARE(entries.first().first, QStringLiteral("모든 동영상 파일"));
        QStringList offered;
        for (const auto &e : entries.mid(1)) {
            QVERIFY2(hasHangul(e.first), qPrintable(e.first));
            QVERIFY2(!e.second.isEmpty(), qPrintable(e.first));
            offered << e.second;
        }
        QCOMPARE(entries.first().second, offered);
        // These containers must be offered and these other types must not, for sale and lease
        // windows alike.
        for (const char *kept : {"avi", "wmv", "asf", "mp4", "mov"})
            QVERIFY2(offered.contains(QString::fromLatin1(kept)), kept);
        for (const char *never : {"dvi", "mp3", "wav", "mpg"})
            QVERIFY2(!offered.contains(QString::fromLatin1(never)), never);
    }

    // Every video kind the dialog offers plays in the slot's player: a small sample of each suffix
    // loads, plays to its end and shows pictures, without a message.
    void offeredVideosPlay_data()
    {
        QTest::addColumn<QString>("suffix");
        // One row for each suffix of each video kind, so adding a suffix requires a sample file
        // for it.
        for (const attachments::FileKind &k : attachments::videoKinds())
            for (const QString &suffix : k.suffixes)
                QTest::newRow(qPrintable(suffix)) << suffix;
    }
    void offeredVideosPlay()
    {
        QFETCH(QString, suffix);
        // QFINDTESTDATA returns an empty path when no sample exists, and the row then fails naming
        // the suffix.
        const QString sample = QFINDTESTDATA(QStringLiteral("videos/sample.") + suffix);
        QVERIFY2(!sample.isEmpty(), qPrintable(QStringLiteral("no sample for .") + suffix));
        auto w = openEntryWindow(QStringLiteral("TfmAptLent"), QStringLiteral("Append"));
        env->dialogs->files = {sample};
        w->findChild<QPushButton *>(QStringLiteral("PicIns4"))->click();
        QCOMPARE(w->PicFile(4), sample);
        QMediaPlayer *player = w->attachments()->player();
        player->play();
        // Waits up to ten seconds for the end of the media, invalid media or a message, then
        // requires a clean end with video and no message.
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::EndOfMedia ||
                                     player->mediaStatus() == QMediaPlayer::InvalidMedia ||
                                     !env->dialogs->messages.isEmpty(),
                                 10000);
        QCOMPARE(env->dialogs->messages, QStringList());
        QCOMPARE(player->mediaStatus(), QMediaPlayer::EndOfMedia);
        QVERIFY(player->hasVideo());
    }

    // Pictures copied from another computer: a file whose name differs in letter case, or that lies
    // in a sub-folder of the image folder, is still found.
    void locatesCopiedPictures_data()
    {
        // The files to create, their stored path, and the file locate must return. Paths are
        // relative to the data folder, and an empty result means none.
        QTest::addColumn<QStringList>("files"); // below the data folder
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("found"); // below the data folder, "" for none
        QTest::newRow("as stored") << QStringList{"img/img5_1.jpg"} << "C:\\old\\data\\img\\img5_1.jpg"
                                   << "img/img5_1.jpg";
        QTest::newRow("upper-case name") << QStringList{"img/IMG5_1.JPG"} << "C:\\old\\data\\img\\img5_1.jpg"
                                         << "img/IMG5_1.JPG";
        QTest::newRow("upper-case folder") << QStringList{"IMG/img5_1.jpg"} << "/home/a/data/img/img5_1.jpg"
                                           << "IMG/img5_1.jpg";
        QTest::newRow("sub-folder") << QStringList{"img/2005/img5_1.jpg"} << "C:\\old\\data\\img\\img5_1.jpg"
                                    << "img/2005/img5_1.jpg";
        QTest::newRow("stored sub-folder")
            << QStringList{"img/2005/img5_1.jpg"} << "C:\\old\\data\\img\\2005\\img5_1.jpg"
            << "img/2005/img5_1.jpg";
        // Two candidates in different sub-folders: the one in b, the sub-folder the stored path
        // names, wins even though its case differs.
        QTest::newRow("stored place wins")
            << QStringList{"img/a/img5_1.jpg", "img/b/Img5_1.jpg"} << "D:\\data\\img\\b\\img5_1.jpg"
            << "img/b/Img5_1.jpg";
        // The stored path names no sub-folder, so the shallower candidate in z wins over a/b.
        QTest::newRow("nearest wins") << QStringList{"img/a/b/img5_1.jpg", "img/z/img5_1.jpg"}
                                      << "D:\\data\\img\\img5_1.jpg"
                                      << "img/z/img5_1.jpg";
        QTest::newRow("other name") << QStringList{"img/img5_2.jpg"} << "C:\\old\\data\\img\\img5_1.jpg"
                                    << "";
        QTest::newRow("empty") << QStringList{"img/img5_1.jpg"} << ""
                               << "";
    }
    void locatesCopiedPictures()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, stored);
        QFETCH(QString, found);
        // The data folder here is a separate "copied" folder, not the environment's own data path.
        const QString data = env->path(QStringLiteral("copied"));
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (const QString &f : files) {
            QDir().mkpath(QFileInfo(data + QLatin1Char('/') + f).absolutePath());
            QVERIFY(img.save(data + QLatin1Char('/') + f, "JPG"));
        }
        // The expected path is built with QDir::filePath under the data folder, so it must match
        // what locate returns exactly.
        const QString expected = found.isEmpty() ? QString() : QDir(data).filePath(found);
        QCOMPARE(attachments::locate(stored, data), expected);
    }

    // End to end: the copied picture shows in its slot, and the next save keeps it under its own name.
    void copiedPictureShowsAndIsKept()
    {
        // The picture lies in img/2005 with an upper-case name, while the stored path is a Windows
        // path with the name in lower case.
        const QString img = env->dm->DataPath + QStringLiteral("/img/2005");
        QVERIFY(QDir().mkpath(img));
        QImage pic(30, 20, QImage::Format_RGB32);
        pic.fill(Qt::yellow);
        QVERIFY(pic.save(img + QStringLiteral("/IMG8_1.JPG"), "JPG"));
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, "
                               "Add_town, Bld_nme, Bld_degree, Gnd_png, Sales_amt, Pic_pic1) values (8, '아파트', "
                               "'매매', '서울', '강남구', '역삼동', '래미안', '101', 34, 90000, "
                               "'C:\\사무실\\data\\img\\img8_1.jpg')"));
        auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 8);
        // The slot shows the file found in the sub-folder, and the real-size button is enabled.
        QCOMPARE(w->PicFile(1), img + QStringLiteral("/IMG8_1.JPG"));
        QVERIFY(!w->attachments()->picture(1).isNull());
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("RealSize1"))->isEnabled());
        w->SaveClick();
        const QString kept = sqlValue(QStringLiteral("select Pic_pic1 from mamul_table where Id_seq = 8"));
        // The save stores a copy at img/img8_1.JPG, using the number and slot for the name and the
        // found file's suffix, and the found file stays where it was.
        QCOMPARE(kept, env->dm->DataPath + QStringLiteral("/img/img8_1.JPG"));
        QVERIFY(QFileInfo(kept).isFile());
        QVERIFY(QFileInfo(img + QStringLiteral("/IMG8_1.JPG")).isFile());
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestEntryWindow)
#include "test_entry_window.moc"
