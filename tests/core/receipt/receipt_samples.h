#pragma once

#include "core/receipt/receipt_pdf.h"

#include <QDateTime>
#include <QString>

namespace korvi::core::receipt::test {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A cash sale of two lines on 5 March 2026 at 09:07, receipt 42, with no discount,
// fee, customer or credit.
inline ReceiptInputs plainReceipt()
{
    ReceiptInputs in;
    in.shopName = u8("Épicerie Soa");
    in.receiptNumber = 42;
    in.soldAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    in.lines = {ReceiptLine{u8("Riz makalioka"), 2000, 2500, 5000, 0},
                ReceiptLine{u8("Huile 1 L"), 1000, 10000, 10000, 0}};
    in.subtotal = 15000;
    in.total = 15000;
    in.paymentLabel = u8("Espèces");
    in.cashierName = u8("Hery");
    return in;
}

} // namespace korvi::core::receipt::test
