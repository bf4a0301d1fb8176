#pragma once
// "자료 가져오기": listings or customers from a spreadsheet into the data folder, as the command line
// imports them, with a progress bar while the file is read and the report in the window afterwards.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class ImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ImportWindow(QWidget *parent = nullptr);

    void chooseClick();
    void importClick();

    QLineEdit *fileEdit() const { return m_file; }
    QRadioButton *customersChoice() const { return m_customers; }
    QCheckBox *duplicatesBox() const { return m_duplicates; }
    QProgressBar *progressBar() const { return m_progress; }
    QPlainTextEdit *report() const { return m_report; }

private:
    QRadioButton *m_listings = nullptr;
    QRadioButton *m_customers = nullptr;
    QLineEdit *m_file = nullptr;
    QCheckBox *m_duplicates = nullptr;
    QProgressBar *m_progress = nullptr;
    QPlainTextEdit *m_report = nullptr;
    QPushButton *m_import = nullptr;
    bool m_running = false;
};

void registerImportWindow();
