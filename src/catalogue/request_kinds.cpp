#include "catalogue/request_kinds.h"

#include "catalogue/json_resource.h"
#include "catalogue/office_option_catalogue.h"

namespace catalogue {

namespace {

struct Table {
    requestmatch::KindTable kinds;
    QString error;
};

requestmatch::KindTable read(const Entry &root)
{
    requestmatch::KindTable kinds;
    const Entry byType = root.object("kindsByType");
    for (const QString &type : byType.keys()) {
        const QStringList names = byType.texts(type.toUtf8().constData());
        if (names.isEmpty())
            byType.fail(QStringLiteral("%1 names no kind").arg(type));
        kinds.insert(type, names);
    }
    byType.finish();
    return kinds;
}

const Table &instance()
{
    static const Table t = [] {
        Table out;
        out.error = load(QStringLiteral("request_match.json"), out.kinds, read);
        return out;
    }();
    return t;
}

} // namespace

const requestmatch::KindTable &requestKinds()
{
    return instance().kinds;
}

requestmatch::Rule requestRule()
{
    return requestmatch::Rule{requestKinds(), optionNumber(QStringLiteral("requests/tolerancePercent"))};
}

QString requestKindsError()
{
    return instance().error;
}

} // namespace catalogue
