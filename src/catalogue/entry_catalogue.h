#pragma once
// The listing entry windows as data: one entry per window (33 of them), each resolved against its
// model (the apartment sale or lease window) into the full list of its inputs.

#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct ValueList {
    QStringList items;
    QString design; // the text shown before anything is chosen
};

struct InputSpec {
    QString column;  // mamul_table column it edits ("" for the masking check box)
    QString control; // object name of the control
    QString caption;
    QString group; // "top", "1" ... "11"
    QString kind;  // combo, list, edit, amount, area, number, date, memo, check
    QString unit;
    QString list;      // name of a ValueList for combo and list inputs
    QString after;     // for added inputs: the column they stand after
    QString head;      // a caption heading the input's row before its own ("내부구조" before "방수")
    QString zeroShows; // a column shown instead when this one is stored as "0"
    bool isPrivate = false;
    int maxBytes = 0; // a window's own limit below its column's (0: the column's, see column_limits.h)
};

struct CheckSpec {
    QString column;
    QString message;
    bool focus = false;
    bool zeroIsEmpty = false;
};

// A command that moves the listing shown into another state and saves it.
struct StateMove {
    QString control, caption, state;
};

// The owner's or the tenant's inputs: the group that holds them in every entry window and their
// columns in the order name, home phone, office phone, mobile phone.
struct PartySpec {
    QString group;
    QStringList columns;
};

struct EntryWindowSpec {
    QString name, code, deal, objKind;
    QString designCaption, appendCaption, editCaption;
    QString estateCaption;
    QList<CheckSpec> checks;
    QList<InputSpec> inputs; // resolved: model inputs relabelled, less the lacking ones, plus the added ones
    QHash<QString, QString> appendValues;
    bool navigatorInAppend = false;
    bool setsSavedFlagOnShow = false;
    bool updateDateToday = false;
    bool objKindFromCombo = false;
    bool hasNavigator = true;
    QString specUpload; // store, box, none
    QString detailSheet, infoSheet;
    // The captions of the groups by group ("1" ... "11"), and the groups of the six tabbed blocks
    // (empty means the model's arrangement).
    QHash<QString, QString> groupCaptions;
    QList<QList<int>> blocks;
    // A window that is not a kind's sale or lease window: the model its inputs come from ("sale",
    // "lease", "request", ...), the deal it always stores in `Obj_kubun1`, the command buttons it
    // keeps (by object name; empty keeps them all), whether the owner and tenant groups have the
    // customer buttons, and its fixed size (empty: sized to its contents).
    QString model;
    QString objKubun1;
    QStringList commands;
    bool customerButtons = true;
    QSize fixedSize;
    // What Print and Delete say on a record never saved.
    QString printUnsavedMessage, deleteUnsavedMessage;
    // The list window of the rows that fit the one shown (the matching requests or listings), the
    // caption of its button and what the button says on a record never saved; empty when none.
    QString matchWindow, matchCaption, matchUnsavedMessage;
    QStringList readOnly; // columns shown but not edited
    // The columns an update writes, when not all of them: every other column keeps what it held.
    QStringList updateColumns;
    bool deleteRefreshesList = false; // a delete tells the opener to read its list again
    QList<StateMove> stateMoves;
    QString state; // the state of the listings the window is opened on ("계약"), if only one
    // Keys of the model: inputs in which Enter stays put, inputs in which Up and Down stay put
    // (a combo's own choice), and combos that take digits only; columns, any case.
    QStringList enterStays, arrowsStay, numericCombos;
    // Inputs that stand on a row of their own where the family puts them beside the input before
    // (a narrow fixed window gives each contract date its own row, so that both show whole).
    QStringList ownRows;
    // The video tab stands before the picture tabs (the first picture still shows first).
    bool videoTabFirst = false;

    bool isLease() const { return deal == QLatin1String("lease"); }
    const InputSpec *input(const QString &column) const;
    bool has(const QString &column) const { return input(column) != nullptr; }
    bool keepsCommand(const QString &name) const { return commands.isEmpty() || commands.contains(name); }
};

namespace catalogue {
// The sale and lease windows of the kinds.
const QList<EntryWindowSpec> &entryWindows();
// The entry windows of the family that are not a kind's (the request window, ...).
const QList<EntryWindowSpec> &otherEntryWindows();
// Any entry window of the catalogue by name.
const EntryWindowSpec *entryWindow(const QString &name);
// The window that keeps the rows of a fixed deal (`Obj_kubun1` "매수임차"); nullptr when none does.
const EntryWindowSpec *entryWindowForDeal(const QString &objKubun1);
// The entry window of a kind code and deal ("sale"/"lease").
const EntryWindowSpec *entryWindowFor(const QString &code, const QString &deal);
const ValueList &valueList(const QString &name);
const PartySpec &owner();
const PartySpec &tenant();
// Where the catalogue failed to load (empty when it loaded).
QString loadError();
// What is wrong in an entry-window catalogue of this text (empty when nothing is).
QString entryCatalogueError(const QByteArray &json);
} // namespace catalogue
