// The enlarged picture: it opens fitted to its window and follows the window's size until the user
// zooms; the listing's other pictures are a button or an arrow key away.
#include "listings/attachment_panel.h"
#include "listings/picture_view.h"
#include "support/scripted_env.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPixmap picture(int width, int height, Qt::GlobalColor colour)
{
    QPixmap p(width, height);
    p.fill(colour);
    return p;
}

QPushButton *button(QWidget *w, const QString &name)
{
    auto *b = w->findChild<QPushButton *>(name);
    if (!b)
        qWarning("no button %s", qPrintable(name));
    return b;
}

// Shown whole inside the area, as large as the area lets it be, its proportions kept.
void expectFitted(const Tpicture_view &viewer, const QSize &natural)
{
    const QSize shown = viewer.shownSize(), area = viewer.areaSize();
    QVERIFY2(shown.width() <= area.width() && shown.height() <= area.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(area.width())
                            .arg(area.height())));
    QVERIFY(shown.width() >= area.width() - 1 || shown.height() >= area.height() - 1);
    QVERIFY(qAbs(double(shown.width()) / shown.height() - double(natural.width()) / natural.height()) < 0.02);
}

} // namespace

class TestPictureView : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void opensFittedToItsWindow_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::newRow("a large photograph") << QSize(3000, 2000);
        QTest::newRow("a tall one") << QSize(600, 2400);
        QTest::newRow("a small one") << QSize(160, 120);
    }
    void opensFittedToItsWindow()
    {
        QFETCH(QSize, natural);
        Tpicture_view viewer;
        viewer.resize(700, 560);
        viewer.setPicture(picture(natural.width(), natural.height(), Qt::darkGreen));
        viewer.show();
        QCoreApplication::processEvents();
        expectFitted(viewer, natural);
        QCOMPARE(viewer.findChild<QLineEdit *>("edit1")->text(), QString::number(viewer.shownSize().width()));
        // A larger window: the picture grows with it.
        const QSize before = viewer.shownSize();
        viewer.resize(1000, 760);
        QCoreApplication::processEvents();
        expectFitted(viewer, natural);
        QVERIFY(viewer.shownSize().width() > before.width());
        // Once the user zooms, the size is the user's.
        button(&viewer, "NaturalButton")->click();
        QCOMPARE(viewer.shownSize(), natural);
        viewer.resize(800, 600);
        QCoreApplication::processEvents();
        QCOMPARE(viewer.shownSize(), natural);
        button(&viewer, "FitButton")->click();
        expectFitted(viewer, natural);
    }

    // Previous and next walk the listing's pictures (an empty slot is passed over), by button and by
    // arrow key; a single picture shows neither.
    void previousAndNext()
    {
        Tpicture_view viewer;
        viewer.resize(600, 500);
        viewer.setPictures({picture(400, 300, Qt::red), QPixmap(), picture(300, 400, Qt::blue)}, 2);
        viewer.show();
        QCoreApplication::processEvents();
        QCOMPARE(viewer.count(), 2);
        QCOMPARE(viewer.current(), 1);
        QCOMPARE(viewer.picture().toImage().pixelColor(5, 5), QColor(Qt::blue));
        auto *number = viewer.findChild<QLabel *>("PictureNumber");
        QVERIFY(number && number->isVisible());
        QCOMPARE(number->text(), QString("2 / 2"));
        QVERIFY(!button(&viewer, "NextButton")->isEnabled());
        button(&viewer, "PreviousButton")->click();
        QCOMPARE(viewer.current(), 0);
        QCOMPARE(viewer.picture().toImage().pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(number->text(), QString("1 / 2"));
        expectFitted(viewer, QSize(400, 300));
        // The keys turn the pages whatever has the focus.
        viewer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        button(&viewer, "NextButton")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(viewer.current(), 1);
        expectFitted(viewer, QSize(300, 400));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // already the last
        QCOMPARE(viewer.current(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QCOMPARE(viewer.current(), 0);

        Tpicture_view single;
        single.setPicture(picture(200, 100, Qt::gray));
        single.show();
        QVERIFY(!button(&single, "PreviousButton")->isVisible());
        QVERIFY(!button(&single, "NextButton")->isVisible());
    }

    // "확대" in the entry window opens the picture of its slot among the listing's pictures.
    void theEntryWindowOpensItsPictures()
    {
        const QString first = env->path("one.png"), third = env->path("three.png");
        QVERIFY(picture(640, 480, Qt::red).save(first));
        QVERIFY(picture(480, 640, Qt::blue).save(third));
        AttachmentPanel panel;
        QVERIFY(panel.setFile(1, first));
        QVERIFY(panel.setFile(3, third));
        int current = -1, count = 0;
        QColor colour;
        env->modal->handlers << [&](QDialog *d) {
            auto *viewer = qobject_cast<Tpicture_view *>(d);
            QVERIFY(viewer);
            current = viewer->current();
            count = viewer->count();
            colour = viewer->picture().toImage().pixelColor(5, 5);
            expectFitted(*viewer, QSize(480, 640));
        };
        panel.zoomPicture(3);
        QCOMPARE(env->modal->opened, QStringList{"Tpicture_view"});
        QCOMPARE(count, 2);
        QCOMPARE(current, 1);
        QCOMPARE(colour, QColor(Qt::blue));
    }

    // The size inputs are named as a reader says them: 너비 and 높이.
    void sizeInputsAreLabelled()
    {
        Tpicture_view viewer;
        QStringList captions;
        for (QLabel *label : viewer.findChildren<QLabel *>())
            if (label->buddy())
                captions << label->text() + "=" + label->buddy()->objectName();
        captions.sort();
        QCOMPARE(captions, (QStringList{"너비=edit1", "높이=edit2"}));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestPictureView)
#include "test_picture_view.moc"
