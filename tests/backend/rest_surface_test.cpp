// The REST reads and upserts as devices make them: filters, order, paging, what comes
// back, and the gateway's and tokens' refusals.

#include "backend/backend_rows.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"

#include <QJsonDocument>

namespace korvi::test::hosted {
namespace {

class RestSurfaceTest : public HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        // Each test works in a freshly created account, and the device client is bound to it.
        account = backend().createAccount();
        device = clientFor(&account);
    }

    // Keeps the text before the first '-' of each id. Rows are named "<label>-<account id>", so
    // "p3-<id>" reads as "p3".
    QStringList ids(const HostedReply &reply) const
    {
        QStringList result;
        for (const QJsonValue &row : reply.json().toArray())
            result << row[QStringLiteral("id")].toString().section(u'-', 0, 0);
        return result;
    }

    HostedAccount account;
    std::unique_ptr<HostedClient> device;
};

TEST_F(RestSurfaceTest, ReadsComeOldestChangeFirstAndPageWithLimitOffsetOrRange)
{
    QJsonArray rows;
    // In UTC the five stamps are: p0 on the 3rd, p1 on the 1st, p2 on the 9th, p3 on the 2nd, and
    // p4 on the 4th at 07:00. Sorted ascending they give p1, p3, p0, p4, p2.
    const QStringList times{QStringLiteral("2024-05-03T00:00:00.000Z"), QStringLiteral("2024-05-01T00:00:00.000Z"),
                            QStringLiteral("2024-05-09T00:00:00.000Z"), QStringLiteral("2024-05-02T00:00:00.000Z"),
                            QStringLiteral("2024-05-04T10:00:00.000+03:00")};
    for (int i = 0; i < times.size(); ++i) {
        QJsonObject row = sampleRow(QStringLiteral("products"), QStringLiteral("p%1-").arg(i) + account.id, account.id);
        row.insert(QStringLiteral("updatedAt"), times[i]);
        // p2 is also soft-deleted, so a plain read still returns it and the is.null filter below
        // leaves it out.
        if (i == 2)
            row.insert(QStringLiteral("deletedAt"), times[i]);
        rows.append(row);
    }
    // No device could read a row back without its stamps: the backend refuses it.
    QJsonObject unstamped = rows.at(0).toObject();
    // A copy of p0 with a null updatedAt. The refused write leaves no row behind, since the full
    // read below finds exactly five.
    unstamped.insert(QStringLiteral("updatedAt"), QJsonValue());
    const HostedReply refused = upsertRows(*device, QStringLiteral("products"), {unstamped});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.json().toObject().value("code").toString(), QStringLiteral("23502"));
    ASSERT_EQ(upsertRows(*device, QStringLiteral("products"), rows).status, 201);

    const HostedReply all = readShopRows(*device, QStringLiteral("products"), account.id);
    // p4 was sent with its zone: 07:00 in UTC on the 4th.
    EXPECT_EQ(ids(all), (QStringList{"p1", "p3", "p0", "p4", "p2"}));
    // The first and last positions returned are 0 and 4, and the part after the slash gives no
    // total.
    EXPECT_EQ(all.headers.value("content-range"), QByteArray("0-4/*"));

    // limit 2 with offset 2 takes positions 2 and 3 of the p1, p3, p0, p4, p2 order, which are p0
    // and p4.
    const HostedReply page = readShopRows(*device, QStringLiteral("products"), account.id,
                                          {{"limit", "2"}, {"offset", "2"}});
    EXPECT_EQ(ids(page), (QStringList{"p0", "p4"}));
    EXPECT_EQ(page.headers.value("content-range"), QByteArray("2-3/*"));

    QUrlQuery query({{"select", "id"}, {"shopId", "eq." + account.id}, {"order", "updatedAt.asc.nullslast"}});
    // A Range header of 3-10 asks for positions 3 to 10. Only 3 and 4 exist, giving p4 and p2.
    // select=id leaves each row with only its id.
    const HostedReply ranged = device->get(QStringLiteral("/rest/v1/products"), query, {{"Range", "3-10"}});
    EXPECT_EQ(ids(ranged), (QStringList{"p4", "p2"}));
    EXPECT_EQ(ranged.json().toArray().at(0).toObject().keys(), QStringList{"id"});

    const HostedReply past = readShopRows(*device, QStringLiteral("products"), account.id, {{"offset", "9"}});
    EXPECT_EQ(past.json().toArray().size(), 0);
    EXPECT_EQ(past.headers.value("content-range"), QByteArray("*/*"));

    // Filters beyond the shop: later changes only, and lists.
    EXPECT_EQ(ids(readShopRows(*device, QStringLiteral("products"), account.id,
                               {{"updatedAt", "gt.2024-05-02T00:00:00Z"}, {"updatedAt", "lt.2024-05-05T00:00:00Z"}})),
              (QStringList{"p0", "p4"}));
    // The updatedAt window above uses strict bounds, so p3, stamped exactly at the lower bound, is
    // left out. Here the in-list returns its rows in updatedAt order, p0 (3rd) before p2 (9th).
    EXPECT_EQ(ids(readShopRows(*device, QStringLiteral("products"), account.id,
                               {{"id", "in.(p0-" + account.id + ",p2-" + account.id + ")"}})),
              (QStringList{"p0", "p2"}));
    // is.null drops only p2, the one soft-deleted row.
    EXPECT_EQ(ids(readShopRows(*device, QStringLiteral("products"), account.id, {{"deletedAt", "is.null"}})),
              (QStringList{"p1", "p3", "p0", "p4"}));
}

TEST_F(RestSurfaceTest, AnswersHoldAtMostTheDeploymentsRowsPerRequest)
{
    QJsonArray rows;
    // Stamps differ only in the seconds digit, 0 to 6, so the read order is c0 to c6.
    for (int i = 0; i < 7; ++i)
        rows.append(sampleRow(QStringLiteral("customers"), QStringLiteral("c%1-").arg(i) + account.id, account.id,
                              QStringLiteral("2024-05-01T10:00:0%1.000Z").arg(i)));
    ASSERT_EQ(upsertRows(*device, QStringLiteral("customers"), rows).status, 201);
    PgConnection database(backend().connectionString());
    // Lowers the number of rows the service returns per request to 3 by writing the setting
    // straight into the database.
    database.exec(QStringLiteral("update standin.settings set max_rows = 3"));

    const HostedReply capped = readShopRows(*device, QStringLiteral("customers"), account.id);
    // With no limit asked, the cap alone cuts the answer to the first three, and the range header
    // says so.
    EXPECT_EQ(ids(capped), (QStringList{"c0", "c1", "c2"}));
    EXPECT_EQ(capped.headers.value("content-range"), QByteArray("0-2/*"));
    // The cap limits how many rows come back, not how far an offset reaches: offset 6 still finds
    // c6.
    EXPECT_EQ(ids(readShopRows(*device, QStringLiteral("customers"), account.id, {{"offset", "6"}})), QStringList{"c6"});

    // Only EXPECT checks lie between the two updates, so a failed check does not skip this reset
    // of the cap.
    database.exec(QStringLiteral("update standin.settings set max_rows = 1000"));
}

TEST_F(RestSurfaceTest, RowsComeBackAsSentAndAnOlderUpsertReplacesANewerRow)
{
    // The payment's updatedAt is later than sampleRow's default, which the upsert of an older
    // version below relies on.
    QJsonObject payment = sampleRow(QStringLiteral("sale_payments"), QStringLiteral("pay-") + account.id, account.id,
                                    QStringLiteral("2024-06-01T12:00:00.000Z"));
    payment.insert(QStringLiteral("paidAt"), QStringLiteral("2024-05-01T13:00:00.000"));
    QJsonObject delivery = sampleRow(QStringLiteral("deliveries"), QStringLiteral("del-") + account.id, account.id);
    delivery.insert(QStringLiteral("completedAt"), QStringLiteral("2024-05-02T18:45:00.000"));
    QJsonObject sale = sampleRow(QStringLiteral("sales"), QStringLiteral("sale-") + account.id, account.id);
    sale.insert(QStringLiteral("dueDate"), QStringLiteral("2024-06-30T00:00:00.000"));
    sale.insert(QStringLiteral("nextPaymentReminderAt"), QStringLiteral("2024-06-01T09:00:00.000"));
    ASSERT_EQ(upsertRows(*device, QStringLiteral("sale_payments"), {payment}).status, 201);
    ASSERT_EQ(upsertRows(*device, QStringLiteral("deliveries"), {delivery}).status, 201);
    // Sales go through the procedure, which answers 200 rather than the 201 of an upsert.
    ASSERT_EQ(syncSales(*device, account.id, {sale}).status, 200);

    // Local-time dates come back as the very text sent; instants as the same instant.
    struct Expected
    {
        const char *table;
        QJsonObject sent;
        QStringList localDates;
    };
    const Expected expected[] = {
        {"sale_payments", payment, {"paidAt"}},
        {"deliveries", delivery, {"scheduledAt", "completedAt"}},
        {"sales", sale, {"dueDate", "nextPaymentReminderAt"}},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.table);
        const QJsonArray read = readShopRows(*device, QString::fromLatin1(e.table), account.id).json().toArray();
        ASSERT_EQ(read.size(), 1);
        const QJsonObject stored = read[0].toObject();
        // Zone-less local dates must come back as the exact text sent.
        for (const QString &key : e.localDates)
            EXPECT_EQ(stored[key].toString(), e.sent[key].toString()) << key.toStdString();
        // Stamps are compared as parsed instants, since the same instant may come back written
        // another way.
        for (const QString &key : {QStringLiteral("updatedAt"), QStringLiteral("createdAt")})
            EXPECT_EQ(QDateTime::fromString(stored[key].toString(), Qt::ISODateWithMs),
                      QDateTime::fromString(e.sent[key].toString(), Qt::ISODateWithMs));
        for (auto it = e.sent.begin(); it != e.sent.end(); ++it) {
            // Keys ending in "At" are left to the loops above. Every other value must match as a
            // JSON value, numbers and booleans included.
            if (!it.key().endsWith(QStringLiteral("At"))) {
                EXPECT_EQ(stored[it.key()], it.value()) << it.key().toStdString();
            }
        }
    }

    // Devices decide conflicts: a version older than the stored one is stored all the same.
    QJsonObject older = payment;
    // This version is stamped before the stored one from June 1 and carries another amount. The
    // upsert still replaces the row, and the stamp goes back to May 1.
    older.insert(QStringLiteral("updatedAt"), QStringLiteral("2024-05-01T12:00:00.000Z"));
    older.insert(QStringLiteral("amount"), 300);
    ASSERT_EQ(upsertRows(*device, QStringLiteral("sale_payments"), {older}).status, 201);
    const QJsonObject stored = readShopRows(*device, QStringLiteral("sale_payments"), account.id).json().toArray().at(0).toObject();
    EXPECT_EQ(stored[QStringLiteral("amount")].toInteger(), 300);
    EXPECT_EQ(QDateTime::fromString(stored[QStringLiteral("updatedAt")].toString(), Qt::ISODateWithMs),
              QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
}

TEST_F(RestSurfaceTest, MalformedRequestsAreRefusedWithTheServicesErrors)
{
    struct Case
    {
        const char *name;
        QString path;
        QUrlQuery query;
        int status;
        QString code;
    };
    // Each case gives a request, the status expected and the error code expected in the body.
    const Case cases[] = {
        {"unknown column selected", "/rest/v1/sales", QUrlQuery({{"select", "tip"}}), 400, "42703"},
        {"unknown column filtered", "/rest/v1/sales", QUrlQuery({{"tip", "eq.1"}}), 400, "42703"},
        {"unknown operator", "/rest/v1/sales", QUrlQuery({{"total", "about.1"}}), 400, "PGRST100"},
        {"unknown table", "/rest/v1/invoices", QUrlQuery(), 404, "PGRST205"},
        {"unknown procedure", "/rest/v1/rpc/drop_everything", QUrlQuery(), 404, "PGRST202"},
        {"value of the wrong type", "/rest/v1/sales", QUrlQuery({{"total", "gt.beaucoup"}}), 400, "22P02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Procedure paths are posted an empty JSON object, and table paths are read with GET.
        const HostedReply reply = c.path.contains(QStringLiteral("/rpc/")) ? device->post(c.path, "{}", c.query)
                                                                             : device->get(c.path, c.query);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        EXPECT_EQ(reply.json()[QStringLiteral("code")].toString(), c.code);
    }

    // A write naming a column the table lacks is refused through the same upsert devices use,
    // since upsertRows lists "colour" among its columns.
    QJsonObject unknownColumn = sampleRow(QStringLiteral("categories"), QStringLiteral("cat-") + account.id, account.id);
    unknownColumn.insert(QStringLiteral("colour"), QStringLiteral("rouge"));
    const HostedReply write = upsertRows(*device, QStringLiteral("categories"), {unknownColumn});
    EXPECT_EQ(write.status, 400);
    EXPECT_EQ(write.json()[QStringLiteral("code")].toString(), QStringLiteral("PGRST204"));
}

TEST_F(RestSurfaceTest, TheGatewayAndTheDatabaseRefuseMissingOrBadKeysAndTokens)
{
    HostedClient noKey(backend().baseUrl(), QString());
    noKey.setAccessToken(account.accessToken);
    // Even with a valid access token, a client with an empty key is refused 401, and so is one
    // with the wrong key.
    EXPECT_EQ(noKey.get(QStringLiteral("/rest/v1/sales")).status, 401);
    HostedClient wrongKey(backend().baseUrl(), QStringLiteral("not-the-key"));
    EXPECT_EQ(wrongKey.get(QStringLiteral("/rest/v1/sales")).status, 401);

    // A token signed with another key, or expired.
    QString forged = account.accessToken;
    // Replacing the last four characters changes the token's final segment, its signature, so it
    // no longer matches the rest of the token.
    forged.chop(4);
    forged += QStringLiteral("AAAA");
    const auto forger = clientFor();
    forger->setAccessToken(forged);
    const HostedReply refused = forger->get(QStringLiteral("/rest/v1/sales"));
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.json()[QStringLiteral("code")].toString(), QStringLiteral("PGRST301"));

    PgConnection database(backend().connectionString());
    // An account made while the lifetime is -60 gets a token that expired a minute before it was
    // issued. The lifetime is reset before any request, so only that account is affected.
    database.exec(QStringLiteral("update standin.settings set jwt_lifetime = -60"));
    const HostedAccount expired = backend().createAccount();
    database.exec(QStringLiteral("update standin.settings set jwt_lifetime = 3600"));
    const HostedReply late = clientFor(&expired)->get(QStringLiteral("/rest/v1/sales"));
    EXPECT_EQ(late.status, 401);
    EXPECT_EQ(late.json()[QStringLiteral("message")].toString(), QStringLiteral("JWT expired"));

    // A path outside the service's prefixes is answered 404.
    EXPECT_EQ(device->get(QStringLiteral("/nowhere")).status, 404);
}

} // namespace
} // namespace korvi::test::hosted
