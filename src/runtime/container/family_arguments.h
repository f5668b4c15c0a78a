#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::app {

// The record arguments of the family entries. Entries compare them field by field
// (date-times by moment and by how they are expressed, see EntryKey).

// A cash session's totals: the session and its opening float.
struct CashTotalsArgs
{
    QString id;
    qint64 openingFloat = 0;
};

// A product's twelve months of revenue from `firstMonth`; `months` only tells entries
// apart.
struct ProductMonthlyArgs
{
    QDateTime firstMonth;
    int months = 12;
    QString productId;
};

// The stock movements of a period, of one product when given, of one group of types
// ("all", "entry", "sale", "exit", "adjustment"; see movementTypesFor).
struct StockMovementsArgs
{
    QDateTime start;
    QDateTime end;
    std::optional<QString> productId;
    QString typeGroup;
};

} // namespace korvi::app
