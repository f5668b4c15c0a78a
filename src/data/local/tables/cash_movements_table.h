#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class CashMovementsTable;

// Money put into the cash drawer ("in") or taken out of it ("out") during a session.
// Table `cash_movements`.
struct CashMovement
{
    using Table = CashMovementsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString sessionId;
    QString type;
    qint64 amount = 0;
    std::optional<QString> reason;
    QString createdBy;
    QDateTime occurredAt;
};

// Values of an insert or of a partial update of `cash_movements`: absent values are not written.
struct CashMovementsCompanion
{
    using Table = CashMovementsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> sessionId;
    Value<QString> type;
    Value<qint64> amount;
    Value<QString> reason;
    Value<QString> createdBy;
    Value<QDateTime> occurredAt;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static CashMovementsCompanion insert(QString sessionId, QString type, qint64 amount, QString createdBy);
};

class CashMovementsTable : public Table<CashMovementsTable, CashMovement, CashMovementsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
