#pragma once

#include "data/local/tables/users_table.h"
#include "data/sync/sync_status.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the settings screen shows and writes, as plain rules over its values.
namespace korvi::settings {

// The text trimmed, or none when nothing is left.
std::optional<QString> orNull(const QString &text);

// The subtitle of an optional text row: the text, or `whenEmpty` when it is none or blank.
QString orPlaceholder(const std::optional<QString> &text, const QString &whenEmpty);

// "Aucun utilisateur", or "n utilisateur(s) · Name (admin), Name (caisse), …" with the
// first three users and "…" from the fourth on.
QString usersSummary(const QList<data::User> &users);

// The state of the cloud synchronisation in a few words; the last run's hour and minute
// in local time.
QString cloudStatus(const data::SyncStatus &status);

// "Version PC " followed by the version text.
QString aboutSubtitle(const QString &version);

// The tax rate's value at the right end of its row: "Non configuré", or "20 %".
QString taxRateValue(std::optional<qint64> taxRateBp);

// What a typed tax rate writes: none when nothing is written (a text that is not a rate
// from 0 to 100); otherwise the rate to store, itself none for an empty text or 0.
std::optional<std::optional<qint64>> taxRateToWrite(const QString &typed);

// The low-stock threshold a typed text writes: a whole number of at least 0 and at most
// core::maxQuantityUnits, or none (nothing written) for an empty, unreadable or larger
// text.
std::optional<qint64> thresholdToWrite(const QString &typed);

// The daily goal a typed text stores: a number of at least 1, or none, which removes the
// stored goal (empty, 0, unreadable).
std::optional<qint64> dailyGoalToWrite(const QString &typed);

// "Calculé automatiquement (…)" without a goal, else "150 000 Ar par jour".
QString dailyGoalSubtitle(std::optional<qint64> goal);

// The loyalty row's value: "Éteinte — aucun palier réglé" without tiers, else "n paliers".
QString loyaltyValue(const std::optional<QString> &tiersJson);

// "Alerte quand il reste n unités ou moins".
QString thresholdSubtitle(qint64 threshold);

// The French names of backed-up tables from their keys ("customers" → "clients"),
// joined with ", "; an unknown key is shown as it is.
QString backupTableNames(const QStringList &keys);

} // namespace korvi::settings
