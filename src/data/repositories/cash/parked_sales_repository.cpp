#include "data/repositories/cash/parked_sales_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/parked_carts_table.h"

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

namespace {

// The cart with its line discounts granted again as the till grants them: a stored
// discount below 0 or above what the line and the other discounts leave cannot come
// from a till and would lower the total past the line. The lines are served in order,
// as if typed afresh at the till.
core::Cart withPossibleLineDiscounts(const core::Cart &stored)
{
    core::Cart cart = stored;
    for (const core::CartLine &line : stored.lines())
        cart = cart.setLineDiscount(line.productId(), 0);
    for (const core::CartLine &line : stored.lines())
        cart = cart.setLineDiscount(line.productId(), line.storedDiscount());
    return cart;
}

} // namespace

ParkedSalesRepository::ParkedSalesRepository(AppDatabase &database)
    : m_database(database)
{
}

QFuture<QList<core::ParkedCart>> ParkedSalesRepository::loadAll()
{
    return m_database.run([](SqlConnection &connection) {
        const QList<ParkedCartRow> rows = ParkedCartsTable::select(connection, {}, {}, u"number ASC"_s);
        QList<core::ParkedCart> carts;
        QList<qint64> unreadable;
        for (const ParkedCartRow &row : rows) {
            if (std::optional<core::Cart> cart = core::Cart::fromJsonText(row.cart))
                carts.append(core::ParkedCart(row.number, withPossibleLineDiscounts(*cart), row.note));
            else
                unreadable.append(row.number);
        }
        // A cart that can no longer be read would come back at every start: drop it.
        for (qint64 number : unreadable)
            ParkedCartsTable::deleteWhere(connection, u"number = ?"_s, {number});
        return carts;
    });
}

QFuture<void> ParkedSalesRepository::save(const core::ParkedCart &parkedCart)
{
    ParkedCartsCompanion row = ParkedCartsCompanion::insert(parkedCart.cart().toJsonText());
    row.number = parkedCart.number();
    row.note = parkedCart.note();
    return m_database.run([row](SqlConnection &connection) { ParkedCartsTable::upsert(connection, row); });
}

QFuture<void> ParkedSalesRepository::remove(qint64 number)
{
    return m_database.run(
        [number](SqlConnection &connection) { ParkedCartsTable::deleteWhere(connection, u"number = ?"_s, {number}); });
}

} // namespace korvi::data
