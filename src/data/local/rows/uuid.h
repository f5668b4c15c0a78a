#pragma once

#include <QString>

namespace korvi::data {

// A new random version 4 UUID from the platform's secure generator, as 36 lower-case
// hexadecimal characters in groups of 8, 4, 4, 4 and 12.
QString newUuidV4();

} // namespace korvi::data
