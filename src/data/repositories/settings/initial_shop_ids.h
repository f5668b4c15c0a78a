#pragma once

#include <QString>

namespace korvi::data {

// The ids of the settings row and of the first administrator written when a shop is set
// up: name-based (version 5) UUIDs in the URL namespace, derived from the shop id, so
// that every device setting up the same shop writes the same two rows.
QString initialSettingsId(const QString &shopId);
QString initialAdminId(const QString &shopId);

} // namespace korvi::data
