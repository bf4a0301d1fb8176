#pragma once
// The two dialogs of one appointment, with one layout: "일정입력 " (TBrokScheInput) adds an
// appointment for a day, "일정 상세정보 " (TBrokScheInfo) changes one. A dialog that stored something
// closes as accepted and hands back what it stored.

#include "data/schedule_store.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class UnsavedChanges;

class AppointmentDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Input, Detail };

    explicit AppointmentDialog(Mode mode, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

    // The input dialog's date: the year list holds that year and the nine after it.
    void setStartDate(const QDate &date);
    // The detail dialog's appointment, shown with its own date; editing starts at once.
    void setAppointment(const Appointment &appointment);
    // The appointment as stored (its SCode included) once the dialog closed as accepted.
    Appointment stored() const { return m_stored; }

    // The date of the three date boxes (invalid for an impossible one such as 04-31).
    QDate chosenDate() const;

    // The commands.
    void RecordClick(); // 기록
    void EditClick();   // 수정
    void SaveClick();   // 저장
    void CancelClick(); // 취소
    void CloseClick();  // 닫기

    // Esc and 닫기: asks first when something typed is not stored. 취소 throws it away unasked.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void fillDate(const QDate &date);
    void setEditing(bool editing);
    Appointment values() const;
    // Stores the appointment shown (a new one in the input dialog); false when nothing was stored.
    bool record();
    bool storeEdit();

    Mode m_mode;
    Appointment m_stored;
    int m_code = 0;
    // The appointment as stored when the dialog showed it; a save compares the stored row with it.
    std::optional<Appointment> m_opened;
    QComboBox *m_year = nullptr, *m_month = nullptr, *m_day = nullptr;
    QWidget *m_dateRow = nullptr;
    QWidget *m_dataPanel = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_titleNote = nullptr; // shown once the subject is as long as its column holds
    QPlainTextEdit *m_memo = nullptr;
    QCheckBox *m_holiday = nullptr;
    QGroupBox *m_typeGroup = nullptr;
    QButtonGroup *m_types = nullptr;
    QPushButton *m_first = nullptr, *m_second = nullptr; // 기록/취소, or 수정/닫기
    QPushButton *m_save = nullptr, *m_cancel = nullptr;  // the detail dialog's 저장/취소
    UnsavedChanges *m_changes = nullptr;
};
