/*
 * Tests combineLatest2 and combineLatest3 over LiveSource: the combined source emits nothing until
 * every input holds a value, then recomputes from each input's latest value whenever one changes.
 * HandSource lets a test push values, errors and the end by hand. record turns each changed or
 * ended signal of the result into a line of text, so a whole sequence of events is compared at
 * once. The last test feeds the combination live queries from AppDatabase::watch.
 */
#include "core/live/combine_latest.h"

#include "data/local/app_database.h"
#include "data/local/test_schema.h"
#include "support/temp_env.h"

#include <gtest/gtest.h>

using korvi::core::combineLatest2;
using korvi::core::combineLatest3;
using korvi::core::combineLatest4;
using korvi::core::LiveSource;
using korvi::core::LiveSourceBase;
using namespace korvi::test;

namespace {

// A source the test drives by hand.
template<class T>
class HandSource : public LiveSource<T>
{
public:
    // Exposes LiveSource's protected publishing calls so the test decides when each event happens.
    void give(T value) { this->publishValue(std::move(value)); }
    void fail(const char *message) { this->publishError(std::make_exception_ptr(std::runtime_error(message))); }
    void end() { this->finish(); }
};

// Every value and error the combined source gives, as text.
template<class R>
std::shared_ptr<QStringList> record(const std::shared_ptr<LiveSource<R>> &combined)
{
    auto events = std::make_shared<QStringList>();
    auto *source = combined.get();
    // Connected with the source as context, so the slot goes away with the combined source; each
    // change appends the value, or error: with its message.
    QObject::connect(source, &LiveSourceBase::changed, source, [source, events] {
        const auto &value = source->value();
        events->append(value.hasError() ? QStringLiteral("error: ") + value.errorMessage() : value.value());
    });
    QObject::connect(source, &LiveSourceBase::ended, source, [events] { events->append(QStringLiteral("end")); });
    return events;
}

QString pair(int a, const QString &b)
{
    return QString::number(a) + b;
}

TEST(CombineLatest, WaitsForEverySourceThenGivesOneValuePerSourceValue)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<QString>>();
    auto combined = combineLatest2(a, b, pair);
    auto events = record(combined);

    // Trace: a gives 1 then 2 while b has nothing, so nothing is emitted and the value stays
    // loading; b's x then gives 2x from a's latest value, followed by 3x and 3y.
    a->give(1);
    a->give(2);
    EXPECT_TRUE(events->isEmpty());
    EXPECT_TRUE(combined->value().isLoading());
    b->give(QStringLiteral("x"));
    a->give(3);
    b->give(QStringLiteral("y"));
    EXPECT_EQ(*events, (QStringList{QStringLiteral("2x"), QStringLiteral("3x"), QStringLiteral("3y")}));
}

TEST(CombineLatest, ErrorsPassThroughAndTheLatestValuesStay)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<QString>>();
    auto combined = combineLatest2(a, b, pair);
    auto events = record(combined);

    a->give(1);
    b->give(QStringLiteral("x"));
    // An error from one input becomes the combined value without ending it; a's next value
    // recombines with b's last good x, giving 2x.
    b->fail("panne");
    EXPECT_EQ(combined->value().errorMessage(), QStringLiteral("panne"));
    a->give(2);
    EXPECT_EQ(*events, (QStringList{QStringLiteral("1x"), QStringLiteral("error: panne"), QStringLiteral("2x")}));
    EXPECT_FALSE(combined->isEnded());
}

TEST(CombineLatest, ErrorThrownByTheCombinationIsAnErrorValue)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<int>>();
    auto combined = combineLatest2(a, b, [](int x, int y) {
        if (y == 0)
            throw std::invalid_argument("division par zéro");
        return QString::number(x / y);
    });
    auto events = record(combined);
    // 6 and 0 make the lambda throw, which is emitted as an error value; b's 3 then gives 6 / 3 =
    // 2.
    a->give(6);
    b->give(0);
    b->give(3);
    EXPECT_EQ(*events, (QStringList{QStringLiteral("error: division par zéro"), QStringLiteral("2")}));
}

TEST(CombineLatest, EndsWhenEverySourceHasEnded)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<int>>();
    auto c = std::make_shared<HandSource<int>>();
    auto combined = combineLatest3(a, b, c, [](int x, int y, int z) { return QString::number(x + y + z); });
    auto events = record(combined);

    a->give(1);
    b->give(10);
    // a and b end after giving 1 and 10, yet their values stay in use while c is open: 100 and 200
    // give 111 and 211, and only c's end ends the result.
    a->end();
    b->end();
    EXPECT_FALSE(combined->isEnded());
    c->give(100);
    c->give(200);
    c->end();
    EXPECT_EQ(*events, (QStringList{QStringLiteral("111"), QStringLiteral("211"), QStringLiteral("end")}));
    EXPECT_TRUE(combined->isEnded());
}

TEST(CombineLatest, SourceEndingWithoutAValueMeansNoValueEver)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<QString>>();
    auto combined = combineLatest2(a, b, pair);
    auto events = record(combined);
    a->give(1);
    // b ends without a value, so no combination can ever form: a's values are dropped, the only
    // event is the end, and the value stays loading.
    b->end();
    a->give(2);
    a->end();
    EXPECT_EQ(*events, QStringList{QStringLiteral("end")});
    EXPECT_TRUE(combined->value().isLoading());
}

TEST(CombineLatest, TakesTheValuesTheSourcesAlreadyHold)
{
    auto a = std::make_shared<HandSource<int>>();
    auto b = std::make_shared<HandSource<QString>>();
    a->give(7);
    b->give(QStringLiteral("z"));
    b->end();
    // Values the inputs already hold are combined at once, giving 7z with no signal; b having
    // ended does not end the result while a is open.
    auto combined = combineLatest2(a, b, pair);
    EXPECT_EQ(combined->value().value(), QStringLiteral("7z"));
    EXPECT_FALSE(combined->isEnded());
}

TEST(CombineLatest, CancelReleasesTheSourcesWithoutEndingThemForOtherHolders)
{
    auto shared = std::make_shared<HandSource<int>>();
    std::weak_ptr<HandSource<QString>> ownOnly;
    auto own = std::make_shared<HandSource<QString>>();
    ownOnly = own;
    auto cancelled = combineLatest2(shared, std::move(own), pair);
    auto otherSecond = std::make_shared<HandSource<QString>>();
    auto other = combineLatest2(shared, otherSecond, pair);
    otherSecond->give(QStringLiteral("x"));
    auto cancelledEvents = record(cancelled);
    auto otherEvents = record(other);

    // cancel returns a finished future and drops the cancelled combination's holds, so own, held
    // by it alone, is destroyed, while shared keeps feeding other and is neither cancelled nor
    // ended.
    EXPECT_TRUE(cancelled->cancel().isFinished());
    EXPECT_TRUE(ownOnly.expired()) << "a source held by the cancelled combination alone is released";
    EXPECT_FALSE(shared->isCancelled());
    EXPECT_FALSE(shared->isEnded());

    shared->give(1);
    EXPECT_EQ(*otherEvents, QStringList{QStringLiteral("1x")});
    EXPECT_TRUE(cancelledEvents->isEmpty());
}

TEST(CombineLatest, CombinesLiveQueriesOfADatabase)
{
    TempEnv env;
    auto db = korvi::data::AppDatabase::open(env.filePath(QStringLiteral("shop.sqlite")), testSchema());
    auto items = db->watch({QStringLiteral("items")},
                           [](korvi::data::SqlConnection &c) { return countRows(c, QStringLiteral("items")); });
    auto notes = db->watch({QStringLiteral("notes")},
                           [](korvi::data::SqlConnection &c) { return countRows(c, QStringLiteral("notes")); });
    auto combined = combineLatest2(items, notes, [](qint64 i, qint64 n) { return QString::number(i * 10 + n); });
    auto events = record(combined);

    // watch runs its query on the worker, so events arrive asynchronously: 0 from two empty tables
    // (i * 10 + n), 10 after the item, 11 after the note inserted through run; the end is already
    // recorded when close returns.
    ASSERT_TRUE(waitUntil([&] { return events->size() == 1; }));
    insertItem(*db, QStringLiteral("riz"));
    ASSERT_TRUE(waitUntil([&] { return events->size() == 2; }));
    db->run([](korvi::data::SqlConnection &c) { c.execute(QStringLiteral("INSERT INTO notes (body) VALUES ('x')")); });
    ASSERT_TRUE(waitUntil([&] { return events->size() == 3; }));
    db->close();
    EXPECT_EQ(*events, (QStringList{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("end")}));
}

} // namespace
