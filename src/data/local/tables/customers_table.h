#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class CustomersTable;

// One named customer of the shop.
// Table `customers`.
struct Customer
{
    using Table = CustomersTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> nif;
};

// Values of an insert or of a partial update of `customers`: absent values are not written.
struct CustomersCompanion
{
    using Table = CustomersTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<QString> phone;
    Value<QString> address;
    Value<QString> nif;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static CustomersCompanion insert(QString name);
};

class CustomersTable : public Table<CustomersTable, Customer, CustomersCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
