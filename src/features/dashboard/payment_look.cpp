/*
 * Turns a stored payment method key into the label and colour the payments card shows, trying the
 * five known keys in turn and falling back to a plain grey label.
 */
#include "features/dashboard/payment_look.h"

#include "core/payment/payment_method.h"
#include "ui/app_colors.h"

namespace korvi::dashboard {

PaymentLook paymentLook(QStringView method)
{
    namespace pm = core::payment_method;
    // Each branch reuses this one label, so the text after the emoji is always what
    // paymentMethodLabel gives.
    const QString label = core::paymentMethodLabel(method);
    const auto with = [&label](const char *emoji, QColor color) {
        return PaymentLook{QString::fromUtf8(emoji) + QLatin1Char(' ') + label, color};
    };
    if (method == pm::cash)
        return with("💵", ui::colors::brandViolet);
    if (method == pm::mvola)
        return with("📱", ui::colors::mvolaPurple);
    if (method == pm::orange)
        return with("🟠", ui::colors::warningOrange);
    if (method == pm::airtel)
        return with("🔴", ui::colors::dangerRed);
    if (method == pm::carte)
        return with("💳", ui::colors::brandMagenta);
    // An unknown key gets the bare label, with no emoji and no space before it.
    return {label, ui::colors::bodyGrey};
}

} // namespace korvi::dashboard
