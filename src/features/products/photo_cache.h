#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace korvi::products {

// Product photos read once for a list that draws many thumbnails of one size: a
// photo from a camera is far larger than its thumbnail, and a list repaints often.
class PhotoCache
{
public:
    explicit PhotoCache(int side)
        : m_side(side)
    {
    }

    // The photo of a stored reference scaled to cover the thumbnail (twice its size
    // for sharp screens); a null image when the reference names no readable file.
    const QImage &photo(const QString &reference) const;
    void clear() { m_photos.clear(); }

private:
    int m_side;
    mutable QHash<QString, QImage> m_photos;
};

} // namespace korvi::products
