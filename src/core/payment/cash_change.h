#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace korvi::core {

// What the cash card of the payment screen shows: the amount still missing,
// or the change to hand back, for the cash received so far.
class CashChange
{
public:
    CashChange(qint64 due, std::optional<qint64> received)
        : m_due(due)
        , m_received(received)
    {
    }

    qint64 due() const { return m_due; }
    // None while nothing was typed.
    std::optional<qint64> received() const { return m_received; }

    // max(0, due - received); 0 when nothing was received.
    qint64 missing() const;
    // max(0, received - due); 0 when nothing was received.
    qint64 change() const;

    bool operator==(const CashChange &other) const = default;

private:
    qint64 m_due = 0;
    std::optional<qint64> m_received;
};

// Up to three amounts the customer is likely to hand over for a due amount, in
// ascending order, each strictly above it: the next multiple of 1000, 5000,
// 10000 and 20000 Ariary, and the banknotes of 500 to 20000 Ariary above it.
// Empty for a due amount below 1.
QList<qint64> suggestedTenders(qint64 due);

} // namespace korvi::core
