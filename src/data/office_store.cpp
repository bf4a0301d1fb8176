/*
 * Reads and writes the registrant rows of id_table. readAll fills each Registrant from one select:
 * the typed settings come through office::fromRecord, and the columns named by detailColumns go
 * into a hash keyed by column name. save writes all of them back in a single update keyed by Num,
 * with every value bound as a parameter. demoteRecommended is a separate bulk update on
 * mamul_table, run in a write transaction.
 */
#include "data/office_store.h"

#include "data/database.h"
#include "data/dialect.h"
#include "data/sql_query.h"

namespace officestore {

const QStringList &detailColumns()
{
    // save also uses these names as update columns, so each one must exist in id_table.
    static const QStringList cols = {
        QStringLiteral("Name"),         QStringLiteral("Sangho_no"), QStringLiteral("Sangho_num"),
        QStringLiteral("Sangho_kubun"), QStringLiteral("post"),      QStringLiteral("Addr"),
        QStringLiteral("c6"),           QStringLiteral("c7"),        QStringLiteral("c16"),
        QStringLiteral("Homepage"),     QStringLiteral("Email"),
    };
    return cols;
}

static QList<const char *> fontColumnList(const office::FontColumns &c)
{
    return {c.name, c.charset, c.color, c.size, c.style};
}

static QStringList fontValues(const office::StoredFont &f)
{
    return {f.name, f.charset, f.color, f.size, f.style};
}

QList<Registrant> readAll()
{
    SqlQuery q(QStringLiteral("qry_user"), QStringLiteral("select * from id_table order by Num"));
    q.open();
    QList<Registrant> rows;
    // Reads every row up to eof before closing, so the query holds nothing open afterwards.
    for (; !q.eof(); q.next()) {
        Registrant r;
        r.num = q.fieldByName(QStringLiteral("Num")).asInteger();
        r.settings = office::fromRecord(q.record());
        for (const QString &c : detailColumns())
            r.details.insert(c, q.fieldByName(c).asString());
        rows << r;
    }
    q.close();
    return rows;
}

bool save(const Registrant &r)
{
    // Every typed value is bound: a quote in the office name is just a character.
    QStringList sets;
    QList<QPair<QString, QString>> values;
    auto add = [&](const QString &column, const QString &value) {
        // Parameters are numbered by their position: the first field becomes "Id = :v0", the next
        // "Pwd = :v1", and so on. This keeps each SET clause and its entry in `values` in step.
        const QString param = QStringLiteral("v%1").arg(values.size());
        sets << column + QStringLiteral(" = :") + param;
        values.append({param, dialect::clean(value)});
    };
    for (const office::Field &f : office::fields())
        add(QString::fromLatin1(f.column), r.settings.*f.member);
    for (const QString &c : detailColumns())
        add(c, r.details.value(c));
    const auto addFont = [&](const office::FontColumns &cols, const office::StoredFont &font) {
        const QList<const char *> names = fontColumnList(cols);
        const QStringList texts = fontValues(font);
        for (int i = 0; i < names.size(); ++i)
            add(QString::fromLatin1(names.at(i)), texts.at(i));
    };
    addFont(office::labelFontColumns(), r.settings.labelFont);
    addFont(office::inputFontColumns(), r.settings.inputFont);
    // The flag is added outside add() because it is bound as an integer (1 or 0) rather than as
    // text.
    sets << QStringLiteral("loginf = :logoin_s");
    SqlQuery q(QStringLiteral("tbl_id"), QStringLiteral("update id_table set ") + sets.join(QStringLiteral(", ")) +
                                             QStringLiteral(" where Num = :Num"));
    for (const auto &[param, value] : values)
        q.setText(param, value);
    q.setInteger(QStringLiteral("logoin_s"), r.settings.loginFree ? 1 : 0);
    q.setInteger(QStringLiteral("Num"), r.num);
    q.execSql();
    // No affected row means no row has r.num any more, so save reports false.
    return q.rowsAffected() > 0;
}

int demoteRecommended()
{
    // The row count is returned out of the transaction lambda.
    return database::inWriteTransaction([] {
        SqlQuery q(QStringLiteral("tbl_id"),
                   QStringLiteral("update mamul_table set obj_state = '일반' where obj_state = '추천' and "
                                  "Obj_kind not in ('매수','임차','매매','임대','교환')"));
        q.execSql();
        return q.rowsAffected();
    });
}

} // namespace officestore
