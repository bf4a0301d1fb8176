// The calendar's two display widgets: the raised or recessed label, and the day cell's engraved
// number, hover and pictures.
#include "schedule/day_cell.h"
#include "schedule/raised_label.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>

namespace {

// The columns of the leftmost and rightmost pixels of `colour` (-1 when there are none).
QPair<int, int> columnsOf(const QImage &image, const QColor &colour)
{
    // Columns are scanned left to right, so the first match fixes `left` at the smallest x and
    // each later match moves `right` up to the largest; with no match both stay -1.
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour) {
                if (left < 0)
                    left = x;
                right = x;
            }
    return {left, right};
}

// Antialiasing is off so the caption and its bevel are drawn only in exact palette colours;
// blended edge pixels would escape the exact colour comparison in columnsOf.
QFont sharpFont()
{
    QFont f;
    f.setPixelSize(28);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

class TestDisplayWidgets : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text style and where its bevel should fall: raised puts the shadow right,
    // recessed puts it left, and none draws no bevel at all.
    void labelStyles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("shadowRight");
        QTest::addColumn<bool>("bevelled");
        QTest::newRow("raised") << int(TRLlabel::tsRaised) << true << true;
        QTest::newRow("recessed") << int(TRLlabel::tsRecessed) << false << true;
        QTest::newRow("none") << int(TRLlabel::tsNone) << false << false;
    }
    void labelStyles()
    {
        QFETCH(int, style);
        QFETCH(bool, shadowRight);
        QFETCH(bool, bevelled);
        TRLlabel label(QStringLiteral("I"));
        // Also checks that a label made without arguments starts recessed.
        QCOMPARE(TRLlabel().textStyle(), TRLlabel::tsRecessed);
        label.setTextStyle(TRLlabel::TTextStyle(style));
        label.setFont(sharpFont());
        label.setAlignment(Qt::AlignCenter);
        label.setAutoFillBackground(true);
        QPalette pal = label.palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::red);
        // Four distinct palette colours let each part of the drawing be found on its own by
        // colour.
        pal.setColor(QPalette::Dark, Qt::blue);   // the shadow
        pal.setColor(QPalette::Light, Qt::green); // the highlight
        label.setPalette(pal);
        label.resize(60, 40);
        // grab() renders the label into a pixmap without showing it on screen.
        const QImage image = label.grab().toImage();
        const auto text = columnsOf(image, Qt::red);
        const auto shadow = columnsOf(image, Qt::blue);
        const auto light = columnsOf(image, Qt::green);
        QVERIFY(text.first >= 0);
        if (!bevelled) {
            QCOMPARE(shadow.first, -1);
            QCOMPARE(light.first, -1);
            return;
        }
        // The shadow lies one pixel below right of the caption, the highlight one above left, or the
        // other way round.
        const auto right = shadowRight ? shadow : light;
        const auto left = shadowRight ? light : shadow;
        // For example, if the caption's rightmost red column is 33, the right-hand bevel colour
        // must end at column 34, and the other colour must begin one column left of the caption's
        // first.
        QCOMPARE(right.second, text.second + 1);
        QCOMPARE(left.first, text.first - 1);
    }

    void cellHoverOnlyWithADay()
    {
        TTxtPanel cell;
        // A default cell is 112 by 76 pixels, has no day (0), and uses yellow for hover and black
        // for the number.
        QCOMPARE(cell.size(), QSize(112, 76));
        QCOMPARE(cell.day(), 0);
        QCOMPARE(cell.enterColor(), QColor(Qt::yellow));
        QCOMPARE(cell.dayColor(), QColor(Qt::black));
        cell.setColor(Qt::white);
        // The local, scene and global positions are all (5, 5), a point inside the cell.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&cell, &enter);
        // With day 0, entering neither turns the hover on nor changes the colour shown.
        QVERIFY(!cell.check());
        QCOMPARE(cell.shownColor(), QColor(Qt::white));

        QCOMPARE(cell.cursor().shape(), Qt::ArrowCursor);
        cell.setDay(5);
        // Setting a non-zero day is what turns the cursor into a pointing hand.
        QCOMPARE(cell.cursor().shape(), Qt::PointingHandCursor);
        QCoreApplication::sendEvent(&cell, &enter);
        QVERIFY(cell.check());
        QCOMPARE(cell.shownColor(), QColor(Qt::yellow));
        // A colour given under the mouse shows once it leaves.
        cell.setColor(Qt::cyan);
        // While hovered, the cell keeps showing its enter colour; the new colour is only stored.
        QCOMPARE(cell.shownColor(), QColor(Qt::yellow));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&cell, &leave);
        QVERIFY(!cell.check());
        QCOMPARE(cell.shownColor(), QColor(Qt::cyan));
        // Losing the day under the mouse drops the hover.
        QCoreApplication::sendEvent(&cell, &enter);
        // The mouse is still over the cell when the day is cleared.
        cell.setDay(0);
        QVERIFY(!cell.check());
        QCOMPARE(cell.shownColor(), QColor(Qt::cyan));
    }

    void cellNumberIsEngraved()
    {
        TTxtPanel cell;
        // A smaller size than the default shows that numberRect() is used as a fixed rectangle,
        // whatever size the cell has.
        cell.resize(89, 56);
        QPalette pal = cell.palette();
        pal.setColor(QPalette::Dark, QColor(0, 0, 200));
        pal.setColor(QPalette::Light, QColor(0, 200, 0));
        cell.setPalette(pal);
        cell.setColor(Qt::white);
        cell.setDay(8);
        cell.setDayColor(Qt::red);
        const QImage image =
            cell.grab().toImage().copy(TTxtPanel::numberRect().adjusted(-1, -1, 6, 6)); // inside the bevel
        auto has = [&](const QColor &c) { return columnsOf(image, c).first >= 0; };
        QVERIFY(has(Qt::red));
        QVERIFY(has(QColor(0, 0, 200)));
        QVERIFY(has(QColor(0, 200, 0)));
        // Without a day nothing is written.
        cell.setDay(0);
        // Here the crop is exactly numberRect(), because only the red number needs to be absent.
        const QImage empty = cell.grab().toImage().copy(TTxtPanel::numberRect());
        QCOMPARE(columnsOf(empty, Qt::red).first, -1);
    }
};

QTEST_MAIN(TestDisplayWidgets)
#include "test_display_widgets.moc"
