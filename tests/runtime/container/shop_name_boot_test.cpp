/*
 * Checks that booting the container gives a shop entry with a null or blank name the name stored
 * in that shop's settings row, keeps a real entry name, and writes the result back to the account
 * store. Each case may first write a settings row into the shop file over a connection of its own.
 * It then seeds the in-memory account store with one active shop and builds the container, waiting
 * for the account boot to finish before the test reads any state.
 */
#include "runtime/container/app_container.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "data/repositories/settings/settings_repository.h"
#include "support/container_fixture.h"
#include "support/memory_account_stores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

// One boot scenario: the entry's stored name, the settings row's name or none when no row is
// written, and the name expected after boot.
struct BootNameCase
{
    // Becomes the generated test name, with spaces turned into underscores.
    const char *label;
    QString entryName;
    std::optional<QString> settingsName;
    QString expected;
};

// A device stored with one shop ("shop_a"), whose entry and settings row are as the case
// says, started again.
class ShopNameAtBootTest : public ::testing::TestWithParam<BootNameCase>
{
protected:
    std::unique_ptr<app::AppContainer> boot()
    {
        const BootNameCase &c = GetParam();
        // The row is written and the connection closed before the container starts, so the
        // container opens a file that already holds it.
        if (c.settingsName) {
            auto database = data::AppDatabase::open(shopFile(), data::shopSchema());
            await(data::SettingsRepository(*database).initShop(*c.settingsName));
            database->close().waitForFinished();
        }
        core::AccountState state;
        state.shops = {core::ShopEntry{QStringLiteral("a"), c.entryName, QStringLiteral("shop_a"),
                                       QStringLiteral("photos"), false, false}};
        state.activeShopId = QStringLiteral("a");
        state.legacyImported = true;
        accounts->current = state;

        app::AppContainer::Options options;
        // Every database the container asks for opens the same shop_a file, whatever name it
        // passes.
        options.openDatabase
            = [this](const QString &) { return data::AppDatabase::open(shopFile(), data::shopSchema()); };
        options.accountStore = accounts;
        options.dataOwnerStoreFor = [](const QString &) { return std::make_unique<MemoryDataOwnerStore>(); };
        auto container = std::make_unique<app::AppContainer>(std::move(options));
        // The assertions run only after this future resolves, so they see the finished boot and
        // any name it filled in.
        awaitOnLoop(container->accountBootProvider()->future());
        return container;
    }

    QString shopFile() const { return m_dir.filePath(QStringLiteral("shop_a.sqlite")); }

    std::shared_ptr<MemoryAccountStore> accounts = std::make_shared<MemoryAccountStore>();

private:
    QTemporaryDir m_dir;
};

TEST_P(ShopNameAtBootTest, ANamelessShopTakesTheNameOfItsSettingsRow)
{
    const std::unique_ptr<app::AppContainer> container = boot();

    const std::optional<core::ShopEntry> active = container->accountControllerProvider().state().activeShop();
    ASSERT_TRUE(active.has_value());
    EXPECT_EQ(active->name, GetParam().expected);
    // Kept for the next start too.
    EXPECT_EQ(accounts->current.shops.at(0).name, GetParam().expected);
}

// With neither an entry name nor a settings row, the name stays a null QString.
INSTANTIATE_TEST_SUITE_P(Cases, ShopNameAtBootTest,
                         ::testing::Values(BootNameCase{"nameless", QString(), QStringLiteral("Épicerie Soa"),
                                                        QStringLiteral("Épicerie Soa")},
                                           BootNameCase{"blank", QStringLiteral("  "), QStringLiteral("Épicerie Soa"),
                                                        QStringLiteral("Épicerie Soa")},
                                           BootNameCase{"named", QStringLiteral("Boutique du port"),
                                                        QStringLiteral("Épicerie Soa"),
                                                        QStringLiteral("Boutique du port")},
                                           BootNameCase{"no settings row", QString(), std::nullopt, QString()}),
                         [](const ::testing::TestParamInfo<BootNameCase> &tested) {
                             QString name = QString::fromLatin1(tested.param.label);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

} // namespace
} // namespace korvi::test
