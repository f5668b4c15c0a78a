// Sales stored through the procedure that keeps receipt numbers distinct within a shop.

#include "backend/backend_rows.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"

#include <QJsonDocument>
#include <QSet>
#include <latch>
#include <thread>

namespace korvi::test::hosted {
namespace {

// Each test works in a fresh account, so stored receipt numbers start with that test's own sales.
class SyncSalesTest : public HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        account = backend().createAccount();
        device = clientFor(&account);
    }

    // Builds a full sample sale with id "<id>-<account id>" asking for the given receipt number.
    QJsonObject sale(const QString &id, qint64 number) const
    {
        QJsonObject row = sampleRow(QStringLiteral("sales"), id + u'-' + account.id, account.id);
        row.insert(QStringLiteral("receiptNumber"), number);
        return row;
    }

    // Receipt number by sale id (without the account suffix), as stored.
    QHash<QString, qint64> storedNumbers()
    {
        QHash<QString, qint64> numbers;
        for (const QJsonValue &row : readShopRows(*device, QStringLiteral("sales"), account.id).json().toArray()) {
            const QString id = row[QStringLiteral("id")].toString();
            // The key is the id's text before the first '-', so "b1-<account id>" is stored under
            // "b1".
            numbers.insert(id.left(id.indexOf(u'-')), row[QStringLiteral("receiptNumber")].toInteger());
        }
        return numbers;
    }

    HostedAccount account;
    std::unique_ptr<HostedClient> device;
};

// Reads the receipt number of one element of the procedure's reply. The reply follows the order of
// the rows sent: b1 comes back first below.
qint64 numberOf(const HostedReply &reply, int index)
{
    return reply.json().toArray().at(index)[QStringLiteral("receiptNumber")].toInteger();
}

TEST_F(SyncSalesTest, SalesOfTwoDevicesWithTheSameNumberEndUpWithDistinctNumbers)
{
    const auto secondDevice = clientFor(&account);
    const HostedReply first = syncSales(*device, account.id, {sale(QStringLiteral("a1"), 1)});
    ASSERT_EQ(first.status, 200) << first.body.constData();
    EXPECT_EQ(numberOf(first, 0), 1);

    const HostedReply second =
        syncSales(*secondDevice, account.id, {sale(QStringLiteral("b1"), 1), sale(QStringLiteral("b2"), 2)});
    ASSERT_EQ(second.status, 200) << second.body.constData();
    // b1 asked for 1, already held by a1, and comes back with 2. b2 asked for 2, which b1 now
    // holds, and comes back with 3.
    EXPECT_EQ(numberOf(second, 0), 2);
    EXPECT_EQ(numberOf(second, 1), 3);
    EXPECT_EQ(second.json().toArray().at(0)[QStringLiteral("id")].toString(), QStringLiteral("b1-") + account.id);

    // Sent again with its own number, a sale keeps it.
    QJsonObject again = sale(QStringLiteral("a1"), 1);
    again.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
    // The number is kept because the sale's id already holds it, even though its status changed.
    EXPECT_EQ(numberOf(syncSales(*device, account.id, {again}), 0), 1);

    // A deleted sale holds no number: a sale may take it, and it keeps its own.
    QJsonObject deleted = sale(QStringLiteral("d1"), 7);
    deleted.insert(QStringLiteral("deletedAt"), QStringLiteral("2024-05-01T11:00:00.000Z"));
    // d1 keeps the 7 it asked for. c1 then asks for 7 too and gets it, because a deleted sale
    // holds no number.
    ASSERT_EQ(numberOf(syncSales(*device, account.id, {deleted}), 0), 7);
    EXPECT_EQ(numberOf(syncSales(*secondDevice, account.id, {sale(QStringLiteral("c1"), 7)}), 0), 7);
    QJsonObject deletedAgain = sale(QStringLiteral("e1"), 1);
    deletedAgain.insert(QStringLiteral("deletedAt"), QStringLiteral("2024-05-01T11:00:00.000Z"));
    // Deleted, e1 keeps 1 although a1 holds it: deleted sales are not renumbered.
    EXPECT_EQ(numberOf(syncSales(*device, account.id, {deletedAgain}), 0), 1);

    const QHash<QString, qint64> stored = storedNumbers();
    // Numbers appear twice (7 and 1) only where one of the pair is deleted.
    EXPECT_EQ(stored, (QHash<QString, qint64>{{"a1", 1}, {"b1", 2}, {"b2", 3}, {"d1", 7}, {"c1", 7}, {"e1", 1}}));

    // Another shop's numbers are its own.
    const HostedAccount neighbour = backend().createAccount();
    QJsonObject theirs = sampleRow(QStringLiteral("sales"), QStringLiteral("n1-") + neighbour.id, neighbour.id);
    // The neighbour's first sale keeps sampleRow's number 1, though this shop already uses 1.
    EXPECT_EQ(numberOf(syncSales(*clientFor(&neighbour), neighbour.id, {theirs}), 0), 1);
}

TEST_F(SyncSalesTest, DevicesSynchronisingAtTheSameMomentNeverShareANumber)
{
    // Each "device" is its own database session calling the procedure in its own
    // transaction, all started together.
    constexpr int devices = 6;
    // 6 devices times 5 sales makes 30 sales, each asking for number 1, so every call collides
    // with the ones before it.
    constexpr int salesPerDevice = 5;
    // Each thread opens its connection first and then waits here until all six are connected, so
    // the procedure calls start together rather than in the order connections opened.
    std::latch ready(devices);
    // Each thread writes only its own slot, so no lock is needed. An empty string means that
    // thread had no failure.
    std::vector<std::string> failures(devices);
    std::vector<std::thread> threads;
    // The claims a signed-in user's token would carry: the account as subject and the
    // authenticated role.
    const QByteArray claims = QJsonDocument(QJsonObject{{"sub", account.id}, {"role", "authenticated"}}).toJson();
    for (int d = 0; d < devices; ++d) {
        threads.emplace_back([&, d] {
            try {
                PgConnection connection(backend().connectionString());
                ready.arrive_and_wait();
                for (int s = 0; s < salesPerDevice; ++s) {
                    connection.exec(QStringLiteral("begin"));
                    // The true argument makes the setting local to the transaction, like the role
                    // set next, so both are set again inside every transaction.
                    connection.exec(QStringLiteral("select set_config('request.jwt.claims', $1, true)"), {claims});
                    connection.exec(QStringLiteral("set local role authenticated"));
                    // Ids t<device>s<sale> are distinct across all threads, while the asked number
                    // is always 1.
                    const QJsonArray rows{sale(QStringLiteral("t%1s%2").arg(d).arg(s), 1)};
                    connection.exec(QStringLiteral("select * from public.sync_sales_with_receipt_numbers($1, $2::jsonb)"),
                                    {account.id.toUtf8(), QJsonDocument(rows).toJson()});
                    connection.exec(QStringLiteral("commit"));
                }
            } catch (const std::exception &error) {
                // An exception ends that thread's loop, and its message is kept for the check
                // after the join.
                failures[d] = error.what();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (const std::string &failure : failures)
        EXPECT_EQ(failure, "");

    const QHash<QString, qint64> stored = storedNumbers();
    ASSERT_EQ(stored.size(), devices * salesPerDevice);
    // QHash iterators yield values, so the set holds the receipt numbers, not the ids.
    QSet<qint64> distinct(stored.cbegin(), stored.cend());
    EXPECT_EQ(distinct.size(), devices * salesPerDevice);
    // Thirty stored sales with thirty distinct numbers, the largest being 30, rule out both shared
    // numbers and numbers above 30.
    EXPECT_EQ(*std::max_element(distinct.cbegin(), distinct.cend()), devices * salesPerDevice);
}

TEST_F(SyncSalesTest, FeesAndCancellationReasonComeBackAsSent)
{
    // The fees travel as JSON text inside a string, not as an array. One entry has spaces after
    // its colons and the other has none, so the check also shows the text is kept as written. The
    // reason adds non-ASCII characters.
    const QString fees = QStringLiteral("[{\"label\": \"Livraison à Ivato\", \"amount\": 5000},{\"label\":\"Emballage\",\"amount\":500}]");
    const QString reason = QStringLiteral("Client parti sans payer — « erreur »");
    QJsonObject withBoth = sale(QStringLiteral("f1"), 1);
    withBoth.insert(QStringLiteral("additionalFees"), fees);
    withBoth.insert(QStringLiteral("cancellationReason"), reason);
    withBoth.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
    // Devices leave both keys out when they are null.
    const QJsonObject withNeither = sale(QStringLiteral("f2"), 2);

    // Both sales go in one call, and the reply lists them in the order sent.
    const HostedReply reply = syncSales(*device, account.id, {withBoth, withNeither});
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const QJsonArray returned = reply.json().toArray();
    ASSERT_EQ(returned.size(), 2);
    EXPECT_EQ(returned[0][QStringLiteral("additionalFees")].toString(), fees);
    EXPECT_EQ(returned[0][QStringLiteral("cancellationReason")].toString(), reason);
    // f2 was sent without either key, and both come back as null.
    EXPECT_TRUE(returned[1][QStringLiteral("additionalFees")].isNull());
    EXPECT_TRUE(returned[1][QStringLiteral("cancellationReason")].isNull());
    EXPECT_EQ(returned[1][QStringLiteral("shopId")].toString(), account.id);

    const QJsonArray read = readShopRows(*device, QStringLiteral("sales"), account.id).json().toArray();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0][QStringLiteral("additionalFees")].toString(), fees);
    EXPECT_EQ(read[0][QStringLiteral("cancellationReason")].toString(), reason);

    // The column probes devices make before calling the procedure.
    for (const QString &column : {QStringLiteral("cancellationReason"), QStringLiteral("additionalFees")}) {
        // limit 0 with a single selected column returns 200 and an empty array when the column
        // exists, without reading any sale.
        const HostedReply probe = device->get(
            QStringLiteral("/rest/v1/sales"),
            QUrlQuery({{"select", column}, {"shopId", "eq." + account.id}, {"limit", "0"}}));
        EXPECT_EQ(probe.status, 200);
        EXPECT_EQ(probe.json().toArray().size(), 0);
    }
}

TEST_F(SyncSalesTest, AnOlderVersionOfASaleIsStoredAsSent)
{
    // The newer version is stored first: stamped June 1 and cancelled.
    QJsonObject newer = sale(QStringLiteral("o1"), 1);
    newer.insert(QStringLiteral("updatedAt"), QStringLiteral("2024-06-01T12:00:00.000Z"));
    newer.insert(QStringLiteral("status"), QStringLiteral("cancelled"));
    ASSERT_EQ(syncSales(*device, account.id, {newer}).status, 200);

    QJsonObject older = sale(QStringLiteral("o1"), 1);
    older.insert(QStringLiteral("updatedAt"), QStringLiteral("2024-05-01T08:00:00.000Z"));
    const HostedReply reply = syncSales(*device, account.id, {older});
    ASSERT_EQ(reply.status, 200);
    const QJsonObject stored = reply.json().toArray().at(0).toObject();
    // The older version, stamped May 1 with sampleRow's completed status, replaces the newer one
    // instead of being skipped.
    EXPECT_EQ(stored[QStringLiteral("status")].toString(), QStringLiteral("completed"));
    EXPECT_EQ(QDateTime::fromString(stored[QStringLiteral("updatedAt")].toString(), Qt::ISODateWithMs),
              QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
}

TEST_F(SyncSalesTest, RowsThatCannotBeSalesAreRefused)
{
    struct Case
    {
        const char *name;
        QJsonObject parameters;
    };
    // A full sale except for its receipt number.
    QJsonObject noNumber = sale(QStringLiteral("x1"), 1);
    noNumber.remove(QStringLiteral("receiptNumber"));
    // Each case is posted to the procedure as given, without syncSales, and must be refused with
    // 400.
    const Case cases[] = {
        {"rows not a list", {{"p_shop_id", account.id}, {"p_rows", QJsonObject{}}}},
        {"a row not an object", {{"p_shop_id", account.id}, {"p_rows", QJsonArray{1}}}},
        {"a row without number", {{"p_shop_id", account.id}, {"p_rows", QJsonArray{noNumber}}}},
        {"a row without id", {{"p_shop_id", account.id}, {"p_rows", QJsonArray{QJsonObject{{"receiptNumber", 1}}}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostedReply reply = device->post(QStringLiteral("/rest/v1/rpc/sync_sales_with_receipt_numbers"),
                                               QJsonDocument(c.parameters).toJson());
        EXPECT_EQ(reply.status, 400) << reply.body.constData();
    }
    // A refused batch stores none of its sales.
    const HostedReply mixed = syncSales(*device, account.id, {sale(QStringLiteral("ok"), 1), noNumber});
    EXPECT_EQ(mixed.status, 400);
    EXPECT_TRUE(storedNumbers().isEmpty());
}

} // namespace
} // namespace korvi::test::hosted
