#pragma once

#include <QFuture>
#include <QString>
#include <optional>

namespace korvi::data {

class AppDatabase;

// What the start-up takes from the default database of an older single-shop
// installation: the shop name of its settings row, none when it has no row. A database
// that cannot be opened or read fails the future, so that the start-up tries again
// next time.
QFuture<std::optional<QString>> readLegacyBits(AppDatabase &database);

} // namespace korvi::data
