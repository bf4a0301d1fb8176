/*
 * Reads the catalogue JSON files compiled into the resources and wraps their objects in Entry
 * values whose getters check each value's shape as they read it. readFile or readJson gives the
 * top-level Entry, and object, entries and namedEntries give nested ones whose path extends the
 * parent's. Each getter records its key in m_read, and finish() then throws for any key that no
 * getter touched. Every failure is a thrown CatalogueError.
 */
#include "catalogue/json_resource.h"

#include <QFile>
#include <QJsonDocument>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the resource registration sits here at
// file scope and resourceText calls it before each open.
static void initCatalogueResources()
{
    Q_INIT_RESOURCE(catalogue);
}

namespace catalogue {

// File "kinds.json", entry "kinds[2] (APT)" and message "bad" give "kinds.json: kinds[2] (APT):
// bad"; an empty entry drops its part, giving "kinds.json: bad".
QString CatalogueError::text() const
{
    QString where = file;
    if (!entry.isEmpty())
        where += QStringLiteral(": ") + entry;
    return where + QStringLiteral(": ") + message;
}

Entry::Entry(QJsonObject object, QString file, QString where)
    : m_object(std::move(object)), m_file(std::move(file)), m_where(std::move(where))
{
}

void Entry::fail(const QString &message) const
{
    throw CatalogueError{m_file, m_where, message};
}

bool Entry::has(const char *key) const
{
    return m_object.contains(QString::fromUtf8(key));
}

QJsonValue Entry::value(const char *key) const
{
    // The key is recorded before the lookup, so it counts as read for finish() even when it is
    // absent or its value is later refused.
    m_read.insert(QString::fromUtf8(key));
    return m_object.value(QString::fromUtf8(key));
}

QJsonValue Entry::need(const char *key) const
{
    // Every required getter goes through here, so a missing key is refused before any shape check,
    // and a present one is marked read by value().
    if (!has(key))
        fail(QStringLiteral("missing key \"%1\"").arg(QString::fromUtf8(key)));
    return value(key);
}

static QString shapeError(const char *key, const char *shape)
{
    return QStringLiteral("\"%1\" must be %2").arg(QString::fromUtf8(key), QLatin1String(shape));
}

QString Entry::text(const char *key) const
{
    const QJsonValue v = need(key);
    if (!v.isString())
        fail(shapeError(key, "text"));
    return v.toString();
}

QString Entry::text(const char *key, const QString &fallback) const
{
    // The comma expression calls value() only to mark the key and then yields the fallback. A
    // present key still goes through the required getter, so a value of the wrong shape fails
    // instead of falling back; integer and number work the same way.
    return has(key) ? text(key) : (value(key), fallback);
}

int Entry::integer(const char *key) const
{
    const double d = number(key);
    // A number with a fraction fails the round trip: 2.5 truncates to 2, and 2.0 differs from 2.5,
    // so "a whole number" is thrown, while 3.0 passes and gives 3.
    if (d != double(int(d)))
        fail(shapeError(key, "a whole number"));
    return int(d);
}

int Entry::integer(const char *key, int fallback) const
{
    return has(key) ? integer(key) : (value(key), fallback);
}

double Entry::number(const char *key) const
{
    const QJsonValue v = need(key);
    if (!v.isDouble())
        fail(shapeError(key, "a number"));
    return v.toDouble();
}

double Entry::number(const char *key, double fallback) const
{
    return has(key) ? number(key) : (value(key), fallback);
}

bool Entry::flag(const char *key, bool fallback) const
{
    // An absent flag gives the fallback, but a present one must be a JSON boolean, so the text
    // "true" is refused.
    if (!has(key)) {
        value(key);
        return fallback;
    }
    const QJsonValue v = value(key);
    if (!v.isBool())
        fail(shapeError(key, "true or false"));
    return v.toBool();
}

static QStringList textsOf(const Entry &e, const char *key, const QJsonValue &v)
{
    // A value that is not an array and any element that is not a string fail with the same
    // message, which names the key but not the element's position.
    if (!v.isArray())
        e.fail(shapeError(key, "a list of texts"));
    QStringList out;
    for (const QJsonValue &x : v.toArray()) {
        if (!x.isString())
            e.fail(shapeError(key, "a list of texts"));
        out << x.toString();
    }
    return out;
}

QStringList Entry::texts(const char *key) const
{
    if (!has(key)) {
        value(key);
        return {};
    }
    return textsOf(*this, key, value(key));
}

QList<QStringList> Entry::textRows(const char *key) const
{
    QList<QStringList> rows;
    if (!has(key)) {
        value(key);
        return rows;
    }
    const QJsonValue v = value(key);
    if (!v.isArray())
        fail(shapeError(key, "a list of lists of texts"));
    for (const QJsonValue &row : v.toArray())
        rows << textsOf(*this, key, row);
    return rows;
}

QHash<QString, QString> Entry::textMap(const char *key) const
{
    QHash<QString, QString> out;
    if (!has(key)) {
        value(key);
        return out;
    }
    const QJsonValue v = value(key);
    if (!v.isObject())
        fail(shapeError(key, "an object of texts"));
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString())
            fail(QStringLiteral("\"%1\" › \"%2\" must be text").arg(QString::fromUtf8(key), it.key()));
        out.insert(it.key(), it.value().toString());
    }
    return out;
}

Entry Entry::object(const char *key) const
{
    const QJsonValue v = need(key);
    if (!v.isObject())
        fail(shapeError(key, "an object"));
    // The child's path is the parent's path, " › " and the key, or just the key at the top level:
    // "due" under "windows[3] (X)" becomes "windows[3] (X) › due".
    return Entry(v.toObject(), m_file,
                 m_where.isEmpty() ? QString::fromUtf8(key) : m_where + QStringLiteral(" › ") + QString::fromUtf8(key));
}

QList<Entry> Entry::entries(const char *key, const char *nameKey) const
{
    QList<Entry> out;
    if (!has(key)) {
        value(key);
        return out;
    }
    const QJsonValue v = value(key);
    if (!v.isArray())
        fail(shapeError(key, "a list of objects"));
    const QJsonArray items = v.toArray();
    const QString prefix = m_where.isEmpty() ? QString() : m_where + QStringLiteral(" › ");
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject())
            fail(QStringLiteral("\"%1\"[%2] must be an object").arg(QString::fromUtf8(key)).arg(i));
        const QJsonObject o = items.at(i).toObject();
        // Each element is named by its index, plus the value of nameKey when that is a non-empty
        // text, as in "columns[0] (price)". The name is read from the raw object and is not marked
        // here, so the element's own reader must read it before finish() can pass.
        QString where = prefix + QStringLiteral("%1[%2]").arg(QString::fromUtf8(key)).arg(i);
        const QString name = o.value(QString::fromUtf8(nameKey)).toString();
        if (!name.isEmpty())
            where += QStringLiteral(" (%1)").arg(name);
        out.append(Entry(o, m_file, where));
    }
    return out;
}

QList<std::pair<QString, Entry>> Entry::namedEntries(const char *key) const
{
    QList<std::pair<QString, Entry>> out;
    if (!has(key)) {
        value(key);
        return out;
    }
    const QJsonValue v = value(key);
    if (!v.isObject())
        fail(shapeError(key, "an object of objects"));
    const QJsonObject o = v.toObject();
    const QString prefix = m_where.isEmpty() ? QString() : m_where + QStringLiteral(" › ");
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isObject())
            fail(QStringLiteral("\"%1\" › \"%2\" must be an object").arg(QString::fromUtf8(key), it.key()));
        out.append({it.key(), Entry(it.value().toObject(), m_file,
                                    prefix + QStringLiteral("%1 › %2").arg(QString::fromUtf8(key), it.key()))});
    }
    return out;
}

QString Entry::choiceFailure(const char *key, const QString &got, const QStringList &names) const
{
    return QStringLiteral("\"%1\" is \"%2\", not one of %3")
        .arg(QString::fromUtf8(key), got, names.join(QStringLiteral(", ")));
}

void Entry::finish() const
{
    // Keys are checked in the object's own order, and the first unread one is thrown. A nested
    // Entry keeps its own m_read, so the parent's finish() does not check the nested object's
    // keys.
    for (auto it = m_object.begin(); it != m_object.end(); ++it)
        if (!m_read.contains(it.key()))
            fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
}

QByteArray resourceText(const QString &file, QString *error)
{
    initCatalogueResources();
    QFile f(QStringLiteral(":/catalogue/") + file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = CatalogueError{file, {}, QStringLiteral("the file is missing")}.text();
        return {};
    }
    return f.readAll();
}

Entry readFile(const QString &file)
{
    QString missing;
    const QByteArray text = resourceText(file, &missing);
    // The missing case is recognised by the error text, not by empty content. A file that exists
    // but is empty goes on to readJson and fails there as a parse error.
    if (!missing.isEmpty())
        throw CatalogueError{file, {}, QStringLiteral("the file is missing")};
    return readJson(text, file);
}

Entry readJson(const QByteArray &json, const QString &file)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        throw CatalogueError{file, {}, QStringLiteral("%1 at offset %2").arg(err.errorString()).arg(err.offset)};
    // A document whose top level is an array is refused here. The Entry it returns has an empty
    // path, so messages about its own keys name only the file.
    if (!doc.isObject())
        throw CatalogueError{file, {}, QStringLiteral("the file must hold one object")};
    return Entry(doc.object(), file, {});
}

} // namespace catalogue
