#pragma once

#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/deliveries_table.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;

// The codes stored in `deliveries.status`. A delivery is open while it is
// neither delivered nor cancelled.
namespace delivery_status {
inline constexpr QLatin1StringView planned{"planned"};
inline constexpr QLatin1StringView inProgress{"in_progress"};
inline constexpr QLatin1StringView delivered{"delivered"};
inline constexpr QLatin1StringView cancelled{"cancelled"};
} // namespace delivery_status

// A delivery to plan. Details and tracking note are stored trimmed, or as no
// value when blank.
struct NewDelivery
{
    QString customerId{};
    QString details{};
    QDateTime scheduledAt{};
    QString status{delivery_status::planned};
    std::optional<QString> trackingNote{};
};

// The editable values of a planned delivery; the customer and the sale stay.
struct DeliveryUpdate
{
    QString id{};
    QDateTime scheduledAt{};
    QString status{};
    QString details{};
    std::optional<QString> trackingNote{};
};

// The deliveries planned for customers.
class DeliveriesRepository
{
public:
    explicit DeliveriesRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // Inserts the delivery, with no sale and no completion time whatever its status.
    QFuture<Delivery> create(const NewDelivery &delivery);

    // Rewrites the editable values of the delivery with that id (deleted or not).
    // Saving as "delivered" stamps the completion time, except that a delivery
    // already delivered keeps the time it was first completed; any other status
    // clears it. An unknown id changes nothing.
    QFuture<void> update(const DeliveryUpdate &delivery);

    // Every delivery that is not deleted, whatever its date and status, earliest first.
    std::shared_ptr<core::LiveSource<QList<Delivery>>> watchUpcoming();

    // The open deliveries (neither delivered nor cancelled) due from local midnight
    // of `day` to 24 hours later, earliest first.
    std::shared_ptr<core::LiveSource<QList<Delivery>>> watchDueOn(const QDate &day);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
