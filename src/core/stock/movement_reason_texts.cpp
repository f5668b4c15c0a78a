/*
 * Builds the journal's reason texts for a sale and a sale cancellation from a receipt number.
 */
#include "core/stock/movement_reason_texts.h"

namespace korvi::core {

QString movementReasonSale(int receiptNumber)
{
    return QStringLiteral("Vente n°") + QString::number(receiptNumber);
}

QString movementReasonCancel(int receiptNumber)
{
    return QStringLiteral("Annulation vente n°") + QString::number(receiptNumber);
}

} // namespace korvi::core
