/*
 * Turns a stored stock movement's type and reason text into a DecodedMovement, then into journal
 * labels. decodeMovement dispatches on the exact type string; exits are split into a reason code
 * and a free note. movementKindLabel and movementReasonLabel only read the decoded result, with
 * the receipt number supplied by the caller.
 */
#include "core/stock/decoded_movement.h"

#include "core/stock/movement_reason_texts.h"

namespace korvi::core {

namespace {

// The sale id after `prefix`, trimmed; none when the reason lacks the prefix
// or nothing follows it.
std::optional<QString> saleIdAfter(const QString& reason, const QString& prefix)
{
    // The prefix match is case-sensitive. "sale:" followed only by blanks gives none.
    if (!reason.startsWith(prefix))
        return std::nullopt;
    const QString id = reason.mid(prefix.size()).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

DecodedMovement decodeExit(const QString& reason)
{
    // Only the first colon splits, so a note may itself contain colons.
    const qsizetype colon = reason.indexOf(QLatin1Char(':'));
    // Without a colon the whole text is the code. The caller has already trimmed it.
    const QString code = colon < 0 ? reason : reason.left(colon).trimmed();
    const QString note = colon < 0 ? QString() : reason.mid(colon + 1).trimmed();
    DecodedMovement decoded{MovementKind::exit, {}, {}, {}};
    // An empty code, as in ": note", falls back to autre.
    decoded.reason = code.isEmpty() ? StockExitReason(StockExitReason::autre)
                                    : StockExitReason::fromCode(code);
    // A blank note stays none rather than an empty string.
    if (!note.isEmpty())
        decoded.note = note;
    return decoded;
}

} // namespace

DecodedMovement decodeMovement(const QString& type, const std::optional<QString>& reason)
{
    const QString text = reason.value_or(QString()).trimmed();
    if (type == QStringLiteral("entry"))
        return {MovementKind::entry, {}, {}, {}};
    // A sale is a sale even when its reason lacks the id; only saleId is then none.
    if (type == QStringLiteral("sale"))
        return {MovementKind::sale, {}, {}, saleIdAfter(text, QStringLiteral("sale:"))};
    if (type == QStringLiteral("exit"))
        return decodeExit(text);
    if (type == QStringLiteral("adjustment")) {
        if (text == QStringLiteral("inventory"))
            return {MovementKind::inventory, {}, {}, {}};
        // "cancel:" with nothing after it is still a cancel, with no saleId.
        if (text.startsWith(QStringLiteral("cancel:")))
            return {MovementKind::cancel, {}, {}, saleIdAfter(text, QStringLiteral("cancel:"))};
    }
    // Any other adjustment text or type gives the default, unknown.
    return {};
}

QString movementKindLabel(MovementKind kind)
{
    switch (kind) {
    case MovementKind::entry: return QStringLiteral("Entrée");
    case MovementKind::sale: return QStringLiteral("Vente");
    case MovementKind::exit: return QStringLiteral("Sortie");
    // Cancel, inventory and unknown all share the "Correction" label.
    case MovementKind::cancel:
    case MovementKind::inventory:
    case MovementKind::unknown: break;
    }
    return QStringLiteral("Correction");
}

QString movementReasonLabel(const DecodedMovement& decoded, std::optional<int> receiptNumber)
{
    switch (decoded.kind) {
    case MovementKind::entry:
        return QStringLiteral("Réapprovisionnement");
    case MovementKind::sale:
        return receiptNumber ? movementReasonSale(*receiptNumber) : QStringLiteral("Vente");
    case MovementKind::cancel:
        return receiptNumber ? movementReasonCancel(*receiptNumber)
                             : QStringLiteral("Annulation de vente");
    case MovementKind::inventory:
        return QStringLiteral("Inventaire");
    case MovementKind::exit: {
        // An exit decoded without a reason is labelled as autre. A note is appended after an em
        // dash, as in the label followed by " — " and the note.
        const QString label =
            stockExitReasonLabel(decoded.reason.value_or(StockExitReason::autre));
        return decoded.note ? label + QStringLiteral(" — ") + *decoded.note : label;
    }
    case MovementKind::unknown:
        break;
    }
    return QStringLiteral("—");
}

} // namespace korvi::core
