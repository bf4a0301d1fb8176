#include "fees/fee_rates.h"

#include "catalogue/json_resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace fees {

const FeeKind *FeeRates::kind(const QString &key) const
{
    for (const FeeKind &k : kinds)
        if (k.key == key)
            return &k;
    return nullptr;
}

QString FeeRates::kindOfListing(const QString &objKind) const
{
    return listingKinds.value(objKind.trimmed(), otherListingKinds);
}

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

// A strict reader: an unknown or missing key, or a value of the wrong shape, is an error that names
// where it is, so a mistyped rate file cannot quietly give wrong fees.
class Reader {
public:
    explicit Reader(const QString &file) : m_file(file) {}
    QString error;

    bool keys(const QJsonObject &o, const QStringList &required, const QStringList &optional, const QString &where)
    {
        for (const QString &k : required)
            if (!o.contains(k))
                return fail(where, QStringLiteral("missing key \"%1\"").arg(k));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!required.contains(it.key()) && !optional.contains(it.key()))
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
        return true;
    }
    std::optional<qint64> amount(const QJsonValue &v, const QString &where)
    {
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d != qint64(d)) {
            fail(where, QStringLiteral("not a whole amount"));
            return std::nullopt;
        }
        return qint64(d);
    }
    bool fail(const QString &where, const QString &what)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1: %2: %3").arg(m_file, where, what);
        return false;
    }

    bool bands(const QJsonValue &value, QList<FeeBand> &out, const QString &where)
    {
        if (!value.isArray() || value.toArray().isEmpty())
            return fail(where, QStringLiteral("needs a list of bands"));
        const QJsonArray list = value.toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString at = QStringLiteral("%1 band %2").arg(where).arg(i + 1);
            const QJsonObject o = list.at(i).toObject();
            const bool last = i == list.size() - 1;
            if (!keys(o, last ? QStringList{"rate"} : QStringList{"rate", "below"}, {"cap"}, at))
                return false;
            FeeBand band;
            const std::optional<int> rate = parseRate(o.value(QStringLiteral("rate")).toString());
            if (!rate || *rate <= 0)
                return fail(at, QStringLiteral("rate is not a percentage"));
            band.rate = *rate;
            if (o.contains(QStringLiteral("below"))) {
                band.below = amount(o.value(QStringLiteral("below")), at);
                if (!band.below)
                    return false;
                if (!out.isEmpty() && *band.below <= *out.last().below)
                    return fail(at, QStringLiteral("bands must rise"));
            }
            if (o.contains(QStringLiteral("cap"))) {
                band.cap = amount(o.value(QStringLiteral("cap")), at);
                if (!band.cap)
                    return false;
            }
            out << band;
        }
        return true;
    }

private:
    QString m_file;
};

} // namespace

FeeRates readRates(const QByteArray &json, const QString &file, QString *error)
{
    Reader r(file);
    FeeRates rates;
    auto failed = [&] {
        if (error)
            *error = r.error;
        return FeeRates();
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        r.fail(QStringLiteral("file"), parseError.errorString());
        return failed();
    }
    const QJsonObject root = doc.object();
    if (!r.keys(root, {"effective", "vatPercent", "monthlyRent", "kinds", "listingKinds", "otherListingKinds"}, {},
                QStringLiteral("file")))
        return failed();
    rates.effective = QDate::fromString(root.value(QStringLiteral("effective")).toString(), Qt::ISODate);
    if (!rates.effective.isValid()) {
        r.fail(QStringLiteral("effective"), QStringLiteral("not a date (yyyy-MM-dd)"));
        return failed();
    }
    const std::optional<qint64> vat = r.amount(root.value(QStringLiteral("vatPercent")), QStringLiteral("vatPercent"));
    if (!vat)
        return failed();
    rates.vatPercent = int(*vat);

    const QJsonObject rent = root.value(QStringLiteral("monthlyRent")).toObject();
    if (!r.keys(rent, {"times", "smallTimes", "smallBelow"}, {}, QStringLiteral("monthlyRent")))
        return failed();
    const auto times = r.amount(rent.value(QStringLiteral("times")), QStringLiteral("monthlyRent"));
    const auto smallTimes = r.amount(rent.value(QStringLiteral("smallTimes")), QStringLiteral("monthlyRent"));
    const auto smallBelow = r.amount(rent.value(QStringLiteral("smallBelow")), QStringLiteral("monthlyRent"));
    if (!times || !smallTimes || !smallBelow)
        return failed();
    rates.rentTimes = int(*times);
    rates.rentSmallTimes = int(*smallTimes);
    rates.rentSmallBelow = *smallBelow;

    for (const QJsonValue &kv : root.value(QStringLiteral("kinds")).toArray()) {
        const QJsonObject o = kv.toObject();
        FeeKind kind;
        kind.key = o.value(QStringLiteral("key")).toString();
        const QString where = kind.key.isEmpty() ? QStringLiteral("kinds") : kind.key;
        if (!r.keys(o, {"key", "caption", "sale", "lease"}, {"note"}, where))
            return failed();
        if (kind.key.isEmpty() || rates.kind(kind.key)) {
            r.fail(where, QStringLiteral("needs a key of its own"));
            return failed();
        }
        kind.caption = o.value(QStringLiteral("caption")).toString();
        kind.note = o.value(QStringLiteral("note")).toString();
        if (!r.bands(o.value(QStringLiteral("sale")), kind.sale, where + QStringLiteral(" sale")) ||
            !r.bands(o.value(QStringLiteral("lease")), kind.lease, where + QStringLiteral(" lease")))
            return failed();
        rates.kinds << kind;
    }
    if (rates.kinds.isEmpty()) {
        r.fail(QStringLiteral("kinds"), QStringLiteral("no kinds"));
        return failed();
    }
    const QJsonObject listing = root.value(QStringLiteral("listingKinds")).toObject();
    for (auto it = listing.begin(); it != listing.end(); ++it) {
        if (!rates.kind(it.value().toString())) {
            r.fail(QStringLiteral("listingKinds ") + it.key(), QStringLiteral("no such fee kind"));
            return failed();
        }
        rates.listingKinds.insert(it.key(), it.value().toString());
    }
    rates.otherListingKinds = root.value(QStringLiteral("otherListingKinds")).toString();
    if (!rates.kind(rates.otherListingKinds)) {
        r.fail(QStringLiteral("otherListingKinds"), QStringLiteral("no such fee kind"));
        return failed();
    }
    if (error)
        error->clear();
    return rates;
}

namespace {

struct Loaded {
    FeeRates rates;
    QString error;
};

const Loaded &loaded()
{
    static const Loaded l = [] {
        Loaded out;
        // The file is read as the other catalogue files are, then checked strictly here.
        const QJsonObject root = catalogue::readResource(QStringLiteral("fee_rates.json"), &out.error);
        if (out.error.isEmpty())
            out.rates = readRates(QJsonDocument(root).toJson(), QStringLiteral("fee_rates.json"), &out.error);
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
