#pragma once

#include <QString>

namespace korvi::core {

// True when `path` is a file that SQLite keeps for a shop: by its name, "<shop>.sqlite"
// or its "-wal", "-shm" or "-journal" companion (any case); or, whatever its name (a
// symbolic or a hard link), the file of a shop database open in this process or one of
// its companions (OpenShopFiles). Such a file is only ever opened by SQLite: on Linux,
// closing any other descriptor of it would drop every lock the program holds on it, so
// no reader, picker or writer of plain files may take one.
bool isShopDatabaseFile(const QString &path);

// Throws a core::CodedError of code shopFileRefused (a std::runtime_error) when
// isShopDatabaseFile(path). Readers and writers of a file that the user names call it
// before they open anything.
void refuseShopDatabaseFile(const QString &path);

} // namespace korvi::core
