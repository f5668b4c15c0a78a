#pragma once

#include "data/account/data_owner_store.h"
#include "data/local/app_database.h"
#include "support/hosted/hosted_backend.h"

#include <QDateTime>
#include <QFuture>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace korvi::data {
class BackendClient;
class BackendSyncRemote;
class SyncService;
} // namespace korvi::data

namespace korvi::test {

// A data-owner store in memory; copies made from one pointer share the owner.
class MemoryOwnerStore final : public data::DataOwnerStore
{
public:
    explicit MemoryOwnerStore(std::shared_ptr<std::optional<QString>> owner)
        : m_owner(std::move(owner))
    {
    }
    std::optional<QString> getOwner() override { return *m_owner; }
    void setOwner(const QString &owner) override { *m_owner = owner; }

private:
    std::shared_ptr<std::optional<QString>> m_owner;
};

// Runs the event loop until `future` has finished or `timeoutMs` passed; whether it did.
bool finishWithin(const QFuture<void> &future, int timeoutMs);

// One device of a cloud account: its own shop file and cloud session in a temporary
// folder, signed in to the hosted backend stand-in, synchronising the account's first
// shop (the shop whose id is the account's id) with the real engine and remote. Tests
// and benchmarks use it; it needs a running event loop (a Q(Core)Application).
class SyncDevice
{
public:
    struct Options
    {
        // The device's clock, as its remote reads it (the system clock when none).
        std::function<QDateTime()> clock;
        // How long a request may wait for its answer.
        int requestTimeoutMs = 30'000;
    };

    SyncDevice(const hosted::HostedBackend &backend, const hosted::HostedAccount &account);
    SyncDevice(const hosted::HostedBackend &backend, const hosted::HostedAccount &account, Options options);
    ~SyncDevice();
    SyncDevice(const SyncDevice &) = delete;
    SyncDevice &operator=(const SyncDevice &) = delete;

    data::AppDatabase &db() { return *m_db; }
    const QString &shopId() const { return m_shopId; }
    data::BackendClient &client() { return *m_client; }
    data::SyncService &service() { return *m_service; }

    // One synchronisation; the text of its failure, "" when it succeeded.
    std::string sync(int timeoutMs = 60000);
    // Starts a synchronisation and returns at once.
    QFuture<void> startSync();
    // The program killed and started again: the service, the remote, the client and the
    // database are dropped wherever a run stood, then opened again on the same files.
    void restart();

private:
    void open();
    void close();

    const hosted::HostedBackend &m_backend;
    Options m_options;
    QTemporaryDir m_dir;
    QString m_shopId;
    std::shared_ptr<std::optional<QString>> m_owner = std::make_shared<std::optional<QString>>();
    std::unique_ptr<data::AppDatabase> m_db;
    std::unique_ptr<data::BackendClient> m_client;
    std::unique_ptr<data::BackendSyncRemote> m_remote;
    std::unique_ptr<data::SyncService> m_service;
};

} // namespace korvi::test
