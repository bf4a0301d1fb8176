/*
 * Builds one fixed-size form for an appointment and, depending on the mode, either adds a new
 * appointment for a chosen day or shows a stored one for editing. The date row, data panel and
 * kind group are built once. Input resets its fields on each showing, while Detail takes its
 * values from setAppointment and swaps its button pairs through setEditing. Storing goes through
 * record for a new appointment and storeEdit for a changed one. Closing with Esc or 닫기 also
 * reaches these two through UnsavedChanges, and each marks the form saved once it has stored.
 */
#include "schedule/appointment_dialog.h"

#include "data/schema.h"
#include "ui/changed_elsewhere.h"
#include "ui/command_button.h"
#include "ui/cp949.h"
#include "ui/fonts.h"
#include "ui/key_navigation.h"
#include "ui/seams.h"
#include "ui/unsaved_changes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The width of the Title column of the Scedule table in the schema, which is the subject's byte
// limit. It is 0 when the column is not listed, and then the limit note never shows.
int titleWidth()
{
    for (const schema::Column &c : schema::table(QStringLiteral("Scedule")).columns)
        if (QLatin1String(c.name) == QLatin1String("Title"))
            return c.width;
    return 0;
}

QString titleLimitText(int bytes)
{
    // The byte count is halved for Hangul at two CP949 bytes a syllable: a width of 40 reads as 20
    // Hangul or 40 Latin letters.
    return QStringLiteral("주제는 최대 한글 %1자 또는 영문 %2자까지 입력됩니다.").arg(bytes / 2).arg(bytes);
}

QString twoDigits(int n)
{
    // Zero-padded to two places (7 gives "07"). This is the text the month and day lists show and
    // what chosenDate turns back into a number.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

AppointmentDialog::AppointmentDialog(Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mode(mode)
{
    setObjectName(mode == Input ? QStringLiteral("TBrokScheInput") : QStringLiteral("TBrokScheInfo"));
    setWindowTitle(mode == Input ? QStringLiteral("일정입력 ") : QStringLiteral("일정 상세정보 "));
    setFont(fonts::font(QStringLiteral("굴림"), 9));
    buildLayout();
    setFixedSize(422, 221);
    // Created only after buildLayout, so markSaved here takes the form as built as its starting
    // state.
    m_changes = new UnsavedChanges(this);
    m_changes->markSaved();
}

void AppointmentDialog::reject()
{
    // Closing passes in the store step of the mode: record for a new appointment, storeEdit for a
    // changed one. Each returns false when nothing was stored, such as on an empty subject or an
    // impossible date.
    m_changes->close([this] { return m_mode == Input ? record() : storeEdit(); });
}

void AppointmentDialog::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    outer->setSpacing(6);

    // The date row.
    m_dateRow = new QWidget(this);
    m_dateRow->setObjectName(QStringLiteral("DatePanel"));
    auto *date = new QHBoxLayout(m_dateRow);
    date->setContentsMargins(0, 0, 0, 0);
    date->setSpacing(4);
    // Each date box gets its object name, accessible name and key navigation. The year box is
    // wider so it can hold four digits.
    auto combo = [this](const QString &name, const QString &accessible) {
        auto *c = new QComboBox(m_dateRow);
        c->setObjectName(name);
        c->setAccessibleName(accessible);
        c->setMinimumWidth(name == QLatin1String("iYear") ? 70 : 52);
        keys::installNavigation(c);
        return c;
    };
    auto *dateLabel = new QLabel(QStringLiteral("일 자"), m_dateRow);
    m_year = combo(QStringLiteral("iYear"), QStringLiteral("일자 년"));
    m_month = combo(QStringLiteral("iMonth"), QStringLiteral("일자 월"));
    m_day = combo(QStringLiteral("iDay"), QStringLiteral("일자 일"));
    dateLabel->setBuddy(m_year);
    auto *yearLabel = new QLabel(QStringLiteral("년"), m_dateRow);
    auto *monthLabel = new QLabel(QStringLiteral("월"), m_dateRow);
    monthLabel->setBuddy(m_month);
    auto *dayLabel = new QLabel(QStringLiteral("일"), m_dateRow);
    dayLabel->setBuddy(m_day);
    // Months and days are listed as text at index value - 1, so month 3 is "03" at index 2. Every
    // month lists 31 days, so a date such as 04-31 can be chosen and is caught only when record
    // checks the date.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(twoDigits(m));
    for (int d = 1; d <= 31; ++d)
        m_day->addItem(twoDigits(d));
    date->addWidget(dateLabel);
    date->addSpacing(6);
    date->addWidget(m_year);
    date->addWidget(yearLabel);
    date->addWidget(m_month);
    date->addWidget(monthLabel);
    date->addWidget(m_day);
    date->addWidget(dayLabel);
    date->addStretch(1);
    outer->addWidget(m_dateRow);

    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    outer->addLayout(body, 1);

    // The data panel: subject, text and the holiday box.
    m_dataPanel = new QFrame(this);
    m_dataPanel->setObjectName(QStringLiteral("DataPanel"));
    static_cast<QFrame *>(m_dataPanel)->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(m_dataPanel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    auto *titleLabel = new QLabel(QStringLiteral("주 제"), m_dataPanel);
    m_title = new QLineEdit(m_dataPanel);
    m_title->setObjectName(QStringLiteral("Title1"));
    // The subject is limited in CP949 bytes, the width of its column, rather than in characters.
    cp949::applyByteLimit(m_title, titleWidth());
    titleLabel->setBuddy(m_title);
    auto *memoLabel = new QLabel(QStringLiteral("내 용"), m_dataPanel);
    m_memo = new QPlainTextEdit(m_dataPanel);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setTabChangesFocus(true);
    memoLabel->setBuddy(m_memo);
    m_holiday = new QCheckBox(QStringLiteral("공휴일"), m_dataPanel);
    m_holiday->setObjectName(QStringLiteral("ACheck"));
    // A subject typed or pasted past what its column holds loses its end: the dialog says so at once
    // instead of cutting it silently.
    m_titleNote = new QLabel(m_dataPanel);
    m_titleNote->setObjectName(QStringLiteral("TitleNote"));
    m_titleNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_titleNote->setWordWrap(true);
    m_titleNote->setText(titleLimitText(titleWidth()));
    m_titleNote->hide();
    // textEdited fires only for what the user types or pastes, not for setText in setAppointment
    // or clear in showEvent. Loading a long stored subject therefore does not show the note.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // `typed` is the text before the limit took back what does not fit; the note stays while
        // the subject is full and goes once there is room again.
        const int limit = titleWidth(), length = cp949::length(typed);
        // With a limit of 20, a 21st byte shows the note, going back to 19 hides it, and at
        // exactly 20 the note stays as it was.
        if (limit > 0 && length > limit)
            m_titleNote->show();
        else if (length < limit)
            m_titleNote->hide();
    });
    auto *checks = new QHBoxLayout;
    checks->setContentsMargins(0, 0, 0, 0);
    checks->addWidget(m_holiday);
    checks->addWidget(m_titleNote, 1);
    grid->addWidget(titleLabel, 0, 0);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(memoLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_memo, 1, 1);
    grid->addLayout(checks, 2, 1);
    grid->setRowStretch(1, 1);
    body->addWidget(m_dataPanel, 1);

    // The buttons and the kind group.
    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    // Input has one fixed pair. Detail builds both pairs up front and leaves it to setEditing to
    // show one of them.
    if (m_mode == Input) {
        m_first = buttons::command(QStringLiteral("기록"), QStringLiteral("RecordButton"), this);
        m_second = buttons::command(QStringLiteral("취소"), QStringLiteral("CancelButton"), this);
        connect(m_first, &QPushButton::clicked, this, &AppointmentDialog::RecordClick);
        connect(m_second, &QPushButton::clicked, this, &AppointmentDialog::CancelClick);
        right->addWidget(m_first);
        right->addWidget(m_second);
    } else {
        // Two pairs share the two places: 수정/닫기 while looking, 저장/취소 while editing.
        m_first = buttons::command(QStringLiteral("수정"), QStringLiteral("EditButton"), this);
        m_save = buttons::command(QStringLiteral("저장"), QStringLiteral("SaveButton"), this);
        m_second = buttons::command(QStringLiteral("닫기"), QStringLiteral("CloseButton"), this);
        m_cancel = buttons::command(QStringLiteral("취소"), QStringLiteral("CancelButton"), this);
        connect(m_first, &QPushButton::clicked, this, &AppointmentDialog::EditClick);
        connect(m_save, &QPushButton::clicked, this, &AppointmentDialog::SaveClick);
        connect(m_second, &QPushButton::clicked, this, &AppointmentDialog::CloseClick);
        connect(m_cancel, &QPushButton::clicked, this, &AppointmentDialog::CancelClick);
        right->addWidget(m_first);
        right->addWidget(m_save);
        right->addWidget(m_second);
        right->addWidget(m_cancel);
    }
    m_typeGroup = new QGroupBox(QStringLiteral("유형"), this);
    m_typeGroup->setObjectName(QStringLiteral("TypeGroup"));
    auto *types = new QVBoxLayout(m_typeGroup);
    types->setContentsMargins(6, 2, 6, 2);
    types->setSpacing(0);
    m_types = new QButtonGroup(this);
    // Each radio button's id in the group is its kind number, so checkedId and button(kind) map
    // straight to Appointment::kind.
    for (int kind = 0; kind < Appointment::kindNames().size(); ++kind) {
        auto *r = new QRadioButton(Appointment::kindNames().at(kind), m_typeGroup);
        r->setObjectName(QStringLiteral("Type%1").arg(kind));
        m_types->addButton(r, kind);
        types->addWidget(r);
    }
    m_types->button(Appointment::Contract)->setChecked(true);
    right->addWidget(m_typeGroup, 1);
    body->addLayout(right);

    // Detail can only start in viewing state, with its panel and kind group disabled, once m_save
    // and m_cancel exist.
    if (m_mode == Detail)
        setEditing(false);
}

void AppointmentDialog::fillDate(const QDate &date)
{
    m_year->clear();
    // For a year Y the list holds Y to Y+9, and index 0 selects Y. Month and day are then chosen
    // by index.
    for (int y = date.year(); y < date.year() + 10; ++y)
        m_year->addItem(QString::number(y));
    m_year->setCurrentIndex(0);
    m_month->setCurrentIndex(date.month() - 1);
    m_day->setCurrentIndex(date.day() - 1);
}

void AppointmentDialog::setStartDate(const QDate &date)
{
    fillDate(date);
}

void AppointmentDialog::setAppointment(const Appointment &appointment)
{
    m_code = appointment.code;
    m_opened = appointment;
    fillDate(appointment.date);
    // A stored appointment keeps its date; only its subject, text, holiday mark and kind can
    // change.
    m_dateRow->setEnabled(false);
    setEditing(false);
    m_title->setText(appointment.title);
    m_memo->setPlainText(appointment.memo);
    m_holiday->setChecked(appointment.holiday);
    // A stored kind outside 0..kKinds-1 checks the nearest valid button, so some button is always
    // checked.
    if (QAbstractButton *b = m_types->button(qBound(0, appointment.kind, Appointment::kKinds - 1)))
        b->setChecked(true);
    // Opened to be changed: editing starts at once.
    EditClick();
    // Marked saved after the fields are filled and editing has started, so the loaded values count
    // as unchanged. storeEdit's reload callback also passes through here.
    m_changes->markSaved();
}

QDate AppointmentDialog::chosenDate() const
{
    // An impossible day such as 02-30 gives an invalid QDate. An empty year list gives year 0,
    // which is invalid as well.
    return QDate(m_year->currentText().toInt(), m_month->currentText().toInt(), m_day->currentText().toInt());
}

void AppointmentDialog::setEditing(bool editing)
{
    m_dataPanel->setEnabled(editing);
    m_typeGroup->setEnabled(editing);
    // An Input dialog has no m_save or m_cancel, so the button swap below applies to Detail only.
    if (m_mode != Detail)
        return;
    m_first->setVisible(!editing);
    m_second->setVisible(!editing);
    m_save->setVisible(editing);
    m_cancel->setVisible(editing);
}

Appointment AppointmentDialog::values() const
{
    Appointment a;
    a.code = m_code;
    a.date = chosenDate();
    a.title = m_title->text();
    a.memo = m_memo->toPlainText();
    a.holiday = m_holiday->isChecked();
    // checkedId is -1 when no button is checked, and that reads as kind 0.
    a.kind = qMax(0, m_types->checkedId());
    return a;
}

void AppointmentDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every showing. The note is hidden again, and an Input dialog shown again starts from
    // an empty form with the Contract kind, counted as saved.
    m_titleNote->hide();
    if (m_mode == Input) {
        m_title->clear();
        m_memo->clear();
        m_holiday->setChecked(false);
        m_types->button(Appointment::Contract)->setChecked(true);
        m_changes->markSaved();
    }
    m_title->setFocus();
}

void AppointmentDialog::RecordClick()
{
    if (record())
        accept();
}

bool AppointmentDialog::record()
{
    // A subject of only spaces counts as empty.
    if (m_title->text().trimmed().isEmpty()) {
        seams::dialogs().inform(QStringLiteral("주제는 반드시 입력되어야 합니다."));
        m_title->setFocus();
        return false;
    }
    Appointment a = values();
    // Every month lists 31 days, so an impossible date is refused here and focus moves to the day
    // box.
    if (!a.date.isValid()) {
        seams::dialogs().inform(QStringLiteral("%1년 %2월에는 %3일이 없습니다. 일자를 다시 선택하십시오.")
                                    .arg(m_year->currentText(), m_month->currentText(), m_day->currentText()));
        m_day->setFocus();
        return false;
    }
    // The store hands back the new appointment's code, which m_stored keeps for the caller through
    // stored().
    a.code = ScheduleStore().add(a);
    m_stored = a;
    // Marked saved so that closing after a record does not ask to store the same values again.
    m_changes->markSaved();
    return true;
}

void AppointmentDialog::EditClick()
{
    setEditing(true);
}

void AppointmentDialog::SaveClick()
{
    // If the save fails, the dialog stays open in editing with what was typed kept.
    if (!storeEdit())
        return;
    setEditing(false);
    accept();
}

bool AppointmentDialog::storeEdit()
{
    Appointment a = values();
    ScheduleStore store;
    // The stored row is compared with the one shown, in the write itself, so a change another desk
    // made meanwhile is never overwritten unasked.
    const GuardedSave<Appointment> saved = changedelsewhere::saveAsking<Appointment>(
        QStringLiteral("일정"), m_opened ? &*m_opened : nullptr,
        [&](const Appointment *opened) { return store.save(a, opened); },
        // Shown as stored, still to be edited.
        [this](const Appointment &now) { setAppointment(now); });
    // Each outcome decides what the next save compares against: the row just written, or the newly
    // added row after Gone.
    switch (saved.outcome) {
    case SaveOutcome::Written:
        m_opened = saved.now;
        break;
    case SaveOutcome::Gone:
        // Removed meanwhile (by another desk, for one): what was typed is not thrown away unasked.
        if (!seams::dialogs().ask(QStringLiteral("삭제된 일정입니다. 새 일정으로 저장하시겠습니까?")))
            return false;
        // add gives the appointment a new code. m_code follows it so that the next values()
        // carries that code.
        a.code = store.add(a);
        m_code = a.code;
        m_opened = store.find(a.code);
        break;
    case SaveOutcome::ChangedElsewhere:
        // Nothing was stored, so the dialog stays open and nothing is marked saved.
        return false;
    }
    // Written and Gone both end here with `a` as stored. After Written its code is still the one
    // it was opened with.
    m_stored = a;
    m_changes->markSaved();
    return true;
}

void AppointmentDialog::CancelClick()
{
    if (m_mode == Detail)
        setEditing(false);
    // done() is used instead of reject(), so the unsaved-changes question is skipped.
    done(QDialog::Rejected); // 취소 says itself that what was typed goes
}

void AppointmentDialog::CloseClick()
{
    // Unlike 취소, 닫기 goes through reject and so through UnsavedChanges.
    reject();
}
