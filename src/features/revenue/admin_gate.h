#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace korvi::app {
class AuthController;
}

namespace korvi::revenue {

// The management screens of the revenue show the shop's margins: whatever route led
// there, anyone but an administrator sees only "Réservé à l'administrateur", centred.
// The gate follows the signed-in user and tells its screen when that user changes.
class AdminGate : public QWidget
{
    Q_OBJECT

public:
    // `refusalName` names the refusal's label, for the screen's tests.
    AdminGate(app::AuthController &auth, const QString &refusalName, QWidget *parent = nullptr);

    // What an administrator sees; the gate takes it.
    void setContent(QWidget *content);
    bool isAdmin() const;
    QLabel *refusal() const { return m_refusal; }

signals:
    // The signed-in user changed; the page shown already follows.
    void userChanged();

private:
    void follow();

    app::AuthController &m_auth;
    QStackedLayout *m_pages;
    QLabel *m_refusal;
};

} // namespace korvi::revenue
