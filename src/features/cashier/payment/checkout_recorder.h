#pragma once

#include "core/live/live_source.h"
#include "core/sale/cart.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/repositories/sales/create_sale_options.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvi::data {
class SalesRepository;
}

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::common {
class CartController;
} // namespace korvi::common

namespace korvi::cashier {

// What the recording steps ask of the world besides the shop file, replaceable so that
// a test can make a step fail or refuse.
struct CheckoutHooks
{
    // Whether a sale may be recorded now (the program passes shell::canStartWebSale);
    // when empty nothing stands in the way.
    std::function<QFuture<bool>()> canStartWebSale{};
    // The count of today's completed sales; SalesRepository::completedCountForDay when empty.
    std::function<QFuture<qint64>(data::SalesRepository &sales, const QDateTime &now)> countForDay{};
};

// What one payment path adds to a recording.
struct SaleRecordingPlan
{
    // Changes the cart before it is read (a method set by the path); nothing when empty.
    std::function<void(common::CartController &cart)> prepare{};
    // The cart to record: the cart as it stands after prepare() when none.
    std::optional<core::Cart> cart{};
    // Applied to the cart read, for this sale only (another customer).
    std::function<core::Cart(const core::Cart &)> adjust{};
    data::CreateSaleOptions options{};
    // A failed recording puts back the payment method that the cart had before prepare().
    bool restoreMethodOnFailure = false;
};

// The recording steps shared by the payment and mobile-money screens, owned by the
// screen (`screen`) that shows the result.
//
// A sale is never lost and never recorded twice:
// - record() is refused while this screen records, and while any recording of the
//   same cart runs (a second payment screen opened over the same cart meanwhile);
// - once createSale has returned the cart is emptied, whatever follows and even when
//   the screen has gone meanwhile, and the screen goes to the success screen even when
//   the count of the day's sales fails;
// - a failed recording writes nothing: the busy flag is cleared and the French message
//   shown, and the screen stays usable.
class CheckoutRecorder : public QObject
{
    Q_OBJECT

public:
    CheckoutRecorder(app::AppContainer &container, app::Router &router, common::CartController &cart,
                     CheckoutHooks hooks, QWidget *screen);
    ~CheckoutRecorder() override;

    bool isBusy() const { return m_busy; }
    // True while a recording of `cart` runs, whichever screen started it.
    static bool isRecording(const common::CartController &cart);

    // Starts the common steps; false, and nothing starts, while busy.
    bool record(SaleRecordingPlan plan);

    // The screen is shown, and the active shop is still the one it was opened in.
    bool stillShown() const;

signals:
    void busyChanged(bool busy);

private:
    void setBusy(bool busy);
    void fail(const QString &text);
    void writeSale(SaleRecordingPlan plan);
    void afterRecorded(const QString &saleId);
    void leaveFor(const QString &saleId);
    QFuture<bool> canStart() const;

    app::AppContainer &m_container;
    app::Router &m_router;
    QPointer<common::CartController> m_cart;
    CheckoutHooks m_hooks;
    QWidget *m_screen;
    // Kept from the start, so that the open session's latest value is at hand.
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> m_openSession;
    // Shop switches since the screen was made: its cart and results belong to the first shop.
    int m_scopeChanges = 0;
    bool m_busy = false;
};

} // namespace korvi::cashier
