#pragma once

#include <QString>

namespace korvi::common {

// The initials of a user's name for an avatar: the name trimmed and split at runs of
// white space, the first character of each of the first two words, upper-cased (one
// word gives one letter). An empty or blank name gives `whenBlank` ("–" on the
// frame's user card, "?" in the More menu).
QString userInitials(const QString &name, const QString &whenBlank);

} // namespace korvi::common
