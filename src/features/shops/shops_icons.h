#pragma once

#include "ui/app_icons.h"

// The drawings of the shops screens, in the kit's form.
namespace korvi::shops::icons {

inline constexpr const char storefront[] = KORVI_ICON_SVG_OPEN("2")
    "<path d='M4 9.5 5.5 4.5h13L20 9.5'/><path d='M4 9.5c0 1.5 1.2 2.5 2.7 2.5s2.6-1 2.6-2.5c0 1.5 1.2 2.5 2.7 "
    "2.5s2.7-1 2.7-2.5c0 1.5 1.1 2.5 2.6 2.5S20 11 20 9.5'/><path d='M5.5 12v7.5h13V12M10 19.5v-4.5h4v4.5'/></svg>";

inline constexpr const char sleep[] = KORVI_ICON_SVG_OPEN("2")
    "<path d='M19.5 14.5A7.5 7.5 0 0 1 9.5 4.5a7.5 7.5 0 1 0 10 10z'/><path d='M14.5 4.5h4l-4 4.5h4'/></svg>";

} // namespace korvi::shops::icons
