#pragma once

#include <QString>

namespace korvi::data {

// Why a backup text is refused, in the order of the checks.
enum class BackupError {
    invalidFile,   // not JSON (or nested too deep), not an object, wrong "format", no integer
                   // "schemaVersion", no "tables" object, a backed-up table that is not a list
                   // of objects
    tooNewVersion, // "schemaVersion" above the schema of this program
    valueOutOfRange, // an amount, a quantity or a threshold past what the program can count
    noActiveUser,  // no user row that is active and not deleted
};

// "BackupError." followed by the value's name: "BackupError.tooNewVersion".
QString backupErrorText(BackupError error);

} // namespace korvi::data
