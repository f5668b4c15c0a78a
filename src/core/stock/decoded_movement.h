#pragma once

#include "core/stock/stock_exit_reason.h"

#include <QString>

#include <optional>

namespace korvi::core {

// What a stored stock movement was.
enum class MovementKind { entry, sale, cancel, inventory, exit, unknown };

// The reading of one stored movement's type and reason.
struct DecodedMovement {
    MovementKind kind = MovementKind::unknown;
    std::optional<StockExitReason> reason; // exits only
    std::optional<QString> note;           // exits only
    std::optional<QString> saleId;         // sales and sale cancellations

    friend bool operator==(const DecodedMovement&, const DecodedMovement&) = default;
};

// Reads `stock_movements.type` (compared exactly) and `reason` (trimmed).
// Never fails: anything outside the known vocabulary is `unknown`.
DecodedMovement decodeMovement(const QString& type, const std::optional<QString>& reason);

// "Entrée", "Vente", "Sortie" or "Correction".
QString movementKindLabel(MovementKind kind);

// The reason column of the movements journal. `receiptNumber` is the receipt
// of the sale named by `decoded.saleId` when the caller found it.
QString movementReasonLabel(const DecodedMovement& decoded, std::optional<int> receiptNumber);

} // namespace korvi::core
