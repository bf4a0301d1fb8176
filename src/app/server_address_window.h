#pragma once
// "데이터베이스 서버": where the office's database server is and who this desk is on it (server,
// port, database, user, password), put together as the address the data path keeps
// (postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME).

#include <QDialog>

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

    // 확 인: closes as accepted once server, database and user are given; says what is missing.
    void OkClick();

private:
    QLineEdit *m_host, *m_port, *m_database, *m_user, *m_password;
};
