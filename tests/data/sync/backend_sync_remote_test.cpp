// The backend sync remote: what it refuses to send, and the answers it refuses to take.
// A canned HTTP server plays a backend that answers badly; the stand-in plays an older
// backend whose sales table lacks a column.

#include "data/account/backend_client.h"
#include "data/local/rows/json_conversions.h"
#include "data/sync/backend_sync_remote.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/shop_db.h"
#include "support/sync_device.h"
#include "sync_doubles.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using data::CloudRow;

const QString kRemoteShop = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");

// Answers every request with the same status and body, and keeps the request lines.
class CannedBackend : public QObject
{
public:
    // Listens on the loopback interface at a port the system chooses. Each accepted connection is
    // handed to serve.
    CannedBackend(int status, QByteArray body)
        : m_status(status)
        , m_body(std::move(body))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection in one signal, since several can queue before it
            // fires.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    // The port is only known after listen, so the URL is built on each call.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    const QList<QByteArray> &requestLines() const { return m_lines; }
    const QList<QByteArray> &bodies() const { return m_bodies; }

private:
    // Collects a socket's bytes until the headers end and the declared body has arrived. It then
    // records the request line and body, answers with the canned status and body, and closes the
    // connection.
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray &seen = m_pending[socket];
            seen += socket->readAll();
            // The headers are complete at the first blank line; until then it waits for more
            // bytes.
            const qsizetype end = seen.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Content-Length is searched case-insensitively. Its value starts 15 characters on,
            // the length of "content-length:", and runs to the end of that header line. Without
            // the header the body length is 0.
            const qsizetype lengthAt = seen.toLower().indexOf("content-length:");
            const qsizetype length =
                lengthAt < 0 ? 0 : seen.mid(lengthAt + 15, seen.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
            // For example, a blank line found at 36 with Content-Length 10 needs 50 bytes in the
            // buffer before the request is answered.
            if (seen.size() < end + 4 + length)
                return;
            // Only the first line, such as "GET /rest/v1/... HTTP/1.1", is kept for the checks.
            m_lines.append(seen.left(seen.indexOf("\r\n")));
            m_bodies.append(seen.mid(end + 4, length));
            socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: application/json\r\n"
                          "Connection: close\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
            // The socket's buffer is forgotten once the socket has been answered.
            m_pending.remove(socket);
        });
        // The disconnectFromHost above leads to disconnected, so each answered socket deletes
        // itself.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    int m_status;
    QByteArray m_body;
    // Bytes received so far on each socket that has not been answered yet.
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QByteArray> m_lines;
    QList<QByteArray> m_bodies;
};

// Gives "no answer" if the future has not finished within 10000 ms, otherwise its failure text;
// tests expect an empty text on success.
template<class T>
std::string failureAfterWaiting(QFuture<T> future)
{
    if (!waitUntil([&future] { return future.isFinished(); }, 10000))
        return "no answer";
    return failureOf(future);
}

class BackendSyncRemoteTest : public ::testing::Test
{
protected:
    // Replaces the server, client and remote together, so the remote talks to a fresh canned
    // server. The client's state file lives in the temporary dir.
    void answerWith(int status, const QByteArray &body)
    {
        backend = std::make_unique<CannedBackend>(status, body);
        client = std::make_unique<data::BackendClient>(
            data::BackendConfig{backend->url(), QStringLiteral("public-key"), {}}, dir.filePath(QStringLiteral("s.json")));
        remote = std::make_unique<data::BackendSyncRemote>(*client);
    }

    QTemporaryDir dir;
    std::unique_ptr<CannedBackend> backend;
    std::unique_ptr<data::BackendClient> client;
    std::unique_ptr<data::BackendSyncRemote> remote;
};

// An empty write must succeed without any HTTP request, and upsertSales then returns no rows.
TEST_F(BackendSyncRemoteTest, NothingToWriteSendsNothing)
{
    answerWith(200, "[]");
    EXPECT_EQ(failureAfterWaiting(remote->upsert(QStringLiteral("customers"), {})), "");
    QFuture<QList<CloudRow>> sales = remote->upsertSales({}, core::ShopId(kRemoteShop));
    EXPECT_EQ(failureAfterWaiting(sales), "");
    EXPECT_TRUE(sales.result().isEmpty());
    EXPECT_TRUE(backend->requestLines().isEmpty());
}

// Only the first sale has fees, so one probe asks for additionalFees with limit=0, and the second
// request is the procedure call. Its body drops null fee and reason keys but keeps other nulls
// such as note.
TEST_F(BackendSyncRemoteTest, OnlyTheColumnsSentAreProbedAndNullFeesAreLeftOut)
{
    answerWith(200, "[]");
    const std::string shop = kRemoteShop.toStdString();
    const CloudRow withFees{{"id", "a"}, {"additionalFees", "[f]"}, {"cancellationReason", nullptr}, {"shopId", shop}};
    const CloudRow without{{"id", "b"}, {"additionalFees", nullptr}, {"cancellationReason", nullptr}, {"note", nullptr}};
    EXPECT_EQ(failureAfterWaiting(remote->upsertSales({withFees, without}, core::ShopId(kRemoteShop))), "");
    ASSERT_EQ(backend->requestLines().size(), 2);
    EXPECT_EQ(backend->requestLines()[0],
              "GET /rest/v1/sales?select=additionalFees&shopId=eq." + kRemoteShop.toUtf8() + "&limit=0 HTTP/1.1");
    const data::Json sent = data::Json::parse(backend->bodies()[1].toStdString());
    EXPECT_EQ(sent.at("p_shop_id"), shop);
    EXPECT_EQ(sent.at("p_rows").dump(),
              R"([{"id":"a","additionalFees":"[f]","shopId":")" + shop + R"("},{"id":"b","note":null}])");
}

// Each bad text must fail before anything is sent; the last check confirms the server saw no
// request.
TEST_F(BackendSyncRemoteTest, ShopIdsAndNamesThatCouldChangeTheRequestAreRefusedUnsent)
{
    answerWith(200, "[]");
    // A shop id is checked once, when it is made: no request can carry another text.
    EXPECT_THROW((void)core::ShopId(QStringLiteral("x&shopId=neq.y")), std::invalid_argument);
    EXPECT_EQ(core::ShopId::parse(QStringLiteral("*")), std::nullopt);
    EXPECT_EQ(failureAfterWaiting(remote->fetchCountedMovements(core::ShopId(kRemoteShop), {QStringLiteral("a\")"),
                                                                                           QStringLiteral("b")})),
              "not a row id: a\")");
    // A table name carrying its own query part is refused.
    EXPECT_EQ(failureAfterWaiting(remote->fetchSince(QStringLiteral("users?select=pinHash"), core::ShopId(kRemoteShop), 0)),
              "not a table name: users?select=pinHash");
    EXPECT_EQ(failureAfterWaiting(remote->upsert(QStringLiteral("users"), {CloudRow{{"id", "a"}, {"x\",\"y", 1}}})),
              "not a column name: x\",\"y");
    EXPECT_TRUE(backend->requestLines().isEmpty());
}

// Values containing "&", "+", "#" and "%" must be percent-encoded, so they read back unchanged and
// never split or end the query.
TEST(BackendSyncRemoteQuery, EveryValueIsPercentEncoded)
{
    QUrl url(QStringLiteral("http://127.0.0.1/rest/v1/sales"));
    url.setQuery(data::BackendSyncRemote::encodedQuery(
        {{QStringLiteral("shopId"), QStringLiteral("eq.a&b=c")}, {QStringLiteral("note"), QStringLiteral("1+2 #%")}}));
    const QUrlQuery back(url);
    EXPECT_EQ(back.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(back.queryItemValue(QStringLiteral("shopId"), QUrl::FullyDecoded), QStringLiteral("eq.a&b=c"));
    EXPECT_EQ(back.queryItemValue(QStringLiteral("note"), QUrl::FullyDecoded), QStringLiteral("1+2 #%"));
    EXPECT_FALSE(url.toEncoded().contains('+'));
    EXPECT_FALSE(url.toEncoded().contains('#'));
}

struct BadReply
{
    const char *name;
    int status;
    const char *body;
    const char *failure;
};

// Replies the sales procedure call must reject: with status 200, a body that is not an array or
// holds non-objects; with an error status, a failure text built from the code and message.
const BadReply kBadReplies[] = {
    {"NotAnArray", 200, R"({"id":"a"})", "backend error 200 (reply): not a JSON array of rows"},
    {"NotObjects", 200, R"([1,2])", "backend error 200 (reply): a row is not a JSON object"},
    {"NotJson", 200, "<html>", "backend error 200 (reply): not a JSON array of rows"},
    {"ErrorStatus", 400, R"({"code":"42703","message":"column sales.additionalFees does not exist"})",
     "backend error 400 (42703): column sales.additionalFees does not exist"},
};

class BadReplyTest : public BackendSyncRemoteTest, public ::testing::WithParamInterface<BadReply>
{
};

TEST_P(BadReplyTest, AProcedureReplyThatIsNotRowsFailsTheCall)
{
    answerWith(GetParam().status, GetParam().body);
    const CloudRow sale{{"id", "a"}, {"shopId", kRemoteShop.toStdString()}, {"additionalFees", nullptr}};
    EXPECT_EQ(failureAfterWaiting(remote->upsertSales({sale}, core::ShopId(kRemoteShop))), GetParam().failure);
    ASSERT_EQ(backend->requestLines().size(), 1) << "no probe for a sale without fees or reason";
    EXPECT_TRUE(backend->requestLines()[0].startsWith("POST /rest/v1/rpc/sync_sales_with_receipt_numbers "));
}

INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest, ::testing::ValuesIn(kBadReplies),
                         CaseNamed());

TEST_F(BackendSyncRemoteTest, RowsWithoutChangeNumbersCannotBePaged)
{
    // The returned row lacks a change number, so fetchSince fails with a schema-update message.
    answerWith(200, R"([{"id":"a","shopId":"8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11"}])");
    EXPECT_EQ(failureAfterWaiting(remote->fetchSince(QStringLiteral("users"), core::ShopId(kRemoteShop), 0)),
              "backend error 200 (reply): a row has no change number; cloud schema update required");
}

// A backend whose sales table has no "additionalFees" column: the probe fails the push
// before the procedure could store the sales without their fees.
class OlderBackendTest : public hosted::HostedBackendTest
{
};

// Drops the column in the hosted database and signs in a fresh account, then pushes one sale with
// fees. The push must fail with the missing-column error, and the sales table must stay empty.
TEST_F(OlderBackendTest, TheColumnProbeStopsSalesBeforeAnyIsStored)
{
    {
        hosted::PgConnection connection(backend().connectionString());
        connection.exec(QStringLiteral("alter table public.sales drop column \"additionalFees\""));
    }
    const hosted::HostedAccount account = backend().createAccount();
    QTemporaryDir dir;
    const data::BackendConfig config{backend().baseUrl().toString(), backend().anonKey(), {}};
    data::BackendClient client(config, dir.filePath(QStringLiteral("s.json")));
    ASSERT_TRUE(finishWithin(client.signInWithPassword(account.email, account.password), 10000));
    data::BackendSyncRemote remote(client);

    // The shop id is filled in from the new account, so the sale belongs to the signed-in shop.
    const CloudRow sale = CloudRow::parse(QStringLiteral(R"({"id":"6f0c1e2d-0000-4000-8000-000000000001",
        "createdAt":"2025-03-14T07:30:00.000Z","updatedAt":"2025-03-14T07:30:00.000Z","deletedAt":null,
        "receiptNumber":1,"subtotal":5000,"discount":0,"total":5000,"paymentMethod":"cash","cashierId":"u1",
        "status":"completed","soldAt":"2025-03-14T07:30:00.000Z","kind":"product",
        "additionalFees":"[{\"l\":\"Livraison\",\"a\":2000}]","shopId":"%1"})").arg(account.id).toStdString());
    const std::string failure = failureAfterWaiting(remote.upsertSales({sale}, core::ShopId(account.id)));
    EXPECT_NE(failure.find("backend error 400 (42703)"), std::string::npos) << failure;
    hosted::PgConnection connection(backend().connectionString());
    // Counting rows shows that nothing was stored, not only that the call failed.
    EXPECT_EQ(connection.value(QStringLiteral("select count(*) from public.sales")), QByteArray("0"));
}

} // namespace
} // namespace korvi::test
