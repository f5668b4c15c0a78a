/*
 * Reads the stored parked carts once and turns the result into a live source that publishes a
 * single list, then ends.
 */
#include "features/cashier/parked_sales_boot.h"

#include "core/live/when_finished.h"
#include "data/repositories/cash/parked_sales_repository.h"

#include <QDebug>

namespace korvi::cashier {

ParkedSalesBoot::ParkedSalesBoot(data::ParkedSalesRepository &repository)
{
    core::whenFinished(repository.loadAll(), this, [this](QFuture<QList<core::ParkedCart>> loaded) {
        QList<core::ParkedCart> carts;
        try {
            carts = loaded.result();
        } catch (const std::exception &error) {
            qWarning() << "parked sales could not be read:" << error.what();
        } catch (...) {
            qWarning() << "parked sales could not be read";
        }
        // Runs after either catch as well, so listeners get a list, possibly empty, before
        // finish().
        publishValue(std::move(carts));
        finish();
    });
}

} // namespace korvi::cashier
