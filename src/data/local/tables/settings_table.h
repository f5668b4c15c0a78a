#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class SettingsTable;

// The shop's settings: name, telephone, mobile-money numbers, receipt footer, thresholds, tax rate, loyalty tiers and invoice texts.
// Table `settings`.
struct Setting
{
    using Table = SettingsTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString shopName;
    std::optional<QString> shopPhone;
    std::optional<QString> mmMvola;
    std::optional<QString> mmOrange;
    std::optional<QString> mmAirtel;
    std::optional<QString> receiptFooter;
    qint64 defaultLowStockThreshold = 5;
    std::optional<qint64> taxRateBp;
    std::optional<QString> loyaltyTiers;
    std::optional<QString> shopAddress;
    std::optional<QString> shopNif;
    std::optional<QString> shopStat;
    std::optional<QString> invoiceHeader;
    std::optional<QString> invoiceLogoBase64;
};

// Values of an insert or of a partial update of `settings`: absent values are not written.
struct SettingsCompanion
{
    using Table = SettingsTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> shopName;
    Value<QString> shopPhone;
    Value<QString> mmMvola;
    Value<QString> mmOrange;
    Value<QString> mmAirtel;
    Value<QString> receiptFooter;
    Value<qint64> defaultLowStockThreshold;
    Value<qint64> taxRateBp;
    Value<QString> loyaltyTiers;
    Value<QString> shopAddress;
    Value<QString> shopNif;
    Value<QString> shopStat;
    Value<QString> invoiceHeader;
    Value<QString> invoiceLogoBase64;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static SettingsCompanion insert(QString shopName);
    // This companion with `updatedAt` replaced and `isSynced` present false: every other
    // value, present or absent, is kept.
    SettingsCompanion copyWith(Value<QDateTime> newUpdatedAt) const;
};

class SettingsTable : public Table<SettingsTable, Setting, SettingsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
