#pragma once
// A date edit: year-month-day text ("2026-12-11", the form every stored date takes) with a
// drop-down calendar. An empty edit stores an empty date. The user may type the date as
// "2026/03/04", "2026.03.04", "2026. 3. 4." or "20260304": on leaving the box (and before any save
// or search) it turns into the stored form. A date that does not exist ("2026-13-45") is never
// stored: checkAll() names the field and keeps the user in it.

#include <QDate>
#include <QLineEdit>
#include <optional>

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    static QString format() { return QStringLiteral("yyyy-MM-dd"); }
    static QString textOf(const QDate &date) { return date.isValid() ? date.toString(format()) : QString(); }
    // The date a typed text names, in any of the accepted forms; nothing for an empty text, a text
    // in no accepted form and a day that does not exist.
    static std::optional<QDate> parse(const QString &text);

    // A typed or stored date in the one form dates are kept in: "" for a blank text, nothing for a
    // text that is no date (the forms parse() takes).
    static std::optional<QString> stored(const QString &text);

    QDate date() const { return parse(text()).value_or(QDate()); }
    void setDate(const QDate &date) { setText(textOf(date)); }
    void showCalendar();

    // Puts a date typed in another accepted form into the stored form; other text stays as typed.
    void normalize();
    // Empty, or a date that exists.
    bool isAcceptable() const;

    // The name the messages give the field; by default its caption (the label whose buddy it is)
    // or its accessible name.
    void setFieldName(const QString &name) { m_fieldName = name; }
    QString fieldName() const;

    // Normalizes every date edit inside `window` and, at the first that holds no real date, says so
    // naming the field, puts the focus there and returns false.
    static bool checkAll(QWidget *window);

    // Never narrower than a whole date beside its calendar button: a date cut short reads as another.
    QSize minimumSizeHint() const override;

private:
    QString m_fieldName;
};
