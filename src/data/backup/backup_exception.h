#pragma once

#include "core/error/coded_error.h"
#include "data/backup/backup_error.h"

#include <QString>
#include <stdexcept>

namespace korvi::data {

// A backup text refused by the checks; nothing was written. what() is the text form
// "BackupException(BackupError.noActiveUser)".
class BackupException : public std::runtime_error, public core::CodedError
{
public:
    explicit BackupException(BackupError error);

    BackupError error() const { return m_error; }
    QString toString() const;

private:
    BackupError m_error;
};

} // namespace korvi::data
