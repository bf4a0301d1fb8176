// The list statement as text: base conditions, every kind of filter fragment, the range rule, the
// state rules, the person search and the sort tables.
#include "browse/list_statement.h"
#include "catalogue/list_catalogue.h"
#include "data/data_module.h"
#include "data/db_error.h"

#include <QHash>
#include <QTest>

namespace {

// Checks, as plain text, the SQL that ListStatement builds for the list windows the catalogue
// describes. Most calls take a window spec, a lookup from control name to typed text, and a
// ListSettings, and the helpers here build those three. settings takes its column list from
// Tdm::listColumnPieces and sets the active-states and input-order flags. window fetches a spec by
// name, and conditions joins the two around a QHash. Statements are compared exactly, so spaces
// and the \r line breaks are part of every expectation.
ListSettings settings(bool active = true, bool inputOrder = true)
{
    ListSettings s;
    s.listColumns = Tdm::listColumnPieces().join(QString());
    s.activeStatesOnly = active;
    s.sortByInputOrder = inputOrder;
    return s;
}

const ListWindowSpec &window(const QString &name)
{
    // Q_ASSERT checks the name only in debug builds.
    const ListWindowSpec *s = catalogue::listWindow(name);
    Q_ASSERT(s);
    return *s;
}

QString conditions(const QString &name, const QHash<QString, QString> &texts, bool active = true)
{
    // QHash::value gives an empty string for any control not listed, so it reads as a blank box.
    return ListStatement::conditions(
        window(name), [&](const QString &c) { return texts.value(c); }, settings(active));
}

} // namespace

class TestListStatement : public QObject {
    Q_OBJECT
private slots:
    void catalogueLoads()
    {
        // Each of the 33 list windows must load, begin its filters with the city box, end them
        // with the person search, and offer only sort items its sort table can map.
        QVERIFY2(catalogue::listLoadError().isEmpty(), qPrintable(catalogue::listLoadError()));
        QCOMPARE(catalogue::listWindows().size(), 33);
        for (const ListWindowSpec &s : catalogue::listWindows()) {
            QCOMPARE(s.filters.first().type, QStringLiteral("city"));
            QCOMPARE(s.filters.last().type, QStringLiteral("person"));
            for (const QString &item : s.sortItems)
                QVERIFY2(s.sortTable.contains(item), qPrintable(s.name + QStringLiteral(": ") + item));
        }
    }

    void modelStatement()
    {
        // With every box blank and no sort chosen, the statement is the column list, the table,
        // the base condition, the active-state list from the default settings and newest-first
        // order, with parts joined by \r.
        const QString sql = ListStatement::build(
            window(QStringLiteral("TfmAPTList")), [](const QString &) { return QString(); }, settings(),
            ListStatement::kNoSort);
        QCOMPARE(sql, QStringLiteral("select ") + settings().listColumns +
                          QStringLiteral(" from mamul_table.db\rwhere Obj_kind = '아파트' and \rObj_kubun1 = '매매'"
                                         " and obj_state in ('일반','추천','급매','기타')\r order by id_seq desc "));
    }

    // Base conditions are compared exactly, so the space before \r in most rows and its absence in
    // the lease rows both matter. The villa rows carry only the deal type; skippedTexts shows
    // their kind limit coming as a separate fragment.
    void baseConditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("apt sale") << "TfmAPTList"
                                  << "Obj_kind = '아파트' and \rObj_kubun1 = '매매'";
        QTest::newRow("apt lease") << "TfmAPTLentList"
                                   << "Obj_kind = '아파트' and\rObj_kubun1 = '임대'";
        QTest::newRow("presale") << "TfmBUNList"
                                 << "Obj_kind = '아파트분양권' and \rObj_kubun1 = '매매'";
        QTest::newRow("shop") << "TfmSANList"
                              << "Obj_kind = '상가' and \rObj_kubun1 = '매매'";
        QTest::newRow("villa sale") << "TfmBILList"
                                    << "Obj_kubun1 = '매매'";
        QTest::newRow("villa lease") << "TfmBILLentList"
                                     << "Obj_kubun1 = '임대'";
        // The other-lease list takes every kind except those listed, which belong to the dedicated
        // lists.
        QTest::newRow("other lease")
            << "TfmOTHLentList"
            << "Obj_kind not in "
               "('아파트','아파트분양권','단독주택','다가구','빌라','다세대','연립','상가','상가주택','오피스텔','원룸'"
               ","
               "'사무실','빌딩','토지','공장','전원주택','주유소','모텔') and\rObj_kubun1 = '임대'";
    }
    void baseConditions()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QCOMPARE(window(name).baseCondition, base);
    }

    // Each row names a window, a filter box's control, the typed text and a fragment the
    // conditions must contain. Depending on the box the text matches exactly, as a prefix ('x%')
    // or anywhere ('%x%').
    void fragments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // contained in the conditions
        QTest::newRow("city") << "TfmAPTList"
                              << "Add_city"
                              << "서울"
                              << " and add_city = '서울'\r";
        QTest::newRow("district") << "TfmAPTList"
                                  << "Add_district"
                                  << "강남구"
                                  << " and add_district = '강남구'\r";
        QTest::newRow("town") << "TfmAPTList"
                              << "Add_town"
                              << "역삼동"
                              << " and add_town = '역삼동'\r";
        QTest::newRow("lot") << "TfmAPTList"
                             << "Addr_number"
                             << "12"
                             << " and addr_number like '%12%'\r";
        QTest::newRow("name") << "TfmAPTList"
                              << "Bld_nme"
                              << "래미안"
                              << " and Bld_nme like '%래미안%'\r";
        // A single quote in the text is doubled, so O'Neil stays inside its literal.
        QTest::newRow("quote doubled") << "TfmAPTList"
                                       << "Bld_nme"
                                       << "O'Neil"
                                       << " and Bld_nme like '%O''Neil%'\r";
        QTest::newRow("state chosen") << "TfmAPTList"
                                      << "obj_state"
                                      << "삭제"
                                      << " and obj_state = '삭제'\r";
        QTest::newRow("lease type prefix") << "TfmAPTLentList"
                                           << "obj_kubun2"
                                           << "전세"
                                           << " and Obj_kubun2 like '전세%'\r";
        QTest::newRow("sub-type prefix") << "TfmDAGList"
                                         << "Obj_kubun3"
                                         << "2룸"
                                         << " and Obj_kubun3 like '2룸%'\r";
        QTest::newRow("villa kind") << "TfmBILList"
                                    << "obj_kind"
                                    << "연립"
                                    << " and obj_kind like '연립%'\r";
        QTest::newRow("kind prefix") << "TfmOTHList"
                                     << "Obj_kind"
                                     << "학원"
                                     << " and Obj_kind like '학원%'\r";
        QTest::newRow("room count") << "TfmDANList"
                                    << "room_num"
                                    << "3"
                                    << " and room_num = '3'\r";
        QTest::newRow("land use") << "TfmTOJList"
                                  << "Youngdo"
                                  << "임야"
                                  << " and youngdo like '%임야%'\r";
        QTest::newRow("land category") << "TfmTOJList"
                                       << "Gimok"
                                       << "대지"
                                       << " and gimok like '%대지%'\r";
        QTest::newRow("zoning") << "TfmTOJList"
                                << "Dosi"
                                << "녹지"
                                << " and dosi like '%녹지%'\r";
        // On the land list the lot box also searches the village name, joined by or inside
        // brackets.
        QTest::newRow("lot or village") << "TfmTOJList"
                                        << "Addr_number"
                                        << "산1"
                                        << " and ( addr_number like '%산1%' or add_village_nme like '%산1%')\r";
        // 전체 is kept as a name on the shop list, while on the apartment list skippedTexts shows it
        // dropped.
        QTest::newRow("name with 전체 kept") << "TfmSANList"
                                             << "Bld_nme"
                                             << "전체"
                                             << " and Bld_nme like '%전체%'\r";
    }
    void fragments()
    {
        QFETCH(QString, name);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Each fragment must appear with the text and be absent with the box blank, so a fragment
        // that is always there cannot pass.
        const QString sql = conditions(name, {{control, text}});
        QVERIFY2(sql.contains(expected), qPrintable(sql));
        QVERIFY2(!conditions(name, {}).contains(expected), qPrintable(name));
    }

    void skippedTexts()
    {
        // "전체" in the model's name box and the address placeholders add nothing.
        const QString sql =
            conditions(QStringLiteral("TfmAPTList"), {{QStringLiteral("Bld_nme"), QStringLiteral("전체")},
                                                      {QStringLiteral("Add_city"), QStringLiteral("전체시도")},
                                                      {QStringLiteral("Add_district"), QStringLiteral("전체구시군")},
                                                      {QStringLiteral("Add_town"), QStringLiteral("전체읍면동")}});
        // Placeholders and 전체 must leave the conditions exactly as they are with every box blank.
        QCOMPARE(sql, conditions(QStringLiteral("TfmAPTList"), {}));
        // The villa lists keep to villas even with an empty kind box.
        QVERIFY(conditions(QStringLiteral("TfmBILList"), {})
                    .contains(QStringLiteral(" and Obj_kind in ('빌라','다세대','연립')\r")));
    }

    // With both bounds the column lies between them; with one bound it must equal that bound, with
    // two spaces before =. Quoted columns are compared as integers when both bounds are numbers (2
    // and 10) and as quoted text otherwise (B1). Separators are dropped, so 1,000 becomes 1000.
    void rangeRule_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "10"
                              << "20" << false << " and sales_amt >= 10 and sales_amt <= 20";
        QTest::newRow("lower only") << "10"
                                    << "" << false << " and sales_amt  = 10";
        QTest::newRow("upper only") << ""
                                    << "5000" << false << " and sales_amt  = 5000";
        QTest::newRow("none") << ""
                              << "" << false << "";
        QTest::newRow("thousands separators") << "1,000"
                                              << "12,500" << false << " and sales_amt >= 1000 and sales_amt <= 12500";
        QTest::newRow("decimal") << "25.5"
                                 << "" << false << " and sales_amt  = 25.5";
        QTest::newRow("floors numeric") << "2"
                                        << "10" << true
                                        << " and cast(sales_amt as integer) >= 2 and cast(sales_amt as integer) <= 10";
        QTest::newRow("floors text") << "B1"
                                     << "3" << true << " and sales_amt >= 'B1' and sales_amt <= '3'";
        QTest::newRow("floor one") << ""
                                   << "7" << true << " and sales_amt  = '7'";
    }
    void rangeRule()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, quoted);
        QFETCH(QString, expected);
        QCOMPARE(ListStatement::rangeFragment(QStringLiteral("sales_amt"), a, b, quoted), expected);
    }

    // Amount bounds are typed as the office writes amounts and go in as whole 만원; area bounds may be
    // square metres and go in as 평.
    void rangeTakesTheOfficeForms_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        // 18억 5천 is 18 x 10000 plus 5000 만원, giving 185000; 18억5000 reads the bare 5000 as 만원 and
        // gives the same.
        QTest::newRow("억 and 천") << "sales_amt"
                                   << "18억 5천"
                                   << "18억5000"
                                   << " and sales_amt >= 185000 and sales_amt <= 185000";
        // 3억원 gives 30000, and 5억 5,000만원 gives 50000 + 5000 = 55000; a trailing 원 after 억 or 만 is
        // taken.
        QTest::newRow("as printed") << "warrenty_amt"
                                    << "3억원"
                                    << "5억 5,000만원"
                                    << " and warrenty_amt >= 30000 and warrenty_amt <= 55000";
        QTest::newRow("grouped") << "monthly_amt"
                                 << "185,000"
                                 << ""
                                 << " and monthly_amt  = 185000";
        // Square metres in either spelling become 평, to four decimal places: 84.97㎡ gives 25.7034
        // and 100m2 gives 30.25.
        QTest::newRow("square metres") << "gnd_png"
                                       << "84.97㎡"
                                       << "100m2"
                                       << " and gnd_png >= 25.7034 and gnd_png <= 30.25";
        // The 평 sign is dropped, and a bare number is already in 평.
        QTest::newRow("평") << "gnd_area"
                            << "25평"
                            << "34"
                            << " and gnd_area >= 25 and gnd_area <= 34";
    }
    void rangeTakesTheOfficeForms()
    {
        QFETCH(QString, column);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        QCOMPARE(ListStatement::rangeFragment(column, a, b, false), expected);
    }

    // A numeric bound that is not a plain number is refused and named, never pasted into the
    // statement nor quietly compared as text.
    void rangeRefusesWhatIsNotAPlainNumber_data()
    {
        // Each row carries at least one bound that must be refused: free text, inf, nan, an
        // exponent, a quote, a minus sign, hex, an amount in 원 rather than 만원, or 만 written before
        // 억.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("statement text") << "1;drop"
                                        << "";
        QTest::newRow("infinity") << "inf"
                                  << "";
        QTest::newRow("not a number") << ""
                                      << "nan";
        QTest::newRow("exponent") << "1e5"
                                  << "9";
        QTest::newRow("quote") << "10"
                               << "' or 1=1 --";
        QTest::newRow("minus sign") << "-5"
                                    << "";
        QTest::newRow("hex") << "0x10"
                             << "";
        QTest::newRow("won, not 만원") << "185000원"
                                       << "";
        QTest::newRow("units out of order") << "18만5억"
                                            << "";
    }
    void rangeRefusesWhatIsNotAPlainNumber()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        // rangeFragment must throw a DbError naming the label passed, here 매매가; returning normally
        // fails the row.
        try {
            ListStatement::rangeFragment(QStringLiteral("sales_amt"), a, b, false, QStringLiteral("매매가"));
            QFAIL("the bound was taken");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QStringLiteral("[매매가] 범위에는 숫자만 입력하십시오."));
        }
    }

    void stateRules()
    {
        // inList is the active-state condition; the flag given to conditions is the office's
        // active-states-only setting.
        const QString inList = QStringLiteral(" and obj_state in ('일반','추천','급매','기타')\r");
        // The apartment and presale sale lists honour the office setting...
        QVERIFY(conditions(QStringLiteral("TfmAPTList"), {}, true).contains(inList));
        QVERIFY(!conditions(QStringLiteral("TfmAPTList"), {}, false).contains(inList));
        QVERIFY(!conditions(QStringLiteral("TfmBUNList"), {}, false).contains(inList));
        // ...every other list always hides contracted, on-hold and deleted listings under "전체".
        QVERIFY(conditions(QStringLiteral("TfmDANList"), {}, false).contains(inList));
        // Even with 전체 chosen in the state box and the setting off, the apartment lease list still
        // hides those states.
        QVERIFY(
            conditions(QStringLiteral("TfmAPTLentList"), {{QStringLiteral("obj_state"), QStringLiteral("전체")}}, false)
                .contains(inList));
    }

    void personSearch_data()
    {
        // choice is the person search's choice box and value its text. Each choice picks one
        // column and searches anywhere in it, with two spaces before like; the note number is
        // upper-cased (ab becomes AB), and an unknown choice adds nothing.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("owner") << "의뢰인성명"
                               << "김"
                               << " and sales_person  like '%김%'";
        QTest::newRow("owner phone") << "의뢰인전화"
                                     << "555"
                                     << " and sales_pnum  like '%555%'";
        QTest::newRow("owner office") << "의뢰인회사"
                                      << "02"
                                      << " and sales_onum  like '%02%'";
        QTest::newRow("owner mobile") << "의뢰인핸드폰"
                                      << "010"
                                      << " and sales_cnum  like '%010%'";
        QTest::newRow("tenant") << "세입자성명"
                                << "이"
                                << " and lent_person  like '%이%'";
        QTest::newRow("tenant phone") << "세입자전화"
                                      << "1"
                                      << " and lent_pnum  like '%1%'";
        QTest::newRow("tenant office") << "세입자회사"
                                       << "2"
                                       << " and lent_onum  like '%2%'";
        QTest::newRow("tenant mobile") << "세입자핸드폰"
                                       << "3"
                                       << " and lent_cnum  like '%3%'";
        QTest::newRow("note upper-cased") << "노트번호"
                                          << "ab"
                                          << " and c1  like '%AB%'";
        QTest::newRow("unknown choice") << "아무거나"
                                        << "x"
                                        << "";
    }
    void personSearch()
    {
        QFETCH(QString, choice);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const ListWindowSpec &s = window(QStringLiteral("TfmAPTList"));
        // The person search is each window's last filter, as catalogueLoads checks; control holds
        // the choice and control2 the text.
        const FilterSpec &person = s.filters.last();
        const QString got = ListStatement::fragment(
            person,
            [&](const QString &c) { return c == person.control    ? choice
                                           : c == person.control2 ? value
                                                                  : QString(); },
            settings());
        QCOMPARE(got, expected);
    }

    void sorts_data()
    {
        // Sort choices go through each window's own table, so 주소 differs between the apartment,
        // lease, land and general lists. A title-click text made of listing columns passes
        // through; a choice the table lacks, or text that is not a column list, gives newest
        // first.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apt 주소") << "TfmAPTList"
                                  << "주소"
                                  << " order by add_district, add_town, addr_number ";
        QTest::newRow("apt lease 주소")
            << "TfmAPTLentList"
            << "주소"
            << " order by add_district, add_town, addr_number, bld_nme, Add_degree, Bld_degree, bld_num ";
        QTest::newRow("land 주소") << "TfmTOJList"
                                   << "주소"
                                   << " order by add_city, add_district, add_town, addr_number ";
        QTest::newRow("general 주소")
            << "TfmDANList"
            << "주소"
            << " order by add_city, add_district, add_town, addr_number, bld_nme, Add_degree, Bld_degree, bld_num ";
        QTest::newRow("land lease 보증금") << "TfmTOJLentList"
                                           << "보증금"
                                           << " order by warrenty_amt ";
        QTest::newRow("general 보증금") << "TfmDANList"
                                        << "보증금"
                                        << " order by warrenty_amt, gnd_png ";
        QTest::newRow("other 물건종류") << "TfmOTHList"
                                        << "물건종류"
                                        << " order by obj_kind  ";
        QTest::newRow("dag 물건종류") << "TfmDAGList"
                                      << "물건종류"
                                      << " order by obj_kubun3  ";
        QTest::newRow("평형") << "TfmAPTList"
                              << "평형"
                              << " order by gnd_png, warrenty_amt ";
        QTest::newRow("수익률") << "TfmDANList"
                                << "수익률"
                                << " order by n1 desc ";
        QTest::newRow("nothing chosen") << "TfmAPTList"
                                        << "분류순서선택"
                                        << " order by id_seq desc ";
        QTest::newRow("title click") << "TfmAPTList"
                                     << "add_city,add_district,add_town,addr_number"
                                     << " order by add_city,add_district,add_town,addr_number";
        QTest::newRow("title click field") << "TfmAPTList"
                                           << "Sales_amt"
                                           << " order by Sales_amt";
        // Text with characters outside a column list is never put into the order clause.
        QTest::newRow("no column") << "TfmAPTList"
                                   << "nonsense; drop"
                                   << " order by id_seq desc ";
        QTest::newRow("unknown name") << "TfmAPTList"
                                      << "Spec"
                                      << " order by id_seq desc ";
    }
    void sorts()
    {
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(QString, expected);
        QCOMPARE(ListStatement::sortFragment(window(name), choice, settings()), expected);
    }

    void sortWithoutInputOrder()
    {
        // With input order off and no sort chosen, the fragment is empty and the statement has no
        // order by.
        QCOMPARE(ListStatement::sortFragment(window(QStringLiteral("TfmAPTList")), ListStatement::kNoSort,
                                             settings(true, false)),
                 QString());
    }

    void titleClickTexts_data()
    {
        // Title clicks on composed columns sort by the columns behind them: the address list by
        // its four parts, floors by both layer counts and contacts by the owner's mobile. A plain
        // field sorts by itself.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address") << "addr_list"
                                 << "add_city,add_district,add_town,addr_number";
        QTest::newRow("floors") << "layer_sum"
                                << "bld_layer,bld_hi_layer";
        QTest::newRow("contact") << "phones"
                                 << "sales_cnum";
        QTest::newRow("plain") << "Gnd_png"
                               << "Gnd_png";
    }
    void titleClickTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(ListStatement::titleClickText(field), expected);
    }
};

// QTEST_MAIN runs each private slot as a test.
QTEST_MAIN(TestListStatement)
#include "test_list_statement.moc"
