/*
 * Checks the pure functions behind the settings rows. Some turn typed text into the value to
 * write, some turn stored values into the French texts the rows show. The tax-rate function
 * returns a nested optional: an empty outer value means the text is refused and nothing is
 * written, and an empty inner value means the rate is cleared. The other tests cover the threshold
 * and daily-goal parsing, the users summary, the cloud status with its clock note, and small text
 * helpers.
 */
#include "features/settings/settings_figures.h"

#include <gtest/gtest.h>

namespace korvi::settings {
namespace {

using namespace Qt::StringLiterals;

TEST(SettingsTaxRate, WhatATypedRateWritesAndShows)
{
    const struct
    {
        QString typed;
        bool writes;
        std::optional<qint64> stored;
        QString shown;
    } cases[] = {
        {u"20"_s, true, 2000, u"20 %"_s},
        {u"2,5 %"_s, true, 250, u"2,5 %"_s},
        {u" 12.25 "_s, true, 1225, u"12,25 %"_s},
        {u"100"_s, true, 10000, u"100 %"_s},
        {u"0"_s, true, std::nullopt, u"Non configuré"_s},
        {u"  "_s, true, std::nullopt, u"Non configuré"_s},
        {u"150"_s, false, std::nullopt, {}},
        {u"abc"_s, false, std::nullopt, {}},
        {u"-5"_s, false, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        // For example, "2,5 %" gives 250 (the percentage times 100), "0" or blank gives a written
        // empty value, and "150" gives no value at all.
        const std::optional<std::optional<qint64>> written = taxRateToWrite(c.typed);
        // Commas and dots both work as the decimal mark, and spaces around the number are trimmed:
        // " 12.25 " stores 1225 and shows "12,25 %".
        ASSERT_EQ(written.has_value(), c.writes) << c.typed.toStdString();
        if (!c.writes)
            continue;
        EXPECT_EQ(*written, c.stored) << c.typed.toStdString();
        EXPECT_EQ(taxRateValue(*written), c.shown) << c.typed.toStdString();
    }
}

TEST(SettingsNumbers, ThresholdKeepsZeroAndDailyGoalRemovesIt)
{
    // Spaces are trimmed and 0 is kept; empty or non-numeric text gives nothing to write.
    EXPECT_EQ(thresholdToWrite(u" 0 "_s), 0);
    EXPECT_EQ(thresholdToWrite(u"12"_s), 12);
    EXPECT_EQ(thresholdToWrite(QString()), std::nullopt);
    EXPECT_EQ(thresholdToWrite(u"douze"_s), std::nullopt);
    // Past a million units the stock alerts could not count with it.
    EXPECT_EQ(thresholdToWrite(u"1000000"_s), 1000000);
    EXPECT_EQ(thresholdToWrite(u"1000001"_s), std::nullopt);
    // The largest 64-bit value is refused by the same one-million bound, not by overflow.
    EXPECT_EQ(thresholdToWrite(u"9223372036854775807"_s), std::nullopt);

    EXPECT_EQ(dailyGoalToWrite(u"150000"_s), 150000);
    // For the daily goal, 0 means no goal, which the row shows as the automatic average.
    EXPECT_EQ(dailyGoalToWrite(u"0"_s), std::nullopt);
    EXPECT_EQ(dailyGoalToWrite(QString()), std::nullopt);
    EXPECT_EQ(dailyGoalSubtitle(std::nullopt), u"Calculé automatiquement (moyenne des 7 derniers jours)"_s);
    EXPECT_EQ(dailyGoalSubtitle(150000), u"150 000 Ar par jour"_s);
}

data::User user(const QString &name, const QString &role)
{
    data::User u;
    u.name = name;
    u.role = role;
    return u;
}

TEST(SettingsUsersSummary, CountsNamesTheFirstThreeAndMarksTheRest)
{
    const data::User soa = user(u"Soa"_s, u"admin"_s);
    const data::User hery = user(u"Hery"_s, u"cashier"_s);
    const data::User lova = user(u"Lova"_s, u"caissier"_s);
    const data::User tiana = user(u"Tiana"_s, u"cashier"_s);
    // An empty list gives its own sentence instead of a zero count.
    EXPECT_EQ(usersSummary({}), u"Aucun utilisateur"_s);
    EXPECT_EQ(usersSummary({soa}), u"1 utilisateur · Soa (admin)"_s);
    // Roles are shown in French: "admin" stays as it is, while both "cashier" and "caissier"
    // become "caisse".
    EXPECT_EQ(usersSummary({soa, hery, lova}), u"3 utilisateurs · Soa (admin), Hery (caisse), Lova (caisse)"_s);
    EXPECT_EQ(usersSummary({soa, hery, lova, tiana}),
              u"4 utilisateurs · Soa (admin), Hery (caisse), Lova (caisse)…"_s);
}

TEST(SettingsCloudStatus, SyncingThenErrorThenNeverThenTheLastRun)
{
    data::SyncStatus status;
    // The texts have an order of precedence: syncing over an error, an error over the last run,
    // and the last run over never.
    EXPECT_EQ(cloudStatus(status), u"Jamais synchronisé"_s);
    status.lastSyncAt = QDateTime(QDate(2024, 6, 15), QTime(9, 5));
    EXPECT_EQ(cloudStatus(status), u"Dernière synchro : 09:05"_s);
    status.error = u"pull sales: timeout"_s;
    EXPECT_EQ(cloudStatus(status), u"Échec — réessaiera automatiquement"_s);
    status.phase = data::SyncPhase::syncing;
    EXPECT_EQ(cloudStatus(status), u"Synchronisation en cours…"_s);
}

TEST(SettingsCloudStatus, AClockFarOffIsToldAfterTheStatus)
{
    data::SyncStatus status;
    status.lastSyncAt = QDateTime(QDate(2024, 6, 15), QTime(9, 5));
    // A positive offset means this computer's clock is behind ("retarde"), a negative one that it
    // is ahead ("avance").
    status = status.withClockOffset(2 * 3600);
    EXPECT_EQ(cloudStatus(status), u"Dernière synchro : 09:05 · L'horloge de cet ordinateur retarde de 2 h"_s);
    status = status.withClockOffset(-(3600 + 5 * 60 + 20));
    // 3920 seconds is shown as "1 h 05 min": the seconds are dropped and the minutes are padded to
    // two digits.
    EXPECT_EQ(cloudStatus(status), u"Dernière synchro : 09:05 · L'horloge de cet ordinateur avance de 1 h 05 min"_s);
    status.error = u"push sales: 500"_s;
    status = status.withClockOffset(7 * 60);
    EXPECT_EQ(cloudStatus(status),
              u"Échec — réessaiera automatiquement · L'horloge de cet ordinateur retarde de 7 min"_s);
    // Within the tolerance nothing is said.
    status = status.withClockOffset(4 * 60);
    // 4 minutes is inside the tolerance and 7 minutes is outside it, so the limit lies between the
    // two.
    EXPECT_EQ(cloudStatus(status), u"Échec — réessaiera automatiquement"_s);
    status.phase = data::SyncPhase::syncing;
    status = status.withClockOffset(3 * 3600);
    // While a sync is running, no clock note is added even for three hours.
    EXPECT_EQ(cloudStatus(status), u"Synchronisation en cours…"_s);
}

TEST(SettingsTexts, VersionLoyaltyThresholdAndTableNames)
{
    EXPECT_EQ(aboutSubtitle(u"1.80.5+127"_s), u"Version PC 1.80.5+127"_s);
    EXPECT_EQ(loyaltyValue(std::nullopt), u"Éteinte — aucun palier réglé"_s);
    EXPECT_EQ(loyaltyValue(u"[{\"name\":\"Argent\",\"threshold\":100000,\"percentBp\":300},"
                           "{\"name\":\"Or\",\"threshold\":500000,\"percentBp\":500}]"_s),
              u"2 paliers"_s);
    EXPECT_EQ(thresholdSubtitle(5), u"Alerte quand il reste 5 unités ou moins"_s);
    // Table names are shown in French, in the order given.
    EXPECT_EQ(backupTableNames({u"customers"_s, u"deliveries"_s, u"sale_payments"_s}),
              u"clients, livraisons, versements"_s);
    EXPECT_EQ(orPlaceholder(u"  "_s, u"Non renseigné"_s), u"Non renseigné"_s);
    // Only the ends are trimmed, so the space inside the number is kept; text that is all blank
    // gives no value.
    EXPECT_EQ(orNull(u"  034 12  "_s), u"034 12"_s);
    EXPECT_EQ(orNull(u"   "_s), std::nullopt);
}

} // namespace
} // namespace korvi::settings
