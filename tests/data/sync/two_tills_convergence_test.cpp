// Two tills of one shop against the backend stand-in on PostgreSQL: stock is a counter
// that every sale reaches once, edits of different fields both survive, a deletion
// stays, clocks decide nothing they should not, and a bad link costs neither data nor
// receipt numbers.

#include "core/sale/cart.h"
#include "data/local/sql/sql_connection.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/sales/stock_repository.h"
#include "data/sync/sync_service.h"
#include "data/sync/sync_status.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/sync_device.h"
#include "support/sync_rows.h"
#include "support/two_tills_run.h"
#include "sync_doubles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using hosted::StandInFault;

// Builds a clock that reads the real time moved by the given number of seconds, so one till can
// run ahead of or behind the backend; a negative value puts it behind, and the lambda captures the
// offset by value so the clock outlives the argument.
core::Clock shifted(qint64 seconds)
{
    return [seconds] { return QDateTime::currentDateTime().addSecs(seconds); };
}

// Two tills signed in to one freshly created shop account, each with its own clock, plus a direct
// PostgreSQL link for reading what the backend stored. Members are built in declaration order, so
// account and both clocks exist before the devices that take them.
struct TwoTills
{
    TwoTills(hosted::HostedBackend &backend, qint64 skewA = 0, qint64 skewB = 0)
        : account(backend.createAccount())
        , clockA(shifted(skewA))
        , clockB(shifted(skewB))
        , a(backend, account, SyncDevice::Options{clockA, 2'000})
        , b(backend, account, SyncDevice::Options{clockB, 2'000})
        , pg(backend.connectionString())
    {
    }

    // A product made on A with its first stock, known to both tills.
    data::Product product(qint64 firstUnits, const QString &name = QStringLiteral("Riz"))
    {
        // Created through A with A's clock; the first stock is given in whole units and shows up
        // as milli-units, so 100 becomes 100'000.
        const data::Product made =
            data::ProductsRepository(a.db(), clockA)
                .createProduct(data::ProductFields{.name = name, .purchasePrice = 2000, .salePrice = 2500}, firstUnits)
                .result();
        // A pushes the new product, then B pulls it; an empty string from sync means the run ended
        // without error.
        EXPECT_EQ(a.sync(), "");
        EXPECT_EQ(b.sync(), "");
        return made;
    }

    // Records a cash sale of whole units on the given till and clock; the cart takes quantities in
    // thousandths, so selling 2 adds an item of 2000.
    data::Sale sell(SyncDevice &till, const core::Clock &clock, const data::Product &product, qint64 units)
    {
        const core::Cart cart = core::Cart(core::CartKind::product)
                                    .addItem(product.id, product.name, product.salePrice, product.purchasePrice,
                                             units * 1000, 1'000'000)
                                    .withPaymentMethod(QStringLiteral("cash"));
        // Waits for the sale to be written locally; nothing reaches the backend until that till
        // syncs.
        return data::SalesRepository(till.db(), clock).createSale(cart, QStringLiteral("u1"), std::nullopt).result();
    }

    // The product must exist on that till, since the lookup result is dereferenced directly.
    static data::Product local(SyncDevice &till, const QString &id)
    {
        return *data::ProductsRepository(till.db()).getById(id).result();
    }
    static qint64 stockOn(SyncDevice &till, const QString &id)
    {
        const data::Product product = local(till, id);
        // Prefers the milli-unit stock and falls back to whole units times 1000, so a row holding
        // only 95 units reads as 95'000.
        return product.stockQtyMilli.value_or(product.stockQty * 1000);
    }
    qint64 stockOnServer(const QString &id)
    {
        // Reads the stored milli-unit stock for this shop only; a missing row or null value gives
        // -1, which no expected figure in these tests can match.
        return pg.value(QStringLiteral("select \"stockQtyMilli\" from public.products where \"shopId\" = $1 and \"id\" = $2"),
                        {account.id.toUtf8(), id.toUtf8()})
            .value_or("-1")
            .toLongLong();
    }
    qint64 countOnServer(const QString &table)
    {
        // The table name is pasted into the query text while the shop id is bound as a parameter;
        // -1 again marks a missing answer.
        return pg.value(QStringLiteral("select count(*) from public.%1 where \"shopId\" = $1").arg(table),
                        {account.id.toUtf8()})
            .value_or("-1")
            .toLongLong();
    }
    static qint64 count(SyncDevice &till, const QString &sql)
    {
        // Runs the SQL on the till's own database and returns the first cell as a number.
        return till.db().run([sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }).result();
    }

    hosted::HostedAccount account;
    core::Clock clockA;
    core::Clock clockB;
    SyncDevice a;
    SyncDevice b;
    hosted::PgConnection pg;
};

// Every test runs against the backend given by the base fixture.
class TwoTillsConvergenceTest : public hosted::HostedBackendTest
{
protected:
    // Clears any fault rule after each test so a leftover rule cannot fail the requests of the
    // next one.
    void TearDown() override { backend().setFaults({}); }
};

// ---- Stock is a counter -----------------------------------------------------------

struct StockCase
{
    std::string name;
    qint64 skewA = 0;
    qint64 skewB = 0;
    // When set, B syncs before A in every round.
    bool bFirst = false;
    // A's first push of stock movements is committed by the backend but its answer lost.
    bool cutAfterCommit = false;

    // Lets gtest print the case by its name in failure messages instead of its raw bytes.
    friend void PrintTo(const StockCase &c, std::ostream *out) { *out << c.name; }
};

class StockCounterTest : public TwoTillsConvergenceTest, public ::testing::WithParamInterface<StockCase>
{
};

TEST_P(StockCounterTest, TwoTillsSellingOfflineBothCount)
{
    const StockCase &c = GetParam();
    TwoTills shop(backend(), c.skewA, c.skewB);
    // Starts at 100 units on both tills and on the backend, so two sales of 2 and 3 must leave
    // 95'000 everywhere.
    const data::Product rice = shop.product(100);

    shop.sell(shop.a, shop.clockA, rice, 2);
    shop.sell(shop.b, shop.clockB, rice, 3);
    if (c.cutAfterCommit) {
        // Shared so every copy of the fault rule sees one flag; exchange returns false only on its
        // first call, so only the first stock movement POST is committed and then answered with a
        // failure.
        auto cut = std::make_shared<std::atomic<bool>>(false);
        backend().setFaults([cut](const QByteArray &method, const QStringList &path) {
            if (method == "POST" && path.value(0) == u"stock_movements" && !cut->exchange(true))
                return StandInFault::failAfterCommit;
            return StandInFault::none;
        });
    }
    SyncDevice &first = c.bFirst ? shop.b : shop.a;
    SyncDevice &second = c.bFirst ? shop.a : shop.b;
    // Two rounds let each till pull what the other pushed; their results are not checked, since
    // the cut may make one of them fail.
    for (int round = 0; round < 2; ++round) {
        first.sync();
        second.sync();
    }
    // With faults cleared, three more runs must all succeed, the last letting the first till pull
    // whatever the second pushed after it.
    backend().setFaults({});
    EXPECT_EQ(first.sync(), "");
    EXPECT_EQ(second.sync(), "");
    EXPECT_EQ(first.sync(), "");

    EXPECT_EQ(shop.stockOnServer(rice.id), 95'000);
    EXPECT_EQ(TwoTills::stockOn(shop.a, rice.id), 95'000);
    EXPECT_EQ(TwoTills::stockOn(shop.b, rice.id), 95'000);
    // Exactly two movements on the backend show that the push sent again after a lost answer was
    // not stored a second time.
    EXPECT_EQ(shop.countOnServer(QStringLiteral("stock_movements")), 2);
    for (SyncDevice *till : {&shop.a, &shop.b}) {
        EXPECT_EQ(TwoTills::count(*till, QStringLiteral("SELECT COUNT(*) FROM stock_movements WHERE type = 'sale'")), 2);
        // No row is left waiting to be pushed on either till.
        EXPECT_EQ(waitingRows(till->db()), 0);
    }
}

// Covers both orders of sync, a till two hours behind or ahead of the backend, and a lost answer
// alone or together with a till behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockCounterTest,
    ::testing::Values(StockCase{"AThenB"}, StockCase{"BThenA", 0, 0, true},
                      StockCase{"BTwoHoursBehind", 0, -2 * 3600}, StockCase{"BTwoHoursAheadSyncingFirst", 0, 2 * 3600, true},
                      StockCase{"AnswerLostAfterTheCommit", 0, 0, false, true},
                      StockCase{"AnswerLostAndATillBehind", -2 * 3600, 0, true, true}),
    CaseNamed());

TEST_F(TwoTillsConvergenceTest, AnEntryAndACountMeetTheSalesOfTheOtherTill)
{
    TwoTills shop(backend());
    // 100 units, then A records an entry of 10 and a sale of 1 while B, having seen only 100,
    // counts 90.
    const data::Product rice = shop.product(100);
    // A receives 10 and sells 1; B counts 90 (it saw 100) while A sells.
    data::StockRepository(shop.a.db()).recordEntry(QDateTime::currentDateTime(), rice.id, 10'000, std::nullopt,
                                                   std::nullopt, QStringLiteral("u1")).waitForFinished();
    shop.sell(shop.a, shop.clockA, rice, 1);
    // The count is stored as a difference against what B knew, 90'000 - 100'000 = -10'000, not as
    // an absolute level, so it can add to A's movements.
    EXPECT_EQ(data::StockRepository(shop.b.db()).adjustToCount(90'000, rice.id, QStringLiteral("u1")).result(), -10'000);
    // B goes first in each round; the second round brings A's movements to B and B's adjustment to
    // A.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(shop.b.sync(), "");
        ASSERT_EQ(shop.a.sync(), "");
    }
    // Every movement counts once: 100 + 10 - 1 - 10.
    EXPECT_EQ(shop.stockOnServer(rice.id), 99'000);
    // 100 + 10 - 1 - 10 = 99 units on every side.
    EXPECT_EQ(TwoTills::stockOn(shop.a, rice.id), 99'000);
    EXPECT_EQ(TwoTills::stockOn(shop.b, rice.id), 99'000);
}

// A product made and sold on A before any synchronisation: its first stock arrives
// whether the product or its movements reach the backend first.
TEST_F(TwoTillsConvergenceTest, ANewProductsFirstStockArrivesWhateverReachesTheBackendFirst)
{
    // Made with the plain repository and never synced, so neither the product nor its movements
    // are on the backend yet.
    TwoTills shop(backend());
    const data::Product soap = data::ProductsRepository(shop.a.db())
                                   .createProduct(data::ProductFields{.name = QStringLiteral("Savon"), .salePrice = 1500}, 40)
                                   .result();
    shop.sell(shop.a, shop.clockA, soap, 5);
    // Every product POST fails before commit, so the product never arrives during this run.
    backend().setFaults([](const QByteArray &method, const QStringList &path) {
        return method == "POST" && path.value(0) == u"products" ? StandInFault::failBeforeCommit : StandInFault::none;
    });
    // The error names the failed step, yet the run still pushes the stock movement, as the count
    // below shows.
    EXPECT_NE(shop.a.sync().find("push products"), std::string::npos);
    EXPECT_EQ(shop.countOnServer(QStringLiteral("stock_movements")), 1) << "the movement went first";
    backend().setFaults({});
    // Once products can go up, the first stock of 40 minus the 5 sold must read 35'000 on both
    // tills and the backend.
    ASSERT_EQ(shop.a.sync(), "");
    ASSERT_EQ(shop.b.sync(), "");
    EXPECT_EQ(shop.stockOnServer(soap.id), 35'000);
    EXPECT_EQ(TwoTills::stockOn(shop.a, soap.id), 35'000);
    EXPECT_EQ(TwoTills::stockOn(shop.b, soap.id), 35'000);
}

// ---- Edits merge field by field ---------------------------------------------------

TEST_F(TwoTillsConvergenceTest, EditsOfDifferentFieldsBothSurviveAndADeletionStays)
{
    // B's clock is an hour ahead: its edit is "newer", yet it takes only what it changed.
    TwoTills shop(backend(), 0, 3600);
    // Both products go through A and are pulled by B before any edit.
    const data::Product rice = shop.product(100);
    const data::Product oil = shop.product(20, QStringLiteral("Huile"));

    // A changes only the sale price, 2500 to 2700.
    data::ProductsRepository(shop.a.db(), shop.clockA)
        .updateProduct(rice.id, data::ProductFields{.name = QStringLiteral("Riz"), .purchasePrice = 2000, .salePrice = 2700})
        .waitForFinished();
    // B changes only the name; its clock an hour ahead must not let it bring back the old price of
    // 2500.
    data::ProductsRepository(shop.b.db(), shop.clockB)
        .updateProduct(rice.id, data::ProductFields{.name = QStringLiteral("Riz blanc"), .purchasePrice = 2000, .salePrice = 2500})
        .waitForFinished();
    // A deletes the oil; B, not knowing, renames it and sells some.
    data::ProductsRepository(shop.a.db(), shop.clockA).softDelete(oil.id).waitForFinished();
    data::ProductsRepository(shop.b.db(), shop.clockB)
        .updateProduct(oil.id, data::ProductFields{.name = QStringLiteral("Huile 1 L"), .salePrice = 8000})
        .waitForFinished();
    // Uses B's pre-edit product copy; the sale only needs its id and prices.
    shop.sell(shop.b, shop.clockB, oil, 2);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(shop.a.sync(), "");
        ASSERT_EQ(shop.b.sync(), "");
    }
    // Both tills must agree: A's price and B's name together, the oil still deleted yet carrying
    // B's rename, and its stock 20'000 - 2'000 = 18'000.
    for (SyncDevice *till : {&shop.a, &shop.b}) {
        const data::Product merged = TwoTills::local(*till, rice.id);
        EXPECT_EQ(merged.name, u"Riz blanc");
        EXPECT_EQ(merged.salePrice, 2700);
        const data::Product deleted = TwoTills::local(*till, oil.id);
        EXPECT_TRUE(deleted.deletedAt.has_value()) << "a deletion is not undone by an edit or a sale elsewhere";
        EXPECT_EQ(deleted.name, u"Huile 1 L");
        EXPECT_EQ(TwoTills::stockOn(*till, oil.id), 18'000);
    }
    // Whatever each till counts as synced must match on both.
    EXPECT_EQ(syncedRows(shop.a.db()), syncedRows(shop.b.db()));
}

// ---- Clocks -----------------------------------------------------------------------

TEST_F(TwoTillsConvergenceTest, ATillFarFromTheBackendsClockKnowsByHowMuch)
{
    // B's clock runs two hours behind, so the backend should read about 7200 seconds ahead of it.
    TwoTills shop(backend(), 0, -2 * 3600);
    ASSERT_EQ(shop.a.sync(), "");
    ASSERT_EQ(shop.b.sync(), "");
    const std::optional<qint64> onA = shop.a.service().clockOffsetSeconds();
    const std::optional<qint64> onB = shop.b.service().clockOffsetSeconds();
    // Both runs must have measured an offset.
    ASSERT_TRUE(onA && onB);
    EXPECT_LE(std::abs(*onA), 5);
    EXPECT_NEAR(double(*onB), 7200.0, 5.0);
    // A's near-zero offset is dropped by the status, while B's two hours are kept for display.
    EXPECT_EQ(data::SyncStatus{}.withClockOffset(onA).clockOffsetSeconds, std::nullopt);
    EXPECT_EQ(data::SyncStatus{}.withClockOffset(onB).clockOffsetSeconds, onB);
}

// ---- The backend's own rules ------------------------------------------------------

struct RequiredCase
{
    std::string name;
    const char *table;
    const char *column;

    friend void PrintTo(const RequiredCase &c, std::ostream *out) { *out << c.name; }
};

class RequiredColumnTest : public TwoTillsConvergenceTest, public ::testing::WithParamInterface<RequiredCase>
{
};

TEST_P(RequiredColumnTest, ARowWithoutARequiredValueIsRefused)
{
    // Uses a bare account and its client, with no till involved.
    const hosted::HostedAccount account = backend().createAccount();
    // Every required column gets a value; the parameter then overwrites one of them with null.
    QJsonObject row{{QStringLiteral("id"), QStringLiteral("0f1e2d3c-0000-4000-8000-000000000001")},
                    {QStringLiteral("shopId"), account.id},
                    {QStringLiteral("createdAt"), QStringLiteral("2025-03-14T07:30:00.000Z")},
                    {QStringLiteral("updatedAt"), QStringLiteral("2025-03-14T07:30:00.000Z")},
                    {QStringLiteral("name"), QStringLiteral("Rasoa")}};
    row.insert(QString::fromLatin1(GetParam().column), QJsonValue::Null);
    const auto reply = clientFor(&account)->post(QStringLiteral("/rest/v1/%1").arg(QString::fromLatin1(GetParam().table)),
                                                 QJsonDocument(QJsonArray{row}).toJson());
    EXPECT_EQ(reply.status, 400) << reply.body.toStdString();
    // 23502 is PostgreSQL's code for a null in a NOT NULL column, so the backend's own constraint,
    // not the client, refused the row.
    EXPECT_EQ(QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("code")).toString(), u"23502");
}

INSTANTIATE_TEST_SUITE_P(Rows, RequiredColumnTest,
                         ::testing::Values(RequiredCase{"CustomerWithoutCreatedAt", "customers", "createdAt"},
                                           RequiredCase{"CustomerWithoutUpdatedAt", "customers", "updatedAt"},
                                           RequiredCase{"CustomerWithoutName", "customers", "name"},
                                           RequiredCase{"CategoryWithoutCreatedAt", "categories", "createdAt"}),
                         CaseNamed());

// Another account that knows a shop's ids (its settings and first administrator derive
// from the shop id) takes them in its own shop first: the shop's rows still go up, and
// no answer tells whether an id exists elsewhere.
TEST_F(TwoTillsConvergenceTest, AnotherAccountCannotTakeAShopsIds)
{
    // The shop account and a second, unrelated account.
    TwoTills shop(backend());
    const hosted::HostedAccount other = backend().createAccount();
    const QString id = QStringLiteral("0f1e2d3c-0000-4000-8000-0000000000aa");
    // Builds a one-row customer upsert for the given shop, always with the same id.
    const auto customer = [&id](const QString &shopId, const QString &name) {
        return QJsonDocument(QJsonArray{QJsonObject{{QStringLiteral("id"), id},
                                                    {QStringLiteral("shopId"), shopId},
                                                    {QStringLiteral("createdAt"), QStringLiteral("2025-03-14T07:30:00.000Z")},
                                                    {QStringLiteral("updatedAt"), QStringLiteral("2025-03-14T07:30:00.000Z")},
                                                    {QStringLiteral("name"), name}}})
            .toJson();
    };
    const QString upsert = QStringLiteral("/rest/v1/customers");
    QUrlQuery conflict;
    // The conflict key includes shopId, so one id may exist once per shop.
    conflict.addQueryItem(QStringLiteral("on_conflict"), QStringLiteral("shopId,id"));
    const QHash<QByteArray, QByteArray> merge{{"Prefer", "resolution=merge-duplicates"}};
    // The other account takes the id first in its own shop and succeeds.
    EXPECT_EQ(clientFor(&other)->post(upsert, customer(other.id, QStringLiteral("Squatteur")), conflict, merge).status, 201);
    // The shop's own row with that id still goes up, as a separate row.
    EXPECT_EQ(clientFor(&shop.account)->post(upsert, customer(shop.account.id, QStringLiteral("Rasoa")), conflict, merge).status,
              201);
    // Nor can the other account reach into the shop under the same id.
    EXPECT_EQ(clientFor(&other)->post(upsert, customer(shop.account.id, QStringLiteral("Pirate")), conflict, merge).status,
              403);
    // Only the two legitimate rows exist, sorted by name; the refused row left nothing.
    EXPECT_EQ(shop.pg.value(QStringLiteral("select string_agg(\"name\", ',' order by \"name\") from public.customers "
                                           "where \"id\" = $1"),
                            {id.toUtf8()}),
              QByteArray("Rasoa,Squatteur"));
}

// A sales push whose answer was lost is sent again: the sales the backend already holds
// keep the numbers it gave them.
TEST_F(TwoTillsConvergenceTest, ASalesPushSentAgainKeepsItsReceiptNumbers)
{
    // Each till records five sales offline.
    TwoTills shop(backend());
    const data::Product rice = shop.product(100);
    for (int n = 0; n < 5; ++n) {
        shop.sell(shop.a, shop.clockA, rice, 1);
        shop.sell(shop.b, shop.clockB, rice, 1);
    }
    // B pushes first, so its five sales get receipt numbers 1 to 5.
    ASSERT_EQ(shop.b.sync(), ""); // B's sales hold 1 to 5
    auto cut = std::make_shared<std::atomic<bool>>(false);
    // The first call of the sales procedure commits and then fails, so A's five sales are numbered
    // 6 to 10 without A learning it.
    backend().setFaults([cut](const QByteArray &, const QStringList &path) {
        if (path.value(0) == u"rpc" && path.value(1) == u"sync_sales_with_receipt_numbers" && !cut->exchange(true))
            return StandInFault::failAfterCommit;
        return StandInFault::none;
    });
    EXPECT_NE(shop.a.sync().find("push sales"), std::string::npos);
    const QByteArray given = *shop.pg.value(
        QStringLiteral("select string_agg(\"receiptNumber\"::text, ',' order by \"receiptNumber\") from public.sales"
                       " where \"shopId\" = $1"),
        {shop.account.id.toUtf8()});
    EXPECT_EQ(given, QByteArray("1,2,3,4,5,6,7,8,9,10"));
    // A sends its sales again; the backend must keep 6 to 10 and hand out no new numbers.
    ASSERT_EQ(shop.a.sync(), "");
    ASSERT_EQ(shop.b.sync(), "");
    const QByteArray kept = *shop.pg.value(
        QStringLiteral("select string_agg(\"receiptNumber\"::text, ',' order by \"receiptNumber\") from public.sales"
                       " where \"shopId\" = $1"),
        {shop.account.id.toUtf8()});
    EXPECT_EQ(kept, given) << "no gap, no second numbering";
    // Both tills end with the numbers the backend gave.
    EXPECT_EQ(receiptNumbers(shop.a.db()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(receiptNumbers(shop.b.db()), receiptNumbers(shop.a.db()));
}

// A link that takes connections and never answers ends the run at its first time-out.
TEST_F(TwoTillsConvergenceTest, ADeadLinkStopsTheRunAtTheFirstTimeOut)
{
    TwoTills shop(backend());
    // Every request is held before commit and never answered.
    backend().setFaults([](const QByteArray &, const QStringList &) { return StandInFault::hangBeforeCommit; });
    const std::string failure = shop.a.sync();
    // A starts-with check: the run fails on its first step, pulling users, with a network error.
    EXPECT_EQ(failure.rfind("SyncException(pull users: network error: ", 0), 0u) << failure;
    // Errors of several tables are joined by " | ", so its absence means the run stopped after the
    // first time-out.
    EXPECT_EQ(failure.find(" | "), std::string::npos) << "no other table was tried: " << failure;
    backend().setFaults({});
    EXPECT_EQ(shop.a.sync(), "") << "the next run goes through";
}

// ---- Everything at once, seeded ---------------------------------------------------

TEST_F(TwoTillsConvergenceTest, SalesOverABadLinkWithKillsEndWithTheRightStockEverywhere)
{
    TwoTillsRun::Options options;
    // A fixed seed makes the random run repeat the same sales, cuts and kills each time.
    options.seed = 47;
    options.salesPerTill = 60;
    options.products = 5;
    options.firstStockUnits = 1000;
    options.salesBetweenSyncs = 8;
    options.killsPercent = 15;
    const TwoTillsRun::Figures figures = TwoTillsRun::run(backend(), options);
    EXPECT_TRUE(figures.converged()) << figures.summary().toStdString();
    // Two tills times 60 sales each gives 120 on the backend.
    EXPECT_EQ(figures.salesOnServer, 120);
    // At least one cut, before or after commit, must have happened, or the run tested nothing of
    // the bad link.
    EXPECT_GT(figures.cutsBefore + figures.cutsAfter, 0) << figures.summary().toStdString();
}

} // namespace
} // namespace korvi::test
