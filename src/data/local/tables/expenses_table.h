#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class ExpensesTable;

// One expense of the shop, once or every month, paid from the cash drawer or not.
// Table `expenses`.
struct Expense
{
    using Table = ExpensesTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString category;
    qint64 amount = 0;
    std::optional<QString> description;
    QDateTime spentAt;
    QString createdBy;
    bool paidFromCash = true;
    std::optional<QString> sessionId;
    bool isFixedMonthly = false;
};

// Values of an insert or of a partial update of `expenses`: absent values are not written.
struct ExpensesCompanion
{
    using Table = ExpensesTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> category;
    Value<qint64> amount;
    Value<QString> description;
    Value<QDateTime> spentAt;
    Value<QString> createdBy;
    Value<bool> paidFromCash;
    Value<QString> sessionId;
    Value<bool> isFixedMonthly;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static ExpensesCompanion insert(QString category, qint64 amount, QString createdBy);
};

class ExpensesTable : public Table<ExpensesTable, Expense, ExpensesCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
