/*
 * Runs one print from the command line. It checks the sheet kind, listing number, secret flag, PDF
 * path and data folder. It then opens the data, loads the office information and reads the
 * listing. For "contract" it prints the detail sheet of the window matching the listing's state;
 * otherwise it picks the listing's entry window and prints that window's detail or info sheet to
 * PDF. Each failure writes a message to err and yields 1, and success yields 0. PrintSession ties
 * the database and data module to the try block, and a DbError thrown inside becomes a message
 * too.
 */
#include "print/print_command.h"
#include "ui/office_ui.h"

#include "catalogue/entry_catalogue.h"
#include "catalogue/kinds.h"
#include "data/alias_registry.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/listing_record.h"
#include "print/print_sheets.h"
#include "print/sheet_renderer.h"
#include "print/sheet_rules.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTextStream>
#include <memory>

namespace printcommand {

QString kindCodeOf(const QString &objKind)
{
    return kinds::codeOf(objKind);
}

QString dealOf(const QString &kindCode, const QString &objKubun1)
{
    return kinds::dealOf(kindCode, objKubun1);
}

namespace {

// Returning 1 lets each check end run() with `return fail(...)`.
int fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return 1;
}

// The data folder and data module of this one print, closed again whatever happens.
class PrintSession {
public:
    // Opens the database before the data module exists, then registers the module and gives it the
    // folder; the destructor undoes these steps in reverse.
    explicit PrintSession(const QString &folder)
    {
        database::open(folder);
        dm = std::make_unique<Tdm>();
        setDataModule(dm.get());
        dm->DataPath = folder;
    }
    ~PrintSession()
    {
        setDataModule(nullptr);
        dm.reset(); // its queries let go of the connection before it closes
        database::close();
    }
    std::unique_ptr<Tdm> dm;
};

// The window of the listings in the state of the listing (contract, on hold); nullptr, with the
// reason on `err`, for a request or a listing in any other state.
const EntryWindowSpec *stateWindowFor(const mamulRecord &listing, qint64 id, QTextStream &err)
{
    const QString kind = listing[QStringLiteral("Obj_kind")];
    const QString state = listing[QStringLiteral("Obj_state")];
    // Listings of these kinds are requests rather than listings, so they never get a state window.
    static const QStringList requestKinds = {QStringLiteral("매수"), QStringLiteral("임차"), QStringLiteral("매매"),
                                             QStringLiteral("임대"), QStringLiteral("교환")};
    QStringList states;
    // Only windows with both a state and a detail sheet count, and their quoted states make up the
    // list that the error message offers.
    for (const EntryWindowSpec &w : catalogue::otherEntryWindows()) {
        if (w.state.isEmpty() || w.detailSheet.isEmpty())
            continue;
        states << QStringLiteral("\"%1\"").arg(w.state);
        // The first counting window whose state equals the listing's is returned.
        if (w.state == state && !requestKinds.contains(kind))
            return &w;
    }
    if (requestKinds.contains(kind))
        fail(err,
             QStringLiteral("매물번호 %1 은(는) 매물이 아니라 %2 의뢰입니다. 계약일관리·보류물건 상세정보는 매물만 "
                            "출력합니다.")
                 .arg(id)
                 .arg(kind));
    else
        fail(err,
             QStringLiteral("매물번호 %1 의 현재매물 상태는 \"%2\" 입니다. 상태가 %3 인 매물만 출력할 수 있습니다.")
                 .arg(id)
                 .arg(state, states.join(QStringLiteral(" 또는 "))));
    return nullptr;
}

} // namespace

int run(const Request &request, QTextStream &err)
{
    // Only "detail", "info" and "contract" are accepted; anything else fails before any data is
    // touched.
    const bool detail = request.sheet == QLatin1String("detail");
    const bool byState = request.sheet == QLatin1String("contract");
    if (!detail && !byState && request.sheet != QLatin1String("info"))
        return fail(err,
                    QStringLiteral("출력할 양식은 detail(상세정보), info(정보지) 또는 contract(계약일관리·보류물건 "
                                   "상세정보)입니다 : %1")
                        .arg(request.sheet));
    bool numeric = false;
    // Surrounding blanks are ignored; a value such as "12a", or an empty one, fails here.
    const qint64 id = request.listing.trimmed().toLongLong(&numeric);
    if (!numeric)
        return fail(err, QStringLiteral("매물번호가 올바르지 않습니다 : %1").arg(request.listing));
    // An empty secret means "N"; any value other than "Y" or "N", including lower case, fails.
    const QString secret = request.secret.isEmpty() ? QStringLiteral("N") : request.secret;
    if (secret != QLatin1String("Y") && secret != QLatin1String("N"))
        return fail(err, QStringLiteral("비밀정보 출력 여부는 Y 또는 N 입니다 : %1").arg(request.secret));
    const bool showSecret = !sheet::masksSecrets(secret);
    if (request.pdf.isEmpty())
        return fail(err, QStringLiteral("저장할 PDF 파일을 지정하세요 (--pdf 파일)."));

    const QString folder = aliases::pathOf(aliases::kAlias);
    if (folder.isEmpty())
        return fail(err, QStringLiteral("데이터 폴더가 설정되어 있지 않습니다."));
    // A database server is reached by its address, not found on the disk.
    if (!database::isServerAddress(folder) && !QDir(folder).exists())
        return fail(err, QStringLiteral("데이터 폴더가 없습니다 : %1").arg(QDir::toNativeSeparators(folder)));

    try {
        // The session's destructor runs on every return below and also when a DbError unwinds, so
        // the database is closed in each case.
        PrintSession session(folder);
        Tdm &dm = *session.dm;
        // The office information, as the program loads it at start-up.
        dm.tbl_id.setSql(QStringLiteral("select * from id_table"));
        dm.tbl_id.open();
        // Office information is loaded only when id_table has a row, and it is taken from the
        // first row.
        if (dm.tbl_id.recordCount() > 0) {
            dm.tbl_id.first();
            officeui::loadOfficeInformation(true, QApplication::font(),
                                            QApplication::palette().color(QPalette::WindowText));
        }
        dm.tbl_id.close();

        const mamulRecord listing = dm.ReadListing(id);
        if (listing.isEmpty())
            return fail(err, QStringLiteral("매물번호 %1 인 매물이 없습니다.").arg(id));
        const QString objKind = listing[QStringLiteral("Obj_kind")];
        if (byState) {
            const EntryWindowSpec *window = stateWindowFor(listing, id, err);
            // stateWindowFor has already written the reason, so only the code is returned.
            if (!window)
                return 1;
            const std::optional<sheet::Document> doc =
                printsheets::build(window->detailSheet, PrintRequest::ofListing(listing, showSecret));
            QString error;
            if (!doc || !sheet::writePdf(*doc, request.pdf, &error))
                return fail(err, doc ? error : QStringLiteral("출력 양식이 없습니다 : %1").arg(window->detailSheet));
            return 0;
        }
        const QString code = kindCodeOf(objKind);
        // Rows of a deal of their own (the requests) print as their own window prints them.
        const QString objKubun1 = listing[QStringLiteral("Obj_kubun1")];
        // A deal that has a window of its own is tried first, and only then the kind code with its
        // deal.
        const EntryWindowSpec *window = catalogue::entryWindowForDeal(objKubun1);
        if (!window)
            window = catalogue::entryWindowFor(code, dealOf(code, objKubun1));
        if (!window)
            return fail(
                err,
                QStringLiteral("매물번호 %1 (%2 %3)을(를) 출력할 양식이 없습니다.").arg(id).arg(objKind, objKubun1));
        const QString name = detail ? window->detailSheet : window->infoSheet;
        if (name.isEmpty())
            return fail(err,
                        QStringLiteral("매물번호 %1 (%2 %3)에는 %4 양식이 없습니다.")
                            .arg(id)
                            .arg(objKind, objKubun1, detail ? QStringLiteral("상세정보") : QStringLiteral("정보지")));
        // A window may name a sheet that was never registered; this is reported apart from a
        // window that names no sheet.
        if (!printsheets::has(name))
            return fail(err, QStringLiteral("%1 출력 양식이 아직 없습니다 : %2")
                                 .arg(detail ? QStringLiteral("상세정보") : QStringLiteral("정보지"), name));
        // The poster prints no owner or tenant data; the detail sheet as the command line says.
        const std::optional<sheet::Document> doc =
            printsheets::build(name, PrintRequest::ofListing(listing, detail && showSecret));
        QString error;
        // Both a missing document and a failed write fail here, with whatever message writePdf
        // left in error.
        if (!doc || !sheet::writePdf(*doc, request.pdf, &error))
            return fail(err, error);
    } catch (const DbError &e) {
        return fail(err, e.text());
    }
    return 0;
}

} // namespace printcommand
