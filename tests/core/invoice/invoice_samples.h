#pragma once

#include "core/invoice/invoice_pdf.h"

#include <QBuffer>
#include <QImage>

namespace korvi::core::invoice::test {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A cash sale of two lines by a shop with its full identity, to a customer.
inline InvoiceInputs plainInvoice()
{
    InvoiceInputs in;
    in.seller = InvoiceParty{u8("Quincaillerie Soa"), u8("Lot II A 12, Antananarivo"), u8("034 12 345 67"),
                             u8("4001234567"), u8("46101 11 2020 0 01234")};
    in.client = InvoiceParty{u8("Rasoa Hérimanana"), u8("Ambohijatovo"), u8("032 98 765 43"), u8("3009876543"),
                             std::nullopt};
    in.date = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    in.number = 42;
    in.lines = {InvoiceLine{u8("Ciment 50 kg"), 2000, 4000, 8000, 0}, InvoiceLine{u8("Clous 8 cm"), 1500, 3000, 4500, 0}};
    in.subtotal = 12500;
    in.total = 12500;
    in.paymentLabel = u8("Espèces");
    return in;
}

// A PNG of a plain square of `color`.
inline QByteArray squarePng(const QColor &color, int side = 40)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace korvi::core::invoice::test
