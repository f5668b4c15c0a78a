#pragma once

#include "core/export/movement_export.h"
#include "core/reports/date_time_range.h"
#include "core/stock/decoded_movement.h"
#include "data/local/tables/stock_movements_table.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// What the movements journal lists and exports, as plain values.
namespace korvi::stock {

// One movement as the journal shows it: the texts of its export row and its kind.
struct JournalEntry
{
    core::exporting::MovementExportRow row;
    core::MovementKind kind = core::MovementKind::unknown;
};

// The movements in their order, each resolved against the names of the products (by
// id, deleted ones included), of the active users, and the receipt numbers of the
// period's sales (by sale id); whatever is not found shows "—" or no number.
QList<JournalEntry> journalEntries(const QList<data::StockMovement> &movements,
                                   const QHash<QString, QString> &productNames,
                                   const QHash<QString, QString> &userNames,
                                   const QHash<QString, qint64> &receiptNumbers);

// The signed quantity of a stored movement in thousandths.
qint64 movementQtyMilli(const data::StockMovement &movement);

// The periods of the journal, in the order of their chips.
enum class JournalPeriod { today, week, month, previousMonth };
inline constexpr JournalPeriod journalPeriods[] = {JournalPeriod::today, JournalPeriod::week, JournalPeriod::month,
                                                   JournalPeriod::previousMonth};
core::DateTimeRange journalRange(JournalPeriod period, const QDateTime &now);
QString journalPeriodLabel(JournalPeriod period);

// The type groups of the journal ("all", "entry", "sale", "exit", "adjustment"), in the
// order of their chips, and their labels.
QStringList journalTypeGroups();
QString journalTypeLabel(const QString &typeGroup);

} // namespace korvi::stock
