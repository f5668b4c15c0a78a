// How one cloud row is merged into the local table: the conflict table, the sale rule and
// the full replacement of a row.

#include "data/local/tables/customers_table.h"
#include "data/local/tables/sales_table.h"
#include "data/sync/cloud_row_mapping.h"
#include "data/sync/sync_base_store.h"
#include "data/sync/sync_entity.h"
#include "data/sync/sync_service.h"
#include "support/shop_db.h"

#include "sync_doubles.h"

#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using data::CloudRow;
using data::SyncService;
using Applied = SyncService::Applied;

const QString kShop = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");
const QString kId = QStringLiteral("c0ffee00-0000-4000-8000-000000000001");
// The clock of the cases: every time is this instant moved by a number of seconds.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2025-03-14T07:30:00Z"), Qt::ISODate);

// Moves kNow by whole seconds plus milliseconds and returns local time. For example, at(60) is one
// minute after at(0), and at(0, 700) falls within the same second as at(0).
QDateTime at(qint64 seconds, int millis = 0)
{
    return kNow.addSecs(seconds).addMSecs(millis).toLocalTime();
}

// Every row built here has the shared kId, so each case inserts, applies and reads back the same
// row. createdAt and phone are fixed, which leaves name, updatedAt and isSynced for the cases to
// vary.
data::Customer customer(const QString &name, const QDateTime &updatedAt, bool synced)
{
    data::Customer row;
    row.id = kId;
    row.createdAt = at(-3600);
    row.updatedAt = updatedAt;
    row.isSynced = synced;
    row.name = name;
    row.phone = QStringLiteral("034 00 000 00");
    return row;
}

// Produces the cloud form applyRemote receives: the row's JSON, passed through toCloudMap with the
// test shop id.
CloudRow cloudOf(const data::Customer &row)
{
    return data::toCloudMap(data::toJson(row), kShop);
}

// One row of the conflict table: whether a local row exists, how far the cloud updatedAt sits from
// the local one, and what applyRemote must return and leave stored.
struct ConflictCase
{
    const char *name;
    bool localExists;
    qint64 remoteSeconds; // the cloud row's "updatedAt" from the local one
    int remoteMillis;
    bool localSynced;
    bool sameValues; // the cloud row holds what the local one holds
    Applied applied;
    // The name read back after the call: "Cloud" when the remote row was taken, "Local" when the
    // local row stayed.
    const char *storedName;
    bool storedSynced;
};

// Read a line like this: in EarlierThanSynced a synced local row at 0 meets a cloud row at -60, so
// the local row stays but turns unsynced (MarkedForPush). The same meeting with a waiting row is
// plain KeptLocal. On an exact tie a synced row yields and a waiting row wins.
const ConflictCase kConflicts[] = {
    {"NoLocalRow", false, 0, 0, false, false, Applied::Inserted, "Cloud", true},
    {"LaterOverSynced", true, 60, 0, true, false, Applied::Replaced, "Cloud", true},
    {"LaterOverWaiting", true, 60, 0, false, false, Applied::Replaced, "Cloud", true},
    {"EarlierThanSynced", true, -60, 0, true, false, Applied::MarkedForPush, "Local", false},
    {"EarlierThanWaiting", true, -60, 0, false, false, Applied::KeptLocal, "Local", false},
    {"TieWithSynced", true, 0, 0, true, false, Applied::Replaced, "Cloud", true},
    {"TieWithWaiting", true, 0, 0, false, false, Applied::KeptLocal, "Local", false},
    {"SameRowAgain", true, 0, 0, true, true, Applied::Unchanged, "Local", true},
    // The local column keeps whole seconds: milliseconds of the cloud text do not make it newer.
    {"MillisecondsWithinTheSameSecondTie", true, 0, 700, false, false, Applied::KeptLocal, "Local", false},
};

class ConflictTableTest : public ::testing::TestWithParam<ConflictCase>
{
protected:
    TempShopDatabase shop;
};

TEST_P(ConflictTableTest, NewerWinsAndAWaitingRowWinsATie)
{
    const ConflictCase &c = GetParam();
    const QDateTime localAt = at(0);
    // Without a local row only the cloud row exists, so the case checks insertion.
    if (c.localExists) {
        await(shop.db().run([&](data::SqlConnection &connection) {
            data::CustomersTable::insert(connection, customer(QStringLiteral("Local"), localAt, c.localSynced));
        }));
    }
    // With sameValues the cloud row carries the local name and time, and the only expected outcome
    // is Unchanged.
    data::Customer remote = customer(c.sameValues ? QStringLiteral("Local") : QStringLiteral("Cloud"),
                                     at(c.remoteSeconds, c.remoteMillis), true);
    const CloudRow cloud = cloudOf(remote);

    // cloud is captured by value, so the lambda holds its own copy of the row.
    const Applied applied = await(shop.db().run([cloud](data::SqlConnection &connection) {
        return SyncService::applyRemote(connection, data::syncEntity(QStringLiteral("customers")), cloud);
    }));
    const data::Customer stored = await(shop.db().run([](data::SqlConnection &connection) {
        return data::CustomersTable::selectSingle(connection, QStringLiteral("\"id\" = ?"), {kId});
    }));

    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(stored.name.toStdString(), c.storedName);
    EXPECT_EQ(stored.isSynced, c.storedSynced);
    // A row left local keeps its own updatedAt; even when marked for sending, it is not moved to
    // the cloud's time.
    if (c.applied == Applied::MarkedForPush || c.applied == Applied::KeptLocal) {
        EXPECT_EQ(stored.updatedAt, localAt) << "a row marked for sending keeps its time";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConflictTableTest, ::testing::ValuesIn(kConflicts),
                         CaseNamed());

// A waiting local row against a cloud row, both changed from the last synchronised copy
// ("Rasoa", "034 00 000 00", not deleted): a field changed on one side takes that side's
// value, a field changed on both the newer one, and a deletion stays.
struct MergeCase
{
    const char *name;
    // Whether a last-synchronised copy is written to SyncBaseStore first; without one there is
    // nothing to tell which side changed which field.
    bool withBase;
    const char *localName;
    const char *localPhone;
    bool localDeleted;
    qint64 localSeconds;
    const char *remoteName;
    const char *remotePhone;
    qint64 remoteSeconds;
    Applied applied;
    const char *storedName;
    const char *storedPhone;
    bool storedDeleted;
    bool storedSynced;
};

// In DifferentFieldsBothSurvive the local side changed only the phone and the cloud only the name.
// The stored row takes both and stays unsynced (Merged). In SameFieldTheNewerCloudWins both sides
// changed the name; the cloud at 20 beats the local at 10, and the row becomes the cloud's,
// synced.
const MergeCase kMerges[] = {
    {"DifferentFieldsBothSurvive", true, "Rasoa", "033 11 111 11", false, 10, "Rasoa Be", "034 00 000 00", 20,
     Applied::Merged, "Rasoa Be", "033 11 111 11", false, false},
    {"DifferentFieldsBothSurviveWhicheverIsNewer", true, "Rasoa", "033 11 111 11", false, 20, "Rasoa Be",
     "034 00 000 00", 10, Applied::Merged, "Rasoa Be", "033 11 111 11", false, false},
    {"SameFieldTheNewerCloudWins", true, "Rasoa L", "034 00 000 00", false, 10, "Rasoa C", "034 00 000 00", 20,
     Applied::Replaced, "Rasoa C", "034 00 000 00", false, true},
    {"SameFieldTheNewerLocalWins", true, "Rasoa L", "034 00 000 00", false, 20, "Rasoa C", "034 00 000 00", 10,
     Applied::KeptLocal, "Rasoa L", "034 00 000 00", false, false},
    {"ADeletionStaysAgainstANewerEdit", true, "Rasoa", "034 00 000 00", true, 10, "Rasoa Be", "034 00 000 00", 20,
     Applied::Merged, "Rasoa Be", "034 00 000 00", true, false},
    {"WithoutACopyTheNewerSideWinsEveryField", false, "Rasoa", "033 11 111 11", false, 10, "Rasoa Be",
     "034 00 000 00", 20, Applied::Replaced, "Rasoa Be", "034 00 000 00", false, true},
};

class FieldMergeTest : public ::testing::TestWithParam<MergeCase>
{
protected:
    TempShopDatabase shop;
};

TEST_P(FieldMergeTest, ChangesOfEachSideAreKeptFieldByField)
{
    const MergeCase &c = GetParam();
    const data::SyncEntity &entity = data::syncEntity(QStringLiteral("customers"));
    // The local row is unsynced, the waiting state these merges are about.
    data::Customer local = customer(QString::fromUtf8(c.localName), at(c.localSeconds), false);
    local.phone = QString::fromUtf8(c.localPhone);
    // A local deletion is dated at the local change time.
    if (c.localDeleted)
        local.deletedAt = at(c.localSeconds);
    data::Customer remote = customer(QString::fromUtf8(c.remoteName), at(c.remoteSeconds), true);
    remote.phone = QString::fromUtf8(c.remotePhone);
    const CloudRow cloud = cloudOf(remote);
    await(shop.db().run([&](data::SqlConnection &connection) {
        data::CustomersTable::insert(connection, local);
        // The base copy holds the shared base name and phone at time 0, synced; each side is
        // compared against it field by field.
        if (c.withBase)
            data::SyncBaseStore::write(connection, entity.name, kId,
                                       data::toJson(customer(QStringLiteral("Rasoa"), at(0), true)));
    }));

    const Applied applied = await(shop.db().run([&entity, cloud](data::SqlConnection &connection) {
        return SyncService::applyRemote(connection, entity, cloud);
    }));
    const data::Customer stored = await(shop.db().run([](data::SqlConnection &connection) {
        return data::CustomersTable::selectSingle(connection, QStringLiteral("\"id\" = ?"), {kId});
    }));
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(stored.name.toStdString(), c.storedName);
    EXPECT_EQ(stored.phone.value_or(QString()).toStdString(), c.storedPhone);
    EXPECT_EQ(stored.deletedAt.has_value(), c.storedDeleted);
    EXPECT_EQ(stored.isSynced, c.storedSynced);
    // Whatever the outcome, the stored time is the later of the two sides. Local 20 against remote
    // 10 gives at(20).
    EXPECT_EQ(stored.updatedAt, at(std::max(c.localSeconds, c.remoteSeconds)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldMergeTest, ::testing::ValuesIn(kMerges), CaseNamed());

// A newer cloud row overwrites every column. The local deletion and address become null because
// the remote customer never set them, and the phone becomes null because it was reset.
TEST(ApplyRemote, ACloudRowReplacesEveryColumnNullsIncluded)
{
    TempShopDatabase shop;
    data::Customer local = customer(QStringLiteral("Rasoa"), at(0), true);
    local.deletedAt = at(-10);
    local.address = QStringLiteral("Lot II");
    await(shop.db().run([&](data::SqlConnection &c) { data::CustomersTable::insert(c, local); }));

    data::Customer remote = customer(QStringLiteral("Rasoa"), at(60), true);
    // A null cloud column must clear the local value, not be skipped.
    remote.phone.reset();
    const CloudRow cloud = cloudOf(remote);
    await(shop.db().run([cloud](data::SqlConnection &c) {
        SyncService::applyRemote(c, data::syncEntity(QStringLiteral("customers")), cloud);
    }));
    const data::Customer stored = await(shop.db().run([](data::SqlConnection &c) {
        return data::CustomersTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {kId});
    }));
    EXPECT_FALSE(stored.deletedAt.has_value()) << "restored in the cloud";
    EXPECT_FALSE(stored.phone.has_value());
    EXPECT_FALSE(stored.address.has_value());
    EXPECT_EQ(stored.updatedAt, at(60));
}

TEST(ApplyRemote, RowsWithoutIdOrTimeOrOfTheWrongShapeAreRefused)
{
    TempShopDatabase shop;
    await(shop.db().run([](data::SqlConnection &c) {
        data::CustomersTable::insert(c, customer(QStringLiteral("Local"), at(0), true));
    }));
    // Each row is captured by value. Every call gets a valid cloud row with exactly one thing
    // broken, and the helper returns the run's failure text.
    const auto failure = [&](CloudRow row) {
        return failureOf(shop.db().run([row](data::SqlConnection &c) {
            SyncService::applyRemote(c, data::syncEntity(QStringLiteral("customers")), row);
        }));
    };
    CloudRow noTime = cloudOf(customer(QStringLiteral("Cloud"), at(5), true));
    noTime.erase("updatedAt");
    // Only updatedAt is missing, so the id is still known and the message names the row.
    EXPECT_EQ(failure(noTime), "row " + kId.toStdString() + " has no valid updatedAt");
    CloudRow noId = cloudOf(customer(QStringLiteral("Cloud"), at(5), true));
    noId.erase("id");
    EXPECT_EQ(failure(noId), "a row has no text id");
    CloudRow badName = cloudOf(customer(QStringLiteral("Cloud"), at(5), true));
    // A number in a text column is refused; only the column name in the message is checked.
    badName["name"] = 12;
    EXPECT_NE(failure(badName).find("name"), std::string::npos);
}

// A newer cloud sale that lost the local fees and cancellation reason (an older backend)
// is stored with them and goes back in the same run.
TEST(ApplyRemote, ACloudSaleThatLostTheFeesKeepsTheLocalOnesAndIsSentBack)
{
    TempShopDatabase shop;
    data::Sale local;
    local.id = kId;
    local.createdAt = at(-600);
    local.updatedAt = at(0);
    local.isSynced = true;
    local.receiptNumber = 7;
    local.total = 12000;
    local.paymentMethod = QStringLiteral("cash");
    local.cashierId = QStringLiteral("u1");
    local.status = QStringLiteral("cancelled");
    local.soldAt = at(-600);
    local.kind = QStringLiteral("product");
    local.additionalFees = QStringLiteral(R"([{"l":"Livraison","a":2000}])");
    local.cancellationReason = QStringLiteral("Erreur de caisse");
    await(shop.db().run([&](data::SqlConnection &c) { data::SalesTable::insert(c, local); }));

    // The newer copy changes the total and clears the fees and the reason, the shape a sale has
    // when it comes back without those columns.
    data::Sale newer = local;
    newer.updatedAt = at(120);
    newer.total = 11000;
    newer.additionalFees.reset();
    newer.cancellationReason.reset();
    const CloudRow cloud = data::toCloudMap(data::toJson(newer), kShop);

    const Applied applied = await(shop.db().run([cloud](data::SqlConnection &c) {
        return SyncService::applyRemote(c, data::syncEntity(QStringLiteral("sales")), cloud);
    }));
    const data::Sale stored = await(shop.db().run([](data::SqlConnection &c) {
        return data::SalesTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {kId});
    }));
    // SentAgain: the cloud total and time are taken, the local fees and reason are put back, and
    // the row is left unsynced so it goes up again.
    EXPECT_EQ(applied, Applied::SentAgain);
    EXPECT_EQ(stored.total, 11000);
    EXPECT_EQ(stored.additionalFees, local.additionalFees);
    EXPECT_EQ(stored.cancellationReason, local.cancellationReason);
    EXPECT_FALSE(stored.isSynced);
    EXPECT_EQ(stored.updatedAt, at(120));
}

} // namespace
} // namespace korvi::test
