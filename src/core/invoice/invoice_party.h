#pragma once

#include <QString>

#include <optional>

namespace korvi::core::invoice {

// One side of an invoice: the shop selling, or the customer billed.
struct InvoiceParty
{
    QString name;
    std::optional<QString> address;
    std::optional<QString> phone;
    // Tax identification number.
    std::optional<QString> nif;
    // Statistical number.
    std::optional<QString> stat;

    bool operator==(const InvoiceParty &other) const = default;
};

} // namespace korvi::core::invoice
