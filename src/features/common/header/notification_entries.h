#pragma once

#include "core/coaching/app_notification.h"
#include "core/live/live_source.h"

#include <QList>
#include <memory>

namespace korvi::app {
class AppContainer;
}

namespace korvi::common {

// The number of active products of the active shop whose stock is at or under their
// low-stock threshold, out-of-stock ones included; 0 while the products load or when
// they cannot be read. Shared by its holders, follows shop switches.
std::shared_ptr<core::LiveSource<int>> stockAlertCountProvider(app::AppContainer &container);

// The in-app reminders of the active shop (low stock, an open cash session, parked
// carts), derived live from its data and never stored. It always has a value: an input
// still loading or failing counts as nothing to report. Shared by its holders, follows
// shop switches.
std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> notificationsProvider(app::AppContainer &container);

} // namespace korvi::common
