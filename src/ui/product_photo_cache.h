#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace korvi::ui {

// The photos of stored product references, each read once (upright, as ProductThumb
// reads them): what a list delegate draws its thumbnails from, since a list repaints
// often and a photo from a camera is far larger than its thumbnail. An empty reference
// or one that does not resolve to a readable file gives a null image.
class ProductPhotoCache
{
public:
    // Turns a stored reference into the file to read; none takes the reference as it is.
    using Resolve = std::function<QString(const QString &reference)>;

    // Photos kept at twice `thumbnail` (for sharp screens), covering it; an empty size
    // keeps them as read.
    explicit ProductPhotoCache(QSize thumbnail = {}, Resolve resolve = {});

    QImage photo(const QString &reference) const;
    // Drops what was read, for references whose files may have changed.
    void clear() { m_photos.clear(); }

private:
    QSize m_thumbnail;
    Resolve m_resolve;
    mutable QHash<QString, QImage> m_photos;
};

} // namespace korvi::ui
