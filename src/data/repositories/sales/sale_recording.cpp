/*
 * Turns a cart and its payment details into the rows of a sale, in two stages. plan settles the
 * payment method, runs the checks and builds the sale row, the line rows and the payment rows with
 * no database access, so a refused sale fails before any job is posted. write then takes the
 * receipt number and one instant inside the caller's transaction. It inserts the sale first,
 * because the sale's generated id is stamped onto every line and payment before they are stored.
 */
#include "data/repositories/sales/sale_recording.h"

#include "core/payment/payment_method.h"
#include "core/sale/line_total.h"
#include "data/repositories/sales/stock_repository.h"
#include "core/error/argument_error.h"

#include <stdexcept>

namespace korvi::data::sale_recording {

namespace pm = core::payment_method;

namespace {

// Blank or whitespace-only text becomes no value, so an empty customer name is stored as NULL.
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// How the sale is paid, once the split is read: "split" for two parts or more; a single
// part is no split but a sale of that part's method, whatever the cart held.
struct Settlement
{
    QString method;
    std::optional<QString> reference;
    std::optional<QString> split;
};

// Starts from the cart's method and the given reference. An encoded split switches the method to
// split. Otherwise a list of exactly one part takes that part's method, and also its reference
// when none was given. E.g. one cheque part with reference "123" and no paymentReference gives a
// cheque sale with reference "123", which then passes the cheque check.
Settlement settle(const core::Cart &cart, const CreateSaleOptions &options)
{
    Settlement settlement{cart.paymentMethod(), options.paymentReference, core::encodePaymentSplit(options.split)};
    if (settlement.split) {
        settlement.method = pm::split;
    } else if (options.split.size() == 1) {
        const core::PaymentPart &part = options.split.first();
        settlement.method = part.method();
        if (!settlement.reference)
            settlement.reference = part.reference();
    }
    return settlement;
}

void check(const Settlement &settlement, const std::optional<QString> &customerId, qint64 total,
           const CreateSaleOptions &options)
{
    // A reference made only of spaces counts as none.
    if (settlement.method == pm::cheque && (!settlement.reference || settlement.reference->trimmed().isEmpty()))
        throw core::ArgumentError(QStringLiteral("paymentReference"), QStringLiteral("a cheque sale requires a reference"),
                                  core::ErrorCode::chequeNeedsReference);
    // The remaining checks concern credit sales only.
    if (settlement.method != pm::credit)
        return;
    if (!customerId || customerId->isEmpty())
        throw core::ArgumentError(QStringLiteral("customerId"), QStringLiteral("a credit sale requires a customer"),
                                  core::ErrorCode::creditNeedsCustomer);
    const qint64 down = options.downPayment ? options.downPayment->amount() : 0;
    // The down payment must leave something owed. With total 10000, 0 and 9999 pass, while 10000
    // and -1 are refused. A credit sale with a total of 0 is always refused.
    if (down < 0 || down >= total)
        throw core::ArgumentError(QStringLiteral("downPayment"), QStringLiteral("down payment must be 0 <= d < total"),
                                  core::ErrorCode::downPaymentOutOfRange);
}

SalesCompanion saleRow(const core::Cart &cart, const Settlement &settlement, const QString &cashierId,
                       const std::optional<QString> &sessionId, const std::optional<QString> &customerId,
                       const std::optional<QString> &customerName, const CreateSaleOptions &options)
{
    const qint64 total = cart.total();
    const bool credit = settlement.method == pm::credit;
    const qint64 down = options.downPayment ? options.downPayment->amount() : 0;

    // The receipt number 0 is a placeholder; write replaces it inside the transaction.
    SalesCompanion sale = SalesCompanion::insert(0, settlement.method, cashierId);
    sale.subtotal = cart.subtotal();
    sale.discount = cart.totalDiscount();
    sale.total = total;
    sale.paymentReference = settlement.reference;
    sale.paymentSplit = settlement.split;
    sale.customerName = trimmedOrNone(customerName);
    sale.sessionId = sessionId;
    sale.customerId = customerId;
    // Cash below the total is dropped: with a total of 5000 and 4000 handed over, no cash received
    // is stored.
    sale.cashReceived = options.cashReceived && *options.cashReceived >= total ? options.cashReceived : std::nullopt;
    // A loyalty rate under 1 basis point is stored as none.
    sale.loyaltyPercentBp = cart.loyaltyPercentBp() >= 1 ? std::optional(cart.loyaltyPercentBp()) : std::nullopt;
    sale.kind = core::cartKindCode(cart.kind());
    sale.dueDate = credit ? options.dueDate : std::nullopt;
    // The due date and the reminder are kept only on credit sales. The reminder also needs at
    // least 1 Ar still owed after the down payment.
    sale.nextPaymentReminderAt = credit && total - down >= 1 ? options.dueDate : std::nullopt;
    sale.invoiceRemarks = std::nullopt;
    sale.additionalFees = core::encodeSaleFees(cart.appliedFees());
    return sale;
}

QList<SalePaymentsCompanion> paymentRows(const Settlement &settlement, qint64 total, const QString &cashierId,
                                         const std::optional<QString> &sessionId, const CreateSaleOptions &options)
{
    QList<SalePaymentsCompanion> rows;
    const auto add = [&](const QString &method, qint64 amount, const std::optional<QString> &reference) {
        // The sale id is left empty here; write sets it.
        SalePaymentsCompanion row = SalePaymentsCompanion::insert(QString(), amount, method, cashierId);
        row.reference = reference;
        row.sessionId = sessionId;
        rows.append(row);
    };
    // A credit sale records only its down payment, and only when it is positive. A split records
    // one row per part, each with its own amount. Any other sale records one row for the whole
    // total, and none for a total of 0. A one-part split falls in that last case, so its row
    // carries the sale total under the part's method and reference.
    if (settlement.method == pm::credit) {
        if (options.downPayment && options.downPayment->amount() > 0)
            add(options.downPayment->method(), options.downPayment->amount(), options.downPayment->reference());
    } else if (settlement.split) {
        for (const core::PaymentPart &part : options.split)
            add(part.method(), part.amount(), part.reference());
    } else if (total > 0) {
        add(settlement.method, total, settlement.reference);
    }
    return rows;
}

} // namespace

PlannedSale plan(const core::Cart &cart, const QString &cashierId, const std::optional<QString> &sessionId,
                 const CreateSaleOptions &options)
{
    // An empty cart is refused with a StateError before anything else is derived.
    if (!cart.isNotEmpty())
        throw core::StateError(core::ErrorCode::emptyCart, "cannot create a sale from an empty cart");
    // The customer from the payment screens, when given, takes the place of the cart's.
    const std::optional<QString> customerId = options.customerId ? options.customerId : cart.customerId();
    const std::optional<QString> customerName = options.customerName ? options.customerName : cart.customerName();
    const Settlement settlement = settle(cart, options);
    // check throws an ArgumentError for a cheque without a reference or an invalid credit sale; no
    // row is built until it passes.
    check(settlement, customerId, cart.total(), options);

    PlannedSale planned;
    planned.sale = saleRow(cart, settlement, cashierId, sessionId, customerId, customerName, options);
    for (const core::CartLine &line : cart.lines()) {
        const qint64 qtyMilli = line.qtyMilli();
        SaleItemsCompanion item = SaleItemsCompanion::insert(QString(), line.productId(), line.name(),
                                                             line.unitPrice(), core::legacyQty(qtyMilli),
                                                             core::lineTotalFor(qtyMilli, line.unitPrice()));
        item.purchasePrice = line.purchasePrice();
        item.qtyMilli = qtyMilli;
        // The discount stored on the line is the cart's effective discount for that product.
        item.lineDiscount = cart.effectiveLineDiscount(line.productId());
        planned.lines.append({item, line.productId(), qtyMilli});
    }
    planned.payments = paymentRows(settlement, cart.total(), cashierId, sessionId, options);
    // Service carts move no stock; every other kind does.
    planned.movesStock = cart.kind() != core::CartKind::service;
    planned.cashierId = cashierId;
    return planned;
}

Sale write(SqlConnection &connection, const PlannedSale &planned, const QDateTime &localNow)
{
    // Every row below is dated by this one instant. Taken in UTC, each of its dozen binds
    // is plain arithmetic rather than a local-time conversion (which re-reads the system's
    // time-zone file every time); the seconds stored are the same.
    const QDateTime now = localNow.toUTC();
    // Read and used inside the caller's transaction: two recordings cannot take the same
    // number.
    SalesCompanion saleRow = planned.sale;
    saleRow.receiptNumber = SalesTable::nextReceiptNumber(connection);
    saleRow.soldAt = now;
    // Inserted first: the returned row carries the id that the lines and payments need.
    const Sale sale = SalesTable::insertReturning(connection, saleRow);

    for (const PlannedSale::Line &line : planned.lines) {
        SaleItemsCompanion item = line.item;
        item.saleId = sale.id;
        SaleItemsTable::insert(connection, item);
        // Each line's stock move follows its insert, dated by the same instant and tied to the
        // sale id.
        if (planned.movesStock)
            StockRepository::applySaleLine(connection, now, line.productId, line.qtyMilli, sale.id, planned.cashierId);
    }
    for (SalePaymentsCompanion payment : planned.payments) {
        payment.saleId = sale.id;
        // Payments take the sale's own instant as their payment date.
        payment.paidAt = now;
        SalePaymentsTable::insert(connection, payment);
    }
    return sale;
}

} // namespace korvi::data::sale_recording
