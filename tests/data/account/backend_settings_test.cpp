#include "data/account/backend_client.h"
#include "data/account/backend_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::data {
namespace {

TEST(BackendEndpointTest, OnlyHttpsOrLoopbackHttpIsAccepted)
{
    struct Case {
        const char *endpoint;
        const char *expected; // nullptr: refused
    };
    const Case cases[] = {
        {"https://abcd.backend.example", "https://abcd.backend.example"},
        {" https://abcd.backend.example/ ", "https://abcd.backend.example"},
        {"HTTPS://abcd.backend.example/base//", "HTTPS://abcd.backend.example/base"},
        {"http://127.0.0.1:54321", "http://127.0.0.1:54321"},
        {"http://127.8.9.10", "http://127.8.9.10"},
        {"http://localhost:8000/", "http://localhost:8000"},
        {"http://[::1]:8000", "http://[::1]:8000"},
        {"http://abcd.backend.example", nullptr},
        {"http://10.0.0.5:8000", nullptr},
        {"http://localhost.backend.example", nullptr},
        {"http://0.0.0.0:8000", nullptr},
        {"ftp://abcd.backend.example", nullptr},
        {"abcd.backend.example", nullptr},
        {"https://user:secret@abcd.backend.example", nullptr},
        {"https://abcd.backend.example?key=1", nullptr},
        {"https://abcd.backend.example#x", nullptr},
        {"https://", nullptr},
    };
    for (const Case &c : cases) {
        const QString endpoint = QString::fromUtf8(c.endpoint);
        if (c.expected)
            EXPECT_EQ(checkedBackendEndpoint(endpoint), QString::fromUtf8(c.expected)) << c.endpoint;
        else
            EXPECT_THROW(checkedBackendEndpoint(endpoint), BackendSettingsError) << c.endpoint;
    }
}

TEST(BackendEndpointTest, AClientForAPlainHttpEndpointIsRefused)
{
    QTemporaryDir dir;
    const QString sessionFile = dir.filePath(QStringLiteral("session.json"));
    EXPECT_THROW(BackendClient(BackendConfig{QStringLiteral("http://abcd.backend.example"), QStringLiteral("key")},
                               sessionFile),
                 BackendSettingsError);
    EXPECT_THROW(BackendClient(BackendConfig{QStringLiteral("https://abcd.backend.example"), QStringLiteral(" ")},
                               sessionFile),
                 BackendSettingsError);
    BackendClient loopback(BackendConfig{QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("key")}, sessionFile);
    EXPECT_EQ(loopback.config().endpoint, QStringLiteral("http://127.0.0.1:1"));
    EXPECT_FALSE(loopback.hasSession());
}

class BackendSettingsFileTest : public ::testing::Test
{
protected:
    QString file(const QByteArray &content)
    {
        QFile out(m_dir.filePath(QStringLiteral("backend.json")));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return out.fileName();
    }
    QString missingFile() const { return m_dir.filePath(QStringLiteral("none.json")); }

    static QProcessEnvironment env(std::initializer_list<std::pair<const char *, const char *>> values)
    {
        QProcessEnvironment environment;
        for (const auto &[name, value] : values)
            environment.insert(QString::fromUtf8(name), QString::fromUtf8(value));
        return environment;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(BackendSettingsFileTest, TheFileGivesTheSettingsAndTheEnvironmentOverridesThem)
{
    const QString path = file(R"({"endpoint": "https://abcd.backend.example/", "publicKey": " public-key ",
                                  "phoneLoginDomain": "Tel.Korvi.Test", "other": 1})");
    const BackendConfig fromFile = readBackendSettings(path, env({}));
    EXPECT_EQ(fromFile.endpoint, QStringLiteral("https://abcd.backend.example"));
    EXPECT_EQ(fromFile.publicKey, QStringLiteral("public-key"));
    EXPECT_EQ(fromFile.phoneLoginDomain, QStringLiteral("tel.korvi.test"));
    EXPECT_TRUE(fromFile.isConfigured());

    const BackendConfig overridden = readBackendSettings(
        path, env({{"KORVI_BACKEND_URL", "http://127.0.0.1:5000"}, {"KORVI_BACKEND_KEY", "test-key"}}));
    EXPECT_EQ(overridden.endpoint, QStringLiteral("http://127.0.0.1:5000"));
    EXPECT_EQ(overridden.publicKey, QStringLiteral("test-key"));
    EXPECT_EQ(overridden.phoneLoginDomain, QStringLiteral("tel.korvi.test"));

    // A variable set to nothing takes the backend away.
    EXPECT_FALSE(readBackendSettings(path, env({{"KORVI_BACKEND_URL", ""}})).isConfigured());

    const BackendConfig none = readBackendSettings(missingFile(), env({}));
    EXPECT_FALSE(none.isConfigured());
    EXPECT_TRUE(none.phoneLoginDomain.isEmpty());
    EXPECT_TRUE(readBackendSettings(missingFile(),
                                    env({{"KORVI_BACKEND_URL", "https://x.example"}, {"KORVI_BACKEND_KEY", "k"}}))
                    .isConfigured());
}

TEST_F(BackendSettingsFileTest, UnusableSettingsAreRefusedWithoutNamingTheKey)
{
    struct Case {
        const char *name;
        const char *content;
        const char *endpointVariable;
    };
    const Case cases[] = {
        {"plain http", R"({"endpoint": "http://abcd.backend.example", "publicKey": "secret-key-123"})", nullptr},
        {"plain http from the environment", R"({"publicKey": "secret-key-123"})", "http://abcd.backend.example"},
        {"not JSON", "endpoint=https://x", nullptr},
        {"not an object", R"(["https://x"])", nullptr},
        {"key not a text", R"({"endpoint": "https://x.example", "publicKey": 12})", nullptr},
        {"domain with an at sign", R"({"publicKey": "secret-key-123", "phoneLoginDomain": "a@b.example"})", nullptr},
        {"domain without a dot", R"({"publicKey": "secret-key-123", "phoneLoginDomain": "localhost"})", nullptr},
    };
    for (const Case &c : cases) {
        const QProcessEnvironment environment =
            c.endpointVariable ? env({{"KORVI_BACKEND_URL", c.endpointVariable}}) : env({});
        try {
            readBackendSettings(file(c.content), environment);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const BackendSettingsError &error) {
            EXPECT_FALSE(std::string(error.what()).find("secret-key-123") != std::string::npos) << c.name;
        }
    }
}

} // namespace
} // namespace korvi::data
