// No printed value is cut or leaves the page: every sheet of every kind, filled with the longest
// values its inputs accept, in wide Latin letters and in Hangul, is read item by item. Every text must
// print inside its rectangle (each of its lines no wider, all of them no taller) at a readable size,
// and every item must lie on the paper. The sheet layer's own fitting is checked on small bands too.
#include "data/data_module.h"
#include "data/schema.h"
#include "print/customer_list_sheet.h"
#include "print/customer_sheet.h"
#include "print/detail_sheet.h"
#include "print/detail_sheet_catalogue.h"
#include "print/info_sheet.h"
#include "print/info_sheet_catalogue.h"
#include "print/list_print.h"
#include "print/list_print_catalogue.h"
#include "print/sheet_fit.h"
#include "print/sheet_layout.h"
#include "print/sheet_rules.h"
#include "print/sheet_text.h"
#include "support/scripted_env.h"

#include <QFontMetricsF>
#include <QTest>
#include <memory>

using sheet::Item;
using sheet::ItemKind;
using sheet::px;

namespace {

constexpr qreal kTolerance = 0.02; // millimetres
constexpr qreal kReadable = 6.0;   // points

bool isNumeric(schema::Type t)
{
    return t == schema::Type::Number || t == schema::Type::Money || t == schema::Type::Integer;
}

// `bytes` of code page 949 text made of `unit` (a wide Latin letter is one byte, a syllable two).
QString filled(int bytes, QChar unit)
{
    const int each = unit.unicode() < 128 ? 1 : 2;
    return QString(qMax(1, bytes / each), unit);
}

// The longest value an input of `column` takes: text to its byte limit, the largest number it holds.
QString longest(const schema::Column &c, QChar unit)
{
    const QString name = QString::fromLatin1(c.name);
    const int limit = Tdm::ColumnMaxLength(name) > 0 ? Tdm::ColumnMaxLength(name) : (c.width > 0 ? c.width : 20);
    if (c.type == schema::Type::Date || name.endsWith(QLatin1String("_date"), Qt::CaseInsensitive))
        return QStringLiteral("2026-12-31");
    if (c.type == schema::Type::Money)
        return QString(limit, QLatin1Char('9'));
    if (isNumeric(c.type))
        return QString(qMin(limit, 10), QLatin1Char('9'));
    return filled(limit, unit);
}

QHash<QString, QString> longestRow(const QString &table, QChar unit)
{
    QHash<QString, QString> row;
    for (const schema::Column &c : schema::table(table).columns)
        row.insert(QString::fromLatin1(c.name).toLower(), longest(c, unit));
    return row;
}

std::function<QString(const QString &)> valuesOf(const QHash<QString, QString> &row)
{
    return [row](const QString &column) { return row.value(column.toLower()); };
}

TableRows rowsOf(const QStringList &columns, const QHash<QString, QString> &row, int count)
{
    TableRows rows;
    rows.columns = columns;
    for (int i = 0; i < count; ++i) {
        QStringList values;
        for (const QString &c : columns)
            values << row.value(c.toLower());
        rows.values << values;
    }
    return rows;
}

// Every fault of a laid-out sheet, one line each ("" when none).
QStringList faultsOf(const sheet::Document &doc)
{
    QStringList faults;
    const QRectF paper(QPointF(0, 0), doc.paperSize());
    for (int p = 0; p < doc.pages.size(); ++p) {
        for (const Item &item : doc.pages.at(p).items) {
            const QRectF r = item.rect.normalized();
            const QString where =
                QStringLiteral("%1 p%2 [%3] \"%4\"").arg(doc.name).arg(p + 1).arg(item.field, item.text.left(30));
            if (r.left() < paper.left() - kTolerance || r.top() < paper.top() - kTolerance ||
                r.right() > paper.right() + kTolerance || r.bottom() > paper.bottom() + kTolerance)
                faults << where + QStringLiteral(" leaves the paper");
            if (item.kind != ItemKind::Text || item.text.isEmpty())
                continue;
            const QFontMetricsF metrics(sheet::referenceFont(item.font));
            const QStringList lines = sheet::linesOf(item);
            for (const QString &line : lines)
                if (metrics.horizontalAdvance(line) / sheet::kDotsPerMm > item.rect.width() + kTolerance)
                    faults << where + QStringLiteral(" is wider than its box");
            if (lines.size() > 1 &&
                lines.size() * metrics.height() / sheet::kDotsPerMm > item.rect.height() + kTolerance)
                faults << where + QStringLiteral(" is taller than its box");
            if (item.font.points < kReadable - 0.01 && item.field != QLatin1String("logo"))
                faults << where + QStringLiteral(" prints at %1 points").arg(item.font.points);
        }
    }
    return faults;
}

} // namespace

class TestSheetOverflow : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        folder = env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void everySheetFilledToTheBrim_data()
    {
        QTest::addColumn<QChar>("unit");
        QTest::addColumn<QString>("logo");
        QTest::newRow("wide Latin letters") << QChar(u'W') << QStringLiteral("WWWWWWWWWW");
        QTest::newRow("Hangul") << QChar(u'뷁') << QStringLiteral("행복한부동산중개사무소");
    }
    void everySheetFilledToTheBrim()
    {
        QFETCH(QChar, unit);
        QFETCH(QString, logo);
        const QHash<QString, QString> listing = longestRow(QStringLiteral("mamul_table"), unit);
        const QString phone = filled(15, u'9');
        QStringList faults;
        int sheets = 0;
        for (const DetailSheetSpec &spec : detailsheets::all())
            for (const bool secret : {true, false}) {
                const sheet::Watermark watermark = sheet::Watermark::of("YES", logo, phone, spec.logoSize);
                faults += faultsOf(DetailSheet(spec).build(valuesOf(listing), secret, watermark, folder));
                ++sheets;
            }
        for (const InfoSheetSpec &spec : infosheets::all()) {
            const sheet::Watermark watermark = sheet::Watermark::of("YES", logo, phone, spec.logoSize);
            for (const QString &kind : {QStringLiteral("아파트"), QStringLiteral("토지"), QStringLiteral("사무실"),
                                        QStringLiteral("주유소"), QStringLiteral("모텔"), listing.value("obj_kind")}) {
                QHash<QString, QString> row = listing;
                row.insert(QStringLiteral("obj_kind"), kind);
                row.insert(QStringLiteral("obj_state"), QStringLiteral("급매"));
                faults += faultsOf(InfoSheet(spec).build(valuesOf(row), watermark));
                ++sheets;
            }
        }
        for (const ListPrintSpec &spec : listprints::all())
            for (const bool secret : {true, false}) {
                faults += faultsOf(ListPrint(spec).build(rowsOf(spec.columns(), listing, 40), secret));
                ++sheets;
            }
        const QHash<QString, QString> customer = longestRow(QStringLiteral("cust_table"), unit);
        faults += faultsOf(customersheet::build(valuesOf(customer), sheet::Watermark::of("YES", logo, phone, 52)));
        faults += faultsOf(customerlist::build(rowsOf(customerlist::columns(), customer, 40)));
        sheets += 2;

        QVERIFY(sheets > 100);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, first: %2")
                                                  .arg(faults.size())
                                                  .arg(faults.mid(0, 12).join(QLatin1Char('\n')))));
    }

    // The layer itself: a text that fits is left as designed; one too long shrinks, down to a readable
    // size; then it wraps, and a room too low grows, carrying what lies below it down.
    void fittingShrinksThenWraps_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("fits") << 5 << false << false;
        QTest::newRow("a little long") << 18 << true << false;
        QTest::newRow("far too long") << 120 << true << true;
    }
    void fittingShrinksThenWraps()
    {
        QFETCH(int, letters);
        QFETCH(bool, shrinks);
        QFETCH(bool, wraps);
        const sheet::FontSpec font{QStringLiteral("Arial"), 10};
        sheet::Band band;
        band.height = 20;
        band.text(QRectF(0, 0, 50, 6), QString(letters, QLatin1Char('W')), font, Qt::AlignLeft | Qt::AlignVCenter,
                  QStringLiteral("value"));
        band.rule(QPointF(0, 8), QPointF(50, 8));
        band.text(QRectF(0, 10, 50, 6), QStringLiteral("아래"), font, Qt::AlignLeft | Qt::AlignVCenter,
                  QStringLiteral("below"));
        const sheet::Band out = sheet::fitted(band);
        const Item &value = out.items.at(0);
        QCOMPARE(value.font.points < 10, shrinks);
        QVERIFY(value.font.points >= sheet::readablePoints(10) - 0.001);
        QCOMPARE(value.wordWrap, wraps);
        QVERIFY(sheet::textFits(value));
        QCOMPARE(value.text, band.items.at(0).text); // never cut
        const qreal growth = value.rect.height() - 6;
        QCOMPARE(growth > 0, wraps);
        // What lies below moved down as far as the value grew, and the band with it.
        QCOMPARE(out.items.at(1).rect.top(), 8 + qMax<qreal>(0, growth));
        QCOMPARE(out.items.at(2).rect.top(), 10 + qMax<qreal>(0, growth));
        QCOMPARE(out.height, 20 + qMax<qreal>(0, growth));
    }

    // A label and its values fit their cell together, each keeping its own item.
    void aRunShrinksAsOne()
    {
        const sheet::FontSpec bold{QStringLiteral("Arial"), 10, true}, plain{QStringLiteral("Arial"), 10};
        sheet::Band band;
        band.height = 10;
        const QRectF cell(0, 0, 40, 6);
        const int run = band.newRun();
        qreal x = 0;
        for (const auto &[text, font] : {std::pair{QStringLiteral("부동산상호 : "), bold},
                                         std::pair{QStringLiteral("행복한부동산중개사무소"), plain}}) {
            const qreal w = sheet::textWidth(text, font);
            Item &item = band.text(QRectF(x, 0, w, 6), text, font);
            item.run = run;
            item.room = cell;
            x += w;
        }
        const sheet::Band out = sheet::fitted(band);
        QCOMPARE(out.items.size(), 2);
        QCOMPARE(out.items.at(0).font.points, out.items.at(1).font.points * 1.0);
        QVERIFY(out.items.at(0).font.points < 10);
        QVERIFY(out.items.at(1).rect.right() <= cell.right() + kTolerance);
        QCOMPARE(out.items.at(1).text, QStringLiteral("행복한부동산중개사무소"));
        QVERIFY(out.items.at(1).rect.left() >= out.items.at(0).rect.right() - kTolerance);
    }

private:
    std::unique_ptr<TestEnv> env;
    QString folder;
};

QTEST_MAIN(TestSheetOverflow)
#include "test_sheet_overflow.moc"
