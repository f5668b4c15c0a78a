#pragma once

#include "ui/app_icons.h"

// The icons of the promotion screen that the kit does not have.
namespace korvi::publicity::icons {

inline constexpr const char lock[] = KORVI_ICON_SVG_OPEN("2")
    "<rect x='5' y='10.5' width='14' height='10' rx='2.2'/><path d='M8 10.5V7.5a4 4 0 0 1 8 0v3'/>"
    "<path d='M12 14.5v2.2'/></svg>";

} // namespace korvi::publicity::icons
