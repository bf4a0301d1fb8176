#include "catalogue/request_kinds.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>

namespace catalogue {

namespace {

struct Table {
    requestmatch::KindTable kinds;
    QString error;
};

const Table &instance()
{
    static const Table t = [] {
        Table out;
        const QJsonObject root = readResource(QStringLiteral("request_match.json"), &out.error);
        const QJsonObject byType = root.value(QStringLiteral("kindsByType")).toObject();
        for (auto it = byType.begin(); it != byType.end(); ++it) {
            QStringList kinds;
            for (const QJsonValue &v : it.value().toArray())
                kinds << v.toString();
            if (kinds.isEmpty() && out.error.isEmpty())
                out.error = QStringLiteral("request_match.json: %1 names no kind").arg(it.key());
            out.kinds.insert(it.key(), kinds);
        }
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
    return requestmatch::Rule{requestKinds(), requestmatch::officeTolerance()};
}

QString requestKindsError()
{
    return instance().error;
}

} // namespace catalogue
