/*
 * Describes the `settings` table to the row engine and builds its companions. `info` lists the
 * synced-row columns and the shop's own, once per process. `insert` sets only the shop name.
 * `copyWith` stamps a pending change again as not synchronised.
 */
#include "data/local/tables/settings_table.h"

#include "core/numeric/value_bounds.h"
#include "data/local/rows/synced_columns.h"

namespace korvi::data {

SettingsCompanion SettingsCompanion::insert(QString shopName)
{
    SettingsCompanion companion;
    companion.shopName = std::move(shopName);
    return companion;
}

// Copies every value, present or absent, then sets updatedAt to the given Value, which may itself
// be absent. It makes isSynced present as false, so writing the copy writes is_synced as false
// along with the change.
SettingsCompanion SettingsCompanion::copyWith(Value<QDateTime> newUpdatedAt) const
{
    SettingsCompanion copy = *this;
    copy.updatedAt = std::move(newUpdatedAt);
    copy.isSynced = false;
    return copy;
}

const TableInfo &SettingsTable::info()
{
    // default_low_stock_threshold defaults to 5, as Setting's member initialiser does, and is
    // bounded by core::maxQuantityUnits. tax_rate_bp, the only other integer, has neither a
    // default nor a bound.
    static const TableInfo table = withCompanionRowid<SettingsCompanion>(makeTableInfo(
        QStringLiteral("settings"), QStringLiteral("Setting"), QStringLiteral("SettingsCompanion"),
        withSyncedRowColumns<Setting, SettingsCompanion>({
            column<&Setting::shopName, &SettingsCompanion::shopName>(QStringLiteral("shop_name")),
            column<&Setting::shopPhone, &SettingsCompanion::shopPhone>(QStringLiteral("shop_phone")),
            column<&Setting::mmMvola, &SettingsCompanion::mmMvola>(QStringLiteral("mm_mvola")),
            column<&Setting::mmOrange, &SettingsCompanion::mmOrange>(QStringLiteral("mm_orange")),
            column<&Setting::mmAirtel, &SettingsCompanion::mmAirtel>(QStringLiteral("mm_airtel")),
            column<&Setting::receiptFooter, &SettingsCompanion::receiptFooter>(QStringLiteral("receipt_footer")),
            column<&Setting::defaultLowStockThreshold, &SettingsCompanion::defaultLowStockThreshold>(QStringLiteral("default_low_stock_threshold")).defaultInteger(5).bounded(core::maxQuantityUnits),
            column<&Setting::taxRateBp, &SettingsCompanion::taxRateBp>(QStringLiteral("tax_rate_bp")),
            column<&Setting::loyaltyTiers, &SettingsCompanion::loyaltyTiers>(QStringLiteral("loyalty_tiers")),
            column<&Setting::shopAddress, &SettingsCompanion::shopAddress>(QStringLiteral("shop_address")),
            column<&Setting::shopNif, &SettingsCompanion::shopNif>(QStringLiteral("shop_nif")),
            column<&Setting::shopStat, &SettingsCompanion::shopStat>(QStringLiteral("shop_stat")),
            column<&Setting::invoiceHeader, &SettingsCompanion::invoiceHeader>(QStringLiteral("invoice_header")),
            column<&Setting::invoiceLogoBase64, &SettingsCompanion::invoiceLogoBase64>(QStringLiteral("invoice_logo_base64")),
        }),
        QStringLiteral("id")));
    return table;
}

} // namespace korvi::data
