#pragma once
// The box of two choices, 매물 or 고객, that the windows working on either (자료 가져오기, 휴지통)
// begin with: listings chosen first.

#include <QString>

class QGroupBox;
class QRadioButton;
class QWidget;

struct SubjectChoice {
    QGroupBox *box = nullptr;
    QRadioButton *listings = nullptr;
    QRadioButton *customers = nullptr;
};

SubjectChoice subjectChoice(const QString &title, QWidget *parent);
