/*
 * Reads customer_lists.json into customer list specs and checks them against the customer table.
 * read walks every list, taking its search boxes, relations, extra-field and sort choices, an
 * optional name column and its grid columns. storedColumn checks names against cust_table's
 * columns, case ignored, and firstOf checks a default caption against its choices. customerLists,
 * customerList and customerListError share the result loadedOnce gives, while
 * customerListCatalogueError runs the same reader over text it is handed.
 */
#include "catalogue/customer_list_catalogue.h"

#include "catalogue/json_resource.h"
#include "data/schema.h"

#include <algorithm>

namespace catalogue {

namespace {

// A column the customer table does not have would break every search of the list.
QString storedColumn(const Entry &e, const char *key)
{
    const QString column = e.text(key);
    if (!schema::columnNames(QStringLiteral("cust_table")).contains(column, Qt::CaseInsensitive))
        e.fail(QStringLiteral("cust_table has no column \"%1\"").arg(column));
    return column;
}

// `stored` says whether `column` names a cust_table column (extra fields) or free text such as a
// sort order, which goes unchecked.
QList<CustomerChoiceSpec> choices(const Entry &list, const char *key, const char *column, bool stored)
{
    QList<CustomerChoiceSpec> out;
    for (const Entry &e : list.entries(key, "caption")) {
        out << CustomerChoiceSpec{e.text("caption"), stored ? storedColumn(e, column) : e.text(column)};
        e.finish();
    }
    return out;
}

QString firstOf(const Entry &list, const char *key, const QList<CustomerChoiceSpec> &among)
{
    // An absent or empty default is taken as no default; a caption equal to none of the choices,
    // compared exactly and with case, fails.
    const QString first = list.text(key, QString());
    if (!first.isEmpty() &&
        std::none_of(among.begin(), among.end(), [&](const CustomerChoiceSpec &c) { return c.caption == first; }))
        list.fail(QStringLiteral("%1 \"%2\" is none of the choices").arg(QString::fromLatin1(key), first));
    return first;
}

QList<CustomerListSpec> read(const Entry &root)
{
    QList<CustomerListSpec> lists;
    for (const Entry &l : root.entries("lists")) {
        CustomerListSpec s;
        s.name = l.text("name");
        s.caption = l.text("caption");
        for (const Entry &e : l.entries("searches", "control")) {
            CustomerSearchSpec search{e.text("control"), e.text("label"), storedColumn(e, "column")};
            search.relationBox = e.choice("choices", {{"relations", true}}, false);
            e.finish();
            s.searches << search;
        }
        s.relations = l.texts("relations");
        s.extraFields = choices(l, "extraFields", "column", true);
        s.firstExtra = firstOf(l, "firstExtra", s.extraFields);
        s.sorts = choices(l, "sorts", "order", false);
        s.firstSort = firstOf(l, "firstSort", s.sorts);
        if (l.has("nameColumn"))
            s.nameColumn = storedColumn(l, "nameColumn");
        for (const Entry &e : l.entries("columns", "field")) {
            s.columns << CustomerColumnSpec{storedColumn(e, "field"), e.text("title"), e.integer("width", 0)};
            e.finish();
        }
        if (s.columns.isEmpty())
            l.fail(QStringLiteral("a list needs columns"));
        l.finish();
        lists << s;
    }
    return lists;
}

const auto &loaded()
{
    return loadedOnce<read>("customer_lists.json");
}

} // namespace

const QList<CustomerListSpec> &customerLists()
{
    return loaded().value;
}

const CustomerListSpec &customerList(const QString &name)
{
    // An unknown name yields this one shared, default-built spec rather than null, so callers
    // always get a reference.
    static const CustomerListSpec none;
    const CustomerListSpec *s = findByName(customerLists(), name);
    return s ? *s : none;
}

QString customerListError()
{
    return loaded().error;
}

QString customerListCatalogueError(const QByteArray &json)
{
    return errorIn<read>(json, QStringLiteral("customer_lists.json"));
}

} // namespace catalogue
