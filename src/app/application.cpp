/*
 * Holds the program's entry point, which either runs one task given on the command line and
 * returns its exit code, or starts the windowed program. The order matters: the Qt message filter
 * is installed first; --fee is handled before any QApplication exists; the offscreen platform is
 * chosen before the application object is built; and the parsed options are then tested in a fixed
 * sequence in which the first one set runs and returns. Only when none is set does the catalogue
 * check run, followed by the long-lived windows and data module and the event loop.
 * DomoraApplication turns exceptions that escape event handling into messages.
 */
#include "app/application.h"
#include "app/catalogue_check.h"

#include "app/data_folder.h"
#include "app/import_window.h"
#include "app/main_window.h"
#include "app/resources.h"
#include "app/restore_command.h"
#include "app/user_window.h"
#include "app/version.h"
#include "browse/list_window.h"
#include "customers/customer_windows.h"
#include "data/alias_registry.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/zipcode_import.h"
#include "exchange/exchange_command.h"
#include "fees/fee_command.h"
#include "fees/fee_window.h"
#include "listings/attachment_formats.h"
#include "listings/entry_window.h"
#include "print/print_command.h"
#include "print/print_sheets.h"
#include "schedule/schedule_windows.h"
#include "ui/engine_error.h"
#include "ui/fonts.h"
#include "ui/korean.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QTextStream>
#include <memory>

namespace {

// An engine error ends the command that raised it and is shown to the user; the program goes on.
class DomoraApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Catching here stops an exception thrown in any slot or event handler from leaving the event
    // loop. The event is reported as unhandled (false) and the loop goes on. DbError is caught
    // first and shown the engine's way; any other std::exception shows its what() text, decoded as
    // local 8-bit. Anything else is not caught.
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const DbError &e) {
            engineerror::show(e);
        } catch (const std::exception &e) {
            seams::dialogs().inform(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

// This scans the raw argv because it must run before the QApplication exists. Both "--x" and
// "--x=value" forms are recognised, and some options only by prefix. Words that only qualify a
// task, such as --demo, --to or --pdf, do not count on their own.
bool wantsCommandLineTask(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--new-data-folder" || a == "--new-database" || a.startsWith("--new-database=") ||
            a.startsWith("--copy-data-folder") || a.startsWith("--use-database") || a == "--import-zipcodes" ||
            a.startsWith("--import-zipcodes=") || a == "--print" || a.startsWith("--print=") || a == "--help" ||
            a == "-h" || a == "--version" || a == "-v" || a == "--export" || a.startsWith("--export=") ||
            a.startsWith("--import-listings") || a.startsWith("--import-customers") || a == "--restore" ||
            a.startsWith("--restore="))
            return true;
    }
    return false;
}

// Where "--fee" (or "--fee=DEAL") stands on the command line; -1 when it does not.
int feeArgument(int argc, char *argv[])
{
    // The loop starts at 1, so the program name never matches, and a found position is always
    // greater than 0, which is what the caller tests. For "domora --fee 매매 주택 50000" the result is
    // 1. Only the first occurrence counts.
    for (int i = 1; i < argc; ++i)
        if (const QByteArray a(argv[i]); a == "--fee" || a.startsWith("--fee="))
            return i;
    return -1;
}

QtMessageHandler g_qtHandler = nullptr;

// Qt's own warnings are English notes for developers ("QDir::mkpath: Empty or null file name",
// "QPainter::begin: Paint device returned engine == 0"); the user reads the program's Korean message
// about the same fault instead. DOMORA_QT_MESSAGES=1 lets them through for a developer.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Debug, info and warning messages are dropped. Critical and fatal messages go on to the
    // handler that was installed before this one, when there was one.
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, text);
}

} // namespace

int runDomora(int argc, char *argv[])
{
    // An unset variable, "0" and any non-numeric value all read as 0, so the filter stays in place
    // unless the variable holds a non-zero number.
    if (qEnvironmentVariableIntValue("DOMORA_QT_MESSAGES") == 0)
        g_qtHandler = qInstallMessageHandler(keepQtNotesQuiet);
    // The fee of a deal needs neither a screen nor the data folder; its words follow "--fee" as they are.
    if (const int fee = feeArgument(argc, argv); fee > 0) {
        // A QCoreApplication is enough here; no GUI platform is loaded.
        QCoreApplication core(argc, argv);
        QTextStream out(stdout), err(stderr);
        const QStringList all = QCoreApplication::arguments();
        QStringList words = all.mid(fee + 1);
        // For "--fee=매매 주택 50000", mid(6) strips "--fee=", which leaves "매매" at the front,
        // followed by the words after it. Every later word is passed on as it stands, even one
        // that looks like an option.
        if (all.at(fee).startsWith(QLatin1String("--fee=")))
            words.prepend(all.at(fee).mid(6));
        return feecommand::run(words, out, err);
    }
    // Tasks on the command line need no screen.
    if (wantsCommandLineTask(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The platform plugin is chosen when this object is constructed, so the offscreen setting
    // above has to come before it.
    DomoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("domora"));
    QApplication::setApplicationVersion(version::number());
    // The desktop matches the windows to the menu entry (and its icon) by this name.
    QGuiApplication::setDesktopFileName(version::desktopId());
    initDomoraResources();
    QIcon icon;
    for (const char *size : {"48", "256"})
        icon.addFile(QStringLiteral(":/app/icon-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    // No display name: the desktop would append it to every window's caption (" — DOMORA"), and
    // the captions are the windows' own.
    QApplication::setFont(fonts::font(QStringLiteral("굴림"), 9));
    korean::install(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("부동산 매물관리 프로그램"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption newFolder(QStringLiteral("new-data-folder"),
                                 QStringLiteral("DIR에 데이터 폴더를 만들고 프로그램이 그 폴더를 쓰게 합니다."),
                                 QStringLiteral("DIR"));
    QCommandLineOption newDatabase(
        QStringLiteral("new-database"),
        QStringLiteral(
            "데이터베이스 서버의 빈 데이터베이스(%1)에 표를 만들고 프로그램이 그 데이터베이스를 쓰게 합니다.")
            .arg(database::kServerAddressForm),
        QStringLiteral("URL"));
    QCommandLineOption demoOption(
        QStringLiteral("demo"),
        QStringLiteral("새 데이터 폴더(또는 데이터베이스)에 예제 자료를 채웁니다. 처음 시작할 때는 묻지 않고 예제 "
                       "자료가 든 기본 데이터 폴더를 만듭니다."));
    QCommandLineOption importZipcodes(
        QStringLiteral("import-zipcodes"),
        QStringLiteral("데이터 폴더의 우편번호 자료를 FILE(CSV, UTF-8 또는 CP949)의 줄로 바꿉니다."),
        QStringLiteral("FILE"));
    QCommandLineOption copyFolder(
        QStringLiteral("copy-data-folder"),
        QStringLiteral("데이터 폴더 DIR의 자료를 모두 --to 데이터베이스 서버의 빈 데이터베이스로 옮기고, 건수를 "
                       "확인한 뒤 프로그램이 그 데이터베이스를 쓰게 합니다."),
        QStringLiteral("DIR"));
    QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("자료를 옮길 데이터베이스 서버 주소."),
                                QStringLiteral("URL"));
    parser.addOption(newFolder);
    parser.addOption(newDatabase);
    QCommandLineOption useDatabase(
        QStringLiteral("use-database"),
        QStringLiteral("다른 자리에서 만든 데이터베이스 서버의 자료(%1)를 이 자리에서도 쓰게 합니다.")
            .arg(database::kServerAddressForm),
        QStringLiteral("URL"));
    // The parser lists options in --help in the order they are added.
    parser.addOptions({copyFolder, toOption, useDatabase});
    parser.addOption(demoOption);
    parser.addOption(importZipcodes);
    QCommandLineOption printOption(
        QStringLiteral("print"),
        QStringLiteral("매물의 출력물(detail 상세, info 안내문, contract 계약·보류 매물의 상세)을 --pdf "
                       "파일로 저장합니다."),
        QStringLiteral("SHEET"));
    QCommandLineOption listingOption(QStringLiteral("listing"), QStringLiteral("출력할 매물의 번호(Id_seq)."),
                                     QStringLiteral("ID"));
    QCommandLineOption secretOption(QStringLiteral("secret"),
                                    QStringLiteral("비밀정보(성명/연락처)를 출력(Y)하거나 가립니다(N, 기본)."),
                                    QStringLiteral("Y|N"));
    QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("저장할 PDF 파일."), QStringLiteral("FILE"));
    parser.addOptions({printOption, listingOption, secretOption, pdfOption});
    QCommandLineOption exportOption(
        QStringLiteral("export"),
        QStringLiteral(
            "매물(listings, 매수의뢰 제외) 또는 고객(customers) 전부를 --xlsx 또는 --csv 파일로 저장합니다."),
        QStringLiteral("listings|customers"));
    QCommandLineOption xlsxOption(QStringLiteral("xlsx"), QStringLiteral("저장할 엑셀(.xlsx) 파일."),
                                  QStringLiteral("FILE"));
    QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("저장할 CSV 파일 (UTF-8)."),
                                 QStringLiteral("FILE"));
    QCommandLineOption importListings(
        QStringLiteral("import-listings"),
        QStringLiteral("FILE(.csv UTF-8/CP949 또는 .xlsx)의 매물을 가져옵니다. 잘못된 줄이 있으면 아무것도 저장하지 "
                       "않습니다."),
        QStringLiteral("FILE"));
    QCommandLineOption importCustomers(QStringLiteral("import-customers"),
                                       QStringLiteral("FILE(.csv UTF-8/CP949 또는 .xlsx)의 고객을 가져옵니다."),
                                       QStringLiteral("FILE"));
    QCommandLineOption allowDuplicates(
        QStringLiteral("allow-duplicates"),
        QStringLiteral("이미 있는 것과 같은 매물(주소, 건물, 동/호, 거래구분)이나 고객(이름, "
                       "전화)도 가져옵니다."));
    parser.addOptions({exportOption, xlsxOption, csvOption, importListings, importCustomers, allowDuplicates});
    QCommandLineOption restoreOption(
        QStringLiteral("restore"),
        QStringLiteral(
            "백업 폴더 DIR(요일별 백업)의 자료로 되살립니다. 지금의 자료는 데이터 폴더 옆에 따로 보관합니다."),
        QStringLiteral("DIR"));
    parser.addOption(restoreOption);
    // Handled before the parser runs (its words are not options); listed here for --help.
    parser.addOption(QCommandLineOption(
        QStringLiteral("fee"),
        QStringLiteral(
            "거래의 중개보수 상한을 출력합니다 : --fee 매매|전세|월세 주택|오피스텔|기타 금액(만원) [월세(만원)]"),
        QStringLiteral("DEAL")));
    // process() handles --help and --version itself and exits. It also exits with an error on an
    // unknown option, so nothing below runs in those cases.
    parser.process(app);

    QTextStream err(stderr);
    // On its own, --demo answers the first start's question; once the office has its data it would
    // change nothing, so it is refused rather than silently starting the window.
    if (parser.isSet(demoOption) && !parser.isSet(newFolder) && !parser.isSet(newDatabase) &&
        aliases::exists(aliases::kAlias)) {
        err << QStringLiteral("--demo 는 처음 시작할 때나 새 데이터 폴더·데이터베이스를 만들 때만 씁니다 : "
                              "--new-data-folder 폴더 --demo 또는 --new-database 주소 --demo")
            << Qt::endl;
        return 1;
    }
    // When both are given, --new-data-folder wins, and its value is the one used. Either way the
    // program returns without opening a window.
    if (parser.isSet(newFolder) || parser.isSet(newDatabase)) {
        const QString where = parser.isSet(newFolder) ? parser.value(newFolder) : parser.value(newDatabase);
        try {
            // Only a --new-database value is checked for the server-address form. Raising a
            // DbError sends the failure through the same catch that prints creation errors.
            if (parser.isSet(newDatabase) && !database::isServerAddress(where))
                throw DbError(datafolder::notAnAddressMessage(where));
            datafolder::create(where, parser.isSet(demoOption));
        } catch (const DbError &e) {
            err << e.text() << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (parser.isSet(useDatabase)) {
        try {
            datafolder::useServer(parser.value(useDatabase));
        } catch (const DbError &e) {
            err << e.text() << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (parser.isSet(copyFolder)) {
        try {
            // The --to value is checked before anything is moved.
            if (!database::isServerAddress(parser.value(toOption)))
                throw DbError(
                    QStringLiteral("옮길 곳을 --to %1 처럼 적어 주십시오.").arg(database::kServerAddressForm));
            // The returned counts are printed one per line, after the shown form of the target
            // address.
            const QStringList counts = datafolder::moveToServer(parser.value(copyFolder), parser.value(toOption));
            QTextStream out(stdout);
            out << QStringLiteral("자료를 옮겼습니다 : %1").arg(database::shownAddress(parser.value(toOption)))
                << Qt::endl
                << counts.join(QLatin1Char('\n')) << Qt::endl;
        } catch (const DbError &e) {
            err << e.text() << Qt::endl;
            return 1;
        }
        return 0;
    }
    // Restore, postal-code import, export, import and print are tested in this order. The first
    // one set runs, and its exit code is returned as it is.
    if (parser.isSet(restoreOption)) {
        QTextStream out(stdout);
        return restorecommand::run(parser.value(restoreOption), out, err);
    }
    if (parser.isSet(importZipcodes))
        return zipcodes::runCommand(parser.value(importZipcodes));
    if (parser.isSet(exportOption)) {
        QTextStream out(stdout);
        return exchangecommand::runExport(parser.value(exportOption), parser.value(xlsxOption), parser.value(csvOption),
                                          out, err);
    }
    if (parser.isSet(importListings) || parser.isSet(importCustomers)) {
        QTextStream out(stdout);
        // When both import options are given, the customer import is the one that runs.
        const bool customers = parser.isSet(importCustomers);
        return exchangecommand::runImport(customers, parser.value(customers ? importCustomers : importListings),
                                          parser.isSet(allowDuplicates), seams::clock().today(), out, err,
                                          attachments::pictureLoads);
    }
    if (parser.isSet(printOption)) {
        // The print sheets are registered here because this path returns before the catalogue
        // registration further down.
        registerPrintSheets();
        return printcommand::run({parser.value(printOption), parser.value(listingOption), parser.value(secretOption),
                                  parser.value(pdfOption)},
                                 err);
    }

    // The catalogue check runs only on the way to the windowed program. Its problems go to stderr
    // and to a dialog, and the program exits with 1 without showing the main window.
    cataloguecheck::registerEverything();
    if (const QStringList problems = cataloguecheck::problems(); !problems.isEmpty()) {
        err << cataloguecheck::message() << Qt::endl << problems.join(QLatin1Char('\n')) << Qt::endl;
        seams::dialogs().inform(cataloguecheck::message() + QStringLiteral("\n\n") + problems.join(QLatin1Char('\n')));
        return 1;
    }
    // The objects that live for the whole run, in their order.
    TfmMain mainWindow;
    // Locals are destroyed in reverse order: the three dialogs go first, then dm, then mainWindow.
    // Deleting a dialog removes it from mainWindow's children, so mainWindow does not delete it a
    // second time.
    Tdm dm;
    setDataModule(&dm);
    std::unique_ptr<QDialog> customerWindow(windows::create(QStringLiteral("TfmCust"), &mainWindow));
    std::unique_ptr<QDialog> pictureViewer(windows::create(QStringLiteral("Tpicture_view"), &mainWindow));
    std::unique_ptr<QDialog> kindChooser(windows::create(QStringLiteral("TfmALLkind"), &mainWindow));
    // --demo on its own answers the first start's question; once the office has data it changes nothing.
    mainWindow.setFirstStartDemo(parser.isSet(demoOption));
    mainWindow.showMaximized();
    const int result = app.exec();
    // The data module is cleared while dm still exists. The dialogs, destroyed after this, find no
    // data module set.
    setDataModule(nullptr);
    return result;
}
