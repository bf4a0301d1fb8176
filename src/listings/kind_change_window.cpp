/*
 * Builds the layout of a window that edits a listing of any kind, and saves that listing with its
 * own update statement. buildSpec assembles the spec once, and windowSpec caches it for the
 * constructor. The spec borrows captions, address checks, address inputs and the owner and tenant
 * inputs from the TfmApt spec in the catalogue. The update statement is the single list of written
 * columns: updatedColumns parses its parameters, completeRecord copies just those columns from the
 * inputs over the loaded listing, and writeUpdate binds each one with a type chosen by column
 * name. loadRecord and infoSheet adjust what the entry window shows and which sheet it prints.
 */
#include "listings/kind_change_window.h"

#include "data/data_module.h"
#include "data/db_error.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Fills an InputSpec field by field; unit and list default to empty strings for inputs that have
// neither.
InputSpec input(const QString &column, const QString &control, const QString &caption, const QString &group,
                const QString &kind, const QString &unit = QString(), const QString &list = QString())
{
    InputSpec in;
    in.column = column;
    in.control = control;
    in.caption = caption;
    in.group = group;
    in.kind = kind;
    in.unit = unit;
    in.list = list;
    return in;
}

// True for blank text and for any text that parses to zero after trimming, e.g. "", "  ", "0" and
// "0.00". Text that is not a number, such as "abc", gives false because ok stays false.
bool isZeroOrEmpty(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return text.trimmed().isEmpty() || (ok && v == 0);
}

// Runs once, through the static in windowSpec, so the catalogue lookups below happen only on the
// first call. Inputs are appended in this order: the top combos and edit, the model's address
// inputs, groups 1 to 8, then the model's owner and tenant inputs.
EntryWindowSpec buildSpec()
{
    EntryWindowSpec s;
    s.name = QStringLiteral("TfmALL");
    s.code = QStringLiteral("ALL");
    s.deal = QStringLiteral("sale");
    s.designCaption = s.appendCaption = s.editCaption = QStringLiteral("모든 물건 관리 프로그램...");
    s.hasNavigator = false;
    s.setsSavedFlagOnShow = true;
    s.updateDateToday = true;
    s.objKindFromCombo = true;
    s.specUpload = QStringLiteral("none");
    s.detailSheet = QStringLiteral("TALLConPrtScr");
    s.infoSheet = QStringLiteral("TALLBanPrtScr");
    // The owner and tenant groups keep the model window's captions.
    const EntryWindowSpec *model = catalogue::entryWindow(QStringLiteral("TfmApt"));
    // Without the model window in the catalogue, its captions, address checks, address inputs and
    // owner and tenant inputs are all left out, and the window holds only the inputs built here.
    if (model)
        s.groupCaptions = model->groupCaptions;
    const QHash<QString, QString> own = {{QStringLiteral("1"), QStringLiteral("1. 소재지 정보")},
                                         {QStringLiteral("2"), QStringLiteral("2. 가격정보")},
                                         {QStringLiteral("3"), QStringLiteral("3. 면적정보")},
                                         {QStringLiteral("4"), QStringLiteral("4. 특징")},
                                         {QStringLiteral("5"), QStringLiteral("5. 제목")},
                                         {QStringLiteral("6"), QStringLiteral("6. 매물상태정보")},
                                         {QStringLiteral("7"), QStringLiteral("7. 부동산정보")},
                                         {QStringLiteral("8"), QStringLiteral("8. 매물등록정보")}};
    // Inserting a hash overwrites the model's captions for keys 1 to 8, so only other keys keep
    // the model's text.
    s.groupCaptions.insert(own);
    // Group numbers arranged per block, with 4 to 6 and 7 to 8 sharing one; group 9 appears in
    // none.
    s.blocks = {{1}, {2}, {3}, {4, 5, 6}, {7, 8}, {10, 11}};

    // The address inputs and their checks and the owner and tenant blocks are those of the model
    // window.
    const QStringList address = {QStringLiteral("Add_city"), QStringLiteral("Add_district"), QStringLiteral("Add_town"),
                                 QStringLiteral("Addr_number")};
    // address.mid(0, 3) limits the copied checks to Add_city, Add_district and Add_town;
    // Addr_number is still copied as an input below.
    if (model)
        for (const CheckSpec &c : model->checks)
            if (address.mid(0, 3).contains(c.column))
                s.checks << c;

    // Alias so the appends below fill s.inputs in place.
    QList<InputSpec> &in = s.inputs;
    const QString top = QStringLiteral("top");
    in << input(QStringLiteral("Obj_kind"), QStringLiteral("obj_kind"), QStringLiteral("매물종류"), top,
                QStringLiteral("combo"), {}, QStringLiteral("allKinds"));
    in << input(QStringLiteral("Obj_kubun1"), QStringLiteral("Obj_kubun1"), QStringLiteral("거래구분"), top,
                QStringLiteral("combo"), {}, QStringLiteral("deals"));
    in << input(QStringLiteral("Obj_kubun2"), QStringLiteral("Obj_kubun2"), QStringLiteral("임대구분"), top,
                QStringLiteral("combo"), {}, QStringLiteral("leaseTypes"));
    in << input(QStringLiteral("Obj_kubun3"), QStringLiteral("obj_kubun3"), QStringLiteral("구분/종류"), top,
                QStringLiteral("edit"));

    const QString g1 = QStringLiteral("1");
    // All four address inputs are taken as the model defines them, in the model's order.
    if (model)
        for (const InputSpec &i : model->inputs)
            if (address.contains(i.column))
                in << i;
    const QString edit = QStringLiteral("edit"), combo = QStringLiteral("combo");
    in << input(QStringLiteral("Bld_nme"), QStringLiteral("Bld_nme"), QStringLiteral("건 물 명"), g1, edit);
    in << input(QStringLiteral("Add_degree"), QStringLiteral("Add_degree"), QStringLiteral("단지/차수"), g1, edit);
    in << input(QStringLiteral("Bld_degree"), QStringLiteral("Bld_degree"), QStringLiteral("동    수"), g1, edit);
    in << input(QStringLiteral("Bld_num"), QStringLiteral("Bld_num"), QStringLiteral("호    수"), g1, edit);
    in << input(QStringLiteral("Move_to_date"), QStringLiteral("Move_to_date"), QStringLiteral("입주가능일"), g1, edit);
    in << input(QStringLiteral("Bld_layer"), QStringLiteral("bld_layer"), QStringLiteral("층    수"), g1, combo, {},
                QStringLiteral("floors70"));
    in << input(QStringLiteral("Bld_hi_layer"), QStringLiteral("bld_hi_layer"), QStringLiteral("지상층수"), g1, combo,
                {}, QStringLiteral("floors70"));
    in << input(QStringLiteral("Bld_lo_layer"), QStringLiteral("bld_lo_layer"), QStringLiteral("지하층수"), g1, combo,
                {}, QStringLiteral("floors70"));

    // The four money amounts are amount inputs in 만원; Oth_amt is a plain edit, so writeUpdate
    // binds it as text.
    const QString g2 = QStringLiteral("2"), amount = QStringLiteral("amount"), won = QStringLiteral("만원");
    in << input(QStringLiteral("Sales_amt"), QStringLiteral("Sales_amt"), QStringLiteral("금    액"), g2, amount, won);
    in << input(QStringLiteral("Warrenty_amt"), QStringLiteral("Warrenty_amt"), QStringLiteral("보 증 금"), g2, amount,
                won);
    in << input(QStringLiteral("Monthly_amt"), QStringLiteral("Monthly_amt"), QStringLiteral("월    세"), g2, amount,
                won);
    in << input(QStringLiteral("Premium_amt"), QStringLiteral("Premium_amt"), QStringLiteral("권 리 금"), g2, amount,
                won);
    in << input(QStringLiteral("Oth_amt"), QStringLiteral("oth_amt"), QStringLiteral("기타금액"), g2, edit);

    const QString g3 = QStringLiteral("3"), area = QStringLiteral("area"), py = QStringLiteral("평");
    const QString each = QStringLiteral("개"), counts = QStringLiteral("counts1");
    in << input(QStringLiteral("Gnd_png"), QStringLiteral("Gnd_png"), QStringLiteral("면    적"), g3, area, py);
    in << input(QStringLiteral("Gnd_area"), QStringLiteral("Gnd_area"), QStringLiteral("건    평"), g3, area, py);
    in << input(QStringLiteral("Room_num"), QStringLiteral("Room_num"), QStringLiteral("방"), g3, combo, each, counts);
    in << input(QStringLiteral("Living_num"), QStringLiteral("Living_num"), QStringLiteral("거실"), g3, combo, each,
                counts);
    in << input(QStringLiteral("Bath_num"), QStringLiteral("Bath_num"), QStringLiteral("화장실"), g3, combo, each,
                counts);

    in << input(QStringLiteral("Spec"), QStringLiteral("Spec"), QString(), QStringLiteral("4"), QStringLiteral("memo"));
    in << input(QStringLiteral("Open_title"), QStringLiteral("Open_title"), QStringLiteral("공개제목"),
                QStringLiteral("5"), edit);
    in << input(QStringLiteral("Close_title"), QStringLiteral("Close_title"), QStringLiteral("비공개제목"),
                QStringLiteral("5"), edit);

    const QString g6 = QStringLiteral("6");
    in << input(QStringLiteral("Cont_date"), QStringLiteral("Cont_date"), QStringLiteral("계약기간"), g6,
                QStringLiteral("date"));
    in << input(QStringLiteral("Cont_end_date"), QStringLiteral("Cont_end_date"), QStringLiteral("일부터"), g6,
                QStringLiteral("date"), QStringLiteral("까지"));
    in << input(QStringLiteral("Obj_state"), QStringLiteral("obj_state"), QStringLiteral("현재매물은?"), g6, combo, {},
                QStringLiteral("statesNormal"));
    in << input(QStringLiteral("c1"), QStringLiteral("c1"), QStringLiteral("노트번호"), g6, edit);
    in << input(QStringLiteral("c2"), QStringLiteral("c2"), QStringLiteral("통신하기"), g6, QStringLiteral("list"), {},
                QStringLiteral("yesNo"));

    const QString g7 = QStringLiteral("7");
    in << input(QStringLiteral("Estate_nme"), QStringLiteral("Estate_nme"), QStringLiteral("부동산상호"), g7, edit);
    in << input(QStringLiteral("Estate_rep"), QStringLiteral("Estate_rep"), QStringLiteral("대표전화"), g7, edit);
    in << input(QStringLiteral("Estate_pnum"), QStringLiteral("Estate_pnum"), QStringLiteral("담당자전화"), g7, edit);
    in << input(QStringLiteral("Estate_cnum"), QStringLiteral("Estate_cnum"), QStringLiteral("담당자핸드폰"), g7, edit);

    in << input(QStringLiteral("Insert_date"), QStringLiteral("Insert_date"), QStringLiteral("등록일자"),
                QStringLiteral("8"), QStringLiteral("date"));
    in << input(QStringLiteral("Update_date"), QStringLiteral("Update_date"), QStringLiteral("수정일자"),
                QStringLiteral("8"), QStringLiteral("date"));

    // Owner and tenant inputs are matched by the groups of catalogue::owner() and
    // catalogue::tenant(), so every model input in those groups comes along unchanged and goes
    // last.
    if (model)
        for (const InputSpec &i : model->inputs)
            if (i.group == catalogue::owner().group || i.group == catalogue::tenant().group)
                in << i;
    return s;
}

} // namespace

// The base is constructed from the cached spec; Mode is assigned only after that constructor has
// run.
KindChangeWindow::KindChangeWindow(QWidget *parent) : EntryWindow(windowSpec(), parent)
{
    // Opened only on an existing listing.
    Mode = QStringLiteral("Edit");
}

// Built on the first call and shared by every instance afterwards; a later change to the catalogue
// does not reach it.
const EntryWindowSpec &KindChangeWindow::windowSpec()
{
    static const EntryWindowSpec spec = buildSpec();
    return spec;
}

// updatedColumns, completeRecord and writeUpdate all take their column list from this text. A
// column added here is therefore copied from the inputs and bound on save without any other list
// to edit.
const QString &KindChangeWindow::updateStatement()
{
    // The move-in date, the other amounts and "통신하기" are inputs of this window too: they are
    // written with the rest, so what the user chooses there is not lost.
    static const QString sql = QStringLiteral(
        "update \"mamul_table.db\" set  Obj_kind = :Obj_kind, Obj_kubun1 = :Obj_kubun1, Obj_kubun2 = :Obj_kubun2, "
        "Obj_kubun3 = :Obj_kubun3, Add_city = :Add_city, Add_district = :Add_district, Add_town = :Add_town, "
        "Addr_number = :Addr_number, Bld_nme = :Bld_nme, Add_degree = :Add_degree, Bld_degree = :Bld_degree, "
        "Bld_num = :Bld_num, Move_to_date = :Move_to_date, Oth_amt = :Oth_amt, Bld_layer = :Bld_layer, Bld_hi_layer = "
        ":Bld_hi_layer, Bld_lo_layer = :Bld_lo_layer, "
        "Gnd_png = :Gnd_png, Gnd_area = :Gnd_area, Room_num = :Room_num, Bath_num = :Bath_num, "
        "Living_num = :Living_num, Sales_amt = :Sales_amt, Premium_amt = :Premium_amt, "
        "Warrenty_amt = :Warrenty_amt, Monthly_amt = :Monthly_amt, Spec = :Spec, Open_title = :Open_title, "
        "Close_title = :Close_title, C16 = :C16, Obj_state = :Obj_state, c1 = :c1, c2 = :c2, Cont_date = :Cont_date, "
        "Cont_end_date = :Cont_end_date, Sales_person = :Sales_person, Sales_pnum = :Sales_pnum, "
        "Sales_cnum = :Sales_cnum, Sales_onum = :Sales_onum, Lent_person = :Lent_person, Lent_pnum = :Lent_pnum, "
        "Lent_cnum = :Lent_cnum, Lent_onum = :Lent_onum, Estate_nme = :Estate_nme, Estate_rep = :Estate_rep, "
        "Estate_pnum = :Estate_pnum, Estate_cnum = :Estate_cnum, Update_date = :Update_date, "
        "Insert_date = :Insert_date, Pic_pic1 = :Pic_pic1, Pic_pic2 = :Pic_pic2, Pic_pic3 = :Pic_pic3, "
        "Pic_pic4 = :Pic_pic4 where   Id_seq = :Id_seq");
    return sql;
}

const QStringList &KindChangeWindow::updatedColumns()
{
    // Parsed once: each ":name" yields name in statement order. For example, "Obj_kind =
    // :Obj_kind" gives Obj_kind, and the where clause gives Id_seq last.
    static const QStringList columns = [] {
        QStringList out;
        static const QRegularExpression param(QStringLiteral(":([A-Za-z0-9_]+)"));
        for (auto it = param.globalMatch(updateStatement()); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }();
    return columns;
}

void KindChangeWindow::loadRecord(const mamulRecord &rec)
{
    // The base load fills the inputs first, so the replacement below overrides what it put into
    // Gnd_png.
    EntryWindow::loadRecord(rec);
    // A listing without an area shows its land area instead; saving then stores it as the area.
    if (isZeroOrEmpty(rec[QStringLiteral("Gnd_png")]))
        setTextOf(QStringLiteral("Gnd_png"), rec[QStringLiteral("Gnd_gnd")]);
}

void KindChangeWindow::completeRecord(mamulRecord &rec, bool append)
{
    Q_UNUSED(append);
    // What the update statement writes comes from the inputs; every other column (the title line
    // C16, which has no input here, included) keeps what the listing held, on both paths, so that a
    // listing stored as new is this listing as a save would leave it.
    mamulRecord out = LoadedRecord;
    for (const QString &column : updatedColumns())
        if (column != QLatin1String("C16"))
            out[column] = rec[column];
    // Field 0 comes from the incoming record, not from the loaded listing.
    out[0] = rec[0];
    // The kind and deal columns take the shown texts of their inputs, replacing whatever rec held
    // for them.
    for (const char *c : {"Obj_kind", "Obj_kubun1", "Obj_kubun2", "Obj_kubun3"})
        out[QString::fromLatin1(c)] = textOf(QString::fromLatin1(c));
    // Update_date is always today's date on save, whatever the input showed.
    out[QStringLiteral("Update_date")] = today();
    // rec is replaced whole, so the caller continues with the merged listing.
    rec = out;
}

// Binds every column of updatedColumns by name on the data module's shared procQry, then runs the
// statement. A conversion error throws DbError before execSql, so nothing is written in that case.
// Returns false when no row matched Id_seq.
bool KindChangeWindow::writeUpdate(const mamulRecord &rec)
{
    Tdm *dm = dataModule();
    SqlQuery &q = dm->procQry;
    q.setSql(updateStatement());
    q.clearParams();
    for (const QString &column : updatedColumns()) {
        // Numeric columns use the trimmed value without thousands separators, e.g. " 1,250 "
        // becomes "1250". Text and memo columns use rec[column] as it stands.
        QString value = rec[column].trimmed();
        value.remove(QLatin1Char(','));
        const QString c = column.toLower();
        if (c == QLatin1String("id_seq")) {
            // The key comes from the window's IdSeq, not from the record.
            q.setFloat(column, double(IdSeq));
        } else if (c == QLatin1String("gnd_png") || c == QLatin1String("gnd_area")) {
            // Empty binds 0; otherwise the value must parse as a double with a finite result.
            // "12.5" binds 12.5, while "abc" throws with the raw text and the column name in the
            // message.
            bool ok = value.isEmpty();
            const double v = ok ? 0 : value.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                throw DbError(QStringLiteral("'%1'은(는) 올바른 숫자가 아닙니다. (%2)").arg(rec[column], column));
            q.setFloat(column, v);
        } else if (c == QLatin1String("sales_amt") || c == QLatin1String("warrenty_amt") ||
                   c == QLatin1String("monthly_amt") || c == QLatin1String("premium_amt")) {
            // Amounts must be whole numbers: "3,000" binds 3000, "3000.5" fails toLongLong and
            // throws, and empty binds 0.
            bool ok = value.isEmpty();
            const qint64 v = ok ? 0 : value.toLongLong(&ok);
            if (!ok)
                throw DbError(QStringLiteral("'%1'은(는) 올바른 정수가 아닙니다. (%2)").arg(rec[column], column));
            q.setMoney(column, v);
        } else if (c == QLatin1String("spec")) {
            // Spec is bound as a memo from the untrimmed text, commas and line breaks included.
            q.setMemo(column, rec[column]);
        } else {
            q.setText(column, rec[column]);
        }
    }
    q.execSql();
    return q.rowsAffected() > 0;
}

QString KindChangeWindow::infoSheet() const
{
    // Chooses by the deal type as loaded, not as it is currently chosen in the combo. 임대 picks
    // TAllLentBanPrtScr; any other value picks the spec's TALLBanPrtScr.
    return LoadedRecord[QStringLiteral("Obj_kubun1")] == QStringLiteral("임대") ? QStringLiteral("TAllLentBanPrtScr")
                                                                                : QStringLiteral("TALLBanPrtScr");
}
