/*
 * Tests the deliveries repository in the Indian/Antananarivo zone, with a clock the tests set by
 * hand. Create trims texts, stores blank ones as no value, defaults the status to planned and
 * never sets a sale or a completion time. Update rewrites the schedule, status and details. It
 * stamps the completion time on the first save as delivered and clears it when the status leaves
 * delivered. watchDueOn lists a local day's deliveries that are neither cancelled, delivered nor
 * deleted. watchUpcoming lists every non-deleted delivery, earliest first.
 */
#include "data/repositories/customers/deliveries_repository.h"

#include "data/local/app_database.h"
#include "support/shop_db.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

using namespace korvi::data;
using namespace korvi::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class DeliveriesRepositoryTest : public ::testing::Test
{
protected:
    // Declared first, so it is set before the database and clock are built and is torn down after
    // them.
    TimeZoneScope zone{"Indian/Antananarivo"};
    TempShopDatabase shop;
    QDateTime now{QDate(2024, 6, 10), QTime(8, 0)};
    DeliveriesRepository repository{shop.db(), [this] { return now; }};

    Delivery stored(const QString &id)
    {
        return await(
            shop.db().run([id](SqlConnection &c) { return DeliveriesTable::selectSingle(c, u"id = ?"_s, {id}); }));
    }

    // Always uses customer c-1 and returns only the new id.
    QString plan(const QDateTime &at, const QString &status = u"planned"_s)
    {
        return await(repository.create({.customerId = u"c-1"_s, .scheduledAt = at, .status = status})).id;
    }

    // Always reschedules to 12 June at 9:00, so the tests can check that the schedule is
    // rewritten.
    void save(const QString &id, const QString &status, const QString &details = {})
    {
        await(repository.update({.id = id,
                                 .scheduledAt = QDateTime(QDate(2024, 6, 12), QTime(9, 0)),
                                 .status = status,
                                 .details = details}));
    }

    static QStringList idsOf(const QList<Delivery> &deliveries)
    {
        QStringList ids;
        for (const Delivery &delivery : deliveries)
            ids.append(delivery.id);
        return ids;
    }
};

TEST_F(DeliveriesRepositoryTest, CreatesWithCleanTextsAndNeitherSaleNorCompletion)
{
    const QDateTime due(QDate(2024, 6, 11), QTime(15, 30));
    // Even with status "delivered", create leaves completedAt empty; only an update sets it.
    const Delivery created = await(repository.create({.customerId = u"c-1"_s,
                                                      .details = u"  2 sacs de riz  "_s,
                                                      .scheduledAt = due,
                                                      .status = u"delivered"_s,
                                                      .trackingNote = u"   "_s}));
    EXPECT_EQ(created.customerId, u"c-1"_s);
    EXPECT_EQ(created.details, u"2 sacs de riz"_s);
    EXPECT_EQ(created.trackingNote, std::nullopt);
    EXPECT_EQ(created.scheduledAt, due);
    EXPECT_EQ(created.status, u"delivered"_s);
    EXPECT_EQ(created.saleId, std::nullopt);
    EXPECT_EQ(created.completedAt, std::nullopt);
    EXPECT_EQ(created.createdAt, now);
    EXPECT_FALSE(created.isSynced);

    // With no status given the status defaults to planned, and with no details given there are
    // none.
    const Delivery planned = await(repository.create({.customerId = u"c-2"_s, .scheduledAt = due}));
    EXPECT_EQ(planned.status, u"planned"_s);
    EXPECT_EQ(planned.details, std::nullopt);
}

TEST_F(DeliveriesRepositoryTest, TheCompletionTimeIsThatOfTheFirstSaveAsDelivered)
{
    const QString id = plan(now.addDays(1));
    // The sale id and sync flag are set directly so the test can check that update keeps saleId
    // and customerId but resets isSynced.
    await(shop.db().run([id](SqlConnection &c) {
        c.execute(u"UPDATE deliveries SET sale_id = 's-9', is_synced = 1 WHERE id = ?"_s, {id});
    }));

    now = now.addSecs(3600);
    const QDateTime deliveredAt = now;
    save(id, u"delivered"_s, u" livré au portail "_s);
    Delivery delivery = stored(id);
    EXPECT_EQ(delivery.completedAt, deliveredAt);
    EXPECT_EQ(delivery.details, u"livré au portail"_s);
    EXPECT_EQ(delivery.scheduledAt, QDateTime(QDate(2024, 6, 12), QTime(9, 0)));
    EXPECT_EQ(delivery.updatedAt, deliveredAt);
    EXPECT_FALSE(delivery.isSynced);
    EXPECT_EQ(delivery.customerId, u"c-1"_s);
    EXPECT_EQ(delivery.saleId, u"s-9"_s);

    // A later edit that stays delivered keeps the day it was delivered.
    now = now.addDays(2);
    save(id, u"delivered"_s, u"note corrigée"_s);
    delivery = stored(id);
    EXPECT_EQ(delivery.completedAt, deliveredAt);
    EXPECT_EQ(delivery.updatedAt, now);

    // Going back to planned clears the completion time, and delivering again a day later stamps
    // the new now.
    save(id, u"planned"_s);
    EXPECT_EQ(stored(id).completedAt, std::nullopt);

    now = now.addDays(1);
    save(id, u"delivered"_s);
    EXPECT_EQ(stored(id).completedAt, now);

    // An update of an unknown id is silently ignored.
    EXPECT_NO_THROW(save(u"nobody"_s, u"delivered"_s));
}

TEST_F(DeliveriesRepositoryTest, TheDayListHoldsTheOpenDeliveriesDueThatDay)
{
    const QDate day(2024, 6, 15);
    // Within 15 June the list holds midnight, the in_progress delivery at 10:00, 23:30 and
    // 23:59:59, ordered by scheduled time. The cancelled and delivered ones, 16 June 00:00, 14
    // June 23:59:59 and the deleted one are left out.
    const QString late = plan(QDateTime(day, QTime(23, 30)));
    const QString lastSecond = plan(QDateTime(day, QTime(23, 59, 59)));
    const QString atMidnight = plan(day.startOfDay());
    const QString underway = plan(QDateTime(day, QTime(10, 0)), u"in_progress"_s);
    plan(QDateTime(day, QTime(11, 0)), u"cancelled"_s);
    plan(QDateTime(day, QTime(12, 0)), u"delivered"_s);
    plan(day.addDays(1).startOfDay());
    plan(day.startOfDay().addSecs(-1));
    const QString deleted = plan(QDateTime(day, QTime(13, 0)));
    await(shop.db().run(
        [deleted](SqlConnection &c) { c.execute(u"UPDATE deliveries SET deleted_at = 1 WHERE id = ?"_s, {deleted}); }));

    auto due = repository.watchDueOn(day);
    EXPECT_EQ(idsOf(awaitValue(*due)), (QStringList{atMidnight, underway, late, lastSecond}));

    save(underway, u"delivered"_s);
    // Once the in_progress delivery is saved as delivered, three remain.
    ASSERT_TRUE(waitUntil([&] { return due->value().value().size() == 3; }));
}

TEST_F(DeliveriesRepositoryTest, TheUpcomingListHoldsEveryDeliveryNotDeletedEarliestFirst)
{
    const QString future = plan(now.addDays(3));
    // Only deletion filters this list, so past, delivered and cancelled deliveries stay in it,
    // ordered by scheduled time: −5 days, −1 day, then +3 days.
    const QString past = plan(now.addDays(-5), u"delivered"_s);
    const QString cancelled = plan(now.addDays(-1), u"cancelled"_s);
    const QString deleted = plan(now);
    await(shop.db().run(
        [deleted](SqlConnection &c) { c.execute(u"UPDATE deliveries SET deleted_at = 1 WHERE id = ?"_s, {deleted}); }));

    auto upcoming = repository.watchUpcoming();
    EXPECT_EQ(idsOf(awaitValue(*upcoming)), (QStringList{past, cancelled, future}));
}

} // namespace
