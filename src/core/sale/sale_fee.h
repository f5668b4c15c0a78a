#pragma once

#include "core/numeric/value_bounds.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvi::core {

// A fee as charged on one sale: what the sale's stored fees list holds.
class AppliedSaleFee
{
public:
    AppliedSaleFee(QString label, qint64 amount, std::optional<qint64> percentBp = std::nullopt,
                   std::optional<qint64> base = std::nullopt);

    const QString &label() const { return m_label; }
    qint64 amount() const { return m_amount; }
    // Both present only for a percentage fee: the rate and the amount it was
    // applied to.
    std::optional<qint64> percentBp() const { return m_percentBp; }
    std::optional<qint64> base() const { return m_base; }

    // {"label", "amount"[, "percentBp", "base"]}.
    nlohmann::ordered_json toJson() const;

    bool operator==(const AppliedSaleFee &other) const = default;

private:
    QString m_label;
    qint64 m_amount = 0;
    std::optional<qint64> m_percentBp;
    std::optional<qint64> m_base;
};

// An extra fee of a sale (delivery, packaging...) as the cashier defined it:
// a fixed amount or a percentage of the cart's net total.
class SaleFee
{
public:
    static constexpr qsizetype maxLabelLength = 80;
    static constexpr qint64 maxPercentBp = 10000;
    // The limit of every amount of the program: a fee takes what a price takes.
    static constexpr qint64 maxAmount = korvi::core::maxAmount;

    // Trims the label. Throws std::invalid_argument("invalid sale fee") for a
    // label empty after trimming or longer than 80 UTF-16 code units, a
    // negative value, or a value above 10000 (percentage) or maxAmount,
    // 1 000 000 000 000 (fixed amount).
    SaleFee(const QString &label, qint64 value, bool isPercent);

    const QString &label() const { return m_label; }
    // Basis points for a percentage, Ariary for a fixed amount.
    qint64 value() const { return m_value; }
    bool isPercent() const { return m_isPercent; }

    // The fee charged on a base amount: a fixed fee in full, with no rate and
    // no base; a percentage fee as (base * value + 5000) / 10000, with its rate
    // and base.
    AppliedSaleFee apply(qint64 base) const;

    // {"label", "value", "isPercent"}, the form kept in a parked cart.
    nlohmann::ordered_json toJson() const;
    // The reverse of toJson; none when a key has the wrong type or the fee
    // breaks the limits above.
    static std::optional<SaleFee> fromJson(const nlohmann::ordered_json &object);

    bool operator==(const SaleFee &other) const = default;

private:
    QString m_label;
    qint64 m_value = 0;
    bool m_isPercent = false;
};

// The stored fees of a sale: none for an empty list (the column stays NULL),
// otherwise a compact JSON array of the applied fees.
std::optional<QString> encodeSaleFees(const QList<AppliedSaleFee> &fees);

// Reads the stored fees back; none or an empty text gives an empty list.
// Unlike the other readers it fails loudly, since only the program writes this
// column: std::invalid_argument for text that is not JSON, a value that is not
// an array ("invalid sale fees"), an element or field of the wrong type, or a
// fee out of its limits ("invalid sale fee"). Labels are kept as stored.
QList<AppliedSaleFee> decodeSaleFees(const std::optional<QString> &text);

// The stored fees for what shows a recorded sale all the same (its ticket, its
// detail): fees that do not read are left out rather than the whole sale, and the
// failure is logged with `where` (which sale, which document).
QList<AppliedSaleFee> shownSaleFees(const std::optional<QString> &text, const QString &where);

// A fixed fee typed in the fee editor: the thousands spaces are dropped
// (joinDigitGroups) and the rest must be digits of a value of at most SaleFee::maxAmount.
// "1 000" gives 1000 and "1 000 000 000 000" the limit; "1.000", "-5" and anything past
// the limit give none.
std::optional<qint64> parseFeeAmount(const QString &text);

// A fee percentage typed in the fee editor, in basis points: 1 to 3 digits,
// optionally "," or "." and 1 or 2 decimals, at most 100 %. "2,5" gives 250,
// "2.05" 205, "100" 10000; "100,5" gives none.
std::optional<qint64> parseFeePercentBp(const QString &text);

// A fee rate shown without its sign, with a decimal comma and no trailing
// zero: 500 gives "5", 250 "2,5", 205 "2,05", 5 "0,05".
QString feePercentText(qint64 bp);

} // namespace korvi::core
