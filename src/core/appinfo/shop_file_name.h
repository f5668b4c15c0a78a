#pragma once

#include <QString>

namespace korvi::core {

// True when `path` names a file that SQLite keeps for a shop: "<shop>.sqlite" or its
// "-wal", "-shm" or "-journal" companion (by name, any case). Such a file is only ever
// opened by SQLite: on Linux, closing any other descriptor of it would drop every lock
// the program holds on it, so no reader, picker or writer of plain files may take one.
bool isShopDatabaseFile(const QString &path);

} // namespace korvi::core
