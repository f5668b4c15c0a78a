#pragma once

#include "core/error/coded_error.h"

#include <QString>

namespace korvi::core {

// The shop's file, a shop of an earlier version, could not be brought to the current
// one: the upgrade was rolled back, so the file is as it was, byte for byte, and the
// next opening tries again (l10n::userMessage names the file).
class ShopUpgradeFailedError : public StateError
{
public:
    ShopUpgradeFailedError(QString path, const QString &cause)
        : StateError(
            ErrorCode::shopUpgradeFailed,
            QStringLiteral("the shop file %1 could not be upgraded, and is left as it was: %2").arg(path, cause))
        , m_path(std::move(path))
    {
    }

    // The shop's file.
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace korvi::core
