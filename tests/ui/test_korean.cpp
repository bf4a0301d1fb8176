// Qt's own dialogs speak Korean: the message box buttons and the file dialog's texts come from Qt's
// Korean translations, and dates follow the Korean locale.
#include "ui/korean.h"

#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class TestKorean : public QObject {
    Q_OBJECT
private slots:
    void qtDialogsSpeakKorean()
    {
        QVERIFY(korean::install(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                             QDialogButtonBox::Cancel);
        QStringList texts;
        for (auto which : {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
            // The mnemonic letter stands in brackets after the Korean word, "예(&Y)".
            texts << box.button(which)
                         ->text()
                         .remove(QLatin1Char('&'))
                         .remove(QRegularExpression(QStringLiteral("\\([A-Z]\\)")));
        for (const QString &t : texts)
            QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.first().startsWith(QStringLiteral("예")), qPrintable(texts.first()));
        QCOMPARE(QLocale().language(), QLocale::Korean);
        QVERIFY(QLocale().toString(QDate(2026, 12, 9), QLocale::LongFormat).contains(QStringLiteral("수요일")));
    }
};

QTEST_MAIN(TestKorean)
#include "test_korean.moc"
