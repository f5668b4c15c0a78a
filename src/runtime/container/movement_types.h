#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace korvi::app {

// The movement types of a group of the stock journal's filter: "entry", "sale", "exit"
// and "adjustment" each give themselves; any other text ("all", empty) gives none, no
// filter.
std::optional<QSet<QString>> movementTypesFor(const QString &typeGroup);

} // namespace korvi::app
