/*
 * Fills address combo boxes from the data module's district and town names, puts the office's
 * stored label or input font and colour on a control according to its widget kind, caps an input
 * at the byte width of the column it is named after, and looks up a customer by name. Every
 * function reads the data module at the moment it is called, so the lists and fonts reflect
 * whatever office information it holds then. The customer look-up works entirely through the data
 * module's CustSearchName and PickedCust* fields. It clears the picked fields before searching, so
 * a search that finds nobody leaves them empty.
 */
#include "ui/office_ui.h"

#include "data/customer_store.h"
#include "data/data_module.h"
#include "ui/cp949.h"
#include "ui/fonts.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace officeui {

void fillList(QComboBox *combo, const QStringList &values)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(values);
    // On an empty list value(0) gives an empty string, so an editable box's text is cleared rather
    // than left showing an old entry; a fixed box goes to index -1 and shows nothing.
    const QString first = values.value(0);
    if (combo->isEditable())
        combo->setEditText(first);
    else
        combo->setCurrentIndex(values.isEmpty() ? -1 : 0);
}

void fillCityList(QComboBox *combo)
{
    // The city names are appended to what the box already holds; unlike the district and town
    // lists, nothing is cleared first.
    if (combo)
        combo->addItems(Tdm::cityNames());
}

void fillDistrictList(const QString &sido, QComboBox *combo)
{
    const QStringList names = dataModule()->DistrictNames(sido);
    fillList(combo, names);
}

void fillTownList(const QString &sido, const QString &sigun, QComboBox *combo)
{
    const QStringList names = dataModule()->TownNames(sido, sigun);
    fillList(combo, names);
}

bool applyLabelFont(QFont &font, QColor *color)
{
    return fonts::apply(dataModule()->labelFont(), &font, color);
}

bool applyInputFont(QFont &font, QColor *color)
{
    return fonts::apply(dataModule()->inputFont(), &font, color);
}

static bool takesInputFont(const QWidget *w)
{
    // applyFonts asks this before takesLabelFont, so a control named here gets the input font even
    // where it would also match a label kind.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           w->inherits("AmountEdit") || w->inherits("DateEdit");
}

// Panels, labels, page controls, captioned push buttons and grids. Qt derives memos and list boxes from
// QFrame and radio and tool buttons from QAbstractButton; those are none of the above and keep their own.
static bool takesLabelFont(const QWidget *w)
{
    // Every scroll area is also a QFrame, so scroll areas are sorted out first, and only table
    // views among them get the label font.
    if (qobject_cast<const QAbstractScrollArea *>(w))
        return qobject_cast<const QTableView *>(w);
    return qobject_cast<const QFrame *>(w) || qobject_cast<const QTabWidget *>(w) ||
           qobject_cast<const QGroupBox *>(w) || qobject_cast<const QPushButton *>(w);
}

void applyFonts(QWidget *component)
{
    if (!component)
        return;
    QFont font = component->font();
    QColor color;
    bool ok = false;
    // Label kinds colour their caption through WindowText; input kinds switch to Text, the role
    // their typed text is drawn in.
    QPalette::ColorRole role = QPalette::WindowText;
    if (takesInputFont(component)) {
        ok = applyInputFont(font, &color);
        role = QPalette::Text;
    } else if (takesLabelFont(component)) {
        ok = applyLabelFont(font, &color);
    }
    if (!ok)
        return; // no stored font (or one that does not convert): the control keeps its own
    component->setFont(font);
    QPalette pal = component->palette();
    pal.setColor(role, color);
    // Push buttons draw their caption in ButtonText, so label kinds set it as well.
    if (role == QPalette::WindowText)
        pal.setColor(QPalette::ButtonText, color);
    // A check box draws its caption and a combo box its current item in their foreground role.
    pal.setColor(component->foregroundRole(), color);
    component->setPalette(pal);
}

void applyMaxLength(QWidget *component)
{
    if (!component)
        return;
    // These are the same kinds that takesInputFont names, minus the check box, which holds no
    // typed text to limit.
    const bool limited = qobject_cast<QLineEdit *>(component) || qobject_cast<QComboBox *>(component) ||
                         qobject_cast<QAbstractSpinBox *>(component) || component->inherits("AmountEdit") ||
                         component->inherits("DateEdit");
    if (limited)
        cp949::applyByteLimit(component, Tdm::ColumnMaxLength(component->objectName()));
}

void loadOfficeInformation(bool atStartup, const QFont &ownFont, const QColor &ownColor)
{
    // The window's own font and colour are first converted with fonts::store into the stored form
    // the data module takes.
    dataModule()->LoadOfficeInformation(atStartup, fonts::store(ownFont, ownColor));
}

void findCustomerByName()
{
    Tdm *dm = dataModule();
    // The picked fields are cleared first so that each outcome starts from empty: none found
    // leaves them empty, one found fills them.
    dm->PickedCustName.clear();
    dm->PickedCustPhone.clear();
    dm->PickedCustOfficePhone.clear();
    dm->PickedCustMobile.clear();
    dm->PickedCustNum.clear();
    const QList<CustomerPick> found = customerstore::findByName(dm->CustSearchName);
    if (found.isEmpty()) {
        seams::dialogs().inform(QStringLiteral("등록된 고객님이 아닙니다."));
    } else if (found.size() == 1) {
        const CustomerPick &c = found.first();
        // Exactly one match is taken over directly, without opening the pick list.
        dm->PickedCustNum = c.num;
        dm->PickedCustName = c.name;
        dm->PickedCustPhone = c.phone;
        dm->PickedCustOfficePhone = c.officePhone;
        dm->PickedCustMobile = c.mobile;
    } else {
        // The pick list reads CustSearchName as its FindName and fills the picked fields on a double click.
        std::unique_ptr<QDialog> pick(windows::create(QStringLiteral("TfmFindCustlist"), nullptr));
        if (pick)
            seams::modal().run(pick.get());
        // CustSearchName is cleared only here, after the pick list has read it; after no match or
        // a single match it keeps its value.
        dm->CustSearchName.clear();
    }
}

} // namespace officeui
