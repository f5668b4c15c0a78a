#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace korvi::core {

// Why stock left the shop other than by a sale. Behaves as its enumeration
// (`reason == StockExitReason::vol`, `switch (reason)`), with its stored code.
class StockExitReason {
public:
    enum Value { casse, perte, vol, don, perso, retourFournisseur, autre };

    constexpr StockExitReason(Value value = autre) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // Every reason, in the order the exit form offers them.
    static QList<StockExitReason> all();

    // The reason whose code is exactly `code`; `autre` when none is.
    static StockExitReason fromCode(QStringView code);

    // The code stored in `stock_movements.reason` ("retour_fournisseur", ...).
    QString code() const;

private:
    Value m_value;
};

// French label of a reason ("Consommation perso", ...).
QString stockExitReasonLabel(StockExitReason reason);

// The `reason` column of an exit: the code, then ": " and the trimmed note
// when there is one.
QString encodeExitReason(StockExitReason reason, const std::optional<QString>& note);

} // namespace korvi::core
