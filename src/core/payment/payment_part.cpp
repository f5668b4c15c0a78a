/*
 * Stores the parts of a split payment as compact JSON and reads them back. encodePaymentSplit
 * writes each part through toJson only when there are two or more. decodePaymentSplit reads the
 * text through parseBoundedJson and fromJson; fromJson reports any malformed part by throwing
 * std::invalid_argument through unreadable, and decodePaymentSplit turns that into an empty list.
 */
#include "core/payment/payment_part.h"

#include "core/json/bounded_json.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace korvi::core {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void unreadable(const char *what)
{
    throw std::invalid_argument(std::string("unreadable payment part: ") + what);
}

// Any JSON number as whole Ariary, cut toward zero; numbers outside the 64-bit
// range cannot be an amount and are refused rather than wrapped.
qint64 wholeAmount(const Json &value)
{
    // Non-negative integers are held as unsigned and also answer is_number_integer, so they are
    // checked first against the qint64 maximum.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            unreadable("amount out of range");
        return static_cast<qint64>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // trunc cuts toward zero, so 1999.9 gives 1999 and -2.5 gives -2; the range is tested on
        // the double because casting an out-of-range double to qint64 is undefined.
        const double t = std::trunc(value.get<double>());
        // 2^63 is exactly representable; anything at or past it is out of range.
        if (!std::isfinite(t) || t >= 9223372036854775808.0 || t < -9223372036854775808.0)
            unreadable("amount out of range");
        return static_cast<qint64>(t);
    }
    // Strings, booleans, null, arrays and objects all end here.
    unreadable("\"a\" is not a number");
}

} // namespace

PaymentPart::PaymentPart(QString method, qint64 amount, std::optional<QString> reference)
    : m_method(std::move(method))
    , m_amount(amount)
    , m_reference(std::move(reference))
{
}

Json PaymentPart::toJson() const
{
    Json object = Json::object();
    object["m"] = m_method.toStdString();
    object["a"] = m_amount;
    // An empty reference is not written, so it reads back as none rather than as an empty string.
    if (m_reference && !m_reference->isEmpty())
        object["r"] = m_reference->toStdString();
    return object;
}

PaymentPart PaymentPart::fromJson(const Json &object)
{
    if (!object.is_object())
        unreadable("not an object");
    const auto m = object.find("m");
    if (m == object.end() || !m->is_string())
        unreadable("\"m\" is not a string");
    const auto a = object.find("a");
    if (a == object.end())
        unreadable("\"a\" is missing");
    std::optional<QString> reference;
    // A null "r" reads as no reference, like an absent one.
    if (const auto r = object.find("r"); r != object.end() && !r->is_null()) {
        if (!r->is_string())
            unreadable("\"r\" is not a string");
        reference = QString::fromStdString(r->get<std::string>());
    }
    return PaymentPart(QString::fromStdString(m->get<std::string>()), wholeAmount(*a), std::move(reference));
}

size_t qHash(const PaymentPart &part, size_t seed) noexcept
{
    return qHashMulti(seed, part.method(), part.amount(), part.reference().has_value(),
                      part.reference().value_or(QString()));
}

std::optional<QString> encodePaymentSplit(const QList<PaymentPart> &parts)
{
    // Zero or one part gives none: a lone cash part of 5000 is stored as no split.
    if (parts.size() < 2)
        return std::nullopt;
    Json array = Json::array();
    for (const PaymentPart &part : parts)
        array.push_back(part.toJson());
    // dump() with no indent writes compact text without spaces.
    return QString::fromStdString(array.dump());
}

QList<PaymentPart> decodePaymentSplit(const std::optional<QString> &text)
{
    // Only none and the empty string return early; any other text goes to parseBoundedJson.
    if (!text || text->isEmpty())
        return {};
    const std::optional<Json> document = parseBoundedJson(*text);
    if (!document || !document->is_array())
        return {};
    QList<PaymentPart> parts;
    try {
        for (const Json &element : *document) {
            // Elements that are not objects, such as numbers or null, are skipped silently, while
            // a malformed object aborts the whole list.
            if (element.is_object())
                parts.append(PaymentPart::fromJson(element));
        }
    } catch (const std::invalid_argument &) {
        // One unreadable part makes the whole split unreadable.
        return {};
    }
    return parts;
}

} // namespace korvi::core
