#include "app/subject_choice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

SubjectChoice subjectChoice(const QString &title, QWidget *parent)
{
    SubjectChoice c;
    c.box = new QGroupBox(title, parent);
    c.box->setObjectName(QStringLiteral("WhatGroup"));
    c.listings = new QRadioButton(QStringLiteral("매물(&L)"), c.box);
    c.listings->setObjectName(QStringLiteral("ListingsChoice"));
    c.listings->setChecked(true);
    c.customers = new QRadioButton(QStringLiteral("고객(&C)"), c.box);
    c.customers->setObjectName(QStringLiteral("CustomersChoice"));
    auto *row = new QHBoxLayout(c.box);
    row->addWidget(c.listings);
    row->addWidget(c.customers);
    row->addStretch();
    return c;
}
