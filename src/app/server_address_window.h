#pragma once
// "데이터베이스 서버": where the office's database server is and who this desk is on it (server,
// port, database, user, password), put together as the address the data path keeps
// (postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME).

#include <QDialog>
#include <functional>

class QLineEdit;

class ServerAddressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ServerAddressWindow(QWidget *parent = nullptr);

    // Fills the inputs from an address (the one in use, when it is a server's).
    void setAddress(const QString &address);
    // The address of the inputs; user and password are written so that any character stays theirs.
    QString address() const;

    QLineEdit *input(const QString &name) const;

    // What is done with the address on 확 인, while the window is still open: done (the window closes
    // as accepted), not done (it stays open with what was typed, for another try, after the step
    // said why), or given up by the user (it closes as cancelled).
    enum class Outcome { Done, TryAgain, GivenUp };
    void setConfirm(const std::function<Outcome(const QString &address)> &confirm) { m_confirm = confirm; }

    // 확 인: once server, database and user are given (it says which is missing), the address goes
    // to the confirming step, and the window closes only when that is done or given up.
    void OkClick();

private:
    QLineEdit *m_host, *m_port, *m_database, *m_user, *m_password;
    std::function<Outcome(const QString &)> m_confirm;
};
