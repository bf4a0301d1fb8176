/*
 * Builds what a match list reads, leaning on the request-matching module. The direction comes from
 * the window spec's match key. anyFits counts the fitting rows through a query it opens and
 * closes, and statement picks the fitting or a near statement. summary gives the row's criteria,
 * plus a note when only near rows show.
 */
#include "browse/match_list.h"

#include "catalogue/request_kinds.h"
#include "data/data_module.h"
#include "data/request_match.h"
#include "data/sql_query.h"

namespace matchlist {

namespace {

// Any match value other than "requestsForListing", empty included, reads as listings for a
// request.
requestmatch::Direction directionOf(const ListWindowSpec &spec)
{
    return spec.match == QLatin1String("requestsForListing") ? requestmatch::Direction::RequestsForListing
                                                             : requestmatch::Direction::ListingsForRequest;
}

} // namespace

bool anyFits(const ListWindowSpec &spec, qint64 id)
{
    // The fitting statement is wrapped in a count, so a single row comes back.
    SqlQuery q(
        QStringLiteral("matchCount"),
        QStringLiteral("select count(*) cnt from (%1) t")
            .arg(requestmatch::statement(directionOf(spec), id, catalogue::requestRule(), QStringLiteral("m.Id_seq"))));
    q.open();
    const bool any = q.fieldByName(QStringLiteral("cnt")).asInteger() > 0;
    q.close();
    return any;
}

QString statement(const ListWindowSpec &spec, qint64 id, Rows rows, const QString &columns)
{
    const requestmatch::Rule rule = catalogue::requestRule();
    // Fitting breaks out to the plain statement after the switch; the two near cases differ only
    // in how far they reach.
    switch (rows) {
    case Rows::Fitting:
        break;
    case Rows::NearInCity:
        return requestmatch::nearStatement(directionOf(spec), id, rule, columns, requestmatch::Reach::RequestCity);
    case Rows::NearAnywhere:
        return requestmatch::nearStatement(directionOf(spec), id, rule, columns, requestmatch::Reach::AnyCity);
    }
    return requestmatch::statement(directionOf(spec), id, rule, columns);
}

QString summary(const ListWindowSpec &spec, qint64 id, Rows rows)
{
    const mamulRecord row = dataModule()->ReadListing(id);
    QString line = requestmatch::criteria(row, catalogue::requestRule());
    if (rows != Rows::Fitting) {
        const bool forRequest = directionOf(spec) == requestmatch::Direction::ListingsForRequest;
        line += forRequest ? QStringLiteral("\n맞는 매물이 없어, 가까운 매물을 맞지 않는 점과 함께 보여 드립니다.")
                           : QStringLiteral("\n맞는 의뢰가 없어, 가까운 의뢰를 맞지 않는 점과 함께 보여 드립니다.");
    }
    return line;
}

} // namespace matchlist
