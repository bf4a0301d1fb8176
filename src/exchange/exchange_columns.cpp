/*
 * Describes the columns a listing or customer exchange file carries: one entry for each schema
 * column of the subject's table, in table order, with a Korean caption, a cell kind, whether a
 * number is whole, and a byte limit for text. columns() builds both lists on its first call and
 * keeps them in function statics, as the caption maps and the date set are kept. A file's header
 * is matched to a column first by exact caption, then by column name ignoring case.
 * listFileColumns turns a grid's stored layout into the columns of a list file, each exchange
 * column at most once.
 */
#include "exchange/exchange_columns.h"

#include "catalogue/entry_catalogue.h"
#include "data/column_limits.h"
#include "data/schema.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace exchange {

namespace {

// The captions of the columns the windows show, without the spacing the windows lay them out
// with. Where two windows call one column differently, or two columns go by one caption (the
// owner's and the tenant's phones), the caption says which.
const QHash<QString, QString> &listingCaptions()
{
    // Keys are looked up with exact case in build, so a key whose case differs from the schema
    // name is missed there and that column is captioned with its own name.
    static const QHash<QString, QString> captions = {
        {"Id_seq", "매물번호"},
        {"Obj_kind", "물건종류"},
        {"Obj_kubun1", "거래구분"},
        {"Obj_kubun2", "임대구분"},
        {"Obj_kubun3", "세부구분"},
        {"Add_city", "시/도"},
        {"Add_district", "시/군/구"},
        {"Add_town", "읍/면/동"},
        {"Addr_number", "마을/번지"},
        {"Add_village_nme", "마을/번지(비공개)"},
        {"Add_degree", "단지/차수"},
        {"Bld_nme", "건물명"},
        {"Bld_degree", "동수"},
        {"Bld_layer", "층"},
        {"Bld_hi_layer", "지상층수"},
        {"Bld_lo_layer", "지하층수"},
        {"Bld_num", "호수"},
        {"Gnd_png", "평형/대지"},
        {"Gnd_area", "전용면적/건평"},
        {"Bld_etc", "기타면적"},
        {"Youngdo", "용도"},
        {"Dosi", "도시계획"},
        {"Gimok", "지목"},
        {"Sales_amt", "매매금액"},
        {"Move_into_amt", "실입주금"},
        {"Land_amt", "융자금"},
        {"Warrenty_amt", "보증금"},
        {"Monthly_amt", "월세"},
        {"Premium_amt", "권리금"},
        {"Oth_amt", "기타금액"},
        {"Move_to_date", "입주가능일"},
        {"Bld_company", "건설회사"},
        {"Pyeong_amt", "평당가"},
        {"Official_amt", "관리비"},
        {"Divide_amt", "분양금액"},
        {"Divide_pi_amt", "분양피"},
        {"Payment_amt", "납부금액"},
        {"Nonpayment_amt", "미납금액"},
        {"N1", "수익률"},
        {"Room_num", "방"},
        {"House_direct", "방향"},
        {"Heat_type", "난방방식"},
        {"Bath_num", "화장실"},
        {"Living_num", "거실"},
        {"Bld_structure", "건축구조"},
        {"Bld_year", "건축년도"},
        {"Trafic_info", "교통여건"},
        {"Pic_pic1", "사진1"},
        {"Pic_pic2", "사진2"},
        {"Pic_pic3", "사진3"},
        {"Pic_pic4", "동영상"},
        {"Sales_person", "의뢰인"},
        {"Sales_pnum", "의뢰인 자택전화"},
        {"Sales_cnum", "의뢰인 핸드폰"},
        {"Sales_onum", "의뢰인 회사전화"},
        {"Lent_person", "세입자"},
        {"Lent_pnum", "세입자 자택전화"},
        {"Lent_cnum", "세입자 핸드폰"},
        {"Lent_onum", "세입자 회사전화"},
        {"Estate_nme", "부동산상호"},
        {"Estate_rep", "대표전화"},
        {"Estate_pnum", "담당자전화"},
        {"Estate_cnum", "담당자핸드폰"},
        {"Update_date", "수정일자"},
        {"Insert_date", "등록일자"},
        {"Obj_state", "매물상태"},
        {"c1", "노트번호"},
        {"c2", "통신하기"},
        {"Cont_date", "계약시작일"},
        {"Cont_end_date", "계약종료일"},
        {"Spec", "특징사항"},
        {"c3", "특징사항 통신올리기"},
        {"Open_title", "공개제목"},
        {"Close_title", "비공개제목"},
        {"Bld_hi_home", "총세대수"},
        {"Elect", "동력"},
        // Columns no window shows: named so that a spreadsheet reads in Korean all the same.
        {"Add_address", "전체주소"},
        {"Zip_code", "우편번호"},
        {"Add_detail", "상세주소"},
        {"Add_etc", "기타주소"},
        {"Layer_kubun", "층구분"},
        {"Gnd_gnd", "셋째면적"},
        {"C_youngdo", "세부용도"},
        {"Etc_youngdo", "기타용도"},
        {"House_num", "가구수"},
        {"Hire_gbn", "임차구분"},
        {"Bld_month", "건축월"},
        {"Etc_etc1", "기타1"},
        {"Etc_etc2", "기타2"},
        {"Homepage", "홈페이지"},
        {"E_mail", "이메일"},
        {"State_date", "상태변경일"},
        {"Com_val", "수수료"},
        {"Id_id", "등록자아이디"},
        {"Id_group", "등록자그룹"},
        {"Id_secret", "비밀구분"},
        {"C16", "제목 셋째줄"},
    };
    return captions;
}

const QHash<QString, QString> &customerCaptions()
{
    // The same fallback holds here: a customer column missing from this map is captioned with its
    // name.
    static const QHash<QString, QString> captions = {
        {"Num", "고객번호"},
        {"Cname", "이름"},
        {"CCompany", "회사"},
        {"CGwange", "관계"},
        {"Cbuseo", "부서"},
        {"Cgikchek", "직책"},
        {"Chandphone", "핸드폰"},
        {"Cphone", "전화"},
        {"Cophone", "회사전화"},
        {"Cfax", "FAX"},
        {"Chomepage", "홈페이지"},
        {"Caddr", "주소"},
        {"Cbld_type", "건물/이름"},
        {"Cliving_type", "주거형태"},
        {"Cmove_into_date", "입주일"},
        {"Cmove_out_date", "이사일"},
        {"Oname", "집주인"},
        {"Ophone", "주인전화"},
        {"Ohandphone", "주인핸드폰"},
        {"OEmail", "집주인이메일"},
        {"Cemail", "이메일"},
        {"CMemo", "메모"},
    };
    return captions;
}

// The dates of listings are what the entry windows edit with a date input.
const QSet<QString> &listingDates()
{
    // Built once, on the first call, from every input of every entry window whose kind is "date".
    // Names are lower-cased so that lookups ignore case.
    static const QSet<QString> dates = [] {
        QSet<QString> d;
        for (const EntryWindowSpec &w : catalogue::entryWindows())
            for (const InputSpec &in : w.inputs)
                if (in.kind == QLatin1String("date") && !in.column.isEmpty())
                    d.insert(in.column.toLower());
        return d;
    }();
    return dates;
}

bool isDate(Subject subject, const QString &column)
{
    // The entry windows are not consulted for customers. Their dates are the columns beginning
    // with Cmove_, whatever the case, such as Cmove_into_date and Cmove_out_date.
    if (subject == Subject::Customers)
        return column.startsWith(QLatin1String("Cmove_"), Qt::CaseInsensitive);
    return listingDates().contains(column.toLower());
}

QList<ExchangeColumn> build(Subject subject)
{
    const schema::Table &table = schema::table(tableOf(subject));
    const QHash<QString, QString> &captions = subject == Subject::Listings ? listingCaptions() : customerCaptions();
    QList<ExchangeColumn> out;
    for (const schema::Column &c : table.columns) {
        ExchangeColumn e;
        e.name = QString::fromLatin1(c.name);
        // A column the map lacks gets its name as caption. columnOfHeader then finds it by that
        // caption as well as by name.
        e.caption = captions.value(e.name, e.name);
        switch (c.type) {
        case schema::Type::Number:
            e.kind = CellKind::Number;
            // Record numbers are whole, though stored as numbers.
            e.whole = &c == &table.columns.front();
            break;
        case schema::Type::Money:
        case schema::Type::Integer:
            e.kind = CellKind::Number;
            e.whole = true;
            break;
        // Memo columns set neither kind nor byte limit here and keep what ExchangeColumn starts
        // with.
        case schema::Type::Memo:
            break;
        default:
            e.kind = isDate(subject, e.name) ? CellKind::Date : CellKind::Text;
            // The one limit of the column, as the windows and the stores hold it.
            e.byteLimit = limits::maxBytes(tableOf(subject), e.name);
            break;
        }
        out << e;
    }
    return out;
}

} // namespace

QString tableOf(Subject subject)
{
    return subject == Subject::Listings ? QStringLiteral("mamul_table") : QStringLiteral("cust_table");
}

const QList<ExchangeColumn> &columns(Subject subject)
{
    // Both lists are built on the first call, whichever subject is asked for. Function statics are
    // initialised once, even when threads race.
    static const QList<ExchangeColumn> listings = build(Subject::Listings);
    static const QList<ExchangeColumn> customers = build(Subject::Customers);
    return subject == Subject::Listings ? listings : customers;
}

int columnOfHeader(Subject subject, const QString &header)
{
    // For example, " 매물번호 " trims to 매물번호 and matches a caption. "id_seq" matches no caption, then
    // matches Id_seq by name. Captions are tried first, so a caption equal to another column's
    // name wins over that name.
    const QString h = header.trimmed();
    if (h.isEmpty())
        return -1;
    const QList<ExchangeColumn> &cols = columns(subject);
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).caption == h)
            return i;
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).name.compare(h, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

CellKind kindOf(Subject subject, const QString &column)
{
    // A name no column has counts as text.
    for (const ExchangeColumn &c : columns(subject))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.kind;
    return CellKind::Text;
}

bool isDateColumn(Subject subject, const QString &column)
{
    return isDate(subject, column);
}

QList<ListFileColumn> listFileColumns(Subject subject, const QList<QStringList> &stored, const QStringList &titles)
{
    const QList<ExchangeColumn> &cols = columns(subject);
    QList<ListFileColumn> out;
    QSet<int> taken;
    // Names no column matches are skipped, and so is a column already added. Each exchange column
    // is therefore added once, with the shown index of its first appearance.
    auto add = [&](const QString &name, int shown) {
        const int c = columnOfHeader(subject, name);
        if (c < 0 || taken.contains(c))
            return;
        taken.insert(c);
        out << ListFileColumn{cols.at(c).caption, cols.at(c).kind, cols.at(c).name, shown};
    };
    if (subject == Subject::Listings) {
        // The kind and deal, unless the grid shows them as they are stored.
        for (const char *c : {"Obj_kind", "Obj_kubun1"}) {
            const QString name = QString::fromLatin1(c);
            const bool shown = std::any_of(stored.begin(), stored.end(), [&name](const QStringList &s) {
                return s.size() == 1 && s.front().compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!shown)
                add(name, -1);
        }
    }
    // Stored layouts and titles are paired by index, and pairing stops at the shorter list.
    for (int i = 0; i < stored.size() && i < titles.size(); ++i) {
        const QStringList &parts = stored.at(i);
        const bool storesNothing = std::none_of(
            parts.begin(), parts.end(), [subject](const QString &p) { return columnOfHeader(subject, p) >= 0; });
        // A grid column none of whose parts names an exchange column becomes a text column. It
        // takes the grid's title and an empty name.
        if (storesNothing) {
            out << ListFileColumn{titles.at(i), CellKind::Text, QString(), i};
            continue;
        }
        for (const QString &part : parts)
            add(part, parts.size() == 1 ? i : -1);
    }
    return out;
}

} // namespace exchange
