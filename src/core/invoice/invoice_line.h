#pragma once

#include "core/receipt/receipt_line.h"

namespace korvi::core::invoice {

// One sold line as the invoice lists it: the same values as on the sale receipt (the
// name, the quantity in thousandths, the unit price, the amount before the line's own
// discount and that discount).
using InvoiceLine = receipt::ReceiptLine;

} // namespace korvi::core::invoice
