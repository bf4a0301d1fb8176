/*
 * Reads the brokerage rate table from JSON into FeeRates and keeps the compiled-in table loaded
 * for the whole program. readRates parses the document and hands its root to readFrom, which reads
 * the effective date, VAT, monthly rent rule, kinds with their bands and the listing-kind map.
 * Each problem it reports becomes a catalogue::CatalogueError, which readRates turns into error
 * text and empty rates. rates() and loadError() share one lazily built Loaded value, so both
 * report the same reading.
 */
#include "fees/fee_rates.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace fees {

// Linear search by key. It returns a pointer into kinds, which stays valid only while that list is
// unchanged, or nullptr when no kind has the key.
const FeeKind *FeeRates::kind(const QString &key) const
{
    for (const FeeKind &k : kinds)
        if (k.key == key)
            return &k;
    return nullptr;
}

// Matches keys after trimming; an Obj_kind missing from listingKinds falls back to
// otherListingKinds.
QString FeeRates::kindOfListing(const QString &objKind) const
{
    return listingKinds.value(objKind.trimmed(), otherListingKinds);
}

// The integer part is multiplied by 1000, and the decimals are padded on the right to three
// digits. So "12.25" gives 12000 + 250 = 12250, and "3." gives 3000. Signs, four integer digits or
// four decimals do not match, so the result is at most 999999.
std::optional<int> parseRate(const QString &percent)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,3})(?:\\.(\\d{0,3}))?$"));
    const QRegularExpressionMatch m = shape.match(percent.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString decimals = m.captured(2).leftJustified(3, QLatin1Char('0'));
    return m.captured(1).toInt() * 1000 + decimals.toInt();
}

namespace {

using catalogue::Entry;

// Wants a non-negative whole number. A missing key, a non-number, a negative value or a fraction
// such as 12.5 is reported through fail.
qint64 amount(const Entry &o, const char *key)
{
    const QJsonValue v = o.value(key);
    const double d = v.toDouble(-1);
    if (!o.has(key))
        o.fail(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
    if (!v.isDouble() || d < 0 || d != double(qint64(d)))
        o.fail(QStringLiteral("not a whole amount"));
    return qint64(d);
}

QList<FeeBand> bands(const Entry &owner, const char *key, const QString &where)
{
    const QJsonValue value = owner.value(key);
    if (!value.isArray() || value.toArray().isEmpty())
        throw catalogue::CatalogueError{owner.file(), where, QStringLiteral("needs a list of bands")};
    QList<FeeBand> out;
    const QJsonArray list = value.toArray();
    for (int i = 0; i < list.size(); ++i) {
        // Each band gets its own Entry labelled with a 1-based index, so an error names the band.
        const Entry o(list.at(i).toObject(), owner.file(), QStringLiteral("%1 band %2").arg(where).arg(i + 1));
        const bool last = i == list.size() - 1;
        FeeBand band;
        const std::optional<int> rate = parseRate(o.text("rate"));
        // Every band but the last needs a limit, and limits must strictly rise. The last band may
        // omit it and then stands for all larger amounts.
        if (!last || o.has("below")) {
            band.below = amount(o, "below");
            if (!out.isEmpty() && *band.below <= *out.last().below)
                o.fail(QStringLiteral("bands must rise"));
        }
        if (!rate || *rate <= 0)
            o.fail(QStringLiteral("rate is not a percentage"));
        band.rate = *rate;
        if (o.has("cap"))
            band.cap = amount(o, "cap");
        o.finish();
        out << band;
    }
    return out;
}

FeeRates readFrom(const Entry &root)
{
    FeeRates rates;
    const QString file = root.file();
    rates.effective = QDate::fromString(root.text("effective"), Qt::ISODate);
    if (!rates.effective.isValid())
        throw catalogue::CatalogueError{file, QStringLiteral("effective"), QStringLiteral("not a date (yyyy-MM-dd)")};
    rates.vatPercent = int(amount(root, "vatPercent"));

    if (!root.has("monthlyRent"))
        root.fail(QStringLiteral("missing key \"monthlyRent\""));
    const Entry rent(root.value("monthlyRent").toObject(), file, QStringLiteral("monthlyRent"));
    rates.rentTimes = int(amount(rent, "times"));
    rates.rentSmallTimes = int(amount(rent, "smallTimes"));
    rates.rentSmallBelow = amount(rent, "smallBelow");
    rent.finish();

    const QJsonValue kinds = root.value("kinds");
    for (const QJsonValue &kv : kinds.toArray()) {
        const QJsonObject object = kv.toObject();
        const QString key = object.value(QStringLiteral("key")).toString();
        // The entry is labelled by its key when it has one. The key must be non-empty and not used
        // by an earlier kind.
        const Entry o(object, file, key.isEmpty() ? QStringLiteral("kinds") : key);
        FeeKind kind;
        kind.key = o.text("key");
        if (kind.key.isEmpty() || rates.kind(kind.key))
            o.fail(QStringLiteral("needs a key of its own"));
        kind.caption = o.text("caption");
        kind.note = o.text("note", {});
        kind.sale = bands(o, "sale", kind.key + QStringLiteral(" sale"));
        kind.lease = bands(o, "lease", kind.key + QStringLiteral(" lease"));
        o.finish();
        rates.kinds << kind;
    }
    if (rates.kinds.isEmpty())
        throw catalogue::CatalogueError{file, QStringLiteral("kinds"), QStringLiteral("no kinds")};
    // Each listing mapping and the fallback must name a kind read above, so kindOfListing on a
    // loaded table yields only existing kind keys.
    const QHash<QString, QString> listing = root.textMap("listingKinds");
    for (auto it = listing.begin(); it != listing.end(); ++it) {
        if (!rates.kind(it.value()))
            throw catalogue::CatalogueError{file, QStringLiteral("listingKinds ") + it.key(),
                                            QStringLiteral("no such fee kind")};
        rates.listingKinds.insert(it.key(), it.value());
    }
    rates.otherListingKinds = root.text("otherListingKinds");
    if (!rates.kind(rates.otherListingKinds))
        throw catalogue::CatalogueError{file, QStringLiteral("otherListingKinds"), QStringLiteral("no such fee kind")};
    root.finish();
    return rates;
}

} // namespace

FeeRates readRates(const QByteArray &json, const QString &file, QString *error)
{
    try {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            throw catalogue::CatalogueError{file, QStringLiteral("file"), parseError.errorString()};
        FeeRates rates = readFrom(Entry(doc.object(), file, QStringLiteral("file")));
        if (error)
            error->clear();
        return rates;
    } catch (const catalogue::CatalogueError &e) {
        if (error)
            *error = e.text();
        return {};
    }
}

namespace {

struct Loaded {
    FeeRates rates;
    QString error;
};

const Loaded &loaded()
{
    // A function-local static is initialised on the first call only, and that initialisation is
    // thread-safe, so the resource is not read again.
    static const Loaded l = [] {
        Loaded out;
        out.rates = readRates(catalogue::resourceText(QStringLiteral("fee_rates.json"), &out.error),
                              QStringLiteral("fee_rates.json"), &out.error);
        return out;
    }();
    return l;
}

} // namespace

const FeeRates &rates()
{
    return loaded().rates;
}

QString loadError()
{
    return loaded().error;
}

} // namespace fees
