#pragma once

#include "core/document/document_output.h"
#include "core/invoice/invoice_pdf.h"
#include "core/receipt/stored_receipt.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::invoice {

// The customer row of an invoiced sale, as stored.
struct StoredInvoiceCustomer
{
    QString name;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> nif;
};

// The shop's settings row, as far as the invoice reads it.
struct StoredInvoiceSettings
{
    QString shopName;
    std::optional<QString> shopPhone;
    std::optional<QString> receiptFooter;
    std::optional<QString> shopAddress;
    std::optional<QString> shopNif;
    std::optional<QString> shopStat;
    std::optional<QString> invoiceHeader;
    // The logo image in standard Base64.
    std::optional<QString> invoiceLogoBase64;
};

// What an invoice is rebuilt from: the recorded sale with its items in stored order,
// and what the screen read beside it.
struct StoredInvoice
{
    qint64 receiptNumber = 0;
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 total = 0;
    QString paymentMethod;
    std::optional<QString> paymentSplit;
    std::optional<QString> customerName;
    QDateTime soldAt;
    std::optional<qint64> loyaltyPercentBp;
    std::optional<QString> invoiceRemarks;
    std::optional<QString> additionalFees;
    QList<receipt::StoredReceiptItem> items;
    // The sale's status is "cancelled".
    bool cancelled = false;

    // The row of the sale's customer id (deleted rows included); none without one.
    std::optional<StoredInvoiceCustomer> customer;
    // None when the shop has no settings row.
    std::optional<StoredInvoiceSettings> settings;
    // The sum of the sale's payments that are not deleted; read for credit sales.
    qint64 paidTotal = 0;
};

// The invoice's inputs from a stored sale: the shop as seller ("Korvi+" without a
// settings row), the customer row or the sale's customer name as client, the lines
// in thousandths, the parts of a split payment, the paid sum of a credit sale and the
// logo decoded from Base64 (left out when it does not decode). Throws
// std::invalid_argument when the stored fees do not read: an invoice must not leave
// out what the customer was charged.
InvoiceInputs invoiceInputsFor(const StoredInvoice &stored);

// "facture_0042.pdf".
QString invoiceFileName(qint64 receiptNumber);

// Builds the invoice and hands its PDF to the sharing under invoiceFileName. Failures
// are logged and reported as Failed, never thrown; the calling screen then shows
// receipt::receiptFailedMessage().
document::OutputResult shareInvoice(document::DocumentOutput &output, const StoredInvoice &stored);

} // namespace korvi::core::invoice
