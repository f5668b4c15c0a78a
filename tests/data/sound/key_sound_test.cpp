/*
 * Checks that tap() only queues the click: after a hundred taps the counter is still zero, and all
 * hundred clicks arrive later. It also checks that a tap from another thread runs the callback on
 * the application's thread.
 */
#include "data/sound/system_key_sound.h"
#include "support/temp_env.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace korvi::data;
using korvi::test::waitUntil;

namespace {

TEST(SystemKeySoundTest, TapReturnsBeforeTheClickPlays)
{
    int clicks = 0;
    SystemKeySound sound([&clicks] { ++clicks; });

    for (int i = 0; i < 100; ++i)
        sound.tap();

    // Nothing has played while the taps ran: the cart change that tapped goes on at once.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(waitUntil([&] { return clicks == 100; }));
}

TEST(SystemKeySoundTest, ClickPlaysOnTheApplicationThread)
{
    // These are atomic because the test does not assume which thread runs the callback that writes
    // them.
    std::atomic<bool> onMainThread = false;
    std::atomic<int> clicks = 0;
    QThread *const mainThread = QCoreApplication::instance()->thread();
    SystemKeySound sound([&] {
        onMainThread = QThread::currentThread() == mainThread;
        ++clicks;
    });

    std::unique_ptr<QThread> tapper(QThread::create([&sound] { sound.tap(); }));
    tapper->start();
    tapper->wait();

    EXPECT_TRUE(waitUntil([&] { return clicks == 1; }));
    EXPECT_TRUE(onMainThread);
}

} // namespace
