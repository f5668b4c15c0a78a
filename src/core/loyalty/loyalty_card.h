#pragma once

#include <QString>

#include <optional>

namespace korvi::core {

// The text of a customer's loyalty QR code: "KORVI-FID:" followed by the id.
QString loyaltyCardCode(const QString& customerId);

// The customer id of a scanned loyalty code (blanks around are ignored; the
// prefix must match exactly); none for anything else. The id is not looked up.
std::optional<QString> loyaltyCardCustomerId(const QString& scanned);

} // namespace korvi::core
