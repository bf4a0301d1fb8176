#pragma once
// A calculator edit: numeric text (digits and one decimal point) with a drop-down calculator.
// Used for amounts in 만원 and for areas ("area" shows values with the format "0").
// An amount takes the forms an office writes ("18억5000", "18억 5천", "185,000") and stores whole 만원;
// an area in 평 takes square metres too ("84.97㎡", "84.97m2", stored converted to 평) and shows its
// square metres in a label beside it as the user types.

#include <QLineEdit>

class QToolButton;

class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget *parent = nullptr);

    enum class Units {
        Number, // digits and a decimal point, stored as typed
        Amount, // whole 만원, typed in any of the office's forms
        Area,   // 평, or square metres converted
    };
    void setUnits(Units units);
    Units units() const { return m_units; }
    // Areas: the label that shows the square metres of the typed 평 ("84.97㎡"), made on first use as a
    // child of `parent`, for the window to place beside the edit.
    class QLabel *squareMetreLabel(QWidget *parent);

    // Shows a stored number: "0" and "" show as empty; with `wholeDisplay` the value is shown
    // rounded to a whole number (format "0").
    void setValueText(const QString &stored);
    // The value to store: the stored value as it was while the shown text is untouched (an area of
    // 25.5 shows as 26 but is saved as 25.5), otherwise what the user typed.
    QString valueText() const;
    void setWholeDisplay(bool on) { m_wholeDisplay = on; }
    bool wholeDisplay() const { return m_wholeDisplay; }

    void showCalculator();

private:
    void normalise();
    void showUnits();

    Units m_units = Units::Number;
    class QLabel *m_metres = nullptr;
    bool m_wholeDisplay = false;
    QString m_stored; // the value last given to setValueText
    QString m_shown;  // the text it was shown as
};

// The small calculator that drops down under an amount edit; "=" or OK puts the result back.
class CalculatorPopup : public QFrame {
    Q_OBJECT
public:
    explicit CalculatorPopup(AmountEdit *target);
    void press(const QString &key);
    QString display() const;

private:
    void finish();
    AmountEdit *m_target;
    class QLabel *m_display;
    double m_acc = 0;
    QString m_entry;
    QChar m_op;
};
