/*
 * Reads the info-sheet catalogue: the poster model's band size, type heights, logo places and
 * notice states; the named groups of lines; and each sheet's title parts and lines. Templates with
 * column names in braces become alternating fixed-text and column parts. `readLine` expands
 * "@name" references recursively and turns a money block into a heading line and a value line.
 * `columnsOf` lists every column a sheet's poster reads.
 */
#include "print/info_sheet_catalogue.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace infosheets {

namespace {

using catalogue::Entry;

struct Catalogue {
    InfoSheetModel model;
    QList<InfoSheetSpec> sheets;
};

// "{Gnd_png}평형 / {Bld_layer}층": columns in braces, fixed texts between them.
QList<InfoPart> parseTemplate(const QString &text)
{
    // Only letters, digits and underscores count as a column name; any other braced text stays
    // fixed text.
    static const QRegularExpression column(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QList<InfoPart> out;
    qsizetype at = 0;
    for (auto it = column.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // For "{Gnd_png}평형 / {Bld_layer}층" this yields Gnd_png, "평형 / ", Bld_layer, "층". An empty
        // template yields no parts.
        if (m.capturedStart() > at)
            out << InfoPart{QString(), text.mid(at, m.capturedStart() - at), {}, {}, {}, {}};
        out << InfoPart{m.captured(1), QString(), {}, {}, {}, {}};
        at = m.capturedEnd();
    }
    if (at < text.size())
        out << InfoPart{QString(), text.mid(at), {}, {}, {}, {}};
    return out;
}

// The object at `where` of a list that mixes texts and objects.
Entry objectAt(const Entry &owner, const QJsonValue &v, const QString &where)
{
    // The location text is appended to the owner's, so errors point at the list element.
    if (!v.isObject())
        owner.fail(QStringLiteral("%1 must be a text or an object").arg(where));
    return Entry(v.toObject(), owner.file(), owner.where() + QStringLiteral(" › ") + where);
}

// Parts as a template text or as an array of part objects.
QList<InfoPart> readParts(const Entry &owner, const char *key)
{
    // A template text is parsed; otherwise each array element must be a part object.
    const QJsonValue v = owner.value(key);
    if (v.isString())
        return parseTemplate(v.toString());
    if (!v.isArray())
        owner.fail(QStringLiteral("\"%1\" must be a template text or a list of parts").arg(QLatin1String(key)));
    QList<InfoPart> out;
    const QJsonArray parts = v.toArray();
    for (int i = 0; i < parts.size(); ++i) {
        const Entry o = objectAt(owner, parts.at(i), QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i));
        InfoPart p;
        p.column = o.text("column", {});
        p.text = o.text("text", {});
        p.kinds = o.texts("kinds");
        p.notKinds = o.texts("notKinds");
        p.unlessEmpty = o.texts("unlessEmpty");
        p.replace = o.textMap("replace");
        o.finish();
        out << p;
    }
    return out;
}

// One entry of a sheet's lines: a template, "@name" of a named group of lines, a line object, or a
// money block ({"money": heading, "value": template}), which is two lines.
void readLine(const Entry &owner, const QJsonValue &v, const QString &where, const QHash<QString, QJsonArray> &named,
              QList<InfoLine> &out, int depth = 0)
{
    // References nest at most four levels past the sheet's own line; a fifth level fails with the
    // same message as an unknown name, which also stops a group that names itself.
    if (v.isString() && v.toString().startsWith(QLatin1Char('@'))) {
        const QString name = v.toString().mid(1);
        if (!named.contains(name) || depth > 4)
            owner.fail(QStringLiteral("%1: no lines named %2").arg(where, name));
        const QJsonArray lines = named.value(name);
        // Expanded lines keep the sheet entry as owner and report their place as "@name[i]".
        for (int i = 0; i < lines.size(); ++i)
            readLine(owner, lines.at(i), QStringLiteral("@%1[%2]").arg(name).arg(i), named, out, depth + 1);
        return;
    }
    // A plain template is a content line for every kind.
    if (v.isString()) {
        out << InfoLine{InfoLineStyle::Content, parseTemplate(v.toString()), {}, {}};
        return;
    }
    const Entry o = objectAt(owner, v, where);
    // A money block reads no kinds or notKinds, so both of its lines print for every kind.
    if (o.has("money")) {
        out << InfoLine{InfoLineStyle::MoneyHeading, parseTemplate(o.text("money")), {}, {}};
        out << InfoLine{InfoLineStyle::Money, parseTemplate(o.text("value")), {}, {}};
    } else {
        QList<InfoPart> parts = readParts(o, "parts");
        out << InfoLine{InfoLineStyle::Content, parts, o.texts("kinds"), o.texts("notKinds")};
    }
    o.finish();
}

// The model's current values serve as the defaults, so a place entry may give only some of them.
void readPlace(const Entry &o, double &width, double &height, int &line)
{
    line = o.integer("line", line);
    width = o.number("width", width);
    height = o.number("height", height);
    o.finish();
}

Catalogue read(const Entry &root)
{
    Catalogue c;
    const Entry m = root.object("model");
    InfoSheetModel &model = c.model;
    // Each type height defaults to the model struct's own value, so the heights entry may give
    // only some of them.
    model.width = m.number("width", 733);
    model.height = m.number("height", 1060);
    model.margins = m.number("margins", 8);
    model.face = m.text("face", {});
    const Entry h = m.object("heights");
    model.title = h.number("title", model.title);
    model.address = h.number("address", model.address);
    model.notice = h.number("notice", model.notice);
    model.content = h.number("content", model.content);
    model.moneyHeading = h.number("moneyHeading", model.moneyHeading);
    model.money = h.number("money", model.money);
    h.finish();
    if (m.has("logo"))
        readPlace(m.object("logo"), model.logoWidth, model.logoHeight, model.logoLine);
    if (m.has("logoTel"))
        readPlace(m.object("logoTel"), model.logoTelWidth, model.logoTelHeight, model.logoTelLine);
    model.noticeStates = m.texts("noticeStates");
    m.finish();

    QHash<QString, QJsonArray> named;
    const Entry groups = root.object("named");
    // Each named group must be a list of line entries; they are parsed only when a sheet refers to
    // them.
    for (const QString &name : groups.keys()) {
        const QJsonValue v = groups.value(name.toUtf8().constData());
        if (!v.isArray())
            groups.fail(QStringLiteral("\"%1\" must be a list of lines").arg(name));
        named.insert(name, v.toArray());
    }
    groups.finish();
    for (const Entry &o : root.entries("sheets")) {
        InfoSheetSpec s;
        s.name = o.text("name");
        s.caption = o.text("caption");
        s.title = readParts(o, "title");
        s.town = o.flag("town", true);
        s.noTownKinds = o.texts("noTownKinds");
        s.logoSize = o.integer("logoSize", 52);
        // `lines` is required and must be a list; each element is expanded into one or more lines
        // in order.
        const QJsonValue lines = o.value("lines");
        if (!lines.isArray())
            o.fail(QStringLiteral("\"lines\" must be a list"));
        const QJsonArray list = lines.toArray();
        for (int i = 0; i < list.size(); ++i)
            readLine(o, list.at(i), QStringLiteral("lines[%1]").arg(i), named, s.lines);
        o.finish();
        c.sheets << s;
    }
    return c;
}

const auto &loaded()
{
    return catalogue::loadedOnce<read>("info_sheets.json");
}

const Catalogue &instance()
{
    return loaded().value;
}

} // namespace

const QList<InfoSheetSpec> &all()
{
    return instance().sheets;
}

const InfoSheetSpec *byName(const QString &name)
{
    return catalogue::findByName(instance().sheets, name);
}

const InfoSheetModel &model()
{
    return instance().model;
}

QString loadError()
{
    return loaded().error;
}

QStringList columnsOf(const InfoSheetSpec &spec)
{
    // The columns the poster always reads, whatever its lines: the address, the state for the
    // notice and the kind for kind filters.
    QStringList out{QStringLiteral("Add_city"), QStringLiteral("Add_district"), QStringLiteral("Add_town"),
                    QStringLiteral("Obj_state"), QStringLiteral("Obj_kind")};
    auto add = [&out](const QList<InfoPart> &parts) {
        for (const InfoPart &p : parts) {
            if (!p.column.isEmpty())
                out << p.column;
            // The unlessEmpty columns are requested too, because a part hides when any of them is
            // empty, even though they may not print.
            out << p.unlessEmpty;
        }
    };
    add(spec.title);
    for (const InfoLine &line : spec.lines)
        add(line.parts);
    out.removeDuplicates();
    return out;
}

} // namespace infosheets
