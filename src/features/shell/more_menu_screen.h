#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "features/shell/more_view.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QScrollArea;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::common {
class HeaderActions;
} // namespace korvi::common

namespace korvi::shell {

// The hub of the screens that have no place of their own in the sidebar ("/more"):
// who is signed in and in which shop, the shop's screens and, for administrators, the
// tools, then the buttons to switch user and to sign out and the program's version.
// It is rebuilt whenever the signed-in user, the shop's settings or the account
// change; the bell follows the notifications. An entry pushes its screen over the
// menu; the two account buttons replace the location.
class MoreMenuScreen : public QWidget
{
    Q_OBJECT

public:
    MoreMenuScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    const MoreView &view() const { return m_view; }
    common::HeaderActions *headerActions() const { return m_actions; }

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *header();
    QWidget *profileCard();
    QWidget *section(const QString &key, const QString &title, const QList<MoreEntry> &entries);
    void open(const MoreEntry &entry);

    app::AppContainer &m_container;
    QPointer<app::Router> m_router;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    common::HeaderActions *m_actions;
    QScrollArea *m_scroll;
    MoreView m_view;
};

} // namespace korvi::shell
