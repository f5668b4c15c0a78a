#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

// The short keys naming how a sale or a customer payment was paid. They are
// stored in the sales and payment rows, so their texts never change.
namespace korvi::core::payment_method {

inline constexpr QLatin1StringView cash{"cash"};
inline constexpr QLatin1StringView carte{"carte"};
inline constexpr QLatin1StringView mvola{"mvola"};
inline constexpr QLatin1StringView orange{"orange"};
inline constexpr QLatin1StringView airtel{"airtel"};
inline constexpr QLatin1StringView cheque{"cheque"};
// A sale paid in two parts or more; its parts are kept beside it.
inline constexpr QLatin1StringView split{"split"};
// A sale paid later, in full or after a down payment.
inline constexpr QLatin1StringView credit{"credit"};

} // namespace korvi::core::payment_method

namespace korvi::core {

// Every key, in the order in which screens list them: cash, carte, mvola,
// orange, airtel, cheque, split, credit.
QList<QString> allPaymentMethods();

// The French label of a key: "Espèces", "Carte", "MVola", "Orange Money",
// "Airtel Money", "Chèque", "Plusieurs modes", "Crédit (payer plus tard)".
// An unknown or empty key reads as cash ("Espèces").
QString paymentMethodLabel(QStringView key);

// True for the mobile-money keys "mvola", "orange" and "airtel" only.
bool isMobileMoney(QStringView key);

} // namespace korvi::core
