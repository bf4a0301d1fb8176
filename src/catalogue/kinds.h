#pragma once
// The property kinds in the order of the main window's kind band and menu, as the catalogue file
// kinds.json lists them: adding a kind is an entry there (with its windows and sheets).

#include <QList>
#include <QString>
#include <QStringList>

struct Kind {
    QString code;      // APT, BUN, ... names the kind's windows and sheets
    QString objKind;   // Obj_kind written on insert (empty where the window chooses it)
    QString name;      // Korean name
    QString menuText;  // item under "물건관리(&2)"
    QString saleList;  // sale list window
    QString leaseList; // lease list window; empty when the kind has no lease
    // Every Obj_kind of the kind's listings: `objKind`, or those its window offers ("빌라", "다세대", ...).
    QStringList objKinds;
    bool takesTheRest = false; // the kind of a listing whose Obj_kind no other kind names
    // What the kind chooser offers for the kind: its name, or the texts that name its sorts.
    QStringList chooserTexts;
};

namespace kinds {
const QList<Kind> &all();
const Kind *byCode(const QString &code);
const Kind *byCodeIn(const QList<Kind> &list, const QString &code);
// Where the kinds failed to load (empty when they loaded).
QString loadError();
// The kind code (APT, BUN, ..., OTH) of an Obj_kind, and the deal ("sale"/"lease", "" for none) of a
// listing of that kind with that Obj_kubun1, as the listings open their entry windows.
QString codeOf(const QString &objKind);
QString dealOf(const QString &kindCode, const QString &objKubun1);
// The kind chooser's texts in kind order, and the kind one of them names (nullptr for none).
QStringList chooserTexts();
const Kind *byChooserText(const QString &text);
} // namespace kinds
