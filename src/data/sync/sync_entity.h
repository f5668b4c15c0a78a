#pragma once

#include "data/local/rows/json_conversions.h"
#include "data/sync/cloud_row.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace korvi::data {

class SqlConnection;

// One synchronised table as the synchronisation sees it. Every operation runs on the
// database worker, inside the job of its caller, so that a row read, compared and
// written in one job cannot change in between (the user keeps working during a run).
struct SyncEntity
{
    // The local table name, also the backend table name and the name in error texts.
    QString name;

    // The local JSON form of every row not yet synchronised, deleted rows included, in
    // the order they were inserted.
    std::function<QList<Json>(SqlConnection &)> pending;
    // The local JSON form of the row with this id, deleted or not; none when absent.
    std::function<std::optional<Json>(SqlConnection &, const QString &id)> findById;
    // Stores a cloud row (through fromCloudMap, so as synchronised) in place of the local
    // row with its id, every column replaced, nulls included; a row that would be stored
    // exactly as it is already is not written again. Returns whether it wrote.
    // std::invalid_argument for a row that does not fit the row class.
    std::function<bool(SqlConnection &, const CloudRow &)> upsertLocal;
    // Marks the row `sent` (a local JSON form read by `pending`) as synchronised, only
    // when the stored row is still exactly that row: an edit made since, even within the
    // same second, keeps it waiting. Returns whether it marked.
    std::function<bool(SqlConnection &, const Json &sent)> markSynced;
    // Marks the row with this id as waiting to be sent, touching nothing else.
    std::function<void(SqlConnection &, const QString &id)> markUnsynced;
    // Stores a local JSON row in place of the row with its id, every column replaced, its
    // synchronisation flag as the row says. std::invalid_argument for a row that does not
    // fit the row class.
    std::function<void(SqlConnection &, const Json &row)> writeLocal;
    // The local JSON form of a row as the table would store it (a cloud row through
    // fromCloudMap, dates in the local form): two rows stored alike give equal forms.
    // std::invalid_argument for a row that does not fit the row class.
    std::function<Json(const Json &row)> normalize;
    // Whether the last synchronised copy of each row is kept (SyncBaseStore) for field by
    // field merges. Journals whose rows are written once (movements, sale lines and
    // payments) do without.
    bool keepsBase = true;

    bool isSales() const { return name == QLatin1String("sales"); }
    bool isProducts() const { return name == QLatin1String("products"); }
};

// The 14 synchronised tables, in the order they are synchronised: users, settings,
// categories, products, stock_movements, sales, sale_items, customers, services,
// sale_payments, deliveries, expenses, cash_sessions, cash_movements.
const std::vector<SyncEntity> &syncEntities();

// The entity of a table name; std::invalid_argument for a table that is not synchronised.
const SyncEntity &syncEntity(const QString &name);

} // namespace korvi::data
