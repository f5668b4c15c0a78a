/*
 * Holds the shell's icons as SVG text in constant character arrays, each one opened by
 * KORVI_SHELL_ICON_OPEN and closed with </svg>. It also declares withStroke(), which turns one of
 * these arrays into text with a real stroke width. Callers pick an array, pass it through
 * withStroke() with the width they want, and hand the result to whatever draws it. Because the
 * arrays are inline constexpr, every translation unit that includes this header shares a single
 * definition of each one.
 */
#pragma once

// The icons of the frame, the More menu and the notifications, drawn like the kit's:
// black strokes in a 24-unit view box, tinted when drawn. The stroke width is the
// placeholder "%W" so that a selected navigation tile can draw its icon heavier
// (withStroke()).
#include "ui/app_icons.h"

#include <QByteArray>

namespace korvi::shell::icons {

// Hands the literal "%W" to KORVI_ICON_SVG_OPEN as the stroke width, so each icon's opening text
// carries the placeholder that withStroke() later replaces. The compiler then joins the adjacent
// string literals with the icon's own shapes into one array.
#define KORVI_SHELL_ICON_OPEN KORVI_ICON_SVG_OPEN("%W")

// The shapes here set no width of their own, so every stroke takes the one that withStroke()
// writes in place of "%W".
inline constexpr const char house[] = KORVI_SHELL_ICON_OPEN
    "<path d='M3.5 10.6 12 3.8l8.5 6.8'/><path d='M5.5 9v10.5h13V9'/><path d='M10 19.5v-5.5h4v5.5'/></svg>";

inline constexpr const char cashDrawer[] = KORVI_SHELL_ICON_OPEN
    "<rect x='5' y='3.5' width='14' height='7' rx='1.5'/><path d='M8 7h8'/>"
    "<path d='M3.5 13.5h17v6.5h-17z'/><path d='M10 16.8h4'/><path d='M12 10.5v3'/></svg>";

inline constexpr const char wrench[] = KORVI_SHELL_ICON_OPEN
    "<path d='M14.7 6.3a4 4 0 0 0 5 5l-8.9 8.9a2.1 2.1 0 0 1-3-3l8.9-8.9a4 4 0 0 0-2-2z'/>"
    "<path d='M14.7 6.3a4 4 0 0 1 5-2.5l-2.6 2.6.4 2.1 2.1.4 2.6-2.6a4 4 0 0 1-2.5 5'/></svg>";

inline constexpr const char shoppingBag[] = KORVI_SHELL_ICON_OPEN
    "<path d='M5.5 7.5h13l-1 13h-11z'/><path d='M9 10V6.5a3 3 0 0 1 6 0V10'/></svg>";

inline constexpr const char cube[] = KORVI_SHELL_ICON_OPEN
    "<path d='M3.5 7.6 12 3.2l8.5 4.4v8.8L12 20.8l-8.5-4.4z'/>"
    "<path d='M3.5 7.6 12 12l8.5-4.4M12 12v8.8'/></svg>";

inline constexpr const char bars[] = KORVI_SHELL_ICON_OPEN
    "<path d='M5 20.5v-6M10 20.5V9M15 20.5v-8.5M20 20.5V4.5'/></svg>";

inline constexpr const char history[] = KORVI_SHELL_ICON_OPEN
    "<path d='M3.8 12a8.2 8.2 0 1 0 2.4-5.8'/><path d='M3.5 3.8v4.2h4.2'/><path d='M12 7.5V12l3 2'/></svg>";

inline constexpr const char banknotes[] = KORVI_SHELL_ICON_OPEN
    "<rect x='2.5' y='6.5' width='19' height='11' rx='1.5'/><circle cx='12' cy='12' r='2.6'/>"
    "<path d='M6 9.5v5M18 9.5v5'/></svg>";

inline constexpr const char lightBulb[] = KORVI_SHELL_ICON_OPEN
    "<path d='M9 17.5h6M10 20.5h4'/>"
    "<path d='M12 3.5a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2v1.1h5v-1.1c0-.8.4-1.5 1-2A6 6 0 0 0 12 3.5z'/></svg>";

// These paths set stroke-width='3' themselves, and an element's own attribute wins over the
// inherited one. withStroke() therefore leaves these marks at 3 whatever width it is given, and
// the 0.01-long segments need that width to be seen at all.
inline constexpr const char dots[] = KORVI_SHELL_ICON_OPEN
    "<path d='M5.5 12h.01M12 12h.01M18.5 12h.01' stroke-width='3'/></svg>";

inline constexpr const char gear[] = KORVI_SHELL_ICON_OPEN
    "<circle cx='12' cy='12' r='3'/>"
    "<path d='M19.4 15a1.7 1.7 0 0 0 .3 1.8l.1.1a2 2 0 1 1-2.8 2.8l-.1-.1a1.7 1.7 0 0 0-1.8-.3 1.7 1.7 0 0 0-1 1.5V21"
    "a2 2 0 1 1-4 0v-.1a1.7 1.7 0 0 0-1.1-1.5 1.7 1.7 0 0 0-1.8.3l-.1.1a2 2 0 1 1-2.8-2.8l.1-.1a1.7 1.7 0 0 0 .3-1.8"
    " 1.7 1.7 0 0 0-1.5-1H3a2 2 0 1 1 0-4h.1a1.7 1.7 0 0 0 1.5-1.1 1.7 1.7 0 0 0-.3-1.8l-.1-.1a2 2 0 1 1 2.8-2.8l.1.1"
    "a1.7 1.7 0 0 0 1.8.3H9a1.7 1.7 0 0 0 1-1.5V3a2 2 0 1 1 4 0v.1a1.7 1.7 0 0 0 1 1.5 1.7 1.7 0 0 0 1.8-.3l.1-.1"
    "a2 2 0 1 1 2.8 2.8l-.1.1a1.7 1.7 0 0 0-.3 1.8V9a1.7 1.7 0 0 0 1.5 1H21a2 2 0 1 1 0 4h-.1a1.7 1.7 0 0 0-1.5 1z'/>"
    "</svg>";

inline constexpr const char emptyCircle[] = KORVI_SHELL_ICON_OPEN "<circle cx='12' cy='12' r='7.5'/></svg>";

inline constexpr const char tickBox[] = KORVI_SHELL_ICON_OPEN
    "<rect x='3.5' y='3.5' width='17' height='17' rx='3'/><path d='M8 12.3l2.7 2.7L16.2 9.3'/></svg>";

inline constexpr const char card[] = KORVI_SHELL_ICON_OPEN
    "<rect x='2.5' y='5.5' width='19' height='13' rx='2'/><path d='M2.5 10h19M6.5 14.5h4'/></svg>";

inline constexpr const char pencil[] = KORVI_SHELL_ICON_OPEN
    "<path d='M4 20l1-4.2L15.8 5a2.1 2.1 0 0 1 3 3L8 18.8z'/><path d='M13.8 7l3 3'/></svg>";

inline constexpr const char switchAccount[] = KORVI_SHELL_ICON_OPEN
    "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 19.5a6.5 6.5 0 0 1 11.5-4'/>"
    "<path d='M16 13.5h5.5M19.5 11.5l2 2-2 2M21.5 18.5H16M18 16.5l-2 2 2 2'/></svg>";

inline constexpr const char logOut[] = KORVI_SHELL_ICON_OPEN
    "<path d='M9.5 20.5h-4a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2h4'/><path d='M15.5 16.5 20 12l-4.5-4.5M20 12H9.5'/></svg>";

// As with dots, the small marks here keep their own stroke-width of 2.4; only the two rectangles
// follow the width passed to withStroke().
inline constexpr const char terminal[] = KORVI_SHELL_ICON_OPEN
    "<rect x='5.5' y='2.5' width='13' height='19' rx='2'/><rect x='8' y='5' width='8' height='4.5' rx='.8'/>"
    "<path d='M8.8 13h.01M12 13h.01M15.2 13h.01M8.8 16.2h.01M12 16.2h.01M15.2 16.2h.01' stroke-width='2.4'/></svg>";

inline constexpr const char pauseCircle[] = KORVI_SHELL_ICON_OPEN
    "<circle cx='12' cy='12' r='8.5'/><path d='M10 9v6M14 9v6'/></svg>";

#undef KORVI_SHELL_ICON_OPEN

// The icon text with its strokes `width` wide.
QByteArray withStroke(const char *icon, double width);

} // namespace korvi::shell::icons
