/*
 * Checks that whenFinished passes the finished future to its handler while the context object
 * lives. It also checks that an exception set on the promise reaches the handler through
 * waitForFinished. Finally, it checks that destroying the context before the future finishes means
 * the handler is never called. waitUntil waits on a condition that the handler sets.
 */
#include "core/live/when_finished.h"

#include "support/temp_env.h"

#include <QPromise>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace korvi::core {
namespace {

TEST(WhenFinishedTest, HandsTheFinishedFutureToALivingContext)
{
    QObject context;
    QPromise<int> promise;
    promise.start();
    std::optional<int> seen;
    // The handler is attached before any result exists, so it must run when the promise finishes
    // rather than at once.
    whenFinished(promise.future(), &context, [&seen](QFuture<int> done) { seen = done.result(); });
    promise.addResult(42);
    promise.finish();
    ASSERT_TRUE(korvi::test::waitUntil([&seen] { return seen.has_value(); }));
    EXPECT_EQ(*seen, 42);
}

TEST(WhenFinishedTest, AnExceptionReachesTheHandler)
{
    QObject context;
    QPromise<void> promise;
    promise.start();
    std::string message;
    whenFinished(promise.future(), &context, [&message](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (const std::runtime_error &error) {
            message = error.what();
        }
    });
    promise.setException(std::make_exception_ptr(std::runtime_error("disque plein")));
    promise.finish();
    ASSERT_TRUE(korvi::test::waitUntil([&message] { return !message.empty(); }));
    EXPECT_EQ(message, "disque plein");
}

TEST(WhenFinishedTest, AContextGoneFirstHearsNothing)
{
    auto context = std::make_unique<QObject>();
    QPromise<int> promise;
    promise.start();
    bool called = false;
    whenFinished(promise.future(), context.get(), [&called](QFuture<int>) { called = true; });
    // The context is destroyed while the promise is still running.
    context.reset();
    promise.addResult(1);
    promise.finish();
    // The condition never holds, so the wait runs to its full limit, giving a late handler time to
    // run before called is checked.
    korvi::test::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace korvi::core
