/*
 * Derives live counts for the header's reminders from the active shop's data: stock alerts mapped
 * from the product list, parked carts from the parked-sales controller, and whether a cash session
 * is open. The container's live entries build these per shop scope, under fixed keys, so every
 * holder shares one source. `notificationsProvider` joins the three sources with `combineLatest3`
 * and turns the latest values into a notification list.
 */
#include "features/common/header/notification_entries.h"

#include "runtime/container/app_container.h"
#include "core/live/combine_latest.h"
#include "data/local/tables/product_quantity.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/parked_sales_boot.h"
#include "features/common/cart/parked_sales_controller.h"

#include <QPointer>
#include <algorithm>

namespace korvi::common {

namespace {

using Products = QList<data::Product>;
using OpenSession = std::optional<data::CashSession>;

// Loading or failed products count as 0 alerts, never as an error.
int stockAlerts(const core::AsyncValue<Products> &products)
{
    if (!products.hasValue())
        return 0;
    // Counts each product whose stock status is an alert, e.g. 2 products at their threshold plus
    // 1 out of stock gives 3.
    return int(std::count_if(products.value().begin(), products.value().end(), [](const data::Product &product) {
        return core::isStockAlert(data::ProductQuantity(product).stockStatus());
    }));
}

std::shared_ptr<core::LiveSource<int>> stockAlertsOn(app::ShopScope &scope)
{
    return std::make_shared<app::MappedLiveSource<int, Products>>(
        scope.repository<data::ProductsRepository>().watchProducts(), stockAlerts);
}

// The number of parked carts of a shop: 0 until the shop's stored carts are read,
// then the controller's count. The controller is taken only after that read, so that
// watching the count never makes it start from an empty list.
class ParkedCountSource final : public core::LiveSource<int>
{
public:
    explicit ParkedCountSource(app::ShopScope &scope)
        : m_boot(&parkedSalesBootOf(scope))
    {
        // Publishing 0 first gives the source a value at once, so the combined list never waits on
        // it.
        publishValue(0);
        // The boot has already read the stored carts, so the controller can be followed right
        // away.
        if (!m_boot->value().isLoading()) {
            follow(scope);
            return;
        }
        // The scope outlives this source: the live entry lets go of it before a switch.
        QObject::connect(m_boot, &core::LiveSourceBase::changed, this, [this, &scope] {
            // Disconnecting first makes `follow` run only once, even if the boot changes again.
            QObject::disconnect(m_boot, nullptr, this, nullptr);
            follow(scope);
        });
    }

protected:
    QFuture<void> onCancel() override
    {
        // Both connections are dropped so that no update is published after cancellation.
        if (m_boot)
            QObject::disconnect(m_boot, nullptr, this, nullptr);
        if (m_parked)
            QObject::disconnect(m_parked, nullptr, this, nullptr);
        return core::LiveSourceBase::onCancel();
    }

private:
    void follow(app::ShopScope &scope)
    {
        m_parked = &parkedSalesOf(scope);
        // `follow` connects before its first `update`, so no change is missed between the two.
        QObject::connect(m_parked, &ParkedSalesController::stateChanged, this, [this] { update(); });
        update();
    }

    void update()
    {
        // Publishes only when the count differs, e.g. a controller state change that keeps 2
        // parked carts emits nothing.
        if (m_parked && (value().isLoading() || value().value() != m_parked->state().count()))
            publishValue(int(m_parked->state().count()));
    }

    QPointer<ParkedSalesBoot> m_boot;
    QPointer<ParkedSalesController> m_parked;
};

} // namespace

std::shared_ptr<core::LiveSource<int>> stockAlertCountProvider(app::AppContainer &container)
{
    // One source per key is shared by every caller, and a shop switch rebuilds it through
    // `stockAlertsOn`.
    return container.liveEntry<int>(app::EntryKey("stockAlertCountProvider"), stockAlertsOn);
}

std::shared_ptr<core::LiveSource<QList<core::AppNotification>>> notificationsProvider(app::AppContainer &container)
{
    using Notifications = QList<core::AppNotification>;
    return container.liveEntry<Notifications>(app::EntryKey("notificationsProvider"), [](app::ShopScope &scope) {
        auto sessionOpen = std::make_shared<app::MappedLiveSource<bool, OpenSession>>(
            scope.repository<data::CashSessionRepository>().watchOpenSession(),
            [](const core::AsyncValue<OpenSession> &session) { return session.hasValue() && session.value().has_value(); });
        // `buildNotifications` decides which reminders appear from the three latest values.
        return core::combineLatest3(stockAlertsOn(scope), std::make_shared<ParkedCountSource>(scope),
                                    std::move(sessionOpen), [](int lowStock, int parked, bool open) {
                                        return core::buildNotifications(lowStock, parked, open);
                                    });
    });
}

} // namespace korvi::common
