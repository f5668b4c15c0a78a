/*
 * Reads a shop's parked carts once and publishes them: a failed read is logged and replaced by an
 * empty list, so the source always gets one value and then finishes.
 */
#include "features/common/cart/parked_sales_boot.h"

#include "core/error/error_of.h"
#include "core/live/when_finished.h"
#include "data/repositories/cash/parked_sales_repository.h"

#include <QDebug>

namespace korvi::common {

QFuture<QList<core::ParkedCart>> loadParkedCarts(data::ParkedSalesRepository &repository)
{
    // The handler runs while the failure is the current exception.
    return repository.loadAll().onFailed([] {
        core::logError("parked sales could not be read:", std::current_exception());
        return QList<core::ParkedCart>{};
    });
}

ParkedSalesBoot::ParkedSalesBoot(data::ParkedSalesRepository &repository)
{
    core::whenFinished(loadParkedCarts(repository), this, [this](QFuture<QList<core::ParkedCart>> loaded) {
        // No failure reaches here, since onFailed has already turned any failure into an empty
        // list.
        publishValue(loaded.result());
        finish();
    });
}

} // namespace korvi::common
