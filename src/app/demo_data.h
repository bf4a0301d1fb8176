#pragma once
#include <QDate>

class Tdm;

namespace demo {
// Fills a new data folder (open as the run's database, `dm.DataPath` set) with demonstration data:
// office settings, address pick lists and postal directory, listings of every kind with pictures,
// customers, requests and schedule items around `today`.
void fill(Tdm &dm, const QDate &today);
// Writes the address pick lists the program ships (시/도, 시/군/구, 읍/면/동) and their postal rows into
// the open data folder, in one transaction: every new office gets them, demonstration or not.
void fillAddressLists();
} // namespace demo
