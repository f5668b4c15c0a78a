/*
 * Tests BackendAiGateway::mapColumns against a local HTTP server that records each request and
 * answers with a status, content type and body the test sets. The fixture writes a session file
 * valid for an hour, builds a BackendClient aimed at the server and wraps it in the gateway. Each
 * test then checks the request that went out (method, path, headers, JSON body) or the exception
 * the call ends with. The possible failures are not signed in, quota exceeded, unavailable, or a
 * bad response that may carry the format error as its cause.
 */
#include "data/account/backend_client.h"
#include "data/account/session_file.h"
#include "data/ai/ai_exceptions.h"
#include "data/ai/backend_ai_gateway.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QDateTime>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace korvi::data {
namespace {

using namespace Qt::StringLiterals;
using core::importing::ImportMapping;
using core::importing::ImportTarget;
using core::importing::MappingFormatError;

// The backend's function as the test wants it to answer, on a free local port.
class MapColumnsServer : public QAbstractHttpServer
{
public:
    // One recorded request, with the headers the gateway is expected to send.
    struct Received
    {
        QString path;
        QHttpServerRequest::Method method;
        QByteArray apiKey;
        QByteArray authorization;
        QByteArray contentType;
        QByteArray body;
    };

    // The answer given to every request; tests change these fields before a call.
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<Received> received;

    quint16 start()
    {
        // listen returns 0 when it cannot bind; throwing stops SetUp instead of letting tests talk
        // to nothing.
        const quint16 port = listen(QHostAddress::LocalHost);
        if (port == 0)
            throw std::runtime_error("the test server cannot listen");
        return port;
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // The request is recorded before the answer, so the test can inspect it even when the
        // answer makes the call fail.
        received.append({request.url().path(), request.method(), request.value("apikey"),
                         request.value("authorization"), request.value("content-type"), request.body()});
        QHttpServerResponse response(contentType, body, QHttpServerResponse::StatusCode(status));
        // The response goes to this request's socket, and returning true tells the base class the
        // request was handled.
        response.write(makeResponder(request, socket));
        return true;
    }
    // Left empty because handleRequest answers every request itself.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

class BackendAiGatewayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port = server.start();
        // A session kept from an earlier sign-in, far from its end.
        SessionFile(sessionPath()).write(BackendSession{u"jeton-de-session"_s, u"jeton-de-renouvellement"_s,
                                                        QDateTime::currentMSecsSinceEpoch() + 3'600'000, 3600,
                                                        u"compte-1"_s, u"patron@boutique.mg"_s});
        // The session expires one hour (3,600,000 ms) after now, so it is still valid when the
        // call is made.
        connectTo(port, sessionPath());
    }

    QString sessionPath() const { return folder.filePath(u"session.json"_s); }

    void connectTo(quint16 to, const QString &session)
    {
        // The gateway is built from the client, so it is dropped first, before the client is
        // replaced.
        gateway.reset();
        client = std::make_unique<BackendClient>(
            BackendConfig{QStringLiteral("http://127.0.0.1:%1").arg(to), u"cle-publique"_s}, session);
        gateway = std::make_unique<BackendAiGateway>(*client);
    }

    QFuture<ImportMapping> call()
    {
        QFuture<ImportMapping> future = gateway->mapColumns(sample);
        // qWaitFor keeps the event loop running, which the network reply needs, for up to 10
        // seconds. A timeout only records a failure and still returns the future.
        EXPECT_TRUE(QTest::qWaitFor([&future] { return future.isFinished(); }, 10000));
        return future;
    }

    // The exception the call ends with, rethrown for the caller to catch.
    template<class E>
    E failureOfCall()
    {
        try {
            // waitForFinished rethrows the exception the future ended with.
            call().waitForFinished();
        } catch (const E &error) {
            return error;
        } catch (const std::exception &other) {
            // An exception of another type is recorded and rethrown, so the test stops there.
            ADD_FAILURE() << "another failure: " << other.what();
            throw;
        }
        // A call that succeeds is a failure too, and throwing stops the test, since no E can be
        // returned.
        ADD_FAILURE() << "the call succeeded";
        throw std::logic_error("no failure");
    }

    QTemporaryDir folder;
    MapColumnsServer server;
    quint16 port = 0;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<BackendAiGateway> gateway;
    // Two sheets, "Stock" and then "Autre", each a list of rows of cells. The empty cell {} in
    // Stock's second row must go out as an empty string.
    ColumnSample sample{{u"Stock"_s, {{u"Nom"_s, u"Prix"_s}, {u"Riz"_s, {}}}}, {u"Autre"_s, {{u"x"_s}}}};
};

TEST_F(BackendAiGatewayTest, PostsTheSampleWithTheSessionAndReadsTheMapping)
{
    // The answer names the sheet, the header row and two columns; confidence "low" is what sets
    // lowConfidence.
    server.body = R"({"columns": [{"index": 0, "header": "Nom", "target": "name"},
                                  {"index": 1, "header": "Prix", "target": "salePrice"}],
                      "sheet": "Stock", "headerRow": 0, "confidence": "low"})";
    const ImportMapping mapping = call().result();
    EXPECT_EQ(mapping.sheetName, u"Stock"_s);
    EXPECT_TRUE(mapping.lowConfidence);
    // The column whose target is "salePrice" has index 1, so indexOf finds it there.
    EXPECT_EQ(mapping.indexOf(ImportTarget::salePrice), 1);

    ASSERT_EQ(server.received.size(), 1);
    const MapColumnsServer::Received &request = server.received.first();
    EXPECT_EQ(request.method, QHttpServerRequest::Method::Post);
    EXPECT_EQ(request.path, u"/functions/v1/map-columns"_s);
    EXPECT_EQ(request.apiKey, "cle-publique");
    EXPECT_EQ(request.authorization, "Bearer jeton-de-session");
    EXPECT_EQ(request.contentType, "application/json");
    // The sheets keep their order, and every cell is a string.
    EXPECT_EQ(request.body, R"({"sample":{"Stock":[["Nom","Prix"],["Riz",""]],"Autre":[["x"]]}})");
}

TEST_F(BackendAiGatewayTest, SendsNothingWithoutASession)
{
    // This path holds no session file, so the gateway fails before sending any request.
    connectTo(port, folder.filePath(u"aucune-session.json"_s));
    failureOfCall<AiNotSignedInException>();
    EXPECT_TRUE(server.received.isEmpty());
}

TEST_F(BackendAiGatewayTest, TellsRefusalsQuotaAndFailuresApartByStatus)
{
    server.body = R"({"error": "no"})";
    // 401 and 403 both mean the session is not accepted.
    for (const int status : {401, 403}) {
        server.status = status;
        failureOfCall<AiNotSignedInException>();
    }
    server.status = 429;
    failureOfCall<AiQuotaExceededException>();
    // Any other status that is not success counts as unavailable, a redirect included.
    for (const int status : {404, 500, 302}) {
        server.status = status;
        failureOfCall<AiUnavailableException>();
    }
}

TEST_F(BackendAiGatewayTest, AnAnswerThatIsNoObjectIsABadResponse)
{
    // None of these is a JSON object: a list, plain text, object text labelled text/plain, and an
    // empty JSON body. Each fails with no cause attached.
    const QList<QPair<QByteArray, QByteArray>> answers{
        {"application/json", "[1, 2]"}, {"text/plain", "d'accord"}, {"text/plain", R"({"columns": []})"},
        {"application/json", ""}};
    for (const auto &[type, body] : answers) {
        server.contentType = type;
        server.body = body;
        EXPECT_EQ(failureOfCall<AiBadResponseException>().cause(), nullptr) << body.constData();
    }
}

TEST_F(BackendAiGatewayTest, AnObjectWithAWrongMemberIsABadResponseCarryingTheFormatError)
{
    // An object with no headerRow: the bad response carries the MappingFormatError from reading
    // the mapping as its cause.
    server.body = R"({"columns": [], "sheet": "Stock"})";
    const AiBadResponseException missingRow = failureOfCall<AiBadResponseException>();
    ASSERT_NE(missingRow.cause(), nullptr);
    try {
        std::rethrow_exception(missingRow.cause());
    } catch (const MappingFormatError &error) {
        EXPECT_EQ(error.message(), u"Réponse IA invalide : champ « headerRow » absent ou de type inattendu."_s);
    }
}

TEST_F(BackendAiGatewayTest, AJsonBodyThatDoesNotDecodeOrNoServerAtAllIsUnavailable)
{
    // Truncated JSON labelled as JSON counts as unavailable, not as a bad response.
    server.body = R"({"columns": [)";
    failureOfCall<AiUnavailableException>();

    // Listening and then closing gives a local port with nobody behind it, so the connection is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    connectTo(nobody, sessionPath());
    failureOfCall<AiUnavailableException>();
}

} // namespace
} // namespace korvi::data
