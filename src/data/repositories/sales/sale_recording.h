#pragma once

#include "core/sale/cart.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/sales/create_sale_options.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::data {

class SqlConnection;

// The two halves of recording a sale: everything that follows from the cart and the
// payment details alone is settled on the caller's thread, before any job is posted;
// only the receipt number and the instant of the sale are taken inside the transaction.
namespace sale_recording {

struct PlannedSale
{
    // Every column but the receipt number and the dates.
    SalesCompanion sale;
    struct Line
    {
        // Without its sale id.
        SaleItemsCompanion item;
        QString productId;
        qint64 qtyMilli = 0;
    };

    QList<Line> lines;
    // The payment rows, without their sale id and date.
    QList<SalePaymentsCompanion> payments;
    // Whether each line moves stock (a product sale).
    bool movesStock = true;
    QString cashierId;
};

// Runs the four checks of a sale (see SalesRepository::createSale) and derives its rows.
// Throws std::logic_error or std::invalid_argument with the refusal's message.
PlannedSale plan(const core::Cart &cart, const QString &cashierId, const std::optional<QString> &sessionId,
                 const CreateSaleOptions &options);

// Writes a planned sale dated `now` on the connection: the receipt number read there,
// the sale, then each line followed by its stock move, then the payments. Call it inside
// one transaction. Returns the stored sale.
Sale write(SqlConnection &connection, const PlannedSale &planned, const QDateTime &now);

} // namespace sale_recording
} // namespace korvi::data
