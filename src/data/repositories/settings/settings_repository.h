#pragma once

#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/local/live_query.h"
#include "data/local/tables/settings_table.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The twelve columns that the settings screens edit together. Callers pass the current
// values of the columns they do not change; an absent value is stored as empty.
struct SettingsUpdate
{
    QString shopName{};
    std::optional<QString> shopPhone{};
    std::optional<QString> mmMvola{};
    std::optional<QString> mmOrange{};
    std::optional<QString> mmAirtel{};
    std::optional<QString> receiptFooter{};
    qint64 defaultLowStockThreshold = 5;
    std::optional<qint64> taxRateBp{};
    std::optional<QString> loyaltyTiers{};
    std::optional<QString> shopAddress{};
    std::optional<QString> shopNif{};
    std::optional<QString> shopStat{};
};

// A column of the settings row that the settings screen edits on its own.
enum class SettingsField {
    shopName,     // text, never empty
    shopPhone,    // text or empty
    mmMvola,      // text or empty
    mmOrange,     // text or empty
    mmAirtel,     // text or empty
    receiptFooter, // text or empty
    shopAddress,  // text or empty
    shopNif,      // text or empty
    shopStat,     // text or empty
    defaultLowStockThreshold, // number, at least 0
    taxRateBp,    // number or empty
};

// The shop's settings row. The current row is the live row (not deleted) with the latest
// `updated_at`: synchronisation or a restore may leave several live rows, so readers take
// that one and every writer writes all live rows. With no live row, updates change
// nothing.
class SettingsRepository
{
public:
    explicit SettingsRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    QFuture<std::optional<Setting>> get() const;
    std::shared_ptr<LiveQuery<std::optional<Setting>>> watch() const;

    // Writes the twelve columns on every live row; the invoice header and logo stay.
    QFuture<void> updateSettings(const SettingsUpdate &values);
    // Writes the one column `field` on every live row, with the update time now and
    // not synchronised; every other column keeps what it holds now, so a change made
    // meanwhile by another screen or pulled from another till is not undone. A text
    // field takes updateText, a number field updateNumber: the other kind, an empty
    // shop name, or an empty or negative threshold fails with ArgumentError and
    // nothing is written.
    QFuture<void> updateText(SettingsField field, const std::optional<QString> &value);
    QFuture<void> updateNumber(SettingsField field, std::optional<qint64> value);
    // "mvola", "orange" or "airtel": writes that one number as given. Any other key fails
    // with ArgumentError "method" "unknown Mobile-Money method" and nothing is written.
    QFuture<void> updateMobileMoneyNumber(const QString &method, const QString &number);
    // The base64 text of the invoice logo, trimmed; a blank text removes the logo.
    QFuture<void> updateInvoiceLogo(const QString &base64);
    // The invoice header, trimmed; a blank text removes it.
    QFuture<void> updateInvoiceHeader(const QString &text);

    // In one transaction: when the shop has no current settings row, inserts one with the
    // shop name and the given id (a new random id without one); otherwise does nothing.
    QFuture<void> initShop(const QString &shopName, const std::optional<QString> &id = std::nullopt);

    // The body of initShop, for a caller that writes the row inside a transaction of its own.
    static void initShopIn(SqlConnection &connection, const QString &shopName, const std::optional<QString> &id,
                           const QDateTime &now);

private:
    QFuture<void> writeLiveRows(const SettingsCompanion &change);

    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
