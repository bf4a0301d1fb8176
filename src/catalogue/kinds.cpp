/*
 * Turns kinds.json into the ordered list of Kind records on first use and answers lookups over it:
 * by code, by Obj_kind, by chooser text, and the deal of a listing. Every lookup goes through
 * all(), which is empty when the file failed to load, and loadError() then holds the reason.
 */
#include "catalogue/kinds.h"

#include "catalogue/json_resource.h"

namespace kinds {

namespace {

QList<Kind> read(const catalogue::Entry &root)
{
    QList<Kind> out;
    for (const catalogue::Entry &o : root.entries("kinds", "code")) {
        Kind k;
        k.code = o.text("code");
        k.objKind = o.text("objKind", {});
        k.name = o.text("name");
        k.menuText = o.text("menuText");
        k.saleList = o.text("saleList");
        k.leaseList = o.text("leaseList", {});
        k.objKinds = o.texts("objKinds");
        // The window's own Obj_kind joins the front of objKinds unless it is already there, so
        // codeOf also finds kinds that set only objKind.
        if (!k.objKind.isEmpty() && !k.objKinds.contains(k.objKind))
            k.objKinds.prepend(k.objKind);
        k.takesTheRest = o.flag("takesTheRest", false);
        k.chooserTexts = o.texts("chooserTexts");
        // A kind with no chooser texts is offered under its name.
        if (k.chooserTexts.isEmpty())
            k.chooserTexts << k.name;
        // Each kind is checked against the kinds read before it, so a repeated code, an Obj_kind
        // already claimed or a second takesTheRest kind fails on the later entry.
        if (byCodeIn(out, k.code))
            o.fail(QStringLiteral("a second kind of this code"));
        for (const Kind &before : std::as_const(out)) {
            for (const QString &objKind : std::as_const(k.objKinds))
                if (before.objKinds.contains(objKind))
                    o.fail(QStringLiteral("\"%1\" is already the kind %2").arg(objKind, before.code));
            if (k.takesTheRest && before.takesTheRest)
                o.fail(QStringLiteral("a second kind that takes the rest"));
        }
        o.finish();
        out << k;
    }
    if (out.isEmpty())
        root.fail(QStringLiteral("no kinds"));
    return out;
}

const auto &loaded()
{
    return catalogue::loadedOnce<read>("kinds.json");
}

} // namespace

const QList<Kind> &all()
{
    return loaded().value;
}

const Kind *byCode(const QString &code)
{
    return byCodeIn(all(), code);
}

const Kind *byCodeIn(const QList<Kind> &list, const QString &code)
{
    for (const Kind &k : list)
        if (k.code == code)
            return &k;
    return nullptr;
}

QString loadError()
{
    return loaded().error;
}

QString codeOf(const QString &objKind)
{
    QString rest;
    for (const Kind &k : all()) {
        if (k.objKinds.contains(objKind))
            return k.code;
        // A direct match returns at once, even when the catch-all kind comes earlier. With no
        // match, the catch-all's code is returned, or an empty text when no kind takes the rest.
        if (k.takesTheRest)
            rest = k.code;
    }
    return rest;
}

QString dealOf(const QString &kindCode, const QString &objKubun1)
{
    // A kind without a lease (presale rights) has only the sale window, whatever the deal.
    if (const Kind *k = byCode(kindCode); k && k->leaseList.isEmpty())
        return QStringLiteral("sale");
    // Reached when the kind has a lease or the code names no kind; any Obj_kubun1 other than 매매
    // and 임대 then gives an empty deal.
    if (objKubun1 == u"매매")
        return QStringLiteral("sale");
    if (objKubun1 == u"임대")
        return QStringLiteral("lease");
    return QString();
}

QStringList chooserTexts()
{
    QStringList texts;
    for (const Kind &k : all())
        texts << k.chooserTexts;
    return texts;
}

const Kind *byChooserText(const QString &text)
{
    // Chooser texts are not checked for duplicates at load, so the first kind in order that offers
    // the text wins.
    for (const Kind &k : all())
        if (k.chooserTexts.contains(text))
            return &k;
    return nullptr;
}

} // namespace kinds
