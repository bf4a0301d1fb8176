// The listing detail sheets: every member's fields, masks, labels, logo and pictures, read from the
// laid-out pages, and the print protocol of the entry windows.
#include "catalogue/entry_catalogue.h"
#include "data/database.h"
#include "data/office_options.h"
#include "data/schema.h"
#include "data/units.h"
#include "listings/entry_window.h"
#include "print/detail_sheet.h"
#include "print/print_sheets.h"
#include "print/sheet_fit.h"
#include "print/sheet_preview.h"
#include "print/sheet_rules.h"
#include "print/sheet_text.h"
#include "support/entry_windows.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/save_place.h"
#include "ui/sheet_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <memory>

namespace {

// What the model sheet prints, section by section (the registration date prints twice).
const QStringList kModelColumns = {
    "Insert_date",  "Obj_kind",      "Obj_kubun1",   "Add_city",      "Add_district", "Add_town",
    "Addr_number",  "Bld_nme",       "Add_degree",   "Bld_degree",    "Bld_num",      "Gnd_png",
    "Gnd_area",     "Bld_layer",     "Bld_hi_layer", "Bld_hi_home",   "Move_to_date", "Sales_amt",
    "Warrenty_amt", "Monthly_amt",   "Land_amt",     "Move_into_amt", "Official_amt", "Oth_amt",
    "Bld_year",     "Bld_structure", "Room_num",     "Living_num",    "Bath_num",     "Heat_type",
    "House_direct", "Open_title",    "Cont_date",    "Cont_end_date", "Obj_state",    "C1",
    "Update_date",  "Estate_nme",    "Estate_rep",   "Estate_pnum",   "Estate_cnum",  "Sales_person",
    "Sales_pnum",   "Sales_onum",    "Sales_cnum",   "Lent_person",   "Lent_pnum",    "Lent_onum",
    "Lent_cnum",    "Spec"};

// The masks that every listing sheet applies under a No answer: six asterisks for the address
// number and the two person columns, and a phone-shaped mask for the six phone columns.
QHash<QString, QString> modelMasks()
{
    QHash<QString, QString> m;
    m["Addr_number"] = "******";
    m["Sales_person"] = "******";
    m["Lent_person"] = "******";
    for (const char *phone : {"Sales_pnum", "Sales_onum", "Sales_cnum", "Lent_pnum", "Lent_onum", "Lent_cnum"})
        m[phone] = "***-****-****";
    return m;
}

// The extra masks as the member table names them.
QHash<QString, QString> masksOf(const QString &extra)
{
    // Adds the extra masks that a member row names, as tags separated by ", ". For example, "unit,
    // name(10)" adds "*****" for Bld_num and ten asterisks for Bld_nme. An empty string adds
    // nothing, because empty parts are skipped.
    QHash<QString, QString> m = modelMasks();
    for (const QString &tag : extra.split(", ", Qt::SkipEmptyParts)) {
        if (tag == "bld+unit") {
            m["Bld_degree"] = "*****";
            m["Bld_num"] = "*****";
        } else if (tag == "unit") {
            m["Bld_num"] = "*****";
        } else if (tag == "name(10)") {
            m["Bld_nme"] = "**********";
        } else if (tag == "name(8)") {
            m["Bld_nme"] = "********";
        } else {
            // An unknown tag stops the run, so a mistyped row cannot quietly test fewer masks.
            qFatal("unknown mask %s", qPrintable(tag));
        }
    }
    return m;
}

// The entry window that prints a sheet (and asks about its secrets).
QString windowOf(const QString &sheet)
{
    // Returns the first entry window whose detail sheet is this sheet. TALLConPrtScr falls back to
    // "TfmALL", and any other sheet without a window gets an empty name.
    for (const EntryWindowSpec &w : catalogue::entryWindows() + catalogue::otherEntryWindows())
        if (w.detailSheet == sheet)
            return w.name;
    return sheet == "TALLConPrtScr" ? "TfmALL" : QString();
}

bool isNumeric(schema::Type t)
{
    // These three types take their value unquoted in insertListing and get a number instead of
    // text.
    return t == schema::Type::Number || t == schema::Type::Money || t == schema::Type::Integer;
}

// A listing row with a value of its own in every column (pictures and video left empty).
QHash<QString, QString> insertListing(qint64 id, bool empty = false)
{
    // n numbers the columns from 1 in schema order. A numeric column gets 1000 + n, so the fifth
    // column gets 1005, and a text column gets a string built from n and its name. That gives each
    // column a value of its own that can be found again in the printed sheet.
    QStringList names, values;
    QHash<QString, QString> written;
    int n = 0;
    for (const schema::Column &c : schema::listingTable().columns) {
        const QString name = QString::fromLatin1(c.name);
        ++n;
        QString v;
        // Id_seq always takes the given id. Picture columns stay empty so that no image is looked
        // for, and empty=true blanks every other column as well.
        if (name == "Id_seq")
            v = QString::number(id);
        else if (name.startsWith("Pic_pic") || empty)
            v = QString();
        else if (isNumeric(c.type))
            v = QString::number(1000 + n);
        else
            v = QStringLiteral("값%1_%2").arg(n).arg(name);
        names << name;
        // An empty numeric value is written as '' instead of a bare nothing, so the insert stays
        // valid SQL when empty is set.
        values << (isNumeric(c.type) && !v.isEmpty() ? v : "'" + v + "'");
        written.insert(name.toLower(), v);
    }
    execSql("insert into mamul_table (" + names.join(",") + ") values (" + values.join(",") + ")");
    return written;
}

// The listing an entry window shows.
qint64 g_listing = 0;
// Only stores the id. buildSheet reads it, so it must be set before each build.
void openPrintQuery(qint64 id)
{
    g_listing = id;
}

// The sheet as the entry window asks for it: its stored listing, the secret answer given as text.
sheet::Document buildSheet(const QString &name, const QString &showSecret)
{
    // An unknown sheet name yields a default document instead of aborting.
    const DetailSheetSpec *spec = detailsheets::byName(name);
    if (!spec)
        return {};
    // The sheet is given the stored listing plus a flag that is the negation of
    // masksSecrets(showSecret). As the masking test shows, only the exact answer "N" hides the
    // secret fields.
    return DetailSheet(*spec).build(
        PrintRequest::ofListing(dataModule()->ReadListing(g_listing), !sheet::masksSecrets(showSecret)));
}

// How a value of the test row prints: amounts in 만원 in the Korean form (a price per 평 in 원 grouped),
// areas in 평 with their square metres, counts of rooms after their names, the rest as stored.
bool printsAs(const QString &column, const QString &printed, const QString &value)
{
    // An amount passes in either the Korean form or the grouped form. For example, a sales amount
    // of 185000 prints as "18억 5,000만원" unless the office chose the plain form.
    if (units::isAmountColumn(column))
        return printed == units::koreanAmount(value.toLongLong()) ||
               printed == units::groupedAmount(value.toLongLong());
    // An area must begin with the value followed by 평 and end with its square metres in brackets.
    // Because the check is startsWith, both "평" and "평형" after the number are accepted.
    if (units::isAreaColumn(column))
        return printed.startsWith(value + QStringLiteral("평")) &&
               printed.endsWith(QStringLiteral(" (%1)").arg(units::squareMetreTextOf(value)));
    // Room counts print either bare or after a name and a space, as in "방 " followed by the count.
    if (column == "Room_num" || column == "Living_num" || column == "Bath_num")
        return printed == value || printed.endsWith(QLatin1Char(' ') + value);
    // Every other column must print exactly as stored.
    return printed == value;
}

// The logo prints at the size its rule gives, or, where it would not fit its label at that size, as
// large as it fits.
bool printsAtRuleSize(const sheet::Item &logo, int points)
{
    // A copy of the logo at the rule's size, with wrapping on, shows whether the rule's size would
    // have fitted.
    sheet::Item designed = logo;
    designed.font.points = points;
    designed.wordWrap = true;
    // The printed logo must fit its label and must never be larger than the rule's size.
    if (!sheet::textFits(logo) || logo.font.points > points)
        return false;
    // The logo may print smaller than the rule's size only when the rule's size does not fit, and
    // it must print smaller whenever that is so.
    return (logo.font.points < points) == !sheet::textFits(designed);
}

QImage testPicture(QColor colour)
{
    // A plain 320 by 200 picture in a single colour, so the colour of a pixel shows which file the
    // sheet loaded.
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestDetailSheets : public QObject {
    Q_OBJECT
private slots:
    // Builds a fresh environment and data folder for each test, with the logo switched on. The
    // folder path is kept so the picture tests can put image files under it.
    void init()
    {
        env = std::make_unique<TestEnv>();
        folder = env->newDataFolder();
        env->dm->PrintLogo = "YES";
        env->dm->LogoText = "행복부동산";
        env->dm->OfficePhone = "02-555-1234";
        registerPrintSheets();
    }
    void cleanup() { env.reset(); }

    // Checks that the sheet catalogue loads without error, that each sheet is registered in both
    // registries and belongs to the window expected of it, and that each printed column exists in
    // the listing record.
    void catalogueLoadsEverySheet()
    {
        QVERIFY2(detailsheets::loadError().isEmpty(), qPrintable(detailsheets::loadError()));
        // The catalogue holds 36 detail sheets. The member table below lists only some of them,
        // while the checks that loop over all() reach every one.
        QCOMPARE(detailsheets::all().size(), 36);
        for (const DetailSheetSpec &s : detailsheets::all()) {
            QVERIFY2(sheets::has(s.name), qPrintable(s.name));
            QVERIFY2(printsheets::has(s.name), qPrintable(s.name));
            QCOMPARE(s.window, windowOf(s.name));
            for (const QString &column : s.printedColumns())
                QVERIFY2(mamulRecord::indexOf(column) >= 0, qPrintable(s.name + ": " + column));
        }
        // Every entry window's detail sheet exists.
        for (const EntryWindowSpec &w : catalogue::entryWindows() + catalogue::otherEntryWindows())
            QVERIFY2(detailsheets::byName(w.detailSheet), qPrintable(w.name + " prints " + w.detailSheet));
    }

    // Each member row describes its sheet relative to the model column list: columns added,
    // columns omitted, extra masks and whether pictures print.
    void members_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kindSection");
        QTest::addColumn<QString>("extraMasks");
        QTest::addColumn<QStringList>("adds");
        QTest::addColumn<QStringList>("omits");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("showSecret");
        // Each member is added twice, once with the answer "N" and once with "Y", under names such
        // as "TAptPrtScr N".
        auto row = [](const char *name, const char *caption, const char *title, const char *kindSection,
                      const char *extraMasks, const QStringList &adds, const QStringList &omits, bool pictures) {
            for (const char *secret : {"N", "Y"})
                QTest::addRow("%s %s", name, secret)
                    << QString(name) << QString::fromUtf8(caption) << QString::fromUtf8(title)
                    << QString::fromUtf8(kindSection) << QString(extraMasks) << adds << omits << pictures
                    << QString(secret);
        };
        row("TAptPrtScr", "아파트 매매 상세 출력", "아파트매매상세정보", "[아파트정보]", "bld+unit", QStringList{},
            QStringList{}, true);
        row("TAptLentConPrtScr", "아파트 임대 상세 출력", "아파트임대상세정보", "[아파트정보]", "bld+unit",
            QStringList{"Obj_kubun2"}, QStringList{"Land_amt", "Move_into_amt", "Sales_amt"}, true);
        row("TAptBunConPrtScr", "분양권매매 상세 출력", "분양권매매상세정보", "[아파트정보]", "bld+unit",
            QStringList{"Bld_company", "Divide_amt", "Divide_pi_amt", "Payment_amt", "Nonpayment_amt"},
            QStringList{"Monthly_amt", "Official_amt", "Warrenty_amt"}, true);
        row("TDANConPrtScr", "단독주택 매매 상세 출력", "단독주택매매상세정보", "[단독주택정보]", "",
            QStringList{"Bld_lo_layer", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_layer", "Bld_nme", "Official_amt"}, true);
        row("TDANLentConPrtScr", "단독주택 임대 상세 출력", "단독주택임대상세정보", "[단독주택정보]", "",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_nme", "Land_amt", "Move_into_amt", "Obj_kubun1",
                        "Sales_amt"},
            true);
        row("TDAGConPrtScr", "다가구 매매 상세 출력", "다가구매매상세정보", "[다가구정보]", "bld+unit, name(10)",
            QStringList{"Bld_lo_layer", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_hi_home", "Bld_layer", "Official_amt"}, true);
        row("TDAGLentConPrtScr", "다가구 임대 상세 출력", "다가구임대상세정보", "[다가구정보]", "bld+unit, name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_hi_home", "Land_amt", "Move_into_amt", "Official_amt", "Sales_amt"}, true);
        row("TBILConPrtScr", "빌라 매매 상세 출력", "빌라매매상세정보", "[빌라정보]", "bld+unit, name(10)",
            QStringList{"Trafic_info"}, QStringList{"Add_degree", "Bld_hi_home", "Official_amt"}, true);
        row("TBILLentConPrtScr", "빌라 임대 상세 출력", "빌라임대상세정보", "[빌라정보]", "bld+unit, name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_hi_home", "Land_amt", "Move_into_amt", "Official_amt", "Sales_amt"}, true);
        row("TSAGConPrtScr", "상가 매매 상세 출력", "상가매매상세정보", "[상가정보]", "bld+unit, name(10)",
            QStringList{"Premium_amt", "Trafic_info", "Youngdo"},
            QStringList{"Add_degree", "Bld_hi_home", "Bld_structure", "Bld_year", "Official_amt"}, true);
        row("TSAGLentConPrtScr", "상가 임대 상세 출력", "상가임대상세정보", "[상가정보]", "bld+unit, name(10)",
            QStringList{"Obj_kubun2", "Premium_amt", "Trafic_info", "Youngdo"},
            QStringList{"Add_degree", "Bld_hi_home", "Bld_structure", "Bld_year", "Land_amt", "Official_amt",
                        "Sales_amt"},
            true);
        row("TSAJConPrtScr", "상가주택 매매 상세 출력", "상가주택매매상세정보", "[상가주택정보]", "unit",
            QStringList{"Bld_lo_layer", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_layer", "Bld_nme", "Official_amt"}, false);
        row("TSAJLentConPrtScr", "상가주택 임대 상세 출력", "상가주택임대상세정보", "[상가주택정보]", "unit",
            QStringList{"Obj_kubun2", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_nme", "Land_amt", "Move_into_amt", "Sales_amt"},
            false);
        row("TOFTConPrtScr", "오피스텔 매매 상세 출력", "오피스텔매매상세정보", "[오피스텔정보]", "bld+unit, name(10)",
            QStringList{"Obj_kubun3", "Trafic_info"}, QStringList{"Add_degree", "Bld_hi_home", "Bld_structure"}, true);
        row("TOFTLentConPrtScr", "오피스텔 임대 상세 출력", "오피스텔임대상세정보", "[오피스텔정보]",
            "bld+unit, name(10)", QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_hi_home", "Bld_structure", "Land_amt", "Move_into_amt", "Sales_amt"}, true);
        row("TONEConPrtScr", "원룸 매매 상세 출력", "원룸매매상세정보", "[원룸정보]", "unit, name(10)",
            QStringList{"Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_structure"}, true);
        row("TONELentConPrtScr", "원룸 임대 상세 출력", "원룸임대상세정보", "[원룸정보]", "unit, name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_structure", "Land_amt", "Move_into_amt",
                        "Sales_amt"},
            true);
        row("TSAMConPrtScr", "사무실 매매 상세 출력", "사무실매매상세정보", "[사무실정보]", "unit, name(10)",
            QStringList{"Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_structure"}, true);
        row("TSAMLentConPrtScr", "사무실 임대 상세 출력", "사무실임대상세정보", "[사무실정보]", "unit, name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_structure", "Land_amt", "Move_into_amt",
                        "Sales_amt"},
            true);
        row("TBULConPrtScr", "빌딩 매매 상세 출력", "빌딩매매상세정보", "[빌딩정보]", "unit, name(10)",
            QStringList{"Bld_lo_layer", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_layer", "Bld_structure",
                        "Living_num", "Official_amt", "Room_num"},
            true);
        row("TBULLentConPrtScr", "빌딩 임대 상세 출력", "빌딩임대상세정보", "[빌딩정보]", "unit, name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_structure", "Land_amt",
                        "Living_num", "Move_into_amt", "Official_amt", "Room_num", "Sales_amt"},
            true);
        row("TTOJConPrtScr", "토지매매 상세 출력", "토지매매상세정보", "[토지정보]", "",
            QStringList{"Dosi", "Gimok", "Pyeong_amt", "Youngdo"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_hi_layer", "Bld_layer", "Bld_nme",
                        "Bld_num", "Bld_structure", "Bld_year", "Gnd_area", "Heat_type", "House_direct", "Land_amt",
                        "Living_num", "Monthly_amt", "Official_amt", "Room_num", "Warrenty_amt"},
            true);
        row("TTOJLentConPrtScr", "토지임대 상세 출력", "토지임대상세정보", "[토지정보]", "",
            QStringList{"Dosi", "Gimok", "Obj_kubun2", "Pyeong_amt", "Youngdo"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_hi_layer", "Bld_layer", "Bld_nme",
                        "Bld_num", "Bld_structure", "Bld_year", "Gnd_area", "Heat_type", "House_direct", "Land_amt",
                        "Living_num", "Move_into_amt", "Official_amt", "Room_num", "Sales_amt"},
            true);
        row("TGONConPrtScr", "공장 매매 상세 출력", "공장매매상세정보", "[공장정보]", "",
            QStringList{"Elect", "Obj_kubun3"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_num", "Bld_structure", "Heat_type",
                        "House_direct", "Living_num", "Official_amt", "Room_num"},
            true);
        row("TGONLentConPrtScr", "공장 임대 상세 출력", "공장임대상세정보", "[공장정보]", "",
            QStringList{"Elect", "Obj_kubun2", "Obj_kubun3"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_num", "Bld_structure", "Heat_type",
                        "House_direct", "Land_amt", "Living_num", "Move_into_amt", "Room_num", "Sales_amt"},
            true);
        row("TJUNConPrtScr", "전원주택 매매 상세 출력", "전원주택매매상세정보", "[전원주택정보]", "",
            QStringList{"Bld_lo_layer", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_layer", "Bld_nme", "Official_amt"}, true);
        row("TJUNLentConPrtScr", "전원주택 임대 상세 출력", "전원주택임대상세정보", "[전원주택정보]", "",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_nme", "Bld_structure", "Bld_year", "Land_amt",
                        "Move_into_amt", "Obj_kubun1", "Sales_amt"},
            true);
        row("TJOOConPrtScr", "주유소매매 상세 출력", "주유소매매상세정보", "[물건정보]", "name(8)",
            QStringList{"Obj_kubun3"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_hi_layer", "Bld_layer", "Bld_num",
                        "Bld_structure", "Heat_type", "House_direct", "Living_num", "Monthly_amt", "Move_into_amt",
                        "Official_amt", "Warrenty_amt"},
            true);
        row("TJOOLentConPrtScr", "주유소임대 상세 출력", "주유소임대상세정보", "[물건정보]", "name(8)",
            QStringList{"Obj_kubun2", "Obj_kubun3"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_hi_layer", "Bld_layer", "Bld_num",
                        "Bld_structure", "Heat_type", "House_direct", "Land_amt", "Living_num", "Move_into_amt",
                        "Move_to_date", "Official_amt", "Oth_amt", "Sales_amt"},
            true);
        row("TMOTConPrtScr", "모텔 매매 상세 출력", "모텔매매상세정보", "[모텔정보]", "name(10)",
            QStringList{"Bld_lo_layer", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_layer", "Bld_num", "Monthly_amt",
                        "Official_amt", "Warrenty_amt"},
            true);
        row("TMOTLentConPrtScr", "모텔 임대 상세 출력", "모텔임대상세정보", "[모텔정보]", "name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3", "Trafic_info"},
            QStringList{"Add_degree", "Bld_degree", "Bld_hi_home", "Bld_num", "Land_amt", "Move_into_amt",
                        "Official_amt", "Sales_amt"},
            true);
        row("TOTHConPrtScr", "기타매매 상세 출력", "기타매매상세정보", "[물건정보]", "name(10)", QStringList{},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_num", "Bld_structure", "Bld_year",
                        "Heat_type", "House_direct", "Living_num", "Official_amt", "Room_num"},
            true);
        row("TOTHLentConPrtScr", "기타임대 상세 출력", "기타임대상세정보", "[물건정보]", "name(10)",
            QStringList{"Obj_kubun2", "Obj_kubun3"},
            QStringList{"Add_degree", "Bath_num", "Bld_degree", "Bld_hi_home", "Bld_num", "Bld_structure", "Bld_year",
                        "Heat_type", "House_direct", "Land_amt", "Living_num", "Move_into_amt", "Obj_kubun1",
                        "Official_amt", "Room_num", "Sales_amt"},
            true);
        row("TALLConPrtScr", "모든매물 상세 출력", "모든매물상세정보", "[면적정보]", "bld+unit, name(8)",
            QStringList{"Bld_lo_layer", "Obj_kubun2", "Premium_amt"},
            QStringList{"Bld_hi_home", "Bld_structure", "Bld_year", "Heat_type", "House_direct", "Land_amt",
                        "Move_into_amt", "Official_amt", "Sales_amt"},
            false);
    }
    // Checks that the member sheet prints exactly its columns, each masked or formatted as
    // expected.
    void members()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, kindSection);
        QFETCH(QString, extraMasks);
        QFETCH(QStringList, adds);
        QFETCH(QStringList, omits);
        QFETCH(bool, pictures);
        QFETCH(QString, showSecret);

        // One fully filled listing, id 7, is printed by every member.
        const QHash<QString, QString> values = insertListing(7);
        openPrintQuery(7);
        const sheet::Document doc = buildSheet(name, showSecret);
        QCOMPARE(doc.name, name);
        QCOMPARE(doc.caption, caption);
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(doc.firstOf("title"));
        QCOMPARE(doc.firstOf("title")->text, title);
        QVERIFY(doc.texts().contains(kindSection));
        QCOMPARE(doc.texts().contains("[ 사진 ]"), pictures);

        // The expected columns are the model list plus the member's additions, minus its
        // omissions, plus both picture columns when the sheet has pictures.
        QStringList printed = kModelColumns;
        printed += adds;
        for (const QString &c : omits)
            printed.removeAll(c);
        if (pictures)
            printed << "Pic_pic1"
                    << "Pic_pic2";
        const QHash<QString, QString> masks = masksOf(extraMasks);
        for (const QString &column : printed) {
            const QList<const sheet::Item *> items = doc.itemsOf(column);
            QVERIFY2(!items.isEmpty(), qPrintable(column + " does not print"));
            // A picture column only has to be present. Its text is not compared.
            if (column.startsWith("Pic_pic"))
                continue;
            // A column is masked only under "N", and only if the model or the member's extra masks
            // name it. For example, TDAGConPrtScr under "N" prints ten asterisks for Bld_nme.
            const bool masked = showSecret == "N" && masks.contains(column);
            // Every item of a column is checked, so a column that prints twice, such as the
            // registration date, has to be right in both places.
            for (const sheet::Item *item : items) {
                QCOMPARE(item->masked, masked);
                if (masked)
                    QCOMPARE(item->text, masks.value(column));
                else
                    QVERIFY2(printsAs(column, item->text, values.value(column.toLower())),
                             qPrintable(column + ": " + item->text));
            }
        }
        // Any listing column not expected on the sheet must print nowhere. The comparison ignores
        // case, so a column differing only in case still counts as expected.
        for (const schema::Column &c : schema::listingTable().columns) {
            const QString column = QString::fromLatin1(c.name);
            if (!printed.contains(column, Qt::CaseInsensitive))
                QVERIFY2(doc.itemsOf(column).isEmpty(), qPrintable(column + " prints but should not"));
        }
        // No value of a secret field leaks into the sheet under "N".
        if (showSecret == "N")
            for (auto it = masks.begin(); it != masks.end(); ++it)
                if (printed.contains(it.key()))
                    QVERIFY2(!doc.texts().contains(values.value(it.key().toLower())), qPrintable(it.key()));
    }

    // Only the exact answer "N" masks. Lower case, empty and "N" with a trailing blank all leave
    // the fields unmasked.
    void masksPrintOverEmptyValuesAndOnlyForExactlyN_data()
    {
        QTest::addColumn<QString>("showSecret");
        QTest::addColumn<bool>("masked");
        QTest::newRow("N") << "N" << true;
        QTest::newRow("Y") << "Y" << false;
        QTest::newRow("lower-case n") << "n" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("N with a blank") << "N " << false;
    }
    // Uses a listing with every value empty, so a masked field shows its mask text and an unmasked
    // field shows nothing.
    void masksPrintOverEmptyValuesAndOnlyForExactlyN()
    {
        QFETCH(QString, showSecret);
        QFETCH(bool, masked);
        insertListing(3, true);
        openPrintQuery(3);
        const sheet::Document doc = buildSheet("TAptPrtScr", showSecret);
        for (const char *column :
             {"Addr_number", "Bld_degree", "Bld_num", "Sales_person", "Sales_pnum", "Lent_person", "Lent_cnum"}) {
            const sheet::Item *item = doc.firstOf(column);
            QVERIFY(item);
            QCOMPARE(item->masked, masked);
            QCOMPARE(item->text.isEmpty(), !masked);
        }
    }

    // The agency's name, representative and phones print unmasked on every sheet, even under "N".
    void agencyPhonesAreNeverMasked()
    {
        const QHash<QString, QString> values = insertListing(4);
        openPrintQuery(4);
        for (const DetailSheetSpec &s : detailsheets::all()) {
            const sheet::Document doc = buildSheet(s.name, "N");
            for (const char *column : {"Estate_nme", "Estate_rep", "Estate_pnum", "Estate_cnum"}) {
                const sheet::Item *item = doc.firstOf(column);
                QVERIFY2(item, qPrintable(s.name + " " + column));
                QVERIFY(!item->masked);
                QCOMPARE(item->text, values.value(QString(column).toLower()));
            }
        }
    }

    // The model sheet's labels, section headings and unit words each appear as separate text
    // items.
    void labelsAndUnitsOfTheModel()
    {
        const QHash<QString, QString> values = insertListing(5);
        openPrintQuery(5);
        const QStringList texts = buildSheet("TAptPrtScr", "Y").texts();
        for (const char *text : {"[매물정보]",     "매물종류 : ",
                                 "구   분 : ",     "[소재지정보]",
                                 "주    소 : ",    "[아파트정보]",
                                 "아파트명 : ",    "차    수 : ",
                                 "동    수 : ",    "동",
                                 "호    수 : ",    "호",
                                 "평    형 : ",    "전용면적 : ",
                                 "층    수 : ",    "층",
                                 "전체층수 : ",    "총세대수 : ",
                                 "세대",           "입주가능일 : ",
                                 "[가격정보]",     "매매금액 : ",
                                 "보 증 금 : ",    "월     세 : ",
                                 "융 자 금 : ",    "실입주금 : ",
                                 "관 리 비 : ",    "기타금액 : ",
                                 "[건축구조정보]", "건축년도 : ",
                                 "년도",           "아파트구조 : ",
                                 "내부구조 : ",    "난방방식 : ",
                                 "방    향 : ",    "향",
                                 "[제목]",         "[매물상태정보]",
                                 "계약기간 : ",    "~",
                                 "까지",           "매물상태 : ",
                                 "노트번호 : ",    "[매물등록정보]",
                                 "등록일자 : ",    "수정일자 : ",
                                 "[부동산정보]",   "부동산상호 : ",
                                 "대표자전화 : ",  "담당자전화 : ",
                                 "담당자 H.P : ",  "[의뢰인정보]",
                                 "의 뢰 인 : ",    "자택전화 : ",
                                 "회사전화 : ",    "휴대전화 : ",
                                 "[세입자정보]",   "세 입 자 : ",
                                 "[기타정보]",     "[ 사진 ]"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // The rooms line reads "방 3 · 거실 1 · 화장실 1": each count after its name.
        const int room = texts.indexOf("방 " + values.value("room_num"));
        QVERIFY(room > 0);
        // The five items after it have to read the room count, a separator, the living-room count,
        // a separator and the bathroom count, in that order.
        QCOMPARE(texts.mid(room, 5),
                 QStringList({"방 " + values.value("room_num"), " · ", "거실 " + values.value("living_num"), " · ",
                              "화장실 " + values.value("bath_num")}));
        // Amounts in 만원 and areas in 평 carry their units in the value itself.
        QCOMPARE(texts.filter("만원").size(), 6);
        QVERIFY(texts.contains(values.value("gnd_png") + "평형 (" + units::squareMetreTextOf(values.value("gnd_png")) +
                               ")"));
        QVERIFY(texts.contains(values.value("gnd_area") + "평 (" + units::squareMetreTextOf(values.value("gnd_area")) +
                               ")"));
    }

    // Amounts print "18억 5,000만원" unless the office chose the plain form; an empty or zero amount
    // prints nothing either way, and a unit already in the value is not repeated.
    void amountsInTheOfficesForm_data()
    {
        QTest::addColumn<QString>("plainOption"); // "" = never chosen
        QTest::addColumn<QString>("sales");
        QTest::newRow("never chosen") << ""
                                      << "18억 5,000만원";
        QTest::newRow("Korean form") << "0"
                                     << "18억 5,000만원";
        QTest::newRow("plain form") << "1"
                                    << "185000만원";
    }
    void amountsInTheOfficesForm()
    {
        QFETCH(QString, plainOption);
        QFETCH(QString, sales);
        insertListing(15);
        // A zero amount, a null amount and a direction that already ends in 향 are set up here, so
        // the test can check that zero prints nothing and that the unit is not doubled.
        execSql("update mamul_table set Sales_amt = 185000, Warrenty_amt = 0, Monthly_amt = null, "
                "House_direct = '남향' where Id_seq = 15");
        if (!plainOption.isEmpty())
            officeoptions::setValue("sheets/plainAmounts", plainOption);
        openPrintQuery(15);
        const sheet::Document doc = buildSheet("TAptPrtScr", "Y");
        QCOMPARE(doc.firstOf("Sales_amt")->text, sales);
        QCOMPARE(doc.firstOf("Warrenty_amt")->text, QString());
        QCOMPARE(doc.firstOf("Monthly_amt")->text, QString());
        // Zero prints as empty text, not as "0만원".
        QVERIFY(!doc.texts().contains("0만원"));
        QCOMPARE(doc.firstOf("House_direct")->text, QString("남향"));
        // A value that already carries the unit suppresses the separate 향 item.
        QVERIFY(!doc.texts().contains("향"));
    }

    // Fills a few columns with long values and checks, on every sheet, that each item stays on the
    // page and each non-empty text stays inside a frame.
    void nothingLeavesItsFrame()
    {
        // Long values in every column: what does not fit prints smaller or wraps inside its cell.
        insertListing(6);
        // Twenty-five repeats of one character in two text columns and a five-digit room count
        // force the layout to shrink or wrap these values.
        execSql("update mamul_table set Bld_nme = '" + QString(25, QChar(0xAC00)) +
                "', Room_num = '12345', "
                "Trafic_info = '" +
                QString(25, QChar(0xB098)) + "' where Id_seq = 6");
        openPrintQuery(6);
        for (const DetailSheetSpec &s : detailsheets::all()) {
            const sheet::Document doc = buildSheet(s.name, "Y");
            QCOMPARE(doc.pages.size(), 1);
            // Circles count as frames as well.
            QList<QRectF> frames;
            for (const sheet::Item &item : doc.pages.first().items)
                if (item.kind == sheet::ItemKind::Frame || item.kind == sheet::ItemKind::Circle)
                    frames << item.rect;
            const QRectF area = doc.printableRect();
            // The first registration date item is exempt from the frame check. The value is
            // printed twice, and only the first occurrence of it can lie outside every frame.
            const sheet::Item *date = doc.firstOf("Insert_date");
            for (const sheet::Item &item : doc.pages.first().items) {
                if (item.field == "logo" || item.field == "logo_tel")
                    continue;
                QVERIFY2(inside(area, item.rect), qPrintable(s.name + " " + item.field + " " + item.text));
                // Only non-empty Text items have to be framed. Frames, pictures and empty values
                // are skipped.
                if (item.kind != sheet::ItemKind::Text || item.text.isEmpty() || &item == date)
                    continue;
                bool framed = false;
                for (const QRectF &frame : frames)
                    framed = framed || inside(frame, item.rect);
                QVERIFY2(framed, qPrintable(s.name + " " + item.field + " " + item.text));
            }
        }
    }

    // Row names count a syllable as two bytes and a letter as one. Expected sizes run from 52
    // points at 20 bytes, through 58, 66, 75 and 85, to 105 at ten letters. Nine letters keep the
    // sheet's own design size: 52 on TAptPrtScr and 105 on TBULConPrtScr.
    void logoSize_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<int>("points");
        QTest::newRow("ten syllables, 20 bytes") << "TAptPrtScr"
                                                 << "가나다라마바사아자차" << 52;
        QTest::newRow("18 bytes") << "TAptPrtScr"
                                  << "가나다라마바사아자" << 58;
        QTest::newRow("16 bytes") << "TAptPrtScr"
                                  << "가나다라마바사아" << 66;
        QTest::newRow("14 bytes") << "TAptPrtScr"
                                  << "가나다라마바사" << 75;
        QTest::newRow("12 bytes") << "TAptPrtScr"
                                  << "가나다라마바" << 85;
        QTest::newRow("ten letters") << "TAptPrtScr"
                                     << "ABCDEFGHIJ" << 105;
        QTest::newRow("nine letters keep 52") << "TAptPrtScr"
                                              << "ABCDEFGHI" << 52;
        QTest::newRow("nine letters keep 105") << "TBULConPrtScr"
                                               << "ABCDEFGHI" << 105;
        QTest::newRow("four syllables") << "TAptPrtScr"
                                        << "가나다라" << 120;
        QTest::newRow("seven letters") << "TAptPrtScr"
                                       << "ABCDEFG" << 140;
        QTest::newRow("three syllables") << "TSAGConPrtScr"
                                         << "가나다" << 140;
        QTest::newRow("mixed 13 bytes") << "TAptPrtScr"
                                        << "ABC가나다라마" << 52;
        QTest::newRow("21 bytes") << "TTOJConPrtScr"
                                  << "가나다라마바사아자차A" << 105;
        QTest::newRow("eleven letters in a 105 sheet") << "TMOTConPrtScr"
                                                       << "ABCDEFGHIJK" << 105;
        QTest::newRow("ten letters in a 105 sheet") << "TOTHConPrtScr"
                                                    << "ABCDEFGHIJ" << 105;
        QTest::newRow("twenty bytes in a 105 sheet") << "TSAMLentConPrtScr"
                                                     << "가나다라마바사아자차" << 52;
    }
    // Checks the rule's size for each logo and sheet, that the printed logo follows the rule
    // unless it does not fit, and the fonts of the logo and the phone.
    void logoSize()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, logo);
        QFETCH(int, points);
        env->dm->LogoText = logo;
        insertListing(8);
        openPrintQuery(8);
        const sheet::Document doc = buildSheet(sheet, "N");
        const sheet::Item *item = doc.firstOf("logo");
        QVERIFY(item);
        QCOMPARE(item->text, logo);
        // The rule gives the size; a logo too wide for the page at that size prints as large as fits.
        QCOMPARE(sheet::logoPointSize(logo, detailsheets::byName(sheet)->logoSize), points);
        QVERIFY(printsAtRuleSize(*item, points));
        QCOMPARE(item->font.face, QString("굴림"));
        QVERIFY(item->font.bold);
        const sheet::Item *phone = doc.firstOf("logo_tel");
        QVERIFY(phone);
        QCOMPARE(phone->text, QString("02-555-1234"));
        QCOMPARE(phone->font.face, QString("돋움"));
        // The phone line prints at a fixed 65 points, whatever the logo's length.
        QCOMPARE(phone->font.points, qreal(65));
    }

    // Sheets on the big list expect 105 points and all others 52.
    void designSizeOfEverySheet()
    {
        // Nine sheets were designed with 105 points, the rest with 52; a 9-byte logo keeps it.
        const QStringList big = {"TBULConPrtScr", "TGONConPrtScr",     "TJOOConPrtScr",
                                 "TJUNConPrtScr", "TMOTConPrtScr",     "TOTHConPrtScr",
                                 "TSAGConPrtScr", "TSAMLentConPrtScr", "TTOJConPrtScr"};
        // A nine-character logo keeps each sheet's design size, as the "nine letters keep" rows
        // show.
        env->dm->LogoText = "123456789";
        insertListing(9);
        openPrintQuery(9);
        for (const DetailSheetSpec &s : detailsheets::all()) {
            const sheet::Document doc = buildSheet(s.name, "N");
            const sheet::Item *item = doc.firstOf("logo");
            QVERIFY(item);
            QVERIFY2(printsAtRuleSize(*item, big.contains(s.name) ? 105 : 52), qPrintable(s.name));
        }
    }

    // Only the exact text "YES" prints the logo. Lower-case "yes" does not.
    void noLogoUnlessExactlyYes_data()
    {
        QTest::addColumn<QString>("printLogo");
        QTest::addColumn<bool>("prints");
        QTest::newRow("YES") << "YES" << true;
        QTest::newRow("NO") << "NO" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
    }
    void noLogoUnlessExactlyYes()
    {
        QFETCH(QString, printLogo);
        QFETCH(bool, prints);
        env->dm->PrintLogo = printLogo;
        insertListing(10);
        openPrintQuery(10);
        const sheet::Document doc = buildSheet("TDANConPrtScr", "N");
        // Both watermark items exist either way. Only their text changes.
        QVERIFY(doc.firstOf("logo") && doc.firstOf("logo_tel"));
        QCOMPARE(doc.firstOf("logo")->text, prints ? QString("행복부동산") : QString());
        QCOMPARE(doc.firstOf("logo_tel")->text, prints ? QString("02-555-1234") : QString());
        // With printing off, the office phone appears nowhere on the sheet.
        QCOMPARE(doc.texts().contains("02-555-1234"), prints);
    }

    // Checks on the apartment sheet that the watermark is drawn before the first text field, in
    // its pale colour, wrapped and centred, and placed relative to the price, structure, agency
    // and tenant fields.
    void watermarkIsPaleAndBehindTheFields()
    {
        insertListing(11);
        openPrintQuery(11);
        const sheet::Document doc = buildSheet("TAptPrtScr", "N");
        const QList<sheet::Item> &items = doc.pages.first().items;
        int logo = -1, tel = -1, firstField = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].field == "logo")
                logo = i;
            else if (items[i].field == "logo_tel")
                tel = i;
            else if (firstField < 0 && items[i].kind == sheet::ItemKind::Text)
                firstField = i;
        }
        QVERIFY(logo >= 0 && tel >= 0 && firstField >= 0);
        QVERIFY(logo < firstField && tel < firstField);
        QCOMPARE(items[logo].color, QColor(240, 202, 166));
        QCOMPARE(items[tel].color, QColor(240, 202, 166));
        QVERIFY(items[logo].wordWrap);
        QCOMPARE(items[logo].align, Qt::Alignment(Qt::AlignCenter));
        // Clear of the prices, across the structure section below them; and across the agency, owner
        // and tenant sections.
        const QRectF prices = doc.firstOf("Sales_amt")->rect, structure = doc.firstOf("Heat_type")->rect;
        // The logo starts below the sales amount and above the bottom of the heating field, so it
        // never lies under the price values.
        QVERIFY(items[logo].rect.top() > prices.bottom() && items[logo].rect.top() < structure.bottom());
        const QRectF agency = doc.firstOf("Estate_nme")->rect, tenant = doc.firstOf("Lent_cnum")->rect;
        // The phone overlaps the band that runs from the agency's top to the bottom of the
        // tenant's phone.
        QVERIFY(items[tel].rect.top() < tenant.bottom() && items[tel].rect.bottom() > agency.top());
        QCOMPARE(items[logo].rect.width(), sheet::px(714));
        QCOMPARE(items[tel].rect.height(), sheet::px(88));
    }

    // Covers both the catalogue's sheets and the other sheets, with one row per sheet name.
    void watermarkKeepsClearOfThePrices_data()
    {
        QTest::addColumn<QString>("sheet");
        for (const DetailSheetSpec &s : detailsheets::all() + detailsheets::others())
            QTest::newRow(qPrintable(s.name)) << s.name;
    }
    // However long the logo, on every sheet it lies where no price prints: pale as it is, under the
    // amounts it makes them hard to read.
    void watermarkKeepsClearOfThePrices()
    {
        // A ten-syllable logo is long enough for the rule to pick its smallest size, which gives
        // the widest text box.
        QFETCH(QString, sheet);
        env->dm->LogoText = "행복한우리동네부동산";
        insertListing(13);
        openPrintQuery(13);
        const sheet::Document doc = buildSheet(sheet, "N");
        const sheet::Item *logo = doc.firstOf("logo");
        QVERIFY(logo);
        QCOMPARE(logo->text, QString("행복한우리동네부동산"));
        // Every item on every page whose field is an amount column must miss the logo's rectangle.
        // Counting them proves the sheet printed at least one amount, so the check could not pass
        // vacuously.
        int prices = 0;
        for (const sheet::Page &page : doc.pages)
            for (const sheet::Item &item : page.items)
                if (units::isAmountColumn(item.field)) {
                    ++prices;
                    QVERIFY2(!logo->rect.intersects(item.rect),
                             qPrintable(QStringLiteral("%1 under the logo").arg(item.field)));
                }
        QVERIFY(prices > 0);
        // Still on its page.
        QVERIFY(logo->rect.top() >= doc.printableRect().top() && logo->rect.bottom() <= doc.printableRect().bottom());
    }

    // The question whether to print the owner's name and numbers answers 아니요 to a stray Enter.
    void theSecretQuestionDefaultsToNo()
    {
        // Answers the secret question with No and dismisses the preview without doing anything.
        // The check is that the question was asked with No as its default answer.
        insertListing(14);
        auto w = openEntryWindow("TfmApt", "Edit", 14);
        env->dialogs->answers << false;
        env->modal->handlers << [](QDialog *) {};
        w->PrintClick();
        QCOMPARE(env->dialogs->defaultNoQuestions,
                 QStringList{QString("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?")});
    }

    // A sheet saved as PDF is offered in the documents folder under the listing's name, and the user
    // is told where it went.
    void savedUnderTheListingsName()
    {
        // The file name is built from the building name, the block and unit joined by a hyphen,
        // and a fixed suffix.
        insertListing(15);
        execSql("update mamul_table set Bld_nme = '래미안', Bld_degree = '102', Bld_num = '803' where Id_seq = 15");
        openPrintQuery(15);
        const sheet::Document doc = buildSheet("TAptPrtScr", "N");
        QCOMPARE(doc.fileName, QString("래미안_102-803_상세"));
        const QString pdf = env->path("saved.pdf");
        // While the preview is open, the handler queues the save path for the file dialog and
        // saves the PDF.
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            env->dialogs->saveFiles << pdf;
            QVERIFY(preview->savePdf());
        };
        sheet::showPreview(doc, nullptr);
        // The dialog suggests the sheet's file name with ".pdf", in the folder saveplace names.
        QCOMPARE(QFileInfo(env->dialogs->lastSaveSuggestion).fileName(), QString("래미안_102-803_상세.pdf"));
        QCOMPARE(QFileInfo(env->dialogs->lastSaveSuggestion).absolutePath(),
                 QFileInfo(saveplace::folder()).absoluteFilePath());
        // The confirmation shows the path in the platform's native separators.
        QCOMPARE(env->dialogs->messages, QStringList{"PDF 파일로 저장했습니다 : " + QDir::toNativeSeparators(pdf)});
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // The stored picture paths point into other folders. The sheet finds each picture under the
    // current data folder's img directory, with the same file name.
    void picturesFollowTheDataFolder()
    {
        // Pictures of two different colours, so the pixel check at the end shows which file was
        // loaded.
        QVERIFY(testPicture(Qt::red).save(QDir(folder).filePath("img/img12_1.jpg")));
        QVERIFY(testPicture(Qt::blue).save(QDir(folder).filePath("img/img12_2.png")));
        insertListing(12);
        execSql("update mamul_table set Pic_pic1 = 'D:\\old office\\data\\img\\img12_1.jpg', "
                "Pic_pic2 = '/somewhere/else/data/img/img12_2.png' where Id_seq = 12");
        openPrintQuery(12);
        const sheet::Document doc = buildSheet("TAptPrtScr", "N");
        const sheet::Item *one = doc.firstOf("Pic_pic1");
        const sheet::Item *two = doc.firstOf("Pic_pic2");
        QVERIFY(one && two);
        QCOMPARE(one->source, QDir(folder).filePath("img/img12_1.jpg"));
        QCOMPARE(two->source, QDir(folder).filePath("img/img12_2.png"));
        QVERIFY(!one->picture.isNull());
        QVERIFY(!two->picture.isNull());
        QCOMPARE(one->kind, sheet::ItemKind::Picture);
        // Pictures print at 250 by 140 pixels, with the first one above the second.
        QCOMPARE(one->rect.size(), QSizeF(sheet::px(250), sheet::px(140)));
        QVERIFY(one->rect.bottom() <= two->rect.top());
        QCOMPARE(QColor(two->picture.pixel(two->picture.width() / 2, two->picture.height() / 2)), QColor(Qt::blue));
    }

    // The first path names a file that is not in the data folder, and the second path is empty.
    // Both still print as framed boxes, with no picture inside.
    void missingPicturesLeaveBlankBoxes()
    {
        insertListing(13);
        execSql("update mamul_table set Pic_pic1 = 'C:\\data\\img\\img13_1.jpg', Pic_pic2 = '' where Id_seq = 13");
        openPrintQuery(13);
        const sheet::Document doc = buildSheet("TAptPrtScr", "N");
        QVERIFY(doc.texts().contains("[ 사진 ]"));
        for (const char *column : {"Pic_pic1", "Pic_pic2"}) {
            const sheet::Item *box = doc.firstOf(column);
            QVERIFY(box);
            QVERIFY(box->picture.isNull());
            // Each box is framed even when blank.
            bool framed = false;
            for (const sheet::Item &item : doc.pages.first().items)
                framed = framed || (item.kind == sheet::ItemKind::Frame && item.rect == box->rect);
            QVERIFY2(framed, column);
        }
    }

    // Forty lines of remarks run past one page. The last item carries the whole text, and the
    // first item is taller than 280 pixels.
    void longRemarksGrowTheDetailBand()
    {
        insertListing(14);
        QString remarks;
        for (int i = 0; i < 40; ++i)
            remarks += QStringLiteral("%1번째 줄: 남향이며 주차가 편리하고 학교가 가깝습니다.\n").arg(i + 1);
        execSql("update mamul_table set Spec = '" + remarks + "' where Id_seq = 14");
        openPrintQuery(14);
        const sheet::Document doc = buildSheet("TAptPrtScr", "N");
        QVERIFY(doc.pages.size() >= 2);
        QString printed;
        for (const sheet::Item *item : doc.itemsOf("Spec")) {
            QVERIFY(inside(doc.printableRect(), item->rect));
            printed = item->text;
        }
        QCOMPARE(printed, remarks);
        QVERIFY(doc.itemsOf("Spec").first()->rect.height() > sheet::px(280));
    }

    void deletedListingPrintsEmptyValues()
    {
        // Listing 999 was never stored, so the sheet still builds, with its headings and with
        // empty values.
        openPrintQuery(999);
        const sheet::Document doc = buildSheet("TAptPrtScr", "Y");
        QVERIFY(doc.firstOf("Bld_nme"));
        QCOMPARE(doc.firstOf("Bld_nme")->text, QString());
        QVERIFY(doc.texts().contains("아파트매매상세정보"));
    }

    // Two apartment runs cover both answers. A villa lease run shows the same protocol on another
    // window.
    void entryWindowPrintsThroughThePreview_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("answer");
        QTest::newRow("apartment, No") << "TfmApt" << false;
        QTest::newRow("apartment, Yes") << "TfmApt" << true;
        QTest::newRow("villa lease, No") << "TfmBILLent" << false;
    }
    void entryWindowPrintsThroughThePreview()
    {
        QFETCH(QString, window);
        QFETCH(bool, answer);
        const EntryWindowSpec *spec = catalogue::entryWindow(window);
        QVERIFY(spec);
        const QHash<QString, QString> values = insertListing(20);
        // The listing's kind and its sale or lease type are set to match the window. A window with
        // no kind of its own gets 빌라.
        execSql(QStringLiteral("update mamul_table set Obj_kind = '%1', Obj_kubun1 = '%2' where Id_seq = 20")
                    .arg(spec->objKind.isEmpty() ? QStringLiteral("빌라") : spec->objKind,
                         spec->isLease() ? QStringLiteral("임대") : QStringLiteral("매매")));
        auto w = openEntryWindow(window, "Edit", 20);
        // The queued answer responds to the secret question that PrintClick asks before the
        // preview opens.
        env->dialogs->answers << answer;
        const QString pdf = env->path("shown.pdf");
        sheet::Document shown;
        // Inside the preview, the handler copies the document and saves a PDF through the
        // preview's own action, as a user would.
        env->modal->handlers << [&](QDialog *d) {
            auto *preview = qobject_cast<sheet::SheetPreview *>(d);
            QVERIFY(preview);
            shown = preview->document();
            env->dialogs->saveFiles << pdf;
            preview->savePdfAction()->trigger();
        };
        w->PrintClick();
        QCOMPARE(env->dialogs->messages.value(0), QString("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?"));
        QCOMPARE(env->modal->opened, QStringList({spec->detailSheet}));
        QCOMPARE(shown.name, spec->detailSheet);
        QVERIFY(shown.firstOf("Sales_person"));
        // A Yes answer prints the stored person; a No answer prints the six-asterisk mask and
        // marks the address number as masked.
        QCOMPARE(shown.firstOf("Sales_person")->text, answer ? values.value("sales_person") : QString("******"));
        QCOMPARE(shown.firstOf("Addr_number")->masked, !answer);
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

private:
    // Owns the scripted environment, which is rebuilt in init and released in cleanup.
    std::unique_ptr<TestEnv> env;
    // The data folder for the current test. The picture tests write image files into its img
    // directory.
    QString folder;
};

// Generates the main function that runs every private slot as a test.
QTEST_MAIN(TestDetailSheets)
#include "test_detail_sheets.moc"
