#pragma once

#include "data/local/tables/users_table.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace korvi::users {

// One user of the users screen: a round avatar (a shield for an administrator, a person
// otherwise), the name and the role, and the button of the user's menu.
class UserRow : public QWidget
{
    Q_OBJECT

public:
    explicit UserRow(const data::User &user, QWidget *parent = nullptr);

    const data::User &user() const { return m_user; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *roleLabel() const { return m_role; }
    QToolButton *menuButton() const { return m_menu; }

signals:
    void menuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    data::User m_user;
    QLabel *m_name;
    QLabel *m_role;
    QToolButton *m_menu;
};

} // namespace korvi::users
