#pragma once
// A date edit: year-month-day text ("2026-12-11", the form every stored date takes) with a
// drop-down calendar. An empty edit stores an empty date.

#include <QDate>
#include <QLineEdit>
#include <optional>

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    static QString format() { return QStringLiteral("yyyy-MM-dd"); }
    static QString textOf(const QDate &date) { return date.isValid() ? date.toString(format()) : QString(); }

    // A typed or stored date in the one form dates are kept in: "" for a blank text, nothing for a
    // text that is no date. Takes "-", "/" or "." between year, month and day, one-digit months and
    // days, and eight digits in a row ("2026-1-5", "2026/01/05" and "20260105" are "2026-01-05").
    static std::optional<QString> stored(const QString &text);

    QDate date() const { return QDate::fromString(text(), format()); }
    void setDate(const QDate &date) { setText(textOf(date)); }
    void showCalendar();
};
