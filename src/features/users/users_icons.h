#pragma once

#include "ui/app_icons.h"

// The drawings of the users screen, in the kit's form.
namespace korvi::users::icons {

inline constexpr const char shield[] = KORVI_ICON_SVG_OPEN("2")
    "<path d='M12 3.5 5 6.3v5.2c0 4.3 3 7.7 7 9 4-1.3 7-4.7 7-9V6.3z'/><path d='M9 12l2 2 4-4'/></svg>";

inline constexpr const char personAdd[] = KORVI_ICON_SVG_OPEN("2")
    "<circle cx='10' cy='8' r='3.6'/><path d='M3.5 19.5c.7-3.6 3.4-5.6 6.5-5.6 1.5 0 2.9.4 4 1.2'/>"
    "<path d='M18 13.5v6M15 16.5h6'/></svg>";

} // namespace korvi::users::icons
