#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvi::core {

// One part of a split payment, or the down payment of a credit sale.
class PaymentPart
{
public:
    PaymentPart(QString method, qint64 amount, std::optional<QString> reference = std::nullopt);

    const QString &method() const { return m_method; }
    qint64 amount() const { return m_amount; }
    // The cheque number or mobile-money reference; none when not given. An
    // empty reference is kept as given and differs from none.
    const std::optional<QString> &reference() const { return m_reference; }

    // {"m": method, "a": amount, "r": reference}; "r" only when the reference
    // is present and not empty.
    nlohmann::ordered_json toJson() const;

    // Reads "m" as a string, "a" as any number cut toward zero, "r" as a
    // string, null or absent. Throws std::invalid_argument on anything else.
    static PaymentPart fromJson(const nlohmann::ordered_json &object);

    bool operator==(const PaymentPart &other) const = default;

private:
    QString m_method;
    qint64 m_amount = 0;
    std::optional<QString> m_reference;
};

size_t qHash(const PaymentPart &part, size_t seed = 0) noexcept;

// The stored form of a split: a compact JSON array of the parts when there are
// two or more, none otherwise (a single part is no split: the sale keeps its
// own method).
std::optional<QString> encodePaymentSplit(const QList<PaymentPart> &parts);

// The parts of a stored split, in order. None, an empty text or anything that
// does not read gives an empty list; the parts are read all or none, and array
// elements that are not objects are skipped.
QList<PaymentPart> decodePaymentSplit(const std::optional<QString> &text);

} // namespace korvi::core
