#pragma once

#include <QString>

namespace korvi::core {

// The database of a shop added on the device after the first: "pallimora-" + id.
QString dbNameForShop(const QString &shopId);

// The photo folder of a shop added on the device after the first: "photos/" + id.
QString photoDirForShop(const QString &shopId);

// True for a UUID text (8-4-4-4-12 hexadecimal digits, either case). A shop id becomes
// part of a file and a folder name: only such an id may come from outside (the shop
// registry, the cloud sign-in, a new shop) to be one.
bool isShopId(const QString &text);

} // namespace korvi::core
