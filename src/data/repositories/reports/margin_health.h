#pragma once

#include <QtGlobal>

namespace korvi::data {

// How healthy the margin of a product is over a period, worst first.
enum class MarginHealth { loss, veryLow, watch, healthy };

// loss when the revenue or the margin is not positive; otherwise by the margin rate
// margin / revenue: veryLow below 10 %, watch below 15 %, healthy from 15 % up. The rate
// is compared exactly, so 10 % and 15 % fall in the upper class.
MarginHealth marginHealthOf(qint64 revenue, qint64 margin);

} // namespace korvi::data
