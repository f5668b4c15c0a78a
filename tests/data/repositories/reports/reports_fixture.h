/*
 * Gives each reports test a fresh shop database with a reports repository over it, plus helpers
 * that write raw sales, sale lines, payments, products and expenses, each in its own transaction.
 * Tests describe rows through NewSale and NewLine, whose defaults make a completed cash sale and a
 * one-unit line, and the helpers map them onto the table companions. Every write is awaited, so
 * its rows are in place before a test reads a report.
 */
#pragma once

#include "data/local/app_database.h"
#include "data/local/tables/expenses_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/reports/reports_repository.h"
#include "support/shop_db.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>

namespace korvi::test {

// A local date and time.
inline QDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    // With no time spec given, QDateTime is in local time, so results follow the zone a test sets,
    // as with TimeZoneScope.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// What a test sale holds; everything not given takes a plain cash sale's value.
struct NewSale
{
    qint64 total = 0;
    // Left invalid unless a test sets it.
    QDateTime soldAt;
    QString method = QStringLiteral("cash");
    qint64 discount = 0;
    // Raw JSON of split parts, stored as given.
    std::optional<QString> split{};
    std::optional<QString> fees{};
    QString status = QStringLiteral("completed");
    bool deleted = false;
};

struct NewLine
{
    QString productId;
    QString name;
    // Thousandths of a unit; 1000 is one unit.
    qint64 qtyMilli = 1000;
    qint64 lineTotal = 0;
    qint64 purchasePrice = 0;
    std::optional<qint64> lineDiscount{};
    bool legacyQtyOnly = false; // only the whole-unit column, as older rows have it
};

// A fresh shop database with a reports repository over it, and inserts of raw rows as
// another device, a backup or an older version could have left them.
class ReportsTest : public ::testing::Test
{
protected:
    data::AppDatabase &db() { return m_shop.db(); }
    data::ReportsRepository &reports() { return m_reports; }

    // One transaction on the shop's database; returns what `fn` returns.
    template<class F>
    auto write(F fn)
    {
        return await(db().transaction(std::move(fn)));
    }

    QString addSale(const NewSale &wanted)
    {
        // Receipt numbers count up from 1 within each fixture, so every sale gets a distinct one.
        auto sale = data::SalesCompanion::insert(++m_receipt, wanted.method, QStringLiteral("cashier-1"));
        sale.total = wanted.total;
        // The subtotal mirrors the total, so a discount given here does not change the sale's
        // total.
        sale.subtotal = wanted.total;
        sale.discount = wanted.discount;
        sale.soldAt = wanted.soldAt;
        sale.status = wanted.status;
        if (wanted.split)
            sale.paymentSplit = *wanted.split;
        if (wanted.fees)
            sale.additionalFees = *wanted.fees;
        if (wanted.deleted)
            sale.deletedAt = wanted.soldAt;
        return write([sale](data::SqlConnection &c) { return data::SalesTable::insertReturning(c, sale).id; });
    }

    void addItem(const QString &saleId, const NewLine &wanted)
    {
        // Integer division truncates: 2500 milli becomes 2 units and 500 milli becomes 0.
        const qint64 units = wanted.qtyMilli / 1000;
        auto item = data::SaleItemsCompanion::insert(saleId, wanted.productId, wanted.name, wanted.lineTotal, units,
                                                     wanted.lineTotal);
        // Left unset for legacy rows, so only the whole-unit count from above is stored.
        if (!wanted.legacyQtyOnly)
            item.qtyMilli = wanted.qtyMilli;
        item.purchasePrice = wanted.purchasePrice;
        if (wanted.lineDiscount)
            item.lineDiscount = *wanted.lineDiscount;
        write([item](data::SqlConnection &c) { return data::SaleItemsTable::insert(c, item); });
    }

    void addPayment(const QString &saleId, qint64 amount, const QString &method, const QDateTime &paidAt,
                    bool deleted = false)
    {
        auto payment = data::SalePaymentsCompanion::insert(saleId, amount, method, QStringLiteral("cashier-1"));
        payment.paidAt = paidAt;
        if (deleted)
            payment.deletedAt = paidAt;
        write([payment](data::SqlConnection &c) { return data::SalePaymentsTable::insert(c, payment); });
    }

    QString addProduct(const QString &name, const std::optional<QString> &categoryId = std::nullopt,
                       const std::optional<QString> &attributes = std::nullopt, bool deleted = false)
    {
        auto product = data::ProductsCompanion::insert(name);
        if (categoryId)
            product.categoryId = *categoryId;
        if (attributes)
            product.attributes = *attributes;
        if (deleted) {
            // Deleted products get a fixed deletion date and are marked inactive as well.
            product.deletedAt = at(2025, 1, 1);
            product.active = false;
        }
        return write([product](data::SqlConnection &c) { return data::ProductsTable::insertReturning(c, product).id; });
    }

    void addExpense(const QString &category, qint64 amount, const QDateTime &spentAt, bool fixedMonthly = false,
                    bool deleted = false)
    {
        auto expense = data::ExpensesCompanion::insert(category, amount, QStringLiteral("admin-1"));
        expense.spentAt = spentAt;
        expense.isFixedMonthly = fixedMonthly;
        if (deleted)
            expense.deletedAt = spentAt;
        write([expense](data::SqlConnection &c) { return data::ExpensesTable::insert(c, expense); });
    }

private:
    TempShopDatabase m_shop;
    // Declared after m_shop, and members are built in declaration order, so the database exists
    // before the repository is built over it.
    data::ReportsRepository m_reports{m_shop.db()};
    qint64 m_receipt = 0;
};

} // namespace korvi::test
