#include "catalogue/entry_catalogue.h"

#include "catalogue/kinds.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    QList<EntryWindowSpec> windows, others;
    QHash<QString, ValueList> lists;
    QString error;
};

InputSpec readInput(const QJsonObject &o)
{
    InputSpec i;
    i.column = o.value(QStringLiteral("column")).toString();
    i.control = o.value(QStringLiteral("control")).toString(i.column);
    i.caption = o.value(QStringLiteral("caption")).toString();
    i.group = o.value(QStringLiteral("group")).toString();
    i.kind = o.value(QStringLiteral("kind")).toString(QStringLiteral("edit"));
    i.unit = o.value(QStringLiteral("unit")).toString();
    i.list = o.value(QStringLiteral("list")).toString();
    i.after = o.value(QStringLiteral("after")).toString();
    i.zeroShows = o.value(QStringLiteral("zeroShows")).toString();
    i.isPrivate = o.value(QStringLiteral("private")).toBool();
    return i;
}

QList<InputSpec> readInputs(const QJsonArray &a)
{
    QList<InputSpec> out;
    for (const QJsonValue &v : a)
        out << readInput(v.toObject());
    return out;
}

int indexOfColumn(const QList<InputSpec> &inputs, const QString &column)
{
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList strings(const QJsonValue &v)
{
    QStringList out;
    for (const QJsonValue &x : v.toArray())
        out << x.toString();
    return out;
}

// What a window that differs from the model in more than its inputs says of itself.
void readMore(EntryWindowSpec &s, const QJsonObject &w)
{
    const QJsonObject captions = w.value(QStringLiteral("groupCaptions")).toObject();
    for (auto it = captions.begin(); it != captions.end(); ++it)
        s.groupCaptions.insert(it.key(), it.value().toString());
    for (const QJsonValue &bv : w.value(QStringLiteral("blocks")).toArray()) {
        QList<int> groups;
        for (const QJsonValue &g : bv.toArray())
            groups << g.toInt();
        s.blocks << groups;
    }
    s.commands = strings(w.value(QStringLiteral("commands")));
    s.customerButtons = w.value(QStringLiteral("customerButtons")).toBool(true);
    s.readOnly = strings(w.value(QStringLiteral("readOnly")));
    s.updateColumns = strings(w.value(QStringLiteral("updateColumns")));
    s.deleteRefreshesList = w.value(QStringLiteral("deleteRefreshesList")).toBool();
    for (const QJsonValue &mv : w.value(QStringLiteral("stateMoves")).toArray()) {
        const QJsonObject o = mv.toObject();
        s.stateMoves << StateMove{o.value(QStringLiteral("control")).toString(),
                                  o.value(QStringLiteral("caption")).toString(),
                                  o.value(QStringLiteral("state")).toString()};
    }
    s.state = w.value(QStringLiteral("state")).toString();
}

Catalogue load()
{
    Catalogue c;
    const QJsonObject root = readResource(QStringLiteral("entry_windows.json"), &c.error);
    if (!c.error.isEmpty())
        return c;
    const QJsonObject lists = root.value(QStringLiteral("lists")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        ValueList l;
        const QJsonObject o = it.value().toObject();
        for (const QJsonValue &v : o.value(QStringLiteral("items")).toArray())
            l.items << v.toString();
        l.design = o.value(QStringLiteral("design")).toString();
        c.lists.insert(it.key(), l);
    }
    QHash<QString, QList<InputSpec>> models;
    const QJsonObject modelObjects = root.value(QStringLiteral("models")).toObject();
    for (auto it = modelObjects.begin(); it != modelObjects.end(); ++it)
        models.insert(it.key(), readInputs(it.value().toObject().value(QStringLiteral("inputs")).toArray()));

    // The per-kind windows, then the windows beyond them, read alike.
    const QJsonArray perKind = root.value(QStringLiteral("windows")).toArray();
    QJsonArray all = perKind;
    for (const QJsonValue &wv : root.value(QStringLiteral("otherWindows")).toArray())
        all.append(wv);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QJsonObject w = all.at(i).toObject();
        EntryWindowSpec s;
        s.name = w.value(QStringLiteral("name")).toString();
        s.code = w.value(QStringLiteral("code")).toString();
        s.deal = w.value(QStringLiteral("deal")).toString();
        s.objKind = w.value(QStringLiteral("objKind")).toString();
        s.designCaption = w.value(QStringLiteral("designCaption")).toString();
        s.appendCaption = w.value(QStringLiteral("appendCaption")).toString();
        s.editCaption = w.value(QStringLiteral("editCaption")).toString();
        s.estateCaption = w.value(QStringLiteral("estateCaption")).toString();
        s.group2Caption = w.value(QStringLiteral("group2Caption")).toString();
        // The building group is named after the kind it describes (the apartment windows keep theirs).
        if (const Kind *k = kinds::byCode(s.code);
            k && s.code != QLatin1String("APT") && s.code != QLatin1String("BUN"))
            s.group2Caption = QStringLiteral("2. %1%2정보")
                                  .arg(k->name, s.deal == QLatin1String("lease") ? QStringLiteral("임대") : QString());
        for (const QJsonValue &cv : w.value(QStringLiteral("checks")).toArray()) {
            const QJsonObject o = cv.toObject();
            s.checks << CheckSpec{
                o.value(QStringLiteral("column")).toString(), o.value(QStringLiteral("message")).toString(),
                o.value(QStringLiteral("focus")).toBool(), o.value(QStringLiteral("zeroIsEmpty")).toBool()};
        }
        const QJsonObject appendValues = w.value(QStringLiteral("appendValues")).toObject();
        for (auto it = appendValues.begin(); it != appendValues.end(); ++it)
            s.appendValues.insert(it.key(), it.value().toString());
        s.navigatorInAppend = w.value(QStringLiteral("navigatorInAppend")).toBool();
        s.setsSavedFlagOnShow = w.value(QStringLiteral("setsSavedFlagOnShow")).toBool();
        s.updateDateToday = w.value(QStringLiteral("updateDateToday")).toBool();
        s.objKindFromCombo = w.value(QStringLiteral("objKindFromCombo")).toBool();
        s.specUpload = w.value(QStringLiteral("specUpload")).toString(QStringLiteral("none"));
        const QJsonObject sheets = w.value(QStringLiteral("sheets")).toObject();
        s.detailSheet = sheets.value(QStringLiteral("detail")).toString();
        s.infoSheet = sheets.value(QStringLiteral("info")).toString();

        // Resolve the inputs against the model of the same deal, or the model the window names.
        s.model =
            w.value(QStringLiteral("model")).toString(s.isLease() ? QStringLiteral("lease") : QStringLiteral("sale"));
        QList<InputSpec> inputs = models.value(s.model);
        for (const QJsonValue &lv : w.value(QStringLiteral("lacks")).toArray()) {
            const int at = indexOfColumn(inputs, lv.toString());
            if (at >= 0)
                inputs.removeAt(at);
        }
        for (const QJsonValue &rv : w.value(QStringLiteral("relabels")).toArray()) {
            const QJsonObject o = rv.toObject();
            const int at = indexOfColumn(inputs, o.value(QStringLiteral("column")).toString());
            if (at < 0)
                continue;
            InputSpec &in = inputs[at];
            if (o.contains(QStringLiteral("caption")))
                in.caption = o.value(QStringLiteral("caption")).toString();
            if (o.contains(QStringLiteral("unit")))
                in.unit = o.value(QStringLiteral("unit")).toString();
            if (o.contains(QStringLiteral("kind")))
                in.kind = o.value(QStringLiteral("kind")).toString();
            if (o.contains(QStringLiteral("list")))
                in.list = o.value(QStringLiteral("list")).toString();
        }
        for (const QJsonValue &av : w.value(QStringLiteral("adds")).toArray()) {
            InputSpec in = readInput(av.toObject());
            int at = in.after.isEmpty() ? -1 : indexOfColumn(inputs, in.after);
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
        readMore(s, w);
        (i < perKind.size() ? c.windows : c.others) << s;
    }
    return c;
}

const Catalogue &instance()
{
    static const Catalogue c = load();
    return c;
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
    if (const EntryWindowSpec *s = findByName(instance().windows, name))
        return s;
    return findByName(instance().others, name);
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
    return instance().error;
}

} // namespace catalogue
