/*
 * Defines SVG icon markup as constexpr char arrays, each joined at compile time from the kit's
 * opening macro, its shape elements and a closing svg tag.
 */
#pragma once

#include "ui/app_icons.h"

// The icons of the catalogue screens, drawn like the kit's (black strokes in a 24-unit
// view box, tinted when drawn).
namespace korvi::products::icons {

// A local shorthand for the kit's opening with the argument "2"; it is undefined at the end of the
// namespace so it does not leak into files that include this header.
#define KORVI_PRODUCTS_ICON_OPEN KORVI_ICON_SVG_OPEN("2")

// The opening leaves the svg element open, so every string has to end with its own closing tag.
inline constexpr const char filter[] = KORVI_PRODUCTS_ICON_OPEN "<path d='M4 6h16M7 12h10M10 18h4'/></svg>";

inline constexpr const char pencil[] = KORVI_PRODUCTS_ICON_OPEN
    "<path d='M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16z'/><path d='M13.5 6.5l4 4'/></svg>";

inline constexpr const char folderPlus[] = KORVI_PRODUCTS_ICON_OPEN
    "<path d='M3.5 7.5a2 2 0 0 1 2-2h4l2 2.5h7a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2z'/>"
    "<path d='M12 11v5M9.5 13.5h5'/></svg>";

inline constexpr const char stockIn[] = KORVI_PRODUCTS_ICON_OPEN
    "<path d='M4 9.5 12 5l8 4.5v9L12 23 4 18.5z' transform='translate(0 -2)'/>"
    "<path d='M12 8v7M9 12.5l3 3 3-3'/></svg>";

inline constexpr const char sliders[] = KORVI_PRODUCTS_ICON_OPEN
    "<path d='M5 6h8M17 6h2M5 12h2M11 12h8M5 18h10M19 18h0'/>"
    "<circle cx='15' cy='6' r='2'/><circle cx='9' cy='12' r='2'/><circle cx='17' cy='18' r='2'/></svg>";

inline constexpr const char qrCode[] = KORVI_PRODUCTS_ICON_OPEN
    "<rect x='4' y='4' width='6' height='6' rx='1'/><rect x='14' y='4' width='6' height='6' rx='1'/>"
    "<rect x='4' y='14' width='6' height='6' rx='1'/><path d='M14 14h2v2M20 14v6h-6v-2M17 17h.01'/></svg>";

#undef KORVI_PRODUCTS_ICON_OPEN

} // namespace korvi::products::icons
