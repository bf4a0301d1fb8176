#pragma once
// What the office information and the data module's values do to widgets: the address pick lists
// in combo boxes, the office's fonts and colours, the byte limits of inputs, the office information
// loaded with a window's own font standing in for an empty stored one, and the customer look-up of
// the listing windows.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;
struct CustomerPick;

namespace officeui {

void fillCityList(QComboBox *combo);
void fillDistrictList(const QString &sido, QComboBox *combo);
void fillTownList(const QString &sido, const QString &sigun, QComboBox *combo);
// Replaces a combo box's items with `values` and stands on the first.
void fillList(QComboBox *combo, const QStringList &values);

bool applyLabelFont(QFont &font, QColor *color = nullptr);
bool applyInputFont(QFont &font, QColor *color = nullptr);
// The office's label or input font and colour on one control, by its kind.
void applyFonts(QWidget *component);
// The stored width of the column the control is named after, as its byte limit.
void applyMaxLength(QWidget *component);

// Loads the office information from the current registrant row (see Tdm::LoadOfficeInformation).
void loadOfficeInformation(bool atStartup, const QFont &ownFont, const QColor &ownColor);

// Looks up dm->CustSearchName: none found is said, one is taken over into dm->PickedCust*, several
// open the pick list, which fills the same fields.
void findCustomerByName();

} // namespace officeui
