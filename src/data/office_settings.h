#pragma once
// The office information kept in the registrant row (id_table): typed fields in, the stored column
// names in one table here, as the schema keeps its columns.

#include <QList>
#include <QSqlRecord>
#include <QString>

namespace office {

// A font as the office stores it: a Windows face name, then character set, colour, point size and
// style bits as decimal text.
struct StoredFont {
    QString name, charset, color, size, style;
    bool isEmpty() const { return name.isEmpty(); }
};

struct Settings {
    QString loginId, password;
    QString officeName, ddd, phone, mobile;
    QString defaultCity, defaultDistrict, defaultTown;
    QString logoText, printLogo, backupOnExit, specUploadDefault, sortByInputOrder, activeStatesOnly;
    QString mainLogoFile;
    bool loginFree = false;
    StoredFont labelFont, inputFont;

    // "02-1234-5678" from the area code and the number; either alone as it is.
    QString fullPhone() const;
};

// Which stored column holds which field.
struct Field {
    QString Settings::*member;
    const char *column;
};
const QList<Field> &fields();
// The stored columns of a font, by prefix ("bt" labels, "ip" inputs).
struct FontColumns {
    const char *name, *charset, *color, *size, *style;
};
FontColumns labelFontColumns();
FontColumns inputFontColumns();

// Reads a registrant row (column names in any case).
Settings fromRecord(const QSqlRecord &row);

} // namespace office
