#pragma once

class QPaintDevice;

namespace korvi::core::document::internal {

// A paint device of 72 dots per inch that paints nothing: fonts resolved for it
// measure in points, so that text is laid out once whatever device it is painted on.
QPaintDevice *pointDevice();

} // namespace korvi::core::document::internal
