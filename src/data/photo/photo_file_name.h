#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::data {

// True for a bare photo file name, the normal value of products.photo_path: no "/"
// and no "\" (nor "." or "..", which name folders).
bool isPhotoFileName(const QString &value);

// The full path of a stored photo value. The value is trimmed; blank gives none. A
// bare file name lies in `folder` (none without a folder); an older full path is
// used as it stands, except one with ".." parts or a network path ("//" or "\\" at
// its start), which gives none.
std::optional<QString> resolvePhotoPath(const QString &value, const std::optional<QString> &folder);

// The name of a newly stored photo: "product_" + epoch milliseconds + "." + extension.
// An extension that is not plain letters and digits becomes "jpg".
QString newPhotoFileName(qint64 epochMs, const QString &extension);

} // namespace korvi::data
