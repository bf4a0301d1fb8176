#pragma once
// Importing a postal directory: a comma-separated file whose rows hold the seven columns of ZIPCODE
// in order (ZIPCODE,SIDO,GUGUN,DONG,BUNJI,GITA,ADDR), in UTF-8 or in the Korean Windows code page.
// The national directory has two million rows, so the file is read a piece at a time: its rows are
// checked and stored as they are read inside one write transaction, and only the distinct district
// and town keys are kept until the end, when the pick lists (SIGUN, UMD) are rebuilt from them in the
// same transaction. Only a file without faults replaces the directory; a fault rolls everything back.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace zipcodes {

struct ImportResult {
    bool ok = false;
    QString error;     // why nothing was imported (Korean)
    int errorLine = 0; // the faulty line of the file, 0 when no single line is at fault
    int rows = 0;      // ZIPCODE rows stored
    int districts = 0; // SIGUN rows stored
    int towns = 0;     // UMD rows stored
};

// The fields of one line; false with `why` filled when the line cannot be split.
bool splitLine(const QString &line, QStringList *fields, QString *why);
// The file's text: UTF-8 when it reads as UTF-8, else code page 949; false when it is neither.
bool decode(const QByteArray &bytes, QString *text);

// True when the bytes from the device's position to its end are UTF-8 (a character cut off by the
// end of the file is not); `readable` turns false when the device cannot be read.
bool readsAsUtf8(QIODevice *device, bool *readable);

// Replaces the directory of the open data folder. Engine errors throw DbError (nothing is changed).
// The device is read twice, once to tell its encoding and once to import, so it must be able to
// seek back to where it stood.
ImportResult importDevice(QIODevice *device);
ImportResult importBytes(const QByteArray &bytes);
ImportResult importFile(const QString &path);

// The command-line task: opens the data folder of the alias, imports `path`, and reports on the
// standard streams. Returns the program's exit code (0 done, 1 nothing imported).
int runCommand(const QString &path);

} // namespace zipcodes
