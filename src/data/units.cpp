/*
 * Turns typed Korean amounts and areas into stored numbers, and stored text back into display
 * text. parseAmount reads digit runs and unit characters left to right, summing one section per
 * 조/억 step into whole 만원. The display functions pass stored text through storedNumber first, so
 * text that is not a number is shown unchanged. Areas are kept in 평 and converted through
 * kSquareMetresPerPyeong, and decimals trims the printed digits. The column predicates compare
 * names in lower case.
 */
#include "data/units.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace units {

namespace {

// Beyond this an amount no longer converts exactly through a double.
constexpr double kLargestAmount = 9e15;

// Ranks make parseAmount accept the big units only in falling order, 조 then 억 then 만; any other
// character gives 0.
int bigRank(QChar c)
{
    if (c == u'조')
        return 3;
    if (c == u'억')
        return 2;
    if (c == u'만')
        return 1;
    return 0;
}

double bigFactor(int rank)
{
    // Factors are in 만원 because amounts are counted in 만원: 만 is 1, 억 is 1e4 and 조 is 1e8.
    return rank == 3 ? 1e8 : rank == 2 ? 1e4 : 1;
}

int smallRank(QChar c)
{
    if (c == u'천')
        return 3;
    if (c == u'백')
        return 2;
    if (c == u'십')
        return 1;
    return 0;
}

double smallFactor(int rank)
{
    // parseAmount calls this only with a nonzero rank, so 10 stands for rank 1.
    return rank == 3 ? 1000 : rank == 2 ? 100 : 10;
}

bool isNumberChar(QChar c)
{
    return (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('.');
}

QString withoutTrailingZeros(QString text)
{
    // Zeros are trimmed only after a decimal point, so "100" stays "100" while "25.7000" becomes
    // "25.7" and "34.00" becomes "34".
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString decimals(double value, int places)
{
    const QString t = withoutTrailingZeros(QString::number(value, 'f', places));
    // A small negative value can round to "-0.00", which trims to "-0" and is shown as "0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// A stored number: digits with an optional sign and decimal point, nothing else.
std::optional<double> storedNumber(const QString &stored)
{
    // Accepts "12", "12.", ".5" and "-3.25". Rejects a plus sign, inner spaces and exponents.
    static const QRegularExpression re(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = stored.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

bool isWhole(double v)
{
    // A value counts as whole when it is within 1e-6 of an integer and smaller in size than
    // kLargestAmount.
    return std::fabs(v - std::round(v)) < 1e-6 && std::fabs(v) < kLargestAmount;
}

} // namespace

// ---- amounts ----

std::optional<qint64> parseAmount(const QString &typed)
{
    QString t;
    for (const QChar c : typed)
        if (!c.isSpace() && c != QLatin1Char(','))
            t += c;
    if (t.isEmpty())
        return std::nullopt;
    // "18억원", "5,000만원": the 원 of a unit word. A bare "원" after digits would be won, not 만원.
    if (t.endsWith(u'원')) {
        t.chop(1);
        if (t.isEmpty() || bigRank(t.back()) == 0)
            return std::nullopt;
    }
    // total holds finished big sections in 만원, and section holds the part since the last big unit.
    // number holds the last digit run not yet given a unit. The last ranks start at 4, above every
    // rank, so the first unit is always accepted. Example "18억5천": 억 adds 18×1e4 = 180000, then 천
    // adds 5×1000 to the section, giving 185000.
    double total = 0, section = 0;
    double number = 0;
    bool hasNumber = false;
    int lastBig = 4, lastSmall = 4;
    bool sectionHasValue = false;
    for (int i = 0; i < t.size();) {
        const QChar c = t.at(i);
        if (isNumberChar(c)) {
            int j = i;
            while (j < t.size() && isNumberChar(t.at(j)))
                ++j;
            const QString digits = t.mid(i, j - i);
            if (digits.count(QLatin1Char('.')) > 1 || digits == QLatin1String("."))
                return std::nullopt;
            number = digits.toDouble();
            hasNumber = true;
            sectionHasValue = true;
            i = j;
            continue;
        }
        if (const int r = smallRank(c)) {
            if (r >= lastSmall)
                return std::nullopt;
            lastSmall = r;
            // A small unit with no digits before it counts as one of that unit, so "천" alone adds
            // 1000.
            section += (hasNumber ? number : 1) * smallFactor(r);
            hasNumber = false;
            sectionHasValue = true;
        } else if (const int r = bigRank(c)) {
            // A big unit needs something in its section, so "억" alone and "조억" are rejected.
            if (r >= lastBig || !sectionHasValue)
                return std::nullopt;
            lastBig = r;
            section += hasNumber ? number : 0;
            total += section * bigFactor(r);
            section = 0;
            hasNumber = false;
            // The small ranks are reset so that 천, 백 and 십 may appear again in the next section.
            lastSmall = 4;
            sectionHasValue = false;
        } else {
            return std::nullopt;
        }
        ++i;
    }
    // Trailing digits with no unit count as 만원: "185000" gives 185000, and "18억5000" gives 180000
    // + 5000.
    total += section + (hasNumber ? number : 0);
    // A fractional 만원, such as "1.23", is rejected rather than rounded.
    if (!isWhole(total))
        return std::nullopt;
    return qint64(std::llround(total));
}

QString groupedAmount(qint64 manwon)
{
    if (manwon < 0)
        return QLatin1Char('-') + groupedAmount(-manwon);
    QString digits = QString::number(manwon);
    // Commas are inserted from the right every three digits: "185000" has size 6, so one comma
    // goes at 3, giving "185,000".
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString koreanAmount(qint64 manwon)
{
    if (manwon == 0)
        return QString();
    if (manwon < 0)
        return QLatin1Char('-') + koreanAmount(-manwon);
    // Example 185000: jo is 0, eok is 18 and man is 5000, giving "18억 5,000만원". Zero parts are
    // left out, so 180000 gives "18억원".
    const qint64 jo = manwon / 100000000, eok = manwon / 10000 % 10000, man = manwon % 10000;
    QStringList parts;
    if (jo)
        parts << groupedAmount(jo) + QStringLiteral("조");
    if (eok)
        parts << groupedAmount(eok) + QStringLiteral("억");
    if (man)
        parts << groupedAmount(man) + QStringLiteral("만");
    return parts.join(QLatin1Char(' ')) + QStringLiteral("원");
}

QString amountOnSheet(const QString &stored, bool plain)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return QString();
    const std::optional<double> v = storedNumber(t);
    if (!v)
        return t;
    if (*v == 0)
        return QString();
    // Plain output, or a stored value that is not whole, prints the stored text followed by 만원, so
    // "12.5" becomes "12.5만원".
    if (plain || !isWhole(*v))
        return t + QStringLiteral("만원");
    return koreanAmount(std::llround(*v));
}

QString amountInGrid(const QString &stored)
{
    const std::optional<double> v = storedNumber(stored);
    // Text that is not a number, or a fraction, is returned exactly as stored.
    if (!v || !isWhole(*v))
        return stored;
    return groupedAmount(std::llround(*v));
}

// ---- areas ----

double squareMetresOf(double pyeong)
{
    return pyeong * kSquareMetresPerPyeong;
}

double pyeongOf(double squareMetres)
{
    return squareMetres / kSquareMetresPerPyeong;
}

namespace {

// Strips a square-metre unit from `t`; true when there was one.
bool takeSquareMetres(QString &t)
{
    for (const QString &unit :
         {QStringLiteral("㎡"), QStringLiteral("m²"), QStringLiteral("m2"), QStringLiteral("제곱미터")})
        if (t.endsWith(unit, Qt::CaseInsensitive)) {
            t.chop(unit.size());
            return true;
        }
    return false;
}

QString squeezed(const QString &typed)
{
    QString t;
    for (const QChar c : typed)
        if (!c.isSpace() && c != QLatin1Char(','))
            t += c;
    return t;
}

} // namespace

bool isSquareMetreText(const QString &typed)
{
    QString t = squeezed(typed);
    return takeSquareMetres(t);
}

std::optional<double> parseArea(const QString &typed)
{
    QString t = squeezed(typed);
    if (t.isEmpty())
        return std::nullopt;
    // A square-metre unit and a 평 suffix exclude each other. Metres are converted, so "84.97㎡"
    // becomes 84.97×121/400 ≈ 25.70 평.
    const bool metres = takeSquareMetres(t);
    if (!metres) {
        if (t.endsWith(QStringLiteral("평형")))
            t.chop(2);
        else if (t.endsWith(u'평'))
            t.chop(1);
    }
    // Unlike storedNumber, this pattern takes no sign, so a negative area is unreadable.
    static const QRegularExpression re(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    const double v = t.toDouble();
    return metres ? pyeongOf(v) : v;
}

QString pyeongStored(double pyeong)
{
    return decimals(pyeong, 4);
}

QString pyeongText(double pyeong)
{
    return decimals(pyeong, 2);
}

QString squareMetreText(double pyeong)
{
    return decimals(squareMetresOf(pyeong), 2) + QStringLiteral("㎡");
}

QString squareMetreTextOf(const QString &storedPyeong)
{
    const std::optional<double> v = storedNumber(storedPyeong);
    // A stored zero area prints nothing, the same as empty or unreadable text.
    if (!v || *v == 0)
        return QString();
    return squareMetreText(*v);
}

// ---- columns ----

bool isAmountColumn(const QString &column)
{
    static const QStringList amounts = {
        QStringLiteral("sales_amt"),     QStringLiteral("move_into_amt"), QStringLiteral("land_amt"),
        QStringLiteral("warrenty_amt"),  QStringLiteral("monthly_amt"),   QStringLiteral("premium_amt"),
        QStringLiteral("pyeong_amt"),    QStringLiteral("official_amt"),  QStringLiteral("divide_amt"),
        QStringLiteral("divide_pi_amt"), QStringLiteral("payment_amt"),   QStringLiteral("nonpayment_amt"),
    };
    // The column is lower-cased before the lookup, so the names match in any case.
    return amounts.contains(column.toLower());
}

bool isAreaColumn(const QString &column)
{
    static const QStringList areas = {QStringLiteral("gnd_png"), QStringLiteral("gnd_area"), QStringLiteral("gnd_gnd")};
    return areas.contains(column.toLower());
}

} // namespace units
