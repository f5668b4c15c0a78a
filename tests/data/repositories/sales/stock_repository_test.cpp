/*
 * Tests how StockRepository changes product stock and journals each change. A parameterised table
 * runs every kind of change (sale line, its reversal, entry, exit) against one product and checks
 * both stock columns and the one movement written. Fixture tests cover sale timing, the refusal of
 * non-positive quantities, count adjustments, all-or-nothing inventories, missing and deleted
 * products, and steps inside a caller's transaction. JournalTest covers the order, the limit and
 * the filters of the movement listings.
 */
#include "sales_fixture.h"

#include "core/error/argument_error.h"

#include <functional>

using namespace korvi;
using namespace korvi::data;
using korvi::test::SalesDbTest;
using korvi::test::cartOf;
using korvi::test::await;
using korvi::test::awaitValue;

namespace {

// Every change is made by this user, so it is the expected `createdBy` on each movement.
const QString kUser = QStringLiteral("user-1");
// Entries and exits are dated with this form date, which becomes the movement's `occurredAt`. The
// product's `updatedAt` still follows the test clock.
const QDateTime kFormDate(QDate(2025, 3, 10), QTime(0, 0), Qt::LocalTime);

// One stock change on the product `id`; a sale line or its reversal runs as a step of
// a job, as the sale and the cancellation run it.
using StockChange = std::function<void(StockRepository &, AppDatabase &, const QString &id)>;

// Static steps need a connection inside a transaction. This wrapper opens one on the shop
// database, runs the step, waits, and ignores the repository argument.
StockChange inJob(std::function<void(SqlConnection &, const QString &id)> step)
{
    return [step](StockRepository &, AppDatabase &db, const QString &id) {
        await(db.transaction([&](SqlConnection &c) { step(c, id); }));
    };
}

// Apart from `name`, `startMilli`, `legacyOnly` and `change`, every field is the value expected
// after the change.
struct StockCase
{
    const char *name;
    qint64 startMilli;
    bool legacyOnly; // the product has only whole units stored
    StockChange change;
    qint64 stockMilli;
    qint64 stockQty;
    qint64 purchasePrice;
    QString type;
    std::optional<QString> reason;
    qint64 qtyMilli;
    qint64 qty;
    std::optional<qint64> unitCost;
    std::optional<QString> supplier;
};

// googletest prints a failing parameter by its case name.
void PrintTo(const StockCase &c, std::ostream *out)
{
    *out << c.name;
}

class StockChangeTest : public SalesDbTest, public ::testing::WithParamInterface<StockCase>
{
};

TEST_P(StockChangeTest, SetsBothStockColumnsAndJournalsTheMove)
{
    const StockCase &c = GetParam();
    const QString id = addProduct(QStringLiteral("Riz"), c.startMilli, 800, c.legacyOnly);
    c.change(stock, shop.db(), id);

    const Product changed = product(id);
    EXPECT_EQ(changed.stockQtyMilli, c.stockMilli);
    EXPECT_EQ(changed.stockQty, c.stockQty);
    EXPECT_EQ(changed.purchasePrice, c.purchasePrice);
    // `updatedAt` follows the clock even for entries dated `kFormDate`.
    EXPECT_EQ(changed.updatedAt, now());
    // `addProduct` starts the product synced, so any change must clear the flag.
    EXPECT_FALSE(changed.isSynced);

    const QList<StockMovement> moves = movements();
    // ASSERT stops the test before `first()` is called on an empty list.
    ASSERT_EQ(moves.size(), 1);
    const StockMovement &move = moves.first();
    EXPECT_EQ(move.productId, id);
    EXPECT_EQ(move.type, c.type);
    EXPECT_EQ(move.reason, c.reason);
    EXPECT_EQ(move.qtyMilli, c.qtyMilli);
    EXPECT_EQ(move.qty, c.qty);
    EXPECT_EQ(move.unitCost, c.unitCost);
    EXPECT_EQ(move.supplier, c.supplier);
    EXPECT_EQ(move.createdBy, kUser);
    EXPECT_FALSE(move.isSynced);
}

StockChange saleLine(qint64 milli)
{
    return inJob([milli](SqlConnection &c, const QString &id) {
        // This sale time is the same instant as `kMorning`, so the `updatedAt == now()` check also
        // holds for sale lines. Sale lines stamp the product with the sale time.
        StockRepository::applySaleLine(c, QDateTime(QDate(2025, 3, 14), QTime(10, 30), Qt::LocalTime), id, milli,
                                       QStringLiteral("S1"), kUser);
    });
}

// The helper takes cost before supplier, while `recordEntry` takes supplier before cost.
StockChange entry(qint64 milli, std::optional<qint64> cost, std::optional<QString> supplier = std::nullopt)
{
    return [=](StockRepository &stock, AppDatabase &, const QString &id) {
        await(stock.recordEntry(kFormDate, id, milli, supplier, cost, kUser));
    };
}

StockChange exitWith(qint64 milli, std::optional<QString> note)
{
    return [=](StockRepository &stock, AppDatabase &, const QString &id) {
        await(stock.recordExit(note, kFormDate, id, milli, core::StockExitReason::perte,
                               QStringLiteral("Fournisseur A"), kUser));
    };
}

// In every case the expected whole units are the thousandths rounded to the nearest unit, with
// halves rounded away from zero: 500 gives 1, -1500 gives -2, 2500 gives 3 and 400 gives 0. Sales
// are negative and may take stock below zero. A reversal is a positive "adjustment" with reason
// "cancel:<sale>". Exits cost the purchase price, and their reason is the exit reason, followed by
// ": " and the note trimmed when the note is not blank. A product with only whole units (4) plus
// 1000 ends at 5000 thousandths.
const StockCase kStockCases[] = {
    {"SaleLineOfOneAndAHalf", 2000, false, saleLine(1500), 500, 1, 800, QStringLiteral("sale"),
     QStringLiteral("sale:S1"), -1500, -2, std::nullopt, std::nullopt},
    {"SaleBelowZero", 1000, false, saleLine(3000), -2000, -2, 800, QStringLiteral("sale"), QStringLiteral("sale:S1"),
     -3000, -3, std::nullopt, std::nullopt},
    {"ReversalOfASaleLine", 1000, false,
     inJob([](SqlConnection &c, const QString &id) {
         StockRepository::reverseSaleLine(c, QDateTime(QDate(2025, 3, 14), QTime(10, 30), Qt::LocalTime), id, 2500,
                                          QStringLiteral("S1"), kUser);
     }),
     3500, 4, 800, QStringLiteral("adjustment"), QStringLiteral("cancel:S1"), 2500, 3, std::nullopt, std::nullopt},
    {"EntryOnWholeUnitsOnly", 4000, true, entry(1000, std::nullopt), 5000, 5, 800, QStringLiteral("entry"),
     std::nullopt, 1000, 1, std::nullopt, std::nullopt},
    {"EntryWithCostSetsPurchasePrice", 0, false, entry(10000, 750, QStringLiteral("Grossiste")), 10000, 10, 750,
     QStringLiteral("entry"), std::nullopt, 10000, 10, 750, QStringLiteral("Grossiste")},
    {"EntryOfLessThanHalfAUnit", 0, false, entry(400, std::nullopt), 400, 0, 800, QStringLiteral("entry"),
     std::nullopt, 400, 0, std::nullopt, std::nullopt},
    {"ExitWithNote", 5000, false, exitWith(1500, QStringLiteral("  cassé en route ")), 3500, 4, 800,
     QStringLiteral("exit"), QStringLiteral("perte: cassé en route"), -1500, -2, 800,
     QStringLiteral("Fournisseur A")},
    {"ExitWithBlankNote", 5000, false, exitWith(1000, QStringLiteral("   ")), 4000, 4, 800, QStringLiteral("exit"),
     QStringLiteral("perte"), -1000, -1, 800, QStringLiteral("Fournisseur A")},
};

// Cases are named after their `name` field, so each must be a valid test name.
INSTANTIATE_TEST_SUITE_P(Changes, StockChangeTest, ::testing::ValuesIn(kStockCases),
                         test::CaseName());

class StockRepositoryTest : public SalesDbTest
{
protected:
    // A product that is still synced shows its row was never rewritten.
    void expectNothingWritten(const QString &id, qint64 stockMilli)
    {
        EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
        EXPECT_EQ(product(id).stockQtyMilli, stockMilli);
        EXPECT_TRUE(product(id).isSynced);
    }
};

TEST_F(StockRepositoryTest, SalesTimeStampsTheSaleLine)
{
    const QString id = addProduct(QStringLiteral("Riz"), 2000);
    // The sale is set an hour before the clock, to show the sale's own time is used and not the
    // clock's.
    const QDateTime saleTime = kMorning.addSecs(-3600);
    await(shop.db().transaction([&](SqlConnection &c) {
        StockRepository::applySaleLine(c, saleTime, id, 1000, QStringLiteral("S1"), kUser);
    }));
    EXPECT_EQ(movements().first().occurredAt, saleTime);
    EXPECT_EQ(product(id).updatedAt, saleTime);
}

TEST_F(StockRepositoryTest, ZeroQuantityIsRefusedBeforeAnythingIsRead)
{
    const QString id = addProduct(QStringLiteral("Riz"), 2000);
    // These cover zero and a negative quantity on all four change paths. The reversal names a
    // product that does not exist, so a quantity error there shows the quantity is checked before
    // the product is looked up.
    const std::function<void()> attempts[] = {
        [&] { await(stock.recordEntry(kFormDate, id, 0, std::nullopt, std::nullopt, kUser)); },
        [&] {
            await(stock.recordExit(std::nullopt, kFormDate, id, -5, core::StockExitReason::casse, std::nullopt, kUser));
        },
        [&] {
            onDb([&](SqlConnection &c) { StockRepository::applySaleLine(c, now(), id, 0, QStringLiteral("S"), kUser); });
        },
        [&] {
            onDb([&](SqlConnection &c) {
                StockRepository::reverseSaleLine(c, now(), QStringLiteral("missing"), 0, QStringLiteral("S"), kUser);
            });
        },
    };
    for (const auto &attempt : attempts) {
        try {
            attempt();
            // Reached only when no exception was thrown. Any other exception type escapes and
            // fails the test.
            ADD_FAILURE() << "a quantity below 1 was accepted";
        } catch (const korvi::core::ArgumentError &error) {
            EXPECT_EQ(error.name(), u"quantityMilli");
            EXPECT_EQ(error.message(), u"must be positive");
        }
    }
    expectNothingWritten(id, 2000);
}

TEST_F(StockRepositoryTest, EntryWithoutCostKeepsThePurchasePrice)
{
    const QString id = addProduct(QStringLiteral("Riz"), 0, 650);
    await(stock.recordEntry(kFormDate, id, 2000, std::nullopt, std::nullopt, kUser));
    EXPECT_EQ(product(id).purchasePrice, 650);
    // With no cost given, the purchase price stays at 650.
    EXPECT_EQ(movements().first().occurredAt, kFormDate);
}

TEST_F(StockRepositoryTest, ExitOfAFreeProductCostsZero)
{
    const QString id = addProduct(QStringLiteral("Échantillon"), 3000, 0);
    await(stock.recordExit(std::nullopt, kFormDate, id, 1000, core::StockExitReason::don, std::nullopt, kUser));
    // A free product still records a cost of zero, not an empty cost.
    EXPECT_EQ(movements().first().unitCost, 0);
    EXPECT_EQ(movements().first().reason, u"don");
}

TEST_F(StockRepositoryTest, CountAdjustsOnlyWhatDiffers)
{
    const QString id = addProduct(QStringLiteral("Riz"), 9500);
    // The call returns the counted stock minus the current stock. An equal count returns 0 and
    // writes nothing.
    EXPECT_EQ(await(stock.adjustToCount(9500, id, kUser)), 0);
    expectNothingWritten(id, 9500);

    // Moving the clock shows the movement takes the clock's time, since a count has no form date.
    setNow(kMorning.addSecs(60));
    // 7000 - 9500 = -2500, which is -3 in whole units after rounding half away from zero.
    EXPECT_EQ(await(stock.adjustToCount(7000, id, kUser)), -2500);
    const Product after = product(id);
    EXPECT_EQ(after.stockQtyMilli, 7000);
    EXPECT_EQ(after.stockQty, 7);
    const StockMovement move = movements().first();
    EXPECT_EQ(move.type, u"adjustment");
    EXPECT_EQ(move.reason, u"inventory");
    EXPECT_EQ(move.qtyMilli, -2500);
    EXPECT_EQ(move.qty, -3);
    EXPECT_EQ(move.occurredAt, now());
    EXPECT_FALSE(move.unitCost || move.supplier);
}

TEST_F(StockRepositoryTest, NegativeCountIsTakenAsGiven)
{
    const QString id = addProduct(QStringLiteral("Riz"), 1000);
    // -500 - 1000 = -1500. A negative count is stored as it is.
    EXPECT_EQ(await(stock.adjustToCount(-500, id, kUser)), -1500);
    EXPECT_EQ(product(id).stockQtyMilli, -500);
    EXPECT_EQ(product(id).stockQty, -1);
}

// A whole inventory is one transaction: its count is of the products whose stock moved,
// and one product that cannot be adjusted leaves every other one as it was.
TEST_F(StockRepositoryTest, InventoryAdjustsAllOrNothing)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 9500);
    const QString soap = addProduct(QStringLiteral("Savon"), 4000);
    const QString oil = addProduct(QStringLiteral("Huile"), 2000);

    // The count is 2 because soap's count equals its stock, so it gets no movement.
    EXPECT_EQ(await(stock.adjustAllToCount({{rice, 7250}, {soap, 4000}, {oil, 3000}}, kUser)), 2);
    EXPECT_EQ(product(rice).stockQtyMilli, 7250);
    EXPECT_EQ(product(soap).stockQtyMilli, 4000);
    EXPECT_EQ(product(oil).stockQtyMilli, 3000);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 2);

    // Rice comes before the missing product in the list, yet rice stays at 7250. That shows the
    // whole batch was rolled back.
    EXPECT_THROW(await(stock.adjustAllToCount({{rice, 1000}, {QStringLiteral("missing"), 1000}, {oil, 1000}}, kUser)),
                 std::runtime_error);
    EXPECT_EQ(product(rice).stockQtyMilli, 7250);
    EXPECT_EQ(product(oil).stockQtyMilli, 3000);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 2);

    // An empty inventory adjusts nothing and returns 0.
    EXPECT_EQ(await(stock.adjustAllToCount({}, kUser)), 0);
}

TEST_F(StockRepositoryTest, MissingProductFailsAndWritesNothing)
{
    const QString missing = QStringLiteral("missing");
    EXPECT_THROW(await(stock.recordEntry(kFormDate, missing, 1000, std::nullopt, std::nullopt, kUser)),
                 std::runtime_error);
    EXPECT_THROW(await(stock.recordExit(std::nullopt, kFormDate, missing, 1000, core::StockExitReason::vol,
                                        std::nullopt, kUser)),
                 std::runtime_error);
    EXPECT_THROW(await(stock.adjustToCount(1000, missing, kUser)), std::runtime_error);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
}

TEST_F(StockRepositoryTest, DeletedProductStillMoves)
{
    const QString id = addProduct(QStringLiteral("Riz"), 1000);
    markDeleted(QStringLiteral("products"), id);
    // A `deleted_at` mark does not stop an entry on the product.
    await(stock.recordEntry(kFormDate, id, 1000, std::nullopt, std::nullopt, kUser));
    EXPECT_EQ(product(id).stockQtyMilli, 2000);
}

// A step that fails inside a caller's job is undone with it, and one that the caller
// catches leaves nothing half-written while the rest of the job goes on.
TEST_F(StockRepositoryTest, StepsFollowTheCallersTransaction)
{
    const QString id = addProduct(QStringLiteral("Riz"), 5000);
    EXPECT_THROW(await(shop.db().transaction([&](SqlConnection &c) {
                     StockRepository::applySaleLine(c, now(), id, 1000, QStringLiteral("S1"), kUser);
                     // The exception thrown after the step makes the transaction roll the step
                     // back.
                     throw std::runtime_error("the sale failed later");
                 })),
                 std::runtime_error);
    expectNothingWritten(id, 5000);

    await(shop.db().transaction([&](SqlConnection &c) {
        StockRepository::applySaleLine(c, now(), id, 1000, QStringLiteral("S1"), kUser);
        try {
            // The reversal fails on the missing product and the error is caught inside the job.
            // The sale line before it is kept: 5000 - 1000 = 4000, with exactly one movement.
            StockRepository::reverseSaleLine(c, now(), QStringLiteral("missing"), 1000, QStringLiteral("S1"), kUser);
        } catch (const std::runtime_error &) {
        }
    }));
    EXPECT_EQ(product(id).stockQtyMilli, 4000);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 1);
}

class JournalTest : public SalesDbTest
{
protected:
    // Entries of `milli` at `when` for each product, in one job.
    void entries(const QList<std::tuple<QString, qint64, QDateTime>> &rows)
    {
        // All rows go through the static `recordEntry` in one job. It takes the clock time and
        // each row's own movement time separately.
        onDb([&](SqlConnection &c) {
            for (const auto &[id, milli, when] : rows)
                StockRepository::recordEntry(c, now(), when, id, milli, std::nullopt, std::nullopt, kUser);
        });
    }

    static QList<qint64> quantities(const QList<StockMovement> &moves)
    {
        QList<qint64> result;
        for (const StockMovement &move : moves)
            result.append(*move.qtyMilli);
        return result;
    }
};

TEST_F(JournalTest, ListsNewestFirstAndSameInstantLastInsertedFirst)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 0);
    // Movements are ordered by time, newest first, and by insertion, last first, when the time is
    // the same. That gives 2000 (one minute later), then 3000, then 1000.
    entries({{rice, 1000, kMorning}, {rice, 2000, kMorning.addSecs(60)}, {rice, 3000, kMorning}});
    // The watch is live: `awaitValue` reads the current list and `nextValue` waits for the list
    // after the next write.
    auto recent = stock.watchRecentMovements();
    EXPECT_EQ(quantities(awaitValue(*recent)), (QList<qint64>{2000, 3000, 1000}));

    await(stock.recordEntry(kMorning.addSecs(120), rice, 4000, std::nullopt, std::nullopt, kUser));
    EXPECT_EQ(quantities(test::nextValue(*recent)).first(), 4000);
}

TEST_F(JournalTest, RecentMovementsStopAtOneHundred)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 0);
    QList<std::tuple<QString, qint64, QDateTime>> rows;
    // Movement i has quantity i and happens i seconds after `kMorning`, so quantity 101 is the
    // newest.
    for (int i = 1; i <= 101; ++i)
        rows.append({rice, i, kMorning.addSecs(i)});
    entries(rows);
    // The last row by rowid is quantity 101. Deleted rows are left out before the limit is
    // applied, so 100 down to 1 still fill the list.
    markDeleted(QStringLiteral("stock_movements"), movements().last().id);

    auto recent = stock.watchRecentMovements();
    const QList<qint64> listed = quantities(awaitValue(*recent));
    ASSERT_EQ(listed.size(), 100);
    EXPECT_EQ(listed.first(), 100); // the deleted latest one is skipped
    EXPECT_EQ(listed.last(), 1);
}

TEST_F(JournalTest, MovementsFilterByPeriodProductAndTypes)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 10000);
    const QString salt = addProduct(QStringLiteral("Sel"), 10000);
    const QDateTime start = kMorning;
    const QDateTime end = kMorning.addDays(1);
    // The rows fall at the edges of the period: 1 is a second before `start` and 4 is exactly at
    // `end`. Neither is listed, so the period includes `start` and excludes `end`.
    entries({{rice, 1, start.addSecs(-1)}, {rice, 2, start}, {salt, 3, start.addSecs(10)}, {rice, 4, end}});
    await(stock.recordExit(std::nullopt, start.addSecs(20), rice, 5, core::StockExitReason::casse, std::nullopt,
                           kUser));
    await(stock.recordEntry(start.addSecs(30), rice, 6, std::nullopt, std::nullopt, kUser));
    // This deletes the entry of 6, the last one inserted.
    markDeleted(QStringLiteral("stock_movements"), movements().last().id);

    const struct
    {
        const char *name;
        std::optional<QString> product;
        std::optional<QSet<QString>> types;
        QList<qint64> expected;
    } cases[] = {
        {"whole period", std::nullopt, std::nullopt, {-5, 3, 2}},
        {"one product", rice, std::nullopt, {-5, 2}},
        {"entries only", std::nullopt, QSet<QString>{QStringLiteral("entry")}, {3, 2}},
        {"empty type set", std::nullopt, QSet<QString>{}, {-5, 3, 2}},
        {"exits and sales of the product", rice, QSet<QString>{QStringLiteral("exit"), QStringLiteral("sale")}, {-5}},
    };
    for (const auto &c : cases) {
        // Both calls take the end before the product, the start and the types. The live watch and
        // the one-off query must give the same list.
        auto live = stock.watchMovements(end, c.product, start, c.types);
        EXPECT_EQ(quantities(awaitValue(*live)), c.expected) << c.name;
        EXPECT_EQ(quantities(await(stock.movementsIn(end, c.product, start, c.types))), c.expected) << c.name;
    }
}

} // namespace
