// The appointment book on a temporary data folder: numbering, the month and day reads, changes that
// keep their number, typed text kept as typed, and the contract days of listings under contract.
#include "data/schedule_store.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QTest>
#include <memory>

namespace {

// Builds an appointment without a code; add assigns the number, and the tests compare add's return
// against the numbers they expect. Defaults give a contract appointment that is not a holiday and
// has no memo.
Appointment appointment(const QDate &date, const QString &title, int kind = Appointment::Contract, bool holiday = false,
                        const QString &memo = QString())
{
    Appointment a;
    a.date = date;
    a.title = title;
    a.kind = kind;
    a.holiday = holiday;
    a.memo = memo;
    return a;
}

// Writes a listing row straight into mamul_table with a fixed address and building. The arguments
// fill %2 to %6 in order: kind, deal, state and the two contract dates. An empty QString leaves a
// date column as empty text.
void insertListing(int id, const QString &state, const QString &kind, const QString &deal, const QString &contDate,
                   const QString &contEnd)
{
    execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_state, Add_city, "
                           "Add_district, Add_town, Addr_number, Bld_nme, Cont_date, Cont_end_date) values "
                           "(%1, '%2', '%3', '%4', '서울', '강남구', '역삼동', '12-3', '래미안', '%5', '%6')")
                .arg(id)
                .arg(kind, deal, state, contDate, contEnd));
}

} // namespace

class TestScheduleStore : public QObject {
    Q_OBJECT
private slots:
    // Each test slot runs once for every data row that engines::addRows adds.
    void initTestCase_data() { engines::addRows(); }

    void init()
    {
        // A new environment and data folder for every test, so each test's numbering starts again
        // at 1.
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
    }
    void cleanup() { env.reset(); }

    void numbersStartAtOneAndReuseTheHighestAfterItIsDeleted()
    {
        ScheduleStore store;
        // An empty book hands out 1 as its next number.
        QCOMPARE(store.nextCode(), 1);
        QCOMPARE(store.add(appointment(QDate(2026, 12, 1), QStringLiteral("가"))), 1);
        QCOMPARE(store.add(appointment(QDate(2026, 12, 2), QStringLiteral("나"))), 2);
        QCOMPARE(store.add(appointment(QDate(2026, 12, 3), QStringLiteral("다"))), 3);
        QVERIFY(store.remove(3));
        // After 3 is removed the highest left is 2, so the next number is 2 + 1 = 3 again.
        QCOMPARE(store.add(appointment(QDate(2026, 12, 4), QStringLiteral("라"))), 3);
        // A gap below the highest is not filled.
        QVERIFY(store.remove(1));
        // With 1 gone, 2 and 3 remain; the next number is 3 + 1 = 4.
        QCOMPARE(store.add(appointment(QDate(2026, 12, 5), QStringLiteral("마"))), 4);
        // Removing a number that is no longer stored reports false.
        QVERIFY(!store.remove(1));
    }

    void valuesComeBackAsStored()
    {
        ScheduleStore store;
        // The title holds quotes, a semicolon and dashes, and the memo holds a newline and a
        // quote. All of them must come back unchanged.
        const Appointment a = appointment(QDate(2026, 2, 28), QStringLiteral("O'Neil 씨 \"잔금\"; --"),
                                          Appointment::Balance, true, QStringLiteral("첫 줄\n둘째 줄 ' 따옴표"));
        const int code = store.add(a);
        const std::optional<Appointment> back = store.find(code);
        QVERIFY(back);
        Appointment expected = a;
        expected.code = code;
        QCOMPARE(*back, expected);
        // The date is stored as ISO date text with no time part.
        QCOMPARE(sqlValue(QStringLiteral("select SDate from Scedule where SCode = %1").arg(code)),
                 QStringLiteral("2026-02-28"));
        // A number that was never stored gives an empty optional.
        QVERIFY(!store.find(code + 1));
    }

    void monthAndDayReadOnlyTheirDays()
    {
        ScheduleStore store;
        // 30 November and 1 January sit on either side of December, so the month read must leave
        // them out.
        for (const QDate &d : {QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2027, 1, 1)})
            store.add(appointment(d, d.toString(Qt::ISODate)));
        store.add(appointment(QDate(2026, 12, 1), QStringLiteral("둘째")));
        QList<Appointment> december = store.month(2026, 12);
        // Three appointments fall in December: two on the 1st and one on the 31st. Two on the same
        // day come back in the order they were added.
        QCOMPARE(december.size(), 3);
        QCOMPARE(december.at(0).title, QStringLiteral("2026-12-01"));
        QCOMPARE(december.at(1).title, QStringLiteral("둘째"));
        QCOMPARE(december.at(2).date, QDate(2026, 12, 31));
        QCOMPARE(store.day(QDate(2026, 12, 1)).size(), 2);
        QCOMPARE(store.day(QDate(2026, 12, 2)).size(), 0);
        // A date stored with a time after it still belongs to its day.
        execSql(QStringLiteral("insert into Scedule (SCode, SDate, Title, Memo, ACheck, Type) values "
                               "(9, '2026-12-31T10:00:00', '시각', '', 0, 4)"));
        // The row inserted with a time on 31 December makes four, and it sorts last.
        december = store.month(2026, 12);
        QCOMPARE(december.size(), 4);
        QCOMPARE(december.last().date, QDate(2026, 12, 31));
    }

    void updateKeepsTheNumberAndSaysWhenTheRowIsGone()
    {
        ScheduleStore store;
        store.add(appointment(QDate(2026, 12, 1), QStringLiteral("첫째")));
        const int code = store.add(appointment(QDate(2026, 12, 9), QStringLiteral("둘째")));
        Appointment changed = *store.find(code);
        changed.title = QStringLiteral("바뀐 제목");
        changed.kind = Appointment::Move;
        changed.holiday = true;
        // update keeps the appointment's code and writes the changed fields.
        QVERIFY(store.update(changed));
        QCOMPARE(*store.find(code), changed);
        // Only the changed row is touched; appointment 1 keeps its title.
        QCOMPARE(store.find(1)->title, QStringLiteral("첫째"));
        QVERIFY(store.remove(code));
        // Updating a removed code reports false and does not bring the row back.
        QVERIFY(!store.update(changed));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from Scedule")), QStringLiteral("1"));
    }

    void contractDaysOfListingsUnderContract()
    {
        // Listing 1 starts inside December and ends in February, so a December read marks only its
        // start.
        insertListing(1, QStringLiteral("계약"), QStringLiteral("아파트"), QStringLiteral("매매"),
                      QStringLiteral("2026-12-03"), QStringLiteral("2027-02-03"));
        // Listing 2 started in 2024 and ends on 20 December, so its mark is an end.
        insertListing(2, QStringLiteral("계약"), QStringLiteral("원룸"), QStringLiteral("임대"),
                      QStringLiteral("2024-12-20"), QStringLiteral("2026-12-20"));
        // Not under contract, a request, and a listing without dates: none of them is marked.
        insertListing(3, QStringLiteral("일반"), QStringLiteral("아파트"), QStringLiteral("매매"),
                      QStringLiteral("2026-12-05"), QStringLiteral("2026-12-06"));
        insertListing(4, QStringLiteral("계약"), QStringLiteral("매수"), QStringLiteral("매수임차"),
                      QStringLiteral("2026-12-07"), QStringLiteral("2026-12-08"));
        insertListing(5, QStringLiteral("계약"), QStringLiteral("아파트"), QStringLiteral("매매"), QString(),
                      QString());
        ScheduleStore store;
        const QList<ContractDay> days = store.contractDays(QDate(2026, 12, 1), QDate(2026, 12, 31));
        // Only listings 1 and 2 are marked; 3, 4 and 5 are left out.
        QCOMPARE(days.size(), 2);
        QCOMPARE(days.at(0).idSeq, qint64(1));
        QCOMPARE(days.at(0).date, QDate(2026, 12, 3));
        QVERIFY(!days.at(0).ends);
        QCOMPARE(days.at(0).objKind, QStringLiteral("아파트"));
        QCOMPARE(days.at(0).deal, QStringLiteral("매매"));
        QCOMPARE(days.at(0).address, QStringLiteral("서울 강남구 역삼동 12-3"));
        QCOMPARE(days.at(0).building, QStringLiteral("래미안"));
        QCOMPARE(days.at(1).idSeq, qint64(2));
        QCOMPARE(days.at(1).date, QDate(2026, 12, 20));
        QVERIFY(days.at(1).ends);
        // Both ends inside the range give two marks, by day.
        const QList<ContractDay> wide = store.contractDays(QDate(2026, 12, 1), QDate(2027, 2, 28));
        // The wider range also takes in listing 1's end on 3 February as a third mark. Marks are
        // ordered by day, so that one comes last.
        QCOMPARE(wide.size(), 3);
        QCOMPARE(wide.last().date, QDate(2027, 2, 3));
        QVERIFY(wide.last().ends);
        // From 4 to 19 December lies strictly between the dates of both listings, so no marks are
        // given.
        QVERIFY(store.contractDays(QDate(2026, 12, 4), QDate(2026, 12, 19)).isEmpty());
    }

private:
    // Created in init and released in cleanup, so each test gets its own data folder.
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestScheduleStore)
#include "test_schedule_store.moc"
