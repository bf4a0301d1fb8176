/*
 * Reads entry_windows.json into the entry window catalogue. read first takes the named value lists
 * and the owner and tenant column sets. Then come the models, which must include sale and lease,
 * and the match windows keyed by model. Last, every entry of "windows" and "otherWindows" goes
 * through readWindow. It copies its model's inputs and keyboard lists and applies the window's
 * lacks, relabels and adds. Column names are checked against mamul_table with case ignored, and
 * window names must differ across both arrays. The public lookups all read the one Catalogue that
 * loadedOnce returns.
 */
#include "catalogue/entry_catalogue.h"

#include "catalogue/json_resource.h"
#include "data/schema.h"

#include <QJsonArray>
#include <QSet>
#include <QSize>
#include <algorithm>

// Returns the first input whose column matches, case ignored; the pointer points into `inputs`, so
// it stays valid only as long as the spec does.
const InputSpec *EntryWindowSpec::input(const QString &column) const
{
    for (const InputSpec &i : inputs)
        if (i.column.compare(column, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

namespace catalogue {

namespace {

// Everything read holds: the one value behind instance() that the lookups below read.
struct Catalogue {
    QList<EntryWindowSpec> windows, others;
    QHash<QString, ValueList> lists;
    PartySpec owner, tenant;
};

PartySpec readParty(const Entry &o)
{
    PartySpec p;
    p.group = o.text("group");
    p.columns = o.texts("columns");
    // Exactly four columns are required, in the order name, home phone, office phone, mobile
    // phone.
    if (p.columns.size() != 4)
        o.fail(QStringLiteral("\"columns\" must name the name, home, office and mobile phone columns"));
    for (const QString &c : std::as_const(p.columns))
        if (!schema::columnNames(QStringLiteral("mamul_table")).contains(c, Qt::CaseInsensitive))
            o.fail(QStringLiteral("no column \"%1\" in the listings").arg(c));
    o.finish();
    return p;
}

// The list window of the rows that fit a record of a model, and its button.
struct MatchWindow {
    QString window, caption, unsavedMessage;
};

// What a model hands every window built on it: group captions, the inputs in order, and the column
// lists for keyboard behaviour and own rows.
struct Model {
    QHash<QString, QString> groupCaptions;
    QList<InputSpec> inputs;
    QStringList enterStays, arrowsStay, numericCombos, ownRows;
};

const QStringList &inputKinds()
{
    static const QStringList kinds = {QStringLiteral("combo"),  QStringLiteral("list"), QStringLiteral("edit"),
                                      QStringLiteral("amount"), QStringLiteral("area"), QStringLiteral("number"),
                                      QStringLiteral("date"),   QStringLiteral("memo"), QStringLiteral("check")};
    return kinds;
}

// The fallback is checked against `allowed` too, so an empty fallback passes only when the list
// holds an empty string, as the deal list does.
QString oneOf(const Entry &e, const char *key, const QStringList &allowed, const QString &fallback)
{
    const QString v = e.text(key, fallback);
    if (!allowed.contains(v))
        e.fail(QStringLiteral("\"%1\" is \"%2\", not one of %3")
                   .arg(QLatin1String(key), v, allowed.join(QStringLiteral(", "))));
    return v;
}

void requireColumn(const Entry &e, const QString &column)
{
    // An empty column passes, which lets the masking check box, stored in no column, be read.
    if (!column.isEmpty() && !schema::columnNames(QStringLiteral("mamul_table")).contains(column, Qt::CaseInsensitive))
        e.fail(QStringLiteral("mamul_table has no column \"%1\"").arg(column));
}

void requireList(const Entry &e, const QString &list, const QHash<QString, ValueList> &lists)
{
    if (!list.isEmpty() && !lists.contains(list))
        e.fail(QStringLiteral("the value list \"%1\" is not among \"lists\"").arg(list));
}

InputSpec readInput(const Entry &o, const QHash<QString, ValueList> &lists)
{
    InputSpec i;
    i.column = o.text("column");
    requireColumn(o, i.column);
    i.control = o.text("control", i.column);
    i.caption = o.text("caption", {});
    i.group = o.text("group");
    i.kind = oneOf(o, "kind", inputKinds(), QStringLiteral("edit"));
    i.unit = o.text("unit", {});
    i.list = o.text("list", {});
    requireList(o, i.list, lists);
    i.after = o.text("after", {});
    i.head = o.text("head", {});
    i.zeroShows = o.text("zeroShows", {});
    if (!i.zeroShows.isEmpty())
        requireColumn(o, i.zeroShows);
    i.isPrivate = o.flag("private", false);
    // 0 means the column's own limit; a negative value fails.
    i.maxBytes = o.integer("maxBytes", 0);
    if (i.maxBytes < 0)
        o.fail(QStringLiteral("\"maxBytes\" must be a positive number of bytes"));
    o.finish();
    return i;
}

// Gives the position of the input for `column`, case ignored, or -1 when there is none; it serves
// both to check names and to find where to remove, relabel or insert.
int indexOfColumn(const QList<InputSpec> &inputs, const QString &column)
{
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Model readModel(const Entry &m, const QHash<QString, ValueList> &lists)
{
    Model model;
    model.groupCaptions = m.textMap("groups");
    for (const Entry &in : m.entries("inputs", "column"))
        model.inputs << readInput(in, lists);
    model.enterStays = m.texts("enterStays");
    model.arrowsStay = m.texts("arrowsStay");
    model.numericCombos = m.texts("numericCombos");
    model.ownRows = m.texts("ownRows");
    // All four keyword lists must name inputs of the model itself, since a window's own adds come
    // later.
    for (const QString &c : model.enterStays + model.arrowsStay + model.numericCombos + model.ownRows)
        if (indexOfColumn(model.inputs, c) < 0)
            m.fail(QStringLiteral("the model has no input for \"%1\"").arg(c));
    m.finish();
    return model;
}

int columnIn(const Entry &e, const QList<InputSpec> &inputs, const QString &column)
{
    const int at = indexOfColumn(inputs, column);
    if (at < 0)
        e.fail(QStringLiteral("the window has no input for \"%1\"").arg(column));
    return at;
}

// An absent "blocks" gives an empty list, meaning the model's arrangement; otherwise it needs
// exactly six lists of group numbers. For example, [[1,2],[3],[4],[5,6],[7,8],[9,10,11]] passes,
// and five lists fail.
QList<QList<int>> readBlocks(const Entry &w)
{
    QList<QList<int>> blocks;
    const QJsonValue v = w.value("blocks");
    if (v.isUndefined())
        return blocks;
    if (!v.isArray())
        w.fail(QStringLiteral("\"blocks\" must be a list of lists of group numbers"));
    for (const QJsonValue &bv : v.toArray()) {
        QList<int> groups;
        // An element that is not an array reads as an empty block, because toArray then gives an
        // empty array.
        for (const QJsonValue &g : bv.toArray()) {
            if (!g.isDouble())
                w.fail(QStringLiteral("\"blocks\" must be a list of lists of group numbers"));
            groups << g.toInt();
        }
        blocks << groups;
    }
    // An empty "blocks": [] passes as if it were absent.
    if (!blocks.isEmpty() && blocks.size() != 6)
        w.fail(QStringLiteral("\"blocks\" must name the groups of the six blocks"));
    return blocks;
}

EntryWindowSpec readWindow(const Entry &w, const QHash<QString, Model> &models, const QHash<QString, ValueList> &lists,
                           const QHash<QString, MatchWindow> &matchWindows)
{
    EntryWindowSpec s;
    s.name = w.text("name");
    s.code = w.text("code");
    s.deal =
        oneOf(w, "deal", {QString(), QStringLiteral("sale"), QStringLiteral("lease"), QStringLiteral("request")}, {});
    s.objKind = w.text("objKind", {});
    s.designCaption = w.text("designCaption");
    s.appendCaption = w.text("appendCaption", s.designCaption);
    s.editCaption = w.text("editCaption", s.designCaption);
    s.estateCaption = w.text("estateCaption", {});
    // The inputs come from the model of the deal, or from the model the window names.
    s.model = w.text("model", s.isLease() ? QStringLiteral("lease") : QStringLiteral("sale"));
    if (!models.contains(s.model))
        w.fail(QStringLiteral("no model \"%1\" among \"models\"").arg(s.model));
    const Model &model = models[s.model];
    s.groupCaptions = model.groupCaptions;
    s.enterStays = model.enterStays;
    s.arrowsStay = model.arrowsStay;
    s.numericCombos = model.numericCombos;
    s.ownRows = model.ownRows;
    s.videoTabFirst = w.flag("videoTabFirst", false);
    // group2Caption sets only group "2"; the "groupCaptions" entries then override any key, that
    // one included.
    if (w.has("group2Caption"))
        s.groupCaptions.insert(QStringLiteral("2"), w.text("group2Caption"));
    s.groupCaptions.insert(w.textMap("groupCaptions"));
    s.blocks = readBlocks(w);
    s.objKubun1 = w.text("objKubun1", s.isLease() ? QStringLiteral("임대") : QStringLiteral("매매"));
    s.commands = w.texts("commands");
    s.customerButtons = w.flag("customerButtons", true);
    if (w.has("fixedSize")) {
        const QJsonValue size = w.value("fixedSize");
        const QJsonArray wh = size.toArray();
        // fixedSize must be a two-number array such as [640, 480].
        if (wh.size() != 2 || !wh.at(0).isDouble() || !wh.at(1).isDouble())
            w.fail(QStringLiteral("\"fixedSize\" must be [width, height]"));
        s.fixedSize = QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }
    s.printUnsavedMessage = w.text("printUnsavedMessage", QStringLiteral("매물을 먼저 저장하신 후 출력하십시오."));
    s.deleteUnsavedMessage = w.text("deleteUnsavedMessage", QStringLiteral("저장되지 않은 매물은 삭제할 수 없습니다."));
    // A model with no match window gives empty strings here, which means no match button.
    const MatchWindow match = matchWindows.value(s.model);
    s.matchWindow = match.window;
    s.matchCaption = match.caption;
    s.matchUnsavedMessage = match.unsavedMessage;
    s.readOnly = w.texts("readOnly");
    s.updateColumns = w.texts("updateColumns");
    for (const QString &c : s.readOnly + s.updateColumns)
        requireColumn(w, c);
    s.deleteRefreshesList = w.flag("deleteRefreshesList", false);
    for (const Entry &m : w.entries("stateMoves", "control")) {
        s.stateMoves << StateMove{m.text("control"), m.text("caption"), m.text("state")};
        m.finish();
    }
    s.state = w.text("state", {});
    s.navigatorInAppend = w.flag("navigatorInAppend", false);
    s.setsSavedFlagOnShow = w.flag("setsSavedFlagOnShow", false);
    s.updateDateToday = w.flag("updateDateToday", false);
    s.objKindFromCombo = w.flag("objKindFromCombo", false);
    s.specUpload = oneOf(w, "specUpload", {QStringLiteral("none"), QStringLiteral("box"), QStringLiteral("store")},
                         QStringLiteral("none"));
    if (w.has("sheets")) {
        const Entry sheets = w.object("sheets");
        s.detailSheet = sheets.text("detail", {});
        s.infoSheet = sheets.text("info", {});
        sheets.finish();
    }
    s.appendValues = w.textMap("appendValues");
    for (auto it = s.appendValues.cbegin(); it != s.appendValues.cend(); ++it)
        requireColumn(w, it.key());

    // Resolve the inputs against the model of the same deal.
    QList<InputSpec> inputs = model.inputs;
    // Lacks are removed before relabels and adds, so a relabel of a lacked column fails, and an
    // add can stand only after a column still present.
    for (const QString &column : w.texts("lacks"))
        inputs.removeAt(columnIn(w, inputs, column));
    // Each relabel keeps the model's value for any key it leaves out.
    for (const Entry &o : w.entries("relabels", "column")) {
        InputSpec &in = inputs[columnIn(o, inputs, o.text("column"))];
        in.caption = o.text("caption", in.caption);
        in.unit = o.text("unit", in.unit);
        in.kind = oneOf(o, "kind", inputKinds(), in.kind);
        in.list = o.text("list", in.list);
        requireList(o, in.list, lists);
        o.finish();
    }
    for (const Entry &o : w.entries("adds", "column")) {
        InputSpec in = readInput(o, lists);
        // An add goes right after its "after" column when one is named; otherwise after the last
        // input of its group; otherwise at the end. For example, with inputs of groups 1, 1 and 2,
        // an add for group 1 with no "after" gets at = 1 and is inserted at index 2, before the
        // group-2 input.
        int at = in.after.isEmpty() ? -1 : columnIn(o, inputs, in.after);
        if (at < 0) {
            // At the end of its group.
            for (int i = 0; i < inputs.size(); ++i)
                if (inputs.at(i).group == in.group)
                    at = i;
        }
        inputs.insert(at < 0 ? inputs.size() : at + 1, in);
    }
    // A window without spec upload loses its c3 input, whether the model or an add brought it.
    if (s.specUpload == QLatin1String("none")) {
        const int at = indexOfColumn(inputs, QStringLiteral("c3"));
        if (at >= 0)
            inputs.removeAt(at);
    }
    s.inputs = inputs;
    // Checks are read against the final inputs, so a check may name an added input but not a
    // lacked one; the index columnIn returns serves only as that test.
    for (const Entry &o : w.entries("checks", "column")) {
        CheckSpec c{o.text("column"), o.text("message"), o.flag("focus", false), o.flag("zeroIsEmpty", false)};
        columnIn(o, s.inputs, c.column);
        o.finish();
        s.checks << c;
    }
    w.finish();
    return s;
}

Catalogue read(const Entry &root)
{
    Catalogue c;
    // Value lists come first because readInput checks every list name against them.
    for (const auto &[name, o] : root.namedEntries("lists")) {
        ValueList l;
        l.items = o.texts("items");
        l.design = o.text("design", {});
        o.finish();
        c.lists.insert(name, l);
    }
    const Entry parties = root.object("parties");
    c.owner = readParty(parties.object("owner"));
    c.tenant = readParty(parties.object("tenant"));
    parties.finish();
    QHash<QString, Model> models;
    for (const auto &[name, m] : root.namedEntries("models"))
        models.insert(name, readModel(m, c.lists));
    if (!models.contains(QStringLiteral("sale")) || !models.contains(QStringLiteral("lease")))
        root.fail(QStringLiteral("\"models\" needs the sale and lease models"));
    QHash<QString, MatchWindow> matchWindows;
    // Match windows are keyed by model name, and each key must be a model already read.
    for (const auto &[model, o] : root.namedEntries("matchWindows")) {
        if (!models.contains(model))
            o.fail(QStringLiteral("no model \"%1\" among \"models\"").arg(model));
        matchWindows.insert(model, {o.text("window"), o.text("caption"), o.text("unsavedMessage")});
        o.finish();
    }
    QSet<QString> names;
    // The per-kind windows, then the windows beyond them (requests, listings of one state), read alike.
    for (const char *key : {"windows", "otherWindows"}) {
        for (const Entry &w : root.entries(key)) {
            EntryWindowSpec s = readWindow(w, models, c.lists, matchWindows);
            if (names.contains(s.name))
                w.fail(QStringLiteral("a second window of this name"));
            names.insert(s.name);
            (qstrcmp(key, "windows") == 0 ? c.windows : c.others) << s;
        }
    }
    return c;
}

const auto &loaded()
{
    return loadedOnce<read>("entry_windows.json");
}

const Catalogue &instance()
{
    return loaded().value;
}

} // namespace

const QList<EntryWindowSpec> &entryWindows()
{
    return instance().windows;
}

const QList<EntryWindowSpec> &otherEntryWindows()
{
    return instance().others;
}

const EntryWindowSpec *entryWindow(const QString &name)
{
    return findByName({&instance().windows, &instance().others}, name);
}

const EntryWindowSpec *entryWindowForDeal(const QString &objKubun1)
{
    // A window of a deal of its own (the requests); the windows of listings in one state keep the
    // listings' deals.
    for (const EntryWindowSpec &s : instance().others)
        if (s.objKubun1 == objKubun1 && s.state.isEmpty() && s.deal != QLatin1String("sale") &&
            s.deal != QLatin1String("lease") && !s.deal.isEmpty())
            return &s;
    return nullptr;
}

const EntryWindowSpec *entryWindowFor(const QString &code, const QString &deal)
{
    // Only the kinds' windows are searched, taking the first in file order; code and deal compare
    // exactly.
    for (const EntryWindowSpec &s : instance().windows)
        if (s.code == code && s.deal == deal)
            return &s;
    return nullptr;
}

const PartySpec &owner()
{
    return instance().owner;
}

const PartySpec &tenant()
{
    return instance().tenant;
}

const ValueList &valueList(const QString &name)
{
    static const ValueList empty;
    auto it = instance().lists.constFind(name);
    // An unknown name gives one shared empty list rather than null.
    return it == instance().lists.constEnd() ? empty : *it;
}

QString loadError()
{
    return loaded().error;
}

QString entryCatalogueError(const QByteArray &json)
{
    return errorIn<read>(json, QStringLiteral("entry_windows.json"));
}

} // namespace catalogue
