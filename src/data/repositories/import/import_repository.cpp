/*
 * Writes confirmed product-import plans and reads the name keys those plans are built from. Names
 * are compared through normalizeName throughout: the existing-name queries return those keys, and
 * PlanWriter indexes categories and products by them. apply runs one PlanWriter inside a
 * transaction. The writer loads the category index when it is built and creates missing categories
 * first, so the products inserted next can find their category id. With the update strategy it
 * then rewrites matching active products, recording each stock change as a movement. Every row
 * written shares one timestamp and is marked not synced.
 */
#include "data/repositories/import/import_repository.h"

#include "core/catalog/emoji.h"
#include "core/import/value_parsers.h"
#include "core/numeric/wide_math.h"
#include "core/sale/line_total.h"
#include "core/stock/product_attributes.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/product_quantity.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/stock_movements_table.h"

#include <QHash>

namespace korvi::data {

namespace {

using namespace Qt::StringLiterals;
using core::importing::ImportedProduct;
using core::importing::ImportPlan;
using core::importing::normalizeName;

const QString kNotDeleted = u"\"deleted_at\" IS NULL"_s;
// Products also need active = 1, so deactivated products are neither reported as existing nor
// updated.
const QString kLiveActive = u"\"deleted_at\" IS NULL AND \"active\" = 1"_s;

// The table and condition are spliced into the SQL text; callers pass the table classes' own names
// and the constants above. Names with the same key collapse into one entry.
QSet<QString> keysOf(SqlConnection &connection, const QString &table, const QString &where)
{
    QSet<QString> keys;
    for (const SqlRow &row : connection.select(u"SELECT \"name\" FROM \""_s + table + u"\" WHERE "_s + where))
        keys.insert(normalizeName(row.at(0).toString()));
    return keys;
}

// Attributes keep their order from the row; any whose name is not in kept is dropped before
// encoding.
std::optional<QString> keptAttributes(const ImportedProduct &product, const QSet<QString> &kept)
{
    QList<core::ProductAttribute> attributes;
    for (const core::ProductAttribute &attribute : product.attributes) {
        if (kept.contains(attribute.name))
            attributes.append(attribute);
    }
    return core::encodeProductAttributes(attributes);
}

// The writing of one plan inside its transaction, at one instant.
class PlanWriter
{
public:
    // The category index is read once here; createCategories adds what it inserts to the same map,
    // so later lookups see the new ids.
    PlanWriter(SqlConnection &connection, QDateTime now, const QSet<QString> &kept, QString userId)
        : m_connection(connection)
        , m_now(std::move(now))
        , m_kept(kept)
        , m_userId(std::move(userId))
    {
        // When two categories share a key, the one read last wins.
        for (const Category &category : CategoriesTable::select(connection, kNotDeleted, {}, u"\"rowid\" ASC"_s))
            m_categories.insert(normalizeName(category.name), category.id);
    }

    // Two names with the same key create one category, from the first name, and only inserted
    // categories are counted.
    qint64 createCategories(const QStringList &names)
    {
        qint64 created = 0;
        for (const QString &name : names) {
            const QString key = normalizeName(name);
            if (m_categories.contains(key))
                continue;
            CategoriesCompanion row = CategoriesCompanion::insert(name);
            // A name with no matching emoji gets an empty icon rather than no value.
            row.icon = core::emojiForName(name).value_or(u""_s);
            stamp(row);
            m_categories.insert(key, CategoriesTable::insertReturning(m_connection, row).id);
            ++created;
        }
        return created;
    }

    void createProduct(const ImportedProduct &product)
    {
        // Missing prices and stock become 0; the opening stock gets no movement row.
        ProductsCompanion row = ProductsCompanion::insert(product.name);
        row.categoryId = categoryOf(product);
        row.purchasePrice = product.purchasePrice.value_or(0);
        row.salePrice = product.salePrice.value_or(0);
        const qint64 stock = product.stockMilli.value_or(0);
        row.stockQtyMilli = stock;
        row.stockQty = core::legacyQty(stock);
        row.lowStockThreshold = product.lowStockThreshold;
        row.barcode = product.barcode;
        row.attributes = keptAttributes(product, m_kept);
        stamp(row);
        ProductsTable::insert(m_connection, row);
    }

    // Products are re-read inside the transaction; if two stored products share a key, the one
    // with the higher rowid is kept in the map.
    qint64 updateProducts(const QList<ImportedProduct> &products)
    {
        QHash<QString, Product> stored;
        for (const Product &product : ProductsTable::select(m_connection, kLiveActive, {}, u"\"rowid\" ASC"_s))
            stored.insert(normalizeName(product.name), product);
        qint64 updated = 0;
        for (const ImportedProduct &product : products) {
            const auto found = stored.constFind(normalizeName(product.name));
            // Deleted or deactivated since the analysis: nothing to update.
            if (found == stored.cend())
                continue;
            // Only products found again are counted, so the result can be lower than the plan's
            // list.
            update(*found, product);
            ++updated;
        }
        return updated;
    }

private:
    // Works for any companion with createdAt, updatedAt and isSynced fields.
    template<class Companion>
    void stamp(Companion &row) const
    {
        row.createdAt = m_now;
        row.updatedAt = m_now;
        row.isSynced = false;
    }

    // A category name with no key in the index yields no category id.
    std::optional<QString> categoryOf(const ImportedProduct &product) const
    {
        if (!product.categoryName)
            return std::nullopt;
        const auto found = m_categories.constFind(normalizeName(*product.categoryName));
        return found == m_categories.cend() ? std::nullopt : std::optional<QString>(*found);
    }

    // Only values the import row carries are assigned to the change; updatedAt and isSynced are
    // always written.
    void update(const Product &stored, const ImportedProduct &product)
    {
        ProductsCompanion change;
        change.updatedAt = m_now;
        change.isSynced = false;
        if (product.purchasePrice)
            change.purchasePrice = *product.purchasePrice;
        if (product.salePrice)
            change.salePrice = *product.salePrice;
        if (product.categoryName)
            change.categoryId = categoryOf(product);
        if (!product.attributes.isEmpty())
            change.attributes = keptAttributes(product, m_kept);
        if (product.stockMilli) {
            change.stockQtyMilli = *product.stockMilli;
            change.stockQty = core::legacyQty(*product.stockMilli);
        }
        ProductsTable::update(m_connection, change, u"\"id\" = ?"_s, {stored.id});

        // oldStock comes from the row read before this update, so the movement records what this
        // import changed; equal or absent stock records none.
        const qint64 oldStock = ProductQuantity(stored).stockMilli();
        if (!product.stockMilli || *product.stockMilli == oldStock)
            return;
        // The stored stock may be any value an older file holds: the difference saturates.
        const qint64 difference = core::internal::saturatedSub(*product.stockMilli, oldStock);
        StockMovementsCompanion movement
            = StockMovementsCompanion::insert(stored.id, u"adjustment"_s, core::legacyQty(difference), m_userId);
        movement.qtyMilli = difference;
        movement.reason = u"import"_s;
        movement.occurredAt = m_now;
        stamp(movement);
        // The movement carries the import's instant as occurredAt and as its creation time.
        StockMovementsTable::insert(m_connection, movement);
    }

    SqlConnection &m_connection;
    QDateTime m_now;
    // A reference: the set must outlive the writer, which apply ensures by capturing a copy in its
    // job.
    const QSet<QString> &m_kept;
    QString m_userId;
    // Normalised category name mapped to category id.
    QHash<QString, QString> m_categories;
};

} // namespace

ImportRepository::ImportRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<QSet<QString>> ImportRepository::existingCategoryNames() const
{
    return m_database.run([](SqlConnection &connection) {
        return keysOf(connection, CategoriesTable::actualTableName(), kNotDeleted);
    });
}

QFuture<QSet<QString>> ImportRepository::existingProductNames() const
{
    return m_database.run([](SqlConnection &connection) {
        return keysOf(connection, ProductsTable::actualTableName(), kLiveActive);
    });
}

QFuture<ImportResult> ImportRepository::apply(const ImportPlan &plan, const QSet<QString> &keptAttributeNames,
                                              DuplicateStrategy strategy, const QString &userId)
{
    const QDateTime now = m_clock();
    // The plan, the kept names and the user id are captured by value, and the instant is read once
    // before the job.
    return m_database.transaction([plan, keptAttributeNames, strategy, userId, now](SqlConnection &connection) {
        PlanWriter writer(connection, now, keptAttributeNames, userId);
        ImportResult result;
        // Categories come first so that createProduct can resolve the category ids of the new
        // products.
        result.categoriesCreated = writer.createCategories(plan.newCategoryNames);
        for (const ImportedProduct &product : plan.newProducts)
            writer.createProduct(product);
        // createProduct never skips a row, so the count is the plan's size.
        result.productsCreated = plan.newProducts.size();
        // With any other strategy, productsUpdated keeps the value ImportResult starts with.
        if (strategy == DuplicateStrategy::update && !plan.existingProducts.isEmpty())
            result.productsUpdated = writer.updateProducts(plan.existingProducts);
        return result;
    });
}

} // namespace korvi::data
