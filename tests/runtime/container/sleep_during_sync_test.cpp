// Two shops of one cloud account on one computer, synchronised through the container's
// synchronisation controller and the stand-in of the hosted backend, with the active
// shop put to sleep ("Mettre en sommeil" does not wait for a run) just as a run starts:
// the run must not synchronise that shop into the file of the shop that became active.

#include "runtime/container/auth_controller.h"
#include "data/account/cloud_auth_service.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/shop_schema.h"
#include "data/shops/initial_shop_repository.h"
#include "data/sync/sync_controller.h"
#include "data/sync/sync_entity.h"
#include "data/sync/sync_state_repository.h"
#include "support/container_fixture.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/sync_device.h"
#include "support/sync_rows.h"
#include "support/temp_env.h"

#include <QHash>
#include <QTemporaryDir>
#include <QUuid>

namespace korvi::test {
namespace {

const QString kPin = QStringLiteral("1234");

using Cursors = QHash<QString, std::optional<QString>>;

// One computer: a container as the program makes it at a first start, on its own folder.
class Computer
{
public:
    explicit Computer(const hosted::HostedBackend &backend)
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        app::AppContainer::Options options;
        options.openDatabase
            = [this](const QString &name) { return data::AppDatabase::open(file(name), data::shopSchema()); };
        options.backend = data::BackendConfig{backend.baseUrl().toString(), backend.anonKey()};
        options.cloudSessionFile = m_dir.filePath(QStringLiteral("cloud_session.json"));
        options.accountStore = m_accounts;
        options.dataOwnerStoreFor = [owners = m_owners](const QString &dbName) {
            std::shared_ptr<std::optional<QString>> &owner = (*owners)[dbName];
            if (!owner)
                owner = std::make_shared<std::optional<QString>>();
            return std::make_unique<MemoryOwnerStore>(owner);
        };
        m_container = std::make_unique<app::AppContainer>(std::move(options));
        awaitOnLoop(m_container->accountBootProvider()->future());
    }

    app::AppContainer &container() { return *m_container; }
    app::AccountController &account() { return m_container->accountControllerProvider(); }
    data::SyncController &sync() { return m_container->syncControllerProvider(); }
    data::AppDatabase &db() { return *m_container->appDatabaseProvider(); }
    QString file(const QString &dbName) const { return m_dir.filePath(dbName + QStringLiteral(".sqlite")); }

    // One run of the synchronisation controller, started or joined.
    const data::SyncStatus &runSync()
    {
        awaitOnLoop(sync().syncNow(), 60'000);
        return sync().state();
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryAccountStore> m_accounts = std::make_shared<MemoryAccountStore>();
    std::shared_ptr<QHash<QString, std::shared_ptr<std::optional<QString>>>> m_owners
        = std::make_shared<QHash<QString, std::shared_ptr<std::optional<QString>>>>();
    std::unique_ptr<app::AppContainer> m_container;
};

Cursors cursorsOf(data::AppDatabase &db)
{
    Cursors cursors;
    data::SyncStateRepository state(db);
    for (const data::SyncEntity &entity : data::syncEntities())
        cursors.insert(entity.name, await(state.cursor(entity.name)));
    return cursors;
}

std::string timeText(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODateWithMs).toStdString() : "none";
}

// Reads a shop file that the container does not hold open, on a connection of its own.
template<class Read>
auto readFile(const QString &path, Read read)
{
    auto db = data::AppDatabase::open(path, data::shopSchema());
    auto value = read(*db);
    db->close().waitForFinished();
    return value;
}

class SleepDuringSyncTest : public hosted::HostedBackendTest
{
protected:
    void TearDown() override { backend().setFaults({}); }

    void sleepTheActiveShopAsARunStarts(bool activeFirst);

    // The first column of a query with one parameter, as texts.
    QStringList column(const QString &sql, const QString &param)
    {
        hosted::PgConnection connection(backend().connectionString());
        QStringList values;
        for (const hosted::PgRow &row : connection.exec(sql, {param.toUtf8()}))
            values.append(QString::fromUtf8(row.value(0).value_or(QByteArray("null"))));
        return values;
    }

    // The shops under which the backend holds the product, comma-separated.
    std::string shopsOfProduct(const QString &productId)
    {
        return column(QStringLiteral("select \"shopId\" from public.products where id = $1 order by 1"), productId)
            .join(u',')
            .toStdString();
    }

    // The highest change number of the shop's rows, over every synchronised table.
    qint64 lastChangeOf(const QString &shopId)
    {
        qint64 last = 0;
        for (const data::SyncEntity &entity : data::syncEntities()) {
            for (const QString &value :
                 column(QStringLiteral("select coalesce(max(\"changeSeq\"), 0) from public.%1 where \"shopId\" = $1")
                            .arg(entity.name),
                        shopId))
                last = std::max(last, value.toLongLong());
        }
        return last;
    }
};

// Two awake shops A (active) and B, each with a row waiting to be sent, and a newer row
// of A in the backend; then a run during which A is put to sleep as it starts, A's turn
// coming first or last. A must be left out of the run, whose outcome is no success,
// and nothing of A may reach B's file nor anything of B go up under A.
void SleepDuringSyncTest::sleepTheActiveShopAsARunStarts(bool activeFirst)
{
    TempEnv env;
    const hosted::HostedAccount account = backend().createAccount();
    Computer computer(backend());
    awaitOnLoop(computer.container().cloudAuthServiceProvider().signIn(account.email, account.password), 20'000);

    // Shop A, the account's first shop, set up as at a first start; then shop B.
    const QString shopA = account.id;
    const std::optional<data::User> admin = awaitOnLoop(
        data::InitialShopRepository(computer.db())
            .create(kPin, &computer.container().syncRemoteProvider(), shopA, QStringLiteral("Épicerie Soa")),
        20'000);
    ASSERT_TRUE(admin);
    computer.container().authControllerProvider().setUser(*admin);
    ASSERT_EQ(computer.runSync().error, std::nullopt);
    const QString shopB = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const core::ShopEntry entryB = awaitOnLoop(
        computer.account().createShop(admin->name, admin->pinHash, shopB, QStringLiteral("Dépôt"), std::nullopt),
        20'000);
    ASSERT_EQ(computer.runSync().error, std::nullopt);
    ASSERT_EQ(computer.runSync().error, std::nullopt);
    const std::optional<core::ShopEntry> entryA = computer.account().state().activeShop();
    ASSERT_TRUE(entryA);
    ASSERT_EQ(entryA->id, shopA);
    for (const core::ShopEntry &shop : computer.account().state().shops)
        ASSERT_TRUE(shop.registered) << shop.toString().toStdString();

    // Each file has a row waiting to be sent: "Savon" in B, "Huile" in A.
    awaitOnLoop(computer.account().switchTo(shopB));
    const data::Product soap = await(computer.container().productsRepositoryProvider()->createProduct(
        data::ProductFields{.name = QStringLiteral("Savon"), .salePrice = 1500}, 10));
    awaitOnLoop(computer.account().switchTo(shopA));
    const data::Product oil = await(computer.container().productsRepositoryProvider()->createProduct(
        data::ProductFields{.name = QStringLiteral("Huile"), .salePrice = 9000}, 4));

    // Another till of shop A sends "Riz": the newest row of the backend, which a pull
    // of shop A would bring.
    const QString riceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        SyncDevice otherTill(backend(), account);
        await(otherTill.db().run([&riceId](data::SqlConnection &c) {
            data::Product rice;
            rice.id = riceId;
            rice.name = QStringLiteral("Riz");
            rice.createdAt = rice.updatedAt = QDateTime::currentDateTime();
            rice.salePrice = 2500;
            data::ProductsTable::insert(c, rice);
        }));
        ASSERT_EQ(otherTill.sync(), "");
    }

    const auto fileA = computer.file(entryA->dbName);
    const auto fileB = computer.file(entryB.dbName);
    const auto rowsOfA = syncedRows(computer.db());
    const qint64 waitingInA = waitingRows(computer.db());
    ASSERT_GT(waitingInA, 0);
    ASSERT_EQ(shopsOfProduct(riceId), shopA.toStdString());
    const Cursors cursorsOfB = readFile(fileB, [](data::AppDatabase &db) { return cursorsOf(db); });
    const qint64 lastChangeOfA = lastChangeOf(shopA);
    const std::optional<QDateTime> lastSyncAt = computer.sync().state().lastSyncAt;

    // The turns go in the account's order, which the registry sets at each run: the
    // order asked for is kept by moving a shop to the end, as adding it again does, and
    // by a registry that cannot be listed during the run.
    awaitOnLoop(computer.account().createShop(admin->name, admin->pinHash, activeFirst ? shopB : shopA, QString(),
                                              std::nullopt));
    ASSERT_EQ(computer.account().state().shops.first().id, activeFirst ? shopA : shopB);
    backend().setFaults([](const QByteArray &method, const QStringList &path) {
        return method == "GET" && path == QStringList{QStringLiteral("shops")} ? hosted::StandInFault::failBeforeCommit
                                                                               : hosted::StandInFault::none;
    });

    // The next run has noted the shops and the active one; before it takes a database,
    // the active shop is put to sleep as the "Mes boutiques" menu does.
    data::SyncController &controller = computer.sync();
    ASSERT_TRUE(waitUntil([&] { return !controller.state().isSyncing(); }, 60'000));
    bool slept = false;
    const QMetaObject::Connection hook
        = QObject::connect(&controller, &data::SyncController::stateChanged, &controller, [&] {
              if (slept || !controller.state().isSyncing())
                  return;
              slept = true;
              computer.account().setSleeping(shopA, true);
          });
    const data::SyncStatus status = computer.runSync();
    QObject::disconnect(hook);
    backend().setFaults({});
    ASSERT_TRUE(slept);
    ASSERT_EQ(computer.account().state().activeShopId, shopB);

    // The run did not pass for a success: shop A was not synchronised.
    EXPECT_TRUE(status.error && status.error->contains(shopA)) << status.error.value_or(QString()).toStdString();
    EXPECT_EQ(timeText(status.lastSyncAt), timeText(lastSyncAt));

    // B's file holds none of A's rows and waits for nothing; its cursors point at B's
    // own rows only.
    data::AppDatabase &dbB = computer.db();
    const auto rowsOfB = syncedRows(dbB);
    QStringList productsOfB;
    for (const data::Json &row : rowsOfB.value(QStringLiteral("products")))
        productsOfB.append(QString::fromStdString(row.value("name", std::string())));
    EXPECT_FALSE(productsOfB.contains(QStringLiteral("Riz"))) << productsOfB.join(u',').toStdString();
    EXPECT_FALSE(productsOfB.contains(QStringLiteral("Huile")));
    EXPECT_TRUE(productsOfB.contains(QStringLiteral("Savon")));
    EXPECT_EQ(waitingRows(dbB), 0);
    const Cursors cursorsAfter = cursorsOf(dbB);
    for (const data::SyncEntity &entity : data::syncEntities()) {
        const std::optional<QString> cursor = cursorsAfter.value(entity.name);
        if (cursor == cursorsOfB.value(entity.name))
            continue;
        ASSERT_TRUE(cursor) << entity.name.toStdString();
        const QStringList ownNumbers = column(
            QStringLiteral("select \"changeSeq\"::text from public.%1 where \"shopId\" = $1").arg(entity.name), shopB);
        EXPECT_TRUE(ownNumbers.contains(*cursor))
            << entity.name.toStdString() << " cursor " << cursor->toStdString() << " is no row of B";
    }

    // The backend: B's row went up under B alone, and nothing was written under A.
    EXPECT_EQ(shopsOfProduct(soap.id), shopB.toStdString()) << "shop A is " << shopA.toStdString();
    EXPECT_EQ(shopsOfProduct(oil.id), "");
    EXPECT_EQ(lastChangeOf(shopA), lastChangeOfA);

    // A's file is as it was, its row still waiting.
    EXPECT_EQ(readFile(fileA, [](data::AppDatabase &db) { return syncedRows(db); }), rowsOfA);
    EXPECT_EQ(readFile(fileA, [](data::AppDatabase &db) { return waitingRows(db); }), waitingInA);
}

TEST_F(SleepDuringSyncTest, TheActiveShopPutToSleepAsARunStartsIsLeftOutWhenItsTurnComesFirst)
{
    sleepTheActiveShopAsARunStarts(true);
}

TEST_F(SleepDuringSyncTest, TheActiveShopPutToSleepAsARunStartsIsLeftOutWhenItsTurnComesLast)
{
    sleepTheActiveShopAsARunStarts(false);
}

} // namespace
} // namespace korvi::test
