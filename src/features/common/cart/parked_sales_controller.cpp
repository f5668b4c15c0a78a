/*
 * Keeps the parked sales as one ParkedSales value that is replaced whole on each change, and emits
 * stateChanged each time. After each change it starts the matching repository save or delete and
 * does not wait for it. The write's outcome comes back through whenFinished, and a failure is
 * logged and passed on by storageFailed with a message prepared beforehand, while the list in
 * memory keeps the change.
 */
#include "features/common/cart/parked_sales_controller.h"

#include "core/error/error_of.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "l10n/app_localizations.h"

#include <QDebug>

namespace korvi::common {

ParkedSalesController::ParkedSalesController(data::ParkedSalesRepository &repository,
                                             QList<core::ParkedCart> loaded, QObject *parent)
    : QObject(parent)
    , m_repository(repository)
    , m_state(core::ParkedSales::loaded(std::move(loaded)))
{
}

qint64 ParkedSalesController::park(const core::Cart &cart, const std::optional<QString> &note)
{
    // A note of only spaces is kept as none, so "  " gives nullopt.
    const std::optional<QString> kept = note && !note->trimmed().isEmpty() ? note : std::nullopt;
    setState(m_state.parked(cart, kept));
    // The cart just parked is read back as the last one of the new list, along with the number it
    // got.
    const core::ParkedCart &added = m_state.carts().constLast();
    reportFailure(m_repository.save(added), l10n::AppLocalizations::of().parkedSaveFailed(added.number()));
    return added.number();
}

std::optional<core::Cart> ParkedSalesController::resume(qint64 number)
{
    std::optional<core::ParkedCart> parked = m_state.find(number);
    if (!parked)
        return std::nullopt;
    // Resuming goes through forget(), so the stored copy of a resumed cart is deleted too.
    forget(number);
    return parked->cart();
}

void ParkedSalesController::forget(qint64 number)
{
    // An unknown number changes nothing and starts no delete.
    if (!m_state.find(number))
        return;
    setState(m_state.without(number));
    reportFailure(m_repository.remove(number), l10n::AppLocalizations::of().parkedRemoveFailed(number));
}

void ParkedSalesController::setState(core::ParkedSales state)
{
    m_state = std::move(state);
    emit stateChanged();
}

void ParkedSalesController::reportFailure(QFuture<void> write, const QString &message)
{
    // The list in memory already shows the change; only the stored copy differs.
    core::whenFinished(write, this, [this, message](QFuture<void> done) {
        if (const std::exception_ptr error = core::exceptionOf(done)) {
            core::logError("parked sale write failed:", error);
            emit storageFailed(message);
        }
    });
}

} // namespace korvi::common
