#pragma once

#include "core/sale/cart.h"
#include "data/local/sql/sql_connection.h"
#include "support/stock_screen_fixture.h"

namespace korvi::test {

// The program's router over a real shop file (clock fixed on Saturday 15 June 2024 at
// 10:30) with a signed-in administrator, and sales recorded on chosen days.
class DashboardFixture : public StockScreenFixture
{
protected:
    // The id of the product of that name, made with a large stock when there is none.
    QString productNamed(const QString &name, qint64 purchasePrice = 0)
    {
        const QString found = await(container().appDatabaseProvider()->run([name](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT id FROM products WHERE name = ?1"), {name}).toString();
        }));
        if (!found.isEmpty())
            return found;
        return addProduct(name, 1000000, purchasePrice).id;
    }

    // Records a sale of one unit at `amount`, paid by `method`, moved `daysAgo` days
    // back (its payment too).
    data::Sale sell(qint64 amount, int daysAgo = 0, const QString &method = QStringLiteral("cash"),
                    const QString &name = QStringLiteral("Riz"), qint64 purchasePrice = 0)
    {
        core::Cart cart(core::CartKind::product);
        cart = cart.addItem(productNamed(name, purchasePrice), name, amount, purchasePrice, 1000, 1000000)
                   .withPaymentMethod(method);
        data::CreateSaleOptions options;
        if (method == QLatin1String("cheque"))
            options.paymentReference = QStringLiteral("CHQ-1");
        const data::Sale sale =
            await(container().salesRepositoryProvider()->createSale(cart, user.id, std::nullopt, options));
        if (daysAgo > 0) {
            await(container().appDatabaseProvider()->run([&](data::SqlConnection &c) {
                const qint64 shift = qint64(daysAgo) * 86400;
                c.execute(QStringLiteral("UPDATE sales SET sold_at = sold_at - ?1 WHERE id = ?2"), {shift, sale.id});
                c.execute(QStringLiteral("UPDATE sale_payments SET paid_at = paid_at - ?1 WHERE sale_id = ?2"),
                          {shift, sale.id});
            }));
        }
        return sale;
    }
};

} // namespace korvi::test
