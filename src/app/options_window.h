#pragma once
// The window "환경" (환경설정 › 사무소 환경): one input per office choice of the catalogue (a number
// box, a check box or a line), each with its caption as buddy and its note beside it, stored in the
// data folder for every desk of the office.

#include <QDialog>
#include <QHash>

class TfmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmOptions(QWidget *parent = nullptr);

    // Shows the office's values (the defaults where none is stored).
    void load();
    // Stores the values that differ from what load() showed and closes; says why when the data
    // folder cannot be written, and stays open.
    void saveClick();
    // The input of a choice, by its key.
    QWidget *input(const QString &key) const { return m_inputs.value(key); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString valueOf(const QString &key) const;
    void showValue(const QString &key, const QString &value);

    QHash<QString, QWidget *> m_inputs;
    QHash<QString, QString> m_loaded;
};

// Registers the window under its name, "TfmOptions".
void registerOptionsWindow();
