#pragma once

#include "core/stock/inventory_count.h"
#include "data/local/tables/products_table.h"
#include "data/repositories/sales/stock_repository.h"

#include <QHash>
#include <QList>
#include <QString>

namespace korvi::inventory {

// The count fields of an inventory, one per product met, and what they amount to.
//
// A field starts with the product's stock. Only a field the user edited counts: one
// left as filled follows the product's stock as it changes (sales go on during a
// count) and is never recorded, so that recording cannot set a product back to the
// stock it had when the screen opened. An edited field counts when it reads as a
// quantity of zero or more (decimals allowed); otherwise the product is not counted.
class InventoryCounts
{
public:
    // Creates the fields of products met for the first time and brings every field not
    // edited back to its product's stock.
    void follow(const QList<data::Product> &products);

    // The field's text as the user typed it; marks it edited.
    void edit(const QString &productId, const QString &text);

    QString text(const QString &productId) const;
    bool isEdited(const QString &productId) const;

    // The product's stock in thousandths as the shop holds it.
    static qint64 expectedMilli(const data::Product &product);
    // What was counted for the product: the edited field's quantity, else the expected one.
    qint64 countedMilli(const data::Product &product) const;
    core::InventoryCount countOf(const data::Product &product) const;

    // Why the counts cannot be recorded: the message for the first of `products` whose
    // edited field is neither blank nor a quantity of zero or more within the bound
    // (ui::decimalQuantityFieldError); empty when every field reads.
    QString refusal(const QList<data::Product> &products) const;

    // The counts to record: each product whose counted quantity differs from its stock.
    QList<data::StockCount> adjustments(const QList<data::Product> &products) const;

    // After `recorded` went in: fields whose text is still the one recorded stop being
    // edited and follow the stock again (which now is their count).
    void markRecorded(const QList<data::StockCount> &recorded);

private:
    struct Field
    {
        QString text;
        bool edited = false;
    };
    QHash<QString, Field> m_fields;
};

} // namespace korvi::inventory
