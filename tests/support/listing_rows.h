#pragma once
// Listing rows written straight into the open data folder (test set-up).

#include <QList>
#include <QPair>
#include <QString>

using Fields = QList<QPair<QString, QString>>;

// Stores listing `id`: every column not given takes an apartment sale's plain value (in state "일반").
void addListing(qint64 id, const Fields &fields = {});
// A request of a buyer or tenant (`Obj_kind` "매수", "임차", ...) in `state`.
void addRequest(qint64 id, const QString &kind, const QString &state);
