// Whatever is typed or pasted into an input of the program loses the control characters no stored
// text may hold (a NUL would end a search statement early); a memo keeps its tabs and line breaks.
// The guard is the application's own, so every window has it without asking.
#include "ui/control_characters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class TestControlCharacters : public QObject {
    Q_OBJECT
private slots:
    void linesDropThem_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("NUL") << QStringLiteral("역삼") + QChar(0) + QStringLiteral("동") << QStringLiteral("역삼동");
        QTest::newRow("escape sequence") << QStringLiteral("\x1b[31m빨강") << QStringLiteral("[31m빨강");
        QTest::newRow("tab and line break") << QStringLiteral("한\t빛\r\n2차") << QStringLiteral("한빛2차");
        QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) + QStringLiteral("b") << QStringLiteral("ab");
        QTest::newRow("nothing to drop") << QStringLiteral("50%_\\") << QStringLiteral("50%_\\");
    }
    void linesDropThem()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QLineEdit line;
        QComboBox combo;
        combo.setEditable(true);
        line.show();
        combo.show();
        line.setText(QStringLiteral("[]"));
        line.setCursorPosition(1);
        line.insert(pasted); // as a paste does
        QCOMPARE(line.text(), QStringLiteral("[") + kept + QStringLiteral("]"));
        QCOMPARE(line.cursorPosition(), 1 + kept.size());
        combo.lineEdit()->insert(pasted);
        QCOMPARE(combo.currentText(), kept);
        QCOMPARE(controlchars::dropped(pasted, false), kept);
    }

    void memosKeepTabsAndLineBreaks()
    {
        QPlainTextEdit memo;
        memo.show();
        memo.insertPlainText(QStringLiteral("남향\t역세권") + QChar(0) + QStringLiteral("\n학군\x07 좋음\n끝"));
        QCOMPARE(memo.toPlainText(), QStringLiteral("남향\t역세권\n학군 좋음\n끝"));
    }
};

QTEST_MAIN(TestControlCharacters)
#include "test_control_characters.moc"
