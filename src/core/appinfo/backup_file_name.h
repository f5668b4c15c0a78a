#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::core {

// The stamp of a backup file name from a local time: yyyyMMdd-HHmmss.
QString backupStamp(const QDateTime &localTime);

// The file name proposed for a backup of the shop: "korvi-" + slug of the shop name
// + "-sauvegarde-" + stamp + ".json", or "korvi-sauvegarde-" + stamp + ".json" when the
// name gives no slug (no shop, or only signs and blanks).
QString backupFileName(const QString &shopName, const QString &stamp);

} // namespace korvi::core
