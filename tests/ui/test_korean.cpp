// Qt's own dialogs speak Korean: the message box buttons and the file dialog's texts come from Qt's
// Korean translations, and dates follow the Korean locale.
#include "catalogue/entry_catalogue.h"
#include "listings/entry_window.h"
#include "support/scripted_env.h"
#include "ui/date_edit.h"
#include "ui/korean.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Loads the Korean translations into the test application and checks Qt's buttons, the locale's
// dates, and the Korean words an entry window shows for stored codes.
class TestKorean : public QObject {
    Q_OBJECT
private slots:
    void qtDialogsSpeakKorean()
    {
        // Every check below relies on what install loads, so a failed install stops the test here.
        QVERIFY(korean::install(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                             QDialogButtonBox::Cancel);
        QStringList texts;
        // Only the mnemonic is stripped and the word itself is kept, so 예(&Y) becomes 예.
        for (auto which : {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
            // The mnemonic letter stands in brackets after the Korean word, "예(&Y)".
            texts << box.button(which)
                         ->text()
                         .remove(QLatin1Char('&'))
                         .remove(QRegularExpression(QStringLiteral("\\([A-Z]\\)")));
        // No Latin letter may remain in any of the four button texts.
        for (const QString &t : texts)
            QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(texts.first().startsWith(QStringLiteral("예")), qPrintable(texts.first()));
        QCOMPARE(QLocale().language(), QLocale::Korean);
        // December 9, 2026 is a Wednesday, so the long date must carry 수요일.
        QVERIFY(QLocale().toString(QDate(2026, 12, 9), QLocale::LongFormat).contains(QStringLiteral("수요일")));
    }

    // 통신하기 reads 예 / 아니요 and still stores YES / NO; date boxes ask for 년-월-일.
    void entryInputsSpeakKorean()
    {
        TestEnv env;
        env.newDataFolder();
        // c2 is stored as YES, and the window must show it as 예.
        execSql(QStringLiteral("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Add_city, Add_district, "
                               "Add_town, Bld_nme, Bld_degree, Gnd_png, Sales_amt, c2) values (4, '아파트', '매매', "
                               "'서울', '강남구', '역삼동', '한빛', '101', 33, 30000, 'YES')"));
        // The window is built straight from the catalogue entry, not through the window registry.
        EntryWindow w(*catalogue::entryWindow(QStringLiteral("TfmApt")));
        w.Mode = QStringLiteral("Edit");
        w.IdSeq = 4;
        // FormShow loads listing 4 into the inputs in Edit mode.
        w.FormShow();
        auto *c2 = w.findChild<QComboBox *>(QStringLiteral("c2"));
        QVERIFY(c2);
        QStringList items;
        for (int i = 0; i < c2->count(); ++i)
            items << c2->itemText(i);
        QCOMPARE(items, (QStringList{QStringLiteral("예"), QStringLiteral("아니요")}));
        QCOMPARE(c2->currentText(), QStringLiteral("예"));
        // Index 1 is 아니요, and saving must store NO rather than the shown word.
        c2->setCurrentIndex(1);
        w.SaveClick();
        QCOMPARE(sqlValue(QStringLiteral("select c2 from mamul_table where Id_seq = 4")), QStringLiteral("NO"));

        const QList<DateEdit *> dates = w.findChildren<DateEdit *>();
        QVERIFY(!dates.isEmpty());
        // No date box's placeholder may carry a Latin letter.
        for (const DateEdit *d : dates)
            QVERIFY2(!d->placeholderText().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(d->placeholderText()));
    }
};

QTEST_MAIN(TestKorean)
#include "test_korean.moc"
