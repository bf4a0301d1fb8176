/*
 * Builds the "환경" dialog from the office option catalogue, one form row per entry, and keeps each
 * entry's input widget in m_inputs under its key. Every time the dialog is shown, load fills the
 * inputs and records in m_loaded the string each input reads back. saveClick first checks that
 * every named folder exists, then stores only the entries whose string differs from m_loaded.
 * valueOf and showValue convert between widget state and that string form: numbers as decimals,
 * flags as "1"/"0", and text as it is.
 */
#include "app/options_window.h"

#include "catalogue/office_option_catalogue.h"
#include "data/db_error.h"
#include "data/office_options.h"
#include "ui/command_button.h"
#include "ui/key_navigation.h"
#include "ui/seams.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfmOptions::TfmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmOptions"));
    setWindowTitle(QStringLiteral("환경"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addLayout(form);
    outer->addStretch(1);
    // load and saveClick walk the same catalogue, so every key they look up has an input here.
    for (const OfficeOptionSpec &o : catalogue::officeOptions()) {
        QWidget *input = nullptr;
        switch (o.type) {
        case OfficeOptionSpec::Type::Number: {
            auto *box = new QSpinBox(this);
            box->setRange(o.min, o.max);
            input = box;
            break;
        }
        case OfficeOptionSpec::Type::Flag:
            input = new QCheckBox(this);
            break;
        case OfficeOptionSpec::Type::Text:
        case OfficeOptionSpec::Type::Folder:
            input = new QLineEdit(this);
            break;
        }
        // Naming the widget by its key lets it be found among the dialog's children.
        input->setObjectName(o.key);
        input->setToolTip(o.note);
        keys::installNavigation(input);
        auto *label = new QLabel(o.caption, this);
        label->setBuddy(input);
        auto *row = new QHBoxLayout;
        row->addWidget(input);
        if (o.type == OfficeOptionSpec::Type::Folder) {
            input->setMinimumWidth(260);
            auto *browse = new QPushButton(QStringLiteral("찾아보기"), this);
            browse->setObjectName(o.key + QStringLiteral("/browse"));
            browse->setAccessibleName(o.caption + QStringLiteral(" 찾아보기"));
            // The switch gave every Folder entry a QLineEdit, so this cast matches the widget.
            auto *line = static_cast<QLineEdit *>(input);
            connect(browse, &QPushButton::clicked, this, [line, caption = o.caption] {
                const QString chosen = seams::dialogs().chooseFolder(caption, line->text());
                // An empty result leaves the line unchanged; cleanPath tidies the chosen path,
                // e.g. "D:/a/../b/" becomes "D:/b".
                if (!chosen.isEmpty())
                    line->setText(QDir::cleanPath(chosen));
            });
            row->addWidget(browse);
        }
        if (!o.note.isEmpty()) {
            auto *note = new QLabel(o.note, this);
            note->setStyleSheet(QStringLiteral("color: #606060;"));
            row->addWidget(note, 1);
        }
        form->addRow(label, row);
        m_inputs.insert(o.key, input);
    }
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    auto *save = buttons::command(QStringLiteral("저 장(&S)"), QStringLiteral("SaveBtn"), this);
    auto *exit = buttons::command(QStringLiteral("종  료(&C)"), QStringLiteral("ExitBtn"), this);
    connect(save, &QPushButton::clicked, this, &TfmOptions::saveClick);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(save);
    bar->addWidget(exit);
    outer->addLayout(bar);
}

void TfmOptions::showEvent(QShowEvent *event)
{
    // Rereading on each show drops edits that were not saved; on a DbError the inputs keep what
    // they held.
    QDialog::showEvent(event);
    try {
        load();
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
    }
}

QString TfmOptions::valueOf(const QString &key) const
{
    QWidget *w = m_inputs.value(key);
    // For an unknown key w is null, every cast fails and the result is an empty string.
    if (auto *box = qobject_cast<QSpinBox *>(w))
        return QString::number(box->value());
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    return {};
}

void TfmOptions::showValue(const QString &key, const QString &value)
{
    QWidget *w = m_inputs.value(key);
    // Text that is not a number gives 0, and QSpinBox clamps it into the box's range.
    if (auto *box = qobject_cast<QSpinBox *>(w))
        box->setValue(value.toInt());
    else if (auto *check = qobject_cast<QCheckBox *>(w))
        check->setChecked(value == QLatin1String("1"));
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value);
}

void TfmOptions::load()
{
    // m_loaded keeps what the inputs show, not what is stored: a stored 500 in a box with maximum
    // 99 is recorded as "99", so saving does not rewrite it unless it is edited.
    m_loaded.clear();
    for (const OfficeOptionSpec &o : catalogue::officeOptions()) {
        QString value = o.type == OfficeOptionSpec::Type::Number ? QString::number(catalogue::optionNumber(o.key))
                        : o.type == OfficeOptionSpec::Type::Flag
                            ? (catalogue::optionFlag(o.key) ? QStringLiteral("1") : QStringLiteral("0"))
                            : catalogue::optionText(o.key);
        showValue(o.key, value);
        m_loaded.insert(o.key, valueOf(o.key));
    }
}

void TfmOptions::saveClick()
{
    // A folder named must be there (a network folder not mounted now would scatter the files).
    for (const OfficeOptionSpec &o : catalogue::officeOptions()) {
        // Only non-empty Folder values are checked; the first missing folder gets focus and
        // nothing is stored.
        const QString folder = valueOf(o.key).trimmed();
        if (o.type != OfficeOptionSpec::Type::Folder || folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        seams::dialogs().inform(QStringLiteral("[%1] 폴더가 없습니다 : %2\n폴더가 연결되어 있는지 확인하십시오.")
                                    .arg(o.caption, QDir::toNativeSeparators(folder)));
        m_inputs.value(o.key)->setFocus();
        return;
    }
    try {
        for (const OfficeOptionSpec &o : catalogue::officeOptions()) {
            const QString value = valueOf(o.key);
            if (value == m_loaded.value(o.key))
                continue;
            officeoptions::setValue(o.key, value);
            // Updating after each write means that if a later write throws, the next save skips
            // the entries already stored.
            m_loaded.insert(o.key, value);
        }
    } catch (const DbError &e) {
        seams::dialogs().inform(e.text());
        return;
    }
    // The dialog closes only after every changed value has been written.
    accept();
}

void registerOptionsWindow()
{
    windows::registerWindow(QStringLiteral("TfmOptions"), [](QWidget *parent) { return new TfmOptions(parent); });
}
