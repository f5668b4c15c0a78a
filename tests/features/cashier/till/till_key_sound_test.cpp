#include "../till_screen_test_support.h"
#include "data/local/prefs/key_sound_store.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "support/temp_env.h"

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The till of the program as a shop starts it, its key clicks counted where the platform
// would play them, the key-sound preference in a folder of the test's own.
class TillKeySoundTest : public TillScreenTest
{
protected:
    // Each test starts the program itself, with the preference stored as it needs.
    void SetUp() override {}

    void configure(app::AppContainer::Options &options) override { options.playClick = [this] { ++clicks; }; }

    // The program started with the key sound stored on or off, then the till opened.
    void startAtTheTill(bool storedOn)
    {
        data::KeySoundStore().write(storedOn);
        TillScreenTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        await(container().settingsRepositoryProvider()->initShop(u"Boutique A"_s)); // what Réglages shows
        signIn(admin);
        openSession(10000, admin);
        productId(u"Savon"_s, 1500);
        router().go(u"/cashier"_s);
        ASSERT_TRUE(waitUntil([this] { return tillShown(); }));
    }

    // Whether the till shows, which `screen` then is.
    bool tillShown()
    {
        screen = nullptr;
        for (DesktopCashierScreen *till : router().view()->findChildren<DesktopCashierScreen *>()) {
            if (till->isVisible())
                screen = till;
        }
        return screen && search();
    }

    QLineEdit *search() const { return screen->findChild<QLineEdit *>(u"desktop-search"_s); }

    // Adds the soap by name and Enter, a key that clicks; the clicks played meanwhile.
    int clicksOfAKey()
    {
        common::CartController &cart = common::cartControllerProvider(container());
        const qint64 before = cart.state().itemCount();
        const int clicksBefore = clicks;
        typeInto(search(), u"sav"_s);
        QTest::keyClick(search(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return cart.state().itemCount() == before + 1; })) << "the key was taken";
        // A click is queued on the event loop: give it the time to play.
        waitUntil([&] { return clicks > clicksBefore; }, 300);
        return clicks - clicksBefore;
    }

    // Turns the key sound off or on from Réglages, as the shop does, then back to the till.
    void switchInSettings()
    {
        router().go(u"/settings"_s);
        QWidget *row = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The page of an earlier visit may linger hidden until it is deleted.
            for (QWidget *candidate : router().view()->findChildren<QWidget *>(u"settings-key-sound"_s)) {
                if (candidate->isVisible())
                    row = candidate;
            }
            return row != nullptr;
        }));
        const bool wasOn = data::KeySoundStore().read();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        ASSERT_NE(data::KeySoundStore().read(), wasOn);
        router().go(u"/cashier"_s);
        ASSERT_TRUE(waitUntil([this] { return tillShown(); }));
    }

    korvi::test::TempEnv env; // made before the program reads the preference
    int clicks = 0;
    DesktopCashierScreen *screen = nullptr;
};

TEST_F(TillKeySoundTest, TurnedOffInSettingsTheTillThatShowsIsSilentAtTheNextKey)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheTill(true));
    ASSERT_EQ(clicksOfAKey(), 1) << "the sound is on at first";

    switchInSettings();
    EXPECT_EQ(clicksOfAKey(), 0);
    EXPECT_EQ(clicksOfAKey(), 0);

    switchInSettings();
    EXPECT_EQ(clicksOfAKey(), 1) << "and on again";
}

TEST_F(TillKeySoundTest, TurnedOffWhileTheTillShowsTheNextKeyIsSilent)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheTill(true));
    ASSERT_EQ(clicksOfAKey(), 1);
    // What Réglages does, without leaving the till.
    container().keySoundStoreProvider().write(false);
    container().keySoundEnabledProvider()->invalidate();
    EXPECT_EQ(clicksOfAKey(), 0) << "at once, before the preference is read again";
    QTest::qWait(20);
    EXPECT_EQ(clicksOfAKey(), 0);
}

// Stored off, then a new start: the till was once built before the preference was read
// and kept clicking until Réglages had been opened.
TEST_F(TillKeySoundTest, StoredOffTheTillOfANewStartIsSilent)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheTill(false));
    EXPECT_EQ(clicksOfAKey(), 0);
    QTest::qWait(20);
    EXPECT_EQ(clicksOfAKey(), 0);
}

} // namespace
} // namespace korvi::cashier::test
