#pragma once

#include <QColor>

// The palette of the program, by role. Screens take their colours from here.
namespace korvi::ui::colors {

inline constexpr QColor brandViolet{0x6D, 0x28, 0xD9};   // primary, focused borders, spinner, initials
inline constexpr QColor brandMagenta{0xD6, 0x30, 0x8F};  // end of the brand gradient
inline constexpr QColor ink{0x21, 0x15, 0x43};           // titles and default text
inline constexpr QColor bodyGrey{0x6B, 0x68, 0x78};      // body text, unselected navigation
inline constexpr QColor mutedGrey{0x8A, 0x88, 0x96};     // subtitles, secondary texts
inline constexpr QColor faintGrey{0xA3, 0xA1, 0xAD};     // version line, chevrons
inline constexpr QColor line{0xEC, 0xE9, 0xF2};          // borders and dividers
inline constexpr QColor pageBackground{0xF4, 0xF3, 0xF8};
inline constexpr QColor lightViolet{0xEF, 0xE9, 0xFB};   // selected navigation ground, avatar ground
inline constexpr QColor paleViolet{0xF1, 0xEC, 0xFB};    // icon tiles, thumbnail placeholder
inline constexpr QColor selectedViolet{0x7B, 0x2B, 0xD0}; // selected navigation label and icon
inline constexpr QColor dangerRed{0xE2, 0x3D, 0x5A};     // errors, sign-out
inline constexpr QColor successGreen{0x22, 0xA5, 0x60};  // open-session dot
inline constexpr QColor successText{0x1F, 0x8A, 0x5B};   // text beside the open-session dot
inline constexpr QColor warningOrange{0xE0, 0x84, 0x16}; // low stock
inline constexpr QColor white{0xFF, 0xFF, 0xFF};

// Colours of single components.
inline constexpr QColor authLabel{0x3A, 0x3A, 0x34};     // captions above sign-in fields
inline constexpr QColor emptyTile{0xEA, 0xE8, 0xE2};     // tile of the empty-list state
inline constexpr QColor emptyIcon{0xB0, 0xAF, 0xA6};     // icon of the empty-list state
inline constexpr QColor badgeYellow{0xFF, 0xD1, 0x66};   // notification dot of the bell
inline constexpr QColor badgeRing{0x6A, 0x2F, 0xCF};     // ring around that dot
inline constexpr QColor loyaltyOrange{0xF9, 0x73, 0x16}; // loyalty card button, pass tile
inline constexpr QColor passNight{0x19, 0x1B, 0x26};     // loyalty pass: gradient start, dark button
inline constexpr QColor passDusk{0x39, 0x34, 0x49};      // loyalty pass: gradient end
inline constexpr QColor passLilac{0xD8, 0xD7, 0xE2};     // loyalty pass: captions on the dark header
inline constexpr QColor passBadge{0x47, 0x3A, 0x38};     // loyalty pass: tier chip ground
inline constexpr QColor passBadgeText{0xFF, 0xBE, 0x99}; // loyalty pass: tier chip text

// Payment methods as the sales history marks them (text on its ground); cards use
// brandMagenta, split payments selectedViolet on paleViolet, cash successText.
inline constexpr QColor mvolaText{0xD9, 0xA6, 0x0A};
inline constexpr QColor mvolaGround{0xFE, 0xF1, 0xD6};
inline constexpr QColor orangeMoneyText{0xE9, 0x6A, 0x1E};
inline constexpr QColor orangeMoneyGround{0xFD, 0xE8, 0xDC};
inline constexpr QColor airtelText{0xD6, 0x28, 0x28};
inline constexpr QColor airtelGround{0xFB, 0xE0, 0xE0};
inline constexpr QColor cardGround{0xFD, 0xEC, 0xEF};
inline constexpr QColor cashGround{0xE7, 0xF4, 0xEC};
inline constexpr QColor dangerGround{0xFD, 0xEA, 0xED}; // behind a dangerRed badge ("Annulée")
inline constexpr QColor warningGround{0xFD, 0xF0, 0xE0}; // behind a warningOrange badge (a weak margin)
inline constexpr QColor amountDue{0xC9, 0x76, 0x0A};    // what a customer still owes
inline constexpr QColor voidedGrey{0x9A, 0x98, 0xA6};   // the struck total of a cancelled sale

} // namespace korvi::ui::colors
