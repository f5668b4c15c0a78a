#pragma once

#include "data/local/tables/sales_table.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The figures and texts of the sales history, computed from the day's sales: pure
// functions, so that the screens only lay them out.
namespace korvi::history {

// The figures of one day of the history.
struct HistoryDayFigures
{
    // Every sale listed for the day, cancelled ones included.
    qint64 listed = 0;
    // The completed sales, and the sum of their totals (clamped to the 64-bit range).
    qint64 salesCount = 0;
    qint64 salesTotal = 0;
    // The money received in the day, as the period summary counts it.
    qint64 collected = 0;
    // salesTotal / salesCount with the fraction dropped; 0 without a completed sale.
    qint64 averageTicket = 0;
    // The latest soldAt of the day, cancelled sales included; none without a sale.
    std::optional<QDateTime> lastSaleAt;
};

HistoryDayFigures historyDayFigures(const QList<data::Sale> &sales, qint64 collected);

// The change from `previous` to `current` in whole percent, halves away from zero;
// none when `previous` is 0.
std::optional<qint64> percentChange(qint64 current, qint64 previous);

// The line under a figure compared with the day before: "↑ 50% vs veille" (up for a
// change of 0 or more), "↓ 100% vs veille", or "—" without a change.
QString comparisonLine(std::optional<qint64> change);

// "lundi 5 janvier 2025": weekday and month in lower case.
QString historyDayText(QDate day);
// "14:05", "05/03/2026" and "05/03/2026 · 14:05", in local time.
QString timeText(const QDateTime &moment);
QString shortDateText(const QDateTime &moment);
QString dateTimeText(const QDateTime &moment);

// How a payment method is marked in the history: the symbol and colours of the
// administrator's pill, and the dot of a tile.
struct PaymentLook
{
    QString symbol;
    QColor text;
    QColor ground;
    QColor dot;
};
PaymentLook paymentLook(const QString &methodKey);

// "Annulée" for a cancelled sale, the payment method's label otherwise.
QString paymentText(const data::Sale &sale);
bool isCancelled(const data::Sale &sale);
bool isServiceSale(const data::Sale &sale);

} // namespace korvi::history
