/*
 * Turns stored stock movements into journal entries and names the journal's periods and type
 * groups. journalEntries decodes each movement's type and reason, looks up the product, the user
 * and any receipt number in the given maps, and fills one export row per movement in the input
 * order. The period helpers map a JournalPeriod to its date range and label. The type-group
 * helpers give the chip keys in order and their labels.
 */
#include "features/stock/movements/movement_journal.h"

#include "core/numeric/wide_math.h"
#include "core/reports/report_ranges.h"
#include "l10n/app_localizations.h"

namespace korvi::stock {

namespace {

// Shown when a product or user id is missing from its map.
const QString kNone = QStringLiteral("—");

} // namespace

// Uses the stored thousandths when present; otherwise qty × 1000, e.g. qty 3 with no qtyMilli
// gives 3000.
qint64 movementQtyMilli(const data::StockMovement &movement)
{
    // An older file may hold any 64-bit value: the thousandths saturate, never wrap.
    return movement.qtyMilli.value_or(core::internal::saturatedMul(movement.qty, 1000));
}

QList<JournalEntry> journalEntries(const QList<data::StockMovement> &movements,
                                   const QHash<QString, QString> &productNames,
                                   const QHash<QString, QString> &userNames,
                                   const QHash<QString, qint64> &receiptNumbers)
{
    QList<JournalEntry> entries;
    entries.reserve(movements.size());
    for (const data::StockMovement &movement : movements) {
        const core::DecodedMovement decoded = core::decodeMovement(movement.type, movement.reason);
        std::optional<int> receipt;
        // Only a movement decoded with a sale id looks up a receipt. A sale id missing from the
        // map leaves the reason without a number.
        if (decoded.saleId) {
            if (const auto found = receiptNumbers.constFind(*decoded.saleId); found != receiptNumbers.constEnd())
                receipt = int(*found);
        }
        JournalEntry entry;
        entry.kind = decoded.kind;
        entry.row.by = userNames.value(movement.createdBy, kNone);
        entry.row.productName = productNames.value(movement.productId, kNone);
        entry.row.qtyMilli = movementQtyMilli(movement);
        entry.row.reasonLabel = core::movementReasonLabel(decoded, receipt);
        // An absent supplier becomes an empty string, which the card then leaves out.
        entry.row.supplier = movement.supplier.value_or(QString());
        entry.row.typeLabel = core::movementKindLabel(decoded.kind);
        entry.row.unitCost = movement.unitCost;
        entry.row.when = movement.occurredAt;
        entries.append(entry);
    }
    return entries;
}

core::DateTimeRange journalRange(JournalPeriod period, const QDateTime &now)
{
    switch (period) {
    case JournalPeriod::today: return core::dayRange(now);
    case JournalPeriod::week: return core::weekRange(now);
    case JournalPeriod::month: return core::monthRange(now);
    case JournalPeriod::previousMonth: return core::previousMonthRange(now);
    }
    // Reached only for a value outside the enum; it falls back to the current month.
    return core::monthRange(now);
}

QString journalPeriodLabel(JournalPeriod period)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (period) {
    case JournalPeriod::today: return texts.movementsPeriodToday();
    case JournalPeriod::week: return texts.movementsPeriodWeek();
    case JournalPeriod::month: return texts.movementsPeriodMonth();
    case JournalPeriod::previousMonth: return texts.movementsPeriodPreviousMonth();
    }
    // Same fallback for an out-of-range value: an empty label.
    return {};
}

QStringList journalTypeGroups()
{
    return {QStringLiteral("all"), QStringLiteral("entry"), QStringLiteral("sale"), QStringLiteral("exit"),
            QStringLiteral("adjustment")};
}

QString journalTypeLabel(const QString &typeGroup)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (typeGroup == QLatin1String("entry"))
        return texts.movementsTypeEntries();
    if (typeGroup == QLatin1String("sale"))
        return texts.movementsTypeSales();
    if (typeGroup == QLatin1String("exit"))
        return texts.movementsTypeExits();
    if (typeGroup == QLatin1String("adjustment"))
        return texts.movementsTypeCorrections();
    // Any other key, "all" included, reads as all types.
    return texts.movementsTypeAll();
}

} // namespace korvi::stock
