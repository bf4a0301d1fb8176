#pragma once
// Registers the schedule windows under their names: the calendar "TBrokSchedule", and its input and
// detail dialogs "TBrokScheInput" and "TBrokScheInfo".
void registerScheduleWindows();
