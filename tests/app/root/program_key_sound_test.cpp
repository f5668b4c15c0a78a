#include "app/root/app_start.h"
#include "app/root/pallimora_app.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "data/local/app_database.h"
#include "data/local/prefs/key_sound_store.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "support/shop_db.h"
#include "support/temp_env.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The clicks the platform was asked to play.
int platformClicks = 0;

} // namespace

// The platform's click, counted instead of played. This program's own definition comes
// before Qt's: every QApplication::beep() the program's code makes lands here.
void QApplication::beep()
{
    ++platformClicks;
}

namespace korvi::app {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The program started as its entry point starts it (startApplication with no options
// of the test's own), over a shop with its owner, a product and an open cash session,
// then at the till with the owner signed in.
class ProgramKeySoundTest : public ::testing::Test
{
protected:
    void SetUp() override { ui::test::ensureTheme(); }
    void TearDown() override { window.reset(); }

    void startAtTheTill()
    {
        prepareShop();
        window = std::make_unique<QMainWindow>();
        started = startApplication(*window);
        ASSERT_NE(started.root, nullptr);
        ASSERT_TRUE(waitUntil([this] { return started.root->phase() == PallimoraApp::Phase::Running; }));
        started.container->authControllerProvider().setUser(owner);
        goRouterProvider(*started.container).go(u"/cashier"_s);
        ASSERT_TRUE(waitUntil([this] { return search() != nullptr; })) << "the till shows";
    }

    void prepareShop()
    {
        auto db = data::AppDatabase::forShop(u"pallimora"_s);
        await(data::SettingsRepository(*db).initShop(u"Épicerie Soa"_s));
        owner = await(data::UsersRepository(*db).createUser(u"Patron"_s, u"1234"_s, u"admin"_s));
        data::ProductFields soap;
        soap.name = u"Savon"_s;
        soap.salePrice = 1500;
        await(data::ProductsRepository(*db).createProduct(soap, 100));
        await(data::CashSessionRepository(*db).openSession(owner.name, 10000, owner.id));
        db->close().waitForFinished();
    }

    QLineEdit *search() const
    {
        for (QLineEdit *field : window->findChildren<QLineEdit *>(u"desktop-search"_s)) {
            if (field->isVisible())
                return field;
        }
        return nullptr;
    }

    // Adds the soap by name and Enter, a key that clicks; the platform's clicks meanwhile.
    int clicksOfAKey()
    {
        common::CartController &cart = common::cartControllerProvider(*started.container);
        const qint64 before = cart.state().itemCount();
        const int clicksBefore = platformClicks;
        QLineEdit *field = search();
        EXPECT_NE(field, nullptr);
        if (!field)
            return -1;
        field->selectAll();
        field->del();
        QTest::keyClicks(field, u"sav"_s);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return cart.state().itemCount() == before + 1; })) << "the key was taken";
        // The click is queued on the event loop: give it the time to play.
        waitUntil([&] { return platformClicks > clicksBefore; }, 300);
        return platformClicks - clicksBefore;
    }

    korvi::test::TempEnv env; // the home folder of the program, before anything reads it
    data::User owner;
    std::unique_ptr<QMainWindow> window;
    StartedApplication started;
};

TEST_F(ProgramKeySoundTest, EachKeyClicksWhileTheSoundIsOnAndNoneOnceItIsTurnedOff)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheTill()); // nothing stored: on, as a new shop has it
    EXPECT_EQ(clicksOfAKey(), 1);
    EXPECT_EQ(clicksOfAKey(), 1);

    // What Réglages does when the sound is turned off.
    started.container->keySoundStoreProvider().write(false);
    started.container->keySoundEnabledProvider()->invalidate();
    EXPECT_EQ(clicksOfAKey(), 0);
    QTest::qWait(20);
    EXPECT_EQ(clicksOfAKey(), 0);
}

TEST_F(ProgramKeySoundTest, StoredOffTheProgramNeverClicks)
{
    data::KeySoundStore().write(false);
    ASSERT_NO_FATAL_FAILURE(startAtTheTill());
    EXPECT_EQ(clicksOfAKey(), 0);
    QTest::qWait(20);
    EXPECT_EQ(clicksOfAKey(), 0);
}

} // namespace
} // namespace korvi::app
