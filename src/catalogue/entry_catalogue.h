#pragma once
// The listing entry windows as data: one entry per window (33 of them), each resolved against its
// model (the apartment sale or lease window) into the full list of its inputs.

#include <QHash>
#include <QList>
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
    QString zeroShows; // a column shown instead when this one is stored as "0"
    bool isPrivate = false;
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

struct EntryWindowSpec {
    QString name, code, deal, objKind;
    QString designCaption, appendCaption, editCaption;
    QString estateCaption, group2Caption;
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
    // Layout overrides for a window built in code: group captions by group ("1" ... "11") and the
    // groups of the six tabbed blocks; empty means the model's.
    QHash<QString, QString> groupCaptions;
    QList<QList<int>> blocks;
    // The model its inputs come from ("sale", "lease", "contract", ...).
    QString model;
    // The command buttons by object name, when the window has fewer than the model's.
    QStringList commands;
    bool customerButtons = true; // "고객검색", "고객등록" and "초기정보" under owner and tenant
    QStringList readOnly;        // columns shown but not edited
    // The columns an update writes, when not all of them: every other column keeps what it held.
    QStringList updateColumns;
    bool deleteRefreshesList = false; // a delete tells the opener to read its list again
    QList<StateMove> stateMoves;
    QString state; // the state of the listings the window is opened on ("계약"), if only one

    bool keepsCommand(const QString &name) const { return commands.isEmpty() || commands.contains(name); }

    bool isLease() const { return deal == QLatin1String("lease"); }
    const InputSpec *input(const QString &column) const;
    bool has(const QString &column) const { return input(column) != nullptr; }
};

namespace catalogue {
const QList<EntryWindowSpec> &entryWindows();
// The windows beyond the per-kind ones (the windows of listings in one state, ...).
const QList<EntryWindowSpec> &otherEntryWindows();
// Any entry window by name.
const EntryWindowSpec *entryWindow(const QString &name);
// The entry window of a kind code and deal ("sale"/"lease").
const EntryWindowSpec *entryWindowFor(const QString &code, const QString &deal);
const ValueList &valueList(const QString &name);
// Where the catalogue failed to load (empty when it loaded).
QString loadError();
} // namespace catalogue
