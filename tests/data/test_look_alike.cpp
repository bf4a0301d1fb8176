// The one rule by which a new listing or customer "looks like" a stored one: the entry windows ask
// by it and the import leaves rows out by it, so each case is put to both and they must agree.
#include "data/look_alike.h"
#include "exchange/import.h"
#include "support/engines.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"

#include <QFile>
#include <QTest>

namespace {

// A listing as the window would store it, from the stored apartment's values with `over` in place.
mamulRecord candidate(const Fields &over)
{
    mamulRecord rec;
    // The values of the stored apartment. Entries in over are applied after these, so they replace
    // any base value with the same name.
    const Fields base = {{"Obj_kind", "아파트"},     {"Obj_kubun1", "매매"}, {"Add_city", "서울"},
                         {"Add_district", "강남구"}, {"Add_town", "역삼동"}, {"Addr_number", "100-1"},
                         {"Bld_nme", "래미안"},      {"Bld_degree", "101"},  {"Bld_num", "1203"},
                         {"Gnd_png", "34"},          {"Sales_amt", "50000"}};
    for (const auto &f : base)
        rec[f.first] = f.second;
    for (const auto &f : over)
        rec[f.first] = f.second;
    return rec;
}

QString csvField(const QString &v)
{
    // Wraps the value in double quotes and doubles any quote inside it, e.g. a"b becomes "a""b".
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

class TestLookAlike : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Runs each test once per database engine.
    void initTestCase_data() { engines::addRows(); }
    void init()
    {
        // A fresh environment and data folder for each data row, so the row stored in one case
        // cannot match in the next.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void listings_data()
    {
        QTest::addColumn<Fields>("stored");
        QTest::addColumn<Fields>("typed");
        QTest::addColumn<bool>("alike");
        // Only a change of deal, town, address number, building number or unit number makes a
        // listing different. Price does not, blanks around values are ignored, a stored request
        // kind is no listing, and land without building fields matches land.
        QTest::newRow("the same unit") << Fields{} << Fields{} << true;
        QTest::newRow("another 호") << Fields{} << Fields{{"Bld_num", "1204"}} << false;
        QTest::newRow("another 동") << Fields{} << Fields{{"Bld_degree", "102"}} << false;
        QTest::newRow("another deal") << Fields{} << Fields{{"Obj_kubun1", "임대"}} << false;
        QTest::newRow("another 번지") << Fields{} << Fields{{"Addr_number", "100-2"}} << false;
        QTest::newRow("another town") << Fields{} << Fields{{"Add_town", "삼성동"}} << false;
        QTest::newRow("another price, same unit") << Fields{} << Fields{{"Sales_amt", "60000"}} << true;
        QTest::newRow("blanks around values")
            << Fields{{"Bld_nme", " 래미안 "}} << Fields{{"Bld_num", "1203 "}, {"Add_town", " 역삼동"}} << true;
        QTest::newRow("a stored request is no listing")
            << Fields{{"Obj_kubun1", "매수임차"}, {"Obj_kind", "매수"}} << Fields{} << false;
        QTest::newRow("land without a building")
            << Fields{{"Obj_kind", "토지"}, {"Bld_nme", ""}, {"Bld_degree", ""}, {"Bld_num", ""}}
            << Fields{{"Obj_kind", "토지"}, {"Bld_nme", ""}, {"Bld_degree", ""}, {"Bld_num", ""}} << true;
    }
    // The window's question and the import's skipping agree, case by case.
    void listings()
    {
        QFETCH(Fields, stored);
        QFETCH(Fields, typed);
        QFETCH(bool, alike);
        // Stores the comparison listing under number 9, starting from unit 1203 with the case's
        // stored values added.
        addListing(9, Fields{{"Bld_num", "1203"}} + stored);
        const std::optional<lookalike::Found> found = lookalike::findListing(candidate(typed));
        QCOMPARE(found.has_value(), alike);
        if (found) {
            // A match reports number 9 and the detail "일반", and the question quotes both.
            QCOMPARE(found->number, 9);
            QCOMPARE(found->detail, QStringLiteral("일반"));
            QCOMPARE(lookalike::listingQuestion(*found),
                     QStringLiteral("같은 매물이 이미 있습니다 (번호 9, 일반). 그래도 저장하시겠습니까?"));
        }

        const mamulRecord rec = candidate(typed);
        QStringList header, values;
        // Writes the same candidate as a one-row CSV with these eleven columns, CRLF line ends and
        // UTF-8, so the import judges exactly what the window judged.
        for (const char *c : {"Obj_kind", "Obj_kubun1", "Add_city", "Add_district", "Add_town", "Addr_number",
                              "Bld_nme", "Bld_degree", "Bld_num", "Gnd_png", "Sales_amt"}) {
            header << QString::fromLatin1(c);
            values << csvField(rec[QString::fromLatin1(c)]);
        }
        const QString path = env->path(QStringLiteral("one.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((header.join(QLatin1Char(',')) + QStringLiteral("\r\n") + values.join(QLatin1Char(',')) +
                 QStringLiteral("\r\n"))
                    .toUtf8());
        f.close();
        const exchange::ImportReport r = exchange::importFile(exchange::Subject::Listings, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        // The import skips the row exactly when the window would have asked, so the two paths
        // agree.
        QCOMPARE(r.skipped.size(), alike ? 1 : 0);
    }

    void customers_data()
    {
        QTest::addColumn<QStringList>("stored"); // name, home, mobile, office
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("found"); // what the question names; empty for no look-alike
        // A phone matches whatever column it is stored in, and blanks around it are ignored, but
        // the name must match exactly, so an extra trailing blank counts as another customer. The
        // found text is the name and the shared phone.
        QTest::newRow("name and home phone")
            << QStringList{"김철수", "02-111", "", ""} << QStringList{"김철수", "02-111", "", ""} << "김철수 02-111";
        QTest::newRow("a phone in another column")
            << QStringList{"김철수", "", "010-1", ""} << QStringList{"김철수", "010-1", "", ""} << "김철수 010-1";
        QTest::newRow("office phone, blanks around it")
            << QStringList{"김철수", "", "", " 02-9"} << QStringList{"김철수", "", "", "02-9 "} << "김철수 02-9";
        QTest::newRow("no phone in common")
            << QStringList{"김철수", "02-111", "010-1", ""} << QStringList{"김철수", "02-222", "010-2", ""} << "";
        QTest::newRow("no phone typed") << QStringList{"김철수", "02-111", "", ""} << QStringList{"김철수", "", "", ""}
                                        << "";
        QTest::newRow("another name") << QStringList{"김철수", "02-111", "", ""}
                                      << QStringList{"김철호", "02-111", "", ""} << "";
        QTest::newRow("the name with a blank more")
            << QStringList{"김철수", "02-111", "", ""} << QStringList{"김철수 ", "02-111", "", ""} << "";
    }
    void customers()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, typed);
        QFETCH(QString, found);
        execSql(QStringLiteral("insert into cust_table (Num, Cname, Cphone, Chandphone, Cophone) values (4, '%1', "
                               "'%2', '%3', '%4')")
                    .arg(stored.at(0), stored.at(1), stored.at(2), stored.at(3)));
        // The name goes first, then the three phones in the order of the table above.
        const std::optional<lookalike::Found> same = lookalike::findCustomer(typed.at(0), typed.mid(1));
        QCOMPARE(same.has_value(), !found.isEmpty());
        if (same) {
            QCOMPARE(same->number, 4);
            QCOMPARE(lookalike::customerQuestion(*same),
                     QStringLiteral("같은 고객이 이미 있습니다 (번호 4, %1). 그래도 저장하시겠습니까?").arg(found));
        }
        const QString path = env->path(QStringLiteral("c.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QStringList cells;
        for (const QString &t : typed)
            cells << csvField(t);
        // The header uses the import's Korean column titles, followed by the typed customer as a
        // single row.
        f.write(
            (QStringLiteral("이름,전화,핸드폰,회사전화\r\n") + cells.join(QLatin1Char(',')) + QStringLiteral("\r\n"))
                .toUtf8());
        f.close();
        const exchange::ImportReport r = exchange::importFile(exchange::Subject::Customers, path, {});
        QVERIFY2(r.ok, qPrintable(r.text()));
        // The import must skip the customer exactly when the window found a look-alike.
        QCOMPARE(r.skipped.size(), found.isEmpty() ? 0 : 1);
    }
};

QTEST_MAIN(TestLookAlike)
#include "test_look_alike.moc"
