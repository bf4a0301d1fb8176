#pragma once
// The registrant rows (id_table) as the registrant window edits them: the office settings, the
// columns only that window shows, and the one bulk change it offers on listings.

#include "data/office_settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace officestore {

struct Registrant {
    qint64 num = 0;
    office::Settings settings;
    // The other columns the window edits (detailColumns()), by name.
    QHash<QString, QString> details;
    QString detail(const QString &column) const { return details.value(column); }
};

// Name, business and registration numbers, kind of firm, post code, address, group (c6), fax (c7),
// contract program (c16), home page and e-mail.
const QStringList &detailColumns();

// Every registrant row, in the order of their numbers; read to the end, so nothing stays open.
QList<Registrant> readAll();
// Writes the row with `r.num`; false when no such row exists any more.
bool save(const Registrant &r);
// Turns every recommended listing (requests aside) back into an ordinary one, in one transaction;
// returns how many listings changed.
int demoteRecommended();

} // namespace officestore
