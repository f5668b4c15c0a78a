#include "features/common/cart/parked_sales_boot.h"

#include "core/live/when_finished.h"
#include "data/repositories/cash/parked_sales_repository.h"

#include <QDebug>

namespace korvi::cashier {

QFuture<QList<core::ParkedCart>> loadParkedCarts(data::ParkedSalesRepository &repository)
{
    return repository.loadAll().onFailed([] {
        try {
            throw;
        } catch (const std::exception &error) {
            qWarning() << "parked sales could not be read:" << error.what();
        } catch (...) {
            qWarning() << "parked sales could not be read";
        }
        return QList<core::ParkedCart>{};
    });
}

ParkedSalesBoot::ParkedSalesBoot(data::ParkedSalesRepository &repository)
{
    core::whenFinished(loadParkedCarts(repository), this, [this](QFuture<QList<core::ParkedCart>> loaded) {
        publishValue(loaded.result());
        finish();
    });
}

} // namespace korvi::cashier
