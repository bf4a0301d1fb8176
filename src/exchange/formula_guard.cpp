/*
 * Decides which .csv values get a protective leading apostrophe, and removes it on import.
 * needsGuard skips any run of leading apostrophes, tests the next character against the formula
 * starters, and exempts plain numbers.
 */
#include "exchange/formula_guard.h"

#include <QRegularExpression>

namespace exchange::formula {

namespace {

bool startsFormula(QChar c)
{
    switch (c.unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
    // The full-width forms, which spreadsheet programs with an East Asian input method take alike.
    case 0xFF1D:
    case 0xFF0B:
    case 0xFF0D:
    case 0xFF20:
        return true;
    default:
        return false;
    }
}

bool isPlainNumber(QStringView text)
{
    // "-1,234.5" and ".5" match and stay numbers; "-2+3" does not match and is guarded.
    static const QRegularExpression number(QStringLiteral("^[+-]?(?:[0-9][0-9,]*(?:\\.[0-9]+)?|\\.[0-9]+)$"));
    return number.match(text).hasMatch();
}

} // namespace

bool needsGuard(QStringView text)
{
    if (text.isEmpty())
        return false;
    if (text.front() == u'\'')
        return needsGuard(text.mid(1));
    return startsFormula(text.front()) && !isPlainNumber(text);
}

QString guarded(const QString &text)
{
    return needsGuard(text) ? QLatin1Char('\'') + text : text;
}

QString unguarded(const QString &text)
{
    // Only an apostrophe that guarded() would have added is removed: "'=1+2" gives "=1+2", while
    // "'abc" stays unchanged.
    if (text.startsWith(QLatin1Char('\'')) && needsGuard(QStringView(text).mid(1)))
        return text.mid(1);
    return text;
}

} // namespace exchange::formula
