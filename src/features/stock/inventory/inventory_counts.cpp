/*
 * Keeps one count field per product id, each holding its text and whether the user has edited it.
 * follow() fills or refills the fields nobody edited with the product's stock, and edit() marks a
 * field as the user's. countedMilli(), refusal() and adjustments() look only at edited fields.
 * markRecorded() hands recorded fields back to follow() so they track the stock again.
 */
#include "features/stock/inventory/inventory_counts.h"

#include "core/format/quantity_format.h"
#include "core/sale/line_total.h"
#include "data/local/tables/product_quantity.h"
#include "ui/number_field_check.h"

namespace korvi::inventory {

void InventoryCounts::follow(const QList<data::Product> &products)
{
    for (const data::Product &product : products) {
        // operator[] creates an empty, unedited field for a product seen for the first time, so it
        // is filled just below.
        Field &field = m_fields[product.id];
        if (!field.edited)
            field.text = core::formatQty(expectedMilli(product));
    }
}

void InventoryCounts::edit(const QString &productId, const QString &text)
{
    // An id not yet followed gets its field created here, already edited.
    Field &field = m_fields[productId];
    field.text = text;
    field.edited = true;
}

QString InventoryCounts::text(const QString &productId) const
{
    // value() yields a default Field for an unknown id, so the text is empty there.
    return m_fields.value(productId).text;
}

bool InventoryCounts::isEdited(const QString &productId) const
{
    return m_fields.value(productId).edited;
}

qint64 InventoryCounts::expectedMilli(const data::Product &product)
{
    return data::ProductQuantity(product).stockMilli();
}

qint64 InventoryCounts::countedMilli(const data::Product &product) const
{
    const auto found = m_fields.constFind(product.id);
    // A product with no field, or with an unedited one, counts as exactly its stock, so its gap is
    // zero.
    if (found == m_fields.constEnd() || !found->edited)
        return expectedMilli(product);
    // An edited text that does not parse falls back to the stock. For example, "abc" on a stock of
    // 5000 counts as 5000 and records nothing.
    return core::parseQty(found->text, true).value_or(expectedMilli(product));
}

core::InventoryCount InventoryCounts::countOf(const data::Product &product) const
{
    return {expectedMilli(product), countedMilli(product), product.purchasePrice};
}

QString InventoryCounts::refusal(const QList<data::Product> &products) const
{
    for (const data::Product &product : products) {
        const auto found = m_fields.constFind(product.id);
        // Fields left as filled, and blank ones, are never refused here.
        if (found == m_fields.constEnd() || !found->edited || found->text.trimmed().isEmpty())
            continue;
        if (const QString message = ui::decimalQuantityFieldError(found->text, true); !message.isEmpty())
            return message;
    }
    return {};
}

QList<data::StockCount> InventoryCounts::adjustments(const QList<data::Product> &products) const
{
    QList<data::StockCount> counts;
    for (const data::Product &product : products) {
        const qint64 counted = countedMilli(product);
        // Only gaps are recorded. With a stock of 5000 and a count of 5000 no row goes out, so an
        // untouched product cannot be reset to an older figure.
        if (counted != expectedMilli(product))
            counts.append({product.id, counted});
    }
    return counts;
}

void InventoryCounts::markRecorded(const QList<data::StockCount> &recorded)
{
    for (const data::StockCount &count : recorded) {
        auto found = m_fields.find(count.productId);
        if (found == m_fields.end() || !found->edited)
            continue;
        // The optional equals the recorded figure only when the text still parses to it. A field
        // typed into again while saving stays edited.
        if (core::parseQty(found->text, true) == count.countedMilli)
            found->edited = false;
    }
}

} // namespace korvi::inventory
