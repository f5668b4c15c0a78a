#pragma once

#include "core/live/failed_future.h"
#include "core/live/ready_future.h"
#include "data/sync/sync_remote.h"
#include "support/sync_device.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace korvi::test {

using data::CloudRow;

// Names the cases of a parameterised test after their `name`.
struct CaseNamed
{
    template<class P>
    std::string operator()(const ::testing::TestParamInfo<P> &info) const
    {
        return info.param.name;
    }
};

template<class T>
QFuture<T> failingFuture(const std::string &message)
{
    return core::failedFuture<T>(std::make_exception_ptr(std::runtime_error(message)));
}

// The backend's tables held in memory, with the change numbers the real one gives: each
// write of a row gives it the next number and moves it to the end of its table.
class MemoryRemote final : public data::SyncRemote
{
public:
    // Tables whose reads or writes fail ("offline").
    QSet<QString> failingFetches;
    // A read that fails when this says so (the table and the change number it starts after).
    std::function<bool(const QString &table, qint64 afterChange)> fetchFails;
    QSet<QString> failingWrites;
    // A backend that answers a read with every shop's rows.
    bool leaksOtherShops = false;
    // A backend whose sales table keeps neither the fees nor the reason.
    bool dropsSaleFees = false;
    // Runs while a write is under way, after the rows were read for sending.
    std::function<void()> duringWrite;
    // "fetch users 0", "upsert customers 2", "sales 1": every request, in order.
    QStringList requests;

    QList<CloudRow> rows(const QString &table) const { return m_tables.value(table); }

    void put(const QString &table, CloudRow row)
    {
        QList<CloudRow> &rows = m_tables[table];
        std::optional<qint64> counted;
        rows.removeIf([&row, &counted](const CloudRow &other) {
            if (other.at("id") != row.at("id"))
                return false;
            if (other.contains(data::kCountedNumberKey))
                counted = other.at(data::kCountedNumberKey).get<qint64>();
            return true;
        });
        row[data::kChangeNumberKey] = ++m_lastChange;
        // A movement is counted under the number of its first write, as on the backend.
        if (table == QLatin1String("stock_movements"))
            row[data::kCountedNumberKey] = counted.value_or(m_lastChange);
        rows.append(std::move(row));
    }

    QFuture<QList<CloudRow>> fetchSince(const QString &table, const core::ShopId &shopId, qint64 afterChange) override
    {
        return fetchPage(table, shopId, afterChange, std::numeric_limits<int>::max());
    }

    QFuture<QList<CloudRow>> fetchPage(const QString &table, const core::ShopId &shopId, qint64 afterChange,
                                       int limit) override
    {
        requests.append(QStringLiteral("fetch %1 %2").arg(table).arg(afterChange));
        if (failingFetches.contains(table) || (fetchFails && fetchFails(table, afterChange)))
            return failingFuture<QList<CloudRow>>("no network");
        QList<CloudRow> found;
        for (const CloudRow &row : m_tables.value(table)) {
            if (found.size() < limit && row.at(data::kChangeNumberKey).get<qint64>() > afterChange
                && (leaksOtherShops || row.value("shopId", std::string()) == shopId.toStdString()))
                found.append(row);
        }
        return core::readyFuture(found);
    }

    QFuture<QHash<QString, qint64>> fetchCountedMovements(const core::ShopId &, const QStringList &ids) override
    {
        requests.append(QStringLiteral("counted %1").arg(ids.size()));
        QHash<QString, qint64> counted;
        for (const CloudRow &row : m_tables.value(QStringLiteral("stock_movements"))) {
            const QString id = QString::fromStdString(row.at("id").get<std::string>());
            if (ids.contains(id))
                counted.insert(id, row.at(data::kCountedNumberKey).get<qint64>());
        }
        return core::readyFuture(counted);
    }

    QFuture<void> upsert(const QString &table, const QList<CloudRow> &rows) override
    {
        requests.append(QStringLiteral("upsert %1 %2").arg(table).arg(rows.size()));
        if (duringWrite)
            duringWrite();
        if (failingWrites.contains(table))
            return failingFuture<void>("refused");
        for (const CloudRow &row : rows)
            put(table, row);
        return core::finishedFuture();
    }

    QFuture<QList<CloudRow>> upsertSales(const QList<CloudRow> &rows, const core::ShopId &) override
    {
        requests.append(QStringLiteral("sales %1").arg(rows.size()));
        if (duringWrite)
            duringWrite();
        if (failingWrites.contains(QStringLiteral("sales")))
            return failingFuture<QList<CloudRow>>("refused");
        QList<CloudRow> stored;
        for (CloudRow row : rows) {
            if (dropsSaleFees) {
                row["additionalFees"] = nullptr;
                row["cancellationReason"] = nullptr;
            }
            put(QStringLiteral("sales"), row);
            stored.append(m_tables[QStringLiteral("sales")].last());
        }
        return core::readyFuture(stored);
    }

private:
    QHash<QString, QList<CloudRow>> m_tables;
    qint64 m_lastChange = 0;
};

} // namespace korvi::test
