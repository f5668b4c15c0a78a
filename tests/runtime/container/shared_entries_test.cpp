/*
 * Tests the container's shared entries along with two helpers: EntryKey, which tells a family's
 * argument sets apart, and movementTypesFor. Keys must compare by exact value, keeping argument
 * type, time zone and argument boundaries, because equal keys share one live source. The container
 * counts the entries still held and releases each one with its last shared_ptr. Further tests show
 * that async entries run once per argument until invalidated, and that derived values have a value
 * from the start.
 */
#include "runtime/container/entry_key.h"
#include "runtime/container/movement_types.h"
#include "support/container_fixture.h"

#include <QTimeZone>

namespace korvi::test {
namespace {

using app::EntryKey;

// 10:00 local time; every moment below is derived from it.
const QDateTime kTen(QDate(2024, 6, 15), QTime(10, 0), Qt::LocalTime);

struct KeyCase
{
    const char *name;
    EntryKey a;
    EntryKey b;
    bool same;
};

TEST(EntryKeyTest, ArgumentsCompareByValue)
{
    const KeyCase cases[] = {
        {"equal texts", EntryKey::of("e", QStringLiteral("x")), EntryKey::of("e", QStringLiteral("x")), true},
        {"other entry", EntryKey::of("e", QStringLiteral("x")), EntryKey::of("f", QStringLiteral("x")), false},
        {"equal moments", EntryKey::of("e", kTen, kTen.addDays(1)), EntryKey::of("e", kTen, kTen.addDays(1)), true},
        {"one millisecond apart", EntryKey::of("e", kTen), EntryKey::of("e", kTen.addMSecs(1)), false},
        {"same moment, local and UTC", EntryKey::of("e", kTen), EntryKey::of("e", kTen.toUTC()), false},
        {"same moment, two offsets", EntryKey::of("e", kTen.toOffsetFromUtc(3600)),
         EntryKey::of("e", kTen.toOffsetFromUtc(7200)), false},
        {"parts do not run together", EntryKey::of("e", QStringLiteral("ab"), QStringLiteral("c")),
         EntryKey::of("e", QStringLiteral("a"), QStringLiteral("bc")), false},
        {"none and empty text", EntryKey::of("e", std::optional<QString>()),
         EntryKey::of("e", std::optional<QString>(QString())), false},
        {"text and number", EntryKey::of("e", QStringLiteral("12")), EntryKey::of("e", qint64(12)), false},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(c.a == c.b, c.same) << c.name;
}

TEST(MovementTypesTest, GroupsGiveTheirTypeAndAnythingElseNoFilter)
{
    for (const char *group : {"entry", "sale", "exit", "adjustment"})
        EXPECT_EQ(app::movementTypesFor(QString::fromLatin1(group)), QSet<QString>{QString::fromLatin1(group)}) << group;
    // Group names are exact and case-sensitive. "all", an empty string or an unknown name give
    // nullopt, meaning no type filter.
    for (const char *group : {"all", "", "Entry", "inventory"})
        EXPECT_EQ(app::movementTypesFor(QString::fromLatin1(group)), std::nullopt) << group;
}

using SharedEntriesTest = ContainerFixture;

TEST_F(SharedEntriesTest, AFamilyEntryIsSharedPerArgumentAndReleasedWithItsLastHolder)
{
    const core::DateTimeRange june{kTen, kTen.addDays(30)};
    auto first = container().periodSummaryProvider(june);
    auto again = container().periodSummaryProvider(core::DateTimeRange{kTen, kTen.addDays(30)});
    // A start one millisecond later is a different argument, so it gets a second entry.
    auto shifted = container().periodSummaryProvider(core::DateTimeRange{kTen.addMSecs(1), kTen.addDays(30)});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, shifted);
    // Two live entries exist, because first and again share one.
    EXPECT_EQ(container().liveEntryCount(), 2);
    awaitValue(*first);

    std::weak_ptr<core::LiveSource<data::PeriodSummary>> watched = first;
    first.reset();
    EXPECT_FALSE(watched.expired()); // still held
    again.reset();
    EXPECT_TRUE(watched.expired());
    // Only shifted's entry remains.
    EXPECT_EQ(container().liveEntryCount(), 1);

    // A family keyed by the day: one live query per day held, none kept afterwards.
    for (int day = 0; day < 50; ++day)
        awaitValue(*container().salesForDayProvider(kTen.addDays(day)));
    EXPECT_EQ(container().liveEntryCount(), 1);
    shifted.reset();
    EXPECT_EQ(container().liveEntryCount(), 0);
}

TEST_F(SharedEntriesTest, AnAsyncFamilyRunsOncePerArgumentUntilInvalidated)
{
    const auto paid = container().salePaidTotalProvider(QStringLiteral("nope"));
    EXPECT_EQ(container().salePaidTotalProvider(QStringLiteral("nope")), paid);
    // An unknown sale id gives a paid total of 0.
    EXPECT_EQ(awaitValue(*paid), 0);
    paid->invalidate();
    EXPECT_TRUE(paid->isComputing());
    // invalidate starts a recompute without clearing the previous value.
    EXPECT_EQ(paid->value().value(), 0); // the previous value stays meanwhile
    EXPECT_TRUE(waitUntil([&paid] { return !paid->isComputing(); }));
}

TEST_F(SharedEntriesTest, DerivedValuesHaveAValueAtOnceAndNeverFail)
{
    const auto tiers = container().loyaltyTiersProvider();
    const auto stock = container().stockValueProvider();
    ASSERT_TRUE(tiers->value().hasValue());
    // Before any product exists, the tiers are empty and the stock value is the default.
    EXPECT_TRUE(tiers->value().value().isEmpty());
    ASSERT_TRUE(stock->value().hasValue());
    EXPECT_EQ(stock->value().value(), core::StockValue{});

    data::ProductFields fields;
    fields.name = QStringLiteral("Savon");
    fields.purchasePrice = 800;
    fields.salePrice = 1000;
    await(container().productsRepositoryProvider()->createProduct(fields, 3));
    // Waits until the stock value reflects the new product: 3 units at 800 cost and 1000 sale give
    // 2400 and 3000.
    const core::StockValue value = valueWhen(*stock, [](const core::StockValue &v) { return v.productCount == 1; });
    EXPECT_EQ(value.costValue, 2400);
    EXPECT_EQ(value.saleValue, 3000);
}

} // namespace
} // namespace korvi::test
