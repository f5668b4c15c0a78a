/*
 * Runs the steps shared by payment screens to record a sale. record() sets the busy flag and asks
 * canStart. writeSale then prepares and reads the cart, calls createSale, and empties the cart
 * once the write succeeds. afterRecorded counts the day's completed sales to decide on the
 * first-sale message, and leaveFor routes to the success page. A dynamic property on the cart
 * controller marks a write in progress across recorders, and a count of shop switches plus the
 * screen's visibility decide whether late results still touch the screen.
 */
#include "features/cashier/payment/checkout_recorder.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/error/error_of.h"
#include "core/live/failed_future.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QDebug>
#include <QPromise>
#include <QWidget>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Set on a cart controller while one of its carts is being recorded: every payment
// screen over that cart refuses to start another recording meanwhile.
constexpr const char *recordingProperty = "korviSaleRecording";

void logIgnored(const char *step, const std::exception_ptr &error)
{
    qWarning() << step << "failed after the sale was recorded:" << core::errorText(error).c_str();
}

} // namespace

CheckoutRecorder::CheckoutRecorder(app::AppContainer &container, app::Router &router, common::CartController &cart,
                                   CheckoutHooks hooks, QWidget *screen)
    : QObject(screen)
    , m_container(container)
    , m_router(router)
    , m_cart(&cart)
    , m_hooks(std::move(hooks))
    , m_screen(screen)
    , m_openSession(container.openSessionProvider())
{
    // The count never goes down, so any shop switch, even back to the first shop, makes stillShown
    // false for the rest of the recorder's life.
    connect(&container, &app::AppContainer::shopScopeChanged, this, [this] { ++m_scopeChanges; });
}

CheckoutRecorder::~CheckoutRecorder() = default;

bool CheckoutRecorder::isRecording(const common::CartController &cart)
{
    return cart.property(recordingProperty).toBool();
}

bool CheckoutRecorder::stillShown() const
{
    return m_screen->isVisible() && m_scopeChanges == 0;
}

QFuture<bool> CheckoutRecorder::canStart() const
{
    // With no hook, an already-finished future of true is built, so callers chain on it the same
    // way.
    if (m_hooks.canStartWebSale)
        return m_hooks.canStartWebSale();
    QPromise<bool> allowed;
    allowed.start();
    allowed.addResult(true);
    allowed.finish();
    return allowed.future();
}

void CheckoutRecorder::setBusy(bool busy)
{
    // Emits only on a real change, so listeners see each transition once.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void CheckoutRecorder::fail(const QString &text)
{
    setBusy(false);
    if (m_screen->isVisible())
        ui::SnackBar::showMessage(m_screen, text);
}

bool CheckoutRecorder::record(SaleRecordingPlan plan)
{
    // Nothing starts when this recorder is busy, when its cart controller is gone, or when another
    // recorder is writing the same cart.
    if (m_busy || !m_cart || isRecording(*m_cart))
        return false;
    // Set before the first wait: a second click finds the screen busy.
    setBusy(true);
    ui::runAction(
        m_screen, [this] { return canStart(); },
        [this, plan = std::move(plan)](bool allowed) mutable {
            if (!allowed) {
                setBusy(false);
                return;
            }
            // If the screen is hidden or the shop changed, busy stays set and nothing is written,
            // which leaves the stale screen inert.
            if (!stillShown())
                return;
            writeSale(std::move(plan));
        },
        {.failed = [this](const QString &text) { fail(text); }});
    return true;
}

void CheckoutRecorder::writeSale(SaleRecordingPlan plan)
{
    if (!m_cart) {
        setBusy(false);
        return;
    }
    // Read before prepare() runs inside start, so the failure handler can put back a method that
    // prepare changed.
    const QString methodBefore = m_cart->state().paymentMethod();
    const bool restore = plan.restoreMethodOnFailure;
    auto start = [this, &plan]() -> QFuture<data::Sale> {
        if (plan.prepare)
            plan.prepare(*m_cart);
        const app::AuthState &auth = m_container.authControllerProvider().state();
        if (!auth.user)
            throw std::logic_error("nobody is signed in");
        std::optional<QString> sessionId;
        const auto &session = m_openSession->value();
        // sessionId stays empty when the open-session source has no value yet or holds no open
        // session.
        if (session.hasValue() && session.value())
            sessionId = session.value()->id;
        core::Cart cart = plan.cart.value_or(m_cart->state());
        if (plan.adjust)
            cart = plan.adjust(cart);
        const QFuture<data::Sale> written
            = m_container.salesRepositoryProvider()->createSale(cart, auth.user->id, sessionId, plan.options);
        // The cart's side lives as long as the cart, not the screen: once the sale is
        // stored the cart is emptied even when the screen was closed meanwhile, so the
        // same lines can never be recorded a second time.
        common::CartController *controller = m_cart;
        // The flag is set only once createSale has returned its future. The flag is cleared
        // whatever the outcome, but the cart is cleared only on success.
        controller->setProperty(recordingProperty, true);
        core::whenFinished(written, controller, [controller](QFuture<data::Sale> done) {
            controller->setProperty(recordingProperty, QVariant());
            // A failed write stored nothing; the screen tells the cashier.
            if (!core::errorOf(done))
                controller->clear();
        });
        return written;
    };
    ui::runAction(m_screen, start,
                  [this](const data::Sale &sale) {
                      if (stillShown())
                          afterRecorded(sale.id);
                  },
                  {.failed = [this, restore, methodBefore](const QString &text) {
                      // The method is put back only when the plan asked for it and the method
                      // actually differs, which avoids a needless cart change.
                      if (restore && m_cart && m_cart->state().paymentMethod() != methodBefore)
                          m_cart->setPaymentMethod(methodBefore);
                      fail(text);
                  }});
}

void CheckoutRecorder::afterRecorded(const QString &saleId)
{
    // From here on the sale is stored: whatever fails only costs the first-sale message.
    core::whenFinished(core::startedFuture([this] { return canStart(); }), this, [this, saleId](QFuture<bool> done) {
        if (const std::exception_ptr error = core::errorOf(done)) {
            logIgnored("the sale check", error);
            leaveFor(saleId);
            return;
        }
        if (!done.result()) {
            leaveFor(saleId);
            return;
        }
        const QFuture<qint64> counted = core::startedFuture([this] {
            const std::shared_ptr<data::SalesRepository> sales = m_container.salesRepositoryProvider();
            const QDateTime now = m_container.clockProvider()();
            return m_hooks.countForDay ? m_hooks.countForDay(*sales, now) : sales->completedCountForDay(now);
        });
        // A failed count is only logged. A count of exactly 1 means this sale is the day's first,
        // and leaveFor runs on every branch.
        core::whenFinished(counted, this, [this, saleId](QFuture<qint64> count) {
            if (const std::exception_ptr error = core::errorOf(count))
                logIgnored("the count of the day's sales", error);
            else if (count.result() == 1 && stillShown())
                ui::SnackBar::showMessage(m_screen, l10n::AppLocalizations::of().paymentFirstSaleOfDay());
            leaveFor(saleId);
        });
    });
}

// Only visibility is checked here, not stillShown, so a shop switch alone does not stop the route
// once the sale is stored.
void CheckoutRecorder::leaveFor(const QString &saleId)
{
    // Replaces the checkout pages; the busy flag stays set, the screen is left.
    if (m_screen->isVisible())
        m_router.go(u"/sale-success/"_s + saleId);
}

} // namespace korvi::cashier
