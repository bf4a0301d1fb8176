#include "app/server_address_window.h"

#include "ui/seams.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

ServerAddressWindow::ServerAddressWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfmServerAddress"));
    setWindowTitle(QStringLiteral("데이터베이스 서버"));
    auto *body = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("사무소의 PostgreSQL 서버와 이 자리가 쓸 사용자를 적어 주십시오.\n"
                                           "여러 자리가 같은 서버의 같은 데이터베이스를 쓰면 매물을 함께 봅니다."),
                            this);
    note->setWordWrap(true);
    body->addWidget(note);
    auto *form = new QFormLayout;
    auto add = [this, form](const QString &name, const QString &caption) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    m_host = add(QStringLiteral("Host"), QStringLiteral("서버(&S)"));
    m_port = add(QStringLiteral("Port"), QStringLiteral("포트(&P)"));
    m_database = add(QStringLiteral("DatabaseName"), QStringLiteral("데이터베이스(&D)"));
    m_user = add(QStringLiteral("User"), QStringLiteral("사용자(&U)"));
    m_password = add(QStringLiteral("Password"), QStringLiteral("비밀번호(&W)"));
    m_password->setEchoMode(QLineEdit::Password);
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_host->setText(QStringLiteral("localhost"));
    m_port->setText(QStringLiteral("5432"));
    body->addLayout(form);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("확 인"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("취 소"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    body->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ServerAddressWindow::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

QLineEdit *ServerAddressWindow::input(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

void ServerAddressWindow::setAddress(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid() || url.scheme() != QLatin1String("postgresql"))
        return;
    m_host->setText(url.host());
    m_port->setText(QString::number(url.port(5432)));
    m_database->setText(url.path().mid(1));
    m_user->setText(url.userName());
    m_password->setText(url.password());
}

QString ServerAddressWindow::address() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(m_host->text().trimmed());
    url.setPort(m_port->text().trimmed().isEmpty() ? 5432 : m_port->text().trimmed().toInt());
    url.setPath(QLatin1Char('/') + m_database->text().trimmed());
    url.setUserName(m_user->text().trimmed());
    if (!m_password->text().isEmpty()) // a server that trusts this desk needs none
        url.setPassword(m_password->text());
    return url.toString(QUrl::FullyEncoded);
}

void ServerAddressWindow::OkClick()
{
    for (const auto &[edit, caption] :
         {std::pair{m_host, QStringLiteral("서버")}, std::pair{m_database, QStringLiteral("데이터베이스")},
          std::pair{m_user, QStringLiteral("사용자")}}) {
        if (edit->text().trimmed().isEmpty()) {
            seams::dialogs().inform(QStringLiteral("[%1]을(를) 입력하십시오.").arg(caption));
            edit->setFocus();
            return;
        }
    }
    switch (m_confirm ? m_confirm(address()) : Outcome::Done) {
    case Outcome::Done:
        accept();
        break;
    case Outcome::GivenUp:
        reject();
        break;
    case Outcome::TryAgain:
        // What was typed stays, to be put right.
        m_host->setFocus();
        break;
    }
}
