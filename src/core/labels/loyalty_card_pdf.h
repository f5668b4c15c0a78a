#pragma once

#include "core/document/document.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>

namespace korvi::core::labels {

// What the loyalty card prints.
struct LoyaltyCardInputs
{
    // The holder, printed large.
    QString customerName;
    // Encoded as loyaltyCardCode(customerId) in the QR symbol and the reference line.
    QString customerId;
    // The badge of the customer's loyalty tier; no badge without one.
    std::optional<QString> tier;
    QString shopName;
};

// The faces of the card: Plus Jakarta Sans, regular and bold.
class LoyaltyCardTheme
{
public:
    // Loads both font files; throws std::runtime_error when either cannot be loaded,
    // since the card has no stand-in faces.
    static LoyaltyCardTheme load(const QString &regularPath, const QString &boldPath);
    // The same from the bundled faces.
    static LoyaltyCardTheme load();

    QFont font(qreal size, bool strong) const;

private:
    LoyaltyCardTheme(QString regular, QString bold);

    QString m_regular;
    QString m_bold;
};

// The 90 × 55 mm card titled "Carte de fidélité": the dark panel with the shop, the
// holder and the tier badge, the framed QR symbol of the customer's loyalty code and
// the reference line under a separator. Every text stays on one line, shrunk to fit
// its place.
document::Document buildLoyaltyCardDocument(const LoyaltyCardInputs &inputs, const LoyaltyCardTheme &theme);

// The PDF of the card in the bundled faces. Reads no storage; throws when a face
// cannot be loaded or the id cannot be encoded.
QByteArray buildLoyaltyCardPdf(const LoyaltyCardInputs &inputs);

// "carte-fidelite-<id>.pdf" with only the letters, digits, ".", "_" and "-" of the id,
// which may come from another device.
QString loyaltyCardFileName(const QString &customerId);

} // namespace korvi::core::labels
