/*
 * Plain rules between the settings screen's stored values and its texts, with no state of their
 * own. Formatters turn optional values into row subtitles using localized words. The *ToWrite
 * functions turn typed text into the value to store, or into none when nothing should be written
 * or a stored value should be cleared, as each header says.
 */
#include "features/settings/settings_figures.h"

#include "core/format/ariary.h"
#include "core/format/percent_format.h"
#include "core/loyalty/loyalty_tier.h"
#include "ui/number_field_check.h"
#include "l10n/app_localizations.h"

namespace korvi::settings {

std::optional<QString> orNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString orPlaceholder(const std::optional<QString> &text, const QString &whenEmpty)
{
    // A blank text counts as missing, but a non-blank text is returned untrimmed.
    if (!text || text->trimmed().isEmpty())
        return whenEmpty;
    return *text;
}

QString usersSummary(const QList<data::User> &users)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (users.isEmpty())
        return texts.settingsUsersNone();
    QStringList names;
    // mid(0, 3) also works with one or two users. For example, five users give the count, the
    // plural word, three "Name (role)" entries and a trailing "…".
    for (const data::User &user : users.mid(0, 3)) {
        const QString role =
            user.role == QLatin1String("admin") ? texts.settingsRoleAdmin() : texts.settingsRoleCashier();
        names.append(user.name + QStringLiteral(" (") + role + QLatin1Char(')'));
    }
    QString summary = QString::number(users.size()) + texts.settingsUserWord();
    // The plural is made by appending 's' to the localized word for two or more users; one user
    // keeps the singular.
    if (users.size() >= 2)
        summary += QLatin1Char('s');
    summary += QStringLiteral(" · ") + names.join(QStringLiteral(", "));
    if (users.size() >= 4)
        summary += QStringLiteral("…");
    return summary;
}

QString cloudStatus(const data::SyncStatus &status)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // A running synchronisation hides any error or last time, and also the clock warning below.
    if (status.isSyncing())
        return texts.settingsCloudSyncing();
    QString text;
    if (status.error)
        text = texts.settingsCloudFailed();
    else if (!status.lastSyncAt)
        text = texts.settingsCloudNever();
    else
        text = texts.settingsCloudLastSync() + status.lastSyncAt->toLocalTime().toString(QStringLiteral("HH:mm"));
    // Which of two edits of one field is the newer is decided by the clocks: a clock far
    // off is told where the synchronisation is.
    if (status.clockOffsetSeconds)
        text += QStringLiteral(" · ") + texts.syncClockOff(*status.clockOffsetSeconds);
    return text;
}

QString aboutSubtitle(const QString &version)
{
    return l10n::AppLocalizations::of().brandVersionPrefix() + version;
}

QString taxRateValue(std::optional<qint64> taxRateBp)
{
    if (!taxRateBp)
        return l10n::AppLocalizations::of().settingsNotConfigured();
    return core::formatPercentBp(taxRateBp) + QStringLiteral(" %");
}

std::optional<std::optional<qint64>> taxRateToWrite(const QString &typed)
{
    // Parsing comes first, but the empty check in the condition decides first. An empty text and
    // "0" both give an inner none, which clears the stored rate. An unreadable text gives an outer
    // none, and nothing is written. Any readable nonzero rate gives its parsed value.
    const std::optional<qint64> parsed = core::parsePercentBp(typed);
    if (typed.trimmed().isEmpty() || (parsed && *parsed == 0))
        return std::optional<qint64>();
    if (!parsed)
        return std::nullopt;
    return parsed;
}

std::optional<qint64> thresholdToWrite(const QString &typed)
{
    return ui::readQuantity(typed);
}

std::optional<qint64> dailyGoalToWrite(const QString &typed)
{
    const std::optional<qint64> goal = ui::readAmount(typed);
    // Zero and negatives fall with the unreadable texts into none, which removes the stored goal
    // rather than storing 0.
    if (!goal || *goal < 1)
        return std::nullopt;
    return goal;
}

QString dailyGoalSubtitle(std::optional<qint64> goal)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (!goal)
        return texts.settingsDailyGoalAuto();
    return core::Ariary::format(*goal) + texts.settingsDailyGoalSuffix();
}

QString loyaltyValue(const std::optional<QString> &tiersJson)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const qsizetype count = core::parseLoyaltyTiers(tiersJson).size();
    // Missing or empty tier text, and any text that yields no tiers, all count as zero tiers and
    // show the loyalty as off.
    if (count == 0)
        return texts.settingsLoyaltyOff();
    return QString::number(count) + texts.settingsLoyaltyTiers();
}

QString thresholdSubtitle(qint64 threshold)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return texts.settingsThresholdBefore() + QString::number(threshold) + texts.settingsThresholdAfter();
}

QString backupTableNames(const QStringList &keys)
{
    const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
    // Only these twelve keys have localized names.
    const QList<std::pair<const char *, QString>> names{
        {"users", t.backupTableUsers()},
        {"settings", t.backupTableSettings()},
        {"categories", t.backupTableCategories()},
        {"products", t.backupTableProducts()},
        {"stock_movements", t.backupTableStockMovements()},
        {"sales", t.backupTableSales()},
        {"sale_items", t.backupTableSaleItems()},
        {"expenses", t.backupTableExpenses()},
        {"customers", t.backupTableCustomers()},
        {"sale_payments", t.backupTableSalePayments()},
        {"services", t.backupTableServices()},
        {"deliveries", t.backupTableDeliveries()},
    };
    QStringList shown;
    for (const QString &key : keys) {
        QString name = key;
        // The inner loop does not stop at a match, but each key appears once in the table, so at
        // most one name replaces the key. For example, ["sales", "foo"] gives the sales name, then
        // "foo" unchanged.
        for (const auto &[known, french] : names) {
            if (key == QLatin1String(known))
                name = french;
        }
        shown.append(name);
    }
    return shown.join(QStringLiteral(", "));
}

} // namespace korvi::settings
