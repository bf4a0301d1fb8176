// The inputs of amounts and areas: the forms an office types are taken and stored in 만원 and 평, the
// square metres of an area show beside it while typing, and a picture fills its panel.
#include "support/typing.h"
#include "ui/amount_edit.h"
#include "ui/fitted_picture.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Covers AmountEdit in its amount, area and plain modes. It also covers FittedPicture's scaling
// when the picture is set before the panel gets its size.
class TestUnitInputs : public QObject {
    Q_OBJECT
private slots:
    // Amounts are in 만원, with 억 as 10000 of them, so 18억5000 is 18 × 10000 + 5000 = 185000, and 5천
    // is 5000. The tooltip reads the value back in words.
    void amountsInTheOfficeForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reads");
        QTest::newRow("억 and digits") << "18억5000"
                                       << "185000"
                                       << "18억 5,000만원";
        QTest::newRow("억 and 천") << "18억 5천"
                                   << "185000"
                                   << "18억 5,000만원";
        QTest::newRow("grouped") << "185,000"
                                 << "185000"
                                 << "18억 5,000만원";
        // Letters are dropped rather than refused, so 12ab3 leaves 123.
        QTest::newRow("letters are not taken") << "12ab3"
                                               << "123"
                                               << "123만원";
    }
    void amountsInTheOfficeForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, reads);
        QWidget window;
        auto *edit = new AmountEdit(&window);
        edit->setUnits(AmountEdit::Units::Amount);
        window.show();
        edit->setFocus();
        typeText(edit, typed);
        QCOMPARE(edit->valueText(), stored);
        // The reading is already on the tooltip before editing finishes.
        QCOMPARE(edit->toolTip(), reads);
        // Leaving the input shows what will be stored.
        emit edit->editingFinished();
        QCOMPARE(edit->text(), stored);
        QCOMPARE(edit->valueText(), stored);
    }

    // Without setUnits the edit takes digits only, so 억 is dropped and 18억5 leaves 185.
    void aPlainNumberInputTakesNoUnits()
    {
        AmountEdit edit;
        typeText(&edit, QStringLiteral("18억5"));
        QCOMPARE(edit.text(), QStringLiteral("185"));
    }

    // Stored values are in 평, and every row matches 평 = ㎡ × 0.3025: 100 × 0.3025 = 30.25, and
    // 84.97 × 0.3025 = 25.7034 at four places. On leaving, converted values show rounded (25.7034
    // shows 26, 30.25 shows 30), while a typed 25.7 stays as it is.
    void areasShowTheirSquareMetres_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // after leaving the input (areas show whole 평)
        QTest::addColumn<QString>("metres");
        QTest::newRow("평") << "25.7"
                            << "25.7"
                            << "25.7"
                            << "(84.96㎡)";
        QTest::newRow("㎡") << "84.97㎡"
                            << "25.7034"
                            << "26"
                            << "(84.97㎡)";
        QTest::newRow("m2") << "100m2"
                            << "30.25"
                            << "30"
                            << "(100㎡)";
        // An empty input stores nothing and leaves the label blank.
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }
    void areasShowTheirSquareMetres()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, metres);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new AmountEdit(&window);
        edit->setObjectName(QStringLiteral("Gnd_png"));
        edit->setWholeDisplay(true);
        edit->setUnits(AmountEdit::Units::Area);
        layout->addWidget(edit);
        // The label is named after the edit with _m2 appended. The square metres are shown there,
        // not in the edit.
        QLabel *label = edit->squareMetreLabel(&window);
        layout->addWidget(label);
        QCOMPARE(label->objectName(), QStringLiteral("Gnd_png_m2"));
        window.show();
        edit->setFocus();
        typeText(edit, typed);
        // While typing.
        QCOMPARE(label->text(), metres);
        QCOMPARE(edit->valueText(), stored);
        emit edit->editingFinished();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->valueText(), stored);
        QCOMPARE(label->text(), metres);
    }

    // Setting a stored value updates both the rounded text and the square-metre label, and an
    // empty value clears the label.
    void aStoredAreaShowsItsSquareMetres()
    {
        AmountEdit edit;
        edit.setWholeDisplay(true);
        edit.setUnits(AmountEdit::Units::Area);
        QLabel *label = edit.squareMetreLabel(nullptr);
        // With no parent, the test owns the label. Declared after edit, it is deleted first.
        std::unique_ptr<QLabel> owned(label);
        edit.setValueText(QStringLiteral("25.7034"));
        QCOMPARE(edit.text(), QStringLiteral("26"));
        QCOMPARE(label->text(), QStringLiteral("(84.97㎡)"));
        edit.setValueText(QString());
        QCOMPARE(label->text(), QString());
    }

    // The picture keeps its aspect ratio and fills the panel's limiting side, so 800×400 in
    // 300×300 gives 300×150. A small 40×20 is enlarged the same way.
    void picturesFitTheirPanel_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wide, larger") << QSize(800, 400) << QSize(300, 300) << QSize(300, 150);
        QTest::newRow("tall, larger") << QSize(400, 800) << QSize(300, 300) << QSize(150, 300);
        QTest::newRow("small, grown") << QSize(40, 20) << QSize(300, 300) << QSize(300, 150);
    }
    void picturesFitTheirPanel()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, panel);
        QFETCH(QSize, shown);
        QPixmap pixmap(picture);
        pixmap.fill(Qt::red);
        FittedPicture box;
        box.setPicture(pixmap); // before the panel has its size, as a reopened listing does
        box.resize(panel);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.pixmap().size(), shown);
        // A larger panel shows it larger.
        box.resize(panel * 2);
        // The picture is refitted on every resize, so a 600×600 panel gives twice the first size.
        QCOMPARE(box.pixmap().size(), shown * 2);
        box.clearPicture();
        // Clearing leaves a null pixmap, not a blank picture of the old size.
        QVERIFY(box.pixmap().isNull());
    }
};

QTEST_MAIN(TestUnitInputs)
#include "test_unit_inputs.moc"
