#pragma once

#include "core/error/coded_error.h"

#include <QString>

namespace korvi::core {

// The shop's file refused because another program's database stands at its path: a
// file that holds tables of its own but is not a shop. Nothing was written to it, and
// nothing is until it has been moved away (l10n::userMessage names the file).
class ForeignShopFileError : public StateError
{
public:
    explicit ForeignShopFileError(QString path)
        : StateError(
            ErrorCode::shopFileForeign,
            QStringLiteral("the file %1 holds another program's tables, not a shop: it is left as it is").arg(path))
        , m_path(std::move(path))
    {
    }

    // The file found at the shop's path.
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace korvi::core
