#pragma once

#include <QString>

namespace korvi::core {

// The database of a shop added on the device after the first: "pallimora-" + id.
QString dbNameForShop(const QString &shopId);

// The photo folder of a shop added on the device after the first: "photos/" + id.
QString photoDirForShop(const QString &shopId);

} // namespace korvi::core
