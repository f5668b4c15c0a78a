#include "features/cashier/parked_sales_boot.h"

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

} // namespace korvi::cashier
