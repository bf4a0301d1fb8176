/*
 * Loads request_match.json into a static Table the first time instance() runs, keeping the rule it
 * read and any load error. It then serves the kind table, that error, and a fresh rule on each
 * call with the office's tolerance filled in. read maps each type in kindsByType to its kinds and
 * takes the land and building kind lists, failing on a type with no kinds or on a kind found in
 * both lists.
 */
#include "catalogue/request_kinds.h"

#include "catalogue/json_resource.h"
#include "catalogue/office_option_catalogue.h"

namespace catalogue {

namespace {

struct Table {
    requestmatch::Rule rule; // without the office's tolerance
    QString error;
};

requestmatch::Rule read(const Entry &root)
{
    requestmatch::Rule rule;
    const Entry byType = root.object("kindsByType");
    for (const QString &type : byType.keys()) {
        const QStringList names = byType.texts(type.toUtf8().constData());
        if (names.isEmpty())
            byType.fail(QStringLiteral("%1 names no kind").arg(type));
        rule.kinds.insert(type, names);
    }
    byType.finish();
    // The kinds that go by their land, and by their building's floor area.
    rule.landKinds = root.texts("landKinds");
    rule.buildingKinds = root.texts("buildingKinds");
    for (const QString &k : std::as_const(rule.landKinds))
        if (rule.buildingKinds.contains(k))
            root.fail(QStringLiteral("%1 is both a land kind and a building kind").arg(k));
    return rule;
}

const Table &instance()
{
    static const Table t = [] {
        Table out;
        out.error = load(QStringLiteral("request_match.json"), out.rule, read);
        return out;
    }();
    return t;
}

} // namespace

const requestmatch::KindTable &requestKinds()
{
    return instance().rule.kinds;
}

requestmatch::Rule requestRule()
{
    // The rule is copied on each call, so the cached rule stays untouched and the tolerance is
    // read from the options as they stand now.
    requestmatch::Rule rule = instance().rule;
    rule.tolerancePercent = optionNumber(QStringLiteral("requests/tolerancePercent"));
    return rule;
}

QString requestKindsError()
{
    return instance().error;
}

} // namespace catalogue
