/*
 * Holds the program's icons as compile-time SVG strings, plus one helper that adjusts stroke
 * weight. Each constant is an opening-tag macro spliced ahead of the drawing's elements. Every
 * icon therefore shares the 24-unit view box, fill='none', and black strokes with round caps and
 * joins. AppIcon later scales the text to its box and, given a colour, repaints the covered
 * pixels. withStroke changes only the text "stroke-width='2'". Icons opened with another width
 * (van, arrowUp, arrowDown) lack that text and come back unchanged. The constants are inline
 * variables, so every file that includes this header shares one definition.
 */
#pragma once

#include <QByteArray>

// The program's one icon set: SVG drawings in a 24-unit view box with black strokes 2
// units wide, so that AppIcon's tint decides their colour and withStroke() their
// weight. Every screen takes its icons from here; add new ones here too.

// The opening tag of every icon, its strokes `width` wide (a string literal).
#define KORVI_ICON_SVG_OPEN(width)                                                                                     \
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='#000' "                           \
    "stroke-width='" width "' stroke-linecap='round' stroke-linejoin='round'>"

namespace korvi::ui::icons {

// This width-2 opening is exactly the text withStroke searches for. It is undefined again after
// the last icon so it does not reach files that include this header; KORVI_ICON_SVG_OPEN stays
// defined.
#define KORVI_ICON_OPEN KORVI_ICON_SVG_OPEN("2")

// Adjacent string literals join at compile time into one null-terminated array. Coordinates are in
// view-box units: in a 20-pixel icon one unit is 20/24 ≈ 0.83 pixels, so the 2-unit stroke is
// about 1.7 pixels wide.
inline constexpr const char chevronLeft[] = KORVI_ICON_OPEN "<path d='M14.5 5.5 8 12l6.5 6.5'/></svg>";

// This mirrors chevronLeft about x = 12 (14.5 ↔ 9.5, 8 ↔ 16), so the two sit the same distance
// from the centre.
inline constexpr const char chevronRight[] = KORVI_ICON_OPEN "<path d='M9.5 5.5 16 12l-6.5 6.5'/></svg>";

inline constexpr const char close[] = KORVI_ICON_OPEN "<path d='M6.5 6.5l11 11M17.5 6.5l-11 11'/></svg>";

inline constexpr const char check[] = KORVI_ICON_OPEN "<path d='M5 12.5l4.5 4.5L19 7.5'/></svg>";

inline constexpr const char bell[] = KORVI_ICON_OPEN
    "<path d='M12 3.5c-3.3 0-5.8 2.6-5.8 5.9v3.7L4.6 16.4h14.8l-1.6-3.3V9.4c0-3.3-2.5-5.9-5.8-5.9z'/>"
    "<path d='M9.8 19.3a2.3 2.3 0 0 0 4.4 0'/></svg>";

inline constexpr const char box[] = KORVI_ICON_OPEN
    "<path d='M3.5 7.6 12 3.2l8.5 4.4v8.8L12 20.8l-8.5-4.4z'/>"
    "<path d='M3.5 7.6 12 12l8.5-4.4M12 12v8.8M7.8 5.4l8.4 4.4'/></svg>";

// A circle element is stroked like a path; with the tag's fill='none' it draws only a ring.
inline constexpr const char eye[] = KORVI_ICON_OPEN
    "<path d='M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z'/>"
    "<circle cx='12' cy='12' r='3'/></svg>";

// The path text is split over literals that the compiler joins. Each break falls after a space or
// before a command letter, so the joined numbers stay separate. The same holds for scanner,
// printer, copy and gear.
inline constexpr const char eyeOff[] = KORVI_ICON_OPEN
    "<path d='M9.9 5.8A9.7 9.7 0 0 1 12 5.5c6 0 9.5 6.5 9.5 6.5a16 16 0 0 1-2.6 3.4M6.4 6.9C3.9 8.5 2.5 12 2.5 "
    "12S6 18.5 12 18.5c1.8 0 3.3-.5 4.6-1.3'/><path d='M9.9 9.9a3 3 0 0 0 4.2 4.2M3.5 3.5l17 17'/></svg>";

inline constexpr const char trash[] = KORVI_ICON_OPEN
    "<path d='M4.5 6.5h15M9.5 6.5V4.5h5v2M6.5 6.5l.9 12.2a1.5 1.5 0 0 0 1.5 1.3h6.2a1.5 1.5 0 0 0 1.5-1.3l.9-12.2'/>"
    "<path d='M10 10.5v6M14 10.5v6'/></svg>";

// Each "h.01" is a segment a hundredth of a unit long. With the round caps from the opening tag it
// shows as a dot as wide as the stroke, 2 units here.
inline constexpr const char keyboard[] = KORVI_ICON_OPEN
    "<rect x='2.5' y='6' width='19' height='12' rx='2'/>"
    "<path d='M6.5 10h.01M10 10h.01M14 10h.01M17.5 10h.01M6.5 14h.01M17.5 14h.01M9.5 14h5'/></svg>";

inline constexpr const char scanner[] = KORVI_ICON_OPEN
    "<path d='M3.5 8V5.5a2 2 0 0 1 2-2H8M16 3.5h2.5a2 2 0 0 1 2 2V8M20.5 16v2.5a2 2 0 0 1-2 2H16M8 20.5H5.5a2 2 0 0 "
    "1-2-2V16'/><path d='M7.5 8v8M10.5 8v8M13.5 8v8M16.5 8v8'/></svg>";

inline constexpr const char search[] = KORVI_ICON_OPEN
    "<circle cx='11' cy='11' r='6.5'/><path d='M16 16l4.5 4.5'/></svg>";
inline constexpr const char tune[] = KORVI_ICON_OPEN
    "<path d='M4 7h9M17 7h3M4 17h3M11 17h9'/><circle cx='15' cy='7' r='2'/><circle cx='9' cy='17' r='2'/></svg>";
inline constexpr const char download[] = KORVI_ICON_OPEN "<path d='M12 4v11M7.5 10.5 12 15l4.5-4.5M5 19.5h14'/></svg>";
inline constexpr const char minus[] = KORVI_ICON_OPEN "<path d='M5 12h14'/></svg>";
inline constexpr const char history[] = KORVI_ICON_OPEN
    "<path d='M3.8 12a8.2 8.2 0 1 0 2.4-5.8'/><path d='M3.5 3.8v4.2h4.2'/><path d='M12 7.5V12l3 2'/></svg>";
inline constexpr const char checklist[] = KORVI_ICON_OPEN
    "<path d='M4 6.5l1.5 1.5L8 5.5M4 12.5l1.5 1.5L8 11.5M4 18.5l1.5 1.5L8 17.5M11.5 7h8.5M11.5 13h8.5M11.5 19h8.5'/></svg>";
// The stroke-width='3' on this element overrides the tag's 2 for these dots only, making them 3
// units across. withStroke changes only the tag's value, so the dots stay at 3 whatever width it
// is given.
inline constexpr const char moreVertical[] = KORVI_ICON_OPEN
    "<path d='M12 5.5h.01M12 12h.01M12 18.5h.01' stroke-width='3'/></svg>";

inline constexpr const char pause[] = KORVI_ICON_OPEN "<path d='M9 5.5v13M15 5.5v13'/></svg>";

inline constexpr const char person[] = KORVI_ICON_OPEN
    "<circle cx='12' cy='8' r='3.8'/><path d='M4.5 20c.8-3.8 3.8-6 7.5-6s6.7 2.2 7.5 6'/></svg>";

inline constexpr const char shoppingBag[] = KORVI_ICON_OPEN
    "<path d='M5.5 7.5h13l-1 13h-11z'/><path d='M9 10V6.5a3 3 0 0 1 6 0V10'/></svg>";

inline constexpr const char cloud[] = KORVI_ICON_OPEN
    "<path d='M7 18.5h10.5a4 4 0 0 0 .6-7.95A6 6 0 0 0 6.4 9.6 4.5 4.5 0 0 0 7 18.5z'/></svg>";

// The first path repeats cloud's outline exactly and a tick is added, so swapping one icon for the
// other leaves the cloud in place.
inline constexpr const char cloudCheck[] = KORVI_ICON_OPEN
    "<path d='M7 18.5h10.5a4 4 0 0 0 .6-7.95A6 6 0 0 0 6.4 9.6 4.5 4.5 0 0 0 7 18.5z'/>"
    "<path d='M9.5 13.8l1.8 1.8 3.4-3.6'/></svg>";

inline constexpr const char backspace[] = KORVI_ICON_OPEN
    "<path d='M8.5 5.5h11a1.5 1.5 0 0 1 1.5 1.5v10a1.5 1.5 0 0 1-1.5 1.5h-11L3 12z'/>"
    "<path d='M11.5 9.5l5 5M16.5 9.5l-5 5'/></svg>";

inline constexpr const char mail[] = KORVI_ICON_OPEN
    "<rect x='3' y='5.5' width='18' height='13' rx='2'/><path d='M3.5 7l8.5 6 8.5-6'/></svg>";

// The three "h.01" segments are dots, drawn 2 units wide by the round caps.
inline constexpr const char pinPad[] = KORVI_ICON_OPEN
    "<rect x='3.5' y='10.5' width='17' height='10' rx='2'/><path d='M7.5 10.5V8a4.5 4.5 0 0 1 9 0v2.5'/>"
    "<path d='M8 15.5h.01M12 15.5h.01M16 15.5h.01'/></svg>";

inline constexpr const char chat[] = KORVI_ICON_OPEN
    "<path d='M20.5 11.5a8 8 0 0 1-11.8 7l-4.2 1.2 1.2-4A8 8 0 1 1 20.5 11.5z'/></svg>";

inline constexpr const char printer[] = KORVI_ICON_OPEN
    "<path d='M6.5 9V3.5h11V9'/><path d='M6.5 17.5h-2a2 2 0 0 1-2-2V11a2 2 0 0 1 2-2h15a2 2 0 0 1 2 2v4.5a2 2 0 0 "
    "1-2 2h-2'/><rect x='6.5' y='14' width='11' height='6.5' rx='1'/></svg>";

inline constexpr const char share[] = KORVI_ICON_OPEN
    "<circle cx='18' cy='5.5' r='2.5'/><circle cx='6' cy='12' r='2.5'/><circle cx='18' cy='18.5' r='2.5'/>"
    "<path d='M8.2 10.8l7.6-4.1M8.2 13.2l7.6 4.1'/></svg>";

inline constexpr const char chevronDown[] = KORVI_ICON_OPEN "<path d='M5.5 9.5 12 16l6.5-6.5'/></svg>";

inline constexpr const char chevronUp[] = KORVI_ICON_OPEN "<path d='M5.5 14.5 12 8l6.5 6.5'/></svg>";

inline constexpr const char barChart[] = KORVI_ICON_OPEN
    "<path d='M4 20.5h16'/><path d='M6.5 17v-5M11 17V7M15.5 17v-8M20 17V4.5'/></svg>";

inline constexpr const char image[] = KORVI_ICON_OPEN
    "<rect x='3.5' y='4.5' width='17' height='15' rx='2.5'/><circle cx='9' cy='9.5' r='1.8'/>"
    "<path d='M20.5 15.5l-4.8-4.8-9.7 8.8'/></svg>";

inline constexpr const char pdfDocument[] = KORVI_ICON_OPEN
    "<path d='M14 3.5H7a2 2 0 0 0-2 2v13a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8.5z'/>"
    "<path d='M14 3.5v5h5M8.5 13h7M8.5 16.5h5'/></svg>";

inline constexpr const char calendar[] = KORVI_ICON_OPEN
    "<rect x='3.5' y='5' width='17' height='15.5' rx='2.5'/><path d='M3.5 10h17M8 3v4M16 3v4'/></svg>";

inline constexpr const char table[] = KORVI_ICON_OPEN
    "<rect x='3.5' y='4' width='17' height='16' rx='2'/><path d='M3.5 9.5h17M3.5 15h17M10 9.5V20'/></svg>";

inline constexpr const char clipboard[] = KORVI_ICON_OPEN
    "<rect x='5' y='4.5' width='14' height='16.5' rx='2'/><path d='M9 4.5V3h6v1.5M8.5 11l2 2 4-4M8.5 17h7'/></svg>";

inline constexpr const char banknote[] = KORVI_ICON_OPEN
    "<rect x='2.5' y='6.5' width='19' height='11' rx='1.5'/><circle cx='12' cy='12' r='2.6'/>"
    "<path d='M6 9.5v5M18 9.5v5'/></svg>";

inline constexpr const char plus[] = KORVI_ICON_OPEN "<path d='M12 5v14M5 12h14'/></svg>";

inline constexpr const char copy[] = KORVI_ICON_OPEN
    "<rect x='8.5' y='8.5' width='12' height='12' rx='2'/><path d='M15.5 8.5V5.5a2 2 0 0 0-2-2h-8a2 2 0 0 0-2 2v8a2 "
    "2 0 0 0 2 2h3'/></svg>";

// The frame, the More menu and the notifications.

inline constexpr const char house[] = KORVI_ICON_OPEN
    "<path d='M3.5 10.6 12 3.8l8.5 6.8'/><path d='M5.5 9v10.5h13V9'/><path d='M10 19.5v-5.5h4v5.5'/></svg>";

inline constexpr const char cashDrawer[] = KORVI_ICON_OPEN
    "<rect x='5' y='3.5' width='14' height='7' rx='1.5'/><path d='M8 7h8'/>"
    "<path d='M3.5 13.5h17v6.5h-17z'/><path d='M10 16.8h4'/><path d='M12 10.5v3'/></svg>";

inline constexpr const char wrench[] = KORVI_ICON_OPEN
    "<path d='M14.7 6.3a4 4 0 0 0 5 5l-8.9 8.9a2.1 2.1 0 0 1-3-3l8.9-8.9a4 4 0 0 0-2-2z'/>"
    "<path d='M14.7 6.3a4 4 0 0 1 5-2.5l-2.6 2.6.4 2.1 2.1.4 2.6-2.6a4 4 0 0 1-2.5 5'/></svg>";

// These are box's two paths without box's last segment (M7.8 5.4l8.4 4.4).
inline constexpr const char cube[] = KORVI_ICON_OPEN
    "<path d='M3.5 7.6 12 3.2l8.5 4.4v8.8L12 20.8l-8.5-4.4z'/>"
    "<path d='M3.5 7.6 12 12l8.5-4.4M12 12v8.8'/></svg>";

inline constexpr const char bars[] = KORVI_ICON_OPEN
    "<path d='M5 20.5v-6M10 20.5V9M15 20.5v-8.5M20 20.5V4.5'/></svg>";

inline constexpr const char lightBulb[] = KORVI_ICON_OPEN
    "<path d='M9 17.5h6M10 20.5h4'/>"
    "<path d='M12 3.5a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2v1.1h5v-1.1c0-.8.4-1.5 1-2A6 6 0 0 0 12 3.5z'/></svg>";

// The same 3-unit round-capped dots as moreVertical, laid out along y = 12.
inline constexpr const char dots[] = KORVI_ICON_OPEN
    "<path d='M5.5 12h.01M12 12h.01M18.5 12h.01' stroke-width='3'/></svg>";

inline constexpr const char gear[] = KORVI_ICON_OPEN
    "<circle cx='12' cy='12' r='3'/>"
    "<path d='M19.4 15a1.7 1.7 0 0 0 .3 1.8l.1.1a2 2 0 1 1-2.8 2.8l-.1-.1a1.7 1.7 0 0 0-1.8-.3 1.7 1.7 0 0 0-1 1.5V21"
    "a2 2 0 1 1-4 0v-.1a1.7 1.7 0 0 0-1.1-1.5 1.7 1.7 0 0 0-1.8.3l-.1.1a2 2 0 1 1-2.8-2.8l.1-.1a1.7 1.7 0 0 0 .3-1.8"
    " 1.7 1.7 0 0 0-1.5-1H3a2 2 0 1 1 0-4h.1a1.7 1.7 0 0 0 1.5-1.1 1.7 1.7 0 0 0-.3-1.8l-.1-.1a2 2 0 1 1 2.8-2.8l.1.1"
    "a1.7 1.7 0 0 0 1.8.3H9a1.7 1.7 0 0 0 1-1.5V3a2 2 0 1 1 4 0v.1a1.7 1.7 0 0 0 1 1.5 1.7 1.7 0 0 0 1.8-.3l.1-.1"
    "a2 2 0 1 1 2.8 2.8l-.1.1a1.7 1.7 0 0 0-.3 1.8V9a1.7 1.7 0 0 0 1.5 1H21a2 2 0 1 1 0 4h-.1a1.7 1.7 0 0 0-1.5 1z'/>"
    "</svg>";

inline constexpr const char emptyCircle[] = KORVI_ICON_OPEN "<circle cx='12' cy='12' r='7.5'/></svg>";

inline constexpr const char tickBox[] = KORVI_ICON_OPEN
    "<rect x='3.5' y='3.5' width='17' height='17' rx='3'/><path d='M8 12.3l2.7 2.7L16.2 9.3'/></svg>";

inline constexpr const char card[] = KORVI_ICON_OPEN
    "<rect x='2.5' y='5.5' width='19' height='13' rx='2'/><path d='M2.5 10h19M6.5 14.5h4'/></svg>";

inline constexpr const char switchAccount[] = KORVI_ICON_OPEN
    "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 19.5a6.5 6.5 0 0 1 11.5-4'/>"
    "<path d='M16 13.5h5.5M19.5 11.5l2 2-2 2M21.5 18.5H16M18 16.5l-2 2 2 2'/></svg>";

inline constexpr const char logOut[] = KORVI_ICON_OPEN
    "<path d='M9.5 20.5h-4a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2h4'/><path d='M15.5 16.5 20 12l-4.5-4.5M20 12H9.5'/></svg>";

// The key dots carry their own width, 2.4, so withStroke leaves them unchanged; the two rectangles
// follow the tag's width.
inline constexpr const char terminal[] = KORVI_ICON_OPEN
    "<rect x='5.5' y='2.5' width='13' height='19' rx='2'/><rect x='8' y='5' width='8' height='4.5' rx='.8'/>"
    "<path d='M8.8 13h.01M12 13h.01M15.2 13h.01M8.8 16.2h.01M12 16.2h.01M15.2 16.2h.01' stroke-width='2.4'/></svg>";

inline constexpr const char pauseCircle[] = KORVI_ICON_OPEN
    "<circle cx='12' cy='12' r='8.5'/><path d='M10 9v6M14 9v6'/></svg>";

// The catalogue.

inline constexpr const char filter[] = KORVI_ICON_OPEN "<path d='M4 6h16M7 12h10M10 18h4'/></svg>";

inline constexpr const char pencil[] = KORVI_ICON_OPEN
    "<path d='M4 20h4L19 9a2.8 2.8 0 0 0-4-4L4 16z'/><path d='M13.5 6.5l4 4'/></svg>";

inline constexpr const char folderPlus[] = KORVI_ICON_OPEN
    "<path d='M3.5 7.5a2 2 0 0 1 2-2h4l2 2.5h7a2 2 0 0 1 2 2v7.5a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2z'/>"
    "<path d='M12 11v5M9.5 13.5h5'/></svg>";

// The transform moves only the outline, 2 units up. Its points span y 5 to 23, so after the shift
// they span 3 to 21 and stay inside the box. The arrow path that follows is not shifted.
inline constexpr const char stockIn[] = KORVI_ICON_OPEN
    "<path d='M4 9.5 12 5l8 4.5v9L12 23 4 18.5z' transform='translate(0 -2)'/>"
    "<path d='M12 8v7M9 12.5l3 3 3-3'/></svg>";

inline constexpr const char sliders[] = KORVI_ICON_OPEN
    "<path d='M5 6h8M17 6h2M5 12h2M11 12h8M5 18h10M19 18h0'/>"
    "<circle cx='15' cy='6' r='2'/><circle cx='9' cy='12' r='2'/><circle cx='17' cy='18' r='2'/></svg>";

// "M17 17h.01" is a single round-capped dot in the middle of the lower-right group.
inline constexpr const char qrCode[] = KORVI_ICON_OPEN
    "<rect x='4' y='4' width='6' height='6' rx='1'/><rect x='14' y='4' width='6' height='6' rx='1'/>"
    "<rect x='4' y='14' width='6' height='6' rx='1'/><path d='M14 14h2v2M20 14v6h-6v-2M17 17h.01'/></svg>";


inline constexpr const char phone[] = KORVI_ICON_OPEN
    "<path d='M5 4h3.5l1.8 4.4-2.2 1.4a11 11 0 0 0 6.1 6.1l1.4-2.2L20 15.5V19a1.5 1.5 0 0 1-1.6 1.5A16.5 16.5 0 0 1 "
    "3.5 5.6 1.5 1.5 0 0 1 5 4z'/></svg>";

inline constexpr const char creditCard[] = KORVI_ICON_OPEN
    "<rect x='3' y='5.5' width='18' height='13' rx='2'/><path d='M3 10h18M7 15h3'/></svg>";

inline constexpr const char wallet[] = KORVI_ICON_OPEN
    "<rect x='3' y='6' width='18' height='13' rx='2.5'/><path d='M3 9.5h15.5'/>"
    "<rect x='14.5' y='12' width='6.5' height='3.5' rx='1'/></svg>";

// Deliveries and the dashboard.

// Its wheels are filled so that they read as wheels on a coloured button too.
inline constexpr const char van[] = KORVI_ICON_SVG_OPEN("1.9")
    "<path d='M2.5 6.5h11.5v10H2.5z'/><path d='M14 10h3.8l3.2 3.4v3.1H14'/>"
    "<circle cx='6.5' cy='17.5' r='1.9' fill='#fff'/><circle cx='17.2' cy='17.5' r='1.9' fill='#fff'/></svg>";

inline constexpr const char receipt[] = KORVI_ICON_OPEN
    "<path d='M6 3.5h12v17l-2-1.3-2 1.3-2-1.3-2 1.3-2-1.3-2 1.3z'/><path d='M9 8h6M9 11.5h6M9 15h4'/></svg>";

// Like van, the arrows open with their own width (2.6), so the text "stroke-width='2'" is absent
// and withStroke returns them unchanged.
inline constexpr const char arrowUp[] = KORVI_ICON_SVG_OPEN("2.6") "<path d='M12 19V5M6 11l6-6 6 6'/></svg>";

// This mirrors arrowUp across y = 12: the shaft and the head are flipped vertically.
inline constexpr const char arrowDown[] = KORVI_ICON_SVG_OPEN("2.6") "<path d='M12 5v14M6 13l6 6 6-6'/></svg>";

// Users, shops and the locked page.

inline constexpr const char lock[] = KORVI_ICON_OPEN
    "<rect x='5' y='10.5' width='14' height='10' rx='2.2'/><path d='M8 10.5V7.5a4 4 0 0 1 8 0v3'/>"
    "<path d='M12 14.5v2.2'/></svg>";

inline constexpr const char storefront[] = KORVI_ICON_OPEN
    "<path d='M4 9.5 5.5 4.5h13L20 9.5'/><path d='M4 9.5c0 1.5 1.2 2.5 2.7 2.5s2.6-1 2.6-2.5c0 1.5 1.2 2.5 2.7 "
    "2.5s2.7-1 2.7-2.5c0 1.5 1.1 2.5 2.6 2.5S20 11 20 9.5'/><path d='M5.5 12v7.5h13V12M10 19.5v-4.5h4v4.5'/></svg>";

inline constexpr const char asleep[] = KORVI_ICON_OPEN
    "<path d='M19.5 14.5A7.5 7.5 0 0 1 9.5 4.5a7.5 7.5 0 1 0 10 10z'/><path d='M14.5 4.5h4l-4 4.5h4'/></svg>";

inline constexpr const char shield[] = KORVI_ICON_OPEN
    "<path d='M12 3.5 5 6.3v5.2c0 4.3 3 7.7 7 9 4-1.3 7-4.7 7-9V6.3z'/><path d='M9 12l2 2 4-4'/></svg>";

inline constexpr const char personAdd[] = KORVI_ICON_OPEN
    "<circle cx='10' cy='8' r='3.6'/><path d='M3.5 19.5c.7-3.6 3.4-5.6 6.5-5.6 1.5 0 2.9.4 4 1.2'/>"
    "<path d='M18 13.5v6M15 16.5h6'/></svg>";

#undef KORVI_ICON_OPEN

// The icon text with the strokes of its drawing `width` wide (a selected navigation
// tile draws its icon heavier); strokes given their own width inside keep it.
inline QByteArray withStroke(const char *icon, double width)
{
    // A copy of the text up to the constant's terminating null; the shared constant itself is not
    // changed.
    QByteArray svg(icon);
    // The closing quote matters: without it, the search would also match the start of values such
    // as '2.4' or '2.6'.
    const QByteArray drawn("stroke-width='2'");
    // Only the first occurrence is found. That is the opening tag, since it precedes every
    // element, so an element that sets its own width keeps it.
    const qsizetype at = svg.indexOf(drawn);
    // When the text is absent (van and the arrows), the icon is returned as it is and the
    // requested width has no effect.
    if (at >= 0)
        svg.replace(at, drawn.size(), QByteArray("stroke-width='" + QByteArray::number(width, 'g', 3) + '\''));
    return svg;
}

} // namespace korvi::ui::icons
