/*
 * Reads list_windows.json into ListWindowSpec records once per run and looks list windows up by
 * name. read() first takes the named combo lists and the shared sort tables, because readWindow
 * checks each filter's list and each window's sort table against them. After those it reads the
 * per-kind windows, the other lists and the optional list of every kind. A load failure leaves
 * every collection empty with the reason in listLoadError(), and listCatalogueError runs the same
 * reader over other text without touching the loaded catalogue.
 */
#include "catalogue/list_catalogue.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

const FilterSpec *ListWindowSpec::filter(const QString &type) const
{
    // When a window has several filters of the same type, the first one wins.
    for (const FilterSpec &f : filters)
        if (f.type == type)
            return &f;
    return nullptr;
}

namespace catalogue {

namespace {

// The loaded catalogue: the per-kind windows, the other lists, the list of every kind when the
// file has one, and the combo item lists by name.
struct Lists {
    QList<ListWindowSpec> windows, others;
    std::optional<ListWindowSpec> all;
    QHash<QString, QStringList> lists;
};

// Every filter type the statement knows how to write.
const QStringList &filterTypes()
{
    static const QStringList types = {
        QStringLiteral("city"),       QStringLiteral("district"),    QStringLiteral("town"),
        QStringLiteral("like"),       QStringLiteral("likeAll"),     QStringLiteral("lotOrVillage"),
        QStringLiteral("contains"),   QStringLiteral("range"),       QStringLiteral("textRange"),
        QStringLiteral("state"),      QStringLiteral("stateAlways"), QStringLiteral("stateEquals"),
        QStringLiteral("roomNum"),    QStringLiteral("leaseType"),   QStringLiteral("subType"),
        QStringLiteral("kindPrefix"), QStringLiteral("prefix"),      QStringLiteral("villaKind"),
        QStringLiteral("nameCombo"),  QStringLiteral("dateRange"),   QStringLiteral("person"),
    };
    return types;
}

// The fallback must be in `allowed` too. "type" falls back to an empty text that filterTypes
// lacks, so an absent type fails just as an unknown one does, while align, color and titleAlign
// list the empty text and may be left out.
QString oneOf(const Entry &e, const char *key, const QStringList &allowed, const QString &fallback)
{
    const QString v = e.text(key, fallback);
    if (!allowed.contains(v))
        e.fail(QStringLiteral("\"%1\" is \"%2\", not one of %3")
                   .arg(QLatin1String(key), v, allowed.join(QStringLiteral(", "))));
    return v;
}

FilterSpec readFilter(const Entry &o, const QHash<QString, QStringList> &lists)
{
    FilterSpec f;
    f.type = oneOf(o, "type", filterTypes(), QString());
    f.control = o.text("control");
    f.control2 = o.text("control2", {});
    f.column = o.text("column", {});
    f.label = o.text("label", {});
    f.list = o.text("list", {});
    // A list name must be a key of the file's "lists" object, which read() takes before any
    // window.
    if (!f.list.isEmpty() && !lists.contains(f.list))
        o.fail(QStringLiteral("the list \"%1\" is not among \"lists\"").arg(f.list));
    f.initial = o.text("initial", {});
    f.unit = o.text("unit", {});
    f.row = o.integer("row", 0);
    o.finish();
    return f;
}

ListColumnSpec readColumn(const Entry &o)
{
    ListColumnSpec col;
    col.field = o.text("field");
    col.title = o.text("title");
    col.width = o.integer("width", 64);
    col.align =
        oneOf(o, "align", {QString(), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, {});
    col.color = oneOf(o, "color", {QString(), QStringLiteral("highlight"), QStringLiteral("red")}, {});
    col.titleAlign = oneOf(o, "titleAlign", {QString(), QStringLiteral("center")}, {});
    o.finish();
    return col;
}

// A window's sort table: a shared table named in "sortTables" (with the window's own "sortChanges"
// laid over it), or a table of its own.
QHash<QString, QString> readSortTable(const Entry &w, const QHash<QString, QHash<QString, QString>> &shared)
{
    QHash<QString, QString> table;
    // value() marks the key read whatever it holds. An absent key gives an undefined value and
    // reaches the failing branch, so every window needs a sort table. The object branch reads the
    // value again through textMap to check each entry is text.
    const QJsonValue v = w.value("sortTable");
    if (v.isString()) {
        if (!shared.contains(v.toString()))
            w.fail(QStringLiteral("the sort table \"%1\" is not among \"sortTables\"").arg(v.toString()));
        table = shared.value(v.toString());
    } else if (v.isObject()) {
        table = w.textMap("sortTable");
    } else {
        w.fail(QStringLiteral("\"sortTable\" must name a shared table or be an object of texts"));
    }
    const QHash<QString, QString> changes = w.textMap("sortChanges");
    // Changes overwrite or add entries: a shared {A: x, B: y} with sortChanges {B: z, C: w} gives
    // {A: x, B: z, C: w}.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        table.insert(it.key(), it.value());
    return table;
}

ListWindowSpec readWindow(const Entry &w, const QHash<QString, QStringList> &lists,
                          const QHash<QString, QHash<QString, QString>> &sortTables)
{
    ListWindowSpec s;
    s.name = w.text("name");
    s.caption = w.text("caption");
    s.deal = w.text("deal", {});
    s.baseCondition = w.text("baseCondition", {});
    s.entryWindow = w.text("entryWindow", {});
    s.listPrint = w.text("listPrint", {});
    for (const Entry &f : w.entries("filters", "control"))
        s.filters << readFilter(f, lists);
    s.sortTable = readSortTable(w, sortTables);
    s.sortItems = w.texts("sortItems");
    // Sort items are checked only after the table and its changes are merged, so an item may rely
    // on an entry that sortChanges adds.
    for (const QString &item : s.sortItems)
        if (!s.sortTable.contains(item))
            w.fail(QStringLiteral("the sort item \"%1\" has no entry in the sort table").arg(item));
    for (const Entry &c : w.entries("columns", "field"))
        s.columns << readColumn(c);
    s.activeStatesSetting = w.flag("activeStatesSetting", false);
    s.usesSavedFlag = w.flag("usesSavedFlag", true);
    s.appendSetsIdSeq = w.flag("appendSetsIdSeq", false);
    s.sortBoxResetsAddress = w.flag("sortBoxResetsAddress", false);
    s.freeKeyControls = w.texts("freeKeyControls");
    s.numericControls = w.texts("numericControls");
    s.commandRows = w.textRows("commandRows");
    s.commandCaptions = w.textMap("commandCaptions");
    s.stateColors = w.textMap("stateColors");
    for (const auto &[kind, deals] : w.namedEntries("entryByKind")) {
        QHash<QString, QString> byDeal;
        // Every key of a kind's object is read as a deal, so its finish() always passes once the
        // loop ends. A deal whose value is not text fails in text().
        for (const QString &deal : deals.keys())
            byDeal.insert(deal, deals.text(deal.toUtf8().constData()));
        s.entryByKind.insert(kind, byDeal);
        deals.finish();
    }
    s.chooserKinds = w.textMap("chooserKinds");
    s.kindChooser = w.text("kindChooser", {});
    s.kindChangeWindow = w.text("kindChangeWindow", {});
    s.selectAll = w.flag("selectAll", false);
    s.gridPointSize = w.integer("gridPointSize", 0);
    s.match = w.text("match", {});
    // An empty match is allowed and stands for a list with filters.
    if (!s.match.isEmpty() && s.match != QLatin1String("listingsForRequest") &&
        s.match != QLatin1String("requestsForListing"))
        w.fail(QStringLiteral("\"match\" is \"%1\", not one of listingsForRequest, requestsForListing").arg(s.match));
    s.matchRefusedMessage = w.text("matchRefusedMessage", {});
    s.matchWindow = w.text("matchWindow", {});
    s.appendMessage = w.text("appendMessage", {});
    // The due block is optional, but when present its column and days are required and any unknown
    // key in it fails.
    if (w.has("due")) {
        const Entry due = w.object("due");
        s.dueColumn = due.text("column");
        s.dueOption = due.text("option", {});
        s.dueDays = due.integer("days");
        s.dueNotice = due.text("notice", {});
        due.finish();
    }
    w.finish();
    return s;
}

Lists read(const Entry &root)
{
    Lists c;
    const Entry lists = root.object("lists");
    // Keys come back as QString and are passed back as UTF-8, so keys outside ASCII are read as
    // they stand.
    for (const QString &name : lists.keys())
        c.lists.insert(name, lists.texts(name.toUtf8().constData()));
    lists.finish();
    QHash<QString, QHash<QString, QString>> sortTables;
    const Entry shared = root.object("sortTables");
    for (const QString &name : shared.keys())
        sortTables.insert(name, shared.textMap(name.toUtf8().constData()));
    shared.finish();
    for (const Entry &w : root.entries("windows"))
        c.windows << readWindow(w, c.lists, sortTables);
    // Like "windows", "otherLists" may be absent and then adds nothing. The allListings object
    // below is optional too, and without it allListingsWindow() gives nullptr.
    for (const Entry &w : root.entries("otherLists"))
        c.others << readWindow(w, c.lists, sortTables);
    // The list of every kind is kept apart from the per-kind windows.
    if (root.has("allListings"))
        c.all = readWindow(root.object("allListings"), c.lists, sortTables);
    return c;
}

const auto &loaded()
{
    return loadedOnce<read>("list_windows.json");
}

const Lists &instance()
{
    return loaded().value;
}

} // namespace

const QList<ListWindowSpec> &listWindows()
{
    return instance().windows;
}

const QList<ListWindowSpec> &otherListWindows()
{
    return instance().others;
}

const ListWindowSpec *listWindow(const QString &name)
{
    // Per-kind windows are searched before the other lists, so a name found in both gives the
    // per-kind window; the list of every kind is tried last.
    if (const ListWindowSpec *s = findByName({&instance().windows, &instance().others}, name))
        return s;
    const ListWindowSpec *all = allListingsWindow();
    return all && all->name == name ? all : nullptr;
}

const ListWindowSpec *allListingsWindow()
{
    const auto &all = instance().all;
    return all ? &*all : nullptr;
}

QStringList filterList(const QString &name)
{
    return instance().lists.value(name);
}

QString listLoadError()
{
    return loaded().error;
}

QString listCatalogueError(const QByteArray &json)
{
    return errorIn<read>(json, QStringLiteral("list_windows.json"));
}

} // namespace catalogue
