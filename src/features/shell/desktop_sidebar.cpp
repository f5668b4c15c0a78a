/*
 * Builds the desktop sidebar: a brand, a scrolling list of navigation tiles, a footer with the
 * settings tile, the cash session badge and a user card. Each auth change rebuilds the tiles and
 * card for the user's role. Each router move reselects the tile of the current location, and the
 * open-session source toggles the badge. An event filter on each control records why focus
 * arrived; focusMoved reads that reason to tell the user's own moves from stray ones and reports
 * strays through keyboardStrayed.
 */
#include "features/shell/desktop_sidebar.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "runtime/router/sign_out_to_login.h"
#include "features/shell/account_actions.h"
#include "features/shell/desktop_navigation.h"
#include "features/shell/nav_tile.h"
#include "features/shell/session_badge.h"
#include "features/common/header/shell_hooks.h"
#include "features/common/header/shell_widgets.h"
#include "features/shell/sidebar_brand.h"
#include "features/shell/user_card.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::shell {

using namespace Qt::StringLiterals;

namespace {

struct TileIcon
{
    const char16_t *id;
    const char *icon;
    double selectedStroke;
};

// Upper entries are drawn heavier when selected; lower ones and "Réglages" keep one
// weight.
constexpr TileIcon kIcons[] = {
    {u"home", ui::icons::house, 2.2},         {u"cashier", ui::icons::cashDrawer, 2.1},
    {u"services", ui::icons::wrench, 2.2},    {u"products", ui::icons::shoppingBag, 2.1},
    {u"stock", ui::icons::cube, 2.1},         {u"reports", ui::icons::bars, 2.1},
    {u"history", ui::icons::history, 1.9},    {u"expenses", ui::icons::banknote, 1.9},
    {u"coaching", ui::icons::lightBulb, 1.9}, {u"more", ui::icons::dots, 1.9},
    {u"settings", ui::icons::gear, 1.9},
};

TileIcon iconOf(const QString &id)
{
    for (const TileIcon &icon : kIcons) {
        if (id == QStringView(icon.id))
            return icon;
    }
    // An unknown key gets an empty id, the empty-circle icon and the lighter weight.
    return {u"", ui::icons::emptyCircle, 1.9};
}

} // namespace

DesktopSidebar::DesktopSidebar(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(&router)
    , m_session(container.openSessionProvider())
    , m_list(new QWidget)
    , m_footer(new QVBoxLayout)
    , m_badge(new SessionBadge)
{
    setObjectName(u"desktop-sidebar"_s);
    setFixedWidth(sidebarWidth);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 17, 16);
    column->setSpacing(0);
    auto *brand = new SidebarBrand;
    brand->setContentsMargins(0, 0, 0, 0);
    column->addWidget(brand);
    column->addSpacing(22);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"nav-scroll"_s);
    scroll->setWidget(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab stops at the entries, not at the list, which scrolls to the one focused.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(m_list))->setContentsMargins(0, 0, 0, 0);
    // The layout made on the line above is what tiles() reads and what rebuild casts to
    // QVBoxLayout.
    m_list->layout()->setSpacing(4);
    column->addWidget(scroll, 1);

    m_footer->setContentsMargins(0, 10, 0, 0);
    m_footer->setSpacing(10);
    column->addLayout(m_footer);
    // The badge sits below the footer, and rebuild appends the user card after the trailing
    // spacing, at the very end of the column.
    column->addWidget(m_badge);
    column->addSpacing(10);

    connect(m_badge, &SessionBadge::tapped, this, &DesktopSidebar::openSessionSheet);
    watchFocus(m_badge);
    // This signal is application-wide; focusMoved drops every move that ends outside this sidebar.
    connect(qApp, &QApplication::focusChanged, this, &DesktopSidebar::focusMoved);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &DesktopSidebar::rebuild);
    connect(&router, &app::Router::locationChanged, this, [this] { showLocation(true); });
    connect(m_session.get(), &core::LiveSourceBase::changed, this, &DesktopSidebar::showSession);
    rebuild();
    showSession();
}

QList<NavTile *> DesktopSidebar::tiles() const
{
    QList<NavTile *> tiles;
    // Only NavTile items are kept, so the divider, spacings and stretch are skipped; the footer's
    // settings tile is appended last.
    for (int i = 0; i < m_list->layout()->count(); ++i) {
        if (auto *tile = qobject_cast<NavTile *>(m_list->layout()->itemAt(i)->widget()))
            tiles.append(tile);
    }
    if (m_settings)
        tiles.append(m_settings);
    return tiles;
}

NavTile *DesktopSidebar::tile(const QString &id) const
{
    for (NavTile *tile : tiles()) {
        if (tile->id() == id)
            return tile;
    }
    return nullptr;
}

NavTile *DesktopSidebar::addTile(QVBoxLayout *column, const QString &id)
{
    const TileIcon icon = iconOf(id);
    const bool isSettings = id == u"settings";
    auto *tile = new NavTile(id, desktopNavLabel(id), icon.icon, icon.selectedStroke);
    // The id is captured by value, and m_router is a QPointer, so a click after the router is
    // destroyed does nothing.
    connect(tile, &QAbstractButton::clicked, this, [this, id, isSettings] {
        if (m_router)
            m_router->go(isSettings ? u"/settings"_s : desktopPathForId(id));
    });
    column->addWidget(tile);
    watchFocus(tile);
    return tile;
}

void DesktopSidebar::rebuild()
{
    const app::AuthState &auth = m_container.authControllerProvider().state();
    const bool isAdmin = auth.isAdmin();

    auto *list = static_cast<QVBoxLayout *>(m_list->layout());
    common::clearLater(list);
    for (const NavigationItem &item : desktopPrimaryNavForRole(isAdmin))
        addTile(list, item.id);
    list->addSpacing(6);
    QWidget *divider = common::dividerLine();
    divider->setObjectName(u"nav-divider"_s);
    list->addWidget(divider);
    list->addSpacing(6);
    for (const NavigationItem &item : desktopSecondaryNavForRole(isAdmin))
        addTile(list, item.id);
    list->addStretch(1);

    common::clearLater(m_footer);
    // Only administrators get the settings tile; otherwise m_settings is reset to null, so tiles()
    // leaves it out.
    m_settings = isAdmin ? addTile(m_footer, u"settings"_s) : nullptr;

    // The old card leaves the layout and is hidden at once, but is deleted only later, so a call
    // that reached here from one of its own signals returns into a live object.
    if (m_card) {
        layout()->removeWidget(m_card);
        m_card->hide();
        m_card->deleteLater();
    }
    // A state with no user gives an empty name.
    m_card = new UserCard(auth.user ? auth.user->name : QString(), isAdmin);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_card);
    watchFocus(m_card);
    connect(m_card, &UserCard::switchUserRequested, this, [this] {
        if (m_router)
            switchUser(m_container, *m_router);
    });
    connect(m_card, &UserCard::signOutRequested, this, [this] {
        if (m_router)
            (void)app::signOutToLogin(m_container, *m_router);
    });

    m_badge->setReactive(auth.isSignedIn());
    // Runs after every rebuild, because the tiles and the card are new widgets each time.
    orderTabs();
    showLocation(false);
}

void DesktopSidebar::orderTabs()
{
    // The entries are made again with each user, after the badge: Tab takes everything
    // from top to bottom, as it is seen.
    QList<QWidget *> order;
    for (NavTile *entry : tiles())
        order.append(entry);
    // The order is upper tiles, lower tiles, the settings tile if any, the badge, then the card.
    // Each setTabOrder links one pair, so n widgets take n-1 calls.
    order.append({m_badge, m_card});
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void DesktopSidebar::showLocation(bool animate)
{
    // Without a router, or on a path that matches no section, section is empty and every tile is
    // unselected.
    const std::optional<QString> section = m_router ? desktopSectionForLocation(m_router->location()) : std::nullopt;
    for (NavTile *tile : tiles())
        tile->setSelected(section && tile->id() == *section, animate);
}

void DesktopSidebar::showSession()
{
    // Still loading or unreadable counts as closed.
    const auto &session = m_session->value();
    // There are two layers here: hasValue() for the read having a value, then the optional for a
    // session existing. Both must hold for the badge to show open.
    m_badge->setOpen(session.hasValue() && session.value().has_value());
}

void DesktopSidebar::openSessionSheet()
{
    const common::ShellHooks &hooks = common::shellHooks(m_container);
    const auto &session = m_session->value();
    // Same two-layer test as in showSession: an open session gets its own sheet, anything else the
    // sheet that opens one. A hook left empty makes the tap do nothing.
    if (session.hasValue() && session.value().has_value()) {
        if (hooks.showCashSessionSheet)
            hooks.showCashSessionSheet(this, *session.value());
    } else if (hooks.showOpenCashSessionSheet) {
        hooks.showOpenCashSessionSheet(this);
    }
}

void DesktopSidebar::watchFocus(QWidget *control)
{
    // eventFilter only notes focus reasons and lets every event through.
    control->installEventFilter(this);
}

bool DesktopSidebar::eventFilter(QObject *watched, QEvent *event)
{
    // Comes before the application's report of the move (focusMoved).
    if (event->type() == QEvent::FocusIn)
        m_arrival = static_cast<QFocusEvent *>(event)->reason();
    return QWidget::eventFilter(watched, event);
}

void DesktopSidebar::focusMoved(QWidget *old, QWidget *now)
{
    if (!now || !isAncestorOf(now))
        return;
    // The user's own moves: Tab or Shift+Tab from a control still there, a click, a
    // menu of the user card closing, a shortcut.
    bool byUser = false;
    // m_arrival holds the reason from the latest FocusIn on a watched control only.
    switch (m_arrival) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        // Qt passes the keyboard on with these when the control that had it is hidden
        // or disabled.
        byUser = old && old->isVisible() && old->isEnabled();
        break;
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::MenuBarFocusReason:
        byUser = true;
        break;
    // Other reasons, such as OtherFocusReason from setFocus or ActiveWindowFocusReason, count as
    // strays.
    default:
        break;
    }
    // DesktopChrome answers this by passing the keyboard on to its screen.
    if (!byUser)
        emit keyboardStrayed();
}

void DesktopSidebar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::white);
    // A one-pixel line at the right edge separates the sidebar from the screen.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), ui::colors::line);
}

} // namespace korvi::shell
