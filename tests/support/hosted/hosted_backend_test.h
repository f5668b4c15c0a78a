#pragma once

#include "support/hosted/hosted_backend.h"
#include "support/hosted/hosted_client.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace korvi::test::hosted {

// Base of GoogleTest suites that talk to the hosted backend: one backend for the whole
// suite, started before its first test and stopped after its last. Tests make their own
// accounts, so they never see each other's data.
class HostedBackendTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_failure.clear();
        s_backend = std::make_unique<HostedBackend>();
        QElapsedTimer timer;
        timer.start();
        try {
            s_backend->start();
        } catch (const std::exception &error) {
            s_failure = error.what();
        }
        s_startMs = timer.elapsed();
    }

    static void TearDownTestSuite() { s_backend.reset(); }

    void SetUp() override
    {
        if (!s_failure.empty())
            FAIL() << "the hosted backend did not start: " << s_failure;
    }

    static HostedBackend &backend() { return *s_backend; }
    // Milliseconds that the suite's backend took to start.
    static qint64 startMilliseconds() { return s_startMs; }

    // A client with the public key and, for an account, its session.
    static std::unique_ptr<HostedClient> clientFor(const HostedAccount *account = nullptr)
    {
        auto client = std::make_unique<HostedClient>(s_backend->baseUrl(), s_backend->anonKey());
        if (account)
            client->setAccessToken(account->accessToken);
        return client;
    }

private:
    inline static std::unique_ptr<HostedBackend> s_backend;
    inline static std::string s_failure;
    inline static qint64 s_startMs = 0;
};

} // namespace korvi::test::hosted
