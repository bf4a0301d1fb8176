#include "data/dialect.h"

#include "data/schema.h"

#include <QRegularExpression>

namespace dialect {

// The advisory lock every write transaction of a server database holds (any number the program owns).
static constexpr qint64 kWriteLock = 0x646f6d6f7261; // "domora"

static Engine g_engine = Engine::SQLite;

Engine engine()
{
    return g_engine;
}

void setEngine(Engine engine)
{
    g_engine = engine;
}

// The server's words for what SQLite does by itself, outside quoted literals: `like` ignores the
// case of Latin letters, and a text cast to a number gives the number it starts with.
static void rewriteForServer(QString &plain)
{
    static const QRegularExpression like(QStringLiteral("\\blike\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cast(
        QStringLiteral("\\bcast\\s*\\(\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s+as\\s+(integer|real)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    plain.replace(like, QStringLiteral("ilike"));
    plain.replace(cast, QStringLiteral("domora_\\2(\\1)"));
}

QString translate(const QString &sql)
{
    return translate(sql, g_engine);
}

QString translate(const QString &sql, Engine engine)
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
        if (engine == Engine::PostgreSQL)
            rewriteForServer(plain);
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
        } else if (c.isSurrogate() || c.isNull()) {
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

// The pattern of typed text, its wildcards escaped; `escaped` tells whether any were.
static QString likeBody(const QString &typed, Match how, bool *escaped)
{
    const QString text = clean(typed);
    QString body;
    body.reserve(text.size() + 2);
    *escaped = false;
    if (how == Match::Contains)
        body += QLatin1Char('%');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            continue; // a control character typed or pasted into a search box finds nothing anyway
        if (u == u'%' || u == u'_' || u == u'\\') {
            body += QLatin1Char('\\');
            *escaped = true;
        }
        body += c;
    }
    body += QLatin1Char('%');
    return body;
}

QString likePattern(const QString &typed, Match how)
{
    bool escaped = false;
    QString body = likeBody(typed, how, &escaped);
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString literal = QLatin1Char('\'') + body + QLatin1Char('\'');
    return escaped ? literal + likeEscape() : literal;
}

QString likeValue(const QString &typed, Match how)
{
    bool escaped = false;
    return likeBody(typed, how, &escaped);
}

QString likeEscape()
{
    return QStringLiteral(" escape '\\'");
}

QString nextNumber(const QString &table, const QString &column)
{
    return QStringLiteral("select MAX(%1)+1 MSEQ from %2").arg(column, table);
}

QStringList beginWrite(Engine engine)
{
    if (engine == Engine::PostgreSQL) {
        // One advisory lock of the whole database, taken at the start and freed by the commit or
        // the rollback: a MAX+1 drawn inside is the next number for every desk.
        return {QStringLiteral("BEGIN"), QStringLiteral("select pg_advisory_xact_lock(%1)").arg(kWriteLock)};
    }
    return {QStringLiteral("BEGIN IMMEDIATE")};
}

QString snapshotInto(const QString &file)
{
    return QStringLiteral("VACUUM INTO '%1'").arg(quoted(file));
}

QString declaration(const schema::Column &c, Engine engine)
{
    using schema::Type;
    if (engine == Engine::PostgreSQL) {
        // Texts sort and compare by their characters' numbers, as on SQLite, whatever the server's
        // language; no width is enforced (SQLite keeps whatever it is given, and widths are counted
        // in bytes of code page 949 by the inputs).
        switch (c.type) {
        case Type::Text:
        case Type::Memo:
            return QStringLiteral("TEXT COLLATE \"C\" DEFAULT ''");
        case Type::Date:
            return QStringLiteral("TEXT COLLATE \"C\"");
        case Type::Number:
            return QStringLiteral("DOUBLE PRECISION DEFAULT 0");
        case Type::Money:
        case Type::Integer:
            return QStringLiteral("BIGINT DEFAULT 0");
        case Type::Boolean:
            // 0 and 1, as the statements write them.
            return QStringLiteral("SMALLINT DEFAULT 0");
        }
        return QString();
    }
    switch (c.type) {
    case Type::Text:
        return QStringLiteral("VARCHAR(%1) DEFAULT ''").arg(c.width);
    case Type::Memo:
        return QStringLiteral("TEXT DEFAULT ''");
    case Type::Date:
        // ISO date text (yyyy-MM-dd), so that comparisons and sorting hold.
        return QStringLiteral("TEXT");
    case Type::Number:
        return QStringLiteral("REAL DEFAULT 0");
    case Type::Money:
    case Type::Integer:
        return QStringLiteral("INTEGER DEFAULT 0");
    case Type::Boolean:
        return QStringLiteral("BOOLEAN DEFAULT 0");
    }
    return QString();
}

QStringList setup(Engine engine)
{
    if (engine != Engine::PostgreSQL)
        return {};
    // SQLite's cast of a text: the number it starts with (after blanks), 0 when it starts with none.
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION domora_integer(v text) RETURNS bigint LANGUAGE sql IMMUTABLE AS "
                       "$$ select coalesce(trunc(substring(ltrim(v) from '^[+-]?[0-9]+(?:\\.[0-9]*)?')::numeric), "
                       "0)::bigint $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION domora_integer(v double precision) RETURNS bigint LANGUAGE sql "
                       "IMMUTABLE AS $$ select trunc(v)::bigint $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION domora_real(v text) RETURNS double precision LANGUAGE sql "
                       "IMMUTABLE AS $$ select coalesce(substring(ltrim(v) from "
                       "'^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?')::double precision, 0) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION domora_real(v double precision) RETURNS double precision "
                       "LANGUAGE sql IMMUTABLE AS $$ select v $$"),
    };
}

QString countTables(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("select count(*) from information_schema.tables where table_schema = current_schema() "
                              "and lower(table_name) = lower(?)");
    return QStringLiteral("select count(*) from sqlite_master where type = 'table' and lower(name) = lower(?)");
}

QString countIndexes(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return QStringLiteral(
            "select count(*) from pg_indexes where schemaname = current_schema() and lower(indexname) = lower(?)");
    return QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = lower(?)");
}

QString asReal(const QString &expression)
{
    if (g_engine == Engine::PostgreSQL)
        return QStringLiteral("domora_real(%1)").arg(expression);
    return QStringLiteral("cast(%1 as real)").arg(expression);
}

QString asInteger(const QString &expression)
{
    if (g_engine == Engine::PostgreSQL)
        return QStringLiteral("domora_integer(%1)").arg(expression);
    return QStringLiteral("cast(%1 as integer)").arg(expression);
}

QString containsText(const QString &haystack, const QString &needle)
{
    if (g_engine == Engine::PostgreSQL)
        return QStringLiteral("strpos(%1, %2) > 0").arg(haystack, needle);
    return QStringLiteral("instr(%1, %2) > 0").arg(haystack, needle);
}

QString highestText()
{
    return g_engine == Engine::PostgreSQL ? QStringLiteral("chr(1114111)") : QStringLiteral("char(1114111)");
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace dialect
