#pragma once
// A listing entry window: one class for the sale and lease windows of every kind, shaped by its
// catalogue entry. It reads one listing into plain controls, and on saving builds a listing record
// from them and hands it to the data module.

#include "catalogue/entry_catalogue.h"
#include "data/listing_record.h"

#include <QDialog>
#include <QHash>

class AttachmentPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class UnsavedChanges;

class EntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit EntryWindow(const EntryWindowSpec &spec, QWidget *parent = nullptr);

    // The entry-window protocol.
    QString Mode = QStringLiteral("Append");
    qint64 IdSeq = 0;
    qint64 NewIdSeq = 0;
    mamulRecord LoadedRecord;
    QString OwnerAddressText;
    // Values the opener gives a new listing, set after the window's own ones in "Append" mode
    // (the kind picked in the kind chooser, for instance).
    QHash<QString, QString> AppendValues;

    const EntryWindowSpec &spec() const { return m_spec; }
    QString PicFile(int slot) const;

    // Shows the window's data for its mode (also after every navigator move).
    void FormShow();
    // The commands.
    void SaveClick();
    void NewSaveClick();
    void DeleteClick();
    void PrintClick();
    void InfoPrintClick();
    // Opens the fee window "TfmFee" on the kind, deal and amounts shown.
    void FeeClick();
    // Opens the list of the rows that fit the stored record shown (the catalogue's match window).
    void MatchClick();
    void navigate(int where); // 0 first, 1 prior, 2 next, 3 last
    void custSearch(bool tenant);
    void custRegister(bool tenant);
    void initInfo(bool tenant);
    void sameAsOwner();
    void zipClick();
    void setHidden(bool hidden);
    // Puts the listing into `state` and saves it, as "저 장" does.
    void moveToState(const QString &state);

    // The control that edits a column (nullptr when the window has none).
    QWidget *control(const QString &column) const;
    QString textOf(const QString &column) const;
    void setTextOf(const QString &column, const QString &text);
    AttachmentPanel *attachments() const { return m_attachments; }
    // Whether anything shown differs from what was loaded or last saved.
    bool hasUnsavedChanges() const;

    // 종 료, Esc and the title bar: asks first when something typed is not saved.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

    // What a window that is not one of the catalogue's does its own way (the kind change window).
    // Copies a read listing into the controls.
    virtual void loadRecord(const mamulRecord &rec);
    // Last word on the record the save routine writes, once every column has its value and before
    // the attachment paths are named.
    virtual void completeRecord(mamulRecord &, bool) {}
    // Writes the record of the update path, inside the save's write transaction.
    // False when the listing is no longer stored (deleted meanwhile): nothing was written.
    virtual bool writeUpdate(const mamulRecord &rec);
    // The columns the update path writes, whose stored values must still be what the window opened
    // for the save to go ahead unasked; empty for the whole row.
    virtual QStringList writtenColumns() const { return m_spec.updateColumns; }
    virtual QString infoSheet() const { return m_spec.infoSheet; }
    QString today() const;

private:
    void buildLayout();
    QSize openingSize() const;
    QWidget *createInput(const InputSpec &in, QWidget *parent);
    QWidget *buildGroup(const QString &group, QWidget *parent);
    void onCityChanged();
    void onDistrictChanged();
    void clearInputs();
    // The save routine; false when a check stopped it (nothing written).
    bool saveRoutine();
    // The update path: writes unless the listing changed since it was opened and the user keeps or
    // reloads the window instead.
    enum class Update { Written, Gone, NotWritten };
    Update storeUpdate(const mamulRecord &rec);
    bool runChecks();
    mamulRecord buildRecord();
    QString kindFlagName() const { return m_spec.name; }
    // Tells the opener that its list must be re-opened, for the rest of this window's life.
    void markSaved();
    // A listing saved into the contract or on-hold state leaves its list: says where it went.
    void tellWhereItWent(const QString &stateBefore);
    // Whether the listing shown is stored; says `message` when it is not.
    bool requireStored(const QString &message) const;
    // The save of the unsaved-changes question: saves without asking to go on; false when a check
    // stopped it.
    bool saveBeforeLeaving();

    const EntryWindowSpec &m_spec;
    QHash<QString, QWidget *> m_controls; // by column, lower case
    QHash<QString, QLabel *> m_labels;
    AttachmentPanel *m_attachments = nullptr;
    UnsavedChanges *m_changes = nullptr;
    QCheckBox *m_visibleRequest = nullptr;
    QCheckBox *m_specUpload = nullptr;
    QWidget *m_navigator = nullptr;
    QPushButton *m_newSave = nullptr;
    bool m_filling = false;
    bool m_shownOnce = false;
    bool m_saved = false; // "저 장" or "신규저장" was pressed in this window
};

// Registers the entry windows of the catalogue under their names, and the picture viewer.
void registerListingWindows();
