/*
 * Draws the signed-in user card and owns its pop-up menu. A click calls openMenu(), which builds a
 * self-deleting QMenu above the card and keeps it in a QPointer. That pointer both blocks a second
 * menu and keeps the hover ground painted while the menu is open. The menu's two actions reach the
 * outside only through the queued switchUserRequested() and signOutRequested() signals.
 */
#include "features/shell/user_card.h"

#include "features/common/header/user_initials.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"

#include <QMenu>
#include <QPainter>

namespace korvi::shell {

namespace {

constexpr int kAvatar = 36;

} // namespace

UserCard::UserCard(const QString &name, bool isAdmin, QWidget *parent)
    : QAbstractButton(parent)
    , m_name(name)
    , m_initials(common::userInitials(name, QStringLiteral("–")))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The role text is fixed at construction, so a later role change needs a new card.
    m_role = isAdmin ? texts.roleAdmin() : texts.roleCashier();
    setObjectName(QStringLiteral("user-card"));
    setText(name);
    setToolTip(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // There is no other click handling: every click, by mouse or by Space on focus, goes through
    // openMenu().
    connect(this, &QAbstractButton::clicked, this, &UserCard::openMenu);
}

QSize UserCard::sizeHint() const
{
    return {184, 56};
}

void UserCard::openMenu()
{
    // m_menu is a QPointer, so it becomes null once the menu deletes itself on close; until then,
    // repeated clicks do not stack menus.
    if (m_menu)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("user-menu"));
    // Deleting on close is what clears m_menu, which lets the next click build a fresh menu and
    // lets the hover ground go away.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(ui::appFont(600, 13));
    menu->setStyleSheet(ui::colors::css(
        QStringLiteral("QMenu { background: $white; border: 1px solid $line; border-radius: 12px; padding: 6px; }"
                       " QMenu::item { padding: 9px 16px 9px 10px; border-radius: 8px; color: $ink; }"
                       " QMenu::item:selected { background: $pageBackground; }"
                       " QMenu::icon { padding-left: 8px; }")));
    QAction *switchUser = menu->addAction(
        QIcon(ui::AppIcon::pixmap(ui::icons::withStroke(ui::icons::switchAccount, 1.9), 18, ui::colors::ink, 2)),
        texts.switchUserAction());
    switchUser->setObjectName(QStringLiteral("user-menu-switch"));
    QAction *signOut = menu->addAction(
        QIcon(ui::AppIcon::pixmap(ui::icons::withStroke(ui::icons::logOut, 1.9), 18, ui::colors::dangerRed, 2)),
        texts.signOutAction());
    signOut->setObjectName(QStringLiteral("user-menu-sign-out"));
    // Queued: the actions may take this card (and the whole frame) away.
    connect(switchUser, &QAction::triggered, this, &UserCard::switchUserRequested, Qt::QueuedConnection);
    connect(signOut, &QAction::triggered, this, &UserCard::signOutRequested, Qt::QueuedConnection);
    // Set before popup() so that paintEvent() already sees the menu as open.
    m_menu = menu;
    const QSize size = menu->sizeHint();
    // The menu's top-left is placed above the card, leaving a 6-pixel gap. For a 100-pixel-high
    // menu it lands 106 pixels above the card's top-left corner.
    menu->popup(mapToGlobal(QPoint(0, -size.height() - 6)));
}

void UserCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ground stays drawn while the menu is open even after the pointer leaves the card for the
    // menu.
    if (underMouse() || m_menu) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::pageBackground);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    // The avatar is 10 pixels in and centred vertically: at the hinted height of 56 its top is (56
    // − 36) / 2 = 10.
    const QRectF avatar(10, (height() - kAvatar) / 2.0, kAvatar, kAvatar);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::colors::lightViolet);
    painter.drawEllipse(avatar);
    painter.setPen(ui::colors::brandViolet);
    painter.setFont(ui::appFont(700, 13));
    painter.drawText(avatar, Qt::AlignCenter, m_initials);

    // Text starts after the avatar and a 10-pixel gap on each side of it: 10 + 36 + 10 = 56.
    const int left = 10 + kAvatar + 10;
    const int width = this->width() - left - 8;
    const QFont nameFont = ui::appFont(600, 13.5);
    painter.setFont(nameFont);
    painter.setPen(ui::colors::ink);
    // The name box runs from the middle line minus 19 to the middle line plus 1, aligned to its
    // bottom, and the role box below starts at that same line. At height 56 they span 9–29 and
    // 29–47, so the two lines meet at the centre. Only the name is elided to fit.
    painter.drawText(QRect(left, height() / 2 - 19, width, 20), Qt::AlignLeft | Qt::AlignBottom,
                     QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, width));
    painter.setFont(ui::appFont(500, 11.5));
    painter.setPen(ui::colors::mutedGrey);
    painter.drawText(QRect(left, height() / 2 + 1, width, 18), Qt::AlignLeft | Qt::AlignTop, m_role);
}

} // namespace korvi::shell
