#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace korvi::core {

// An amount collected, split into cash, mobile money and card.
struct PaymentVentilation
{
    qint64 cash = 0;
    qint64 mobile = 0;
    // Card and cheque.
    qint64 card = 0;

    // One amount under the class of its payment method key: "cash" as cash,
    // "carte" and "cheque" as card, every other key (mobile money, unknown
    // keys, even "credit") as mobile money.
    static PaymentVentilation ofMethod(QStringView method, qint64 amount);

    // The sum of the three, clamped to the 64-bit range like every sum of this type.
    qint64 total() const;

    PaymentVentilation operator+(const PaymentVentilation &other) const;
    PaymentVentilation &operator+=(const PaymentVentilation &other);
    bool operator==(const PaymentVentilation &other) const = default;
};

// How one sale's amount was collected: by the parts of its stored split when
// the split reads as at least one part (the sale's own method and amount are
// then not used), otherwise the whole amount under the sale's method.
PaymentVentilation ventilateSale(QStringView method, const std::optional<QString> &split, qint64 amount);

} // namespace korvi::core
