#include "ui/product_photo_cache.h"

#include "ui/product_thumb.h"

namespace korvi::ui {

QImage ProductPhotoCache::photo(const QString &photoPath) const
{
    if (photoPath.isEmpty())
        return {};
    auto found = m_photos.constFind(photoPath);
    if (found == m_photos.constEnd())
        found = m_photos.insert(photoPath, ProductThumb::readPhoto(photoPath));
    return *found;
}

} // namespace korvi::ui
