/*
 * A dialog that takes the deal inputs, shows the fee worked out from them as they change, and
 * prints a statement. The constructor builds the widgets, restores the VAT choice from
 * settings.ini and wires each input to recalculate. recalculate reads the widgets through input(),
 * gets a FeeResult from result(), and fills the read-only fields or shows an error message.
 * setListing fills the inputs from a listing row, and PrintClick takes the same input and result
 * path before previewing feesheet::build's sheet.
 */
#include "fees/fee_window.h"

#include "data/alias_registry.h"
#include "data/data_module.h"
#include "fees/fee_sheet.h"
#include "print/sheet_preview.h"
#include "ui/amount_edit.h"
#include "ui/key_navigation.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

using fees::Deal;

// Key in settings.ini for the VAT checkbox; it is read in the constructor and written on each
// toggle.
static const QString kVatKey = QStringLiteral("fees/vat");

FeeWindow::FeeWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmFee"));
    setWindowTitle(QStringLiteral("중개보수 계산"));
    buildLayout();

    // Whether the office charges VAT is its own lasting choice, kept between runs.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // Defaults to charging VAT. It is set before toggled is connected, so restoring the value
    // neither writes it back nor recalculates.
    m_vat->setChecked(settings.value(kVatKey, true).toBool());

    connect(m_kind, &QComboBox::currentIndexChanged, this, &FeeWindow::recalculate);
    connect(m_deal, &QComboBox::currentIndexChanged, this, &FeeWindow::dealChanged);
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_amount), static_cast<QLineEdit *>(m_monthly), m_rate})
        connect(e, &QLineEdit::textChanged, this, &FeeWindow::recalculate);
    connect(m_vat, &QCheckBox::toggled, this, [this](bool on) {
        // The directory is created first so the write has somewhere to go when it does not exist
        // yet; sync writes at once.
        QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(kVatKey, on);
        settings.sync();
        recalculate();
    });
    connect(m_print, &QPushButton::clicked, this, &FeeWindow::PrintClick);
    // Sets the amount label and the rent field state for the first deal, and runs the first
    // calculation.
    dealChanged();
}

QString FeeWindow::settingsFile()
{
    return QFileInfo(aliases::configFile()).dir().filePath(QStringLiteral("settings.ini"));
}

void FeeWindow::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    // The buddy lets the label's mnemonic move focus to its field.
    auto caption = [](const QString &text, QWidget *buddy, QWidget *parent) {
        auto *label = new QLabel(text, parent);
        label->setBuddy(buddy);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        label->setMinimumWidth(90);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };

    // What the deal is.
    auto *inputs = new QGroupBox(QStringLiteral("계산 조건"), this);
    auto *in = new QGridLayout(inputs);
    in->setHorizontalSpacing(6);
    in->setVerticalSpacing(4);
    m_kind = new QComboBox(inputs);
    m_kind->setObjectName(QStringLiteral("Fee_kind"));
    // Each item shows the kind's caption and carries its key, which input() reads back with
    // currentData.
    for (const fees::FeeKind &k : fees::rates().kinds)
        m_kind->addItem(k.caption, k.key);
    m_deal = new QComboBox(inputs);
    m_deal->setObjectName(QStringLiteral("Fee_deal"));
    // The deal is stored as the enum's int, so input(), dealChanged and setListing convert it back
    // with Deal(...) or findData.
    for (Deal d : {Deal::Sale, Deal::Jeonse, Deal::Monthly})
        m_deal->addItem(fees::dealCaption(d), int(d));
    m_amount = new AmountEdit(inputs);
    m_amount->setObjectName(QStringLiteral("Fee_amount"));
    m_amount->setUnits(AmountEdit::Units::Amount);
    m_monthly = new AmountEdit(inputs);
    m_monthly->setObjectName(QStringLiteral("Fee_monthly"));
    m_monthly->setUnits(AmountEdit::Units::Amount);
    m_rate = new QLineEdit(inputs);
    m_rate->setObjectName(QStringLiteral("Fee_rate"));
    m_rate->setPlaceholderText(QStringLiteral("상한요율"));
    keys::installNumericFilter(m_rate);
    m_vat = new QCheckBox(QStringLiteral("부가가치세 별도 청구 (일반과세 사무소)"), inputs);
    m_vat->setObjectName(QStringLiteral("Fee_vat"));
    for (QWidget *w : {static_cast<QWidget *>(m_kind), static_cast<QWidget *>(m_deal), static_cast<QWidget *>(m_amount),
                       static_cast<QWidget *>(m_monthly), static_cast<QWidget *>(m_rate)})
        keys::installNavigation(w);

    m_amountLabel = caption(QString(), m_amount, inputs);
    m_monthlyLabel = caption(QStringLiteral("월    세"), m_monthly, inputs);
    in->addWidget(caption(QStringLiteral("물건 구분"), m_kind, inputs), 0, 0);
    in->addWidget(m_kind, 0, 1, 1, 2);
    in->addWidget(caption(QStringLiteral("거래 구분"), m_deal, inputs), 1, 0);
    in->addWidget(m_deal, 1, 1, 1, 2);
    in->addWidget(m_amountLabel, 2, 0);
    in->addWidget(m_amount, 2, 1);
    in->addWidget(new QLabel(QStringLiteral("만원"), inputs), 2, 2);
    in->addWidget(m_monthlyLabel, 3, 0);
    in->addWidget(m_monthly, 3, 1);
    in->addWidget(new QLabel(QStringLiteral("만원"), inputs), 3, 2);
    in->addWidget(caption(QStringLiteral("협의요율"), m_rate, inputs), 4, 0);
    in->addWidget(m_rate, 4, 1);
    in->addWidget(new QLabel(QStringLiteral("% (상한요율보다 낮게 정한 경우)"), inputs), 4, 2);
    in->addWidget(m_vat, 5, 0, 1, 3);
    in->setColumnStretch(1, 1);
    outer->addWidget(inputs);

    // What the fee comes to.
    auto *results = new QGroupBox(QStringLiteral("계산 결과"), this);
    auto *out = new QGridLayout(results);
    out->setHorizontalSpacing(6);
    out->setVerticalSpacing(4);
    int row = 0;
    // row is captured by reference, so each call adds its labelled field one row lower: seven
    // rows, with the message below them.
    auto result = [&](const QString &text, const QString &name) {
        auto *e = new QLineEdit(results);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::TabFocus);
        out->addWidget(caption(text, e, results), row, 0);
        out->addWidget(e, row, 1);
        ++row;
        return e;
    };
    m_dealAmount = result(QStringLiteral("거래금액"), QStringLiteral("Fee_deal_amount"));
    m_maxRate = result(QStringLiteral("상한요율"), QStringLiteral("Fee_max_rate"));
    m_cap = result(QStringLiteral("한도액"), QStringLiteral("Fee_cap"));
    m_maxFee = result(QStringLiteral("중개보수 상한"), QStringLiteral("Fee_max_fee"));
    m_fee = result(QStringLiteral("중개보수"), QStringLiteral("Fee_fee"));
    m_vatAmount = result(QStringLiteral("부가가치세"), QStringLiteral("Fee_vat_amount"));
    m_total = result(QStringLiteral("합    계"), QStringLiteral("Fee_total"));
    QFont strong = m_total->font();
    strong.setBold(true);
    m_total->setFont(strong);
    m_message = new QLabel(results);
    m_message->setObjectName(QStringLiteral("Fee_message"));
    m_message->setWordWrap(true);
    m_message->setMinimumHeight(48);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    out->addWidget(m_message, row, 0, 1, 2);
    out->setColumnStretch(1, 1);
    outer->addWidget(results);

    auto *effective = new QLabel(QStringLiteral("%1 시행 중개보수 요율 기준")
                                     .arg(fees::rates().effective.toString(QStringLiteral("yyyy-MM-dd"))),
                                 this);
    effective->setObjectName(QStringLiteral("Fee_effective"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(effective);
    buttons->addStretch(1);
    m_print = new QPushButton(QStringLiteral("인쇄"), this);
    m_print->setObjectName(QStringLiteral("PrintButton"));
    // With autoDefault off, neither button becomes the dialog's default, so Enter in an input does
    // not click it.
    m_print->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {m_print, close}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    setMinimumWidth(480);
}

void FeeWindow::setListing(const QVariantMap &listing)
{
    m_listing = listing;
    auto text = [&](const char *column) { return listing.value(QString::fromLatin1(column)).toString().trimmed(); };
    // When the combo has no item with the mapped kind key, the current kind is left as it is.
    const int kind = m_kind->findData(fees::rates().kindOfListing(text("Obj_kind")));
    if (kind >= 0)
        m_kind->setCurrentIndex(kind);
    // A lease with a positive Monthly_amt is 월세, another lease is 전세, and anything else is a sale.
    // For example, 임대 with Monthly_amt "50" selects 월세, takes the deposit from Warrenty_amt and
    // puts 50 in the rent field. Text that is not a number counts as 0.
    const bool lease = text("Obj_kubun1") == u"임대";
    const bool rent = lease && text("Monthly_amt").toDouble() > 0;
    m_deal->setCurrentIndex(m_deal->findData(int(rent ? Deal::Monthly : lease ? Deal::Jeonse : Deal::Sale)));
    m_amount->setValueText(text(lease ? "Warrenty_amt" : "Sales_amt"));
    m_monthly->setValueText(rent ? text("Monthly_amt") : QString());
    // The changes above may already fire recalculate through their signals. Clearing drops a rate
    // typed for an earlier listing, and the explicit call covers the case where nothing changed.
    m_rate->clear();
    recalculate();
}

void FeeWindow::dealChanged()
{
    const Deal deal = Deal(m_deal->currentData().toInt());
    m_amountLabel->setText(fees::amountCaption(deal));
    // The rent field and its label are enabled only for 월세, and the amount label follows the deal.
    m_monthly->setEnabled(deal == Deal::Monthly);
    m_monthlyLabel->setEnabled(deal == Deal::Monthly);
    recalculate();
}

fees::FeeInput FeeWindow::input(QString *error) const
{
    fees::FeeInput in;
    in.kind = m_kind->currentData().toString();
    in.deal = Deal(m_deal->currentData().toInt());
    in.vat = m_vat->isChecked();
    QString wrong;
    // A bad value counts as 0, and only the first bad field's message is kept, so the user sees
    // one complaint at a time.
    auto amount = [&](AmountEdit *edit, const QString &caption) -> qint64 {
        const std::optional<qint64> v = fees::parseAmount(edit->valueText());
        if (!v && wrong.isEmpty())
            wrong = QStringLiteral("[%1]은(는) 소수점 없는 숫자(만원 단위)로 입력하셔야 합니다.").arg(caption);
        return v.value_or(0);
    };
    in.amount = amount(m_amount, fees::amountCaption(in.deal));
    // The rent is read only for 월세, so a value left in the disabled field does not reach the
    // calculation.
    if (in.deal == Deal::Monthly)
        in.monthly = amount(m_monthly, QStringLiteral("월세"));
    // A blank agreed rate means none; otherwise it must parse as a percentage with at most three
    // decimals.
    if (!m_rate->text().trimmed().isEmpty()) {
        in.agreedRate = fees::parseRate(m_rate->text());
        if (!in.agreedRate && wrong.isEmpty())
            wrong = QStringLiteral("[협의요율]은(는) 소수점 아래 셋째 자리까지의 숫자(%)로 입력하셔야 합니다.");
    }
    if (error)
        *error = wrong;
    return in;
}

fees::FeeResult FeeWindow::result() const
{
    QString error;
    const fees::FeeInput in = input(&error);
    // A rate table that failed to load is reported before any input error, with the same wording
    // as the --fee command.
    if (!fees::loadError().isEmpty()) {
        fees::FeeResult r;
        r.error = QStringLiteral("중개보수 요율표를 읽을 수 없습니다 : ") + fees::loadError();
        return r;
    }
    if (!error.isEmpty()) {
        fees::FeeResult r;
        r.error = error;
        return r;
    }
    return fees::calculate(in);
}

void FeeWindow::recalculate()
{
    QString error;
    // The input is read here as well because the display needs its deal and VAT choice.
    const fees::FeeInput in = input(&error);
    const fees::FeeResult r = result();
    const QList<QLineEdit *> fields = {m_dealAmount, m_maxRate, m_cap, m_maxFee, m_fee, m_vatAmount, m_total};
    if (!r.ok()) {
        for (QLineEdit *e : fields)
            e->clear();
        // A window not filled in yet only says what to type; a wrong value is marked.
        const bool untouched = m_amount->text().trimmed().isEmpty() && m_monthly->text().trimmed().isEmpty();
        m_message->setStyleSheet(untouched ? QString() : QStringLiteral("color: #b00000;"));
        m_message->setText(r.error);
        return;
    }
    m_dealAmount->setText(fees::manwonText(r.dealAmount));
    m_maxRate->setText(fees::rateText(r.maxRate));
    m_cap->setText(r.capWon ? fees::wonText(*r.capWon) : QStringLiteral("없음"));
    m_maxFee->setText(fees::wonText(r.maxFeeWon));
    // A fee at an agreed rate is prefixed with that rate so it is not taken for the maximum fee.
    m_fee->setText(r.agreedRate
                       ? QStringLiteral("(협의요율 %1) ").arg(fees::rateText(*r.agreedRate)) + fees::wonText(r.feeWon)
                       : fees::wonText(r.feeWon));
    m_vatAmount->setText(in.vat ? fees::wonText(r.vatWon) : QStringLiteral("청구하지 않음"));
    m_total->setText(fees::wonText(r.totalWon));
    // The message area shows the 월세 working and the kind's note, one per line, in the normal
    // colour. It is empty when neither applies.
    QStringList notes;
    if (in.deal == Deal::Monthly)
        notes << QStringLiteral("거래금액 = ") + fees::dealAmountWorking(in, r);
    if (r.kind && !r.kind->note.isEmpty())
        notes << r.kind->note;
    m_message->setStyleSheet(QString());
    m_message->setText(notes.join(QLatin1Char('\n')));
}

void FeeWindow::PrintClick()
{
    // Printing refuses an invalid input with the same message the window shows.
    const fees::FeeResult r = result();
    if (!r.ok()) {
        seams::dialogs().inform(r.error);
        return;
    }
    feesheet::Statement s;
    // The errors are not collected here, since result() above has already accepted the inputs.
    s.input = input(nullptr);
    s.result = r;
    s.date = seams::clock().today();
    // Without a data module, the name and phone stay empty and the sheet leaves out the office
    // line. An empty office phone falls back to the main phone.
    if (Tdm *dm = dataModule()) {
        s.officeName = dm->OfficeName;
        s.officePhone = dm->OfficePhone.isEmpty() ? dm->OfficeMainPhone : dm->OfficePhone;
    }
    sheet::showPreview(feesheet::build(s), this);
}

void registerFeeWindows()
{
    // Registered under the same name as the dialog's object name; the factory makes a new window
    // on each call.
    windows::registerWindow(QStringLiteral("TfmFee"),
                            [](QWidget *parent) -> QDialog * { return new FeeWindow(parent); });
}
