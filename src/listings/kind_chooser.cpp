/*
 * Modal dialog that asks for a listing kind and a deal type and passes the answer through the data
 * module. OK stores both combo texts in OtherKindChoice and OtherDealChoice before accepting.
 * Every other way of closing it clears them. Picking a kind refills the deal combo from the deal
 * texts captured at construction.
 */
#include "listings/kind_chooser.h"

#include "catalogue/kinds.h"
#include "data/data_module.h"
#include "ui/key_navigation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KindChooser::KindChooser(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmALLkind"));
    setWindowTitle(QStringLiteral("물건종류 구분"));

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("obj_k"));
    m_kind->addItems(kinds::chooserTexts());
    m_deal = new QComboBox(this);
    m_deal->setObjectName(QStringLiteral("obj_g"));
    m_deal->addItems({QStringLiteral("매매"), QStringLiteral("임대")});
    // The full deal list is kept so that obj_kChange can rebuild the combo after clearing it.
    for (int i = 0; i < m_deal->count(); ++i)
        m_dealItems << m_deal->itemText(i);
    m_kind->setCurrentIndex(0);
    m_deal->setCurrentIndex(0);
    keys::installNavigation(m_kind);
    keys::installNavigation(m_deal);

    auto *kindLabel = new QLabel(QStringLiteral("매물종류"), this);
    kindLabel->setBuddy(m_kind);
    auto *dealLabel = new QLabel(QStringLiteral("거래종류"), this);
    dealLabel->setBuddy(m_deal);
    auto *form = new QGridLayout;
    form->addWidget(kindLabel, 0, 0);
    form->addWidget(m_kind, 0, 1);
    form->addWidget(dealLabel, 1, 0);
    form->addWidget(m_deal, 1, 1);
    form->setColumnStretch(1, 1);

    auto *ok = new QPushButton(QStringLiteral("확 인"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("취 소"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);

    // Connected after the initial selection, so the refill runs only on later changes of kind.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { obj_kChange(); });
    connect(ok, &QPushButton::clicked, this, &KindChooser::OkClick);
    connect(cancel, &QPushButton::clicked, this, &KindChooser::CancelClick);
    resize(260, sizeHint().height());
}

void KindChooser::obj_kChange()
{
    // A kind without a lease (presale rights) is only ever sold.
    m_deal->clear();
    // A kind not found by its chooser text gets both deal types; a found kind with an empty
    // leaseList gets only the first, 매매.
    const Kind *kind = kinds::byChooserText(m_kind->currentText());
    if (kind && kind->leaseList.isEmpty())
        m_deal->addItem(m_dealItems.value(0));
    else
        m_deal->addItems(m_dealItems);
    m_deal->setCurrentIndex(0);
}

void KindChooser::OkClick()
{
    Tdm *dm = dataModule();
    dm->OtherKindChoice = m_kind->currentText();
    dm->OtherDealChoice = m_deal->currentText();
    accept();
}

void KindChooser::CancelClick()
{
    reject();
}

// Escape and the close button also reach this override, so the choices are emptied whenever the
// dialog ends without OK.
void KindChooser::reject()
{
    Tdm *dm = dataModule();
    dm->OtherKindChoice.clear();
    dm->OtherDealChoice.clear();
    QDialog::reject();
}
