/*
 * Returns a future that is already finished with true; the promise is filled and finished before
 * it returns.
 */
#include "features/shell/can_start_web_sale.h"

#include <QPromise>

namespace korvi::shell {

QFuture<bool> canStartWebSale()
{
    QPromise<bool> promise;
    promise.start();
    promise.addResult(true);
    promise.finish();
    return promise.future();
}

} // namespace korvi::shell
