#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class CashSessionsTable;

// One opening of the cash drawer, with the figures stored at its closing.
// Table `cash_sessions`.
struct CashSession
{
    using Table = CashSessionsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    qint64 openingFloat = 0;
    QString openedBy;
    QString cashierName;
    QDateTime openedAt;
    QString status;
    std::optional<QDateTime> closedAt;
    std::optional<qint64> countedAmount;
    std::optional<qint64> closeSalesCash;
    std::optional<qint64> closeSalesMobile;
    std::optional<qint64> closeSalesCard;
    std::optional<qint64> closeSalesCount;
    std::optional<qint64> closeCashExpenses;
    std::optional<qint64> closeCashIn;
    std::optional<qint64> closeCashOut;
    std::optional<qint64> closeTheoretical;
    std::optional<qint64> closeVariance;
};

// Values of an insert or of a partial update of `cash_sessions`: absent values are not written.
struct CashSessionsCompanion
{
    using Table = CashSessionsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<qint64> openingFloat;
    Value<QString> openedBy;
    Value<QString> cashierName;
    Value<QDateTime> openedAt;
    Value<QString> status;
    Value<QDateTime> closedAt;
    Value<qint64> countedAmount;
    Value<qint64> closeSalesCash;
    Value<qint64> closeSalesMobile;
    Value<qint64> closeSalesCard;
    Value<qint64> closeSalesCount;
    Value<qint64> closeCashExpenses;
    Value<qint64> closeCashIn;
    Value<qint64> closeCashOut;
    Value<qint64> closeTheoretical;
    Value<qint64> closeVariance;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static CashSessionsCompanion insert(QString openedBy, QString cashierName);
};

class CashSessionsTable : public Table<CashSessionsTable, CashSession, CashSessionsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
