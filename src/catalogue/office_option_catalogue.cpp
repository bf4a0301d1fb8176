/*
 * Reads the option specs from office_options.json into OfficeOptionSpec records, checking each
 * entry, and answers lookups by key and the office's current values against them. read does the
 * parsing; loaded() goes through loadedOnce, whose value and error back officeOptions and
 * officeOptionsLoadError. The three option readers find the spec by key and pass its default to
 * the matching officeoptions call, so a key with no spec falls back to an empty text, 0 or false.
 */
#include "catalogue/office_option_catalogue.h"

#include "catalogue/json_resource.h"
#include "data/office_options.h"

#include <algorithm>

namespace catalogue {

namespace {

QList<OfficeOptionSpec> read(const Entry &root)
{
    QList<OfficeOptionSpec> out;
    // Every entry needs a caption, a type and a default; only the note may be left out. Keys must
    // be unique, so each one is compared with every key read before it.
    for (const Entry &o : root.entries("options", "key")) {
        OfficeOptionSpec s;
        s.key = o.text("key");
        s.caption = o.text("caption");
        s.note = o.text("note", {});
        s.type = o.choice<OfficeOptionSpec::Type>("type", {{"number", OfficeOptionSpec::Type::Number},
                                                           {"flag", OfficeOptionSpec::Type::Flag},
                                                           {"text", OfficeOptionSpec::Type::Text},
                                                           {"folder", OfficeOptionSpec::Type::Folder}});
        s.defaultValue = o.text("default");
        if (s.type == OfficeOptionSpec::Type::Number) {
            s.min = o.integer("min");
            s.max = o.integer("max");
            bool ok = false;
            const int d = s.defaultValue.toInt(&ok);
            // The range is inclusive: with min 1 and max 30, "30" passes, while "31" or "2.5"
            // fails.
            if (!ok || d < s.min || d > s.max)
                o.fail(QStringLiteral("the default must be a whole number from min to max"));
        }
        if (s.type == OfficeOptionSpec::Type::Flag && s.defaultValue != QLatin1String("0") &&
            s.defaultValue != QLatin1String("1"))
            o.fail(QStringLiteral("the default of a flag is \"0\" or \"1\""));
        if (std::any_of(out.cbegin(), out.cend(), [&](const OfficeOptionSpec &x) { return x.key == s.key; }))
            o.fail(QStringLiteral("a second option of this key"));
        o.finish();
        out << s;
    }
    return out;
}

const auto &loaded()
{
    return loadedOnce<read>("office_options.json");
}

} // namespace

const QList<OfficeOptionSpec> &officeOptions()
{
    return loaded().value;
}

const OfficeOptionSpec *officeOption(const QString &key)
{
    for (const OfficeOptionSpec &s : officeOptions())
        if (s.key == key)
            return &s;
    return nullptr;
}

QString officeOptionsLoadError()
{
    return loaded().error;
}

QString optionText(const QString &key)
{
    const OfficeOptionSpec *s = officeOption(key);
    return officeoptions::value(key, s ? s->defaultValue : QString());
}

int optionNumber(const QString &key)
{
    const OfficeOptionSpec *s = officeOption(key);
    const int fallback = s ? s->defaultValue.toInt() : 0;
    const int v = officeoptions::intValue(key, fallback);
    // A stored value outside the spec's range gives the default instead: with range 1..30, a
    // stored 45 returns the default. Without a spec there is no range to check, so v stands.
    return s && (v < s->min || v > s->max) ? fallback : v;
}

bool optionFlag(const QString &key)
{
    const OfficeOptionSpec *s = officeOption(key);
    return officeoptions::boolValue(key, s && s->defaultValue == QLatin1String("1"));
}

} // namespace catalogue
