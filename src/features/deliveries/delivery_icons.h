#pragma once

#include "ui/app_icons.h"

// The deliveries screen's own icons, drawn like the kit's.
namespace korvi::deliveries::icons {

inline constexpr const char van[] = KORVI_ICON_SVG_OPEN("1.9")
    "<path d='M2.5 6.5h11.5v10H2.5z'/><path d='M14 10h3.8l3.2 3.4v3.1H14'/>"
    "<circle cx='6.5' cy='17.5' r='1.9' fill='#fff'/><circle cx='17.2' cy='17.5' r='1.9' fill='#fff'/></svg>";

} // namespace korvi::deliveries::icons
