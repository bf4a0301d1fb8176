#include "listings/entry_window.h"
#include "ui/address_lookup.h"
#include "ui/office_ui.h"

#include "catalogue/entry_checks.h"
#include "data/column_limits.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "data/listing_store.h"
#include "data/look_alike.h"
#include "listings/attachment_panel.h"
#include "listings/attachment_paths.h"
#include "listings/kind_change_window.h"
#include "listings/kind_chooser.h"
#include "listings/kind_flags.h"
#include "listings/picture_view.h"
#include "listings/state_move_note.h"
#include "ui/amount_edit.h"
#include "ui/changed_elsewhere.h"
#include "ui/cp949.h"
#include "ui/date_edit.h"
#include "ui/input_text.h"
#include "ui/seams.h"
#include "ui/sheet_registry.h"
#include "ui/unsaved_changes.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVariantMap>
#include <memory>

// As large as its contents ask, but never wider or taller than a 1366 x 768 laptop screen leaves
// room for (its frame and the desktop's panel), nor than the screen it opens on: the two columns of
// groups give up a little width rather than the command column going off the screen.
QSize EntryWindow::openingSize() const
{
    QSize size = sizeHint().expandedTo(QSize(790, 546)).boundedTo(QSize(1340, 700));
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 40));
    return size.expandedTo(minimumSizeHint());
}

EntryWindow::EntryWindow(const EntryWindowSpec &spec, QWidget *parent) : QDialog(parent), m_spec(spec)
{
    setObjectName(spec.name);
    setWindowTitle(spec.designCaption);
    buildLayout();
    if (QLabel *estate = m_labels.value(QStringLiteral("estate_nme")); estate && !spec.estateCaption.isEmpty())
        estate->setText(spec.estateCaption);
    if (spec.fixedSize.isValid())
        setFixedSize(spec.fixedSize.expandedTo(minimumSizeHint()));
    else
        resize(openingSize());

    if (auto *city = qobject_cast<QComboBox *>(control(QStringLiteral("Add_city"))))
        connect(city, &QComboBox::currentTextChanged, this, [this] {
            if (!m_filling)
                onCityChanged();
        });
    if (auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district"))))
        connect(district, &QComboBox::currentTextChanged, this, [this] {
            if (!m_filling)
                onDistrictChanged();
        });
    connect(m_visibleRequest, &QCheckBox::toggled, this, &EntryWindow::setHidden);

    m_changes = new UnsavedChanges(this);
    // Hiding the owner's details changes how they show, not the listing; a box that is not stored
    // changes nothing either.
    m_changes->ignore(m_visibleRequest);
    if (m_specUpload && m_spec.specUpload != QLatin1String("store"))
        m_changes->ignore(m_specUpload);
    m_changes->addState([this] {
        QStringList files;
        for (int slot = 1; slot <= AttachmentPanel::kSlots; ++slot)
            files << m_attachments->file(slot);
        return files.join(QLatin1Char('\n'));
    });
    m_changes->markSaved();
}

bool EntryWindow::hasUnsavedChanges() const
{
    return m_changes->changed();
}

void EntryWindow::reject()
{
    m_changes->close([this] { return saveBeforeLeaving(); });
}

bool EntryWindow::saveBeforeLeaving()
{
    kindFlags(kindFlagName()).SaveFailed.clear();
    const bool append = Mode == QLatin1String("Append");
    const QString stateBefore = append ? QString() : LoadedRecord[QStringLiteral("Obj_state")];
    const bool ok = saveRoutine();
    markSaved();
    if (ok && append)
        IdSeq = NewIdSeq;
    if (ok)
        tellWhereItWent(stateBefore);
    return ok;
}

QWidget *EntryWindow::control(const QString &column) const
{
    return m_controls.value(column.toLower());
}

QString EntryWindow::textOf(const QString &column) const
{
    return inputs::text(control(column));
}

void EntryWindow::setTextOf(const QString &column, const QString &text)
{
    inputs::setText(control(column), text);
}

QString EntryWindow::PicFile(int slot) const
{
    return m_attachments->file(slot);
}

QString EntryWindow::today() const
{
    return DateEdit::textOf(seams::clock().today());
}

void EntryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

// ---- showing ----

void EntryWindow::onCityChanged()
{
    auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district")));
    if (!district)
        return;
    m_filling = true;
    officeui::fillDistrictList(textOf(QStringLiteral("Add_city")), district);
    m_filling = false;
    onDistrictChanged();
}

void EntryWindow::onDistrictChanged()
{
    auto *town = qobject_cast<QComboBox *>(control(QStringLiteral("Add_town")));
    if (!town)
        return;
    m_filling = true;
    officeui::fillTownList(textOf(QStringLiteral("Add_city")), textOf(QStringLiteral("Add_district")), town);
    m_filling = false;
}

void EntryWindow::clearInputs()
{
    for (const InputSpec &in : m_spec.inputs) {
        QWidget *w = control(in.column);
        if (!w || in.column.isEmpty())
            continue;
        const QString col = in.column.toLower();
        if (col == QLatin1String("add_city") || col == QLatin1String("add_district") ||
            col == QLatin1String("add_town"))
            continue;
        // Lease types and kinds keep their design text.
        if (col == QLatin1String("obj_kubun2") || col == QLatin1String("obj_kind"))
            continue;
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // A sub-type starts empty too, so none is stored that the user did not choose; the
            // windows that start with one set it among their Append values.
            if (c->isEditable())
                c->setEditText(QString());
            else
                c->setCurrentIndex(-1);
            continue;
        }
        if (auto *b = qobject_cast<QCheckBox *>(w)) {
            b->setChecked(false);
            continue;
        }
        setTextOf(in.column, QString());
    }
    m_attachments->clearAll();
}

void EntryWindow::loadRecord(const mamulRecord &rec)
{
    m_filling = true;
    Tdm *dm = dataModule();
    auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district")));
    auto *town = qobject_cast<QComboBox *>(control(QStringLiteral("Add_town")));
    officeui::fillDistrictList(rec[QStringLiteral("Add_city")], district);
    officeui::fillTownList(rec[QStringLiteral("Add_city")], rec[QStringLiteral("Add_district")], town);
    for (const InputSpec &in : m_spec.inputs) {
        if (in.column.isEmpty() || !control(in.column) || mamulRecord::indexOf(in.column) < 0)
            continue;
        if (in.column == QLatin1String("c2")) {
            setTextOf(in.column, rec[in.column] == QLatin1String("YES") ? QStringLiteral("Yes") : QStringLiteral("No"));
            continue;
        }
        if (!in.zeroShows.isEmpty() && rec[in.column] == QLatin1String("0")) {
            setTextOf(in.column, rec[in.zeroShows]);
            continue;
        }
        setTextOf(in.column, rec[in.column]);
    }
    m_filling = false;

    // Attachments follow the data folder; a file that is gone leaves its slot empty.
    m_attachments->clearAll();
    for (int slot = 1; slot <= AttachmentPanel::kSlots; ++slot) {
        const QString path = attachments::locate(rec[QStringLiteral("Pic_pic%1").arg(slot)], dm->DataPath);
        if (!path.isEmpty())
            m_attachments->setFile(slot, path, true);
    }
}

void EntryWindow::FormShow()
{
    Tdm *dm = dataModule();
    // Once this window has saved, its opener must re-open its list whatever is shown afterwards.
    if (m_spec.setsSavedFlagOnShow && !m_saved)
        dm->SavedFlag = QStringLiteral("NO");
    for (QWidget *w : findChildren<QWidget *>())
        officeui::applyFonts(w);
    // Each input is held to its column's limit (whatever its control is named), or to the window's own.
    for (const InputSpec &in : m_spec.inputs)
        if (QWidget *w = control(in.column); w && !in.column.isEmpty() && in.kind != QLatin1String("memo"))
            cp949::applyByteLimit(w, in.maxBytes > 0 ? in.maxBytes
                                                     : limits::typedBytes(QStringLiteral("mamul_table"), in.column));
    auto *city = qobject_cast<QComboBox *>(control(QStringLiteral("Add_city")));
    auto *district = qobject_cast<QComboBox *>(control(QStringLiteral("Add_district")));
    auto *town = qobject_cast<QComboBox *>(control(QStringLiteral("Add_town")));
    m_filling = true;
    // Filled afresh at every show, so a navigator move does not grow the list.
    if (city) {
        city->clear();
        officeui::fillCityList(city);
    }
    m_filling = false;

    if (Mode == QLatin1String("Append")) {
        LoadedRecord = mamulRecord();
        m_filling = true;
        if (!dm->DefaultCity.isEmpty()) {
            officeui::fillDistrictList(dm->DefaultCity, district);
            officeui::fillTownList(dm->DefaultCity, dm->DefaultDistrict, town);
            setTextOf(QStringLiteral("Add_city"), dm->DefaultCity);
            setTextOf(QStringLiteral("Add_district"), dm->DefaultDistrict);
            setTextOf(QStringLiteral("Add_town"), dm->DefaultTown);
        } else {
            officeui::fillDistrictList(QStringLiteral("서울"), district);
            officeui::fillTownList(QStringLiteral("서울"), QStringLiteral("강남구"), town);
            setTextOf(QStringLiteral("Add_city"), QStringLiteral("서울"));
            setTextOf(QStringLiteral("Add_district"), QString());
            setTextOf(QStringLiteral("Add_town"), QString());
        }
        m_filling = false;
        clearInputs();
        for (const char *c : {"Room_num", "Living_num", "Bath_num"})
            if (auto *combo = qobject_cast<QComboBox *>(control(QString::fromLatin1(c))))
                combo->setEditText(QStringLiteral("1"));
        setTextOf(QStringLiteral("Obj_state"), QStringLiteral("일반"));
        setTextOf(QStringLiteral("Estate_nme"), dm->OfficeName);
        setTextOf(QStringLiteral("Estate_rep"), dm->OfficeMainPhone);
        setTextOf(QStringLiteral("Estate_pnum"), dm->OfficePhone);
        setTextOf(QStringLiteral("Estate_cnum"), dm->OfficeMobile);
        setTextOf(QStringLiteral("Insert_date"), today());
        setTextOf(QStringLiteral("Update_date"), today());
        for (auto it = m_spec.appendValues.begin(); it != m_spec.appendValues.end(); ++it)
            setTextOf(it.key(), it.value());
        for (auto it = AppendValues.cbegin(); it != AppendValues.cend(); ++it)
            setTextOf(it.key(), it.value());
        if (m_specUpload)
            m_specUpload->setChecked(m_spec.specUpload == QLatin1String("store") &&
                                     dm->SpecUploadDefault == QLatin1String("YES"));
        m_visibleRequest->setChecked(false);
        m_navigator->setVisible(m_spec.navigatorInAppend && m_spec.hasNavigator);
        if (m_newSave)
            m_newSave->setVisible(false);
        setWindowTitle(m_spec.appendCaption.isEmpty() ? m_spec.designCaption : m_spec.appendCaption);
    } else {
        const mamulRecord rec = dm->ReadListing(IdSeq);
        if (!rec.isEmpty()) {
            LoadedRecord = rec;
            loadRecord(rec);
            if (m_specUpload && m_spec.specUpload == QLatin1String("store"))
                m_specUpload->setChecked(rec[QStringLiteral("c3")] == QLatin1String("YES"));
        }
        m_visibleRequest->setChecked(true);
        m_navigator->setVisible(m_spec.hasNavigator);
        m_newSave->setVisible(m_spec.keepsCommand(m_newSave->objectName()));
        setWindowTitle(m_spec.editCaption.isEmpty() ? m_spec.designCaption : m_spec.editCaption);
    }
    setHidden(m_visibleRequest->isChecked());
    m_changes->markSaved();
}

void EntryWindow::setHidden(bool hidden)
{
    for (const PartySpec *party : {&catalogue::owner(), &catalogue::tenant()})
        for (const QString &c : party->columns)
            if (auto *e = qobject_cast<QLineEdit *>(control(c))) {
                e->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
                e->setStyleSheet(hidden ? QStringLiteral("lineedit-password-character: 42;") : QString());
            }
}

// ---- saving ----

bool EntryWindow::runChecks()
{
    KindFlags &flags = kindFlags(kindFlagName());
    if (const std::optional<entrychecks::Failure> failure = entrychecks::firstFailure(
            m_spec, [this](const QString &column) { return textOf(column); },
            [this](const QString &column) { return control(column) != nullptr; })) {
        seams::dialogs().inform(failure->message);
        flags.SaveFailed = QStringLiteral("1");
        if (failure->focus)
            if (QWidget *focus = control(failure->column))
                focus->setFocus();
        return false;
    }
    // A date that does not exist is never stored; other forms of a date are put in the stored one.
    if (!DateEdit::checkAll(this)) {
        flags.SaveFailed = QStringLiteral("1");
        return false;
    }
    return true;
}

mamulRecord EntryWindow::buildRecord()
{
    // Every column without a control keeps what the row held (empty for a new listing).
    mamulRecord rec = LoadedRecord;
    for (const InputSpec &in : m_spec.inputs) {
        if (in.column.isEmpty() || !control(in.column) || mamulRecord::indexOf(in.column) < 0)
            continue;
        QString value = textOf(in.column);
        if (in.column == QLatin1String("c1") || in.column == QLatin1String("c2"))
            value = value.toUpper();
        if (in.kind == QLatin1String("date"))
            value = DateEdit::stored(value).value_or(value);
        rec[in.column] = value;
    }
    // Columns written empty whatever the row held.
    for (const char *c : {"Obj_kubun3", "N1", "c3", "Elect"})
        if (!control(QString::fromLatin1(c)))
            rec[QString::fromLatin1(c)].clear();
    if (m_spec.isLease()) {
        for (const char *c : {"Sales_amt", "Move_into_amt", "Land_amt"})
            if (!control(QString::fromLatin1(c)))
                rec[QString::fromLatin1(c)].clear();
    } else if (m_spec.specUpload == QLatin1String("box")) {
        rec[QStringLiteral("c3")].clear();
    }
    return rec;
}

bool EntryWindow::saveRoutine()
{
    if (!runChecks())
        return false;
    Tdm *dm = dataModule();
    mamulRecord rec = buildRecord();
    auto pictures = [this, dm](mamulRecord &r) {
        const qint64 id = r[0].toLongLong();
        for (int slot = 1; slot <= AttachmentPanel::kSlots; ++slot) {
            const QString source = m_attachments->file(slot);
            r[QStringLiteral("Pic_pic%1").arg(slot)] =
                source.isEmpty() ? QString() : attachments::keptPath(dm->DataPath, id, slot, source);
        }
    };
    if (Mode != QLatin1String("Append")) {
        // The kind and deal stay as stored, unless the window has inputs for them.
        for (const char *c : {"Obj_kind", "Obj_kubun1"})
            if (!control(QString::fromLatin1(c)) || QLatin1String(c) == QLatin1String("Obj_kind"))
                rec[QString::fromLatin1(c)] = LoadedRecord[QString::fromLatin1(c)];
        if (!m_spec.isLease() && !control(QStringLiteral("Obj_kubun2")))
            rec[QStringLiteral("Obj_kubun2")] = LoadedRecord[QStringLiteral("Obj_kubun2")];
        if (m_spec.objKindFromCombo)
            rec[QStringLiteral("Obj_kind")] = textOf(QStringLiteral("Obj_kind"));
        if (m_spec.updateDateToday)
            rec[QStringLiteral("Update_date")] = today();
        rec[0] = QString::number(IdSeq);
        completeRecord(rec, false);
        pictures(rec);
        switch (storeUpdate(rec)) {
        case Update::Written:
            break;
        case Update::NotWritten:
            return false;
        case Update::Gone:
            // Someone deleted the listing while it was open: nothing typed is lost unless the user
            // says so.
            if (!seams::dialogs().ask(QStringLiteral("삭제된 매물입니다. 새 매물로 저장하시겠습니까?")))
                return false;
            NewIdSeq = dm->InsertNewListing(rec, pictures);
            IdSeq = NewIdSeq;
            LoadedRecord = dm->ReadListing(IdSeq);
            break;
        }
    } else {
        rec[QStringLiteral("Obj_kind")] = m_spec.objKindFromCombo ? textOf(QStringLiteral("Obj_kind")) : m_spec.objKind;
        if (!control(QStringLiteral("Obj_kubun1")))
            rec[QStringLiteral("Obj_kubun1")] = m_spec.objKubun1;
        if (!m_spec.isLease() && !control(QStringLiteral("Obj_kubun2")))
            rec[QStringLiteral("Obj_kubun2")].clear();
        completeRecord(rec, true);
        // "입력을 계속" keeps every value for the next unit of a building; the same listing twice is
        // stored only when the user says so.
        if (const std::optional<lookalike::Found> same = lookalike::findListing(rec);
            same && !seams::dialogs().askDefaultNo(lookalike::listingQuestion(*same)))
            return false;
        NewIdSeq = dm->InsertNewListing(rec, pictures);
    }
    // Copy the attachments to their kept names (an emptied slot leaves its old file on disk).
    QStringList failed;
    for (int slot = 1; slot <= AttachmentPanel::kSlots; ++slot) {
        const QString source = m_attachments->file(slot);
        const QString kept = rec[QStringLiteral("Pic_pic%1").arg(slot)];
        if (source.isEmpty() || kept.isEmpty())
            continue;
        if (!attachments::keep(source, kept))
            failed << source;
    }
    if (!failed.isEmpty())
        seams::dialogs().inform(QStringLiteral("첨부 파일을 데이터 폴더에 복사할 수 없습니다 :\n") +
                                failed.join(QLatin1Char('\n')));
    return true;
}

EntryWindow::Update EntryWindow::storeUpdate(const mamulRecord &rec)
{
    // The save compares the stored row with the one this window opened, in the write itself, so a
    // change another desk made meanwhile is never overwritten unasked.
    const GuardedSave<mamulRecord> saved = changedelsewhere::saveAsking<mamulRecord>(
        QStringLiteral("매물"), &LoadedRecord,
        [this, &rec](const mamulRecord *opened) {
            return listingstore::save(rec, opened, writtenColumns(), [this, &rec] { return writeUpdate(rec); });
        },
        // Reads the listing as now stored; what was typed goes, as the user chose.
        [this](const mamulRecord &) { FormShow(); });
    switch (saved.outcome) {
    case SaveOutcome::Written:
        LoadedRecord = saved.now;
        return Update::Written;
    case SaveOutcome::Gone:
        return Update::Gone;
    case SaveOutcome::ChangedElsewhere:
        break;
    }
    return Update::NotWritten;
}

bool EntryWindow::writeUpdate(const mamulRecord &rec)
{
    // A window that edits part of a listing writes that part: the rest of the row stays as stored,
    // whatever another window changed meanwhile.
    if (!m_spec.updateColumns.isEmpty())
        return dataModule()->UpdateListingColumns(rec, m_spec.updateColumns);
    return dataModule()->UpdateListing(rec);
}

void EntryWindow::SaveClick()
{
    KindFlags &flags = kindFlags(kindFlagName());
    flags.SaveFailed.clear();
    const bool append = Mode == QLatin1String("Append");
    const QString stateBefore = append ? QString() : LoadedRecord[QStringLiteral("Obj_state")];
    const bool ok = saveRoutine();
    markSaved();
    if (append)
        IdSeq = NewIdSeq;
    if (!ok)
        return;
    m_changes->markSaved();
    tellWhereItWent(stateBefore);
    if (append) {
        if (!seams::dialogs().ask(QStringLiteral("입력을 계속 하시겠습니까?")))
            accept();
        return;
    }
    accept();
}

void EntryWindow::tellWhereItWent(const QString &stateBefore)
{
    const QString now = dataModule()->ReadListing(IdSeq)[QStringLiteral("Obj_state")];
    if (const QString moved = statemoves::movedMessage(stateBefore, now); !moved.isEmpty())
        seams::dialogs().inform(moved);
}

void EntryWindow::markSaved()
{
    dataModule()->SavedFlag = QStringLiteral("YES");
    m_saved = true;
}

void EntryWindow::NewSaveClick()
{
    KindFlags &flags = kindFlags(kindFlagName());
    Mode = QStringLiteral("Append");
    flags.SaveFailed.clear();
    const bool ok = saveRoutine();
    markSaved();
    Mode = QStringLiteral("Edit");
    if (!ok)
        return; // the window stays on the listing it showed
    IdSeq = NewIdSeq;
    // The window now edits the new listing: a later save compares with it as stored.
    LoadedRecord = dataModule()->ReadListing(IdSeq);
    m_changes->markSaved();
    tellWhereItWent(QString());
    if (!seams::dialogs().ask(QStringLiteral("입력을 계속 하시겠습니까?")))
        accept();
}

void EntryWindow::DeleteClick()
{
    // A record never saved has no row to delete.
    if (!requireStored(m_spec.deleteUnsavedMessage))
        return;
    if (!seams::dialogs().ask(QStringLiteral("삭제 하시겠습니까?")))
        return;
    dataModule()->DeleteListing(IdSeq, seams::clock().today());
    // The opener's list must not go on showing the row; nothing is left to save.
    markSaved();
    done(QDialog::Rejected);
}

void EntryWindow::moveToState(const QString &state)
{
    setTextOf(QStringLiteral("Obj_state"), state);
    SaveClick();
}

// ---- printing ----

// A sheet prints the stored row, not what the window shows unsaved.
static void printSheet(EntryWindow *w, const QString &sheet, qint64 id, bool showSecret)
{
    sheets::preview(sheet, PrintRequest::ofListing(dataModule()->ReadListing(id), showSecret), w);
}

bool EntryWindow::requireStored(const QString &message) const
{
    if (IdSeq <= 0 || dataModule()->ReadListing(IdSeq).isEmpty()) {
        seams::dialogs().inform(message);
        return false;
    }
    return true;
}

void EntryWindow::PrintClick()
{
    // A sheet prints the stored row: a listing never saved has nothing to print.
    if (!requireStored(m_spec.printUnsavedMessage))
        return;
    const bool secret =
        seams::dialogs().askDefaultNo(QStringLiteral("비밀정보(물건정보/성명/연락처)를 출력하시겠습니까?"));
    printSheet(this, m_spec.detailSheet, IdSeq, secret);
}

void EntryWindow::InfoPrintClick()
{
    if (!requireStored(m_spec.printUnsavedMessage))
        return;
    // The poster prints no owner or tenant data.
    printSheet(this, infoSheet(), IdSeq, false);
}

// ---- fee ----

void EntryWindow::FeeClick()
{
    std::unique_ptr<QDialog> fee(windows::create(QStringLiteral("TfmFee"), this));
    if (!fee)
        return;
    // The window is opened by name, so the listing goes over as plain texts: what the inputs show
    // now, saved or not.
    QVariantMap listing;
    listing.insert(QStringLiteral("Obj_kind"),
                   control(QStringLiteral("Obj_kind")) ? textOf(QStringLiteral("Obj_kind")) : m_spec.objKind);
    listing.insert(QStringLiteral("Obj_kubun1"),
                   control(QStringLiteral("Obj_kubun1"))
                       ? textOf(QStringLiteral("Obj_kubun1"))
                       : (m_spec.isLease() ? QStringLiteral("임대") : QStringLiteral("매매")));
    for (const char *c : {"Sales_amt", "Warrenty_amt", "Monthly_amt"})
        listing.insert(QString::fromLatin1(c), textOf(QString::fromLatin1(c)));
    fee->setProperty("Listing", listing);
    seams::modal().run(fee.get());
}

// ---- matching ----

void EntryWindow::MatchClick()
{
    // The rows that fit the record as stored: what is typed and not saved does not count yet.
    if (!requireStored(m_spec.matchUnsavedMessage))
        return;
    std::unique_ptr<QDialog> list(windows::create(m_spec.matchWindow, this));
    if (!list)
        return;
    // The list reads the rows that fit this one when it is shown (and says so when it looks for none).
    list->setProperty("MatchIdSeq", IdSeq);
    seams::modal().run(list.get());
}

// ---- navigator ----

void EntryWindow::navigate(int where)
{
    // What was typed into the listing shown is not dropped unasked by a move to another one.
    if (!m_changes->mayLeave([this] { return saveBeforeLeaving(); }))
        return;
    SqlQuery &q = dataModule()->qry_mamul;
    if (!q.navigate(where))
        return;
    IdSeq = q.fieldByName(QStringLiteral("Id_seq")).asInteger();
    FormShow();
}

// ---- owner and tenant ----

void EntryWindow::custSearch(bool tenant)
{
    const QStringList &cols = (tenant ? catalogue::tenant() : catalogue::owner()).columns;
    Tdm *dm = dataModule();
    if (textOf(cols.at(0)).isEmpty()) {
        seams::dialogs().inform(QStringLiteral("찾고싶은 고객님의 성함을 입력해주십시오."));
        return;
    }
    dm->CustSearchName = textOf(cols.at(0));
    officeui::findCustomerByName();
    if (dm->PickedCustNum.isEmpty())
        return;
    if (!seams::dialogs().ask(QStringLiteral("현 의뢰인정보를 변경하시겠습니까?"))) {
        if (QWidget *w = control(cols.at(0)))
            w->setFocus();
        return;
    }
    setTextOf(cols.at(0), dm->PickedCustName);
    setTextOf(cols.at(1), dm->PickedCustPhone);
    setTextOf(cols.at(2), dm->PickedCustOfficePhone);
    setTextOf(cols.at(3), dm->PickedCustMobile);
}

void EntryWindow::custRegister(bool tenant)
{
    const QStringList &cols = (tenant ? catalogue::tenant() : catalogue::owner()).columns;
    Tdm *dm = dataModule();
    // The customer book's own rule: the name and a phone in common.
    const std::optional<lookalike::Found> same =
        lookalike::findCustomer(textOf(cols.at(0)), {textOf(cols.at(1)), textOf(cols.at(2)), textOf(cols.at(3))});
    if (same && !seams::dialogs().askDefaultNo(lookalike::customerQuestion(*same))) {
        if (QWidget *w = control(cols.at(0)))
            w->setFocus();
        return;
    }
    OwnerAddressText = textOf(QStringLiteral("Add_city")) + QLatin1Char(' ') + textOf(QStringLiteral("Add_district")) +
                       QLatin1Char(' ') + textOf(QStringLiteral("Add_town")) + QLatin1Char(' ') +
                       textOf(QStringLiteral("Addr_number")) + QStringLiteral("   ") +
                       textOf(QStringLiteral("Bld_nme")) + QLatin1Char(' ') + textOf(QStringLiteral("Add_degree")) +
                       QLatin1Char(' ') + textOf(QStringLiteral("Bld_degree")) + QLatin1Char('-') +
                       textOf(QStringLiteral("Bld_num"));
    std::unique_ptr<QDialog> cust(windows::create(QStringLiteral("TfmCust"), this));
    if (cust) {
        cust->setProperty("Mode", QStringLiteral("Append2"));
        const QStringList targets = {QStringLiteral("Cname"), QStringLiteral("Cphone"), QStringLiteral("Cophone"),
                                     QStringLiteral("Chandphone")};
        for (int i = 0; i < 4; ++i)
            if (auto *e = cust->findChild<QLineEdit *>(targets.at(i)))
                e->setText(textOf(cols.at(i)));
        if (auto *e = cust->findChild<QLineEdit *>(QStringLiteral("Caddr")))
            e->setText(OwnerAddressText);
        seams::modal().run(cust.get());
        dm->qry_cust.close();
        dm->qry_cust.open();
    }
    if (QWidget *w = control(cols.at(0)))
        w->setFocus();
}

void EntryWindow::initInfo(bool tenant)
{
    const QStringList &cols = (tenant ? catalogue::tenant() : catalogue::owner()).columns;
    for (const QString &c : cols)
        setTextOf(c, LoadedRecord[c]);
}

void EntryWindow::sameAsOwner()
{
    const QStringList &owner = catalogue::owner().columns, &tenant = catalogue::tenant().columns;
    for (int i = 0; i < tenant.size(); ++i)
        setTextOf(tenant.at(i), textOf(owner.at(i)));
}

void EntryWindow::zipClick()
{
    const std::optional<PostalAddress> picked = lookupAddress(this);
    if (!picked)
        return;
    m_filling = true;
    const QString sido = picked->sido;
    const QString gugun = picked->gugun;
    officeui::fillDistrictList(sido, qobject_cast<QComboBox *>(control(QStringLiteral("Add_district"))));
    officeui::fillTownList(sido, gugun, qobject_cast<QComboBox *>(control(QStringLiteral("Add_town"))));
    setTextOf(QStringLiteral("Add_city"), sido);
    setTextOf(QStringLiteral("Add_district"), gugun);
    setTextOf(QStringLiteral("Add_town"), picked->dong);
    setTextOf(QStringLiteral("Addr_number"), picked->bunji);
    m_filling = false;
    if (QWidget *w = control(QStringLiteral("Addr_number")))
        w->setFocus();
}

// ---- registration ----

void registerListingWindows()
{
    for (const EntryWindowSpec &spec : catalogue::entryWindows() + catalogue::otherEntryWindows()) {
        const QString name = spec.name;
        windows::registerWindow(name, [name](QWidget *parent) -> QDialog * {
            const EntryWindowSpec *s = catalogue::entryWindow(name);
            return s ? new EntryWindow(*s, parent) : nullptr;
        });
    }
    windows::registerWindow(QStringLiteral("Tpicture_view"), [](QWidget *parent) { return new Tpicture_view(parent); });
    windows::registerWindow(QStringLiteral("TfmALL"), [](QWidget *parent) { return new KindChangeWindow(parent); });
    windows::registerWindow(QStringLiteral("TfmALLkind"), [](QWidget *parent) { return new KindChooser(parent); });
}
