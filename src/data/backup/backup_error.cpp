/*
 * Turns each BackupError into a fixed key of the form "BackupError.<name>", one key per
 * enumerator.
 */
#include "data/backup/backup_error.h"

namespace korvi::data {

QString backupErrorText(BackupError error)
{
    switch (error) {
    case BackupError::invalidFile:
        return QStringLiteral("BackupError.invalidFile");
    case BackupError::tooNewVersion:
        return QStringLiteral("BackupError.tooNewVersion");
    case BackupError::noActiveUser:
        return QStringLiteral("BackupError.noActiveUser");
    case BackupError::valueOutOfRange:
        return QStringLiteral("BackupError.valueOutOfRange");
    }
    // A value outside the four enumerators, such as one cast from an integer, gets the invalidFile
    // key.
    return QStringLiteral("BackupError.invalidFile");
}

} // namespace korvi::data
