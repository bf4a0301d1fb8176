// What a user types into a search box is searched for as it is, in every list window on both
// engines: % and _ match only themselves, a backslash is a backslash (the server's ilike would take
// it for its escape), quotes and control characters cannot change the statement. For every text
// filter of every listing list, and every search of the customer lists, the rows found are exactly
// the rows whose value holds the text: none outside the filter, none missing, no engine error.
#include "browse/list_statement.h"
#include "catalogue/customer_list_catalogue.h"
#include "catalogue/kinds.h"
#include "catalogue/list_catalogue.h"
#include "customers/customer_list.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/sql_query.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "ui/input_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The values every searched column of the seeded rows takes, in turn.
const QStringList &values()
{
    static const QStringList v = {QStringLiteral("50%할인_a_c\\d'x"), QStringLiteral("a%b_c"), QStringLiteral("abcd"),
                                  QStringLiteral("A%B 가\\나"), QStringLiteral("plain")};
    return v;
}

// What a statement can hold of typed text: the cleaning every search applies.
QString searchedFor(const QString &typed)
{
    QString out;
    for (const QChar c : dialect::clean(typed))
        if (!(c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)))
            out += c;
    return out;
}

// The columns a text filter searches and whether it looks at the start only, read from the
// fragment it makes of a plain probe.
struct Searched {
    QStringList columns;
    bool prefix = false;
};

Searched searchedBy(const QString &fragment)
{
    Searched s;
    static const QRegularExpression like(QStringLiteral("(\\w+)\\s+like\\s+'(%?)QQQ"));
    auto it = like.globalMatch(fragment);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        s.columns << m.captured(1);
        s.prefix = m.captured(2).isEmpty();
    }
    return s;
}

bool matches(const QString &value, const QString &text, bool prefix)
{
    const QString v = value.toLower(), t = text.toLower();
    return prefix ? v.startsWith(t) : v.contains(t);
}

QSet<QString> idsOf(const QString &sql, const QString &key)
{
    QSet<QString> ids;
    SqlQuery q(QStringLiteral("qry_mamul"), sql);
    for (q.open(); !q.eof(); q.next())
        ids.insert(q.fieldByName(key).asString());
    return ids;
}

bool isTextFilter(const QString &type)
{
    static const QStringList types = {"like",      "nameCombo", "contains",   "likeAll",   "lotOrVillage", "prefix",
                                      "leaseType", "subType",   "kindPrefix", "villaKind", "person"};
    return types.contains(type);
}

} // namespace

class TestLiteralFilters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data() { engines::addRows(); }

    void everyListFindsExactlyTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("percent") << "%";
        QTest::newRow("underscore") << "_";
        QTest::newRow("backslash") << "\\";
        QTest::newRow("escaped percent") << "\\%";
        QTest::newRow("both wildcards") << "%_";
        QTest::newRow("percent in a word") << "50%";
        QTest::newRow("underscore in a word") << "a_c";
        QTest::newRow("letters of another case") << "a%B";
        QTest::newRow("backslash before a letter") << "c\\d";
        QTest::newRow("quote") << "'";
        QTest::newRow("quote closing the literal") << "%' or ''='";
        QTest::newRow("NUL inside") << QString(QStringLiteral("a%")) + QChar(0) + QStringLiteral("b");
        QTest::newRow("control characters") << QStringLiteral("\x01%\x1b[0m");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("%'");
        QTest::newRow("10,000 wildcards") << QStringLiteral("%_").repeated(5000);
    }
    void everyListFindsExactlyTheTypedText()
    {
        QFETCH(QString, typed);
        TestEnv env;
        env.newDataFolder();
        ListSettings settings;
        settings.selectAll = true;
        settings.activeStatesOnly = false;

        // Every column a text filter searches, from the fragments the filters make.
        QList<const ListWindowSpec *> specs;
        for (const ListWindowSpec &spec : catalogue::listWindows())
            specs << &spec;
        QVERIFY(specs.size() >= 33);
        QSet<QString> searched;
        for (const ListWindowSpec *spec : specs)
            for (const FilterSpec &f : spec->filters)
                if (isTextFilter(f.type))
                    for (const QString &c : searchedBy(ListStatement::fragment(
                                                           f,
                                                           [&](const QString &control) {
                                                               if (f.type == QLatin1String("person"))
                                                                   return control == f.control2 ? QStringLiteral("QQQ")
                                                                                                : f.initial;
                                                               return QStringLiteral("QQQ");
                                                           },
                                                           settings))
                                                .columns)
                        searched.insert(c.toLower());
        for (const char *fixed : {"obj_kind", "obj_kubun1", "obj_state"})
            searched.remove(QString::fromLatin1(fixed));
        QVERIFY(searched.size() >= 10);

        // Rows of every kind, deal and state, each searched column holding one of the values.
        QStringList kinds = {QStringLiteral("매수"), QStringLiteral("임차"), QStringLiteral("기타")};
        for (const Kind &k : kinds::all())
            kinds << k.name;
        qint64 id = 0;
        for (const QString &kind : std::as_const(kinds))
            for (const char *deal : {"매매", "임대", "매수임차"})
                for (const char *state : {"일반", "계약", "보류"})
                    for (int v = 0; v < values().size(); ++v) {
                        Fields fields = {{"Obj_kind", kind},
                                         {"Obj_kubun1", QString::fromUtf8(deal)},
                                         {"Obj_state", QString::fromUtf8(state)}};
                        for (const QString &c : std::as_const(searched))
                            fields << qMakePair(c, values().at((v + int(qHash(c) % 3)) % values().size()));
                        addListing(++id, fields);
                    }

        const QString text = searchedFor(typed);
        int statements = 0, found = 0, errors = 0;
        QStringList wrong;
        for (const ListWindowSpec *spec : specs) {
            const QString base = ListStatement::build(
                *spec, [](const QString &) { return QString(); }, settings, ListStatement::kNoSort);
            for (const FilterSpec &f : spec->filters) {
                if (!isTextFilter(f.type))
                    continue;
                const bool person = f.type == QLatin1String("person");
                auto textOf = [&](const QString &probe) {
                    return [&, probe](const QString &control) {
                        if (person)
                            return control == f.control2 ? probe : control == f.control ? f.initial : QString();
                        return control == f.control ? probe : QString();
                    };
                };
                const Searched s = searchedBy(ListStatement::fragment(f, textOf(QStringLiteral("QQQ")), settings));
                QSet<QString> expected;
                SqlQuery all(QStringLiteral("qry_mamul"), base);
                for (all.open(); !all.eof(); all.next())
                    for (const QString &c : s.columns)
                        if (matches(all.fieldByName(c).asString(), text, s.prefix))
                            expected.insert(all.fieldByName(QStringLiteral("Id_seq")).asString());
                try {
                    ++statements;
                    const QSet<QString> got =
                        idsOf(ListStatement::build(*spec, textOf(typed), settings, ListStatement::kNoSort),
                              QStringLiteral("Id_seq"));
                    found += int(got.size());
                    if (got != expected)
                        wrong << QStringLiteral("%1 / %2: %3 rows, %4 expected")
                                     .arg(spec->name, f.control)
                                     .arg(got.size())
                                     .arg(expected.size());
                } catch (const DbError &e) {
                    ++errors;
                    wrong << QStringLiteral("%1 / %2: %3").arg(spec->name, f.control, e.text());
                }
            }
        }
        QVERIFY(statements > 100);
        QCOMPARE(errors, 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char('\n'))));
        // The seeded values do hold most of the texts, so the comparison is not of empty sets.
        if (text == QLatin1String("%") || text == QLatin1String("_") || text == QLatin1String("\\"))
            QVERIFY(found > 100);
    }

    // The customer book's searches, its extra field, the customer lookup list and the lookup by
    // name take the text as it is too.
    void customerSearchesFindExactlyTheTypedText_data() { everyListFindsExactlyTheTypedText_data(); }
    void customerSearchesFindExactlyTheTypedText()
    {
        QFETCH(QString, typed);
        TestEnv env;
        env.newDataFolder();
        const CustomerListSpec &spec = catalogue::customerList(QStringLiteral("TfmCustlist"));
        QStringList columns;
        for (const CustomerSearchSpec &s : spec.searches)
            columns << s.column;
        for (int n = 1; n <= 30; ++n) {
            QStringList names{QStringLiteral("Num")}, cells{QString::number(n)};
            for (const QString &c : std::as_const(columns)) {
                names << c;
                cells << QLatin1Char('\'') + Tdm::quoted(values().at((n + int(qHash(c) % 3)) % values().size())) +
                             QLatin1Char('\'');
            }
            execSql(QStringLiteral("insert into cust_table (%1) values (%2)")
                        .arg(names.join(QLatin1Char(',')), cells.join(QLatin1Char(','))));
        }
        const QString text = searchedFor(typed);
        auto expectedFor = [&](const QString &column) {
            QSet<QString> ids;
            SqlQuery q(QStringLiteral("qry_cust"), QStringLiteral("select Num, %1 from cust_table").arg(column));
            for (q.open(); !q.eof(); q.next())
                if (matches(q.fieldByName(column).asString(), text, false))
                    ids.insert(q.fieldByName(QStringLiteral("Num")).asString());
            return ids;
        };
        CustomerList list;
        int typedInto = 0;
        for (const CustomerSearchSpec &s : spec.searches) {
            for (const CustomerSearchSpec &other : spec.searches)
                inputs::setText(list.findChild<QWidget *>(other.control), QString());
            QWidget *box = list.findChild<QWidget *>(s.control);
            QVERIFY2(box, qPrintable(s.control));
            // Only what can be typed: a list box offers its items alone.
            auto *combo = qobject_cast<QComboBox *>(box);
            if (!qobject_cast<QLineEdit *>(box) && !(combo && combo->isEditable()))
                continue;
            inputs::setText(box, typed);
            ++typedInto;
            const QSet<QString> got =
                idsOf(QStringLiteral("select Num from cust_table ") + list.conditions(), QStringLiteral("Num"));
            QCOMPARE(got, expectedFor(s.column));
        }
        QVERIFY(typedInto >= 5);
        // The lookup by name (bound, with its own escape clause).
        QSet<QString> byName;
        for (const CustomerPick &p : customerstore::findByName(typed))
            byName.insert(p.num);
        QCOMPARE(byName, expectedFor(QStringLiteral("Cname")));
    }

    // A text longer than the engine's pattern limit (SQLite: 50,000 bytes) is told in its own words,
    // not as a general failure; a server finds it as any other.
    void textPastThePatternLimitIsToldPlainly()
    {
        TestEnv env;
        env.newDataFolder();
        addListing(1);
        const QString sql = QStringLiteral("select Id_seq from mamul_table where Bld_nme like ") +
                            dialect::likePattern(QStringLiteral("가").repeated(20000), dialect::Match::Contains);
        try {
            QCOMPARE(idsOf(sql, QStringLiteral("Id_seq")).size(), 0);
            QVERIFY(engines::onServer());
        } catch (const DbError &e) {
            QVERIFY(!engines::onServer());
            QCOMPARE(e.message(),
                     QStringLiteral("찾을 글이 너무 길어 찾을 수 없습니다. 더 짧게 입력한 뒤 다시 찾으십시오."));
        }
    }
};

QTEST_MAIN(TestLiteralFilters)
#include "test_literal_filters.moc"
