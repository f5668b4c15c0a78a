/*
 * Handles sale fees in three forms: a fee as the cashier defines it (SaleFee), the fee actually
 * charged on a sale (AppliedSaleFee), and the text typed in the fee editor. SaleFee::apply turns a
 * definition into an applied fee. encodeSaleFees and decodeSaleFees carry a list of applied fees
 * to and from a JSON array, and shownSaleFees wraps the decoder for display. SaleFee::toJson and
 * fromJson are a separate round trip. parseFeeAmount, parseFeePercentBp and feePercentText convert
 * between editor text and stored integers.
 */
#include "core/sale/sale_fee.h"

#include "core/json/bounded_json.h"
#include "core/numeric/digit_groups.h"
#include "core/sale/json_int.h"
#include "core/sale/line_total.h"

#include <QDebug>
#include <QRegularExpression>

#include <stdexcept>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;

// One message for every limit breach, shared by the SaleFee constructor and readAppliedFee, so
// both readers fail with the same text.
const char *const kInvalidFee = "invalid sale fee";

// Names the offending key in the message, e.g. wrong type of "amount".
[[noreturn]] void wrongType(const char *key)
{
    throw std::invalid_argument(std::string("invalid sale fee: wrong type of \"") + key + '"');
}

// An integer field is accepted exactly when internal::jsonInt64 gives a value, so the get<qint64>
// calls that follow read an already checked number.
bool isInt64(const Json &value)
{
    return internal::jsonInt64(value).has_value();
}

// An optional integer field of a stored applied fee: absent or null is none.
std::optional<qint64> optionalInt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    // Present but not an integer is an error, unlike absent or null.
    if (!isInt64(*it))
        wrongType(key);
    return it->get<qint64>();
}

// Checks every field's type before any limit, so a wrong type is reported by key rather than as a
// generic invalid fee. The first bad element aborts the whole decodeSaleFees call.
AppliedSaleFee readAppliedFee(const Json &element)
{
    if (!element.is_object())
        throw std::invalid_argument("invalid sale fee: not an object");
    const auto label = element.find("label");
    if (label == element.end() || !label->is_string())
        wrongType("label");
    const auto amount = element.find("amount");
    if (amount == element.end() || !isInt64(*amount))
        wrongType("amount");
    const std::optional<qint64> percentBp = optionalInt(element, "percentBp");
    const std::optional<qint64> base = optionalInt(element, "base");

    // The label is only checked for being non-blank; it is kept untrimmed, as stored.
    const QString text = QString::fromStdString(label->get<std::string>());
    const qint64 value = amount->get<qint64>();
    // The amount has a lower bound only, and the rate must lie in 0..10000 basis points: a stored
    // percentBp of 10001 throws.
    if (text.trimmed().isEmpty() || value < 0 || (percentBp && (*percentBp < 0 || *percentBp > 10000))
        || (base && *base < 0))
        throw std::invalid_argument(kInvalidFee);
    return AppliedSaleFee(text, value, percentBp, base);
}

} // namespace

AppliedSaleFee::AppliedSaleFee(QString label, qint64 amount, std::optional<qint64> percentBp,
                               std::optional<qint64> base)
    : m_label(std::move(label))
    , m_amount(amount)
    , m_percentBp(percentBp)
    , m_base(base)
{
}

// Optional keys are left out when absent. ordered_json keeps them in insertion order: label,
// amount, then percentBp and base.
Json AppliedSaleFee::toJson() const
{
    Json object = Json::object();
    object["label"] = m_label.toStdString();
    object["amount"] = m_amount;
    if (m_percentBp)
        object["percentBp"] = *m_percentBp;
    if (m_base)
        object["base"] = *m_base;
    return object;
}

// The trimmed label is stored and measured, so surrounding blanks neither count toward the 80-unit
// limit nor rescue a blank label. The bound depends on the kind: a value of 10001 throws as a
// percentage but is accepted as a fixed amount.
SaleFee::SaleFee(const QString &label, qint64 value, bool isPercent)
    : m_label(label.trimmed())
    , m_value(value)
    , m_isPercent(isPercent)
{
    // QString::size() counts UTF-16 code units, the unit the limit is set in.
    if (m_label.isEmpty() || m_label.size() > maxLabelLength || value < 0
        || value > (isPercent ? maxPercentBp : maxAmount))
        throw std::invalid_argument(kInvalidFee);
}

AppliedSaleFee SaleFee::apply(qint64 base) const
{
    // A fixed fee ignores the base entirely.
    if (!m_isPercent)
        return AppliedSaleFee(m_label, m_value);
    // The rate and base are recorded with the amount, so the applied fee can be shown as a rate of
    // a base later.
    return AppliedSaleFee(m_label, applyRateBp(base, m_value), m_value, base);
}

Json SaleFee::toJson() const
{
    Json object = Json::object();
    object["label"] = m_label.toStdString();
    object["value"] = m_value;
    object["isPercent"] = m_isPercent;
    return object;
}

// Structural problems return none directly. Limit breaches are caught from the constructor and
// also turned into none, so this never throws std::invalid_argument.
std::optional<SaleFee> SaleFee::fromJson(const Json &object)
{
    if (!object.is_object())
        return std::nullopt;
    const auto label = object.find("label");
    const auto value = object.find("value");
    const auto isPercent = object.find("isPercent");
    if (label == object.end() || !label->is_string() || value == object.end() || !isInt64(*value)
        || isPercent == object.end() || !isPercent->is_boolean())
        return std::nullopt;
    try {
        return SaleFee(QString::fromStdString(label->get<std::string>()), value->get<qint64>(),
                       isPercent->get<bool>());
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

std::optional<QString> encodeSaleFees(const QList<AppliedSaleFee> &fees)
{
    // An empty list yields none rather than "[]".
    if (fees.isEmpty())
        return std::nullopt;
    Json array = Json::array();
    for (const AppliedSaleFee &fee : fees)
        array.push_back(fee.toJson());
    return QString::fromStdString(array.dump());
}

QList<AppliedSaleFee> decodeSaleFees(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return {};
    // A none from parseBoundedJson is reported as not JSON.
    const std::optional<Json> document = parseBoundedJson(*text);
    if (!document)
        throw std::invalid_argument("invalid sale fees: not JSON");
    if (!document->is_array())
        throw std::invalid_argument("invalid sale fees");
    QList<AppliedSaleFee> fees;
    // Reserving the array's size avoids regrowth while appending.
    fees.reserve(qsizetype(document->size()));
    for (const Json &element : *document)
        fees.append(readAppliedFee(element));
    return fees;
}

std::optional<qint64> parseFeeAmount(const QString &text)
{
    // Thousands spaces are removed first, so "1 000" becomes "1000" before the checks.
    const QString digits = joinDigitGroups(text);
    // Thirteen digits hold the limit; more cannot be within it, whatever their value.
    if (digits.isEmpty() || digits.size() > 13)
        return std::nullopt;
    for (const QChar c : digits) {
        // ASCII digits only, so "-5" and "1.000" fail here.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 value = digits.toLongLong();
    if (value > SaleFee::maxAmount)
        return std::nullopt;
    return value;
}

std::optional<qint64> parseFeePercentBp(const QString &text)
{
    // Compiled once, since it is static. At most three whole digits and two decimals.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]{1,2}))?$"));
    // Accepts either decimal separator by turning "," into ".".
    const QString normalised = text.trimmed().replace(u',', u'.');
    const QRegularExpressionMatch match = pattern.match(normalised);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    // The decimal part is padded on the right: "5" becomes "50", so "2,5" gives 2*100+50 = 250. An
    // absent group pads to "00".
    const qint64 hundredths = match.captured(2).leftJustified(2, u'0').toLongLong();
    const qint64 bp = whole * 100 + hundredths;
    // Three digits can reach 999.99, so the 100 % cap is checked here: "100,5" gives 10050 and is
    // refused.
    if (bp > SaleFee::maxPercentBp)
        return std::nullopt;
    return bp;
}

QString feePercentText(qint64 bp)
{
    // Rates are never negative; a negative one is shown with its sign rather
    // than with a negative remainder.
    const bool negative = bp < 0;
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(bp) : static_cast<quint64>(bp);
    const QString sign = negative ? QStringLiteral("-") : QString();
    const quint64 whole = magnitude / 100;
    const quint64 remainder = magnitude % 100;
    if (remainder == 0)
        return sign + QString::number(whole);
    // Two digits with a leading zero: 5 gives "05", so 5 bp shows "0,05".
    QString decimals = QStringLiteral("%1").arg(remainder, 2, 10, QLatin1Char('0'));
    // Since the remainder is not zero, at most one trailing zero can exist: 250 gives "50", then
    // "5", so the result is "2,5".
    if (decimals.endsWith(u'0'))
        decimals.chop(1);
    return sign + QString::number(whole) + u',' + decimals;
}

QList<AppliedSaleFee> shownSaleFees(const std::optional<QString> &text, const QString &where)
{
    // Catches any std::exception, not only std::invalid_argument, so nothing from decoding escapes
    // to the display code.
    try {
        return decodeSaleFees(text);
    } catch (const std::exception &error) {
        qWarning("%s shown without its fees, which do not read: %s", qUtf8Printable(where), error.what());
        return {};
    }
}

} // namespace korvi::core
