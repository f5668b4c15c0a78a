/*
 * Checks collectedVentilation, which splits collected money into cash, mobile money and card
 * totals from a list of sales and a list of payment rows. Each payment row counts under its own
 * method. Each sale counts under its own method, or by its JSON parts when its method is split. A
 * credit sale adds nothing by itself, neither its total nor its split, so its money shows only
 * through payment rows.
 */
#include "core/credit/collected_ventilation.h"

#include <gtest/gtest.h>

using namespace korvi::core;

namespace {

// The split stays empty unless given; when present it holds the per-method parts as JSON text.
CollectedSale sale(const char *method, qint64 total, std::optional<QString> split = std::nullopt)
{
    return {QString::fromUtf8(method), std::move(split), total};
}

CollectedPayment payment(qint64 amount, const char *method)
{
    return {amount, QString::fromUtf8(method)};
}

struct CollectedCase
{
    const char *name;
    QList<CollectedSale> sales;
    QList<CollectedPayment> payments;
    PaymentVentilation expected;
};

TEST(CollectedVentilation, PaymentRowsAndSalesWithoutRows)
{
    const QString cashAndMvola = QStringLiteral(R"([{"m":"cash","a":3000},{"m":"mvola","a":2000}])");
    // Method names fall into buckets: carte and cheque count as card, while orange, mvola and
    // airtel count as mobile. A split sale counts its parts (3000 cash plus 2000 mvola), not its
    // 9999 total. A split that cannot be parsed counts the whole total as mobile money.
    const CollectedCase cases[] = {
        {"nothing", {}, {}, {}},
        {"payment rows by method",
         {},
         {payment(1000, "cash"), payment(2000, "carte"), payment(3000, "cheque"), payment(4000, "orange"),
          payment(500, "cash")},
         {.cash = 1500, .mobile = 4000, .card = 5000}},
        {"sales without rows by their method", {sale("cash", 700), sale("airtel", 300)}, {}, {.cash = 700, .mobile = 300}},
        {"split sale by its parts", {sale("split", 9999, cashAndMvola)}, {}, {.cash = 3000, .mobile = 2000}},
        {"unreadable split counts as mobile money", {sale("split", 5000, QStringLiteral("[oops"))}, {},
         {.mobile = 5000}},
        {"credit sale without rows counts nothing", {sale("credit", 50000)}, {}, {}},
        {"credit sale counts through its payments only",
         {sale("credit", 50000), sale("cash", 1000)},
         {payment(10000, "cash"), payment(5000, "mvola")},
         {.cash = 11000, .mobile = 5000}},
        {"a credit sale's split down payment is not counted from the sale",
         {sale("credit", 8000, QStringLiteral(R"([{"m":"cash","a":1000},{"m":"carte","a":1000}])"))},
         {},
         {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(collectedVentilation(c.sales, c.payments), c.expected) << c.name;
}

} // namespace
