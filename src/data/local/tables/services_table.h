#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class ServicesTable;

// One service that the shop sells, with its usual price when it has one.
// Table `services`.
struct Service
{
    using Table = ServicesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    std::optional<qint64> defaultPrice;
    bool active = true;
};

// Values of an insert or of a partial update of `services`: absent values are not written.
struct ServicesCompanion
{
    using Table = ServicesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<qint64> defaultPrice;
    Value<bool> active;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static ServicesCompanion insert(QString name);
};

class ServicesTable : public Table<ServicesTable, Service, ServicesCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
