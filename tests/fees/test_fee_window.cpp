// The fee window driven through the seams: opened from the entry windows on the listing they show,
// typed into, its VAT choice kept between runs, and its statement printed.
#include "catalogue/entry_catalogue.h"
#include "fees/fee_window.h"
#include "listings/entry_window.h"
#include "print/sheet_preview.h"
#include "print/sheet_renderer.h"
#include "support/scripted_env.h"
#include "support/sheet_checks.h"
#include "ui/amount_edit.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Returns the text of the line edit with that object name. A missing field gives "<no name>", so a
// wrong or removed name fails the comparison readably instead of dereferencing null.
QString field(QWidget *w, const char *name)
{
    auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(name));
    return e ? e->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// What a fee window shows, read while it is open.
struct Shown {
    // Every figure is kept as the displayed string, so comparisons also check the formatting:
    // commas, "원", "만원" and "억".
    QString title, kind, deal, amount, monthly, dealAmount, maxRate, cap, maxFee, fee, vat, total, message;
    bool monthlyEnabled = false;
};

// Reads every figure by object name. Unlike the lines read through field, the two combo boxes, the
// monthly line's enabled state and the message label are used without a null check, so they must
// exist in any window passed here.
Shown read(QWidget *w)
{
    Shown s;
    s.title = w->windowTitle();
    // For kind the combo's item data is read, not its caption; for deal the displayed text is
    // read.
    s.kind = w->findChild<QComboBox *>(QStringLiteral("Fee_kind"))->currentData().toString();
    s.deal = w->findChild<QComboBox *>(QStringLiteral("Fee_deal"))->currentText();
    s.amount = field(w, "Fee_amount");
    s.monthly = field(w, "Fee_monthly");
    s.monthlyEnabled = w->findChild<QLineEdit *>(QStringLiteral("Fee_monthly"))->isEnabled();
    s.dealAmount = field(w, "Fee_deal_amount");
    s.maxRate = field(w, "Fee_max_rate");
    s.cap = field(w, "Fee_cap");
    s.maxFee = field(w, "Fee_max_fee");
    s.fee = field(w, "Fee_fee");
    s.vat = field(w, "Fee_vat_amount");
    s.total = field(w, "Fee_total");
    s.message = w->findChild<QLabel *>(QStringLiteral("Fee_message"))->text();
    return s;
}

} // namespace

class TestFeeWindow : public QObject {
    Q_OBJECT
private slots:
    // Gives each test a fresh environment and data folder and the office name and phone that the
    // printed statement shows. It registers both the fee window and the listing windows, so entry
    // windows can open "TfmFee".
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->newDataFolder();
        env->dm->OfficeName = QStringLiteral("행복공인중개사");
        env->dm->OfficePhone = QStringLiteral("02-555-1234");
        registerFeeWindows();
        registerListingWindows();
    }
    void cleanup()
    {
        env.reset();
        // Leaves no fee window registered after a test. init registers it again, so a test that
        // removes it, like noButtonWithoutTheWindow, does not change the next one.
        windows::registerWindow(QStringLiteral("TfmFee"), nullptr);
    }

    // A saved lease listing opened in its window: "중개보수" brings the fee window up on it.
    void openedFromAStoredListing()
    {
        // Stores listing 7 as a 월세 apartment with deposit 1000 and rent 50 (in 만원). These are the
        // figures the fee window must pick up from the edit window.
        execSql("insert into mamul_table (Id_seq, Obj_kind, Obj_kubun1, Obj_kubun2, Add_city, Add_district, Add_town, "
                "Bld_nme, Bld_degree, Gnd_png, Warrenty_amt, Monthly_amt) values (7, '아파트', '임대', '월세', '서울', "
                "'강남구', '역삼동', '래미안', '105', 33, 1000, 50)");
        // The static_cast assumes the window registered as TfmAptLent is an EntryWindow.
        auto w = std::unique_ptr<QDialog>(windows::create(QStringLiteral("TfmAptLent"), nullptr));
        auto *entry = static_cast<EntryWindow *>(w.get());
        entry->Mode = QStringLiteral("Edit");
        entry->IdSeq = 7;
        // Edit mode with IdSeq 7 makes FormShow load the stored row into the inputs before the
        // button is pressed.
        entry->FormShow();
        auto *button = entry->findChild<QPushButton *>(QStringLiteral("FeeButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("중개보수"));
        Shown shown;
        // The handler receives the dialog while it is shown modally, so its figures are read
        // before the click returns.
        env->modal->handlers << [&](QDialog *d) { shown = read(d); };
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one modal dialog opened, and it was the fee window.
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmFee")});
        QCOMPARE(shown.title, QStringLiteral("중개보수 계산"));
        // An apartment (아파트) listing is counted as the 주택 kind.
        QCOMPARE(shown.kind, QStringLiteral("주택"));
        QCOMPARE(shown.deal, QStringLiteral("월세"));
        QCOMPARE(shown.amount, QStringLiteral("1000"));
        QCOMPARE(shown.monthly, QStringLiteral("50"));
        QVERIFY(shown.monthlyEnabled);
        // 1,000 + 50 × 100 = 6,000만 → 60,000,000 × 0.4 % = 240,000; VAT (on by default) 24,000.
        QCOMPARE(shown.dealAmount, QStringLiteral("6,000만원"));
        QCOMPARE(shown.maxRate, QStringLiteral("0.4%"));
        // The cap of 300,000 is shown even though the fee of 240,000 stays below it.
        QCOMPARE(shown.cap, QStringLiteral("300,000원"));
        QCOMPARE(shown.maxFee, QStringLiteral("240,000원"));
        QCOMPARE(shown.fee, QStringLiteral("240,000원"));
        QCOMPARE(shown.vat, QStringLiteral("24,000원"));
        QCOMPARE(shown.total, QStringLiteral("264,000원"));
        QVERIFY2(shown.message.contains(QStringLiteral("보증금 1,000만원 + 월세 50만원 × 100")),
                 qPrintable(shown.message));
        // Opening the window on a valid listing raises no message box.
        QVERIFY(env->dialogs->messages.isEmpty());
    }

    // What the window takes from each kind of entry window, typed in but not saved.
    void prefilledFromTheShownListing_data()
    {
        // Each row names an entry window, the inputs typed into it, and what the fee window must
        // show. Nothing is saved, so the values come from the window's controls, not from the
        // table.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("values"); // column, text, column, text ...
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("deal");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("maxFee");
        // 950,000,000 × 0.5 % = 4,750,000.
        QTest::newRow("apartment sale") << "TfmApt" << QStringList{"Sales_amt", "95000", "Monthly_amt", "70"} << "주택"
                                        << "매매·교환"
                                        << "95000"
                                        << ""
                                        << "4,750,000원";
        // A lease without rent is a 전세: 50,000,000 × 0.4 % = 200,000.
        QTest::newRow("officetel jeonse") << "TfmOFTLent" << QStringList{"Warrenty_amt", "5000"} << "오피스텔"
                                          << "전세"
                                          << "5000"
                                          << ""
                                          << "200,000원";
        // 3,000 + 150 × 100 = 1억 8,000만 → 0.9 % = 1,620,000.
        QTest::newRow("shop monthly") << "TfmSAGLent" << QStringList{"Warrenty_amt", "3000", "Monthly_amt", "150"}
                                      << "기타"
                                      << "월세"
                                      << "3000"
                                      << "150"
                                      << "1,620,000원";
        // 200,000,000 × 0.9 % = 1,800,000.
        QTest::newRow("land sale") << "TfmTOJ" << QStringList{"Sales_amt", "20000"} << "기타"
                                   << "매매·교환"
                                   << "20000"
                                   << ""
                                   << "1,800,000원";
        // 300,000,000 × 0.4 % = 1,200,000.
        QTest::newRow("row house chosen in the villa window")
            << "TfmBIL" << QStringList{"Obj_kind", "연립", "Sales_amt", "30000"} << "주택"
            << "매매·교환"
            << "30000"
            << ""
            << "1,200,000원";
        // 4,000 + 9 × 100 = 4,900만 → × 70: 4,630만 → 231,500 → the cap of 200,000.
        QTest::newRow("two-room in the other-kinds window")
            << "TfmOTHLent" << QStringList{"Obj_kind", "투룸", "Warrenty_amt", "4000", "Monthly_amt", "9"} << "주택"
            << "월세"
            << "4000"
            << "9"
            << "200,000원";
        // A 가든 chosen in the other-kinds window counts as 기타: 100,000,000 × 0.9 % = 900,000.
        QTest::newRow("garden in the other-kinds window")
            << "TfmOTH" << QStringList{"Obj_kind", "가든", "Sales_amt", "10000"} << "기타"
            << "매매·교환"
            << "10000"
            << ""
            << "900,000원";
        // The kind change window: its kind and deal are inputs of their own.
        QTest::newRow("kind change window")
            << "TfmALL"
            << QStringList{"Obj_kind", "오피스텔", "Obj_kubun1", "임대", "Warrenty_amt", "2000", "Monthly_amt", "80"}
            << "오피스텔"
            << "월세"
            << "2000"
            << "80"
            << "400,000원";
    }
    void prefilledFromTheShownListing()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, values);
        QFETCH(QString, kind);
        QFETCH(QString, deal);
        QFETCH(QString, amount);
        QFETCH(QString, monthly);
        QFETCH(QString, maxFee);
        // Append mode with nothing saved, so any prefill must come from the typed controls.
        auto w = std::unique_ptr<QDialog>(windows::create(window, nullptr));
        QVERIFY(w);
        auto *entry = static_cast<EntryWindow *>(w.get());
        entry->Mode = QStringLiteral("Append");
        entry->FormShow();
        // The values are walked two at a time as column and text. Each named column must have a
        // control in that window, otherwise the row fails naming the column.
        for (int i = 0; i + 1 < values.size(); i += 2) {
            QVERIFY2(entry->control(values.at(i)), qPrintable(values.at(i)));
            entry->setTextOf(values.at(i), values.at(i + 1));
        }
        Shown shown;
        env->modal->handlers << [&](QDialog *d) { shown = read(d); };
        QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("FeeButton")), Qt::LeftButton);
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TfmFee")});
        // Kind and deal are mapped from the window's own kind and sale or lease, for example a
        // sale window shows "매매·교환". A sale leaves the monthly line empty even when a rent was
        // typed, as the apartment row shows.
        QCOMPARE(shown.kind, kind);
        QCOMPARE(shown.deal, deal);
        QCOMPARE(shown.amount, amount);
        QCOMPARE(shown.monthly, monthly);
        QCOMPARE(shown.maxFee, maxFee);
    }

    // Without the fee window in the program the entry windows offer no button that does nothing.
    void noButtonWithoutTheWindow()
    {
        // Removing the registration before the window is created means the entry window is built
        // without a fee button.
        windows::registerWindow(QStringLiteral("TfmFee"), nullptr);
        auto w = std::unique_ptr<QDialog>(windows::create(QStringLiteral("TfmApt"), nullptr));
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("FeeButton")));
    }

    // Built directly, not opened from a listing, so every input starts empty and the figures
    // follow only what is typed.
    void typingWorksTheFeeOut()
    {
        FeeWindow w;
        w.show();
        auto *kind = w.findChild<QComboBox *>(QStringLiteral("Fee_kind"));
        auto *deal = w.findChild<QComboBox *>(QStringLiteral("Fee_deal"));
        auto *amount = w.findChild<QLineEdit *>(QStringLiteral("Fee_amount"));
        auto *rate = w.findChild<QLineEdit *>(QStringLiteral("Fee_rate"));
        // Every input is announced by its caption.
        for (QLabel *label : w.findChildren<QLabel *>())
            if (label->buddy())
                QVERIFY(!label->text().isEmpty());
        // Each of these five inputs must be the buddy of some label, so every one is announced by
        // a caption.
        for (const char *name : {"Fee_kind", "Fee_deal", "Fee_amount", "Fee_monthly", "Fee_rate"}) {
            bool captioned = false;
            for (QLabel *label : w.findChildren<QLabel *>())
                captioned |= label->buddy() && label->buddy()->objectName() == QLatin1String(name);
            QVERIFY2(captioned, name);
        }
        // The kind is chosen by its item data. Deal index 0 is the sale deal, as the figures below
        // show, and the monthly line is disabled for it.
        kind->setCurrentIndex(kind->findData(QStringLiteral("주택")));
        deal->setCurrentIndex(0);
        QVERIFY(!w.findChild<QLineEdit *>(QStringLiteral("Fee_monthly"))->isEnabled());
        // keyClicks types one character at a time, and the figures follow the text with no button
        // pressed.
        QTest::keyClicks(amount, "52000");
        // 520,000,000 × 0.4 % = 2,080,000; VAT 208,000.
        Shown s = read(&w);
        // 52000 만원 is shown split into 억 and 만: 5억 2,000만원.
        QCOMPARE(s.dealAmount, QStringLiteral("5억 2,000만원"));
        QCOMPARE(s.cap, QStringLiteral("없음"));
        QCOMPARE(s.maxFee, QStringLiteral("2,080,000원"));
        QCOMPARE(s.total, QStringLiteral("2,288,000원"));
        // An agreed rate: 520,000,000 × 0.35 % = 1,820,000.
        QTest::keyClicks(rate, "0.35");
        s = read(&w);
        QCOMPARE(s.maxFee, QStringLiteral("2,080,000원"));
        QVERIFY2(s.fee.endsWith(QStringLiteral("1,820,000원")), qPrintable(s.fee));
        QCOMPARE(s.vat, QStringLiteral("182,000원"));
        QCOMPARE(s.total, QStringLiteral("2,002,000원"));
        // Above the maximum: said at once, no figures, and printing says why it cannot.
        rate->setText(QStringLiteral("0.5"));
        s = read(&w);
        QCOMPARE(s.message, QStringLiteral("협의요율은 상한요율 0.4%를 넘을 수 없습니다."));
        // While the rate is over the maximum, no total is shown.
        QCOMPARE(s.total, QString());
        // Print repeats the same message in a message box and opens no preview.
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("PrintButton")), Qt::LeftButton);
        QCOMPARE(env->dialogs->messages, QStringList{QStringLiteral("협의요율은 상한요율 0.4%를 넘을 수 없습니다.")});
        QVERIFY(env->modal->opened.isEmpty());
        // The rate is cleared first so the amount message is the one shown, not the rate message.
        rate->clear();
        amount->setText(QStringLiteral("5.5"));
        // The amount field is named 매매가 in brackets.
        QCOMPARE(read(&w).message, QStringLiteral("[매매가]은(는) 소수점 없는 숫자(만원 단위)로 입력하셔야 합니다."));
    }

    // Whether the office charges VAT is remembered beside the alias file, on from the start.
    void vatChoiceIsKept()
    {
        // In a fresh environment no settings file exists yet, and its folder is config/domora
        // under the test's own folder.
        QVERIFY(!QFileInfo::exists(FeeWindow::settingsFile()));
        QCOMPARE(QFileInfo(FeeWindow::settingsFile()).absolutePath(), env->path(QStringLiteral("config/domora")));
        {
            FeeWindow w;
            auto *vat = w.findChild<QCheckBox *>(QStringLiteral("Fee_vat"));
            QVERIFY(vat->isChecked());
            // With the default kind and deal, 30000 만원 gives 300,000,000 × 0.4 % = 1,200,000, and
            // a VAT of 10 % gives 120,000.
            w.findChild<QLineEdit *>(QStringLiteral("Fee_amount"))->setText(QStringLiteral("30000"));
            QCOMPARE(read(&w).vat, QStringLiteral("120,000원"));
            vat->setChecked(false);
            // Unchecked, VAT reads "청구하지 않음" and the total equals the fee alone.
            QCOMPARE(read(&w).vat, QStringLiteral("청구하지 않음"));
            QCOMPARE(read(&w).total, QStringLiteral("1,200,000원"));
        }
        QVERIFY(QFileInfo::exists(FeeWindow::settingsFile()));
        // A new window reads the stored choice and starts unchecked.
        FeeWindow again;
        QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("Fee_vat"))->isChecked());
    }

    // "인쇄" shows the statement's preview; its pages carry the figures, and its PDF reads the same.
    void printsTheStatement()
    {
        // The window is never shown. Its figures come from the Listing property, not from typing.
        FeeWindow w;
        QVariantMap listing{
            {"Obj_kind", "아파트"}, {"Obj_kubun1", "임대"}, {"Warrenty_amt", "500"}, {"Monthly_amt", "40"}};
        // The listing is a map from column name to stored text: an apartment lease with deposit
        // 500 and rent 40.
        w.setProperty("Listing", listing);
        sheet::Document doc;
        // Only a SheetPreview is inspected; its document is copied out while the preview is open.
        env->modal->handlers << [&](QDialog *d) {
            if (auto *preview = qobject_cast<sheet::SheetPreview *>(d))
                doc = preview->document();
        };
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("PrintButton")), Qt::LeftButton);
        // The only modal dialog opened is the statement preview.
        QCOMPARE(env->modal->opened, QStringList{QStringLiteral("TFeePrtScr")});
        QCOMPARE(doc.pages.size(), 1);
        // 500 + 40 × 100 = 4,500만 → × 70: 3,300만 → 33,000,000 × 0.5 % = 165,000; VAT 16,500.
        auto value = [&](const char *f) {
            const sheet::Item *item = doc.firstOf(QString::fromLatin1(f));
            return item ? item->text : QStringLiteral("<none>");
        };
        QCOMPARE(value("title"), QStringLiteral("중개보수 계산서"));
        QCOMPARE(value("date"), QStringLiteral("작성일 : 2026-12-09"));
        QCOMPARE(value("kind"), QStringLiteral("주택"));
        QCOMPARE(value("deal"), QStringLiteral("월세"));
        QCOMPARE(value("amount"), QStringLiteral("500만원"));
        QCOMPARE(value("monthly"), QStringLiteral("40만원"));
        // The deal amount is given both in 만원 and in 원. The working line shows the × 70 that
        // applies to this smaller deal.
        QCOMPARE(value("dealAmount"), QStringLiteral("3,300만원 (33,000,000원)"));
        QCOMPARE(value("working"), QStringLiteral("= 보증금 500만원 + 월세 40만원 × 70"));
        QCOMPARE(value("maxRate"), QStringLiteral("0.5%"));
        QCOMPARE(value("cap"), QStringLiteral("200,000원"));
        QCOMPARE(value("maxFee"), QStringLiteral("165,000원"));
        QCOMPARE(value("fee"), QStringLiteral("165,000원"));
        // The VAT line carries its rate.
        QCOMPARE(value("vat"), QStringLiteral("16,500원 (10%)"));
        QCOMPARE(value("total"), QStringLiteral("181,500원"));
        QVERIFY(value("notes").contains(QStringLiteral("2021-10-19 시행")));
        QVERIFY(value("office").contains(QStringLiteral("행복공인중개사")));

        // The PDF is written into the test's folder. pdfText extracts its text, and a few key
        // values must appear in it.
        const QString pdf = env->path(QStringLiteral("fee.pdf"));
        QString error;
        QVERIFY2(sheet::writePdf(doc, pdf, &error), qPrintable(error));
        const QString text = pdfText(pdf);
        for (const char *expected : {"중개보수 계산서", "181,500원", "0.5%", "행복공인중개사", "3,300만원"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestFeeWindow)
#include "test_fee_window.moc"
