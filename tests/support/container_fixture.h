#pragma once

#include "runtime/container/app_container.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "support/memory_account_stores.h"
#include "support/shop_db.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace korvi::test {

// The result of a future whose last step runs on this thread's event loop (a
// continuation with a context object): spins the loop until it is finished.
template<class T>
T awaitOnLoop(QFuture<T> future, int timeoutMs = 5000)
{
    if (!waitUntil([&future] { return future.isFinished(); }, timeoutMs))
        throw std::runtime_error("the future did not finish in time");
    return await(future);
}

// A container whose shops are real shop files in a temporary folder ("<name>.sqlite"),
// with a fixed clock, and an account of two shops: "a" (database "shop_a", active at
// start) and "b" (database "shop_b").
class ContainerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app::AppContainer::Options options;
        options.openDatabase = [this](const QString &name) {
            m_opened->append(name);
            return data::AppDatabase::open(shopFile(name), data::shopSchema());
        };
        options.clock = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 30), Qt::LocalTime); };
        // The account boot finds the fixture's account as stored.
        options.accountStore = m_accounts;
        options.dataOwnerStoreFor = [](const QString &) { return std::make_unique<MemoryDataOwnerStore>(); };
        configure(options);
        m_container = std::make_unique<app::AppContainer>(std::move(options));
        activate(QStringLiteral("a"));
        // The account boot finds that account and points the photo folder at shop a's
        // ("photos"): done now, so that a test's own photo folder stays as it sets it.
        awaitOnLoop(m_container->accountBootProvider()->future());
    }

    // Ends the container, and closes the shop it holds open, before the fixture's end: for
    // a fixture whose own folders, where that shop may be written back as it closes, go
    // before the container would.
    void endContainer() { m_container.reset(); }

    // Lets a test change the options before the container is made.
    virtual void configure(app::AppContainer::Options &) {}

    app::AppContainer &container() { return *m_container; }

    // The shop databases opened so far, by name, in order.
    const QStringList &opened() const { return *m_opened; }

    // Where the container keeps the account.
    MemoryAccountStore &accounts() { return *m_accounts; }

    QString shopFile(const QString &dbName) const { return m_dir.filePath(dbName + QStringLiteral(".sqlite")); }

    // Makes shop "a" or "b" the active one (also as the stored account).
    void activate(const QString &shopId)
    {
        core::AccountState state;
        state.shops = {core::ShopEntry{QStringLiteral("a"), QStringLiteral("Boutique A"), QStringLiteral("shop_a"),
                                       QStringLiteral("photos"), false, false},
                       core::ShopEntry{QStringLiteral("b"), QStringLiteral("Boutique B"), QStringLiteral("shop_b"),
                                       QStringLiteral("photos/b"), false, false}};
        state.activeShopId = shopId;
        state.legacyImported = true;
        m_accounts->current = state;
        m_container->accountControllerProvider().setState(state);
    }

    // The number of rows of `table` in the file of `dbName`, read on a connection of
    // the test's own.
    qint64 rowsIn(const QString &dbName, const QString &table)
    {
        auto db = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
        const qint64 count = await(db->run([table](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
        }));
        db->close().waitForFinished();
        return count;
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<QStringList> m_opened = std::make_shared<QStringList>();
    std::shared_ptr<MemoryAccountStore> m_accounts = std::make_shared<MemoryAccountStore>();
    std::unique_ptr<app::AppContainer> m_container;
};

} // namespace korvi::test
