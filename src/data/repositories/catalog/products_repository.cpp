#include "data/repositories/catalog/products_repository.h"

#include "data/local/sql/name_collation.h"
#include "data/local/rows/uuid.h"
#include "core/error/coded_error.h"

#include <stdexcept>

namespace korvi::data {

namespace {

const QString kLiveActive = QStringLiteral("\"deleted_at\" IS NULL AND \"active\" = 1");

// Blanks trimmed from both ends of a stored barcode before it is compared; the scanner
// and the label printer work with the trimmed code.
const QString kTrimmedBarcode = QStringLiteral("trim(\"barcode\", ' ' || char(9, 10, 11, 12, 13))");

QSet<QString> productsTable()
{
    return {ProductsTable::actualTableName()};
}

// Rows changed in place, at most, before the whole list is read again.
constexpr qsizetype kMostRowsPatched = 256;

// The list of live active products after `since`, from the list held before it: a sale
// or a delivery changes a few products' stock, which moves no row in the list, so only
// those rows are read again. Whatever may add, remove or move a row (a new product, a
// deletion, a new name, a change of the active flag), or a change that does not say
// which rows it wrote, reads the whole list (none returned).
std::optional<QList<Product>> patchActiveProducts(SqlConnection &connection, const QList<Product> &held,
                                                  const ChangeSet &since)
{
    if (!since.tables.contains(ProductsTable::actualTableName()))
        return held;
    if (!since.productsKnown || since.productLabelsChanged || since.productIds.size() > kMostRowsPatched)
        return std::nullopt;
    QHash<QString, qsizetype> position;
    position.reserve(since.productIds.size());
    for (qsizetype i = 0; i < held.size() && position.size() < since.productIds.size(); ++i) {
        if (since.productIds.contains(held.at(i).id))
            position.insert(held.at(i).id, i);
    }
    QList<Product> patched = held;
    for (const QString &id : since.productIds) {
        const auto found = position.constFind(id);
        if (found == position.cend())
            continue; // not listed before and, its labels unchanged, not listed now
        const std::optional<Product> row =
            ProductsTable::selectSingleOrNull(connection, QStringLiteral("\"id\" = ? AND ") + kLiveActive, {id});
        if (!row)
            return std::nullopt;
        patched[*found] = *row;
    }
    return patched;
}

// The product columns that the form edits.
ProductsCompanion editedColumns(const ProductFields &fields)
{
    ProductsCompanion companion;
    companion.name = fields.name;
    companion.categoryId = fields.categoryId;
    companion.purchasePrice = fields.purchasePrice;
    companion.salePrice = fields.salePrice;
    companion.lowStockThreshold = fields.lowStockThreshold;
    companion.barcode = fields.barcode;
    companion.photoPath = fields.photoPath;
    companion.attributes = core::encodeProductAttributes(fields.attributes);
    return companion;
}

bool liveActiveProductHolds(SqlConnection &connection, const QString &code)
{
    return connection
        .selectValue(QStringLiteral("SELECT 1 FROM \"products\" WHERE ") + kLiveActive
                         + QStringLiteral(" AND \"barcode\" = ? LIMIT 1"),
                     {code})
        .isValid();
}

} // namespace

ProductsRepository::ProductsRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<std::optional<Product>> ProductsRepository::getById(const QString &id) const
{
    return m_database.run([id](SqlConnection &connection) {
        return ProductsTable::selectSingleOrNull(connection, QStringLiteral("\"id\" = ?"), {id});
    });
}

QFuture<std::optional<Product>> ProductsRepository::getByBarcode(const QString &code) const
{
    const QString trimmed = code.trimmed();
    return m_database.run([trimmed](SqlConnection &connection) -> std::optional<Product> {
        if (trimmed.isEmpty())
            return std::nullopt;
        // Barcodes are not unique: two products may share one (typed twice, imported, or
        // pulled from another device). A scan must still give one product.
        const QList<Product> found = ProductsTable::select(
            connection, kLiveActive + QStringLiteral(" AND ") + kTrimmedBarcode + QStringLiteral(" = ?"), {trimmed},
            QStringLiteral("\"updated_at\" DESC, \"rowid\" DESC"), 1);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    });
}

QFuture<void> ProductsRepository::setBarcode(const QString &id, const std::optional<QString> &barcode)
{
    ProductsCompanion change;
    change.barcode = barcode;
    return m_database.run([id, change, now = m_clock()](SqlConnection &connection) {
        ProductsTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

QFuture<QString> ProductsRepository::ensureBarcode(const QString &id)
{
    const QDateTime now = m_clock();
    // Read, choose and write in one job, so that no other write slips between the check
    // of a new code and its use.
    return m_database.transaction([id, now](SqlConnection &connection) {
        const std::optional<Product> product =
            ProductsTable::selectSingleOrNull(connection, QStringLiteral("\"id\" = ?"), {id});
        if (!product)
            throw core::NotFoundError(core::ErrorCode::productNotFound, QStringLiteral("Produit introuvable : %1").arg(id));
        const QString current = product->barcode.value_or(QString()).trimmed();
        if (!current.isEmpty())
            return current;

        QString code = newInternalCode();
        while (liveActiveProductHolds(connection, code))
            code = newInternalCode();

        ProductsCompanion change;
        change.barcode = code;
        ProductsTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
        return code;
    });
}

std::shared_ptr<LiveQuery<QList<Product>>> ProductsRepository::watchProducts() const
{
    return m_database.watchPatched(
        LiveDependencies(productsTable()),
        [](SqlConnection &connection) { return ProductsTable::select(connection, kLiveActive, {}, kByNameThenId); },
        &patchActiveProducts);
}

std::shared_ptr<LiveQuery<QList<Product>>> ProductsRepository::watchAllIncludingDeleted() const
{
    return m_database.watch(productsTable(), [](SqlConnection &connection) {
        return ProductsTable::select(connection, {}, {}, QStringLiteral("\"rowid\" ASC"));
    });
}

QFuture<QList<Product>> ProductsRepository::allIncludingDeleted() const
{
    return m_database.run([](SqlConnection &connection) {
        return ProductsTable::select(connection, {}, {}, QStringLiteral("\"rowid\" ASC"));
    });
}

QFuture<Product> ProductsRepository::createProduct(const ProductFields &fields, qint64 stockQty)
{
    const QDateTime now = m_clock();
    ProductsCompanion row = editedColumns(fields);
    row.createdAt = now;
    row.updatedAt = now;
    row.stockQty = stockQty;
    row.stockQtyMilli = stockQty * 1000;
    return m_database.run([row](SqlConnection &connection) { return ProductsTable::insertReturning(connection, row); });
}

QFuture<void> ProductsRepository::updateProduct(const QString &id, const ProductFields &fields)
{
    const ProductsCompanion change = editedColumns(fields);
    return m_database.run([id, change, now = m_clock()](SqlConnection &connection) {
        ProductsTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

QFuture<void> ProductsRepository::softDelete(const QString &id)
{
    const QDateTime now = m_clock();
    ProductsCompanion change;
    change.deletedAt = now;
    change.active = false;
    return m_database.run([id, change, now](SqlConnection &connection) {
        ProductsTable::update(connection, change, QStringLiteral("\"id\" = ?"), {id}, now);
    });
}

QString ProductsRepository::newInternalCode()
{
    QString hex = newUuidV4();
    hex.remove(QLatin1Char('-'));
    return QStringLiteral("KV-") + hex.left(8).toUpper();
}

} // namespace korvi::data
