#pragma once
// The registrant window "등록자정보": edits a row of id_table (the agent's ID and password, the
// office's name, numbers, phones, address, logo and fonts, its yes/no settings and whether the
// program asks for ID and password), refreshes the office information of the run on save, and
// holds the one bulk change of listings, recommended back to ordinary.

#include "data/office_store.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class UnsavedChanges;

class TfmUser : public QDialog {
    Q_OBJECT
public:
    explicit TfmUser(QWidget *parent = nullptr);

    // The line that tells a new office why the window came up first.
    void setFirstStartNote(const QString &text);

    // Reloads the grid and loads its first row.
    void FormShow();
    // Loads the registrant of grid row `row` into the page.
    void loadRow(int row);
    void saveClick();
    // 종 료, Esc and the title bar: asks first when something typed is not saved.
    void reject() override;
    bool hasUnsavedChanges() const;
    void logoFindClick();
    void logoClearClick();
    void contractClick();
    void fontClick(QLabel *sample);
    // How the address lookup was opened: the button, a click in 시도, a click in 구시군 or 읍면동.
    enum class ZipWay { Button, City, DistrictOrTown };
    void zipClick(ZipWay way);
    void demoteClick();

    QWidget *control(const QString &name) const { return m_controls.value(name); }
    QString textOf(const QString &name) const;
    void setTextOf(const QString &name, const QString &value);
    QString mode() const { return m_mode; }
    qint64 num() const { return m_num; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildLayout();
    void loginBoxToggled(bool checked);
    // Says what is missing for the login box; false when the ID and password are long enough.
    bool loginBoxRefused();
    officestore::Registrant fromPage() const;
    // Stores the page; false when nothing was stored (a refusal was shown).
    bool save();
    // Copies the chosen logo and shows it in the main window; says what failed.
    void applyLogo(const QString &logoFile);

    QHash<QString, QWidget *> m_controls;
    QLabel *m_note = nullptr;
    QLabel *m_btEx = nullptr;
    QLabel *m_ipEx = nullptr;
    QLabel *m_bkimgr = nullptr;
    QCheckBox *m_loginf = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<officestore::Registrant> m_rows;
    bool m_shown = false;
    UnsavedChanges *m_changes = nullptr;

    QString m_mode;
    qint64 m_num = 0;
    QString m_logoSource, m_logoTarget;
};

// Registers the window under its name, "TfmUser".
void registerUserWindow();
