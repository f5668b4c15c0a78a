#pragma once

#include <QFuture>

namespace korvi::shell {

// Whether a sale may be recorded now. The payment paths await it before recording a
// sale and before the first-sale-of-the-day message and go on only on true; on the
// desktop nothing stands in the way, so it always yields true.
QFuture<bool> canStartWebSale();

} // namespace korvi::shell
