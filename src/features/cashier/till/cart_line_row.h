#pragma once

#include "core/sale/cart_line.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace korvi::ui {
class ElidedLabel;
class IconTileButton;
class ProductThumb;
} // namespace korvi::ui

namespace korvi::cashier {

// What a line row asks of its panel, each with the line's product id.
struct CartLineActions
{
    std::function<void(const QString &)> decrement{};
    std::function<void(const QString &)> increment{};
    std::function<void(const QString &)> remove{};
    std::function<void(const QString &)> editDiscount{};
    std::function<void(const QString &)> editQuantity{};
};

// One line of the cart panel ("cart-line-" and the product id): the thumbnail, the
// name and unit price, "−", the quantity (a link to the small-quantity sheet), "+",
// the discount label ("Remise", or the discount applied taken off), the line total
// before discount and ✕. A row is updated in place when its line changes.
class CartLineRow : public QWidget
{
    Q_OBJECT

public:
    CartLineRow(const QString &productId, const CartLineActions &actions, QWidget *parent = nullptr);

    // The line, the share of the discount it carries, and its picture.
    void setLine(const core::CartLine &line, qint64 appliedDiscount, const QString &photoPath, const QString &emoji);
    // A thin rule above the row, for every row after the first.
    void setDivider(bool divider);
    // Its buttons in the order Tab visits them: ✕, "−", the quantity, "+", the discount.
    const QList<QWidget *> &controls() const { return m_controls; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_productId;
    bool m_divider = false;
    ui::ProductThumb *m_thumb;
    ui::ElidedLabel *m_name;
    QLabel *m_unitPrice;
    QPushButton *m_quantity;
    QPushButton *m_discount;
    QLabel *m_total;
    QList<QWidget *> m_controls;
    QString m_photoPath;
    QString m_emoji;
};

} // namespace korvi::cashier
