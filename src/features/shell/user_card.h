#pragma once

#include <QAbstractButton>
#include <QPointer>

#include <QMenu>

namespace korvi::shell {

// The signed-in user at the foot of the sidebar: a round avatar with the initials
// ("–" for an empty name), the name on one line and the role text. A click opens a
// menu above the card with "Changer d'utilisateur" and "Se déconnecter".
class UserCard : public QAbstractButton
{
    Q_OBJECT

public:
    UserCard(const QString &name, bool isAdmin, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QString initials() const { return m_initials; }
    QString roleText() const { return m_role; }
    // The menu while it is open, else null.
    QMenu *menu() const { return m_menu; }

    QSize sizeHint() const override;

signals:
    void switchUserRequested();
    void signOutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openMenu();

    QString m_name;
    QString m_initials;
    QString m_role;
    QPointer<QMenu> m_menu;
};

} // namespace korvi::shell
