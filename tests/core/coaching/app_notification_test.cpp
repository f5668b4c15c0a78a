/*
 * Checks buildNotifications(low-stock count, parked count, session open). Reminders come in a
 * fixed order: low stock, open session, parked. Each carries its count and route, and counts at or
 * below zero are left out.
 */
#include "core/coaching/app_notification.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(AppNotificationTest, RemindersInTheirOrderWithTheirRoutes)
{
    // The session reminder carries no count, so its value is 0.
    const AppNotification low{NotifKind::lowStock, 3, QStringLiteral("/stock?filter=low")};
    const AppNotification session{NotifKind::sessionOpen, 0, QStringLiteral("/cash-session/close")};
    const AppNotification parked{NotifKind::parked, 2, QStringLiteral("/cashier")};

    EXPECT_EQ(buildNotifications(3, 0, true), (QList<AppNotification>{low, session}));
    EXPECT_EQ(buildNotifications(3, 2, true), (QList<AppNotification>{low, session, parked}));
    EXPECT_EQ(buildNotifications(0, 2, false), (QList<AppNotification>{parked}));
    EXPECT_EQ(buildNotifications(0, 0, true), (QList<AppNotification>{session}));
    EXPECT_TRUE(buildNotifications(0, 0, false).isEmpty());
    // Negative counts are treated like zero.
    EXPECT_TRUE(buildNotifications(-1, -4, false).isEmpty());
}

} // namespace
} // namespace korvi::core
