#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/cash_sessions_table.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shell {

class NavTile;
class SessionBadge;
class UserCard;

// The navigation column of the desktop frame, 216 wide, white with a one-pixel border
// on its right. From top to bottom: the brand; the role's upper entries, a divider and
// its lower entries (scrolling together); "Réglages" for administrators; the cash
// session badge and the user card. It follows the signed-in user, the open session
// and the router's location. A tile goes to its section (replacing the location).
// The keyboard rests on its controls only where the user puts it (Tab, a click): when
// it arrives there by itself (a sheet opened from the badge gives it back, the
// control that had it on the page went away), keyboardStrayed() asks the frame to
// give it to the page.
class DesktopSidebar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sidebarWidth = 216;

    DesktopSidebar(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    // The tiles in order, "Réglages" last when shown.
    QList<NavTile *> tiles() const;
    // The tile of that section, or null.
    NavTile *tile(const QString &id) const;
    SessionBadge *sessionBadge() const { return m_badge; }
    UserCard *userCard() const { return m_card; }

signals:
    void keyboardStrayed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void watchFocus(QWidget *control);
    void focusMoved(QWidget *old, QWidget *now);
    void rebuild();
    void showLocation(bool animate);
    void showSession();
    void orderTabs();
    void openSessionSheet();
    NavTile *addTile(QVBoxLayout *column, const QString &id);

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> m_session;
    QWidget *m_list;
    QVBoxLayout *m_footer;
    QPointer<NavTile> m_settings;
    SessionBadge *m_badge;
    UserCard *m_card = nullptr;
    // How the last of its controls to take the keyboard took it.
    Qt::FocusReason m_arrival = Qt::OtherFocusReason;
};

} // namespace korvi::shell
