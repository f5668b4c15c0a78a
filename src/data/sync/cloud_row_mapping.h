#pragma once

#include "data/local/rows/json_conversions.h"
#include "data/sync/cloud_row.h"

#include <QList>
#include <QString>

// The two forms of a synchronised row: the local JSON form of the row classes (toJson,
// fromJson: lower camel case keys, local date-times without a zone, "isSynced") and the
// cloud form that the backend tables hold (no "isSynced", the shop's "shopId", the
// instants in UTC). Plus the two checks that keep a sale's fees and cancellation reason
// from being lost on a backend whose sales table does not keep them.
namespace korvi::data {

inline constexpr char kAdditionalFeesKey[] = "additionalFees";
inline constexpr char kCancellationReasonKey[] = "cancellationReason";

// The instants that travel in UTC, whatever the table. Every other date ("dueDate",
// "paidAt", "scheduledAt", ...) is a local date and goes out as the local text.
const QStringList &cloudInstantKeys();

// The cloud form of a local JSON row: a copy without "isSynced", the instants rewritten
// as UTC texts with milliseconds and "Z", "shopId" set (last when added). Null and absent
// dates stay as they are. std::invalid_argument for an instant text that does not parse.
CloudRow toCloudMap(const Json &row, const QString &shopId);

// The local JSON form of a cloud row: a copy without "shopId", with "isSynced" true.
// Every other key stays; the row classes ignore keys they do not know.
Json fromCloudMap(const CloudRow &row);

// The cloud sale `remote`, or a copy of it holding the fees of the local sale when the
// cloud has none and the local sale has some.
CloudRow preserveLocalSaleFees(const CloudRow &remote, const Json &local);

// Checks that the backend kept the cancellation reason and the fees of every sale sent:
// std::logic_error "cancellation reason not acknowledged" or "sale fees not acknowledged;
// cloud schema update required" at the first sale whose returned row is missing or holds
// another value. A sale sent without either always passes.
void verifySaleFeeAcknowledgements(const QList<CloudRow> &sent, const QList<CloudRow> &returned);

// The row's "id"; std::invalid_argument when it has no text id.
QString rowId(const Json &row);

// True when `row` has no `key`, or holds null there.
bool isNullOrAbsent(const Json &row, const char *key);

} // namespace korvi::data
