#include "data/dialect.h"

#include <QRegularExpression>

namespace dialect {

QString translate(const QString &sql)
{
    static const QRegularExpression quotedName(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)(?:\\.db)?\""),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression suffixed(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.db\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(sql.size());
    int i = 0;
    while (i < sql.size()) {
        const int quote = sql.indexOf(QLatin1Char('\''), i);
        QString plain = sql.mid(i, quote < 0 ? -1 : quote - i);
        plain.replace(quotedName, QStringLiteral("\\1"));
        plain.replace(suffixed, QStringLiteral("\\1"));
        out += plain;
        if (quote < 0)
            break;
        // Copy the literal as it stands; '' inside it is an escaped quote.
        int end = quote + 1;
        while (end < sql.size()) {
            if (sql.at(end) == QLatin1Char('\'')) {
                if (end + 1 < sql.size() && sql.at(end + 1) == QLatin1Char('\'')) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        out += sql.mid(quote, end - quote + 1);
        i = end + 1;
    }
    return out;
}

QString clean(const QString &value)
{
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            if (changed)
                out += QStringView(value).mid(i, 2);
            ++i;
        } else if (c.isSurrogate()) {
            if (!changed) {
                out = value.left(i);
                changed = true;
            }
        } else if (changed) {
            out += c;
        }
    }
    return changed ? out : value;
}

QString quoted(const QString &value)
{
    QString v = clean(value);
    return v.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString nextNumber(const QString &table, const QString &column)
{
    return QStringLiteral("select MAX(%1)+1 MSEQ from %2").arg(column, table);
}

QString snapshotInto(const QString &file)
{
    return QStringLiteral("VACUUM INTO '%1'").arg(quoted(file));
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace dialect
