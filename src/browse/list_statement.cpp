/*
 * Builds the text of a listing list's select statement from a window's filter specs, the texts
 * typed into its controls and the office's list settings. build() joins the column list and the
 * table, then conditions() and sortFragment(). conditions() starts from the window's base
 * condition and appends fragment() for each filter in spec order. fragment() picks a rule by the
 * filter's type string and hands numeric and date ranges to rangeFragment() and
 * dateRangeFragment(). Control texts arrive through the TextOf callback, so nothing here touches a
 * widget. A bound that cannot be read throws DbError, which stops the whole build.
 */
#include "browse/list_statement.h"

#include "data/db_error.h"
#include "data/dialect.h"
#include "data/listing_record.h"
#include "data/units.h"
#include "ui/date_edit.h"

#include <QRegularExpression>

namespace {

// Ends most fragments, so each condition stands on its own line of the statement text.
const QString CR = QStringLiteral("\r");

// An empty control or "전체" leaves a filter out. The likeAll type tests only for empty, so there
// "전체" is searched for like any other text.
bool skipped(const QString &text)
{
    return text.isEmpty() || text == QStringLiteral("전체");
}

// Typed text between quotes: quotes doubled and unpaired surrogates removed, so nothing typed can
// close the literal.
QString inner(const QString &text)
{
    return dialect::quoted(text);
}

// Typed text searched for as it is: its % and _ match themselves (see dialect::likePattern).
QString contains(const QString &text)
{
    return dialect::likePattern(text, dialect::Match::Contains);
}

QString startsWith(const QString &text)
{
    return dialect::likePattern(text, dialect::Match::StartsWith);
}

// A plain number as an office types one: digits, "," between thousands, a decimal point. Words the
// conversion would also take ("inf", "nan", "1e5") are not numbers.
bool isNumber(const QString &text)
{
    // Only unsigned: a leading minus fails, so a negative numeric bound is refused. " 1,200.5 "
    // matches; "1." does not, because a decimal point needs digits after it.
    static const QRegularExpression re(QStringLiteral("^\\s*[0-9][0-9,]*(\\.[0-9]+)?\\s*$"));
    return re.match(text).hasMatch();
}

bool isWhole(const QString &text)
{
    // Unlike isNumber, a minus sign is allowed and commas and decimals are not. It only decides
    // whether a text range is compared as integers.
    static const QRegularExpression re(QStringLiteral("^\\s*-?\\d+\\s*$"));
    return re.match(text).hasMatch();
}

// A typed bound as it goes into the statement, separators dropped.
QString bound(const QString &text)
{
    // Commas are dropped wherever they stand, so "1,200 " becomes "1200" and "1,2,3" becomes
    // "123".
    QString t = text.trimmed();
    return t.remove(QLatin1Char(','));
}

} // namespace

// Built once, on the first call. A person-box choice that is not a key gives an empty column, and
// fragment() then adds no condition.
const QHash<QString, QString> &ListStatement::personColumns()
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("의뢰인성명"), QStringLiteral("sales_person")},
        {QStringLiteral("의뢰인전화"), QStringLiteral("sales_pnum")},
        {QStringLiteral("의뢰인회사"), QStringLiteral("sales_onum")},
        {QStringLiteral("의뢰인핸드폰"), QStringLiteral("sales_cnum")},
        {QStringLiteral("세입자성명"), QStringLiteral("lent_person")},
        {QStringLiteral("세입자전화"), QStringLiteral("lent_pnum")},
        {QStringLiteral("세입자회사"), QStringLiteral("lent_onum")},
        {QStringLiteral("세입자핸드폰"), QStringLiteral("lent_cnum")},
        {QStringLiteral("노트번호"), QStringLiteral("c1")},
    };
    return map;
}

QString ListStatement::literal(const QString &text)
{
    return QLatin1Char('\'') + inner(text) + QLatin1Char('\'');
}

QString ListStatement::rangeFragment(const QString &column, const QString &a, const QString &b, bool quoted,
                                     const QString &label)
{
    // Both bounds empty means no condition at all, for text and numeric ranges alike.
    if (a.isEmpty() && b.isEmpty())
        return QString();
    // Example: bounds "2" and "10" give " and cast(col as integer) >= 2 and cast(col as integer)
    // <= 10". The trimmed bounds go in unquoted because isWhole admits only an optional minus and
    // digits.
    if (quoted) {
        // Floors are text; two whole-number bounds compare as numbers (as text, 2~10 finds nothing).
        if (!a.isEmpty() && !b.isEmpty() && isWhole(a) && isWhole(b))
            return QStringLiteral(" and cast(%1 as integer) >= %2 and cast(%1 as integer) <= %3")
                .arg(column, a.trimmed(), b.trimmed());
        // Both bounds given, but at least one is not whole: both are compared as quoted text.
        if (!a.isEmpty() && !b.isEmpty())
            return QStringLiteral(" and %1 >= %2 and %1 <= %3").arg(column, literal(a), literal(b));
        // With a single bound the filter is an exact match, not an open range. Only "3" in the
        // first box gives " and col  = '3'".
        return QStringLiteral(" and %1  = %2").arg(column, literal(a.isEmpty() ? b : a));
    }
    // Amounts as the office writes them ("18억 5천") go in as whole 만원, areas typed in square metres
    // as 평; anything else that is not a plain number is refused.
    auto number = [&](const QString &typed) {
        // Tried in order: an amount parse on amount columns, an area parse on area columns, then
        // the plain-number check. A text the unit parser rejects still passes if it is a plain
        // number. The error names the label, or the column when there is no label.
        if (units::isAmountColumn(column))
            if (const std::optional<qint64> v = units::parseAmount(typed))
                return QString::number(*v);
        if (units::isAreaColumn(column))
            if (const std::optional<double> v = units::parseArea(typed))
                return units::pyeongStored(*v);
        if (!isNumber(typed))
            throw DbError(QStringLiteral("[%1] 범위에는 숫자만 입력하십시오.").arg(label.isEmpty() ? column : label));
        return bound(typed);
    };
    // As in the text case, one bound alone becomes an equality on that bound.
    if (!a.isEmpty() && !b.isEmpty())
        return QStringLiteral(" and %1 >= %2 and %1 <= %3").arg(column, number(a), number(b));
    return QStringLiteral(" and %1  = %2").arg(column, number(a.isEmpty() ? b : a));
}

QString ListStatement::dateRangeFragment(const QString &column, const QString &a, const QString &b,
                                         const QString &label)
{
    // Dates are kept as text in one form, so a typed date is brought into that form before it is
    // compared; a text that is no date stops the search instead of comparing as text.
    auto date = [&](const QString &typed) {
        const std::optional<QString> d = DateEdit::stored(typed);
        if (!d)
            throw DbError(
                QStringLiteral("[%1] 날짜가 올바르지 않습니다 : %2\n날짜는 연-월-일(예: 2026-12-09)로 입력하십시오.")
                    .arg(label.isEmpty() ? column : label, typed));
        return *d;
    };
    // Both bounds pass through date() before either is tested for emptiness, so the tests below
    // look at the stored forms.
    const QString da = date(a), db = date(b);
    if (!da.isEmpty() && !db.isEmpty())
        return QStringLiteral(" and %1 >= %2 and %1 <= %3").arg(column, literal(da), literal(db));
    // A single date bound matches that day exactly.
    if (!da.isEmpty() || !db.isEmpty())
        return QStringLiteral(" and %1  = %2").arg(column, literal(da.isEmpty() ? db : da));
    return QString();
}

// The type string selects the rule, and an unknown type adds nothing. A type that needs a second
// control (a range's upper bound, the person filter's text) reads it through the same textOf
// callback.
QString ListStatement::fragment(const FilterSpec &f, const TextOf &textOf, const ListSettings &settings)
{
    const QString text = textOf(f.control);
    const QString &t = f.type;
    const QString col = f.column;
    // Each address level has its own "all" text meaning no filter, and an empty text also means
    // none.
    if (t == QLatin1String("city"))
        return text.isEmpty() || text == QStringLiteral("전체시도")
                   ? QString()
                   : QStringLiteral(" and add_city = ") + literal(text) + CR;
    if (t == QLatin1String("district"))
        return text.isEmpty() || text == QStringLiteral("전체구시군")
                   ? QString()
                   : QStringLiteral(" and add_district = ") + literal(text) + CR;
    if (t == QLatin1String("town"))
        return text.isEmpty() || text == QStringLiteral("전체읍면동")
                   ? QString()
                   : QStringLiteral(" and add_town = ") + literal(text) + CR;
    // These three types share one rule: the typed text may appear anywhere in the column.
    if (t == QLatin1String("like") || t == QLatin1String("nameCombo") || t == QLatin1String("contains"))
        return skipped(text) ? QString()
                             : QStringLiteral(" and ") + col + QStringLiteral(" like ") + contains(text) + CR;
    if (t == QLatin1String("likeAll"))
        return text.isEmpty() ? QString()
                              : QStringLiteral(" and ") + col + QStringLiteral(" like ") + contains(text) + CR;
    // Matches either the lot number or the village name. The parentheses keep the "or" inside the
    // chain of "and" conditions.
    if (t == QLatin1String("lotOrVillage"))
        return skipped(text)
                   ? QString()
                   : QStringLiteral(" and ( addr_number like ") + contains(text) +
                         QStringLiteral(" or add_village_nme like ") + contains(text) + QStringLiteral(")") + CR;
    // textRange quotes its bounds (text columns such as floors); range reads them as numbers.
    if (t == QLatin1String("range") || t == QLatin1String("textRange"))
        return rangeFragment(col, text, textOf(f.control2), t == QLatin1String("textRange"), f.label);
    // A chosen state filters by equality. With none chosen, stateAlways or the office's
    // activeStatesOnly setting narrows the list to the four listed states; otherwise every state
    // shows.
    if (t == QLatin1String("state") || t == QLatin1String("stateAlways")) {
        if (!skipped(text))
            return QStringLiteral(" and obj_state = ") + literal(text) + CR;
        if (t == QLatin1String("stateAlways") || settings.activeStatesOnly)
            return QStringLiteral(" and obj_state in ('일반','추천','급매','기타')") + CR;
        return QString();
    }
    // Like state, but with no fallback to the active states when nothing is chosen.
    if (t == QLatin1String("stateEquals"))
        return skipped(text) ? QString() : QStringLiteral(" and obj_state = ") + literal(text) + CR;
    if (t == QLatin1String("prefix"))
        return skipped(text) ? QString()
                             : QStringLiteral(" and ") + col + QStringLiteral(" like ") + startsWith(text) + CR;
    if (t == QLatin1String("dateRange"))
        return dateRangeFragment(col, text, textOf(f.control2), f.label);
    if (t == QLatin1String("roomNum"))
        return skipped(text) ? QString() : QStringLiteral(" and room_num = ") + literal(text) + CR;
    if (t == QLatin1String("leaseType"))
        return skipped(text) ? QString() : QStringLiteral(" and Obj_kubun2 like ") + startsWith(text) + CR;
    if (t == QLatin1String("subType"))
        return skipped(text) ? QString() : QStringLiteral(" and Obj_kubun3 like ") + startsWith(text) + CR;
    if (t == QLatin1String("kindPrefix"))
        return skipped(text) ? QString() : QStringLiteral(" and Obj_kind like ") + startsWith(text) + CR;
    // Unlike the other kind filters, an empty or "전체" choice still narrows the list to three
    // kinds. A choice matches kinds that start with it.
    if (t == QLatin1String("villaKind"))
        return skipped(text) ? QStringLiteral(" and Obj_kind in ('빌라','다세대','연립')") + CR
                             : QStringLiteral(" and obj_kind like ") + startsWith(text) + CR;
    // The box chooses the column and control2 holds the text. All three must be present. Note
    // numbers (c1) are searched in upper case, so "ab12" looks for "AB12".
    if (t == QLatin1String("person")) {
        const QString value = textOf(f.control2);
        const QString column = personColumns().value(text);
        if (text.isEmpty() || value.isEmpty() || column.isEmpty())
            return QString();
        const QString v = column == QLatin1String("c1") ? value.toUpper() : value;
        return QStringLiteral(" and ") + column + QStringLiteral("  like ") + contains(v);
    }
    return QString();
}

QString ListStatement::conditions(const ListWindowSpec &spec, const TextOf &textOf, const ListSettings &settings)
{
    // Every fragment begins with " and ", so the base condition has to stand as a condition on its
    // own in front of them.
    QString out = QStringLiteral("where ") + spec.baseCondition;
    for (const FilterSpec &f : spec.filters)
        out += fragment(f, textOf, settings);
    return out;
}

// Calculated columns map to the stored columns they are built from. A click on the address title
// sorts by city, district, town and lot number. The match ignores case, and a field with no
// mapping is returned as it came.
QString ListStatement::titleClickText(const QString &field)
{
    const QString f = field.toLower();
    if (f == QLatin1String("addr_list"))
        return QStringLiteral("add_city,add_district,add_town,addr_number");
    if (f == QLatin1String("layer_sum"))
        return QStringLiteral("bld_layer,bld_hi_layer");
    if (f == QLatin1String("phones"))
        return QStringLiteral("sales_cnum");
    return field;
}

// Accepts a sort text only if every comma-separated part, with an optional trailing asc or desc
// removed, is a bare identifier among the list columns (or, with selectAll, among all listing
// columns). "add_city desc,add_district" passes when both are listed; "add_city;x" fails the
// identifier test.
static bool namesListColumns(const QString &text, const ListSettings &settings)
{
    // A title click puts one field name, or a column list of the calculated columns, in the box.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList known;
    for (const QString &c : settings.listColumns.split(QLatin1Char(','), Qt::SkipEmptyParts))
        known << c.trimmed().toLower();
    // A second click on the title asks for the reverse order: each column may end in " desc".
    static const QRegularExpression direction(QStringLiteral("\\s+(asc|desc)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (settings.selectAll)
        for (const QString &c : mamulRecord::columns())
            known << c.toLower();
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString p = QString(part.trimmed()).remove(direction);
        if (!ident.match(p).hasMatch() || !known.contains(p.toLower()))
            return false;
    }
    // An empty or blank text is refused even though it holds no bad part.
    return !text.trimmed().isEmpty();
}

QString ListStatement::sortFragment(const ListWindowSpec &spec, const QString &sortText, const ListSettings &settings)
{
    // A choice from the window's own sort table wins, matched on its exact text.
    auto it = spec.sortTable.constFind(sortText);
    if (it != spec.sortTable.constEnd())
        return *it;
    // kNoSort is never read as column names, even if a list happened to contain such a column.
    if (sortText != kNoSort && namesListColumns(sortText, settings))
        return QStringLiteral(" order by ") + sortText;
    // Nothing chosen, or a text that names no column: the default order.
    return settings.sortByInputOrder ? QStringLiteral(" order by id_seq desc ") : QString();
}

QString ListStatement::build(const ListWindowSpec &spec, const TextOf &textOf, const ListSettings &settings,
                             const QString &sortText)
{
    // selectAll replaces the configured column list with "*". conditions() begins on the next line
    // after the CR.
    return QStringLiteral("select ") + (settings.selectAll ? QStringLiteral("*") : settings.listColumns) +
           QStringLiteral(" from mamul_table.db") + CR + conditions(spec, textOf, settings) +
           sortFragment(spec, sortText, settings);
}
