#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace korvi::ui {

// The photos of stored product references, each read once (upright, as ProductThumb
// reads them): what a list delegate draws its thumbnails from. An empty reference or
// one that does not resolve gives a null image.
class ProductPhotoCache
{
public:
    QImage photo(const QString &photoPath) const;

private:
    mutable QHash<QString, QImage> m_photos;
};

} // namespace korvi::ui
