/*
 * Reads and writes the shop's settings row through AppDatabase. Reads take the newest live row
 * with currentRow. Every update builds a SettingsCompanion holding only the columns it changes and
 * hands it to writeLiveRows, which applies it to all rows that are not deleted. The single-field
 * updates check the field's kind and value first; when a check fails they return an already failed
 * future carrying ArgumentError, so no database work runs. initShop and initShopIn share one body,
 * so a caller's own transaction can also insert the first row.
 */
#include "data/repositories/settings/settings_repository.h"
#include "core/error/argument_error.h"
#include "core/live/failed_future.h"


#include <QPromise>

namespace korvi::data {

namespace {

// Used both to pick the current row and as the condition of every update, so deleted rows are
// never read or rewritten.
const QString kLive = QStringLiteral("\"deleted_at\" IS NULL");

// Equal update times (whole seconds) are settled by the row inserted last.
std::optional<Setting> currentRow(SqlConnection &connection)
{
    // Newest update first, limited to one row; when two live rows share the same second, the one
    // with the higher rowid wins.
    const QList<Setting> rows =
        SettingsTable::select(connection, kLive, {}, QStringLiteral("\"updated_at\" DESC, \"rowid\" DESC"), 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// A trimmed text, or empty (NULL) when nothing is left.
std::optional<QString> trimmedOrEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    // "  " gives none, stored as NULL; " Logo " gives "Logo".
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QFuture<void> refusedField(const QString &message)
{
    // The future fails before any database call, so a refused value writes nothing and leaves the
    // update time unchanged.
    return core::failedFuture<void>(std::make_exception_ptr(core::ArgumentError(QStringLiteral("field"), message)));
}

} // namespace

SettingsRepository::SettingsRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<std::optional<Setting>> SettingsRepository::get() const
{
    return m_database.run([](SqlConnection &connection) { return currentRow(connection); });
}

std::shared_ptr<LiveQuery<std::optional<Setting>>> SettingsRepository::watch() const
{
    // The query is registered against the settings table and runs the same currentRow read as get.
    return m_database.watch({SettingsTable::actualTableName()},
                            [](SqlConnection &connection) { return currentRow(connection); });
}

QFuture<void> SettingsRepository::updateSettings(const SettingsUpdate &values)
{
    // Every one of the twelve columns is set from values, even when absent; the invoice header and
    // logo are left out of the change.
    SettingsCompanion change;
    change.shopName = values.shopName;
    change.shopPhone = values.shopPhone;
    change.mmMvola = values.mmMvola;
    change.mmOrange = values.mmOrange;
    change.mmAirtel = values.mmAirtel;
    change.receiptFooter = values.receiptFooter;
    change.defaultLowStockThreshold = values.defaultLowStockThreshold;
    change.taxRateBp = values.taxRateBp;
    change.loyaltyTiers = values.loyaltyTiers;
    change.shopAddress = values.shopAddress;
    change.shopNif = values.shopNif;
    change.shopStat = values.shopStat;
    change.updatedAt = m_clock();
    return writeLiveRows(change);
}

QFuture<void> SettingsRepository::updateText(SettingsField field, const std::optional<QString> &value)
{
    SettingsCompanion change;
    switch (field) {
    case SettingsField::shopName:
        // An absent name and a name of only spaces are both refused; a name with text in it is
        // stored as given, untrimmed.
        if (!value || value->trimmed().isEmpty())
            return refusedField(QStringLiteral("the shop name cannot be empty"));
        change.shopName = *value;
        break;
    case SettingsField::shopPhone:
        // The other text fields take the value as given: no trimming, and an absent value clears
        // the column.
        change.shopPhone = value;
        break;
    case SettingsField::mmMvola:
        change.mmMvola = value;
        break;
    case SettingsField::mmOrange:
        change.mmOrange = value;
        break;
    case SettingsField::mmAirtel:
        change.mmAirtel = value;
        break;
    case SettingsField::receiptFooter:
        change.receiptFooter = value;
        break;
    case SettingsField::shopAddress:
        change.shopAddress = value;
        break;
    case SettingsField::shopNif:
        change.shopNif = value;
        break;
    case SettingsField::shopStat:
        change.shopStat = value;
        break;
    case SettingsField::defaultLowStockThreshold:
    case SettingsField::taxRateBp:
        // A number field passed here is refused with the "field" error before the clock is read.
        return refusedField(QStringLiteral("a number field takes a number"));
    }
    // The clock is read only after the checks pass, once per update.
    return writeLiveRows(change.copyWith(m_clock()));
}

QFuture<void> SettingsRepository::updateNumber(SettingsField field, std::optional<qint64> value)
{
    SettingsCompanion change;
    switch (field) {
    case SettingsField::defaultLowStockThreshold:
        // -1 or an absent value fails; 0 is stored.
        if (!value || *value < 0)
            return refusedField(QStringLiteral("the low-stock threshold must be a number of at least 0"));
        change.defaultLowStockThreshold = *value;
        break;
    case SettingsField::taxRateBp:
        // No range check here: any value is written, and an absent one clears the tax rate.
        change.taxRateBp = value;
        break;
    default:
        // Catches every text field, including shopName.
        return refusedField(QStringLiteral("a text field takes a text"));
    }
    return writeLiveRows(change.copyWith(m_clock()));
}

QFuture<void> SettingsRepository::updateMobileMoneyNumber(const QString &method, const QString &number)
{
    SettingsCompanion change;
    // Keys match exactly and are case-sensitive, so "MVola" fails; the number itself is neither
    // trimmed nor checked.
    if (method == QStringLiteral("mvola"))
        change.mmMvola = number;
    else if (method == QStringLiteral("orange"))
        change.mmOrange = number;
    else if (method == QStringLiteral("airtel"))
        change.mmAirtel = number;
    else
        return core::failedFuture<void>(std::make_exception_ptr(core::ArgumentError(
            QStringLiteral("method"), QStringLiteral("unknown Mobile-Money method"),
            core::ErrorCode::unknownMobileMoneyMethod)));
    return writeLiveRows(change.copyWith(m_clock()));
}

QFuture<void> SettingsRepository::updateInvoiceLogo(const QString &base64)
{
    SettingsCompanion change;
    change.invoiceLogoBase64 = trimmedOrEmpty(base64);
    return writeLiveRows(change.copyWith(m_clock()));
}

QFuture<void> SettingsRepository::updateInvoiceHeader(const QString &text)
{
    SettingsCompanion change;
    change.invoiceHeader = trimmedOrEmpty(text);
    return writeLiveRows(change.copyWith(m_clock()));
}

QFuture<void> SettingsRepository::initShop(const QString &shopName, const std::optional<QString> &id)
{
    // The time is read when the call is made, so the row's creation and update times do not depend
    // on when the transaction runs.
    const QDateTime now = m_clock();
    return m_database.transaction(
        [shopName, id, now](SqlConnection &connection) { initShopIn(connection, shopName, id, now); });
}

void SettingsRepository::initShopIn(SqlConnection &connection, const QString &shopName,
                                    const std::optional<QString> &id, const QDateTime &now)
{
    // A later call finds the live row inserted by an earlier one and returns, so repeated calls do
    // not add rows.
    if (currentRow(connection))
        return;
    SettingsCompanion row = SettingsCompanion::insert(shopName);
    if (id)
        row.id = *id;
    row.shopPhone = std::nullopt;
    row.createdAt = now;
    row.updatedAt = now;
    SettingsTable::insert(connection, row);
}

QFuture<void> SettingsRepository::writeLiveRows(const SettingsCompanion &change)
{
    // The change is captured by value because the database job may run after the caller's
    // companion is gone.
    return m_database.run([change](SqlConnection &connection) { SettingsTable::update(connection, change, kLive); });
}

} // namespace korvi::data
