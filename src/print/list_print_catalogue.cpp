/*
 * Turns list_prints.json into ListPrintSpec values. read() first parses a shared model: column
 * widths, minimum widths, masks and the fixed column groups that open and close each line. It then
 * resolves every entry of prints and otherPrints into a spec by wrapping the entry's own member
 * columns in those groups and laying the entry's widths, masks and headers over the model's. Text
 * such as "A/B" or a spaced address becomes a ListPrintColumn whose parts list the fields, with
 * any separators. The public accessors all read through loaded(), which carries both the resolved
 * catalogue and any load error.
 */
#include "print/list_print_catalogue.h"

#include "catalogue/json_resource.h"

// Separator parts have an empty column, so only field names are returned.
QStringList ListPrintColumn::columns() const
{
    QStringList out;
    for (const SheetPart &p : parts)
        if (!p.column.isEmpty())
            out << p.column;
    return out;
}

QStringList ListPrintSpec::columns() const
{
    QStringList out;
    // Fields of both lines come first, then titleLeft, each once; removeDuplicates compares with
    // case, so names that differ only in case both stay.
    for (const ListPrintColumn &c : line1 + line2)
        out << c.columns();
    if (!titleLeft.isEmpty())
        out << titleLeft;
    out.removeDuplicates();
    return out;
}

namespace listprints {

namespace {

using catalogue::Entry;

struct Catalogue {
    // prints backs all(), others backs others(), and byName looks through both.
    QList<ListPrintSpec> prints, others;
};

// "Bld_layer/Bld_hi_layer" → Bld_layer, "/", Bld_hi_layer; "Add_city Add_district" with `spaced`.
struct Widths {
    // wanted holds each column key's preferred width and least its minimum, both keyed by the key
    // as written.
    QHash<QString, qreal> wanted, least;
};

ListPrintColumn column(const QString &header, const QString &fields, bool spaced, const QString &key,
                       const Widths &widths)
{
    ListPrintColumn c;
    c.header = header;
    // A column without its own key is known by its fields text, and that is what widths,
    // ownerBefore and headers look it up by.
    c.key = key.isEmpty() ? fields : key;
    c.spaced = spaced;
    // The row-number column, keyed "#", gets no parts, so columns() reports no field for it.
    if (!c.isRowNumber()) {
        const QStringList names = spaced ? fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                         : fields.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < names.size(); ++i) {
            // Example: "Bld_layer/Bld_hi_layer" gives Bld_layer, "/", Bld_hi_layer; spaced
            // "Add_city Add_district" gives the two fields with no separator part.
            if (i > 0 && !spaced)
                c.parts << SheetPart{QString(), QStringLiteral("/")};
            c.parts << SheetPart{names.at(i), QString()};
        }
    }
    // Keys that are not listed want 46 design pixels and have no minimum.
    c.width = widths.wanted.value(c.key, 46);
    c.minWidth = widths.least.value(c.key, 0);
    return c;
}

QList<ListPrintColumn> columnsOf(const Entry &owner, const char *key, const Widths &widths)
{
    QList<ListPrintColumn> out;
    for (const Entry &o : owner.entries(key, "fields")) {
        out << column(o.text("header"), o.text("fields", {}), o.flag("spaced", false), o.text("key", {}), widths);
        o.finish();
    }
    return out;
}

// A member's line: headers and fields side by side, one header per field ("A/B" is one field).
QList<ListPrintColumn> memberLine(const Entry &o, const Widths &widths)
{
    QList<ListPrintColumn> out;
    const QStringList headers = o.texts("headers");
    const QStringList fields = o.text("fields").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Fields are split on blanks only, so "Area Bld_layer/Bld_hi_layer" counts as two fields and
    // needs exactly two headers.
    if (headers.size() != fields.size())
        o.fail(QStringLiteral("%1 headers over %2 fields").arg(headers.size()).arg(fields.size()));
    for (int i = 0; i < headers.size(); ++i)
        out << column(headers.at(i), fields.at(i), false, QString(), widths);
    return out;
}

QHash<QString, qreal> numbers(const Entry &owner, const char *key)
{
    QHash<QString, qreal> out;
    // An absent key yields an empty table, leaving every column at its default width.
    if (!owner.has(key)) {
        owner.value(key);
        return out;
    }
    const Entry o = owner.object(key);
    for (const QString &name : o.keys())
        out.insert(name, o.number(name.toUtf8().constData()));
    o.finish();
    return out;
}

// Keys are lower-cased to match maskOf, which lower-cases the column it looks up. Keys that differ
// only in case collapse into one, and QHash's iteration order decides which value survives.
QHash<QString, QString> lowerKeys(const QHash<QString, QString> &masks)
{
    QHash<QString, QString> out;
    for (auto it = masks.begin(); it != masks.end(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

Catalogue read(const Entry &root)
{
    Catalogue c;
    const Entry m = root.object("model");
    Widths widths;
    // Only `wanted` is overridden per print below; minimum widths come from the model alone.
    widths.wanted = numbers(m, "widths");
    widths.least = numbers(m, "minWidths");
    const QHash<QString, QString> modelMasks = lowerKeys(m.textMap("masks"));
    const Entry l1 = m.object("line1");
    const Entry l2 = m.object("line2");
    const QList<ListPrintColumn> first = columnsOf(l1, "first", widths);
    const QList<ListPrintColumn> last1 = columnsOf(l1, "last", widths);
    const QList<ListPrintColumn> owner = columnsOf(l2, "owner", widths);
    const QList<ListPrintColumn> last2 = columnsOf(l2, "last", widths);
    l1.finish();
    l2.finish();
    m.finish();

    auto resolve = [&](const Entry &o) {
        ListPrintSpec s;
        s.name = o.text("name");
        s.window = o.text("window", {});
        s.title = o.text("title");
        s.caption = o.text("caption", s.title);
        s.landscape = o.flag("landscape", false);
        s.masks = modelMasks;
        // Inserting a whole table replaces keys already present, so a print's own mask wins over
        // the model's for the same column.
        s.masks.insert(lowerKeys(o.textMap("masks")));
        s.titleFramed = o.flag("titleFrame", false);
        s.titleLeft = o.text("titleLeft", {});
        // A print's own widths for its columns, over the model's.
        Widths sized = widths;
        sized.wanted.insert(numbers(o, "widths"));
        const Entry line1 = o.object("line1");
        const Entry line2 = o.object("line2");
        s.line1 = first + memberLine(line1, sized) + last1;
        // The owner's name and phones follow the member's own columns of line 2, or stand before the
        // column named.
        QList<ListPrintColumn> second = memberLine(line2, sized);
        // The owner columns go after all member columns by default; if ownerBefore matches several
        // keys, the last match wins.
        int at = int(second.size());
        const QString before = line2.text("ownerBefore", {});
        for (int i = 0; i < second.size() && !before.isEmpty(); ++i)
            if (second.at(i).key.compare(before, Qt::CaseInsensitive) == 0)
                at = i;
        // Example: member columns A, B, C with ownerBefore "B" give A, the owner columns, B, C.
        for (int i = 0; i < owner.size(); ++i)
            second.insert(at + i, owner.at(i));
        s.line2 = second + last2;
        // A print's own headers for the model's columns, by key ("address").
        const QHash<QString, QString> headers = o.textMap("headers");
        // This lookup uses the key exactly as written, unlike ownerBefore, which ignores case.
        for (QList<ListPrintColumn> *line : {&s.line1, &s.line2})
            for (ListPrintColumn &column : *line)
                column.header = headers.value(column.key, column.header);
        line1.finish();
        line2.finish();
        o.finish();
        return s;
    };
    for (const Entry &o : root.entries("prints"))
        c.prints << resolve(o);
    for (const Entry &o : root.entries("otherPrints"))
        c.others << resolve(o);
    return c;
}

const auto &loaded()
{
    // read is the parser handed over for the catalogue file; all(), others(), byName() and
    // loadError() go through this one call.
    return catalogue::loadedOnce<read>("list_prints.json");
}

const Catalogue &instance()
{
    return loaded().value;
}

} // namespace

const QList<ListPrintSpec> &all()
{
    return instance().prints;
}

const QList<ListPrintSpec> &others()
{
    return instance().others;
}

const ListPrintSpec *byName(const QString &name)
{
    return catalogue::findByName({&instance().prints, &instance().others}, name);
}

QString loadError()
{
    return loaded().error;
}

} // namespace listprints
