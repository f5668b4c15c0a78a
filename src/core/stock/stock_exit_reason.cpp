/*
 * Maps each exit reason to the code stored in the database and to its French label, and builds the
 * text of an exit's reason column from a reason and an optional note.
 */
#include "core/stock/stock_exit_reason.h"

namespace korvi::core {

QList<StockExitReason> StockExitReason::all()
{
    return {casse, perte, vol, don, perso, retourFournisseur, autre};
}

StockExitReason StockExitReason::fromCode(QStringView code)
{
    // Exact, case-sensitive match over all(); an unknown code gives autre.
    for (const StockExitReason reason : all()) {
        if (reason.code() == code)
            return reason;
    }
    return autre;
}

QString StockExitReason::code() const
{
    switch (m_value) {
    case casse: return QStringLiteral("casse");
    case perte: return QStringLiteral("perte");
    case vol: return QStringLiteral("vol");
    case don: return QStringLiteral("don");
    case perso: return QStringLiteral("perso");
    case retourFournisseur: return QStringLiteral("retour_fournisseur");
    // autre shares the fallback return with any value outside the enumeration.
    case autre: break;
    }
    return QStringLiteral("autre");
}

QString stockExitReasonLabel(StockExitReason reason)
{
    switch (reason) {
    case StockExitReason::casse: return QStringLiteral("Casse");
    case StockExitReason::perte: return QStringLiteral("Perte");
    case StockExitReason::vol: return QStringLiteral("Vol");
    case StockExitReason::don: return QStringLiteral("Don");
    case StockExitReason::perso: return QStringLiteral("Consommation perso");
    case StockExitReason::retourFournisseur: return QStringLiteral("Retour fournisseur");
    case StockExitReason::autre: break;
    }
    return QStringLiteral("Autre");
}

QString encodeExitReason(StockExitReason reason, const std::optional<QString>& note)
{
    const QString trimmed = note.value_or(QString()).trimmed();
    // An absent or blank note gives only the code; perte with " tombé " gives "perte: tombé".
    if (trimmed.isEmpty())
        return reason.code();
    return reason.code() + QStringLiteral(": ") + trimmed;
}

} // namespace korvi::core
