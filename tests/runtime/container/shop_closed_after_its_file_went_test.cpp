// The active shop's file taken from its place while open, then a switch to the other
// shop without another sale (by the shop switch, or by the active shop put to sleep):
// the shop left must be written back at its place, or beside the file that took it,
// before the switch lets go of it.

#include "core/sale/cart.h"
#include "data/local/prefs/set_aside_notice_store.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "support/container_fixture.h"
#include "support/outside_sql.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace korvi::test {
namespace {

enum class Went { FolderDeleted, FolderRenamed, FileReplaced };
enum class Leaving { Switch, Sleep };

struct WentCase
{
    const char *name;
    Went how;
    Leaving leaving;
};

void PrintTo(const WentCase &c, std::ostream *out)
{
    *out << c.name;
}

// The shops kept, as the program keeps them, in a "Documents" folder of their own.
class ShopClosedAfterItsFileWentTest
    : public ContainerFixture
    , public ::testing::WithParamInterface<WentCase>
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        options.openDatabase = [this](const QString &name) {
            return data::AppDatabase::open(QDir(documents()).filePath(name + QStringLiteral(".sqlite")),
                                           data::shopSchema());
        };
    }

    // The shop left open is closed while its folder still stands: closing it writes it
    // back at its place if that went.
    void TearDown() override { endContainer(); }

    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    QString shopPath() const { return QDir(documents()).filePath(QStringLiteral("shop_a.sqlite")); }

    void sellThreeSoaps()
    {
        const data::User cashier = await(container().usersRepositoryProvider()->createUser(
            QStringLiteral("Aina"), QStringLiteral("1234"), QStringLiteral("cashier")));
        data::ProductFields fields;
        fields.name = QStringLiteral("Savon");
        fields.purchasePrice = 800;
        fields.salePrice = 1000;
        const data::Product soap = await(container().productsRepositoryProvider()->createProduct(fields, 10));
        const core::Cart cart = core::Cart(core::CartKind::product)
                                    .addItem(soap.id, soap.name, soap.salePrice, soap.purchasePrice, 1000, 10);
        for (int i = 0; i < 3; ++i)
            await(container().salesRepositoryProvider()->createSale(cart, cashier.id, std::nullopt));
    }

    QTemporaryDir m_home;
    TempEnv m_env; // the application-support folder, before the container is made
};

TEST_P(ShopClosedAfterItsFileWentTest, TheShopLeftIsWrittenBackBeforeItIsLetGo)
{
    sellThreeSoaps();
    QSignalSpy incidents(&container(), &app::AppContainer::shopFileIncident);

    switch (GetParam().how) {
    case Went::FolderDeleted:
        ASSERT_TRUE(QDir(documents()).removeRecursively());
        break;
    case Went::FolderRenamed:
        ASSERT_TRUE(QDir().rename(documents(), m_home.filePath(QStringLiteral("Documents synchronisés"))));
        break;
    case Went::FileReplaced: {
        const QString other = m_home.filePath(QStringLiteral("other.sqlite"));
        runOutside(other, "CREATE TABLE other (x INTEGER); INSERT INTO other VALUES (7);");
        ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(shopPath()).constData()), 0);
        break;
    }
    }

    if (GetParam().leaving == Leaving::Switch)
        activate(QStringLiteral("b"));
    else
        awaitOnLoop(container().accountControllerProvider().setSleeping(QStringLiteral("a"), true));
    ASSERT_EQ(container().activeDbNameProvider(), QStringLiteral("shop_b"));
    if (GetParam().how == Went::FileReplaced) {
        EXPECT_EQ(rowsInFile(shopPath(), "other"), 1) << "the file that took the place is left as it was";
        const QStringList copies
            = QDir(documents()).entryList({QStringLiteral("shop_a copie du *.sqlite")}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(rowsInFile(QDir(documents()).filePath(copies.first()), "sales"), 3);
        // Kept for the user, who may hear of it only at the next start.
        EXPECT_EQ(container().setAsideNoticeStoreProvider().pending(),
                  (QList<data::SetAsideNotice>{{shopPath(), QDir(documents()).filePath(copies.first())}}));
    } else {
        EXPECT_EQ(rowsInFile(shopPath(), "sales"), 3);
    }

    // The new shop works; a notice about the old one, sent as its database closed, is
    // dropped with that database or names the old shop.
    await(container().usersRepositoryProvider()->createUser(QStringLiteral("Bako"), QStringLiteral("1234"),
                                                            QStringLiteral("cashier")));
    QTest::qWait(200);
    for (const QList<QVariant> &notice : std::as_const(incidents))
        EXPECT_EQ(notice.at(0).value<data::ShopFileIncident>().filePath, shopPath());
    EXPECT_EQ(container().appDatabaseProvider()->filePath(),
              QDir(documents()).filePath(QStringLiteral("shop_b.sqlite")));
}

INSTANTIATE_TEST_SUITE_P(Switches, ShopClosedAfterItsFileWentTest,
                         ::testing::Values(WentCase{"FolderDeletedThenSwitch", Went::FolderDeleted, Leaving::Switch},
                                           WentCase{"FolderRenamedThenSwitch", Went::FolderRenamed, Leaving::Switch},
                                           WentCase{"FileReplacedThenSwitch", Went::FileReplaced, Leaving::Switch},
                                           WentCase{"FolderDeletedThenSleep", Went::FolderDeleted, Leaving::Sleep},
                                           WentCase{"FolderRenamedThenSleep", Went::FolderRenamed, Leaving::Sleep},
                                           WentCase{"FileReplacedThenSleep", Went::FileReplaced, Leaving::Sleep}),
                         [](const ::testing::TestParamInfo<WentCase> &tested) {
                             return std::string(tested.param.name);
                         });

} // namespace
} // namespace korvi::test
