#include "features/users/user_row.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::users {

namespace {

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
    setObjectName(QStringLiteral("user-row-") + user.id);
    setMinimumHeight(68);

    auto *avatar = new QWidget;
    avatar->setFixedSize(42, 42);
    avatar->setObjectName(QStringLiteral("user-avatar"));
    avatar->setStyleSheet(QStringLiteral("#user-avatar { background: %1; border-radius: 21px; }")
                              .arg(ui::colors::lightViolet.name()));
    auto *avatarLayout = new QHBoxLayout(avatar);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    avatarLayout->addWidget(new ui::AppIcon(drawnAsAdmin(user) ? ui::icons::shield : ui::icons::person, 22,
                                            ui::colors::brandViolet),
                            0, Qt::AlignCenter);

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

    m_menu = new QToolButton;
    m_menu->setObjectName(QStringLiteral("user-menu-") + user.id);
    m_menu->setIcon(QIcon(ui::AppIcon::pixmap(ui::icons::moreVertical, 20, ui::colors::bodyGrey, devicePixelRatioF())));
    m_menu->setIconSize(QSize(20, 20));
    m_menu->setAutoRaise(true);
    m_menu->setCursor(Qt::PointingHandCursor);
    m_menu->setFixedSize(36, 36);
    connect(m_menu, &QToolButton::clicked, this,
            [this] { emit menuRequested(m_menu->mapToGlobal(QPoint(0, m_menu->height()))); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(14);
    row->addWidget(avatar);
    row->addLayout(names, 1);
    row->addWidget(m_menu);
}

void UserRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ui::colors::line);
    painter.setBrush(ui::colors::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace korvi::users
