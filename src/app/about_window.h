#pragma once
// "프로그램 정보" (도움말 › 프로그램 정보): the program's name and version, where this desk keeps its
// data, back-ups and settings, and how to reach customer support. What a support call asks first,
// selectable so it can be read out or copied.

#include <QDialog>

class QLineEdit;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // The read-only line named `name` ("Version", "DataPath", "BackupFolder", "ConfigFile", "QtVersion").
    QLineEdit *field(const QString &name) const;

    // The support telephone line, as the main window's caption gives it.
    static const QString kSupport;
};
