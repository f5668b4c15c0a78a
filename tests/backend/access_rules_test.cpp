// Accounts reach only the shops they own: through the tables, the procedures and the
// stored photos, whatever the request says.

#include "backend/backend_rows.h"
#include "support/hosted/hosted_backend_test.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QUrlQuery>

namespace korvi::test::hosted {
namespace {

// Two accounts, each with its own client; the tests use an account's id as the id of its first
// shop.
class AccessRulesTest : public HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        owner = backend().createAccount();
        other = backend().createAccount();
        ownerClient = clientFor(&owner);
        otherClient = clientFor(&other);
    }

    // Calls the create_shop procedure with a JSON body. The tests expect 200 on success, 409 for
    // an id that exists and 401 without a session.
    HostedReply createShop(HostedClient &client, const QString &id)
    {
        return client.post(QStringLiteral("/rest/v1/rpc/create_shop"),
                           QJsonDocument(QJsonObject{{"p_id", id}, {"p_name", "Annexe"}}).toJson());
    }

    HostedAccount owner;
    HostedAccount other;
    std::unique_ptr<HostedClient> ownerClient;
    std::unique_ptr<HostedClient> otherClient;
};

TEST_F(AccessRulesTest, AnAccountSeesNoneOfAnotherAccountsShopsOrRows)
{
    // The annexe id carries the owner's id, so it differs for each owner account.
    const QString annexe = QStringLiteral("annexe-") + owner.id;
    ASSERT_EQ(createShop(*ownerClient, annexe).status, 200);
    // Each synced table is checked in turn, and SCOPED_TRACE names the table in any failure.
    for (const QString &table : syncedTables()) {
        SCOPED_TRACE(table.toStdString());
        // One row for the first shop and one for the annexe, both written by the owner.
        const QJsonArray rows{sampleRow(table, table + u"-first-" + owner.id, owner.id),
                              sampleRow(table, table + u"-annexe-" + owner.id, annexe)};
        ASSERT_EQ(upsertRows(*ownerClient, table, rows).status, 201);

        EXPECT_EQ(readShopRows(*ownerClient, table, owner.id).json().toArray().size(), 1);
        EXPECT_EQ(readShopRows(*ownerClient, table, annexe).json().toArray().size(), 1);
        for (const QString &shop : {owner.id, annexe}) {
            // Reading another account's shop is not an error: the reply is 200 with no rows, so it
            // does not tell whether the shop exists.
            const HostedReply reply = readShopRows(*otherClient, table, shop);
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.json().toArray().size(), 0);
        }
        // Without a filter an account still gets only its own shops' rows.
        EXPECT_EQ(otherClient->get(QStringLiteral("/rest/v1/") + table).json().toArray().size(), 0);
    }

    const QJsonArray ownerShops = ownerClient->get(QStringLiteral("/rest/v1/shops"),
                                                   QUrlQuery(QStringLiteral("select=id,name,sleeping")))
                                      .json()
                                      .toArray();
    ASSERT_EQ(ownerShops.size(), 1);
    // The owner's shops list holds exactly the annexe, with its name and sleeping set to false.
    EXPECT_EQ(ownerShops[0].toObject(), (QJsonObject{{"id", annexe}, {"name", "Annexe"}, {"sleeping", false}}));
    EXPECT_EQ(otherClient->get(QStringLiteral("/rest/v1/shops")).json().toArray().size(), 0);
}

TEST_F(AccessRulesTest, AnAccountCannotWriteIntoAnotherAccountsShopThroughTheTables)
{
    for (const QString &table : syncedTables()) {
        SCOPED_TRACE(table.toStdString());
        const QString id = table + u"-" + owner.id;
        ASSERT_EQ(upsertRows(*ownerClient, table, {sampleRow(table, id, owner.id)}).status, 201);

        // Into the other shop, under a new id or under the id of the owner's row.
        const HostedReply intoShop =
            upsertRows(*otherClient, table, {sampleRow(table, table + u"-intruder-" + other.id, owner.id)});
        // A write into the owner's shop is refused with 403, and the code in the body is checked
        // as well.
        EXPECT_EQ(intoShop.status, 403);
        EXPECT_EQ(intoShop.json().toObject().value("code").toString(), QStringLiteral("42501"));
        const HostedReply overRow = upsertRows(
            *otherClient, table, {sampleRow(table, id, owner.id, QStringLiteral("2030-01-01T00:00:00.000Z"))});
        // Overwriting the owner's row with a different updatedAt is refused the same way.
        EXPECT_EQ(overRow.status, 403);
        // A row is known by its shop and its id: the same id in one's own shop is one's
        // own row, which neither touches the owner's nor tells that it exists.
        const HostedReply sameId = upsertRows(
            *otherClient, table, {sampleRow(table, id, other.id, QStringLiteral("2030-01-01T00:00:00.000Z"))});
        // 201 shows that the same id in another shop does not block the write.
        EXPECT_EQ(sameId.status, 201);

        const QJsonArray kept = readShopRows(*ownerClient, table, owner.id).json().toArray();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0].toObject().value("id").toString(), id);
        EXPECT_EQ(kept[0].toObject().value("shopId").toString(), owner.id);
        // The owner's row keeps its first updatedAt, not the one the other account sent.
        EXPECT_EQ(kept[0].toObject().value("updatedAt").toString(), QStringLiteral("2024-05-01T10:00:00+00:00"));
        EXPECT_EQ(readShopRows(*otherClient, table, other.id).json().toArray().size(), 1);
    }
}

TEST_F(AccessRulesTest, AnAccountCannotReachAnotherAccountsShopThroughTheProcedures)
{
    const QString annexe = QStringLiteral("annexe-") + owner.id;
    ASSERT_EQ(createShop(*ownerClient, annexe).status, 200);

    // Storing sales: for the other shop, or for one's own shop with rows of the other.
    const QJsonObject sale = sampleRow(QStringLiteral("sales"), QStringLiteral("sale-") + other.id, owner.id);
    // Writing to either of the owner's shops gets 403; naming one's own shop while the sale row
    // names the owner's shop gets 400.
    EXPECT_EQ(syncSales(*otherClient, owner.id, {sale}).status, 403);
    EXPECT_EQ(syncSales(*otherClient, annexe, {sale}).status, 403);
    EXPECT_EQ(syncSales(*otherClient, other.id, {sale}).status, 400);
    ASSERT_EQ(syncSales(*ownerClient, owner.id, {sampleRow(QStringLiteral("sales"), QStringLiteral("owned"), owner.id)}).status, 200);
    // The same sale id in the other account's own shop is its own sale.
    EXPECT_EQ(syncSales(*otherClient, other.id, {sampleRow(QStringLiteral("sales"), QStringLiteral("owned"), other.id)}).status, 200);
    EXPECT_EQ(readShopRows(*ownerClient, QStringLiteral("sales"), owner.id).json().toArray().size(), 1);
    EXPECT_EQ(readShopRows(*otherClient, QStringLiteral("sales"), other.id).json().toArray().size(), 1);

    // Registering a shop under an id that exists: another account's shop, another
    // account's own id (its first shop), or one's own shop again.
    EXPECT_EQ(createShop(*otherClient, annexe).status, 409);
    EXPECT_EQ(createShop(*otherClient, owner.id).status, 409);
    EXPECT_EQ(createShop(*ownerClient, annexe).status, 409);
    EXPECT_EQ(otherClient->get(QStringLiteral("/rest/v1/shops")).json().toArray().size(), 0);
    // Registering its own id succeeds for the other account.
    EXPECT_EQ(createShop(*otherClient, other.id).status, 200);

    // Without a session nothing is read, written or called.
    const auto anonymous = clientFor();
    EXPECT_EQ(anonymous->get(QStringLiteral("/rest/v1/sales")).status, 401);
    EXPECT_EQ(upsertRows(*anonymous, QStringLiteral("sales"), {sale}).status, 401);
    EXPECT_EQ(syncSales(*anonymous, owner.id, {sale}).status, 401);
    EXPECT_EQ(createShop(*anonymous, QStringLiteral("nobody-shop")).status, 401);
}

HostedReply uploadPhoto(HostedClient &client, const QString &path, const QByteArray &bytes)
{
    // Builds the multipart body by hand. It holds a cacheControl field of 3600, then the photo
    // part with an empty field name, a file name and an image/jpeg type, and ends with the closing
    // boundary.
    const QByteArray boundary = "korvi-photo-boundary";
    QByteArray body;
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n3600\r\n";
    body += "--" + boundary
            + "\r\nContent-Disposition: form-data; name=\"\"; filename=\"photo.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n";
    body += bytes + "\r\n--" + boundary + "--\r\n";
    // x-upsert set to true lets an upload to a path that is taken replace the stored photo, which
    // is what the other account's overwrite attempt relies on.
    return client.post(QStringLiteral("/storage/v1/object/product-photos/") + path, body, {},
                       {{"x-upsert", "true"}, {"Content-Type", "multipart/form-data; boundary=" + boundary}});
}

TEST_F(AccessRulesTest, PhotosAreReadAndOverwrittenOnlyByTheirShopsOwner)
{
    // A photo's path begins with its shop's id.
    const QString path = owner.id + QStringLiteral("/riz.jpg");
    // The length 22 is passed so that the embedded zero byte, and the bytes after it, stay in the
    // array.
    const QByteArray bytes("\xFF\xD8\xFF\xE0 owner's photo \x00\x01\x02", 22);
    ASSERT_EQ(uploadPhoto(*ownerClient, path, bytes).status, 200);

    const HostedReply mine = ownerClient->get(QStringLiteral("/storage/v1/object/product-photos/") + path);
    EXPECT_EQ(mine.status, 200);
    EXPECT_EQ(mine.body, bytes);
    EXPECT_EQ(mine.headers.value("content-type"), QByteArray("image/jpeg"));
    // The cacheControl field sent at upload comes back as max-age=3600.
    EXPECT_EQ(mine.headers.value("cache-control"), QByteArray("max-age=3600"));

    const HostedReply read = otherClient->get(QStringLiteral("/storage/v1/object/product-photos/") + path);
    // The other account's read gets 400 with a body statusCode of "404", and none of the photo's
    // bytes reach it.
    EXPECT_EQ(read.status, 400);
    EXPECT_EQ(read.json().toObject().value("statusCode").toString(), QStringLiteral("404"));
    EXPECT_FALSE(read.body.contains("owner's photo"));

    const HostedReply overwrite = uploadPhoto(*otherClient, path, "intruder");
    EXPECT_EQ(overwrite.status, 400);
    // The overwrite gets 400 with a body statusCode of "403", and the owner's bytes stay as they
    // were.
    EXPECT_EQ(overwrite.json().toObject().value("statusCode").toString(), QStringLiteral("403"));
    EXPECT_EQ(ownerClient->get(QStringLiteral("/storage/v1/object/product-photos/") + path).body, bytes);

    // Without a session the photo is not served.
    EXPECT_NE(clientFor()->get(QStringLiteral("/storage/v1/object/product-photos/") + path).status, 200);
    // A path that does not start with a shop id is refused, even for the owner.
    EXPECT_EQ(uploadPhoto(*ownerClient, QStringLiteral("riz.jpg"), bytes).status, 400);

    // The other account keeps its own photos under its own shop, even with the same name.
    ASSERT_EQ(uploadPhoto(*otherClient, other.id + QStringLiteral("/riz.jpg"), "other photo").status, 200);
    EXPECT_EQ(otherClient->get(QStringLiteral("/storage/v1/object/product-photos/") + other.id + QStringLiteral("/riz.jpg")).body,
              QByteArray("other photo"));
    EXPECT_EQ(ownerClient->get(QStringLiteral("/storage/v1/object/product-photos/") + path).body, bytes);
}

} // namespace
} // namespace korvi::test::hosted
