#pragma once

#include <QString>

namespace korvi::core {

// The one way every number box reads the spaces people write in numbers. Amounts are
// written "20 000", by the program and by its users, with a plain space, a no-break
// space (U+00A0) or a narrow no-break space (U+202F) between the groups of thousands.
//
// The text trimmed, with such spaces removed where they stand between two ASCII digits;
// everything else stays for the reader to accept or refuse ("1 250,5" gives "1250,5",
// " 12 " gives "12", "- 5" and "12 a" stay as they are).
QString joinDigitGroups(const QString &text);

} // namespace korvi::core
