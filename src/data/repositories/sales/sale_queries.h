#pragma once

#include "core/credit/unpaid_sale.h"
#include "data/repositories/sales/customer_debt.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace korvi::data {

class SqlConnection;

// Reads shared by the live queries of SalesRepository and its transactions, so that a
// payment is checked against exactly what the customer screens show.
namespace sale_queries {

// A credit sale with what has been paid on it, and whose it is.
struct CreditSale
{
    QString customerId;
    core::UnpaidSale sale;
};

// The live, completed credit sales of `customerId` (of every customer that has an id when
// none is given), each with the sum of its live payment rows; oldest sale first, then by
// receipt number. Fully paid and overpaid sales are listed too.
QList<CreditSale> creditSales(SqlConnection &connection, const std::optional<QString> &customerId);

// What each customer owes: the sum of the positive remainders (customers owing less than
// 1 Ar left out), dated by the oldest sale still owing; oldest debt first. `sales` come
// in the order of creditSales.
QList<CustomerDebt> debtsOf(const QList<CreditSale> &sales);

// The sum of the live payment rows of a sale, 0 when there is none.
qint64 paidTotal(SqlConnection &connection, const QString &saleId);

} // namespace sale_queries
} // namespace korvi::data
