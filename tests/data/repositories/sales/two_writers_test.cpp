// Two windows of one shop file, each with its own database worker, ringing up sales at
// the same moment: every sale waits its turn for the file's one writer and commits,
// under a receipt number of its own.

#include "sales_fixture.h"

#include "data/local/tables/shop_schema.h"

#include <QSet>
#include <vector>

using namespace korvi;
using namespace korvi::data;
using korvi::test::await;
using korvi::test::cartOf;
using korvi::test::SalesDbTest;

namespace {

class TwoWritersTest : public SalesDbTest
{
protected:
    static constexpr int kSalesPerWindow = 60;
    static constexpr int kRounds = 2;

    // The second window's database and sales, on the same file as the first's.
    std::unique_ptr<AppDatabase> secondDb = AppDatabase::open(shop.filePath(), shopSchema());
    SalesRepository secondSales{*secondDb, clock()};

    ~TwoWritersTest() override { secondDb->close().waitForFinished(); }
};

TEST_F(TwoWritersTest, SalesOfBothWindowsAllCommitUnderDistinctReceiptNumbers)
{
    const qint64 firstStockMilli = 1'000'000;
    const QString productId = addProduct(QStringLiteral("Riz"), firstStockMilli);
    // The second window has the file open before the sales start, as a second window would.
    await(secondDb->run([](SqlConnection &) {}));

    const core::Cart cart = cartOf({{productId, 1000}});
    int failures = 0;
    std::string firstFailure;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<QFuture<Sale>> pending;
        // Posted alternately, so that both workers have sales queued the whole time.
        for (int i = 0; i < kSalesPerWindow; ++i) {
            pending.push_back(sales.createSale(cart, test::kCashier, std::nullopt));
            pending.push_back(secondSales.createSale(cart, QStringLiteral("cashier-2"), std::nullopt));
        }
        for (QFuture<Sale> &sale : pending) {
            try {
                sale.waitForFinished();
            } catch (const std::exception &error) {
                if (failures++ == 0)
                    firstFailure = error.what();
            }
        }
    }
    ASSERT_EQ(failures, 0) << "first failure: " << firstFailure;

    const qint64 sold = 2 * kSalesPerWindow * kRounds;
    EXPECT_EQ(count(QStringLiteral("sales")), sold);
    EXPECT_EQ(count(QStringLiteral("sale_items")), sold);
    EXPECT_EQ(count(QStringLiteral("sale_payments")), sold);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), sold);
    EXPECT_EQ(product(productId).stockQtyMilli, firstStockMilli - sold * 1000);

    // Each number once, none skipped: neither window took a number the other had taken.
    const QList<qint64> numbers = onDb([](SqlConnection &c) {
        QList<qint64> found;
        for (const SqlRow &row : c.select(QStringLiteral("SELECT receipt_number FROM sales ORDER BY receipt_number")))
            found.append(row.at(0).toLongLong());
        return found;
    });
    ASSERT_EQ(numbers.size(), sold);
    for (qint64 i = 0; i < sold; ++i)
        ASSERT_EQ(numbers[i], i + 1) << "at position " << i;

    // The second window reads the same file.
    const qint64 seenBySecond = await(secondDb->run(
        [](SqlConnection &c) { return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sales")).toLongLong(); }));
    EXPECT_EQ(seenBySecond, sold);
}

} // namespace
