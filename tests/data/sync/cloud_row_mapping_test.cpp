// The two forms of a synchronised row and the checks on a sale's fees and reason.

#include "data/sync/cloud_row_mapping.h"
#include "support/time_zone_scope.h"

#include "sync_doubles.h"

#include <gtest/gtest.h>

namespace korvi::test {
namespace {

using data::CloudRow;
using data::Json;

// Reads a case's JSON text.
Json parsed(const char *text)
{
    return Json::parse(text);
}

// A local JSON row and the exact text toCloudMap must produce from it, key order included.
struct ToCloudCase
{
    const char *name;
    const char *local;
    const char *cloud;
};

// Madagascar is three hours ahead of UTC all year.
const ToCloudCase kToCloud[] = {
    {"InstantsGoToUtcAndShopIdComesLast",
     R"({"id":"s1","createdAt":"2024-05-01T13:00:00.000","updatedAt":"2024-05-01T13:05:00.000","isSynced":false,"deletedAt":null,"soldAt":"2024-05-01T00:30:00.000","total":5000})",
     R"({"id":"s1","createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:05:00.000Z","deletedAt":null,"soldAt":"2024-04-30T21:30:00.000Z","total":5000,"shopId":"shop-a"})"},
    {"DeletedRowSendsItsDeletionInUtc",
     R"({"id":"c1","updatedAt":"2024-05-01T13:00:00.000","isSynced":true,"deletedAt":"2024-05-02T08:00:00.000"})",
     R"({"id":"c1","updatedAt":"2024-05-01T10:00:00.000Z","deletedAt":"2024-05-02T05:00:00.000Z","shopId":"shop-a"})"},
    {"LocalDatesGoOutAsTheLocalText",
     R"({"id":"p1","paidAt":"2024-05-01T13:00:00.000","scheduledAt":"2024-06-01T09:00:00.000","dueDate":"2024-06-30T00:00:00.000"})",
     R"({"id":"p1","paidAt":"2024-05-01T13:00:00.000","scheduledAt":"2024-06-01T09:00:00.000","dueDate":"2024-06-30T00:00:00.000","shopId":"shop-a"})"},
    {"EveryInstantKeyWhateverTheTable",
     R"({"occurredAt":"2024-01-01T03:00:00.000","spentAt":"2024-01-01T03:00:00.000","openedAt":"2024-01-01T03:00:00.000","closedAt":"2024-01-01T03:00:00.000"})",
     R"({"occurredAt":"2024-01-01T00:00:00.000Z","spentAt":"2024-01-01T00:00:00.000Z","openedAt":"2024-01-01T00:00:00.000Z","closedAt":"2024-01-01T00:00:00.000Z","shopId":"shop-a"})"},
    {"AnInstantWithAZoneIsKeptAsThatInstant",
     R"({"updatedAt":"2024-05-01T12:00:00+02:00"})",
     R"({"updatedAt":"2024-05-01T10:00:00.000Z","shopId":"shop-a"})"},
    {"AShopIdPresentIsReplacedInPlace",
     R"({"id":"x","shopId":"old","name":"n"})",
     R"({"id":"x","shopId":"shop-a","name":"n"})"},
};

class ToCloudMapTest : public ::testing::TestWithParam<ToCloudCase>
{
};

// Local createdAt 13:00 in the shop zone becomes 10:00Z. isSynced is dropped, shopId is appended
// last, and local-date keys such as paidAt keep their text.
TEST_P(ToCloudMapTest, GivesTheCloudForm)
{
    // The zone is fixed for the test, so the local-to-UTC shift does not depend on the machine's
    // zone.
    TimeZoneScope zone("Indian/Antananarivo");
    const Json local = parsed(GetParam().local);
    const CloudRow cloud = data::toCloudMap(local, QStringLiteral("shop-a"));
    // Keys in order, values exact.
    EXPECT_EQ(cloud.dump(), parsed(GetParam().cloud).dump());
    EXPECT_EQ(local, parsed(GetParam().local)) << "the argument must not change";
}

INSTANTIATE_TEST_SUITE_P(Rows, ToCloudMapTest, ::testing::ValuesIn(kToCloud),
                         CaseNamed());

TEST(CloudRowMapping, AnInstantThatDoesNotParseFailsTheMapping)
{
    // "hier" is not an instant, so the mapping throws invalid_argument instead of passing the text
    // on.
    const Json row = parsed(R"({"id":"x","updatedAt":"hier"})");
    EXPECT_THROW(data::toCloudMap(row, QStringLiteral("s")), std::invalid_argument);
}

TEST(CloudRowMapping, FromCloudDropsTheShopAndMarksSynced)
{
    // The reverse mapping removes shopId and sets isSynced to true whatever the cloud said, adding
    // it when absent. Other keys such as changeSeq are kept.
    EXPECT_EQ(data::fromCloudMap(parsed(R"({"id":"x","shopId":"s","isSynced":false,"changeSeq":4})")).dump(),
              R"({"id":"x","isSynced":true,"changeSeq":4})");
    EXPECT_EQ(data::fromCloudMap(parsed(R"({"id":"x"})")).dump(), R"({"id":"x","isSynced":true})");
}

struct FeesCase
{
    const char *name;
    const char *remote;
    const char *local;
    const char *expected;
};

// A cloud value wins when present. A missing or null cloud key takes the local fees, and with null
// on both sides the cloud row comes back unchanged.
const FeesCase kFees[] = {
    {"CloudFeesWin", R"({"id":"s","additionalFees":"[cloud]"})", R"({"additionalFees":"[local]"})",
     R"({"id":"s","additionalFees":"[cloud]"})"},
    {"LocalFeesFillAMissingKey", R"({"id":"s"})", R"({"additionalFees":"[local]"})",
     R"({"id":"s","additionalFees":"[local]"})"},
    {"LocalFeesFillANull", R"({"id":"s","additionalFees":null})", R"({"additionalFees":"[local]"})",
     R"({"id":"s","additionalFees":"[local]"})"},
    {"NoLocalFeesLeaveTheCloudRow", R"({"id":"s","additionalFees":null})", R"({"additionalFees":null})",
     R"({"id":"s","additionalFees":null})"},
};

class PreserveFeesTest : public ::testing::TestWithParam<FeesCase>
{
};

TEST_P(PreserveFeesTest, KeepsLocalFeesOnlyWhenTheCloudHasNone)
{
    EXPECT_EQ(data::preserveLocalSaleFees(parsed(GetParam().remote), parsed(GetParam().local)).dump(),
              parsed(GetParam().expected).dump());
}

INSTANTIATE_TEST_SUITE_P(Sales, PreserveFeesTest, ::testing::ValuesIn(kFees),
                         CaseNamed());

// Sales sent, rows the backend returned, and the message verifySaleFeeAcknowledgements must throw.
struct AckCase
{
    const char *name;
    const char *sent;
    const char *returned;
    const char *failure; // "" when the check passes
};

// A sale sent with null fees needs no returned row, while one sent with fees must come back with
// the same fees. In ReasonFailsFirst the reason is reported although the fees are missing too. In
// the last case the second returned "a" replaces the first, so its fees count and the check
// passes.
const AckCase kAcks[] = {
    {"KeptBoth", R"([{"id":"a","additionalFees":"[f]","cancellationReason":"r"}])",
     R"([{"id":"a","additionalFees":"[f]","cancellationReason":"r"}])", ""},
    {"NeitherSentMissingIsFine", R"([{"id":"a","additionalFees":null}])", R"([])", ""},
    {"FeesDropped", R"([{"id":"a","additionalFees":"[f]"}])", R"([{"id":"a","additionalFees":null}])",
     "sale fees not acknowledged; cloud schema update required"},
    {"SaleWithFeesMissing", R"([{"id":"a"},{"id":"b","additionalFees":"[f]"}])", R"([{"id":"a"}])",
     "sale fees not acknowledged; cloud schema update required"},
    {"FeesChanged", R"([{"id":"a","additionalFees":"[f]"}])", R"([{"id":"a","additionalFees":"[g]"}])",
     "sale fees not acknowledged; cloud schema update required"},
    {"ReasonFailsFirst", R"([{"id":"a","additionalFees":"[f]","cancellationReason":"r"}])", R"([{"id":"a"}])",
     "cancellation reason not acknowledged"},
    {"ALaterReturnedRowReplacesAnEarlierOne", R"([{"id":"a","additionalFees":"[f]"}])",
     R"([{"id":"a"},{"id":"a","additionalFees":"[f]"}])", ""},
};

class AcknowledgementTest : public ::testing::TestWithParam<AckCase>
{
};

// The thrown logic_error's text is compared; when nothing is thrown the text stays empty.
TEST_P(AcknowledgementTest, RefusesAPushWhoseFeesOrReasonTheBackendDropped)
{
    QList<CloudRow> sent;
    for (const Json &row : parsed(GetParam().sent))
        sent.append(row);
    QList<CloudRow> returned;
    for (const Json &row : parsed(GetParam().returned))
        returned.append(row);
    std::string failure;
    try {
        data::verifySaleFeeAcknowledgements(sent, returned);
    } catch (const std::logic_error &error) {
        failure = error.what();
    }
    EXPECT_EQ(failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Sales, AcknowledgementTest, ::testing::ValuesIn(kAcks),
                         CaseNamed());

} // namespace
} // namespace korvi::test
