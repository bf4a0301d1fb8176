/*
 * Registers one factory per schedule window name; the two AppointmentDialog entries differ only in
 * mode, Input for the register command and Detail for opening a listed appointment.
 */
#include "schedule/schedule_windows.h"

#include "schedule/appointment_dialog.h"
#include "schedule/schedule_window.h"
#include "ui/window_registry.h"

void registerScheduleWindows()
{
    windows::registerWindow(QStringLiteral("TBrokSchedule"),
                            [](QWidget *parent) -> QDialog * { return new ScheduleWindow(parent); });
    windows::registerWindow(QStringLiteral("TBrokScheInput"), [](QWidget *parent) -> QDialog * {
        return new AppointmentDialog(AppointmentDialog::Input, parent);
    });
    windows::registerWindow(QStringLiteral("TBrokScheInfo"), [](QWidget *parent) -> QDialog * {
        return new AppointmentDialog(AppointmentDialog::Detail, parent);
    });
}
