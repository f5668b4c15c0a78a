// One shop's synchronisation against a backend held in memory, on a real shop file.

#include "data/local/tables/customers_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sales_table.h"
#include "data/local/tables/stock_movements_table.h"
#include "data/local/tables/sync_state_table.h"
#include "data/sync/cloud_row_mapping.h"
#include "data/sync/sync_entity.h"
#include "data/sync/sync_exception.h"
#include "data/sync/sync_owner_mismatch_exception.h"
#include "data/sync/sync_service.h"
#include "support/shop_db.h"
#include "sync_doubles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace korvi::test {
namespace {

// Two shop ids, so one shop file can be claimed by one shop and refused to another.
const QString kShopA = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");
const QString kShopB = QStringLiteral("5b1e2f3a-4c5d-4e6f-8a9b-0c1d2e3f4a5b");
// A fixed time for every row built here, so pushed timestamps can be compared exactly.
const QDateTime kT0 = QDateTime(QDate(2025, 3, 14), QTime(10, 30, 0), Qt::LocalTime);

QString uuid(int n)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Rows are unsynced by default, so an inserted one waits to be pushed; updatedAt can be moved to
// give a newer edit.
data::Customer customer(int n, const QString &name, bool synced = false, const QDateTime &updatedAt = kT0)
{
    data::Customer row;
    row.id = uuid(n);
    row.createdAt = kT0;
    row.updatedAt = updatedAt;
    row.isSynced = synced;
    row.name = name;
    return row;
}

// The receipt number is n; a reason makes the sale cancelled, with subtotal and total both 10000.
data::Sale sale(int n, std::optional<QString> fees, std::optional<QString> reason)
{
    data::Sale row;
    row.id = uuid(n);
    row.createdAt = kT0;
    row.updatedAt = kT0;
    row.receiptNumber = n;
    row.subtotal = row.total = 10000;
    row.paymentMethod = QStringLiteral("cash");
    row.cashierId = QStringLiteral("u1");
    row.status = reason ? QStringLiteral("cancelled") : QStringLiteral("completed");
    row.soldAt = kT0;
    row.kind = QStringLiteral("product");
    row.additionalFees = std::move(fees);
    row.cancellationReason = std::move(reason);
    return row;
}

class SyncServiceTest : public ::testing::Test
{
protected:
    // A new service for each sync, sharing the remote and the owner slot, so ownership and cloud
    // state last across runs while the service itself does not.
    std::unique_ptr<data::SyncService> service()
    {
        auto made = std::make_unique<data::SyncService>(shop.db(), remote, std::make_unique<MemoryOwnerStore>(owner));
        made->setSkipLog([this](const QString &text) { skipped.append(text); });
        return made;
    }

    // One synchronisation; the text of its failure, "" when it succeeds.
    std::string sync(const QString &shopId = kShopA)
    {
        // The service lives until the run ends, since it is a local of this function.
        auto syncing = service();
        QFuture<void> done = syncing->syncNow(core::ShopId(shopId));
        // Twenty seconds to end, or the failure text says the run did not end.
        if (!waitUntil([&done] { return done.isFinished(); }, 20000))
            return "the synchronisation did not end";
        return failureOf(done);
    }

    template<class F>
    auto onDb(F fn)
    {
        return await(shop.db().run(std::move(fn)));
    }

    template<class Row>
    void insertLocal(const Row &row)
    {
        // Uses the row type's own Table to insert it into the shop file.
        onDb([row](data::SqlConnection &c) { Row::Table::insert(c, row); });
    }

    data::Customer localCustomer(int n)
    {
        return onDb([n](data::SqlConnection &c) {
            return data::CustomersTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {uuid(n)});
        });
    }
    data::Sale localSale(int n)
    {
        return onDb([n](data::SqlConnection &c) {
            return data::SalesTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {uuid(n)});
        });
    }
    std::optional<QString> cursor(const QString &entity)
    {
        return onDb([entity](data::SqlConnection &c) {
            const auto row = data::SyncStateTable::selectSingleOrNull(c, QStringLiteral("\"entity\" = ?"), {entity});
            // No cursor when the entity has no sync-state row yet.
            return row ? row->cursor : std::nullopt;
        });
    }
    // Every request except reads: upserts, sales writes and counted-movement checks.
    QStringList writeRequests() const
    {
        QStringList writes;
        for (const QString &request : remote.requests) {
            if (!request.startsWith(QLatin1String("fetch")))
                writes.append(request);
        }
        return writes;
    }

    TempShopDatabase shop;
    MemoryRemote remote;
    QStringList skipped;
    // An empty owner slot: the shop file is not yet claimed.
    std::shared_ptr<std::optional<QString>> owner = std::make_shared<std::optional<QString>>();
};

TEST_F(SyncServiceTest, TheFirstSyncClaimsTheDatabaseForItsShop)
{
    // The first sync writes its shop into the empty owner slot.
    EXPECT_EQ(sync(kShopA), "");
    EXPECT_EQ(*owner, kShopA);

    const qsizetype asked = remote.requests.size();
    // Another shop is refused before any request, and the message names both owners.
    EXPECT_EQ(sync(kShopB), "SyncOwnerMismatchException(currentOwner: " + kShopA.toStdString()
                                + ", requestedOwner: " + kShopB.toStdString() + ")");
    EXPECT_EQ(remote.requests.size(), asked) << "nothing is asked of the backend";
    // The owner shop can still sync after a refused attempt.
    EXPECT_EQ(sync(kShopA), "");
}

TEST_F(SyncServiceTest, PullsRowsAsSynchronisedThenReadsOnlyWhatChanged)
{
    // The two rows get change numbers 1 and 2 on the in-memory backend.
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(1, QStringLiteral("Rasoa"))), kShopA));
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(2, QStringLiteral("Bema"))), kShopA));

    ASSERT_EQ(sync(), "");
    EXPECT_EQ(localCustomer(1).name, u"Rasoa");
    EXPECT_TRUE(localCustomer(1).isSynced);
    EXPECT_TRUE(localCustomer(2).isSynced);
    // The cursor is the last change number pulled, 2.
    EXPECT_EQ(cursor(QStringLiteral("customers")), QStringLiteral("2"));
    EXPECT_EQ(cursor(QStringLiteral("users")), std::nullopt) << "an empty table writes no cursor";
    EXPECT_TRUE(writeRequests().isEmpty()) << "nothing waits, nothing is sent";

    // A newer edit of customer 2 is written again, so it takes change number 3.
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(2, QStringLiteral("Bema Be"), true, kT0.addSecs(60))), kShopA));
    remote.requests.clear();
    ASSERT_EQ(sync(), "");
    EXPECT_TRUE(remote.requests.contains(QStringLiteral("fetch customers 2")));
    EXPECT_TRUE(remote.requests.contains(QStringLiteral("fetch customers 3"))) << "the page after a full one";
    EXPECT_TRUE(remote.requests.contains(QStringLiteral("fetch users 0")));
    EXPECT_EQ(remote.requests.size(), 15);
    EXPECT_EQ(localCustomer(2).name, u"Bema Be");
    // The cursor moves to 3 and the newer name replaces the old one.
    EXPECT_EQ(cursor(QStringLiteral("customers")), QStringLiteral("3"));
}

TEST_F(SyncServiceTest, PushesWaitingRowsInTheirCloudFormAndMarksThemSent)
{
    // A deleted row still waits to be pushed, carrying its deletion time.
    data::Customer deleted = customer(1, QStringLiteral("Rasoa"));
    deleted.deletedAt = kT0;
    insertLocal(deleted);
    insertLocal(customer(2, QStringLiteral("Bema")));
    insertLocal(customer(3, QStringLiteral("Déjà envoyé"), true));

    ASSERT_EQ(sync(), "");
    // One upsert of two rows: customers 1 and 2, not the one already synchronised.
    EXPECT_EQ(writeRequests(), QStringList{QStringLiteral("upsert customers 2")});
    const QList<CloudRow> sent = remote.rows(QStringLiteral("customers"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].at("shopId"), kShopA.toStdString());
    // The local isSynced flag stays out of the cloud row.
    EXPECT_FALSE(sent[0].contains("isSynced"));
    // Times are sent as ISO text in UTC.
    EXPECT_EQ(sent[0].at("deletedAt"), data::isoDateTimeText(kT0.toUTC()).toStdString());
    EXPECT_TRUE(localCustomer(1).isSynced);
    EXPECT_TRUE(localCustomer(2).isSynced);

    // The rows come back once in the next pull; they are what is stored, so nothing is
    // written and nothing goes out again.
    remote.requests.clear();
    ASSERT_EQ(sync(), "");
    EXPECT_TRUE(writeRequests().isEmpty());
}

TEST_F(SyncServiceTest, EveryTableIsTriedAndTheFailuresEndInOneException)
{
    // A product with one stock movement, and a waiting customer.
    data::Product product;
    product.id = uuid(1);
    product.name = QStringLiteral("Riz");
    product.createdAt = product.updatedAt = kT0;
    insertLocal(product);
    data::StockMovement move;
    move.id = uuid(2);
    move.createdAt = move.updatedAt = move.occurredAt = kT0;
    move.productId = uuid(1);
    move.type = QStringLiteral("in");
    move.qty = 5;
    move.createdBy = QStringLiteral("u1");
    insertLocal(move);
    insertLocal(customer(3, QStringLiteral("Rasoa")));
    // Products fail to pull and customers fail to push; stock movements are expected to go
    // through.
    remote.failingFetches = {QStringLiteral("products")};
    remote.failingWrites = {QStringLiteral("customers")};

    auto syncing = service();
    QFuture<void> done = syncing->syncNow(core::ShopId(kShopA));
    ASSERT_TRUE(waitUntil([&done] { return done.isFinished(); }, 20000));
    try {
        done.waitForFinished();
        FAIL() << "the synchronisation should fail";
    } catch (const data::SyncException &failure) {
        EXPECT_EQ(failure.errors(), (QStringList{QStringLiteral("pull products: no network"),
                                                 QStringLiteral("push customers: refused")}));
        // Both failures are joined with " | " in the exception text.
        EXPECT_STREQ(failure.what(), "SyncException(pull products: no network | push customers: refused)");
    }
    EXPECT_FALSE(syncing->isRunning());
    // The product stays local because its table failed to pull.
    EXPECT_TRUE(remote.rows(QStringLiteral("products")).isEmpty()) << "a table that failed to pull is not pushed";
    EXPECT_EQ(remote.rows(QStringLiteral("stock_movements")).size(), 1) << "the later tables still go";
    // The refused customer stays waiting.
    EXPECT_FALSE(localCustomer(3).isSynced);
    EXPECT_TRUE(onDb([](data::SqlConnection &c) {
        return data::StockMovementsTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {uuid(2)}).isSynced;
    }));
}

// updated_at keeps whole seconds: an edit in the second the row was read for sending has
// the same time, and must not be marked as sent.
TEST_F(SyncServiceTest, AnEditMadeWhileThePushIsUnderWayStaysWaiting)
{
    insertLocal(customer(1, QStringLiteral("Rasoa")));
    // Runs after the row was read for sending, so the phone change is not in what is sent.
    remote.duringWrite = [this] {
        onDb([](data::SqlConnection &c) {
            c.execute(QStringLiteral("UPDATE \"customers\" SET \"phone\" = '034 11 222 33' WHERE \"id\" = ?"), {uuid(1)});
        });
    };
    ASSERT_EQ(sync(), "");
    // The backend has no phone as a string, since the row was read before the edit.
    EXPECT_FALSE(remote.rows(QStringLiteral("customers")).at(0).at("phone").is_string());
    EXPECT_EQ(localCustomer(1).phone, QStringLiteral("034 11 222 33"));
    // Still waiting, so the edit goes out at the next run.
    EXPECT_FALSE(localCustomer(1).isSynced);

    remote.duringWrite = nullptr;
    ASSERT_EQ(sync(), "");
    EXPECT_EQ(remote.rows(QStringLiteral("customers")).at(0).at("phone"), "034 11 222 33");
    EXPECT_TRUE(localCustomer(1).isSynced);
}

TEST_F(SyncServiceTest, SalesKeepTheirFeesAndReasonOrStayWaiting)
{
    // Fees are JSON text stored as a string and sent unchanged.
    const QString fees = QStringLiteral(R"([{"l":"Livraison","a":2000}])");
    insertLocal(sale(1, fees, QStringLiteral("Client parti")));
    ASSERT_EQ(sync(), "");
    ASSERT_EQ(remote.rows(QStringLiteral("sales")).size(), 1);
    EXPECT_EQ(remote.rows(QStringLiteral("sales"))[0].at("additionalFees"), fees.toStdString());
    EXPECT_EQ(remote.rows(QStringLiteral("sales"))[0].at("cancellationReason"), "Client parti");
    EXPECT_TRUE(localSale(1).isSynced);

    // The backend now answers with fees and reason set to null; the service compares the answer
    // with what it sent.
    remote.dropsSaleFees = true;
    insertLocal(sale(2, fees, std::nullopt));
    // A missing fees value fails the push and keeps the sale waiting with its fees.
    EXPECT_EQ(sync(), "SyncException(push sales: sale fees not acknowledged; cloud schema update required)");
    EXPECT_FALSE(localSale(2).isSynced) << "sent again at the next run";
    EXPECT_EQ(localSale(2).additionalFees, fees);
    remote.dropsSaleFees = false;
    EXPECT_EQ(sync(), "");
    EXPECT_TRUE(localSale(2).isSynced);

    remote.dropsSaleFees = true;
    insertLocal(sale(3, std::nullopt, QStringLiteral("Erreur")));
    // The same for the cancellation reason, with its own message.
    EXPECT_EQ(sync(), "SyncException(push sales: cancellation reason not acknowledged)");
    EXPECT_FALSE(localSale(3).isSynced);
    remote.dropsSaleFees = false;
    EXPECT_EQ(sync(), "");
    EXPECT_TRUE(localSale(3).isSynced);
    EXPECT_EQ(localSale(3).cancellationReason, QStringLiteral("Erreur"));
}

TEST_F(SyncServiceTest, AReturnedSaleDoesNotOverwriteAnEditMadeWhileItWasSent)
{
    insertLocal(sale(1, std::nullopt, std::nullopt));
    // The customer name changes while the sale is being written to the backend.
    remote.duringWrite = [this] {
        onDb([](data::SqlConnection &c) {
            c.execute(QStringLiteral("UPDATE \"sales\" SET \"customer_name\" = 'Rasoa' WHERE \"id\" = ?"), {uuid(1)});
        });
    };
    ASSERT_EQ(sync(), "");
    // The returned row did not overwrite the edit, and the sale keeps waiting.
    EXPECT_EQ(localSale(1).customerName, QStringLiteral("Rasoa"));
    EXPECT_FALSE(localSale(1).isSynced);
}

// A cloud row that no till can read (another shop's, or one without a required value)
// is reported and passed over: the rows after it arrive, the cursor moves past it, and
// the table is still pushed, so one bad row cannot hold a table back for ever.
TEST_F(SyncServiceTest, ARowThatCannotBeReadIsReportedAndPassedOver)
{
    // Reads now return every shop's rows, so shop B's row reaches shop A's pull.
    remote.leaksOtherShops = true;
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(1, QStringLiteral("Rasoa"))), kShopA));
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(2, QStringLiteral("Intrus"))), kShopB));
    // A row without createdAt cannot be read into a Customer.
    CloudRow unnamed = data::toCloudMap(data::toJson(customer(4, QStringLiteral("?"))), kShopA);
    unnamed["createdAt"] = nullptr;
    remote.put(QStringLiteral("customers"), unnamed);
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(5, QStringLiteral("Soa"))), kShopA));
    // A local row waiting to be pushed, to show the table still goes out after bad rows.
    insertLocal(customer(3, QStringLiteral("Bema")));

    EXPECT_EQ(sync(), "");
    EXPECT_EQ(skipped,
              (QStringList{QStringLiteral("pull customers: row skipped: row %1 is not a row of shop %2").arg(uuid(2), kShopA),
                           QStringLiteral("pull customers: row skipped: Customer.createdAt: expected a date-time, got null")}));
    EXPECT_TRUE(localCustomer(1).isSynced);
    EXPECT_TRUE(localCustomer(5).isSynced) << "the rows after a bad one arrive";
    EXPECT_EQ(onDb([](data::SqlConnection &c) {
                  // Neither the other shop's row nor the row without createdAt was stored.
                  return data::CustomersTable::select(c, QStringLiteral("\"id\" IN (?, ?)"), {uuid(2), uuid(4)}).size();
              }),
              0);
    // The cursor is 4, the change number of the last row put, so the bad rows are not read again.
    EXPECT_EQ(cursor(QStringLiteral("customers")), QStringLiteral("4"));
    EXPECT_TRUE(localCustomer(3).isSynced) << "the table is pushed";
}

// A pulled row with an amount, a quantity or a threshold past what the program can
// count (another till's damaged file, a row edited on the backend) would be stored and
// then overflow every figure made from it: it is passed over and logged like any other
// row that cannot be read, and the rows after it arrive.
struct PulledBoundCase
{
    // Names the case in test names and failure output.
    const char *name;
    const char *table;
    // The logged reason must contain this name.
    const char *field; // named in the logged reason
    // Builds the cloud row for each run, so every case gets a fresh row.
    std::function<CloudRow()> row;
};

// Prints only the name, so a failure shows which case ran.
void PrintTo(const PulledBoundCase &c, std::ostream *out)
{
    *out << c.name;
}

data::Product product(int n, const QString &name)
{
    data::Product row;
    row.id = uuid(n);
    row.createdAt = kT0;
    row.updatedAt = kT0;
    row.name = name;
    return row;
}

// A valid product row for shop A with one field replaced by the given value.
CloudRow productWith(const char *field, const data::Json &value)
{
    CloudRow row = data::toCloudMap(data::toJson(product(1, QStringLiteral("Riz"))), kShopA);
    row[field] = value;
    return row;
}

class PulledRowPastBound
    : public SyncServiceTest
    , public ::testing::WithParamInterface<PulledBoundCase>
{
};

TEST_P(PulledRowPastBound, IsLoggedAndPassedOver)
{
    const QString table = QString::fromLatin1(GetParam().table);
    // The bad row and a good customer are both put on the backend before the pull.
    remote.put(table, GetParam().row());
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(5, QStringLiteral("Soa"))), kShopA));

    EXPECT_EQ(sync(), "");

    // Exactly one row is skipped, the bad one.
    ASSERT_EQ(skipped.size(), 1) << skipped.join(u'\n').toStdString();
    EXPECT_TRUE(skipped.first().startsWith(QStringLiteral("pull %1: row skipped: ").arg(table)))
        << skipped.first().toStdString();
    EXPECT_TRUE(skipped.first().contains(QStringLiteral("%1: This value is past").arg(QLatin1String(GetParam().field))))
        << skipped.first().toStdString();
    // The bad row's id is absent from its local table.
    EXPECT_EQ(onDb([table](data::SqlConnection &c) {
                  return c
                      .selectValue(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"id\" = ?").arg(table), {uuid(1)})
                      .toLongLong();
              }),
              0);
    EXPECT_TRUE(localCustomer(5).isSynced) << "the rows after it arrive";
}

// Each case puts one value past the bound in one field: INT64_MAX, 1'000'000'000'001, -INT64_MAX,
// INT64_MAX again for whole units, and INT64_MAX as a sale total.
INSTANTIATE_TEST_SUITE_P(Rows, PulledRowPastBound,
                         ::testing::Values(PulledBoundCase{"HugeThreshold", "products", "lowStockThreshold",
                                                           [] { return productWith("lowStockThreshold", INT64_MAX); }},
                                           PulledBoundCase{"PricePastTheBound", "products", "salePrice",
                                                           [] { return productWith("salePrice", 1'000'000'000'001); }},
                                           PulledBoundCase{"HugeStockInThousandths", "products", "stockQtyMilli",
                                                           [] { return productWith("stockQtyMilli", -INT64_MAX); }},
                                           PulledBoundCase{"HugeStockInUnits", "products", "stockQty",
                                                           [] {
                                                               CloudRow row = productWith("stockQty", INT64_MAX);
                                                               // Without stockQtyMilli the row keeps only the
                                                               // quantity in units, and that field is the one the
                                                               // logged reason must name.
                                                               row.erase("stockQtyMilli");
                                                               return row;
                                                           }},
                                           PulledBoundCase{"HugeSaleTotal", "sales", "total",
                                                           [] {
                                                               CloudRow row = data::toCloudMap(
                                                                   data::toJson(sale(1, std::nullopt, std::nullopt)),
                                                                   kShopA);
                                                               row["total"] = INT64_MAX;
                                                               return row;
                                                           }}),
                         [](const ::testing::TestParamInfo<PulledBoundCase> &param) {
                             // Names each instance by its case, as CaseNamed would.
                             return std::string(param.param.name);
                         });

// Each page lands in its own transaction with the cursor: a read cut in the middle of a
// large pull keeps the pages before it, and the next pull asks from there on.
TEST_F(SyncServiceTest, ALargePullLandsPageByPageAndResumesWhereItWasCut)
{
    // 1200 customers take change numbers 1 to 1200 on the in-memory backend.
    const int total = 1200;
    for (int n = 1; n <= total; ++n)
        remote.put(QStringLiteral("customers"),
                   data::toCloudMap(data::toJson(customer(n, QStringLiteral("Client %1").arg(n))), kShopA));
    // Only the read that starts after change 1000 fails, so everything up to that number has
    // already landed.
    remote.fetchFails = [](const QString &table, qint64 after) { return table == u"customers" && after == 1000; };
    const std::string failed = sync();
    EXPECT_EQ(failed, "SyncException(pull customers: no network)");
    EXPECT_EQ(cursor(QStringLiteral("customers")), QStringLiteral("1000"));
    // The first 1000 rows stay stored with their cursor after the failure.
    EXPECT_EQ(onDb([](data::SqlConnection &c) { return data::CustomersTable::select(c).size(); }), 1000);

    remote.fetchFails = nullptr;
    remote.requests.clear();
    ASSERT_EQ(sync(), "");
    EXPECT_TRUE(remote.requests.contains(QStringLiteral("fetch customers 1000")));
    // The next pull asks from change 1000 on and never from the start.
    EXPECT_FALSE(remote.requests.contains(QStringLiteral("fetch customers 0")));
    EXPECT_EQ(onDb([](data::SqlConnection &c) { return data::CustomersTable::select(c).size(); }), total);
}

TEST_F(SyncServiceTest, PulledRowsReachTheLiveQueriesAtOnce)
{
    // A live query over the customers table, sorted by name.
    auto names = shop.db().watch({QStringLiteral("customers")}, [](data::SqlConnection &c) {
        QStringList list;
        for (const data::Customer &row : data::CustomersTable::select(c, {}, {}, QStringLiteral("\"name\"")))
            list.append(row.name);
        return list;
    });
    // The query starts empty.
    EXPECT_TRUE(awaitValue(*names).isEmpty());
    remote.put(QStringLiteral("customers"), data::toCloudMap(data::toJson(customer(1, QStringLiteral("Rasoa"))), kShopA));
    ASSERT_EQ(sync(), "");
    // Waits until the list is non-empty, then expects the pulled name.
    EXPECT_EQ(valueWhen(*names, [](const QStringList &list) { return !list.isEmpty(); }),
              QStringList{QStringLiteral("Rasoa")});
}

TEST_F(SyncServiceTest, ACallDuringARunReturnsAtOnce)
{
    auto syncing = service();
    QFuture<void> first = syncing->syncNow(core::ShopId(kShopA));
    QFuture<void> second = syncing->syncNow(core::ShopId(kShopA));
    // A second call during a run returns a future that is already finished, without joining the
    // run.
    EXPECT_TRUE(second.isFinished());
    EXPECT_TRUE(syncing->isRunning());
    ASSERT_TRUE(waitUntil([&first] { return first.isFinished(); }, 20000));
    EXPECT_FALSE(syncing->isRunning());
    // Only one pull of users took place, so the second call started nothing.
    EXPECT_EQ(remote.requests.count(QStringLiteral("fetch users 0")), 1);
}

} // namespace
} // namespace korvi::test
