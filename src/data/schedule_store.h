#pragma once
// The office's appointment book (table `Scedule`): appointments of a month or a day, add, change and
// remove, and, read-only, the contract start and end days of the listings under contract, which the
// calendar marks beside the appointments. Every read is finished before it returns; every value is
// bound.

#include "data/guarded_save.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One appointment, as the calendar and its dialogs hand it around.
struct Appointment {
    enum Kind { Contract = 0, Interim = 1, Balance = 2, Move = 3, Other = 4 };
    static constexpr int kKinds = 5;
    // "계약", "중도금", "잔금", "이사", "기타", by Type.
    static const QStringList &kindNames();
    // The name of a kind; a kind out of range counts as "기타".
    static QString kindName(int kind);

    int code = 0; // SCode; 0 for one not stored yet
    QDate date;   // SDate
    QString title;
    QString memo;
    bool holiday = false; // ACheck: the day carries the title as its holiday name
    int kind = Contract;  // Type, 0 to 4

    bool operator==(const Appointment &) const = default;
};

// A listing in state "계약" whose contract starts or ends on `date`.
struct ContractDay {
    qint64 idSeq = 0;
    QDate date;
    bool ends = false;     // Cont_end_date rather than Cont_date
    QString objKind, deal; // Obj_kind and Obj_kubun1, which name the listing's entry window
    QString address;       // the listing's address as the lists show it
    QString building;      // Bld_nme
};

class ScheduleStore {
public:
    // The appointments from `from` to `to`, both included, by day and then by SCode.
    QList<Appointment> between(const QDate &from, const QDate &to) const;
    QList<Appointment> month(int year, int month) const;
    QList<Appointment> day(const QDate &date) const;
    std::optional<Appointment> find(int code) const;

    // MAX(SCode)+1, 1 on an empty table. Only a number: add() draws its own inside its write.
    int nextCode() const;
    // Stores a new appointment under the next SCode, drawn in the same write transaction as the
    // insert; returns that number.
    int add(const Appointment &appointment) const;
    // Rewrites the appointment stored under its SCode; false when no such row is left.
    bool update(const Appointment &appointment) const;
    // Rewrites it when the stored row is still `asOpened` (with none, whatever it holds); see
    // guarded_save.h.
    GuardedSave<Appointment> save(const Appointment &appointment, const Appointment *asOpened) const;
    // False when no such row was there.
    bool remove(int code) const;

    // Contract start and end days of listings in state "계약" from `from` to `to`, by day.
    QList<ContractDay> contractDays(const QDate &from, const QDate &to) const;
    // The rows the calendar's day list shows for `date`: its appointments and its contract days.
    int rowsOn(const QDate &date) const;
};
