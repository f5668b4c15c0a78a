/*
 * Gives each sales test its own shop database, plus a sales repository and a stock repository that
 * read the time from one test-settable clock. The helpers read or write rows straight through the
 * database's `run` call and block until it returns. Tests build carts with `cartOf`, ring them up
 * with `record` or `creditSale`, then compare rows, counts or a `Footprint`. `m_now` is declared
 * after `shop` and before `sales` and `stock`, and members are built in declaration order, so both
 * repositories get a live clock.
 */
#pragma once

#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/sales/stock_repository.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

// Readable failures for the Qt values the tests compare.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDateTime &time, std::ostream *out)
{
    *out << time.toString(Qt::ISODate).toStdString();
}

namespace korvi::test {

// The cashier who rings up the sales of these tests.
inline const QString kCashier = QStringLiteral("cashier-1");

// A cart of one line per (product id, thousandths), at 1 000 Ar a unit.
inline core::Cart cartOf(const QList<std::pair<QString, qint64>> &lines,
                         const QString &method = QStringLiteral("cash"),
                         core::CartKind kind = core::CartKind::product)
{
    // `addItem` and `withPaymentMethod` return a new cart rather than changing this one, so each
    // result is assigned back.
    core::Cart cart(kind);
    for (const auto &[id, qtyMilli] : lines)
        cart = cart.addItem(id, QStringLiteral("Article ") + id.left(4), 1000, 600, qtyMilli, 10000);
    return cart.withPaymentMethod(method);
}

// A fresh shop database per test, with both repositories on a clock the test sets.
class SalesDbTest : public ::testing::Test
{
protected:
    const QDateTime kMorning{QDate(2025, 3, 14), QTime(10, 30, 0), Qt::LocalTime};

    SalesDbTest()
        : m_now(std::make_shared<QDateTime>(kMorning))
        , sales(shop.db(), clock())
        , stock(shop.db(), clock())
    {
    }

    core::Clock clock() const
    {
        // The lambda holds its own copy of the shared pointer, so it stays valid and always reads
        // the latest value given to `setNow`.
        return [now = m_now] { return *now; };
    }
    void setNow(const QDateTime &now) { *m_now = now; }
    QDateTime now() const { return *m_now; }

    template<class F>
    auto onDb(F fn)
    {
        // The return type follows `fn`, so a helper gets back whatever its lambda returns.
        return await(shop.db().run(std::move(fn)));
    }

    // A product with that stock in thousandths (or, with `legacyOnly`, only whole units).
    QString addProduct(const QString &name, qint64 stockMilli, qint64 purchasePrice = 800, bool legacyOnly = false)
    {
        return onDb([=, this](data::SqlConnection &c) {
            data::ProductsCompanion row = data::ProductsCompanion::insert(name);
            row.purchasePrice = purchasePrice;
            row.salePrice = 1000;
            // The whole-unit column truncates toward zero, so 1500 stores 1 and -500 stores 0.
            row.stockQty = stockMilli / 1000;
            // With `legacyOnly` the thousandths column is left unset, as in rows that only have
            // whole units.
            if (!legacyOnly)
                row.stockQtyMilli = stockMilli;
            // Starting synced lets a test see that a later change cleared the flag.
            row.isSynced = true;
            return data::ProductsTable::insertReturning(c, row).id;
        });
    }

    data::Product product(const QString &id)
    {
        return onDb([id](data::SqlConnection &c) {
            return data::ProductsTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {id});
        });
    }

    data::Sale saleRow(const QString &id)
    {
        return onDb([id](data::SqlConnection &c) {
            return data::SalesTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {id});
        });
    }

    QList<data::SalePayment> paymentRows(const QString &saleId)
    {
        return onDb([saleId](data::SqlConnection &c) {
            // Ordering by rowid returns the payments in the order they were inserted.
            return data::SalePaymentsTable::select(c, QStringLiteral("\"sale_id\" = ?"), {saleId},
                                                   QStringLiteral("rowid"));
        });
    }

    QList<data::StockMovement> movements()
    {
        return onDb([](data::SqlConnection &c) {
            return data::StockMovementsTable::select(c, {}, {}, QStringLiteral("rowid"));
        });
    }

    qint64 count(const QString &table)
    {
        return onDb([table](data::SqlConnection &c) {
            // The table name is put into the SQL text inside double quotes, so only fixed names
            // are passed here.
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
        });
    }

    // Rows of the four tables a sale writes, and the stock of `productId`.
    struct Footprint
    {
        // The counts come from the sales, sale_items, sale_payments and stock_movements tables, in
        // that order.
        qint64 sales, items, payments, movements;
        // Defaulted equality compares all four counts, so a before/after check shows whether
        // anything was written.
        bool operator==(const Footprint &) const = default;
    };
    Footprint footprint()
    {
        return {count(QStringLiteral("sales")), count(QStringLiteral("sale_items")),
                count(QStringLiteral("sale_payments")), count(QStringLiteral("stock_movements"))};
    }

    void markDeleted(const QString &table, const QString &id)
    {
        onDb([=, this](data::SqlConnection &c) {
            // `deleted_at` gets the test clock's time in Unix seconds.
            c.execute(QStringLiteral("UPDATE \"%1\" SET \"deleted_at\" = ? WHERE \"id\" = ?").arg(table),
                      {data::dateTimeToUnixSeconds(now()), id});
        });
    }

    data::Sale record(const core::Cart &cart, const data::CreateSaleOptions &options = {},
                      const std::optional<QString> &sessionId = std::nullopt)
    {
        // The sale is rung up under the same cashier name as `kCashier`.
        return await(sales.createSale(cart, QStringLiteral("cashier-1"), sessionId, options));
    }

    // A credit sale of `total` Ar to `customerId`, with an optional down payment.
    data::Sale creditSale(const QString &customerId, qint64 total, qint64 down = 0,
                          const std::optional<QDateTime> &due = std::nullopt)
    {
        core::Cart cart(core::CartKind::service);
        // One unit (1000 thousandths) priced at `total` makes the cart worth `total`. For example,
        // `creditSale(c, 5000)` gives the line "svc-5000" at 5000.
        cart = cart.addItem(QStringLiteral("svc-") + QString::number(total), QStringLiteral("Service"), total, 0,
                            1000, 0)
                   .withPaymentMethod(QStringLiteral("credit"));
        data::CreateSaleOptions options;
        options.customerId = customerId;
        // A zero or negative `down` leaves `downPayment` unset.
        if (down > 0)
            options.downPayment = core::PaymentPart(QStringLiteral("cash"), down);
        options.dueDate = due;
        return record(cart, options);
    }

    TempShopDatabase shop;

private:
    // The pointer is private, so tests change the time only through `setNow`.
    std::shared_ptr<QDateTime> m_now;

protected:
    data::SalesRepository sales;
    data::StockRepository stock;
};

// Names the cases of a parameterised test after their `name` (or the text itself).
struct CaseName
{
    template<class P>
    std::string operator()(const ::testing::TestParamInfo<P> &info) const
    {
        // Parameters that convert to `const char *` are used as the name themselves. Any other
        // parameter supplies its `name` field. Either way it must suit googletest's test-name
        // rules.
        if constexpr (std::is_convertible_v<P, const char *>)
            return info.param;
        else
            return info.param.name;
    }
};

} // namespace korvi::test
