#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvi::core {

// A level of the loyalty programme: from `threshold` Ariary spent, the
// customer gets `percentBp` basis points off.
struct LoyaltyTier {
    QString name;
    qint64 threshold = 0;
    qint64 percentBp = 0;

    // A name that is not blank, a threshold of at least 0, a rate of 1 to 10000.
    bool isValid() const;

    // {"name", "threshold", "percentBp"}, in this order.
    nlohmann::ordered_json toJson() const;

    // The tier of a stored object, name trimmed; none unless the object has a
    // string name and integer threshold and rate, and gives a valid tier.
    static std::optional<LoyaltyTier> fromJson(const nlohmann::ordered_json& value);

    // "LoyaltyTier(" + name + ", " + threshold + " Ar, " + percentBp + " bp)"
    QString toString() const;

    friend bool operator==(const LoyaltyTier&, const LoyaltyTier&) = default;
};

size_t qHash(const LoyaltyTier& tier, size_t seed = 0) noexcept;

// The stored list (`settings.loyalty_tiers`), written as given: no check, no
// trimming, no sorting. An empty list gives "[]".
QString encodeLoyaltyTiers(const QList<LoyaltyTier>& tiers);

// The valid tiers of the stored list by ascending threshold (equal thresholds
// keep their stored order). Never fails: unreadable text gives no tier.
QList<LoyaltyTier> parseLoyaltyTiers(const std::optional<QString>& text);

// The tier reached with `spent`: the highest threshold at most `spent`, the
// first listed among equals. The list need not be sorted.
std::optional<LoyaltyTier> tierFor(qint64 spent, const QList<LoyaltyTier>& tiers);

// The next tier to reach: the lowest threshold above `spent`, the first
// listed among equals.
std::optional<LoyaltyTier> nextTierFor(qint64 spent, const QList<LoyaltyTier>& tiers);

} // namespace korvi::core
