#include "data/repositories/cash/parked_sales_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/parked_carts_table.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>

using namespace korvi::data;
using namespace korvi::test;
using korvi::core::Cart;
using korvi::core::ParkedCart;
using namespace Qt::Literals::StringLiterals;

namespace {

Cart cartOf(const QString &productId, qint64 qtyMilli)
{
    return Cart().addItem(productId, u"Riz "_s + productId, 2500, 2000, qtyMilli, 10000);
}

class ParkedSalesRepositoryTest : public ::testing::Test
{
protected:
    TempShopDatabase shop;
    ParkedSalesRepository repository{shop.db()};

    // A row written as it stands, whatever its cart text.
    void insertRaw(qint64 number, const QString &cartText, const QDateTime &parkedAt = {})
    {
        await(shop.db().run([=](SqlConnection &c) {
            ParkedCartsCompanion row = ParkedCartsCompanion::insert(cartText);
            row.number = number;
            if (parkedAt.isValid())
                row.parkedAt = parkedAt;
            ParkedCartsTable::insert(c, row);
        }));
    }

    QList<ParkedCartRow> rows()
    {
        return await(shop.db().run([](SqlConnection &c) { return ParkedCartsTable::select(c, {}, {}, u"number"_s); }));
    }
};

TEST_F(ParkedSalesRepositoryTest, LoadsTheCartsByNumberAndDropsThoseThatNoLongerRead)
{
    EXPECT_TRUE(await(repository.loadAll()).isEmpty());

    await(repository.save(ParkedCart(7, cartOf(u"p7"_s, 1500), u"table 3"_s)));
    insertRaw(3, u"pas du JSON"_s);
    await(repository.save(ParkedCart(2, cartOf(u"p2"_s, 2000).withPaymentMethod(u"mvola"_s))));
    insertRaw(5, u"{\"lines\":[],\"discount\":\"0\",\"paymentMethod\":\"cash\"}"_s);
    insertRaw(9, u"[1,2]"_s);

    const QList<ParkedCart> carts = await(repository.loadAll());
    ASSERT_EQ(carts.size(), 2);
    EXPECT_EQ(carts[0], ParkedCart(2, cartOf(u"p2"_s, 2000).withPaymentMethod(u"mvola"_s)));
    EXPECT_EQ(carts[1], ParkedCart(7, cartOf(u"p7"_s, 1500), u"table 3"_s));

    QList<qint64> left;
    for (const ParkedCartRow &row : rows())
        left.append(row.number);
    EXPECT_EQ(left, (QList<qint64>{2, 7}));
}

TEST_F(ParkedSalesRepositoryTest, SavingTheSameNumberReplacesCartAndNoteAndKeepsTheParkingTime)
{
    const QDateTime parkedAt(QDate(2024, 1, 5), QTime(10, 0));
    insertRaw(4, cartOf(u"a"_s, 1000).toJsonText(), parkedAt);
    await(shop.db().run(
        [](SqlConnection &c) { c.execute(u"UPDATE parked_carts SET note = 'ancienne' WHERE number = 4"_s); }));

    await(repository.save(ParkedCart(4, cartOf(u"b"_s, 3000), u"client au téléphone"_s)));
    QList<ParkedCartRow> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].parkedAt, parkedAt);
    EXPECT_EQ(stored[0].note, u"client au téléphone"_s);
    EXPECT_EQ(Cart::fromJsonText(stored[0].cart), cartOf(u"b"_s, 3000));

    // Saving without a note clears the earlier one.
    await(repository.save(ParkedCart(4, cartOf(u"b"_s, 3000))));
    stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].note, std::nullopt);
    EXPECT_EQ(stored[0].parkedAt, parkedAt);
}

TEST_F(ParkedSalesRepositoryTest, RemoveDeletesOnlyThatNumberAndAcceptsAnUnknownOne)
{
    await(repository.save(ParkedCart(1, cartOf(u"a"_s, 1000))));
    await(repository.save(ParkedCart(2, cartOf(u"b"_s, 1000))));

    await(repository.remove(1));
    EXPECT_NO_THROW(await(repository.remove(42)));

    const QList<ParkedCart> carts = await(repository.loadAll());
    ASSERT_EQ(carts.size(), 1);
    EXPECT_EQ(carts[0].number(), 2);
}

} // namespace
