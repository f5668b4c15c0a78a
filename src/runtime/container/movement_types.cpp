/*
 * Maps a filter group to the movement types it keeps: each of the four known groups gives a set
 * holding just itself, and any other text gives no set.
 */
#include "runtime/container/movement_types.h"

namespace korvi::app {

std::optional<QSet<QString>> movementTypesFor(const QString &typeGroup)
{
    static const QSet<QString> groups{QStringLiteral("entry"), QStringLiteral("sale"), QStringLiteral("exit"),
                                      QStringLiteral("adjustment")};
    if (!groups.contains(typeGroup))
        return std::nullopt;
    return QSet<QString>{typeGroup};
}

} // namespace korvi::app
