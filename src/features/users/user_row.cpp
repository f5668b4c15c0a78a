/*
 * Builds one row of the users list: an avatar badge, a two-line column of name and role, and a
 * menu button, laid out and painted by the shared card-row helpers. Both the role text and the
 * avatar drawing come from drawnAsAdmin, so any role other than exactly "admin" shows as a
 * cashier.
 */
#include "features/users/user_row.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/list_row_parts.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::users {

namespace {

// The comparison is case-sensitive, so "Admin" counts as not an administrator.
bool drawnAsAdmin(const data::User &user)
{
    return user.role == QLatin1String("admin");
}

} // namespace

UserRow::UserRow(const data::User &user, QWidget *parent)
    : QWidget(parent)
    , m_user(user)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The object name carries the user's id, for example "user-row-7".
    setObjectName(QStringLiteral("user-row-") + user.id);
    setMinimumHeight(68);

    QWidget *avatar = ui::roundIconBadge(QStringLiteral("user-avatar"), ui::colors::lightViolet,
                                         drawnAsAdmin(user) ? ui::icons::shield : ui::icons::person,
                                         ui::colors::brandViolet);

    m_name = new QLabel(user.name);
    m_name->setObjectName(QStringLiteral("user-name"));
    ui::AppText::po(700, 15).applyTo(m_name);
    m_role = new QLabel(drawnAsAdmin(user) ? texts.usersRoleAdmin() : texts.usersRoleCashier());
    m_role->setObjectName(QStringLiteral("user-role"));
    ui::AppText::po(500, 12, ui::colors::mutedGrey).applyTo(m_role);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(m_name);
    names->addWidget(m_role);

    m_menu = ui::rowMenuButton(QStringLiteral("user-menu-") + user.id, devicePixelRatioF());
    // The point is the button's bottom-left corner in screen coordinates, so a popup opened there
    // sits just under the button.
    connect(m_menu, &QToolButton::clicked, this,
            [this] { emit menuRequested(m_menu->mapToGlobal(QPoint(0, m_menu->height()))); });
    ui::layOutCardRow(this, avatar, names, m_menu);
}

void UserRow::paintEvent(QPaintEvent *)
{
    ui::paintCardRow(this, ui::colors::line);
}

} // namespace korvi::users
