#pragma once

#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/local/live_query.h"
#include "data/local/tables/services_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The services sold through the service cart: a name and an optional usual price.
class ServicesRepository
{
public:
    explicit ServicesRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Live, active services by name.
    std::shared_ptr<LiveQuery<QList<Service>>> watchActive() const;

    // The name is stored trimmed; a blank name fails with std::invalid_argument
    // "service name required" and nothing is written.
    QFuture<Service> createService(const QString &name, const std::optional<qint64> &defaultPrice);
    // Writes the trimmed name and the price (none clears it); same check as createService.
    QFuture<void> updateService(const QString &id, const QString &name, const std::optional<qint64> &defaultPrice);
    // Hides the service; `active` is left as it is.
    QFuture<void> softDelete(const QString &id);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
