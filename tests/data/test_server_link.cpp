// A desk whose link to the database server breaks: a server restarted between two commands is
// reached again without a word, and one that cannot be reached is reported with an offer to connect
// again, the open window keeping what was typed until the save goes through.

#include "catalogue/entry_catalogue.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/office_options.h"
#include "data/sql_query.h"
#include "listings/entry_window.h"
#include "support/engines.h"
#include "support/entry_windows.h"
#include "support/listing_rows.h"
#include "support/scripted_env.h"
#include "ui/engine_error.h"

#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

QString databaseName()
{
    return QUrl(database::folder()).path().mid(1);
}

// Ends every connection of the program to its database, as a server restart does.
void endConnections()
{
    engines::serverAdmin(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                        "where datname = '%1' and pid <> pg_backend_pid()")
                             .arg(databaseName()));
}

void allowConnections(bool allow)
{
    engines::serverAdmin(QStringLiteral("alter database \"%1\" allow_connections %2")
                             .arg(databaseName(), allow ? QStringLiteral("true") : QStringLiteral("false")));
}

std::unique_ptr<EntryWindow> openListing()
{
    addListing(7, {{"Bld_nme", "처음"}});
    auto w = openEntryWindow(QStringLiteral("TfmApt"), QStringLiteral("Edit"), 7);
    w->findChild<QLineEdit *>(QStringLiteral("Bld_nme"))->setText(QStringLiteral("입력한 이름"));
    return w;
}

QString stored()
{
    return sqlValue(QStringLiteral("select Bld_nme from mamul_table where Id_seq = 7"));
}

} // namespace

class TestServerLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data() { engines::addRows(); }

    void aServerRestartedBetweenCommandsIsReachedAgainUnasked()
    {
        if (!engines::onServer())
            QSKIP("a data folder on this machine has no link to lose");
        TestEnv env;
        env.newDataFolder();
        std::unique_ptr<EntryWindow> w = openListing();
        endConnections();
        w->SaveClick();
        QVERIFY2(env.dialogs->messages.isEmpty(), qPrintable(env.dialogs->messages.join(QLatin1Char('|'))));
        QCOMPARE(stored(), QStringLiteral("입력한 이름"));

        // A list read after the next restart reads as well.
        SqlQuery list(QStringLiteral("list"), QStringLiteral("select Bld_nme from mamul_table order by Id_seq"));
        list.open();
        list.close();
        endConnections();
        list.open();
        QCOMPARE(list.fieldByName(QStringLiteral("Bld_nme")).asString(), QStringLiteral("입력한 이름"));
    }

    void aServerOutOfReachIsReportedAndTheSaveGoesThroughLater()
    {
        if (!engines::onServer())
            QSKIP("a data folder on this machine has no link to lose");
        TestEnv env;
        env.newDataFolder();
        std::unique_ptr<EntryWindow> w = openListing();
        allowConnections(false);
        endConnections();

        // Whatever statement meets the broken link first (here the office's settings, which a save
        // of a listing with pictures reads), the error says the link is lost.
        try {
            officeoptions::value(officeoptions::kSharedFilesFolder, QString());
            QFAIL("a read on a lost link said nothing");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::Missing);
            QVERIFY2(e.message().startsWith(QStringLiteral("데이터베이스 서버")), qPrintable(e.text()));
        }
        std::optional<DbError> error;
        try {
            w->SaveClick();
        } catch (const DbError &e) {
            error = e;
        }
        QVERIFY(error);
        QCOMPARE(error->kind(), DbError::Kind::Missing);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Bld_nme"))->text(), QStringLiteral("입력한 이름"));

        // Offered to connect again: the first try fails (asked again), then the user stops.
        env.dialogs->answers << true << false;
        engineerror::show(*error);
        QCOMPARE(env.dialogs->messages.size(), 2);
        for (const QString &m : env.dialogs->messages) {
            QVERIFY2(m.startsWith(QStringLiteral("데이터베이스 서버")), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("지금 서버에 다시 연결하시겠습니까?")), qPrintable(m));
        }

        // The server takes connections again: connecting succeeds and the same save goes through.
        allowConnections(true);
        env.dialogs->messages.clear();
        env.dialogs->answers << true;
        engineerror::show(*error);
        QCOMPARE(env.dialogs->messages.size(), 2);
        QCOMPARE(env.dialogs->messages.last(),
                 QStringLiteral("데이터베이스 서버에 다시 연결했습니다. 하시던 일(저장 등)을 한 번 더 해 주십시오."));
        w->SaveClick();
        QCOMPARE(stored(), QStringLiteral("입력한 이름"));
        QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    }

    // Any other error, and a data folder that cannot be read, is shown once with nothing to retry.
    void otherErrorsAreShownAsBefore()
    {
        TestEnv env;
        env.newDataFolder();
        const QList<DbError> errors = {
            DbError(QStringLiteral("자료를 처리하지 못했습니다."), QStringLiteral("syntax error")),
            DbError(QStringLiteral("데이터 폴더의 자료 파일을 열 수 없습니다 : x"), {}, DbError::Kind::Missing),
        };
        for (const DbError &e : errors) {
            if (e.kind() == DbError::Kind::Missing && engines::onServer())
                continue; // on a server that is the lost link above
            env.dialogs->messages.clear();
            engineerror::show(e);
            QCOMPARE(env.dialogs->messages, QStringList{e.text()});
        }
        QCOMPARE(env.dialogs->unexpectedQuestions, 0);
    }
};

QTEST_MAIN(TestServerLink)
#include "test_server_link.moc"
