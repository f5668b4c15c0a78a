#pragma once

#include <QString>

namespace korvi::core::invoice {

// An amount of Ariary written out in French words, as invoices state their total:
// 12500 gives "douze mille cinq cents ariary", 0 "zéro ariary", -5000 "moins cinq
// mille ariary". Defined for every 64-bit amount, the most negative included.
QString ariaryInWords(qint64 amount);

} // namespace korvi::core::invoice
