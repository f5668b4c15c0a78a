/*
 * Turns a BackupError into an exception. what() and toString() share one text built by
 * exceptionText, and the CodedError base carries the matching core::ErrorCode chosen by codeOf.
 */
#include "data/backup/backup_exception.h"

namespace korvi::data {

namespace {

QString exceptionText(BackupError error)
{
    return QStringLiteral("BackupException(") + backupErrorText(error) + QLatin1Char(')');
}

core::ErrorCode codeOf(BackupError error)
{
    switch (error) {
    case BackupError::invalidFile:
        break;
    case BackupError::tooNewVersion:
        return core::ErrorCode::backupTooNewVersion;
    case BackupError::noActiveUser:
        return core::ErrorCode::backupNoActiveUser;
    case BackupError::valueOutOfRange:
        return core::ErrorCode::backupValueOutOfRange;
    }
    // invalidFile breaks out of the switch to reach this return, as does any value outside the
    // enum.
    return core::ErrorCode::backupInvalidFile;
}

} // namespace

BackupException::BackupException(BackupError error)
    : std::runtime_error(exceptionText(error).toStdString())
    , core::CodedError(codeOf(error))
    , m_error(error)
{
}

QString BackupException::toString() const
{
    return exceptionText(m_error);
}

} // namespace korvi::data
