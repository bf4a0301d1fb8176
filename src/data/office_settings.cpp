/*
 * Ties each Settings text field to its registrant-row column through one table of member pointers,
 * so reading and writing walk the same list. fromRecord copies every listed column by name and
 * leaves a column the row lacks empty. It then reads the loginf flag and two fonts, each font from
 * its own group of five columns.
 */
#include "data/office_settings.h"

#include "data/sql_query.h"

namespace office {

QString Settings::fullPhone() const
{
    // Joins with a dash only when both parts hold more than blanks: "02" and "1234-5678" give
    // "02-1234-5678". An empty area code gives the number alone.
    return !ddd.trimmed().isEmpty() && !phone.trimmed().isEmpty() ? ddd + QLatin1Char('-') + phone : ddd + phone;
}

const QList<Field> &fields()
{
    // Built once, on the first call. officestore::save binds columns in this same order.
    static const QList<Field> list = {
        {&Settings::loginId, "Id"},           {&Settings::password, "Pwd"},
        {&Settings::officeName, "sangho"},    {&Settings::ddd, "ddd"},
        {&Settings::phone, "phone"},          {&Settings::mobile, "handphone"},
        {&Settings::defaultCity, "c1"},       {&Settings::defaultDistrict, "c2"},
        {&Settings::defaultTown, "c3"},       {&Settings::logoText, "c4"},
        {&Settings::printLogo, "c5"},         {&Settings::backupOnExit, "c8"},
        {&Settings::specUploadDefault, "c9"}, {&Settings::sortByInputOrder, "c10"},
        {&Settings::activeStatesOnly, "c11"}, {&Settings::mainLogoFile, "c17"},
    };
    return list;
}

FontColumns labelFontColumns()
{
    return {"bt_font", "bt_charset", "bt_color", "bt_size", "bt_style"};
}
FontColumns inputFontColumns()
{
    return {"ip_font", "ip_charset", "ip_color", "ip_size", "ip_style"};
}

static QString text(const QSqlRecord &row, const char *column)
{
    // indexOf gives -1 for a column the row lacks, and that reads as empty text rather than
    // failing.
    const int i = row.indexOf(QString::fromLatin1(column));
    return i < 0 ? QString() : SqlField(row.value(i)).asString();
}

static StoredFont fontOf(const QSqlRecord &row, const FontColumns &c)
{
    return {text(row, c.name), text(row, c.charset), text(row, c.color), text(row, c.size), text(row, c.style)};
}

Settings fromRecord(const QSqlRecord &row)
{
    Settings s;
    for (const Field &f : fields())
        s.*f.member = text(row, f.column);
    const int login = row.indexOf(QStringLiteral("loginf"));
    // A row without a loginf column reads as not login-free.
    s.loginFree = login >= 0 && SqlField(row.value(login)).asBoolean();
    s.labelFont = fontOf(row, labelFontColumns());
    s.inputFont = fontOf(row, inputFontColumns());
    return s;
}

} // namespace office
