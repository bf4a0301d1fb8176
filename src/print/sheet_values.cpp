/*
 * Turns raw column values into the text sheets print. withUnit() and onPoster() share format(),
 * which drops empty and zero values, formats amounts and turns area values into pyeong with square
 * metres. inTable() does the same for grid cells, putting areas on two lines. listingFileName()
 * builds a file name from a listing's columns.
 */
#include "print/sheet_values.h"

#include "data/units.h"

#include <QStringList>

namespace sheet {

namespace {

bool isAreaUnit(const QString &unit)
{
    return unit == QStringLiteral("평") || unit == QStringLiteral("평형");
}

std::optional<double> number(const QString &value)
{
    bool ok = false;
    // Surrounding spaces are ignored; text that is not a number gives no value.
    const double v = value.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The parts every form shares; `posterOrder` puts the square metres first.
ValueText format(const QString &column, const QString &value, const QString &unit, bool posterOrder, bool plain)
{
    const QString v = value.trimmed();
    // An empty value, or a zero amount or area, returns an empty ValueText, so nothing prints.
    if (v.isEmpty())
        return {};
    if (units::isAmountColumn(column)) {
        const std::optional<double> n = number(v);
        if (n && *n == 0)
            return {};
        // Amounts in the 만원 unit carry the unit in their formatted text, so the separate unit is
        // left empty.
        if (unit == QStringLiteral("만원"))
            return {units::amountOnSheet(v, plain), QString()};
        if (n && !plain)
            return {units::amountInGrid(v), unit};
        return {v, unit};
    }
    // A numeric area in an area unit becomes one string holding both measures, ordered by
    // `posterOrder`, and its unit part is left empty. A non-numeric area keeps its value and unit
    // as given.
    if (units::isAreaColumn(column) && isAreaUnit(unit)) {
        const std::optional<double> n = number(v);
        if (!n)
            return {v, unit};
        if (*n == 0)
            return {};
        const QString pyeong = units::pyeongText(*n) + unit, metres = units::squareMetreText(*n);
        return {posterOrder ? metres + QStringLiteral(" (") + pyeong + QLatin1Char(')')
                            : pyeong + QStringLiteral(" (") + metres + QLatin1Char(')'),
                QString()};
    }
    // A value that already ends with its unit does not get the unit again. Example: "12kg" with
    // unit "kg" gives ("12kg", "").
    if (!unit.isEmpty() && v.endsWith(unit))
        return {v, QString()};
    return {v, unit};
}

} // namespace

ValueText withUnit(const QString &column, const QString &value, const QString &unit, bool plain)
{
    return format(column, value, unit, false, plain);
}

ValueText onPoster(const QString &column, const QString &value, const QString &unit, bool plain)
{
    return format(column, value, unit, true, plain);
}

QString inTable(const QString &column, const QString &value, bool plain)
{
    // Pyeong_amt is matched regardless of case and handled before other amount columns. A value
    // that is not a number still goes through amountInGrid unless `plain` is set.
    if (column.compare(QStringLiteral("Pyeong_amt"), Qt::CaseInsensitive) == 0) {
        const std::optional<double> n = number(value);
        if (n && *n == 0)
            return QString();
        return plain ? value : units::amountInGrid(value);
    }
    if (units::isAmountColumn(column)) {
        const QString t = value.trimmed();
        const std::optional<double> n = number(t);
        // Amount text that is not a number is returned as given, spaces included.
        if (!n)
            return value;
        if (*n == 0)
            return QString();
        if (plain)
            return t;
        return units::amountOnSheet(t, false);
    }
    if (units::isAreaColumn(column)) {
        // Two short lines read better in a narrow column than one broken anywhere.
        const std::optional<double> n = number(value);
        // A non-numeric area is returned unchanged, and a zero area is returned empty.
        if (!n || *n == 0)
            return n ? QString() : value;
        return units::pyeongText(*n) + QStringLiteral("평\n") + units::squareMetreText(*n);
    }
    return value;
}

QString listingFileName(const std::function<QString(const QString &column)> &value, const QString &what)
{
    // The place comes from Bld_nme, falling back to Add_town and then Obj_kind. Degree and unit
    // are joined with '-', and empty parts are dropped before joining with '_'. Example: place
    // "A", degree "101", unit "1203" and what "x" give "A_101-1203_x".
    QString place = value(QStringLiteral("Bld_nme")).trimmed();
    for (const char *other : {"Add_town", "Obj_kind"})
        if (place.isEmpty())
            place = value(QString::fromLatin1(other)).trimmed();
    const QString degree = value(QStringLiteral("Bld_degree")).trimmed();
    const QString unit = value(QStringLiteral("Bld_num")).trimmed();
    const QString home = degree.isEmpty() ? unit : unit.isEmpty() ? degree : degree + QLatin1Char('-') + unit;
    QStringList parts;
    for (const QString &part : {place, home, what})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QLatin1Char('_'));
}

} // namespace sheet
