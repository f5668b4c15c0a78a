/*
 * Checks the repository that keeps parked carts keyed by a number, against a temporary shop
 * database. The tests read and write the parked_carts table directly beside the repository.
 * insertRaw plants rows the repository never wrote, and rows() reads back what is really stored.
 * Together they show that loadAll orders carts by number and deletes rows whose cart text no
 * longer reads, and that save replaces a number in place. A parametrized suite plants line
 * discounts that no till would grant and checks that loading caps them to what the cart allows.
 */
#include "data/repositories/cash/parked_sales_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/parked_carts_table.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

using namespace korvi::data;
using namespace korvi::test;
using korvi::core::Cart;
using korvi::core::ParkedCart;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a one-line cart whose line costs 2500 per 1000 milli-units, so cartOf(id, 2000) is 2 x
// 2500 = 5000; the product id also goes into the line's name, so carts built from different ids
// differ.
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
        // The lambda captures by value, so the job holds its own copies of the number, text and
        // time; an invalid parkedAt leaves parkedAt unset in the companion row.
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
        // Reads the table itself, ordered by number, so tests see which rows the repository kept
        // or dropped rather than what loadAll returned.
        return await(shop.db().run([](SqlConnection &c) { return ParkedCartsTable::select(c, {}, {}, u"number"_s); }));
    }
};

TEST_F(ParkedSalesRepositoryTest, LoadsTheCartsByNumberAndDropsThoseThatNoLongerRead)
{
    // An empty table loads as an empty list, not as a failure.
    EXPECT_TRUE(await(repository.loadAll()).isEmpty());

    await(repository.save(ParkedCart(7, cartOf(u"p7"_s, 1500), u"table 3"_s)));
    // Rows 3, 5 and 9 are unreadable in three ways: text that is not JSON, an object with no
    // lines, and a JSON array; none of them comes back.
    insertRaw(3, u"pas du JSON"_s);
    await(repository.save(ParkedCart(2, cartOf(u"p2"_s, 2000).withPaymentMethod(u"mvola"_s))));
    insertRaw(5, u"{\"lines\":[],\"discount\":\"0\",\"paymentMethod\":\"cash\"}"_s);
    insertRaw(9, u"[1,2]"_s);

    // Number 7 was saved first, yet the result comes back ordered 2 then 7.
    const QList<ParkedCart> carts = await(repository.loadAll());
    ASSERT_EQ(carts.size(), 2);
    EXPECT_EQ(carts[0], ParkedCart(2, cartOf(u"p2"_s, 2000).withPaymentMethod(u"mvola"_s)));
    EXPECT_EQ(carts[1], ParkedCart(7, cartOf(u"p7"_s, 1500), u"table 3"_s));

    // Loading also deletes the unreadable rows, so only 2 and 7 remain in the table.
    QList<qint64> left;
    for (const ParkedCartRow &row : rows())
        left.append(row.number);
    EXPECT_EQ(left, (QList<qint64>{2, 7}));
}

TEST_F(ParkedSalesRepositoryTest, SavingTheSameNumberReplacesCartAndNoteAndKeepsTheParkingTime)
{
    // A fixed time unlike the clock's, so finding it unchanged proves the save did not rewrite
    // parkedAt.
    const QDateTime parkedAt(QDate(2024, 1, 5), QTime(10, 0));
    insertRaw(4, cartOf(u"a"_s, 1000).toJsonText(), parkedAt);
    await(shop.db().run(
        [](SqlConnection &c) { c.execute(u"UPDATE parked_carts SET note = 'ancienne' WHERE number = 4"_s); }));

    // Saving number 4 again must update the one row, not add a second.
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

    // Removing 42, which was never saved, must neither throw nor touch row 2.
    await(repository.remove(1));
    EXPECT_NO_THROW(await(repository.remove(42)));

    const QList<ParkedCart> carts = await(repository.loadAll());
    ASSERT_EQ(carts.size(), 1);
    EXPECT_EQ(carts[0].number(), 2);
}

// A cart stored with a line discount that no till grants: it comes back with the
// discount the till would have granted for the same amount.
struct StoredLineDiscount
{
    // Test label, also turned into the gtest case name.
    const char *name;
    // Discount written into the first line's JSON.
    qint64 stored;
    // Cart-wide discount written into the cart's JSON.
    qint64 cartWideDiscount;
    // Discount the first line should carry once loaded.
    qint64 expected;
};

// Lets gtest print a failing parameter by its label.
void PrintTo(const StoredLineDiscount &c, std::ostream *out)
{
    *out << c.name;
}

class ParkedLineDiscountTest
    : public ParkedSalesRepositoryTest
    , public ::testing::WithParamInterface<StoredLineDiscount>
{
};

TEST_P(ParkedLineDiscountTest, ComesBackWithinWhatTheCartGrants)
{
    const StoredLineDiscount c = GetParam();
    // Two lines: 2 x 2500 = 5000 carrying the discount, then 1 x 2500.
    const Cart cart = cartOf(u"riz"_s, 2000).addItem(u"sel"_s, u"Sel"_s, 2500, 2000, 1000, 10000);
    nlohmann::ordered_json stored = cart.toJson();
    stored["lines"][0]["discount"] = c.stored;
    stored["lines"][1]["discount"] = 100;
    stored["discount"] = c.cartWideDiscount;
    insertRaw(1, QString::fromStdString(stored.dump()));

    const QList<ParkedCart> carts = await(repository.loadAll());
    ASSERT_EQ(carts.size(), 1) << c.name;
    const Cart &read = carts[0].cart();
    ASSERT_EQ(read.lines().size(), 2) << c.name;
    EXPECT_EQ(read.lines()[0].storedDiscount(), c.expected) << c.name;
    EXPECT_EQ(read.lines()[0].discount(), c.expected) << c.name;
    // The other line keeps what is left for it.
    EXPECT_EQ(read.lines()[1].storedDiscount(), std::min<qint64>(100, 7500 - c.cartWideDiscount - c.expected))
        << c.name;
    EXPECT_EQ(read.total(), 7500 - c.cartWideDiscount - c.expected - read.lines()[1].discount()) << c.name;
    // The row itself is left as it was.
    EXPECT_EQ(rows().size(), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    StoredDiscounts, ParkedLineDiscountTest,
    ::testing::Values(StoredLineDiscount{"negative", -300, 0, 0}, StoredLineDiscount{"zero", 0, 0, 0},
                      StoredLineDiscount{"within", 1200, 0, 1200}, StoredLineDiscount{"the whole line", 5000, 0, 5000},
                      StoredLineDiscount{"above the line total", 9000, 0, 5000},
                      StoredLineDiscount{"above what the cart-wide discount leaves", 9000, 3000, 4500}),
    [](const ::testing::TestParamInfo<StoredLineDiscount> &param) {
        // gtest case names allow only letters, digits and underscores, so spaces become
        // underscores and hyphens are erased: "above what the cart-wide discount leaves" becomes
        // above_what_the_cartwide_discount_leaves.
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, '-');
        return name;
    });

} // namespace
