#include "catalogue/kinds.h"

#include "catalogue/json_resource.h"

namespace kinds {

namespace {

QList<Kind> read(const catalogue::Entry &root)
{
    QList<Kind> out;
    for (const catalogue::Entry &o : root.entries("kinds", "code")) {
        Kind k{o.text("code"),     o.text("objKind", {}), o.text("name"),
               o.text("menuText"), o.text("saleList"),    o.text("leaseList", {})};
        if (byCodeIn(out, k.code))
            o.fail(QStringLiteral("a second kind of this code"));
        o.finish();
        out << k;
    }
    if (out.isEmpty())
        root.fail(QStringLiteral("no kinds"));
    return out;
}

struct Loaded {
    QList<Kind> kinds;
    QString error;
};

const Loaded &loaded()
{
    static const Loaded l = [] {
        Loaded out;
        out.error = catalogue::load(QStringLiteral("kinds.json"), out.kinds, read);
        return out;
    }();
    return l;
}

} // namespace

const QList<Kind> &all()
{
    return loaded().kinds;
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
    if (objKind == u"빌라" || objKind == u"다세대" || objKind == u"연립")
        return QStringLiteral("BIL");
    for (const Kind &k : all())
        if (!k.objKind.isEmpty() && k.objKind == objKind)
            return k.code;
    return QStringLiteral("OTH");
}

QString dealOf(const QString &kindCode, const QString &objKubun1)
{
    // Presale rights have only the sale window, whatever the deal.
    if (kindCode == QLatin1String("BUN"))
        return QStringLiteral("sale");
    if (objKubun1 == u"매매")
        return QStringLiteral("sale");
    if (objKubun1 == u"임대")
        return QStringLiteral("lease");
    return QString();
}

} // namespace kinds
