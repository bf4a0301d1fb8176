#pragma once
// Sheets that print nothing: each registered name, when a window prints it, is noted in `printed`
// with whether the print request let the secrets through in `secrets`.

#include <QList>
#include <QStringList>
#include <initializer_list>

void recordSheets(std::initializer_list<const char *> names, QStringList &printed, QList<bool> &secrets);
