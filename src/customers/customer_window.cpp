#include "customers/customer_window.h"

#include "data/customer_store.h"
#include "data/data_module.h"
#include "data/database.h"
#include "data/look_alike.h"
#include "ui/address_lookup.h"
#include "ui/changed_elsewhere.h"
#include "ui/date_edit.h"
#include "ui/input_text.h"
#include "ui/seams.h"
#include "ui/sheet_registry.h"
#include "ui/unsaved_changes.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>
#include <optional>

namespace {

// Num of a customer as stored, or nothing for one that has not been saved.
std::optional<qint64> numberOf(const QString &custNum)
{
    bool ok = false;
    const qint64 n = custNum.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

CustomerWindow::CustomerWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmCust"));
    setWindowTitle(QStringLiteral("고객 등록/수정..."));
    buildLayout();
    m_changes = new UnsavedChanges(this);
    m_changes->markSaved();
}

bool CustomerWindow::hasUnsavedChanges() const
{
    return m_changes->changed();
}

void CustomerWindow::reject()
{
    m_changes->close([this] {
        QString message;
        return store(&message) == Stored::Yes;
    });
}

const QStringList &CustomerWindow::columns()
{
    return customerstore::customerColumns();
}

QString CustomerWindow::textOf(const QString &column) const
{
    QWidget *w = control(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return QString();
}

void CustomerWindow::setTextOf(const QString &column, const QString &text)
{
    QWidget *w = control(column);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        inputs::showFromStart(e, text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
}

void CustomerWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void CustomerWindow::FormShow()
{
    move(10, 60);
    if (appendMode()) {
        // "Append2" keeps the name, phones and address its caller put in.
        if (Mode == QLatin1String("Append"))
            for (const char *c : {"Cname", "Chandphone", "Cphone", "Cophone", "Caddr"})
                setTextOf(QString::fromLatin1(c), QString());
        for (const char *c : {"CCompany", "Cbuseo", "Cgikchek", "Cfax", "Cbld_type", "Cliving_type", "Cmove_into_date",
                              "Cmove_out_date", "Oname", "Ophone", "Ohandphone", "OEmail", "CMemo"})
            setTextOf(QString::fromLatin1(c), QString());
        setTextOf(QStringLiteral("CGwange"), QStringLiteral("고객"));
        setTextOf(QStringLiteral("Chomepage"), QStringLiteral("http://"));
        control(QStringLiteral("Cname"))->setFocus();
        setWindowTitle(QStringLiteral("고객 등록"));
        m_changes->markSaved();
        return;
    }
    m_opened.reset();
    if (Mode == QLatin1String("Edit") && !CustNum.isEmpty()) {
        const SqlQuery &q = dataModule()->qry_cust;
        CustomerValues shown;
        for (const QString &c : columns())
            shown.insert(c, q.fieldByName(c).asString());
        showStored(shown);
        control(QStringLiteral("Cname"))->setFocus();
    }
    setWindowTitle(QStringLiteral("고객 조회 수정"));
    m_changes->markSaved();
}

// ---- save ----

void CustomerWindow::SaveClick()
{
    QString message;
    switch (store(&message)) {
    case Stored::Declined:
        done(QDialog::Rejected); // the user chose not to register the same customer twice
        return;
    case Stored::No:
        return;
    case Stored::Yes:
        break;
    }
    if (!seams::dialogs().ask(message))
        accept();
}

CustomerWindow::Stored CustomerWindow::store(QString *message)
{
    // The move-in and move-out dates are stored as they read back: a real date in its one form.
    if (!DateEdit::checkAll(this))
        return Stored::No;
    std::optional<qint64> editing;
    if (!appendMode()) {
        editing = numberOf(CustNum);
        if (!editing) {
            seams::dialogs().inform(QStringLiteral("수정할 고객이 없습니다. 고객 목록에서 고객을 골라 주십시오."));
            return Stored::No;
        }
    }
    // A new customer with the name and a phone of one stored is stored twice only when the user says
    // so (Enter keeps it once).
    if (appendMode()) {
        const std::optional<lookalike::Found> same = lookalike::findCustomer(
            textOf(QStringLiteral("Cname")), {textOf(QStringLiteral("Cphone")), textOf(QStringLiteral("Chandphone")),
                                              textOf(QStringLiteral("Cophone"))});
        if (same && !seams::dialogs().askDefaultNo(lookalike::customerQuestion(*same)))
            return Stored::Declined;
    }
    if (appendMode()) {
        insertCustomer();
        *message = QStringLiteral(" * 등록되었습니다, 감사합니다, 계속 등록하시겠습니까? ");
    } else if (const std::optional<bool> written = storeEdit(*editing)) {
        if (!*written)
            return Stored::No;
        *message = QStringLiteral(" * 수정되었습니다, 감사합니다, 다른 항목을 수정하시겠습니까? ");
    } else {
        // Deleted meanwhile: what was typed is kept unless the user says so.
        if (!seams::dialogs().ask(QStringLiteral("삭제된 고객입니다. 새 고객으로 저장하시겠습니까?")))
            return Stored::No;
        insertCustomer();
        *message = QStringLiteral(" * 등록되었습니다, 감사합니다, 계속 등록하시겠습니까? ");
    }
    m_changes->markSaved();
    return Stored::Yes;
}

std::optional<bool> CustomerWindow::storeEdit(qint64 num)
{
    // The stored row is compared with the one shown, in the write itself, so a change another desk
    // made meanwhile is never overwritten unasked.
    const GuardedSave<CustomerValues> saved = changedelsewhere::saveAsking<CustomerValues>(
        QStringLiteral("고객"), m_opened ? &*m_opened : nullptr,
        [this, num](const CustomerValues *opened) { return customerstore::save(num, values(), opened); },
        [this](const CustomerValues &now) {
            showStored(now);
            m_changes->markSaved();
        });
    switch (saved.outcome) {
    case SaveOutcome::Written:
        m_opened = saved.now;
        return true;
    case SaveOutcome::Gone:
        return std::nullopt;
    case SaveOutcome::ChangedElsewhere:
        break;
    }
    return false;
}

void CustomerWindow::showStored(const CustomerValues &stored)
{
    for (const QString &c : columns())
        setTextOf(c, stored.value(c));
    m_opened = stored;
}

CustomerValues CustomerWindow::values() const
{
    CustomerValues v;
    for (const QString &c : columns())
        v.insert(c, textOf(c));
    return v;
}

// The values are bound, so whatever was typed (quotes included) is stored as it stands.
void CustomerWindow::insertCustomer()
{
    const qint64 num = customerstore::insertNew(values());
    CustNum = QString::number(num);
    m_opened = customerstore::readEdited(num);
}

// ---- delete and print ----

void CustomerWindow::DelContClick()
{
    const std::optional<qint64> num = numberOf(CustNum);
    if (!num) {
        seams::dialogs().inform(QStringLiteral("저장되지 않은 고객은 삭제할 수 없습니다."));
        return;
    }
    if (!seams::dialogs().ask(QStringLiteral("거래처 정보를 삭제 하시겠습니까?")))
        return;
    customerstore::remove(*num, seams::clock().today());
    accept();
}

void CustomerWindow::PrintClick()
{
    // The sheet prints the stored row, so only a saved customer has one.
    const std::optional<qint64> num = numberOf(CustNum);
    if (!num) {
        seams::dialogs().inform(QStringLiteral("저장되지 않은 고객은 출력할 수 없습니다."));
        return;
    }
    // The sheet is the office's own record: nothing on it is masked.
    sheets::preview(QStringLiteral("TCustConPrtScr"), PrintRequest::ofRecord(customerstore::read(*num), true), this);
}

// ---- navigator and address ----

void CustomerWindow::navigate(int where)
{
    // What was typed for the customer shown is not dropped unasked by a move to another one.
    if (!m_changes->mayLeave([this] {
            QString message;
            return store(&message) == Stored::Yes;
        }))
        return;
    SqlQuery &q = dataModule()->qry_cust;
    if (!q.navigate(where))
        return;
    CustNum = q.fieldByName(QStringLiteral("Num")).asString();
    FormShow();
}

void CustomerWindow::zipClick()
{
    const std::optional<PostalAddress> picked = lookupAddress(this);
    if (!picked)
        return;
    setTextOf(QStringLiteral("Caddr"),
              QStringLiteral("(") + postalCodeText(picked->zipcode) + QStringLiteral(") ") + picked->addr);
    control(QStringLiteral("Caddr"))->setFocus();
}
