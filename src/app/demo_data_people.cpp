// People of the demonstration data: the customer book and the month's schedule.

#include "app/demo_data_parts.h"
#include "data/database.h"
#include "data/db_error.h"
#include "ui/cp949.h"

#include <QJsonArray>
#include <QSqlError>
#include <QSqlQuery>

namespace demo::detail {

// Picks an entry with odds in proportion to its weight. It draws from 1 to the weight sum and
// subtracts the weights in order until the draw falls to zero or below. Example: with weights {80,
// 4, 4, 6, 3, 3} the sum is 100. A draw of 86 leaves 6, then 2, then -2, so the third entry is
// returned.
const QString &Rng::weighted(const QStringList &list, const QList<int> &weights)
{
    int total = 0;
    for (int w : weights)
        total += w;
    int draw = between(1, total);
    for (int i = 0; i < list.size() && i < weights.size(); ++i) {
        draw -= weights.at(i);
        if (draw <= 0)
            return list.at(i);
    }
    // Reached only when the loop stops before the draw falls to zero, as when list is shorter than
    // weights; the last entry then takes the remaining weight.
    return list.last();
}

QString isoDate(const QDate &date)
{
    // Every date column written by this file goes through here, so all dates are stored in one
    // text form.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Takes an amount in units of 만원 and writes each 10,000 of them as one 억. Examples: 25000 gives
// "2억5000", 20000 gives "2억" because a zero remainder is dropped, and 9500 gives "9500".
QString manwon(qint64 amount)
{
    if (amount < 10000)
        return QString::number(amount);
    const qint64 rest = amount % 10000;
    return QString::number(amount / 10000) + QStringLiteral("억") + (rest ? QString::number(rest) : QString());
}

// Area-code prefix for a 시/도 name. Any name not in the table, empty text included, gets "02".
QString areaCode(const QString &city)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("서울"), QStringLiteral("02")},  {QStringLiteral("경기"), QStringLiteral("031")},
        {QStringLiteral("인천"), QStringLiteral("032")}, {QStringLiteral("부산"), QStringLiteral("051")},
        {QStringLiteral("대구"), QStringLiteral("053")}, {QStringLiteral("광주"), QStringLiteral("062")},
        {QStringLiteral("대전"), QStringLiteral("042")}, {QStringLiteral("울산"), QStringLiteral("052")},
    };
    return codes.value(city, QStringLiteral("02"));
}

// Surnames with their spelling in mail addresses, the common ones more often.
static const QStringList kSurnames = {
    QStringLiteral("김"), QStringLiteral("이"), QStringLiteral("박"), QStringLiteral("최"), QStringLiteral("정"),
    QStringLiteral("강"), QStringLiteral("조"), QStringLiteral("윤"), QStringLiteral("장"), QStringLiteral("임"),
    QStringLiteral("한"), QStringLiteral("오"), QStringLiteral("서"), QStringLiteral("신"), QStringLiteral("권"),
    QStringLiteral("황"), QStringLiteral("안"), QStringLiteral("송"), QStringLiteral("류"), QStringLiteral("홍"),
};
// Must stay in the same order as kSurnames, because person() reads both lists with one index.
static const QStringList kSurnamesLatin = {
    QStringLiteral("kim"),  QStringLiteral("lee"),  QStringLiteral("park"), QStringLiteral("choi"),
    QStringLiteral("jung"), QStringLiteral("kang"), QStringLiteral("cho"),  QStringLiteral("yoon"),
    QStringLiteral("jang"), QStringLiteral("lim"),  QStringLiteral("han"),  QStringLiteral("oh"),
    QStringLiteral("seo"),  QStringLiteral("shin"), QStringLiteral("kwon"), QStringLiteral("hwang"),
    QStringLiteral("ahn"),  QStringLiteral("song"), QStringLiteral("ryu"),  QStringLiteral("hong"),
};
// Parallel to kSurnames by index: 20 weights that sum to 90, so 김 comes up about 21 times in 90
// and each of the last ten surnames about 2 times in 90.
static const QList<int> kSurnameWeights = {21, 15, 9, 5, 5, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

static const QStringList kGivenNames = {
    QStringLiteral("영희"), QStringLiteral("철수"), QStringLiteral("민준"), QStringLiteral("서연"),
    QStringLiteral("지훈"), QStringLiteral("수진"), QStringLiteral("현우"), QStringLiteral("지영"),
    QStringLiteral("성민"), QStringLiteral("은정"), QStringLiteral("동현"), QStringLiteral("미경"),
    QStringLiteral("준호"), QStringLiteral("혜진"), QStringLiteral("상훈"), QStringLiteral("정숙"),
    QStringLiteral("재원"), QStringLiteral("유진"), QStringLiteral("태희"), QStringLiteral("진우"),
    QStringLiteral("명숙"), QStringLiteral("경호"), QStringLiteral("소영"), QStringLiteral("승현"),
    QStringLiteral("나래"), QStringLiteral("형준"), QStringLiteral("순자"), QStringLiteral("기태"),
    QStringLiteral("미란"), QStringLiteral("병철"), QStringLiteral("하늘"), QStringLiteral("윤서"),
    QStringLiteral("도윤"), QStringLiteral("정호"), QStringLiteral("은비"), QStringLiteral("광수"),
    QStringLiteral("옥순"), QStringLiteral("대호"), QStringLiteral("선희"), QStringLiteral("종민"),
};

// Returns a number with exactly count digits. lo becomes 10^(count-1), and above three digits the
// lower bound is doubled so the number never starts with 1. Example: count 4 gives 2000..9999,
// count 3 gives 100..999, and count 1 gives 1..9.
static QString digits(Rng &rng, int count)
{
    int lo = 1;
    for (int i = 1; i < count; ++i)
        lo *= 10;
    return QString::number(rng.between(lo * (count > 3 ? 2 : 1), lo * 10 - 1));
}

static QString landline(Rng &rng, const QString &city)
{
    // Adding int(chance(60)) gives a three-digit exchange, or a four-digit one when the chance
    // holds, so numbers look like 02-345-6789 or 02-2345-6789.
    const QString exchange = digits(rng, 3 + int(rng.chance(60)));
    const QString line = digits(rng, 4);
    return areaCode(city) + QLatin1Char('-') + exchange + QLatin1Char('-') + line;
}

// Builds a random person: a weighted surname with a given name, a mobile number, home and office
// landlines using the area code of city, and a mail address. The address is the same surname's
// Latin spelling, four digits and one of the example domains.
Person person(Rng &rng, const QString &city)
{
    static const QStringList domains = {QStringLiteral("example.com"), QStringLiteral("example.net"),
                                        QStringLiteral("example.org")};
    Person p;
    // The weighted pick returns the surname text. Its index is looked up again so that the Latin
    // spelling at the same position can be used for the mail address.
    const int surname = kSurnames.indexOf(rng.weighted(kSurnames, kSurnameWeights));
    p.name = kSurnames.at(surname) + rng.pick(kGivenNames);
    // The mobile groups are drawn in separate statements so that their draws happen in a fixed
    // order.
    const QString middle = digits(rng, 4);
    const QString last = digits(rng, 4);
    p.mobile = QStringLiteral("010-") + middle + QLatin1Char('-') + last;
    p.home = landline(rng, city);
    p.office = landline(rng, city);
    // The address is built over two statements for the same reason: the digits are drawn before
    // the domain.
    p.email = kSurnamesLatin.at(surname) + digits(rng, 4);
    p.email += QLatin1Char('@') + rng.pick(domains);
    return p;
}

// Binds the values to the prepared statement by position and runs it, throwing DbError with the
// driver's text when it fails. Only a null QString is changed, to ''; null values of other types
// are bound as they are.
static void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        // An empty text is stored as '' (not null), as the windows store it.
        q.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QStringLiteral("")) : v);
    }
    if (!q.exec())
        throw DbError(q.lastError().text());
}

// Inserts 50 customers, numbered 1 to 50, into cust_table and returns their Person records in the
// same order; writeSchedule takes names from them. Each postal row in seed["zipcode"] is read as
// [zip code, city, district, neighbourhood].
QList<Person> writeCustomers(const QJsonObject &seed, const QDate &today)
{
    static const QStringList relations = {QStringLiteral("고객"), QStringLiteral("가족"),   QStringLiteral("친척"),
                                          QStringLiteral("친구"), QStringLiteral("관공서"), QStringLiteral("기타")};
    // The weights sum to 100, so 고객 is chosen for about 80 of every 100 customers.
    static const QList<int> relationWeights = {80, 4, 4, 6, 3, 3};
    static const QStringList companies = {
        QStringLiteral("한빛전자"),     QStringLiteral("대한물산"),   QStringLiteral("미래건설"),
        QStringLiteral("서울유통"),     QStringLiteral("푸른식품"),   QStringLiteral("동방무역"),
        QStringLiteral("강남세무회계"), QStringLiteral("새한약품"),   QStringLiteral("우리디자인"),
        QStringLiteral("역삼치과"),     QStringLiteral("한결법무사"), QStringLiteral("다온소프트"),
    };
    static const QStringList departments = {QStringLiteral("영업부"), QStringLiteral("총무부"),
                                            QStringLiteral("기획실"), QStringLiteral("인사팀"),
                                            QStringLiteral("재무팀"), QStringLiteral("개발팀")};
    static const QStringList titles = {QStringLiteral("사원"), QStringLiteral("대리"), QStringLiteral("과장"),
                                       QStringLiteral("차장"), QStringLiteral("부장"), QStringLiteral("대표")};
    static const QStringList dwellings = {QStringLiteral("아파트"), QStringLiteral("빌라"), QStringLiteral("단독주택"),
                                          QStringLiteral("오피스텔"), QStringLiteral("원룸")};
    static const QStringList buildings = {QStringLiteral("래미안"), QStringLiteral("자이"), QStringLiteral("푸르지오"),
                                          QStringLiteral("현대"),   QStringLiteral("한신"), QStringLiteral("주공")};
    static const QStringList memos = {
        QStringLiteral("30평대 아파트 매수 희망. 학군 중요하게 생각함."),
        QStringLiteral("전세 만기 석 달 전. 같은 동네 전세 찾는 중."),
        QStringLiteral("상가 투자 문의. 수익률 5% 이상 원함."),
        QStringLiteral("소유 빌라 매도 의뢰 예정. 시세 확인 요청."),
        QStringLiteral("사무실 이전 검토 중. 역세권 50평 내외."),
        QStringLiteral("신혼부부. 투룸 월세 보증금 1000 이내."),
        QStringLiteral("토지 매입 상담. 전원주택 부지 300평 정도."),
        QStringLiteral("오래된 단골 고객. 명절 인사 챙길 것."),
        QStringLiteral("주말에만 통화 가능."),
        QStringLiteral("자녀 결혼으로 소형 아파트 구함."),
    };

    Rng rng(kCustomerSeed);
    const QJsonArray zips = seed.value(QStringLiteral("zipcode")).toArray();
    QList<Person> people;
    QSqlQuery q(database::connection());
    q.prepare(QStringLiteral(
        "insert into cust_table (Num, Cname, CCompany, CGwange, Cbuseo, Cgikchek, Chandphone, Cphone, Cophone, "
        "Cfax, Chomepage, Caddr, Cbld_type, Cliving_type, Cmove_into_date, Cmove_out_date, Oname, Ophone, "
        "Ohandphone, OEmail, Cemail, CMemo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)"));
    for (int num = 1; num <= 50; ++num) {
        // Each customer takes a random postal row. With no rows zip stays empty, and the reads
        // below fall back to their defaults, 서울 for the city.
        const QJsonArray zip = zips.isEmpty() ? QJsonArray() : zips.at(rng.between(0, int(zips.size()) - 1)).toArray();
        // The city also chooses the area code of the customer's landlines in person().
        const QString city = zip.at(1).toString(QStringLiteral("서울"));
        Person p = person(rng, city);
        // One flag decides company, department, title, office phone and fax together. A non-worker
        // gets null texts there, which run() stores as ''.
        const bool working = rng.chance(60);
        if (!rng.chance(70))
            p.home.clear();
        if (!working)
            p.office.clear();
        const QString zipcode = zip.at(0).toString();
        // One draw per statement: the order in which operands of + are evaluated is not fixed.
        QString lot = QString::number(rng.between(1, 900));
        if (rng.chance(60))
            lot += QLatin1Char('-') + QString::number(rng.between(1, 40));
        // The zip code is split after its third character. Example: zip "12345", city 서울, two
        // address parts A and B, and lot "12-3" give "(123-45) 서울 A B 12-3".
        const QString addr =
            QStringLiteral("(%1-%2) %3 %4 %5 %6")
                .arg(zipcode.left(3), zipcode.mid(3), city, zip.at(2).toString(), zip.at(3).toString(), lot);
        const QString dwelling = rng.pick(dwellings);
        const bool tenant = rng.chance(45);
        QString building;
        if (dwelling == QStringLiteral("아파트")) {
            // An apartment is named from the neighbourhood part minus its last character, plus a
            // brand and a block number. For example, a part "역삼동" with 자이 and a draw of 103 gives
            // "역삼자이 103동".
            building = zip.at(3).toString().chopped(1) + rng.pick(buildings);
            building += QLatin1Char(' ') + QString::number(rng.between(101, 115)) + QStringLiteral("동");
        }
        // A tenant's two-year lease is still running; an owner may have lived there for years.
        const QDate moveIn = today.addDays(-(tenant ? rng.between(30, 700) : rng.between(200, 3000)));
        // Only tenants get an owner. For owner-occupiers the owner columns receive null texts,
        // which are stored as ''.
        Person owner;
        if (tenant)
            owner = person(rng, city);
        const QString memo = rng.pick(memos);
        people.append(p);
        // Elements of a braced list are evaluated left to right, so the draws inside it (company,
        // relation, department, title, fax, lease type) happen in column order. The fax is the
        // office number with its last digit changed to 9, so "02-345-6781" becomes "02-345-6789".
        run(q, {num,
                p.name,
                working ? rng.pick(companies) : QString(),
                rng.weighted(relations, relationWeights),
                working ? rng.pick(departments) : QString(),
                working ? rng.pick(titles) : QString(),
                p.mobile,
                p.home,
                p.office,
                working && rng.chance(50) ? p.office.chopped(1) + QLatin1Char('9') : QString(),
                QStringLiteral("http://"),
                addr,
                building,
                tenant ? (rng.chance(60) ? QStringLiteral("전세") : QStringLiteral("월세")) : QStringLiteral("자가"),
                isoDate(moveIn),
                tenant ? isoDate(moveIn.addYears(2)) : QString(),
                owner.name,
                owner.home,
                owner.mobile,
                p.email,
                p.email,
                memo});
    }
    return people;
}

// Fixed national holidays: the calendar shows their names in red on their days.
static const QList<QPair<QString, QString>> &fixedHolidays()
{
    // Each key is "MM-dd". writeSchedule puts a year in front of it to get the date in each month
    // it writes.
    static const QList<QPair<QString, QString>> days = {
        {QStringLiteral("01-01"), QStringLiteral("신정")},     {QStringLiteral("03-01"), QStringLiteral("삼일절")},
        {QStringLiteral("05-05"), QStringLiteral("어린이날")}, {QStringLiteral("06-06"), QStringLiteral("현충일")},
        {QStringLiteral("08-15"), QStringLiteral("광복절")},   {QStringLiteral("10-03"), QStringLiteral("개천절")},
        {QStringLiteral("10-09"), QStringLiteral("한글날")},   {QStringLiteral("12-25"), QStringLiteral("성탄절")},
    };
    return days;
}

// Writes schedule rows with codes counting up from 1. There are 12 items in today's month, 6 each
// in the months before and after, each of those months' fixed holidays flagged as holidays, and
// one visit on today. Each month draws from its own Rng with its own seed.
void writeSchedule(const QDate &today, const QList<Person> &customers)
{
    struct Item {
        int type;
        QString title, memo;
    };
    static const QStringList others = {QStringLiteral("세무사 상담"), QStringLiteral("중개업 연수교육"),
                                       QStringLiteral("매물 사진 촬영"), QStringLiteral("광고 전단 배포"),
                                       QStringLiteral("구청 민원 서류 발급")};
    QSqlQuery q(database::connection());
    q.prepare(
        QStringLiteral("insert into Scedule (SCode, SDate, Title, Memo, ACheck, Type) values (?, ?, ?, ?, ?, ?)"));
    int code = 0;
    // Makes one entry of type 0..4: contract, interim payment, balance with registration, move, or
    // one of the other errands. The hour and amount are drawn for every type. The amount is 10..90
    // times 500 만원: a draw of 30 gives 15000, shown as "1억5000", and the balance doubles it to
    // "3억".
    auto item = [&](Rng &rng, int type) {
        // A customer name is drawn only when the list has names; otherwise 고객 stands in the title
        // and no draw is made for it.
        const QString name =
            customers.isEmpty() ? QStringLiteral("고객") : customers.at(rng.between(0, int(customers.size()) - 1)).name;
        const int hour = rng.between(10, 17);
        const int amount = rng.between(10, 90) * 500;
        switch (type) {
        case 0:
            return Item{type, name + (rng.chance(50) ? QStringLiteral(" 매매계약") : QStringLiteral(" 전세계약")),
                        QStringLiteral("%1시 사무실에서 계약서 작성.\n신분증과 도장 지참 안내.").arg(hour)};
        case 1:
            return Item{type, name + QStringLiteral(" 중도금"),
                        QStringLiteral("중도금 %1만원 입금 확인 후 영수증 전달.").arg(manwon(amount))};
        case 2:
            return Item{
                type, name + QStringLiteral(" 잔금 및 등기"),
                QStringLiteral("%1시 잔금 %2만원. 법무사 동행, 관리비 정산.").arg(hour).arg(manwon(amount * 2))};
        case 3:
            return Item{type, name + QStringLiteral(" 고객 이사"),
                        QStringLiteral("이사 당일 열쇠 인계, 가스와 전기 계량기 확인.")};
        default:
            return Item{type, rng.pick(others), QStringLiteral("%1시. 잊지 말 것.").arg(hour)};
        }
    };
    // Pre-increment gives the first row code 1. The title goes through cp949::truncated with a
    // limit of 30. ACheck is 1 only for holiday rows.
    auto write = [&](const QDate &date, const Item &it, bool holiday) {
        run(q, {++code, isoDate(date), cp949::truncated(it.title, 30), it.memo, holiday ? 1 : 0, it.type});
    };
    // The month shown when the calendar opens, and the months before and after it with fewer items.
    const QDate thisMonth(today.year(), today.month(), 1);
    const struct {
        QDate first;
        int count;
        std::uint32_t seed;
    } months[] = {{thisMonth, 12, kScheduleSeed},
                  {thisMonth.addMonths(-1), 6, kScheduleSeed + 1},
                  {thisMonth.addMonths(1), 6, kScheduleSeed + 2}};
    for (const auto &m : months) {
        Rng rng(m.seed);
        const int days = m.first.daysInMonth();
        for (int i = 0; i < m.count; ++i) {
            // i % 5 cycles through the five types, so 12 items give types 0..4 twice and then 0
            // and 1.
            const Item it = item(rng, i % 5);
            // Spread over the month, a day or two apart, never outside it.
            const int day = qBound(1, 1 + i * days / m.count + rng.between(0, 1), days);
            write(m.first.addDays(day - 1), it, false);
        }
        for (const auto &h : fixedHolidays()) {
            // The year comes from the month being filled. The month after a December is in the new
            // year, so 01-01 falls inside it.
            const QDate day =
                QDate::fromString(QString::number(m.first.year()) + QLatin1Char('-') + h.first, Qt::ISODate);
            // Only holidays inside the month being filled are written, and each is written once
            // per month.
            if (day.month() == m.first.month())
                write(day, {4, h.second, QStringLiteral("공휴일")}, true);
        }
    }
    // Something for today, so that the day opens with its list.
    Rng rng(kScheduleSeed + 3);
    // item() is called only to get an Item and advance the Rng; its title and memo are replaced
    // just below.
    Item visit = item(rng, 4);
    visit.title = QStringLiteral("매물 현장 안내");
    visit.memo = QStringLiteral("%1시 사무실 앞에서 만나 매물 두 곳 안내.").arg(rng.between(10, 17));
    write(today, visit, false);
}

} // namespace demo::detail
