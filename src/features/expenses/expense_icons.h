#pragma once

#include "ui/app_icons.h"

// The expenses screens' own icons, drawn like the kit's.
namespace korvi::expenses::icons {

inline constexpr const char pencil[] = KORVI_ICON_SVG_OPEN("2")
    "<path d='M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16z'/><path d='M13.5 6.5l4 4'/></svg>";

} // namespace korvi::expenses::icons
