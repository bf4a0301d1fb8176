/*
 * Reads the detail-sheet catalogue once and resolves each sheet entry against the model into the
 * flat list of sections it prints. `read` parses the model's sections, masks, remarks and
 * pictures, then the extras keyed by column. For each sheet it then copies the model's sections
 * and applies, in this order: its own section fields, the added extras, the moves, the section
 * column counts, the field overrides and the omissions. Last, it drops any section left without
 * fields. The public functions at the end hand out the loaded catalogue's lists, its model and its
 * load error.
 */
#include "print/detail_sheet_catalogue.h"

#include "catalogue/json_resource.h"

#include <optional>

#include <QColor>
#include <QJsonObject>
#include <algorithm>

// The listing columns a field reads, in part order; fixed-text parts add nothing, so a field made
// only of texts yields an empty list.
QStringList SheetField::columns() const
{
    QStringList out;
    for (const SheetPart &p : parts)
        if (!p.column.isEmpty())
            out << p.column;
    return out;
}

QStringList DetailSheetSpec::printedColumns() const
{
    // Insert_date comes first because the header prints the registration date; `removeDuplicates`
    // keeps each first occurrence, so the order stays header, section fields, remarks, pictures.
    QStringList out{QStringLiteral("Insert_date")};
    for (const SheetSection &s : sections)
        for (const SheetField &f : s.fields)
            out << f.columns();
    const DetailSheetModel &m = detailsheets::model();
    out << m.remarksColumn;
    // The picture columns are asked for only when the sheet prints pictures.
    if (pictures)
        out << m.pictureColumns;
    out.removeDuplicates();
    return out;
}

namespace detailsheets {

namespace {

using catalogue::Entry;

// The model plus the sheets of the `sheets` entry and of the `otherSheets` entry, each resolved
// against the same model.
struct Catalogue {
    DetailSheetModel model;
    QList<DetailSheetSpec> sheets, others;
};

QList<SheetPart> readParts(const Entry &e)
{
    QList<SheetPart> out;
    // Each part is a column or a fixed text; `finish` runs per part so that each part entry is
    // checked on its own.
    for (const Entry &p : e.entries("parts", "column")) {
        out << SheetPart{p.text("column", {}), p.text("text", {})};
        p.finish();
    }
    return out;
}

// A field: either one column with an optional unit after it, or parts. `column` names the field of
// a sheet's extra (the extras are keyed by their column).
SheetField readField(const Entry &o, const QString &column)
{
    SheetField f;
    f.label = o.text("label", {});
    f.spaced = o.flag("spaced", false);
    f.span = o.integer("span", 1);
    f.lines = o.integer("lines", 1);
    // Parts replace the column-and-unit form. Without parts, column Room_num with unit "/방"
    // becomes two parts: the column, then the fixed text.
    if (o.has("parts")) {
        f.parts = readParts(o);
    } else {
        f.parts << SheetPart{column, QString()};
        const QString unit = o.text("unit", {});
        if (!unit.isEmpty())
            f.parts << SheetPart{QString(), unit};
    }
    // The key defaults to the column. A parts field read from the model has an empty column unless
    // its entry names one, so it needs its own `key` to be found by `after`, moves and overrides.
    f.key = o.text("key", column);
    return f;
}

// A sheet's own label, unit or parts for one of its fields.
void override(SheetField &f, const Entry &o)
{
    // Unlike `readField`, this keeps `spaced` and `lines`. A new unit first removes a trailing
    // fixed-text part, the old unit; an empty unit therefore only removes it.
    f.label = o.text("label", f.label);
    f.span = o.integer("span", f.span);
    if (o.has("parts")) {
        f.parts = readParts(o);
    } else if (o.has("unit")) {
        if (!f.parts.isEmpty() && f.parts.last().column.isEmpty())
            f.parts.removeLast();
        const QString unit = o.text("unit");
        if (!unit.isEmpty())
            f.parts << SheetPart{QString(), unit};
    }
}

// Leaves out the omitted columns, each with the fixed text that follows it ("/방" after Room_num).
bool dropOmitted(SheetField &f, const QStringList &omits)
{
    // Each column part resets `skipText`, so an omitted column drops itself and only the one text
    // part right after it. For example, [Room_num, "/방", Bath_num] with Room_num omitted keeps
    // [Bath_num]. A text before the first column is always kept.
    QList<SheetPart> kept;
    bool skipText = false;
    for (const SheetPart &p : f.parts) {
        if (!p.column.isEmpty()) {
            skipText = omits.contains(p.column, Qt::CaseInsensitive);
            if (!skipText)
                kept << p;
        } else if (!skipText) {
            kept << p;
        } else {
            skipText = false;
        }
    }
    f.parts = kept;
    // False when no column is left, so the caller drops the field even if fixed texts remain.
    return !f.columns().isEmpty();
}

// The first field whose key matches ignoring case, or -1; moves, `after` and placement all depend
// on this.
int indexOfKey(const QList<SheetField> &fields, const QString &key)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

WatermarkPlace readPlace(const Entry &o)
{
    WatermarkPlace p{o.texts("over"), o.texts("clear"), o.number("width"), o.number("height")};
    o.finish();
    return p;
}

// A field a sheet adds to the model, and where it goes.
struct Extra {
    QString section, after;
    SheetField field;
};

// Masks are stored under lower-case keys because `maskOf` looks them up with the column lowered.
QHash<QString, QString> lowerKeys(const QHash<QString, QString> &masks)
{
    QHash<QString, QString> out;
    for (auto it = masks.begin(); it != masks.end(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

DetailSheetModel readModel(const Entry &m)
{
    DetailSheetModel model;
    model.titleBand = m.number("titleBand", 731);
    model.detailBand = m.number("detailBand", 312);
    model.logo = readPlace(m.object("logo"));
    model.logoTel = readPlace(m.object("logoTel"));
    const Entry remarks = m.object("remarks");
    model.remarksHeading = remarks.text("heading");
    model.remarksColumn = remarks.text("column");
    model.remarksWidth = remarks.number("width");
    model.remarksHeight = remarks.number("height");
    remarks.finish();
    const Entry pictures = m.object("pictures");
    model.picturesHeading = pictures.text("heading");
    model.pictureColumns = pictures.texts("columns");
    model.pictureWidth = pictures.number("width");
    model.pictureHeight = pictures.number("height");
    pictures.finish();
    return model;
}

Catalogue read(const Entry &root)
{
    Catalogue c;
    const Entry m = root.object("model");
    c.model = readModel(m);
    QList<SheetSection> sections;
    // The model's sections in catalogue order; each sheet starts from a copy of this list.
    for (const Entry &o : m.entries("sections", "key")) {
        SheetSection s;
        s.key = o.text("key");
        s.heading = o.text("heading", {});
        s.row = o.integer("row", 0);
        s.width = o.number("width", 1);
        s.columns = o.integer("columns", 1);
        for (const Entry &f : o.entries("fields", "column")) {
            s.fields << readField(f, f.text("column", {}));
            f.finish();
        }
        o.finish();
        sections << s;
    }
    // These masks are the base for every sheet; a sheet's own masks are inserted over them, so a
    // sheet's mask for the same column replaces the model's.
    const QHash<QString, QString> modelMasks = lowerKeys(m.textMap("masks"));
    m.finish();

    QHash<QString, Extra> extras;
    // Each extra is a field keyed by its column, placed in a named model section, optionally after
    // a field; the section must exist in the model.
    for (const auto &[column, o] : root.namedEntries("extras")) {
        Extra x{o.text("section"), o.text("after", {}), readField(o, column)};
        if (std::none_of(sections.cbegin(), sections.cend(), [&](const SheetSection &s) { return s.key == x.section; }))
            o.fail(QStringLiteral("no section \"%1\" in the model").arg(x.section));
        o.finish();
        extras.insert(column, x);
    }

    // The order of the steps below matters. Own section fields come before adds, so an extra can
    // follow one of them. Adds come before moves, so an added field can be moved. Omissions come
    // last, so an override of an omitted field still finds it.
    auto resolve = [&](const Entry &o) {
        DetailSheetSpec s;
        s.name = o.text("name");
        s.window = o.text("window", {});
        s.caption = o.text("caption");
        s.title = o.text("title");
        s.kindSection = o.text("kindSection", {});
        s.logoSize = o.integer("logoSize", 52);
        s.pictures = o.flag("pictures", true);
        s.adds = o.texts("adds");
        s.omits = o.texts("omits");
        s.masks = modelMasks;
        s.masks.insert(lowerKeys(o.textMap("masks")));

        s.sections = sections;
        // The section keyed "kind" takes the sheet's kindSection as its heading, which is empty
        // when the sheet gives none.
        for (SheetSection &section : s.sections)
            if (section.key == QLatin1String("kind"))
                section.heading = s.kindSection;
        // A sheet may give a model section its own fields in full.
        if (o.has("sectionFields")) {
            const Entry own = o.object("sectionFields");
            for (const QString &key : own.keys()) {
                auto section = std::find_if(s.sections.begin(), s.sections.end(),
                                            [&](const SheetSection &x) { return x.key == key; });
                if (section == s.sections.end())
                    own.fail(QStringLiteral("no section \"%1\" in the model").arg(key));
                section->fields.clear();
                // The value is wrapped under its own key so that `entries` can read it as a list,
                // keeping the sheet's file and location for error messages.
                const Entry holder(QJsonObject{{key, own.value(key.toUtf8().constData())}}, own.file(), own.where());
                for (const Entry &f : holder.entries(key.toUtf8().constData(), "column")) {
                    section->fields << readField(f, f.text("column", {}));
                    f.finish();
                }
            }
            own.finish();
        }
        // Fields beyond the model go into their section: after the field named, else at its end but
        // before the fields that take a whole line.
        for (const QString &column : s.adds) {
            if (!extras.contains(column))
                o.fail(QStringLiteral("no place among \"extras\" for %1").arg(column));
            const Extra &extra = extras[column];
            for (SheetSection &section : s.sections) {
                if (section.key != extra.section)
                    continue;
                // For example, a section has 2 columns, fields of span [1,1,2], and an extra of
                // span 1 with no `after`. `at` starts at 3, steps back over the full-line field to
                // 2, and the extra goes before it. A full-line extra goes at the very end. An
                // `after` that is not found falls back to this rule. The column count used is the
                // model's, because `sectionColumns` is applied later.
                int at = extra.after.isEmpty() ? -1 : indexOfKey(section.fields, extra.after);
                if (at >= 0) {
                    section.fields.insert(at + 1, extra.field);
                } else {
                    at = int(section.fields.size());
                    while (at > 0 && section.fields.at(at - 1).span >= section.columns &&
                           extra.field.span < section.columns)
                        --at;
                    section.fields.insert(at, extra.field);
                }
            }
        }
        // Fields that stand in another section than the model's, in the order given: after the field
        // named, else at the section's end.
        for (const Entry &move : o.entries("moves", "key")) {
            const QString key = move.text("key"), target = move.text("section"), after = move.text("after", {});
            std::optional<SheetField> taken;
            for (SheetSection &section : s.sections) {
                // The field is taken out of whichever section holds it, so a move can also reorder
                // a field within its own section.
                const int at = indexOfKey(section.fields, key);
                if (at >= 0)
                    taken = section.fields.takeAt(at);
            }
            // `placed` stays false when the key matched no field or the target section does not
            // exist; both cases are reported.
            bool placed = false;
            for (SheetSection &section : s.sections) {
                if (!taken || section.key != target)
                    continue;
                const int at = after.isEmpty() ? -1 : indexOfKey(section.fields, after);
                section.fields.insert(at >= 0 ? at + 1 : section.fields.size(), *taken);
                placed = true;
            }
            if (!placed)
                move.fail(QStringLiteral("cannot move %1 to %2").arg(key, target));
            move.finish();
        }
        // Sections not named keep their current column count.
        if (o.has("sectionColumns")) {
            const Entry columns = o.object("sectionColumns");
            for (SheetSection &section : s.sections)
                section.columns = columns.integer(section.key.toUtf8().constData(), section.columns);
            columns.finish();
        }
        // An override applies to every field with that key, ignoring case, in any section.
        for (const auto &[key, change] : o.namedEntries("fields")) {
            bool found = false;
            for (SheetSection &section : s.sections)
                for (SheetField &field : section.fields)
                    if (key.compare(field.key, Qt::CaseInsensitive) == 0) {
                        override(field, change);
                        found = true;
                    }
            if (!found)
                change.fail(QStringLiteral("the sheet has no field \"%1\"").arg(key));
            change.finish();
        }
        // Each field is copied before `dropOmitted` trims it, so the model's sections stay
        // untouched.
        for (SheetSection &section : s.sections) {
            QList<SheetField> kept;
            for (SheetField field : section.fields)
                if (dropOmitted(field, s.omits))
                    kept << field;
            section.fields = kept;
        }
        // A section whose fields were all omitted disappears, heading included.
        s.sections.removeIf([](const SheetSection &section) { return section.fields.isEmpty(); });
        s.titleFramed = o.flag("titleFrame", false);
        if (o.has("watermarkColour")) {
            // An invalid colour means the listing sheets' colour, so a colour that is given must
            // parse.
            s.watermarkColour = QColor(o.text("watermarkColour"));
            if (!s.watermarkColour.isValid())
                o.fail(QStringLiteral("\"watermarkColour\" is not a colour"));
        }
        o.finish();
        return s;
    };
    for (const Entry &o : root.entries("sheets"))
        c.sheets << resolve(o);
    for (const Entry &o : root.entries("otherSheets"))
        c.others << resolve(o);
    return c;
}

// The loaded catalogue together with its load error, shared by every accessor below.
const auto &loaded()
{
    return catalogue::loadedOnce<read>("detail_sheets.json");
}

const Catalogue &instance()
{
    return loaded().value;
}

} // namespace

const QList<DetailSheetSpec> &all()
{
    return instance().sheets;
}

const QList<DetailSheetSpec> &others()
{
    return instance().others;
}

// Looks the name up in both lists, the sheets of the kinds' entry windows and the other sheets.
const DetailSheetSpec *byName(const QString &name)
{
    return catalogue::findByName({&instance().sheets, &instance().others}, name);
}

const DetailSheetModel &model()
{
    return instance().model;
}

QString loadError()
{
    return loaded().error;
}

} // namespace detailsheets
