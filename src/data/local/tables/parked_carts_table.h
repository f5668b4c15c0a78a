#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class ParkedCartsTable;

// One cart put on hold at the till.
// Table `parked_carts`.
struct ParkedCartRow
{
    using Table = ParkedCartsTable;
    qint64 number = 0;
    std::optional<QString> note;
    QString cart;
    QDateTime parkedAt;
};

// Values of an insert or of a partial update of `parked_carts`: absent values are not written.
struct ParkedCartsCompanion
{
    using Table = ParkedCartsTable;
    Value<qint64> number;
    Value<QString> note;
    Value<QString> cart;
    Value<QDateTime> parkedAt;

    // The required values present, every other value absent.
    static ParkedCartsCompanion insert(QString cart);
};

class ParkedCartsTable : public Table<ParkedCartsTable, ParkedCartRow, ParkedCartsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
