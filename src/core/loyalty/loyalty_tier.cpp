/*
 * Reads, writes and looks up loyalty tiers. parseLoyaltyTiers turns stored JSON text into tiers
 * through parseBoundedJson and LoyaltyTier::fromJson, drops every element that is not a valid
 * tier, then sorts the rest by threshold. encodeLoyaltyTiers writes a list back through toJson
 * without checking it. tierFor and nextTierFor scan a list in any order for the tier reached and
 * the next one.
 */
#include "core/loyalty/loyalty_tier.h"

#include "core/json/bounded_json.h"

#include <algorithm>
#include <limits>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;

// A JSON integer that fits in 64 signed bits; numbers written with a fraction
// or an exponent are not integers.
std::optional<qint64> integerOf(const Json& value)
{
    // The parser holds non-negative integers as unsigned, and is_number_integer is also true for
    // them, so this branch must come first: 2^63 read as int64 would turn negative instead of
    // being refused.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // Floats (even 5.0), strings, booleans and null give none, so fromJson rejects the element.
    return std::nullopt;
}

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool LoyaltyTier::isValid() const
{
    // The name is judged trimmed, so "  " fails; 10000 bp is 100 %.
    return !name.trimmed().isEmpty() && threshold >= 0 && percentBp >= 1 && percentBp <= 10000;
}

nlohmann::ordered_json LoyaltyTier::toJson() const
{
    // Written as held, with no trimming or check, so an invalid tier still encodes and is only
    // dropped when read back.
    return Json{{"name", name.toStdString()}, {"threshold", threshold}, {"percentBp", percentBp}};
}

std::optional<LoyaltyTier> LoyaltyTier::fromJson(const nlohmann::ordered_json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto name = value.find("name");
    const auto threshold = value.find("threshold");
    const auto percentBp = value.find("percentBp");
    if (name == value.end() || threshold == value.end() || percentBp == value.end()
        || !name->is_string())
        return std::nullopt;
    const std::optional<qint64> thresholdValue = integerOf(*threshold);
    const std::optional<qint64> rateValue = integerOf(*percentBp);
    if (!thresholdValue || !rateValue)
        return std::nullopt;
    // Trimmed before isValid runs, so " Gold " is kept as "Gold" and a blank name fails the check.
    LoyaltyTier tier{fromUtf8(name->get<std::string>()).trimmed(), *thresholdValue, *rateValue};
    if (!tier.isValid())
        return std::nullopt;
    return tier;
}

QString LoyaltyTier::toString() const
{
    return QStringLiteral("LoyaltyTier(") + name + QStringLiteral(", ") + QString::number(threshold)
        + QStringLiteral(" Ar, ") + QString::number(percentBp) + QStringLiteral(" bp)");
}

size_t qHash(const LoyaltyTier& tier, size_t seed) noexcept
{
    return qHashMulti(seed, tier.name, tier.threshold, tier.percentBp);
}

QString encodeLoyaltyTiers(const QList<LoyaltyTier>& tiers)
{
    Json array = Json::array();
    for (const LoyaltyTier& tier : tiers)
        array.push_back(tier.toJson());
    // Indent -1 gives compact text; the replace handler puts U+FFFD in place of invalid UTF-8
    // rather than throwing.
    return fromUtf8(array.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QList<LoyaltyTier> parseLoyaltyTiers(const std::optional<QString>& text)
{
    QList<LoyaltyTier> tiers;
    // None, empty or blank text returns at once without calling the parser.
    if (!text || text->trimmed().isEmpty())
        return tiers;
    const std::optional<Json> document = parseBoundedJson(*text);
    // A document that is not an array, such as a single object, gives no tiers.
    if (!document || !document->is_array())
        return tiers;
    for (const Json& element : *document) {
        // Invalid elements are skipped one by one; the valid ones around them are still kept.
        if (std::optional<LoyaltyTier> tier = LoyaltyTier::fromJson(element))
            tiers.append(std::move(*tier));
    }
    // A stable sort keeps the stored order of equal thresholds, which tierFor and nextTierFor rely
    // on to pick the first listed.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const LoyaltyTier& a, const LoyaltyTier& b) { return a.threshold < b.threshold; });
    return tiers;
}

std::optional<LoyaltyTier> tierFor(qint64 spent, const QList<LoyaltyTier>& tiers)
{
    const LoyaltyTier* best = nullptr;
    for (const LoyaltyTier& tier : tiers) {
        // Strict > keeps the first listed among equal thresholds. With thresholds 0, 50000 and
        // 100000, spent 60000 gives the 50000 tier and spent -1 gives none.
        if (tier.threshold <= spent && (!best || tier.threshold > best->threshold))
            best = &tier;
    }
    return best ? std::optional<LoyaltyTier>(*best) : std::nullopt;
}

std::optional<LoyaltyTier> nextTierFor(qint64 spent, const QList<LoyaltyTier>& tiers)
{
    const LoyaltyTier* best = nullptr;
    for (const LoyaltyTier& tier : tiers) {
        // With the same list, spent 60000 gives the 100000 tier; spent 100000 gives none, since a
        // threshold equal to spent is already reached.
        if (tier.threshold > spent && (!best || tier.threshold < best->threshold))
            best = &tier;
    }
    return best ? std::optional<LoyaltyTier>(*best) : std::nullopt;
}

} // namespace korvi::core
