#include "ui/product_photo_cache.h"

#include "ui/product_thumb.h"

#include <utility>

namespace korvi::ui {

ProductPhotoCache::ProductPhotoCache(QSize thumbnail, Resolve resolve)
    : m_thumbnail(thumbnail)
    , m_resolve(std::move(resolve))
{
}

QImage ProductPhotoCache::photo(const QString &reference) const
{
    if (reference.isEmpty())
        return {};
    auto found = m_photos.constFind(reference);
    if (found == m_photos.constEnd()) {
        QImage image = ProductThumb::readPhoto(m_resolve ? m_resolve(reference) : reference);
        if (!image.isNull() && !m_thumbnail.isEmpty())
            image = image.scaled(m_thumbnail * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        found = m_photos.insert(reference, image);
    }
    return *found;
}

} // namespace korvi::ui
