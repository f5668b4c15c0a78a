#include "data/repositories/cash/parked_sales_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/parked_carts_table.h"

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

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
                carts.append(core::ParkedCart(row.number, std::move(*cart), row.note));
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
