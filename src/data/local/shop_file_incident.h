#pragma once

#include <QString>

namespace korvi::data {

// What a database did when the file at its path was no longer the one it had open
// (deleted, moved away with its folder, or replaced by another file).
struct ShopFileIncident
{
    enum class Kind {
        // The file or its folder was gone: the data was written back at the path and the
        // database goes on there; nothing was lost.
        PutBack,
        // Another file stood at the path: it was left alone, the data was saved beside it
        // as `copyPath`, and every later write is refused.
        SetAside,
    };

    Kind kind = Kind::PutBack;
    QString filePath;
    QString copyPath;
};

} // namespace korvi::data
