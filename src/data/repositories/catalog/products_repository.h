#pragma once

#include "core/stock/product_attributes.h"
#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/local/live_query.h"
#include "data/local/tables/products_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// What the product form edits (designated initialisers leave the rest at its default). The repository stores the values as given: the form
// checks and trims them. The attributes are stored in their JSON form, none when no
// pair with both a name and a value is left.
struct ProductFields
{
    QString name{};
    std::optional<QString> categoryId{};
    qint64 purchasePrice = 0;
    qint64 salePrice = 0;
    qint64 lowStockThreshold = 5;
    std::optional<QString> barcode{};
    std::optional<QString> photoPath{};
    QList<core::ProductAttribute> attributes{};
};

// The products of the catalogue, their look-up by id and by barcode, and the internal
// code that labels carry when a product has no barcode of its own. Stock is changed
// only by the stock repository once the product exists.
class ProductsRepository
{
public:
    explicit ProductsRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // The product with that id, deleted or not.
    QFuture<std::optional<Product>> getById(const QString &id) const;
    // The live, active product whose barcode, trimmed, equals the trimmed code (letter case
    // counts); when several share it, the one updated last. None for a blank code.
    QFuture<std::optional<Product>> getByBarcode(const QString &code) const;
    // Writes the barcode (none clears it).
    QFuture<void> setBarcode(const QString &id, const std::optional<QString> &barcode);
    // The product's barcode, trimmed, when it has one; otherwise a new internal code
    // ("KV-" and 8 upper-case hexadecimal characters) that no live active product holds,
    // stored as its barcode. Fails with "Produit introuvable : <id>" for an unknown id.
    QFuture<QString> ensureBarcode(const QString &id);

    // Live, active products by name.
    std::shared_ptr<LiveQuery<QList<Product>>> watchProducts() const;
    // Every product row, deleted and inactive ones included, in storage order.
    std::shared_ptr<LiveQuery<QList<Product>>> watchAllIncludingDeleted() const;
    QFuture<QList<Product>> allIncludingDeleted() const;

    // Inserts the product with its opening stock in whole units (also written in
    // thousandths); no stock movement is recorded for it.
    QFuture<Product> createProduct(const ProductFields &fields, qint64 stockQty);
    // Writes every field; the stock and `active` stay as they are.
    QFuture<void> updateProduct(const QString &id, const ProductFields &fields);
    // Hides the product: deleted now and no longer active.
    QFuture<void> softDelete(const QString &id);

    // "KV-" followed by the first 8 hexadecimal digits of a new random UUID, upper case.
    static QString newInternalCode();

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
