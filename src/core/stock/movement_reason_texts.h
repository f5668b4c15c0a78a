#pragma once

#include <QString>

namespace korvi::core {

// "Vente n°" followed by the receipt number.
QString movementReasonSale(int receiptNumber);

// "Annulation vente n°" followed by the receipt number.
QString movementReasonCancel(int receiptNumber);

} // namespace korvi::core
