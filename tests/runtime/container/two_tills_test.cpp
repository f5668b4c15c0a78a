// Two tills of one shop, each a whole container on its own shop file, synchronising
// through their synchronisation controllers and the stand-in of the hosted backend: a
// shop set up on one till, joined from the other, then sales made offline on both.

#include "runtime/container/auth_controller.h"
#include "core/sale/cart.h"
#include "data/account/cloud_auth_service.h"
#include "data/local/tables/shop_schema.h"
#include "data/photo/photo_paths.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/shops/initial_shop_repository.h"
#include "data/sync/sync_controller.h"
#include "support/container_fixture.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/photo_test_images.h"
#include "support/sync_device.h"
#include "support/sync_rows.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace korvi::test {
namespace {

const QString kPin = QStringLiteral("1234");

void writeFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 count(data::AppDatabase &db, const QString &sql)
{
    return db.run([sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }).result();
}

// One till: a container as the program makes it at a first start, on its own folder.
// The photo folder and the application-support folder are the process's, so the test
// makes a till's folder current (use()) before that till starts or synchronises.
class Till
{
public:
    explicit Till(const hosted::HostedBackend &backend)
    {
        use();
        app::AppContainer::Options options;
        options.openDatabase = [folder = m_dir.path()](const QString &name) {
            return data::AppDatabase::open(folder + QStringLiteral("/") + name + QStringLiteral(".sqlite"),
                                           data::shopSchema());
        };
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
        m_photos = data::PhotoPaths::dir().value_or(QString());
    }

    void use()
    {
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        if (!m_photos.isEmpty())
            data::PhotoPaths::useShopIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                        QStringLiteral("photos"));
    }

    app::AppContainer &container() { return *m_container; }
    data::AppDatabase &db() { return *m_container->appDatabaseProvider(); }
    const QString &photos() const { return m_photos; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    void signIn(const hosted::HostedAccount &account)
    {
        awaitOnLoop(m_container->cloudAuthServiceProvider().signIn(account.email, account.password), 20'000);
    }

    // One run of the synchronisation controller, started or joined.
    const data::SyncStatus &sync()
    {
        use();
        data::SyncController &controller = m_container->syncControllerProvider();
        awaitOnLoop(controller.syncNow(), 60'000);
        return controller.state();
    }

    data::Sale sell(const data::Product &product, qint64 qtyMilli, const QString &method, const data::User &cashier,
                    const data::CashSession &session)
    {
        const core::Cart cart = core::Cart(core::CartKind::product)
                                    .addItem(product.id, product.name, product.salePrice, product.purchasePrice,
                                             qtyMilli, 50'000)
                                    .withPaymentMethod(method);
        return await(m_container->salesRepositoryProvider()->createSale(cart, cashier.id, session.id));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryAccountStore> m_accounts = std::make_shared<MemoryAccountStore>();
    // Owners kept by database name for the till's life, as its files would keep them.
    std::shared_ptr<QHash<QString, std::shared_ptr<std::optional<QString>>>> m_owners =
        std::make_shared<QHash<QString, std::shared_ptr<std::optional<QString>>>>();
    std::unique_ptr<app::AppContainer> m_container;
    QString m_photos;
};

using TwoTillsTest = hosted::HostedBackendTest;

TEST_F(TwoTillsTest, TwoTillsSellingOfflineEndWithTheSameShop)
{
    TempEnv env;
    const hosted::HostedAccount account = backend().createAccount();

    // Till A: first start, sign-in to the cloud account and the shop's set-up.
    Till a(backend());
    a.signIn(account);
    const std::optional<QString> shopId = a.container().cloudAuthServiceProvider().userId();
    ASSERT_EQ(shopId, account.id);
    const std::optional<data::User> admin =
        awaitOnLoop(data::InitialShopRepository(a.db()).create(kPin, &a.container().syncRemoteProvider(), *shopId,
                                                                QStringLiteral("Épicerie Soa")),
                    20'000);
    ASSERT_TRUE(admin);
    a.container().authControllerProvider().setUser(*admin);
    const QByteArray picture = pictureBytes(64, 48, "jpeg");
    writeFile(QDir(a.photos()).filePath(QStringLiteral("riz.jpg")), picture);
    const data::Product rice = await(a.container().productsRepositoryProvider()->createProduct(
        data::ProductFields{.name = QStringLiteral("Riz"), .purchasePrice = 2000, .salePrice = 2500,
                            .photoPath = QStringLiteral("riz.jpg")},
        50));
    // A product of an older version whose photo lies in the user's documents.
    const QString outside = a.path(QStringLiteral("Documents/savon.jpg"));
    const QByteArray soapPicture = pictureBytes(40, 30, "jpeg");
    writeFile(outside, soapPicture);
    const data::Product soap = await(a.container().productsRepositoryProvider()->createProduct(
        data::ProductFields{.name = QStringLiteral("Savon"), .salePrice = 1500, .photoPath = outside}, 10));

    const data::SyncStatus &first = a.sync();
    ASSERT_EQ(first.error, std::nullopt);
    EXPECT_EQ(first.phase, data::SyncPhase::idle);
    EXPECT_TRUE(first.lastSyncAt);
    const core::AccountState accountA = a.container().accountControllerProvider().state();
    ASSERT_EQ(accountA.shops.size(), 1);
    EXPECT_EQ(accountA.shops.first().id, account.id);
    EXPECT_TRUE(accountA.shops.first().registered);
    // The photo goes up after the run, on its own.
    ASSERT_TRUE(waitUntil([&] { return count(a.db(), QStringLiteral("SELECT COUNT(*) FROM photo_uploads")) == 1; },
                          30'000));

    // Till B: first start, then the same cloud account; it takes the shop in.
    Till b(backend());
    b.signIn(account);
    ASSERT_EQ(b.sync().error, std::nullopt);
    EXPECT_EQ(b.container().accountControllerProvider().state().shops.first().id, account.id);
    EXPECT_TRUE(awaitOnLoop(b.container().authControllerProvider().login(admin->id, kPin)));
    const QString riceOnB = QDir(b.photos()).filePath(QStringLiteral("riz.jpg"));
    ASSERT_TRUE(waitUntil([&] { return readFile(riceOnB) == picture; }, 30'000));

    // Both sell while offline, each from its own cash session.
    const data::CashSession sessionA =
        await(a.container().cashSessionRepositoryProvider()->openSession(admin->name, 10'000, admin->id));
    const data::CashSession sessionB =
        await(b.container().cashSessionRepositoryProvider()->openSession(admin->name, 20'000, admin->id));
    const data::Sale soldA = a.sell(rice, 2'000, QStringLiteral("cash"), *admin, sessionA);
    const data::Sale soldB = b.sell(rice, 3'000, QStringLiteral("card"), *admin, sessionB);
    EXPECT_EQ(soldA.receiptNumber, soldB.receiptNumber); // each till numbers on its own

    ASSERT_EQ(a.sync().error, std::nullopt);
    ASSERT_EQ(b.sync().error, std::nullopt);
    ASSERT_EQ(a.sync().error, std::nullopt);

    // The two files hold the same rows, nothing waits, and the receipts are distinct.
    EXPECT_EQ(waitingRows(a.db()), 0);
    EXPECT_EQ(waitingRows(b.db()), 0);
    const auto onA = syncedRows(a.db());
    const auto onB = syncedRows(b.db());
    for (const QString &table : {QStringLiteral("sales"), QStringLiteral("sale_items"), QStringLiteral("sale_payments"),
                                 QStringLiteral("stock_movements"), QStringLiteral("cash_sessions")}) {
        EXPECT_EQ(onA.value(table).size(), 2) << table.toStdString();
    }
    EXPECT_EQ(onA, onB);
    EXPECT_EQ(receiptNumbers(a.db()), (QList<qint64>{1, 2}));
    EXPECT_EQ(receiptNumbers(b.db()), (QList<qint64>{1, 2}));

    // The product whose photo lies outside the photo folder: nothing was sent for it,
    // and on B neither the photo run nor the migration moves or deletes anything, even
    // once it was edited there (so it waits to be sent again).
    EXPECT_EQ(count(a.db(), QStringLiteral("SELECT COUNT(*) FROM photo_uploads")), 1);
    await(b.container().productsRepositoryProvider()->updateProduct(
        soap.id, data::ProductFields{.name = QStringLiteral("Savon de Marseille"), .salePrice = 1500, .photoPath = outside}));
    b.use();
    EXPECT_EQ(awaitOnLoop(b.container().photoMigrationProvider()->future()), 0);
    const std::optional<data::Product> soapOnB = await(b.container().productsRepositoryProvider()->getById(soap.id));
    ASSERT_TRUE(soapOnB);
    EXPECT_EQ(soapOnB->photoPath, outside);
    EXPECT_EQ(readFile(outside), soapPicture);
    EXPECT_EQ(QDir(b.photos()).entryList(QDir::Files), QStringList{QStringLiteral("riz.jpg")});
}

} // namespace
} // namespace korvi::test
