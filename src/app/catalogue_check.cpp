#include "app/catalogue_check.h"
#include "app/import_window.h"
#include "app/restore_window.h"

#include "app/options_window.h"
#include "app/trash_window.h"
#include "app/user_window.h"
#include "browse/list_statement.h"
#include "browse/list_window.h"
#include "catalogue/customer_list_catalogue.h"
#include "catalogue/entry_catalogue.h"
#include "catalogue/kinds.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/office_option_catalogue.h"
#include "catalogue/request_kinds.h"
#include "customers/customer_windows.h"
#include "data/schema.h"
#include "fees/fee_rates.h"
#include "fees/fee_window.h"
#include "listings/entry_window.h"
#include "print/detail_sheet_catalogue.h"
#include "print/info_sheet_catalogue.h"
#include "print/list_print_catalogue.h"
#include "print/print_sheets.h"
#include "schedule/schedule_windows.h"
#include "ui/sheet_registry.h"
#include "ui/window_registry.h"

namespace cataloguecheck {

void registerEverything()
{
    registerListingWindows();
    registerListWindows();
    registerPrintSheets();
    registerCustomerWindows();
    registerScheduleWindows();
    registerFeeWindows();
    registerUserWindow();
    registerOptionsWindow();
    registerImportWindow();
    registerTrashWindow();
    registerRestoreWindow();
}

namespace {

class Problems {
public:
    void loaded(const QString &error)
    {
        if (!error.isEmpty())
            m_lines << error;
    }
    void window(const QString &file, const QString &entry, const QString &name)
    {
        if (!name.isEmpty() && !windows::has(name))
            m_lines << QStringLiteral("%1: %2: names the window \"%3\", which does not exist").arg(file, entry, name);
    }
    void sheet(const QString &file, const QString &entry, const QString &name)
    {
        if (!name.isEmpty() && !sheets::has(name))
            m_lines << QStringLiteral("%1: %2: names the sheet \"%3\", which does not exist").arg(file, entry, name);
    }
    void column(const QString &file, const QString &entry, const QString &name)
    {
        if (!schema::columnNames(QStringLiteral("mamul_table")).contains(name, Qt::CaseInsensitive))
            m_lines << QStringLiteral("%1: %2: mamul_table has no column \"%3\"").arg(file, entry, name);
    }
    void missing(const QString &file, const QString &entry, const QString &what)
    {
        m_lines << QStringLiteral("%1: %2: %3").arg(file, entry, what);
    }
    QStringList lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace

QStringList problems()
{
    Problems p;
    p.loaded(catalogue::loadError());
    p.loaded(catalogue::listLoadError());
    p.loaded(catalogue::officeOptionsLoadError());
    p.loaded(detailsheets::loadError());
    p.loaded(infosheets::loadError());
    p.loaded(listprints::loadError());
    p.loaded(fees::loadError());
    p.loaded(kinds::loadError());
    p.loaded(catalogue::requestKindsError());
    p.loaded(catalogue::customerListError());

    const QString entries = QStringLiteral("entry_windows.json");
    for (const EntryWindowSpec &w : catalogue::entryWindows() + catalogue::otherEntryWindows()) {
        p.window(entries, w.name, w.name);
        p.sheet(entries, w.name, w.detailSheet);
        p.sheet(entries, w.name, w.infoSheet);
        p.window(entries, w.name, w.matchWindow);
    }
    const QString lists = QStringLiteral("list_windows.json");
    QList<const ListWindowSpec *> listSpecs;
    for (const ListWindowSpec &w : catalogue::listWindows())
        listSpecs << &w;
    for (const ListWindowSpec &w : catalogue::otherListWindows())
        listSpecs << &w;
    if (const ListWindowSpec *all = catalogue::allListingsWindow())
        listSpecs << all;
    for (const ListWindowSpec *w : listSpecs) {
        p.window(lists, w->name, w->name);
        p.window(lists, w->name, w->entryWindow);
        p.sheet(lists, w->name, w->listPrint);
        p.window(lists, w->name, w->matchWindow);
        p.window(lists, w->name, w->kindChooser);
        p.window(lists, w->name, w->kindChangeWindow);
        for (const auto &byDeal : w->entryByKind)
            for (const QString &window : byDeal)
                p.window(lists, w->name, window);
        // A calculated grid column stands for the columns it is made of; cnt_c is the row number,
        // days_left the days to the date a list watches and match_miss what a near match misses.
        for (const ListColumnSpec &c : w->columns)
            if (c.field.compare(QLatin1String("cnt_c"), Qt::CaseInsensitive) != 0 &&
                !(c.field == QLatin1String("days_left") && !w->dueColumn.isEmpty()) &&
                !(c.field == requestmatch::kMissColumn && !w->match.isEmpty()))
                for (const QString &column : ListStatement::titleClickText(c.field).split(QLatin1Char(',')))
                    p.column(lists, w->name, column);
    }
    for (const DetailSheetSpec &s : detailsheets::all() + detailsheets::others()) {
        p.sheet(QStringLiteral("detail_sheets.json"), s.name, s.name);
        p.window(QStringLiteral("detail_sheets.json"), s.name, s.window);
        for (const QString &c : s.printedColumns())
            p.column(QStringLiteral("detail_sheets.json"), s.name, c);
    }
    for (const InfoSheetSpec &s : infosheets::all()) {
        p.sheet(QStringLiteral("info_sheets.json"), s.name, s.name);
        for (const QString &c : infosheets::columnsOf(s))
            p.column(QStringLiteral("info_sheets.json"), s.name, c);
    }
    for (const ListPrintSpec &s : listprints::all() + listprints::others()) {
        p.sheet(QStringLiteral("list_prints.json"), s.name, s.name);
        p.window(QStringLiteral("list_prints.json"), s.name, s.window);
        for (const QString &c : s.columns())
            p.column(QStringLiteral("list_prints.json"), s.name, c);
    }
    for (const Kind &k : kinds::all()) {
        p.window(QStringLiteral("kinds.json"), k.code, k.saleList);
        p.window(QStringLiteral("kinds.json"), k.code, k.leaseList);
        // Every kind has its entry windows.
        if (!catalogue::entryWindowFor(k.code, QStringLiteral("sale")))
            p.missing(QStringLiteral("kinds.json"), k.code,
                      QStringLiteral("no sale entry window in entry_windows.json"));
        if (!k.leaseList.isEmpty() && !catalogue::entryWindowFor(k.code, QStringLiteral("lease")))
            p.missing(QStringLiteral("kinds.json"), k.code,
                      QStringLiteral("no lease entry window in entry_windows.json"));
    }
    // The kinds the matching rule measures by land or by floor area are listing kinds.
    const QStringList allKinds = catalogue::valueList(QStringLiteral("allKinds")).items;
    const requestmatch::Rule rule = catalogue::requestRule();
    for (const QString &k : rule.landKinds + rule.buildingKinds)
        if (!allKinds.contains(k))
            p.missing(QStringLiteral("request_match.json"), k, QStringLiteral("is no listing kind of allKinds"));
    const QString customers = QStringLiteral("customer_lists.json");
    for (const char *name : {"TfmCustlist", "TfmFindCustlist"})
        if (catalogue::customerList(QString::fromLatin1(name)).columns.isEmpty())
            p.missing(customers, QString::fromLatin1(name), QStringLiteral("the list is missing"));
    for (const CustomerListSpec &l : catalogue::customerLists())
        p.window(customers, l.name, l.name);
    return p.lines();
}

QString message()
{
    return QStringLiteral("프로그램의 구성 자료에 잘못된 곳이 있어 시작할 수 없습니다. 프로그램을 다시 설치하십시오.");
}

} // namespace cataloguecheck
