/*
 * Returns a product's thumbnail photo by reference, reading and scaling it only on the first
 * request. A null result is stored as well, so an unreadable reference is not read again until
 * clear().
 */
#include "features/products/photo_cache.h"

#include "data/photo/photo_paths.h"
#include "ui/product_thumb.h"

namespace korvi::products {

const QImage &PhotoCache::photo(const QString &reference) const
{
    auto found = m_photos.find(reference);
    if (found == m_photos.end()) {
        QImage image = ui::ProductThumb::readPhoto(data::PhotoPaths::resolve(reference).value_or(QString()));
        if (!image.isNull())
            image = image.scaled(QSize(m_side, m_side) * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        found = m_photos.insert(reference, image);
    }
    return *found;
}

} // namespace korvi::products
