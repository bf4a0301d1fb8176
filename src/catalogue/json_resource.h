#pragma once
// Reading the catalogue files compiled into the program. Every file is read strictly: a key the
// reader does not know, a required key that is missing or a value of the wrong shape stops the
// reading with a message naming the file and the entry, so a misspelt key cannot quietly do nothing.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace catalogue {

// What is wrong in a catalogue file, and where.
struct CatalogueError {
    QString file, entry, message;
    // "list_windows.json: windows[3] (TfmAPTList): unknown key "colums""
    QString text() const;
};

// One JSON object of a catalogue file. Each read marks its key as known; finish() then refuses
// every key nobody read.
class Entry {
public:
    Entry(QJsonObject object, QString file, QString where);

    const QString &file() const { return m_file; }
    const QString &where() const { return m_where; }
    bool has(const char *key) const;
    QStringList keys() const { return m_object.keys(); }

    QString text(const char *key) const; // required
    QString text(const char *key, const QString &fallback) const;
    int integer(const char *key) const;
    int integer(const char *key, int fallback) const;
    double number(const char *key) const;
    double number(const char *key, double fallback) const;
    bool flag(const char *key, bool fallback) const;
    QStringList texts(const char *key) const;               // optional: empty when absent
    QList<QStringList> textRows(const char *key) const;     // optional array of arrays of texts
    QHash<QString, QString> textMap(const char *key) const; // optional object of texts
    Entry object(const char *key) const;                    // required
    // The objects of an array (optional: empty when absent); each is named by `nameKey`'s value in
    // messages when it has one.
    QList<Entry> entries(const char *key, const char *nameKey = "name") const;
    // The objects of an object, by their keys (optional).
    QList<std::pair<QString, Entry>> namedEntries(const char *key) const;
    // A text that must be one of `choices` (required, or `fallback` when absent).
    template <class E> E choice(const char *key, std::initializer_list<std::pair<const char *, E>> choices) const;
    template <class E>
    E choice(const char *key, std::initializer_list<std::pair<const char *, E>> choices, E fallback) const;
    // The raw value, for shapes of the reader's own; marks the key known.
    QJsonValue value(const char *key) const;

    // Throws for the first key nobody read.
    void finish() const;
    [[noreturn]] void fail(const QString &message) const;

private:
    QJsonValue need(const char *key) const;
    QString choiceFailure(const char *key, const QString &got, const QStringList &names) const;
    QJsonObject m_object;
    QString m_file, m_where;
    mutable QSet<QString> m_read;
};

// The top-level object of ":/catalogue/<file>"; throws CatalogueError when the file is missing or
// is not JSON.
Entry readFile(const QString &file);
// The text of ":/catalogue/<file>"; empty, with `error` set, when it is missing.
QByteArray resourceText(const QString &file, QString *error);
// The same for JSON text read elsewhere; `file` names it in messages.
Entry readJson(const QByteArray &json, const QString &file);

// Runs a reader over a file and keeps its result or its error, for the loaders that keep their
// catalogue for the run and report an error through a text.
template <class Result, class Read> QString load(const QString &file, Result &out, Read &&read)
{
    try {
        Entry top = readFile(file);
        out = read(top);
        top.finish();
        return {};
    } catch (const CatalogueError &e) {
        out = Result{};
        return e.text();
    }
}

// What a catalogue file gave: its value, or why it has none.
template <class Result> struct Loaded {
    Result value;
    QString error;
};

// Reads `file` with `Read` on first use; every later call gives what that read gave.
template <auto Read> const auto &loadedOnce(const char *file)
{
    using Result = std::remove_cvref_t<decltype(Read(std::declval<const Entry &>()))>;
    static const Loaded<Result> loaded = [file] {
        Loaded<Result> out;
        out.error = load(QString::fromLatin1(file), out.value, Read);
        return out;
    }();
    return loaded;
}

// What `Read` finds wrong in `json` read as the catalogue file `file` (empty when nothing is).
template <auto Read> QString errorIn(const QByteArray &json, const QString &file)
{
    try {
        const Entry root = readJson(json, file);
        Read(root);
        root.finish();
    } catch (const CatalogueError &e) {
        return e.text();
    }
    return {};
}

template <class Spec> const Spec *findByName(const QList<Spec> &all, const QString &name)
{
    for (const Spec &s : all)
        if (s.name == name)
            return &s;
    return nullptr;
}

// The first entry of that name in the lists, in their order.
template <class Spec> const Spec *findByName(std::initializer_list<const QList<Spec> *> lists, const QString &name)
{
    for (const QList<Spec> *list : lists)
        if (const Spec *s = findByName(*list, name))
            return s;
    return nullptr;
}

template <class E>
E Entry::choice(const char *key, std::initializer_list<std::pair<const char *, E>> choices, E fallback) const
{
    if (!has(key)) {
        m_read.insert(QString::fromUtf8(key));
        return fallback;
    }
    return choice(key, choices);
}

template <class E> E Entry::choice(const char *key, std::initializer_list<std::pair<const char *, E>> choices) const
{
    const QString got = text(key);
    QStringList names;
    for (const auto &[name, value] : choices) {
        if (got == QLatin1String(name))
            return value;
        names << QLatin1String(name);
    }
    fail(choiceFailure(key, got, names));
}

} // namespace catalogue
