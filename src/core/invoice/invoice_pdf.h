#pragma once

#include "core/document/document.h"
#include "core/export/document_theme.h"
#include "core/invoice/invoice_l10n.h"
#include "core/invoice/invoice_line.h"
#include "core/invoice/invoice_party.h"
#include "core/receipt/receipt_pdf.h"
#include "core/sale/sale_fee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::invoice {

// One part of a split payment as invoiced: its amount and its method's label, as on
// the sale receipt.
using InvoicePayment = receipt::ReceiptPayment;

// Everything the A4 invoice prints, already read and labelled.
struct InvoiceInputs
{
    // None when the sale names nobody: the billed-to block is left out.
    std::optional<InvoiceParty> client;
    // The sale was cancelled: the heading says so under the title.
    bool cancelled = false;
    QDateTime date;
    // Every discount of the sale together, the loyalty discount included.
    qint64 discount = 0;
    QList<AppliedSaleFee> fees;
    // The shop's receipt footer.
    std::optional<QString> footer;
    // The shop's invoice header text.
    std::optional<QString> header;
    InvoiceL10n l10n;
    QList<InvoiceLine> lines;
    // The shop's logo (JPEG or PNG); bytes that are no readable image are left out.
    std::optional<QByteArray> logo;
    std::optional<qint64> loyaltyPercentBp;
    // The sale's receipt number.
    qint64 number = 0;
    // The sum paid so far; given for a credit sale only.
    std::optional<qint64> paidAmount;
    QString paymentLabel;
    // The parts of a split payment; empty otherwise.
    QList<InvoicePayment> payments;
    std::optional<QString> remarks;
    InvoiceParty seller;
    // The line amounts before any discount.
    qint64 subtotal = 0;
    qint64 total = 0;
};

// Plus Jakarta Sans Regular and Bold; none when either cannot be loaded, and the
// invoice is then printed in the default faces.
std::optional<exporting::DocumentTheme> loadInvoiceTheme();

// "0042": the receipt number padded with zeros to at least four digits.
QString formatInvoiceNumber(qint64 number);

// The A4 invoice, flowing over as many pages as its lines need.
document::Document buildInvoiceDocument(const InvoiceInputs &inputs, const exporting::DocumentTheme &theme);
// Its PDF, in the invoice theme or the default faces. Reads no storage.
QByteArray buildInvoicePdf(const InvoiceInputs &inputs);

} // namespace korvi::core::invoice
