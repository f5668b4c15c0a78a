/*
 * Checks when tip notifications are due and how they are handed to a platform's notification
 * service. `nextTipTime` is tested with table-driven cases in the Madagascar zone.
 * `LocalTipNotifier` is tested over `RecordingService`, which keeps pending notifications in a map
 * and can be set to fail initialisation or cancellation. `DailyTipsService::refresh` is tested to
 * see that it cancels what is pending before it schedules a new plan. A `LocalTipNotifier` built
 * without a service, as on the desktop, is expected to initialise but to refuse both scheduling
 * and cancelling.
 */
#include "core/coaching/scheduled_tip.h"
#include "data/notifications/daily_tips_service.h"
#include "data/notifications/local_tip_notifier.h"
#include "data/notifications/notifications_unsupported_error.h"
#include "data/notifications/tip_time.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

using namespace korvi::data;
using korvi::core::ScheduledTip;
using korvi::core::TipFrequency;

namespace {

// Times in Madagascar (UTC+3 all year), whatever the zone of the machine.
QDateTime madagascar(int day, int hour, int minute, int second = 0)
{
    // All the times fall in one month, so only the day, hour, minute and second vary between
    // cases.
    return QDateTime(QDate(2024, 5, day), QTime(hour, minute, second), tipTimeZone());
}

struct NextTimeCase
{
    const char *name;
    QDateTime now;
    int hour;
    QDateTime expected;
};

// gtest prints a parameter that fails through this overload, so a failure shows the case's name
// and not its raw bytes.
void PrintTo(const NextTimeCase &c, std::ostream *os)
{
    *os << c.name;
}

class NextTipTimeTest : public ::testing::TestWithParam<NextTimeCase>
{
};

TEST_P(NextTipTimeTest, NextOccurrenceOfTheHourInMadagascar)
{
    // If the zone were invalid on this machine, every expected time would be wrong, so the test
    // stops here.
    ASSERT_TRUE(tipTimeZone().isValid());
    const NextTimeCase &c = GetParam();
    const QDateTime next = nextTipTime(c.now, c.hour, tipTimeZone());
    // Compares the two instants; when they differ, the computed time is printed in ISO form.
    EXPECT_EQ(next.toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch())
        << next.toString(Qt::ISODate).toStdString();
}

// Worked cases: at 11:30, hour 8 or 10 has passed and goes to the next day, while 12 is still
// today. At exactly 10:00, hour 10 counts as passed. At 09:59:59, hour 10 stays today. At 19:00 on
// the 31st, hour 18 rolls over into the 1st of the next month.
const NextTimeCase kNextTimes[] = {
    {"EarlierHourGoesToTomorrow", madagascar(1, 11, 30), 8, madagascar(2, 8, 0)},
    {"HourJustPassedGoesToTomorrow", madagascar(1, 11, 30), 10, madagascar(2, 10, 0)},
    {"LaterHourStaysToday", madagascar(1, 11, 30), 12, madagascar(1, 12, 0)},
    {"ExactlyOnTheHourGoesToTomorrow", madagascar(1, 10, 0), 10, madagascar(2, 10, 0)},
    {"OneSecondBeforeStaysToday", madagascar(1, 9, 59, 59), 10, madagascar(1, 10, 0)},
    // 22:30 UTC on 1 May is already 01:30 on 2 May in Madagascar: "today" is the 2nd.
    {"TodayIsTheDateInMadagascar", QDateTime(QDate(2024, 5, 1), QTime(22, 30), Qt::UTC), 8, madagascar(2, 8, 0)},
    {"MonthEnd", madagascar(31, 19, 0), 18, QDateTime(QDate(2024, 6, 1), QTime(18, 0), tipTimeZone())},
};

INSTANTIATE_TEST_SUITE_P(Cases, NextTipTimeTest, ::testing::ValuesIn(kNextTimes));

// A notification service that keeps what is pending, as a platform's would.
class RecordingService : public LocalNotificationService
{
public:
    struct Pending
    {
        QString title;
        QString body;
        QDateTime at;
    };

    int initializations = 0;
    // Each initialisation that fails counts this down by one, so later initialisations succeed.
    int failInitializations = 0; // the next n initialisations fail
    bool refuseCancel = false;
    // Keyed by id: scheduling an id twice replaces its entry, as `QMap::insert` does.
    QMap<int, Pending> pending;
    // Unlike `pending`, this keeps every call, including repeats and calls that a later cancel
    // cleared.
    QList<int> scheduledIds; // every schedule call, in order

    void initialize() override
    {
        ++initializations;
        if (failInitializations > 0) {
            --failInitializations;
            throw std::runtime_error("service not ready");
        }
    }
    void scheduleAt(int id, const QString &title, const QString &body, const QDateTime &at) override
    {
        scheduledIds.append(id);
        pending.insert(id, {title, body, at});
    }
    void cancelAll() override
    {
        if (refuseCancel)
            throw NotificationsUnsupportedError();
        pending.clear();
    }
};

struct NotifierWithService
{
    RecordingService *service;
    std::shared_ptr<LocalTipNotifier> notifier;
};

// The notifier takes ownership of the service; the raw pointer stays usable for inspection as long
// as the notifier lives. The clock always returns `now`.
NotifierWithService recordingNotifier(const QDateTime &now)
{
    auto service = std::make_unique<RecordingService>();
    RecordingService *raw = service.get();
    return {raw, std::make_shared<LocalTipNotifier>(std::move(service), [now] { return now; })};
}

TEST(LocalTipNotifierTest, SchedulesEachTipAtTheNextOccurrenceOfItsHourInOrder)
{
    const QDateTime now = madagascar(1, 11, 30);
    auto [service, notifier] = recordingNotifier(now);
    const QList<ScheduledTip> tips = korvi::core::plannedTips(now.toLocalTime(), TipFrequency::every2h);

    notifier->schedule(tips).waitForFinished();

    // Six tips at every 2 hours, with ids from 4200 in the order of the plan.
    EXPECT_EQ(service->scheduledIds, (QList<int>{4200, 4201, 4202, 4203, 4204, 4205}));
    // At 11:30, the hours of the first two tips have already passed, so those tips land on day 2.
    const QList<int> days{2, 2, 1, 1, 1, 1};
    for (int i = 0; i < tips.size(); ++i) {
        const auto &pending = service->pending.value(tips[i].id);
        EXPECT_EQ(pending.title, tips[i].title);
        EXPECT_EQ(pending.body, tips[i].body);
        EXPECT_EQ(pending.at, madagascar(days[i], tips[i].hour, 0)) << tips[i].hour;
    }
}

TEST(LocalTipNotifierTest, PreparesTheServiceOnceAndAgainAfterAFailure)
{
    auto [service, notifier] = recordingNotifier(madagascar(1, 7, 0));
    service->failInitializations = 1;

    // `cancelAll` prepares the service first; the single planned failure makes it throw and leaves
    // the notifier uninitialised.
    EXPECT_THROW(notifier->cancelAll().waitForFinished(), std::runtime_error);
    EXPECT_FALSE(notifier->isInitialized());

    notifier->init().waitForFinished();
    notifier->cancelAll().waitForFinished();
    notifier->schedule({{4200, 8, QStringLiteral("t"), QStringLiteral("b")}}).waitForFinished();
    EXPECT_TRUE(notifier->isInitialized());
    // Two initialisations: the one that failed and the one made by `init`. The later `cancelAll`
    // and `schedule` did not initialise again.
    EXPECT_EQ(service->initializations, 2);
}

TEST(LocalTipNotifierTest, TheDesktopCanNeitherScheduleNorCancel)
{
    LocalTipNotifier desktop;

    desktop.init().waitForFinished();
    EXPECT_TRUE(desktop.isInitialized());
    EXPECT_THROW(desktop.cancelAll().waitForFinished(), NotificationsUnsupportedError);
    EXPECT_THROW(desktop.schedule({{4200, 8, QStringLiteral("t"), QStringLiteral("b")}}).waitForFinished(),
                 NotificationsUnsupportedError);
}

TEST(DailyTipsServiceTest, TwoRefreshesLeaveOnlyTheSecondPlanPending)
{
    auto [service, notifier] = recordingNotifier(madagascar(1, 6, 0));
    DailyTipsService tips(notifier);

    tips.refresh(madagascar(1, 6, 0).toLocalTime(), TipFrequency::hourly).waitForFinished();
    // An hourly plan from 06:00 gives eleven tips.
    ASSERT_EQ(service->pending.size(), 11);
    tips.refresh(madagascar(1, 6, 0).toLocalTime(), TipFrequency::every4h).waitForFinished();

    // Only ids 4200 to 4202 remain, so the hourly plan was cancelled and not just overwritten:
    // overwriting would have left 4203 to 4210 pending.
    EXPECT_EQ(service->pending.keys(), (QList<int>{4200, 4201, 4202}));
    EXPECT_EQ(service->pending.value(4201).at, madagascar(1, 12, 0));
}

TEST(DailyTipsServiceTest, ARefreshThatCannotCancelSchedulesNothing)
{
    auto [service, notifier] = recordingNotifier(madagascar(1, 6, 0));
    service->refuseCancel = true;
    DailyTipsService tips(notifier);

    EXPECT_THROW(tips.refresh(madagascar(1, 6, 0).toLocalTime(), TipFrequency::every2h).waitForFinished(),
                 NotificationsUnsupportedError);
    // Cancelling comes before scheduling, and its failure ends the refresh before any tip is
    // scheduled.
    EXPECT_TRUE(service->scheduledIds.isEmpty());
}

TEST(DailyTipsServiceTest, OnTheDesktopTheRefreshFailsAsUnsupported)
{
    DailyTipsService tips(std::make_shared<LocalTipNotifier>());

    EXPECT_THROW(tips.refresh(QDateTime::currentDateTime(), TipFrequency::every2h).waitForFinished(),
                 NotificationsUnsupportedError);
}

} // namespace
