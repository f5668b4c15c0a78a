#include "data/backup/backup_exception.h"

namespace korvi::data {

namespace {

QString exceptionText(BackupError error)
{
    return QStringLiteral("BackupException(") + backupErrorText(error) + QLatin1Char(')');
}

} // namespace

BackupException::BackupException(BackupError error)
    : std::runtime_error(exceptionText(error).toStdString())
    , m_error(error)
{
}

QString BackupException::toString() const
{
    return exceptionText(m_error);
}

} // namespace korvi::data
