// The data-path command's "데이터베이스 서버": the address from its window, then the database as
// found (another desk's, used as it stands; an empty one taking the folder in use or starting new;
// one out of reach refused in Korean), and the office's shared folder for pictures and videos.

#include "app/data_folder.h"
#include "app/options_window.h"
#include "app/server_address_window.h"
#include "data/alias_registry.h"
#include "data/attachment_paths.h"
#include "data/database.h"
#include "data/office_options.h"
#include "data/server_copy.h"
#include "support/engines.h"
#include "support/scripted_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

using Reply = Dialogs::Reply;

const QString kChoice = QStringLiteral("데이터를 어디에 두시겠습니까?");

// The server window of the next modal run, filled from an address and confirmed.
void answerWith(TestEnv &env, const QString &address)
{
    env.modal->handlers << [address](QDialog *d) {
        auto *w = qobject_cast<ServerAddressWindow *>(d);
        QVERIFY(w);
        const QUrl url(address);
        w->input(QStringLiteral("Host"))->setText(url.host());
        w->input(QStringLiteral("Port"))->setText(QString::number(url.port(5432)));
        w->input(QStringLiteral("DatabaseName"))->setText(url.path().mid(1));
        w->input(QStringLiteral("User"))->setText(url.userName());
        w->input(QStringLiteral("Password"))->setText(url.password());
        w->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    };
}

bool serverNamed()
{
    return !qEnvironmentVariableIsEmpty(engines::kServerVariable);
}

} // namespace

class TestServerDataPath : public QObject {
    Q_OBJECT
private slots:
    // What the window puts together is what the connection reads back, whatever the password holds.
    void theWindowWritesTheAddress()
    {
        TestEnv env;
        ServerAddressWindow w;
        QCOMPARE(w.input(QStringLiteral("Port"))->text(), QStringLiteral("5432"));
        w.input(QStringLiteral("Host"))->setText(QStringLiteral("office-server"));
        w.input(QStringLiteral("Port"))->setText(QStringLiteral("5433"));
        w.input(QStringLiteral("DatabaseName"))->setText(QStringLiteral("gangnam"));
        w.input(QStringLiteral("User"))->setText(QStringLiteral("desk2"));
        w.input(QStringLiteral("Password"))->setText(QStringLiteral("p@ss:w/rd#1 한"));
        const QUrl url(w.address());
        QCOMPARE(url.scheme(), QStringLiteral("postgresql"));
        QCOMPARE(url.host(), QStringLiteral("office-server"));
        QCOMPARE(url.port(), 5433);
        QCOMPARE(url.path(), QStringLiteral("/gangnam"));
        QCOMPARE(url.userName(), QStringLiteral("desk2"));
        QCOMPARE(url.password(), QStringLiteral("p@ss:w/rd#1 한"));
        QVERIFY(database::isServerAddress(w.address()));
        QVERIFY(!database::shownAddress(w.address()).contains(QStringLiteral("p@ss")));
        ServerAddressWindow again;
        again.setAddress(w.address());
        QCOMPARE(again.address(), w.address());

        // Server, database and user are needed; the window says which one is missing.
        ServerAddressWindow empty;
        empty.input(QStringLiteral("Host"))->clear();
        empty.OkClick();
        QCOMPARE(env.dialogs->messages, QStringList{QStringLiteral("[서버]을(를) 입력하십시오.")});
        QCOMPARE(empty.result(), 0);
        // Every input is announced by its caption.
        for (const char *name : {"Host", "Port", "DatabaseName", "User", "Password"}) {
            QLineEdit *input = w.input(QString::fromLatin1(name));
            bool labelled = false;
            for (QLabel *label : w.findChildren<QLabel *>())
                labelled = labelled || label->buddy() == input;
            QVERIFY2(labelled, name);
        }
    }

    void cancelledLeavesTheDataPath_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("취소 at the question") << -1;
        QTest::newRow("취소 in the server window") << 1;
    }
    void cancelledLeavesTheDataPath()
    {
        QFETCH(int, choice);
        TestEnv env;
        const QString folder = env.newDataFolder();
        env.dialogs->choices << choice;
        env.modal->handlers << [](QDialog *d) { d->reject(); };
        QVERIFY(!datafolder::changeDataPath());
        QCOMPARE(env.dialogs->choiceQuestions, QStringList{kChoice});
        QCOMPARE(env.dialogs->lastOptions, (QStringList{QStringLiteral("폴더"), QStringLiteral("데이터베이스 서버")}));
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
        QCOMPARE(env.modal->opened, choice == 1 ? QStringList{QStringLiteral("TfmServerAddress")} : QStringList());
    }

    // A server that cannot be reached is said in Korean, the driver's words only as the detail, and
    // the window stays open with the five values typed, to be put right; 취소 then leaves the data
    // path as it was. (No server is needed: nothing listens on port 1.)
    void aFailedConnectionKeepsTheWindow()
    {
        TestEnv env;
        const QString folder = env.newDataFolder();
        env.dialogs->choices << 1;
        const QStringList typed = {QStringLiteral("127.0.0.1"), QStringLiteral("1"), QStringLiteral("gangnam"),
                                   QStringLiteral("desk2"), QStringLiteral("비밀 번호")};
        const QStringList names = {QStringLiteral("Host"), QStringLiteral("Port"), QStringLiteral("DatabaseName"),
                                   QStringLiteral("User"), QStringLiteral("Password")};
        bool stayedOpen = false;
        QStringList kept;
        env.modal->handlers << [&](QDialog *d) {
            auto *w = qobject_cast<ServerAddressWindow *>(d);
            QVERIFY(w);
            for (int i = 0; i < names.size(); ++i)
                w->input(names.at(i))->setText(typed.at(i));
            w->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
            stayedOpen = w->isVisible() && w->result() != QDialog::Accepted;
            for (const QString &name : names)
                kept << w->input(name)->text();
            w->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
        };
        QVERIFY(!datafolder::changeDataPath());
        QVERIFY(stayedOpen);
        QCOMPARE(kept, typed);
        QCOMPARE(env.dialogs->messages.size(), 1);
        const QString said = env.dialogs->messages.first();
        QVERIFY2(said.startsWith(QStringLiteral("데이터베이스 서버에 연결할 수 없습니다")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("[자세한 내용] ")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("비밀 번호")), qPrintable(said));
        QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
    }

    void anEmptyServerDatabase_data()
    {
        QTest::addColumn<int>("replyCode");
        QTest::newRow("예 moves the folder in use onto it") << int(Reply::Yes);
        QTest::newRow("아니요 starts new") << int(Reply::No);
        QTest::newRow("취소 changes nothing") << int(Reply::Cancel);
    }
    void anEmptyServerDatabase()
    {
        QFETCH(int, replyCode);
        const auto reply = Reply(replyCode);
        if (!serverNamed())
            QSKIP("no test server is named (DOMORA_TEST_PG); scripts/test starts one");
        TestEnv env;
        const QString folder = env.newDataFolder();
        execSql(QStringLiteral("insert into cust_table (Num, Cname) values (1, '김철수')"));
        // The office's logo beside the folder and a listing's picture inside it go along on a move.
        QVERIFY(QDir().mkpath(attachments::imageFolderOf(folder)));
        QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("img"))));
        for (const QString &file : {QDir(attachments::imageFolderOf(folder)).filePath(QStringLiteral("logo.gif")),
                                    QDir(folder).filePath(QStringLiteral("img/img1_1.jpg"))}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        database::close();
        const QString address = engines::createDatabase();
        env.dialogs->choices << 1;
        env.dialogs->replies << reply;
        answerWith(env, address);

        QCOMPARE(datafolder::changeDataPath(), reply != Reply::Cancel);
        QCOMPARE(env.dialogs->messages.size(), 1);
        QVERIFY2(env.dialogs->messages.first().startsWith(QStringLiteral("데이터베이스 서버의 데이터베이스가 비어 "
                                                                         "있습니다")),
                 qPrintable(env.dialogs->messages.first()));
        if (reply == Reply::Cancel) {
            QCOMPARE(aliases::pathOf(aliases::kAlias), folder);
            QCOMPARE(servercopy::tablesIn(address), QStringList());
            return;
        }
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
        database::close();
        database::open(address);
        const bool moved = reply == Reply::Yes;
        QCOMPARE(QFileInfo::exists(QDir(attachments::imageFolderOf(address)).filePath(QStringLiteral("logo.gif"))),
                 moved);
        QCOMPARE(
            QFileInfo::exists(QDir(attachments::filesFolderOf(address)).filePath(QStringLiteral("img/img1_1.jpg"))),
            moved);
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from cust_table")),
                 reply == Reply::Yes ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(sqlValue(QStringLiteral("select count(*) from id_table")), QStringLiteral("1"));
    }

    // A database another desk made is used as it stands, without a question; one out of reach is
    // refused in Korean and the data path stays.
    void aDatabaseInUseOrOutOfReach()
    {
        if (!serverNamed())
            QSKIP("no test server is named (DOMORA_TEST_PG); scripts/test starts one");
        TestEnv env;
        const QString folder = env.newDataFolder();
        database::close();
        const QString address = engines::createDatabase();
        datafolder::create(address, datafolder::Contents::TablesOnly);
        execSql(QStringLiteral("insert into cust_table (Num, Cname) values (1, '다른 자리 고객')"));
        database::close();
        aliases::setPath(aliases::kAlias, folder);

        env.dialogs->choices << 1;
        answerWith(env, address);
        QVERIFY(datafolder::changeDataPath());
        QCOMPARE(env.dialogs->messages, QStringList());
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
        database::open(address);
        QCOMPARE(sqlValue(QStringLiteral("select Cname from cust_table")), QStringLiteral("다른 자리 고객"));
        database::close();

        QUrl nowhere(address);
        nowhere.setPort(1);
        env.dialogs->choices << 1;
        answerWith(env, nowhere.toString());
        QVERIFY(!datafolder::changeDataPath());
        QCOMPARE(env.dialogs->messages.size(), 1);
        QVERIFY2(env.dialogs->messages.first().startsWith(QStringLiteral("데이터베이스 서버에 연결할 수 없습니다")),
                 qPrintable(env.dialogs->messages.first()));
        QCOMPARE(aliases::pathOf(aliases::kAlias), address);
    }

    // The office names the folder every desk opens; the pictures of a server's listings go there, and
    // a folder that is not there (a network folder not connected) is refused. A data folder on this
    // machine keeps its pictures inside it whatever the setting says.
    void theSharedFolderOfPicturesAndVideos()
    {
        if (!serverNamed())
            QSKIP("no test server is named (DOMORA_TEST_PG); scripts/test starts one");
        TestEnv env;
        const QString address = engines::createDatabase();
        datafolder::create(address, datafolder::Contents::TablesOnly);
        database::open(address);
        const QString ownFolder = attachments::filesFolderOf(address);
        QVERIFY(ownFolder.startsWith(env.path(QStringLiteral("share"))));

        const QString shared = env.path(QStringLiteral("network/domora"));
        TfmOptions w;
        w.show();
        auto *input = qobject_cast<QLineEdit *>(w.input(officeoptions::kSharedFilesFolder));
        QVERIFY(input);
        input->setText(shared);
        w.saveClick();
        QCOMPARE(env.dialogs->messages.size(), 1);
        QVERIFY(env.dialogs->messages.first().startsWith(QStringLiteral("[사진·동영상 공유 폴더] 폴더가 없습니다")));
        QCOMPARE(attachments::filesFolderOf(address), ownFolder);

        QVERIFY(QDir().mkpath(shared));
        env.dialogs->folders << shared;
        w.findChild<QPushButton *>(officeoptions::kSharedFilesFolder + QStringLiteral("/browse"))->click();
        QCOMPARE(input->text(), shared);
        w.saveClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(attachments::filesFolderOf(address), shared);
        QCOMPARE(attachments::keptPath(address, 12, 1, QStringLiteral("/tmp/사진.jpg")),
                 QDir(shared).filePath(QStringLiteral("img/img12_1.jpg")));
        QCOMPARE(attachments::imageFolderOf(address), QDir(shared).filePath(QStringLiteral("image")));
        database::close();

        const QString folder = env.newDataFolder();
        officeoptions::setValue(officeoptions::kSharedFilesFolder, shared);
        QCOMPARE(attachments::filesFolderOf(folder), folder);
    }
};

QTEST_MAIN(TestServerDataPath)
#include "test_server_data_path.moc"
