#pragma once
// "백업에서 복원": the weekday copies with when they were taken, their listings and customers and a
// fresh integrity check; one of them (or a copy in another folder) put back in place of the data in
// use, after the data as it is now was set aside as a safety copy (see data/restore_store.h). The
// program ends after a restore, so that no window goes on with what it read before.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class RestoreWindow : public QDialog {
    Q_OBJECT
public:
    explicit RestoreWindow(QWidget *parent = nullptr);

    QTableWidget *copiesGrid() const { return m_grid; }
    // Fills the grid from the back-up folder of the data in use.
    void refresh();
    void restoreClick();
    void otherFolderClick();

private:
    void restoreFrom(const QString &folder, const QString &described);

    QTableWidget *m_grid = nullptr;
    QPushButton *m_restore = nullptr;
    QLabel *m_none = nullptr; // said when the folder holds no copy
    QStringList m_folders;    // per grid row
    QStringList m_problems;
};

void registerRestoreWindow();
