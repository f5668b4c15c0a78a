#pragma once

#include "support/hosted/hosted_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace korvi::test::hosted {

// The 14 tables that devices synchronise.
const QStringList &syncedTables();

// A complete row of the table in the form devices send: every column that cannot be null
// holds a value, instants in UTC, local-time dates as local text.
QJsonObject sampleRow(const QString &table, const QString &id, const QString &shopId,
                      const QString &updatedAt = QStringLiteral("2024-05-01T10:00:00.000Z"));

// The upsert devices make: "on_conflict=shopId,id", the quoted keys as "columns" and
// "Prefer: resolution=merge-duplicates".
HostedReply upsertRows(HostedClient &client, const QString &table, const QJsonArray &rows);

// The read devices make of a shop's rows, oldest change first; extra query items may follow.
HostedReply readShopRows(HostedClient &client, const QString &table, const QString &shopId,
                         const QList<QPair<QString, QString>> &extra = {});

// A call of the procedure that stores sales with their receipt numbers.
HostedReply syncSales(HostedClient &client, const QString &shopId, const QJsonArray &rows);

QByteArray compact(const QJsonValue &value);

} // namespace korvi::test::hosted
