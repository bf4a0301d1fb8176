#include "catalogue/entry_catalogue.h"

#include "catalogue/json_resource.h"
#include "data/schema.h"

#include <algorithm>

const InputSpec *EntryWindowSpec::input(const QString &column) const
{
    for (const InputSpec &i : inputs)
        if (i.column.compare(column, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

namespace catalogue {

namespace {

struct Catalogue {
    QList<EntryWindowSpec> windows;
    QHash<QString, ValueList> lists;
};

struct Model {
    QHash<QString, QString> groupCaptions;
    QList<InputSpec> inputs;
};

const QStringList &inputKinds()
{
    static const QStringList kinds = {QStringLiteral("combo"),  QStringLiteral("list"), QStringLiteral("edit"),
                                      QStringLiteral("amount"), QStringLiteral("area"), QStringLiteral("number"),
                                      QStringLiteral("date"),   QStringLiteral("memo"), QStringLiteral("check")};
    return kinds;
}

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
    i.isPrivate = o.flag("private", false);
    o.finish();
    return i;
}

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

EntryWindowSpec readWindow(const Entry &w, const QHash<QString, Model> &models, const QHash<QString, ValueList> &lists)
{
    EntryWindowSpec s;
    s.name = w.text("name");
    s.code = w.text("code");
    s.deal = oneOf(w, "deal", {QStringLiteral("sale"), QStringLiteral("lease")}, {});
    s.objKind = w.text("objKind", {});
    s.designCaption = w.text("designCaption");
    s.appendCaption = w.text("appendCaption", s.designCaption);
    s.editCaption = w.text("editCaption", s.designCaption);
    s.estateCaption = w.text("estateCaption", {});
    const Model &model = models.value(s.deal);
    s.groupCaptions = model.groupCaptions;
    if (w.has("group2Caption"))
        s.groupCaptions.insert(QStringLiteral("2"), w.text("group2Caption"));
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
    for (const QString &column : w.texts("lacks"))
        inputs.removeAt(columnIn(w, inputs, column));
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
        int at = in.after.isEmpty() ? -1 : columnIn(o, inputs, in.after);
        if (at < 0) {
            // At the end of its group.
            for (int i = 0; i < inputs.size(); ++i)
                if (inputs.at(i).group == in.group)
                    at = i;
        }
        inputs.insert(at < 0 ? inputs.size() : at + 1, in);
    }
    if (s.specUpload == QLatin1String("none")) {
        const int at = indexOfColumn(inputs, QStringLiteral("c3"));
        if (at >= 0)
            inputs.removeAt(at);
    }
    s.inputs = inputs;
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
    for (const auto &[name, o] : root.namedEntries("lists")) {
        ValueList l;
        l.items = o.texts("items");
        l.design = o.text("design", {});
        o.finish();
        c.lists.insert(name, l);
    }
    QHash<QString, Model> models;
    const Entry m = root.object("models");
    models.insert(QStringLiteral("sale"), readModel(m.object("sale"), c.lists));
    models.insert(QStringLiteral("lease"), readModel(m.object("lease"), c.lists));
    m.finish();
    for (const Entry &w : root.entries("windows")) {
        c.windows << readWindow(w, models, c.lists);
        if (std::count_if(c.windows.cbegin(), c.windows.cend(),
                          [&](const EntryWindowSpec &s) { return s.name == c.windows.last().name; }) > 1)
            w.fail(QStringLiteral("a second window of this name"));
    }
    return c;
}

struct Loaded {
    Catalogue catalogue;
    QString error;
};

const Loaded &loaded()
{
    static const Loaded c = [] {
        Loaded l;
        l.error = load(QStringLiteral("entry_windows.json"), l.catalogue, read);
        return l;
    }();
    return c;
}

const Catalogue &instance()
{
    return loaded().catalogue;
}

} // namespace

const QList<EntryWindowSpec> &entryWindows()
{
    return instance().windows;
}

const EntryWindowSpec *entryWindow(const QString &name)
{
    return findByName(instance().windows, name);
}

const EntryWindowSpec *entryWindowFor(const QString &code, const QString &deal)
{
    for (const EntryWindowSpec &s : instance().windows)
        if (s.code == code && s.deal == deal)
            return &s;
    return nullptr;
}

const ValueList &valueList(const QString &name)
{
    static const ValueList empty;
    auto it = instance().lists.constFind(name);
    return it == instance().lists.constEnd() ? empty : *it;
}

QString loadError()
{
    return loaded().error;
}

QString entryCatalogueError(const QByteArray &json)
{
    try {
        const Entry root = readJson(json, QStringLiteral("entry_windows.json"));
        read(root);
        root.finish();
    } catch (const CatalogueError &e) {
        return e.text();
    }
    return {};
}

} // namespace catalogue
