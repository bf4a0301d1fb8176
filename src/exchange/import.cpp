#include "exchange/import.h"

#include "catalogue/entry_catalogue.h"
#include "catalogue/entry_checks.h"
#include "catalogue/kinds.h"
#include "data/attachment_paths.h"
#include "data/column_limits.h"
#include "data/customer_store.h"
#include "data/database.h"
#include "data/listing_store.h"
#include "data/look_alike.h"
#include "exchange/table_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <optional>

namespace exchange {

namespace {

// Bad rows listed one by one; the rest are counted.
constexpr int kListedErrors = 100;

const QString kDateExample = QStringLiteral("2026-12-09");

QString noun(Subject s)
{
    return s == Subject::Listings ? QStringLiteral("매물") : QStringLiteral("고객");
}

QString bracket(const ExchangeColumn &c)
{
    return QLatin1Char('[') + c.caption + QLatin1Char(']');
}

// A date as spreadsheet programs keep it (days since 1899-12-30) in yyyy-MM-dd; other texts as
// they are.
QString dateText(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double serial = t.toDouble(&ok);
    if (!ok || t.contains(QLatin1Char('-')) || serial < 1 || serial > 2958465)
        return text;
    return QDate(1899, 12, 30).addDays(qint64(serial)).toString(QStringLiteral("yyyy-MM-dd"));
}

// What is wrong with one value by the column's kind and limit; empty when nothing is.
QString valueFault(const ExchangeColumn &c, const QString &value)
{
    if (value.isEmpty())
        return QString();
    switch (c.kind) {
    case CellKind::Number: {
        const QString kind = c.whole ? QStringLiteral("amount") : QStringLiteral("area");
        if (!entrychecks::takesNumber(kind, value))
            return entrychecks::numberMessage(kind, c.caption).trimmed();
        return QString();
    }
    case CellKind::Date:
        if (!QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid() || value.size() != 10)
            return QStringLiteral("%1 \"%2\"은(는) 올바른 날짜가 아닙니다 (예: %3).")
                .arg(bracket(c), value, kDateExample);
        break;
    case CellKind::Text:
        break;
    }
    return limits::tooLong(c.caption, value, c.byteLimit);
}

// The keys of what is stored already, to tell the rows that look like them (see look_alike.h).
QSet<QString> storedKeys(Subject subject)
{
    return subject == Subject::Listings ? lookalike::storedListingKeys() : lookalike::storedCustomerKeys();
}

struct PictureCopy {
    QString source, kept;
};

class Importer {
public:
    Importer(Subject subject, const QString &path, const ImportOptions &options)
        : m_subject(subject), m_path(path), m_options(options), m_columns(columns(subject))
    {
        m_report.subject = subject;
    }

    ImportReport run();

private:
    bool readHeader(TableReader &reader);
    void fail(int row, const QString &why);
    // The checks of one row; empty when it passes.
    QString listingFault(mamulRecord &rec, int row);
    QString customerFault(const QStringList &values);
    QString pictureSource(const QString &named) const;
    void progress(const TableReader &reader, bool force = false);

    Subject m_subject;
    QString m_path;
    ImportOptions m_options;
    const QList<ExchangeColumn> &m_columns;
    ImportReport m_report;
    QList<int> m_map; // per file column: the exchange column, -1 for none
    QSet<int> m_present;
    QSet<QString> m_keys;
    QList<PictureCopy> m_pictures;
    int m_lastPercent = -1;
};

void Importer::fail(int row, const QString &why)
{
    if (m_report.errors.size() >= kListedErrors) {
        ++m_report.moreErrors;
        return;
    }
    m_report.errors << (row > 0 ? QStringLiteral("%1번째 줄: %2").arg(row).arg(why) : why);
}

void Importer::progress(const TableReader &reader, bool force)
{
    if (!m_options.progress)
        return;
    const int percent = int(reader.progress() * 100);
    if (force || percent != m_lastPercent) {
        m_lastPercent = percent;
        m_options.progress(reader.progress());
    }
}

bool Importer::readHeader(TableReader &reader)
{
    QStringList header;
    while (reader.next(&header)) {
        if (std::any_of(header.begin(), header.end(), [](const QString &h) { return !h.trimmed().isEmpty(); }))
            break;
        header.clear();
    }
    if (!reader.error().isEmpty()) {
        fail(0, reader.error());
        return false;
    }
    if (header.isEmpty()) {
        fail(0, QStringLiteral("파일에 머리글 줄이 없습니다."));
        return false;
    }
    QHash<int, QString> taken;
    for (const QString &h : header) {
        const int c = columnOfHeader(m_subject, h);
        m_map << c;
        if (c < 0) {
            if (!h.trimmed().isEmpty())
                m_report.unknownHeaders << h.trimmed();
            continue;
        }
        if (taken.contains(c)) {
            fail(reader.rowNumber(), QStringLiteral("머리글 \"%1\"과(와) \"%2\"이(가) 같은 항목(%3)입니다.")
                                         .arg(taken.value(c), h.trimmed(), m_columns.at(c).caption));
            continue;
        }
        taken.insert(c, h.trimmed());
        m_present.insert(c);
    }
    if (m_present.isEmpty()) {
        fail(reader.rowNumber(), QStringLiteral("머리글 줄에 아는 항목이 없습니다. 내보낸 파일의 머리글(예: %1)을 "
                                                "써 주십시오.")
                                     .arg(m_columns.at(1).caption));
        return false;
    }
    if (m_subject == Subject::Listings) {
        for (const char *required : {"Obj_kind", "Obj_kubun1"}) {
            const int c = columnOfHeader(m_subject, QString::fromLatin1(required));
            if (!m_present.contains(c))
                fail(reader.rowNumber(), QStringLiteral("머리글에 %1이(가) 없습니다.").arg(bracket(m_columns.at(c))));
        }
    }
    return m_report.errors.isEmpty();
}

QString Importer::pictureSource(const QString &named) const
{
    QString path = named.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(path).isRelative())
        path = QFileInfo(m_path).absoluteDir().filePath(path);
    return QFileInfo(path).isFile() ? path : QString();
}

QString Importer::listingFault(mamulRecord &rec, int row)
{
    auto column = [this](const char *name) -> const ExchangeColumn & {
        return m_columns.at(columnOfHeader(m_subject, QString::fromLatin1(name)));
    };
    const QString kind = rec["Obj_kind"].trimmed();
    const QString deal = rec["Obj_kubun1"].trimmed();
    if (kind.isEmpty())
        return QStringLiteral("%1이(가) 비어 있습니다.").arg(bracket(column("Obj_kind")));
    // A buyer's or tenant's request (as a request list writes it): its kind is the deal it asks for.
    const EntryWindowSpec *requests = catalogue::entryWindowForDeal(QStringLiteral("매수임차"));
    const bool request = requests && deal == requests->objKubun1 &&
                         catalogue::valueList(QStringLiteral("requestDeals")).items.contains(kind);
    const EntryWindowSpec *window = requests;
    if (!request) {
        if (!catalogue::valueList(QStringLiteral("allKinds")).items.contains(kind))
            return QStringLiteral("%1 \"%2\"을(를) 알 수 없습니다.").arg(bracket(column("Obj_kind")), kind);
        if (deal != u"매매" && deal != u"임대")
            return QStringLiteral("%1 \"%2\"은(는) 매매 또는 임대여야 합니다.")
                .arg(bracket(column("Obj_kubun1")), deal);
        const QString code = kinds::codeOf(kind);
        const Kind *k = kinds::byCode(code);
        if (deal == u"임대" && k && k->leaseList.isEmpty())
            return QStringLiteral("%1은(는) 임대로 등록할 수 없습니다.").arg(kind);
        window = catalogue::entryWindowFor(code, kinds::dealOf(code, deal));
        if (!window)
            return QStringLiteral("%1 %2을(를) 등록하는 창이 없습니다.").arg(kind, deal);
    } else if (const int state = mamulRecord::indexOf(QStringLiteral("Obj_state")); !m_present.contains(state)) {
        rec[state] = window->appendValues.value(QStringLiteral("Obj_state"), rec[state]);
    }
    rec["Obj_kind"] = kind;
    rec["Obj_kubun1"] = deal;
    // What the window asks for is asked of the columns the file has; a column it lacks stays empty.
    const std::optional<entrychecks::Failure> failure = entrychecks::firstFailure(
        *window, [&rec](const QString &c) { return mamulRecord::indexOf(c) < 0 ? QString() : rec[c]; },
        [window](const QString &c) { return window->has(c); },
        [this](const QString &c) { return m_present.contains(columnOfHeader(m_subject, c)); });
    if (failure)
        return failure->message.trimmed();
    for (int i = 0; i < m_columns.size(); ++i)
        if (const QString why = valueFault(m_columns.at(i), rec[i]); !why.isEmpty())
            return why;
    for (int slot = 1; slot <= 4; ++slot) {
        const QString named = rec[QStringLiteral("Pic_pic%1").arg(slot)];
        if (!named.trimmed().isEmpty() && pictureSource(named).isEmpty())
            return QStringLiteral(
                       "%1 파일이 없습니다 : %2 (파일을 옮겼다면 경로를 고치고, 필요 없으면 칸을 비우십시오.)")
                .arg(bracket(m_columns.at(mamulRecord::indexOf(QStringLiteral("Pic_pic%1").arg(slot)))), named);
    }
    Q_UNUSED(row);
    return QString();
}

QString Importer::customerFault(const QStringList &values)
{
    // The record number (first) is drawn anew.
    for (int i = 1; i < m_columns.size(); ++i)
        if (const QString why = valueFault(m_columns.at(i), values.at(i)); !why.isEmpty())
            return why;
    return QString();
}

ImportReport Importer::run()
{
    std::unique_ptr<TableReader> reader = TableReader::open(m_path);
    if (!reader->error().isEmpty()) {
        fail(0, reader->error());
        return m_report;
    }
    if (!readHeader(*reader))
        return m_report;

    const int idColumn = 0;
    const int stateColumn = mamulRecord::indexOf(QStringLiteral("Obj_state"));
    const QStringList dateDefaults = {QStringLiteral("Insert_date"), QStringLiteral("Update_date")};
    const QString folder = database::folder();
    database::beginWrite();
    try {
        m_keys = storedKeys(m_subject);
        std::optional<listingstore::BatchInsert> listings;
        std::optional<customerstore::BatchInsert> customers;
        if (m_subject == Subject::Listings)
            listings.emplace();
        else
            customers.emplace();
        QStringList cells;
        QStringList values;
        while (reader->next(&cells)) {
            progress(*reader);
            const int row = reader->rowNumber();
            if (std::all_of(cells.begin(), cells.end(), [](const QString &v) { return v.trimmed().isEmpty(); }))
                continue;
            values = QStringList(m_columns.size(), QString());
            for (int f = 0; f < cells.size() && f < m_map.size(); ++f) {
                const int c = m_map.at(f);
                if (c < 0)
                    continue;
                values[c] = m_columns.at(c).kind == CellKind::Date ? dateText(cells.at(f)) : cells.at(f);
            }
            if (m_subject == Subject::Listings) {
                mamulRecord rec;
                for (int i = 0; i < m_columns.size(); ++i)
                    rec[i] = values.at(i);
                // Numbers are drawn anew, as the windows draw them.
                rec[idColumn].clear();
                // What a new listing gets from its window where the file says nothing.
                if (!m_present.contains(stateColumn))
                    rec[stateColumn] = QStringLiteral("일반");
                for (const QString &d : dateDefaults)
                    if (!m_present.contains(mamulRecord::indexOf(d)) && m_options.today.isValid())
                        rec[d] = m_options.today.toString(QStringLiteral("yyyy-MM-dd"));
                for (const char *upper : {"c1", "c2"})
                    rec[QString::fromLatin1(upper)] = rec[QString::fromLatin1(upper)].toUpper();
                if (const QString why = listingFault(rec, row); !why.isEmpty()) {
                    fail(row, why);
                    continue;
                }
                const QString key = lookalike::listingKey(rec);
                if (!key.isEmpty() && m_keys.contains(key) && !m_options.allowDuplicates) {
                    m_report.skipped << QStringLiteral("%1번째 줄: %2 %3 %4 %5 %6 (%7)")
                                            .arg(row)
                                            .arg(rec["Add_district"], rec["Add_town"], rec["Addr_number"],
                                                 rec["Bld_nme"],
                                                 (rec["Bld_degree"] + QLatin1Char(' ') + rec["Bld_num"]).trimmed(),
                                                 rec["Obj_kubun1"])
                                            .simplified();
                    continue;
                }
                if (!m_report.errors.isEmpty())
                    continue; // nothing will be stored: the rest is only checked
                listings->insert(rec, [&](mamulRecord &r) {
                    const qint64 id = r[0].toLongLong();
                    for (int slot = 1; slot <= 4; ++slot) {
                        QString &pic = r[QStringLiteral("Pic_pic%1").arg(slot)];
                        if (pic.trimmed().isEmpty()) {
                            pic.clear();
                            continue;
                        }
                        const QString source = pictureSource(pic);
                        pic = attachments::keptPath(folder, id, slot, source);
                        m_pictures << PictureCopy{source, pic};
                    }
                });
                ++m_report.stored;
            } else {
                if (const QString why = customerFault(values); !why.isEmpty()) {
                    fail(row, why);
                    continue;
                }
                const QString name = values.at(columnOfHeader(m_subject, QStringLiteral("Cname")));
                const QString phone = values.at(columnOfHeader(m_subject, QStringLiteral("Cphone")));
                QStringList phones;
                for (const char *c : {"Cphone", "Chandphone", "Cophone"})
                    phones << values.at(columnOfHeader(m_subject, QString::fromLatin1(c)));
                const QStringList keys = lookalike::customerKeys(name, phones);
                const bool alike =
                    std::any_of(keys.begin(), keys.end(), [this](const QString &k) { return m_keys.contains(k); });
                if (alike && !m_options.allowDuplicates) {
                    m_report.skipped << QStringLiteral("%1번째 줄: %2 %3").arg(row).arg(name, phone).trimmed();
                    continue;
                }
                if (!m_report.errors.isEmpty())
                    continue;
                CustomerValues v;
                for (int i = 1; i < m_columns.size(); ++i)
                    v.insert(m_columns.at(i).name, values.at(i));
                customers->insert(v);
                ++m_report.stored;
            }
        }
        if (!reader->error().isEmpty())
            fail(0, reader->error());
        if (m_report.errors.isEmpty() && m_report.moreErrors == 0 && m_report.stored == 0 && m_report.skipped.isEmpty())
            fail(0, QStringLiteral("가져올 %1이(가) 없습니다.").arg(noun(m_subject)));
        progress(*reader, true);
        if (m_report.errors.isEmpty()) {
            QStringList copied;
            for (const PictureCopy &p : std::as_const(m_pictures)) {
                if (!attachments::keep(p.source, p.kept)) {
                    fail(0, QStringLiteral("그림 파일을 데이터 폴더에 복사할 수 없습니다 : %1")
                                .arg(QDir::toNativeSeparators(p.source)));
                    break;
                }
                copied << p.kept;
            }
            if (!m_report.errors.isEmpty())
                for (const QString &f : std::as_const(copied))
                    QFile::remove(f);
        }
        listings.reset();
        customers.reset();
        if (m_report.errors.isEmpty()) {
            database::commit();
            m_report.ok = true;
        } else {
            database::rollback();
            m_report.stored = 0;
        }
    } catch (...) {
        database::rollback();
        throw;
    }
    return m_report;
}

} // namespace

QString ImportReport::text() const
{
    QStringList lines;
    if (ok) {
        lines << QStringLiteral("%1 %2건을 가져왔습니다.").arg(noun(subject)).arg(stored);
        if (!skipped.isEmpty()) {
            lines << QStringLiteral("이미 있는 %1 %2건은 건너뛰었습니다 :").arg(noun(subject)).arg(skipped.size());
            for (const QString &s : skipped)
                lines << QStringLiteral("  ") + s;
        }
    } else {
        lines << errors;
        if (moreErrors > 0)
            lines << QStringLiteral("… 이 밖에도 %1줄이 잘못되었습니다.").arg(moreErrors);
        lines << QStringLiteral("아무것도 저장하지 않았습니다.");
    }
    if (!unknownHeaders.isEmpty())
        lines << QStringLiteral("모르는 머리글은 읽지 않았습니다 : %1").arg(unknownHeaders.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

ImportReport importFile(Subject subject, const QString &path, const ImportOptions &options)
{
    return Importer(subject, path, options).run();
}

} // namespace exchange
