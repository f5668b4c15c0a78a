#pragma once

#include <QString>

#include <variant>

namespace korvi::core::exporting {

// The text was written to `path`, the full path as the save dialog gave it.
struct ExportSaved
{
    QString path;

    bool operator==(const ExportSaved &other) const = default;
};

// The save dialog was closed without a choice; nothing was written.
struct ExportCancelled
{
    bool operator==(const ExportCancelled &other) const = default;
};

// How saving a text ended; callers tell the two apart with std::get_if.
using ExportOutcome = std::variant<ExportSaved, ExportCancelled>;

} // namespace korvi::core::exporting
