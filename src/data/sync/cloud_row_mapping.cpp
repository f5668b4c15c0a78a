/*
 * Converts rows between the local JSON form and the cloud form, and checks what the backend
 * returns for uploaded sales. toCloudMap copies a row, drops "isSynced", rewrites each instant key
 * in UTC and sets "shopId". fromCloudMap reverses the shop and sync keys. For sales,
 * preserveLocalSaleFees keeps local fees that a cloud row lacks. verifySaleFeeAcknowledgements
 * matches returned rows to sent ones by their text id and throws when a sent fee or cancellation
 * reason did not come back unchanged.
 */
#include "data/sync/cloud_row_mapping.h"

#include <QHash>
#include <stdexcept>

namespace korvi::data {

namespace {

// The returned value of `key` must equal the sent one when the sent one is not null.
void requireAcknowledged(const CloudRow &sent, const CloudRow *returned, const char *key, const char *message)
{
    // A sent value that is null or absent needs no acknowledgement, so a sale without fees passes
    // even on a backend whose table drops them.
    if (isNullOrAbsent(sent, key))
        return;
    // A sent row with no matching returned row fails just as a changed value does; the comparison
    // is between JSON values, not their texts.
    if (!returned || !returned->contains(key) || returned->at(key) != sent.at(key))
        throw std::logic_error(message);
}

} // namespace

const QStringList &cloudInstantKeys()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const QStringList keys{QStringLiteral("createdAt"), QStringLiteral("updatedAt"),
                                  QStringLiteral("deletedAt"), QStringLiteral("occurredAt"),
                                  QStringLiteral("soldAt"),    QStringLiteral("spentAt"),
                                  QStringLiteral("openedAt"),  QStringLiteral("closedAt")};
    return keys;
}

QString rowId(const Json &row)
{
    const auto id = row.find("id");
    // A numeric id is rejected rather than converted.
    if (id == row.end() || !id->is_string())
        throw std::invalid_argument("a row has no text id");
    return QString::fromStdString(id->get<std::string>());
}

bool isNullOrAbsent(const Json &row, const char *key)
{
    const auto found = row.find(key);
    return found == row.end() || found->is_null();
}

CloudRow toCloudMap(const Json &row, const QString &shopId)
{
    CloudRow cloud = row;
    cloud.erase("isSynced");
    for (const QString &key : cloudInstantKeys()) {
        const auto found = cloud.find(key.toStdString());
        // Absent keys and non-text values, null included, are left as they are.
        if (found == cloud.end() || !found->is_string())
            continue;
        const QString text = QString::fromStdString(found->get<std::string>());
        const QDateTime instant = parseIsoDateTime(text);
        if (!instant.isValid())
            throw std::invalid_argument(
                QStringLiteral("%1: not an ISO-8601 date-time: %2").arg(key, text).toStdString());
        *found = isoDateTimeText(instant.toUTC()).toStdString();
    }
    // Set after the instants: a new key goes last in the ordered object, while an existing
    // "shopId" keeps its place and is overwritten.
    cloud["shopId"] = shopId.toStdString();
    return cloud;
}

Json fromCloudMap(const CloudRow &row)
{
    Json local = row;
    local.erase("shopId");
    local["isSynced"] = true;
    return local;
}

CloudRow preserveLocalSaleFees(const CloudRow &remote, const Json &local)
{
    // The cloud's fees win whenever it has any, and nothing is copied when the local sale has
    // none.
    if (!isNullOrAbsent(remote, kAdditionalFeesKey) || isNullOrAbsent(local, kAdditionalFeesKey))
        return remote;
    CloudRow completed = remote;
    completed[kAdditionalFeesKey] = local.at(kAdditionalFeesKey);
    return completed;
}

void verifySaleFeeAcknowledgements(const QList<CloudRow> &sent, const QList<CloudRow> &returned)
{
    // Points into `returned`, so it is valid only inside this call; for a duplicate id, the later
    // row replaces the earlier one.
    QHash<QString, const CloudRow *> byId;
    for (const CloudRow &row : returned) {
        const auto id = row.find("id");
        if (id != row.end() && id->is_string())
            byId.insert(QString::fromStdString(id->get<std::string>()), &row);
    }
    for (const CloudRow &row : sent) {
        const auto id = row.find("id");
        const CloudRow *back =
            id != row.end() && id->is_string() ? byId.value(QString::fromStdString(id->get<std::string>())) : nullptr;
        // The reason is checked before the fees, so a sale that lost both reports the reason.
        requireAcknowledged(row, back, kCancellationReasonKey, "cancellation reason not acknowledged");
        requireAcknowledged(row, back, kAdditionalFeesKey, "sale fees not acknowledged; cloud schema update required");
    }
}

} // namespace korvi::data
