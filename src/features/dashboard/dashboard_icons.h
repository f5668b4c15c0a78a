/*
 * SVG markup for the dashboard's icons, kept as compile-time strings. Each string opens with the
 * kit's shared icon prefix and closes its own svg element.
 */
#pragma once

// The icons of the dashboard, drawn like the kit's: black strokes in a 24-unit view
// box, tinted when drawn.
#include "ui/app_icons.h"

namespace korvi::dashboard::icons {

// Local shorthand for the kit's prefix with the argument "2", shared by the first four icons. It
// is undefined below so it does not reach other headers.
#define KORVI_DASHBOARD_ICON_OPEN KORVI_ICON_SVG_OPEN("2")

inline constexpr const char till[] = KORVI_DASHBOARD_ICON_OPEN
    "<rect x='5' y='3.5' width='14' height='7' rx='1.5'/><path d='M8 7h8'/>"
    "<path d='M3.5 13.5h17v6.5h-17z'/><path d='M10 16.8h4'/><path d='M12 10.5v3'/></svg>";

inline constexpr const char report[] = KORVI_DASHBOARD_ICON_OPEN
    "<path d='M5 20.5v-6M10 20.5V9M15 20.5v-8.5M20 20.5V4.5'/></svg>";

inline constexpr const char delivery[] = KORVI_DASHBOARD_ICON_OPEN
    "<path d='M2.5 6.5h11v10h-11zM13.5 10h4l3 3.2v3.3h-7'/>"
    "<circle cx='6.5' cy='17.5' r='1.8'/><circle cx='17' cy='17.5' r='1.8'/></svg>";

inline constexpr const char receipt[] = KORVI_DASHBOARD_ICON_OPEN
    "<path d='M6 3.5h12v17l-2-1.3-2 1.3-2-1.3-2 1.3-2-1.3-2 1.3z'/><path d='M9 8h6M9 11.5h6M9 15h4'/></svg>";

// The two arrows pass "2.6" to the kit's prefix instead of the shorthand's "2".
inline constexpr const char arrowUp[] = KORVI_ICON_SVG_OPEN("2.6") "<path d='M12 19V5M6 11l6-6 6 6'/></svg>";

inline constexpr const char arrowDown[] = KORVI_ICON_SVG_OPEN("2.6") "<path d='M12 5v14M6 13l6 6 6-6'/></svg>";

#undef KORVI_DASHBOARD_ICON_OPEN

} // namespace korvi::dashboard::icons
