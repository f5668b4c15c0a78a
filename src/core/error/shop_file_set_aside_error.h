#pragma once

#include "core/error/coded_error.h"

#include <QString>

namespace korvi::core {

// A write refused because another file took the place of the shop's file while the
// program had it open: the shop's data was saved beside that file as `copyPath`, and
// nothing more is written until the user has put things right (l10n::userMessage names
// the copy and says how).
class ShopFileSetAsideError : public StateError
{
public:
    ShopFileSetAsideError(QString shopPath, QString copyPath)
        : StateError(ErrorCode::shopFileSetAside,
                     QStringLiteral("another file took the place of the shop file %1: its data was saved as %2, "
                                    "and writes are refused")
                         .arg(shopPath, copyPath))
        , m_shopPath(std::move(shopPath))
        , m_copyPath(std::move(copyPath))
    {
    }

    // Where the shop's file was, and where the other file now stands.
    const QString &shopPath() const { return m_shopPath; }
    // The saved copy of the shop's data.
    const QString &copyPath() const { return m_copyPath; }

private:
    QString m_shopPath;
    QString m_copyPath;
};

} // namespace korvi::core
