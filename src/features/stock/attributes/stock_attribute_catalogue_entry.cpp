/*
 * Turns the live list of active products into a live stock-by-attribute catalogue that is
 * recomputed on each change of that list. catalogueProvider asks the container for a keyed live
 * entry and builds a CatalogueSource around the container's active products when it creates one.
 * The source republishes either the products' error or a fresh catalogue built by
 * stockAttributeCatalogue.
 */
#include "features/stock/attributes/stock_attribute_catalogue_entry.h"

#include "runtime/container/app_container.h"
#include "features/stock/stock_listing.h"

namespace korvi::stock {

namespace {

// The catalogue that follows a live product list. It shares that list with the
// other holders of the container's entry, so it lets go of it without cancelling it.
class CatalogueSource final : public core::LiveSource<core::StockAttributeCatalogue>
{
public:
    explicit CatalogueSource(std::shared_ptr<core::LiveSource<QList<data::Product>>> products)
        : m_products(std::move(products))
    {
        QObject::connect(m_products.get(), &core::LiveSourceBase::changed, this, [this] { update(); });
        // Publishes at once from the list's current value rather than waiting for its next change.
        update();
    }

protected:
    QFuture<void> onCancel() override
    {
        // Drops only this source's own connections to the shared list; the list itself keeps
        // running for its other holders.
        QObject::disconnect(m_products.get(), nullptr, this, nullptr);
        return core::LiveSourceBase::onCancel();
    }

private:
    void update()
    {
        const core::AsyncValue<QList<data::Product>> &products = m_products->value();
        // When the list has neither an error nor a value, nothing is published.
        if (products.hasError())
            publishError(products.error());
        else if (products.hasValue())
            publishValue(stockAttributeCatalogue(products.value()));
    }

    std::shared_ptr<core::LiveSource<QList<data::Product>>> m_products;
};

} // namespace

core::StockAttributeCatalogue stockAttributeCatalogue(const QList<data::Product> &active)
{
    QList<core::StockAttributeRecord> records;
    records.reserve(active.size());
    for (const data::Product &product : active)
        records.append({core::decodeProductAttributes(product.attributes), product.categoryId, product.name,
                        productStockMilli(product)});
    return core::StockAttributeCatalogue(std::move(records));
}

std::shared_ptr<core::LiveSource<core::StockAttributeCatalogue>> catalogueProvider(app::AppContainer &container)
{
    return container.liveEntry<core::StockAttributeCatalogue>(
        app::EntryKey("_catalogueProvider"), [&container](app::ShopScope &) {
            return std::make_shared<CatalogueSource>(container.activeProductsProvider());
        });
}

} // namespace korvi::stock
