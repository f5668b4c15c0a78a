#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

namespace korvi::dashboard {

// How a payment method reads in the payments card: its French label (from
// paymentMethodLabel, never the stored key), after an emoji for the five everyday
// methods, and its colour (grey for the others).
struct PaymentLook
{
    QString label;
    QColor color;
};
PaymentLook paymentLook(QStringView method);

} // namespace korvi::dashboard
