/*
 * SVG sources for the account menu's icons, each opened by KORVI_ICON_SVG_OPEN and closed by its
 * own </svg>. Being inline constexpr, one definition is shared by every file that includes the
 * header.
 */
#pragma once

#include "ui/app_icons.h"

// The icons of the account menu.
namespace korvi::cloud::icons {

// The macro only opens the element, so each string must end with </svg> itself.
inline constexpr const char switchUser[] = KORVI_ICON_SVG_OPEN("2")
    "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 19.5a6.5 6.5 0 0 1 11.5-4'/>"
    "<path d='M16 13.5h5.5M19.5 11.5l2 2-2 2M21.5 18.5H16M18 16.5l-2 2 2 2'/></svg>";

inline constexpr const char settings[] = KORVI_ICON_SVG_OPEN("2")
    "<circle cx='12' cy='12' r='3'/>"
    "<path d='M12 2.8v2.4M12 18.8v2.4M2.8 12h2.4M18.8 12h2.4M5.5 5.5l1.7 1.7M16.8 16.8l1.7 1.7"
    "M5.5 18.5l1.7-1.7M16.8 7.2l1.7-1.7'/><circle cx='12' cy='12' r='6.5'/></svg>";

inline constexpr const char signOut[] = KORVI_ICON_SVG_OPEN("2")
    "<path d='M9.5 20.5h-4a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2h4'/><path d='M15.5 16.5 20 12l-4.5-4.5M20 12H9.5'/></svg>";

} // namespace korvi::cloud::icons
