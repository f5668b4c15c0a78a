#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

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
inline constexpr QColor strongLine{0xD9, 0xD6, 0xE0};       // field borders that must show, sheet grabber
inline constexpr QColor lilacLine{0xD9, 0xD0, 0xEE};        // dashed add-buttons, scroll handles
inline constexpr QColor violetOutline{0xD9, 0xC8, 0xF5};    // outline of a light violet button
inline constexpr QColor radioRing{0xD9, 0xD5, 0xE3};        // ring of an unselected choice
inline constexpr QColor deepViolet{0x4C, 0x1D, 0x95};       // text on a selected violet ground
inline constexpr QColor brandVioletHover{0x5B, 0x21, 0xB6}; // a violet button under the pointer
inline constexpr QColor inkHover{0x2E, 0x1F, 0x5C};         // a dark button under the pointer
inline constexpr QColor fieldGround{0xF8, 0xF6, 0xFC};      // filled text boxes, rows under the pointer
inline constexpr QColor quietGround{0xF8, 0xF7, 0xFB};      // a filled row that is not a field
inline constexpr QColor disabledGround{0xF1, 0xF0, 0xF4};   // a text box that cannot be typed in
inline constexpr QColor hoverViolet{0xF7, 0xF3, 0xFE};      // an outlined violet button under the pointer
inline constexpr QColor hoverGround{0xFA, 0xF8, 0xFE};      // a choice card under the pointer
inline constexpr QColor listHover{0xF7, 0xF5, 0xFC};        // a list row under the pointer
inline constexpr QColor selectedGround{0xF6, 0xF2, 0xFE};   // a selected choice card
inline constexpr QColor chipHover{0xE4, 0xDA, 0xF8};        // a chip under the pointer
inline constexpr QColor successGround{0xE7, 0xF6, 0xEE};    // ground of a success notice

// Colours of single components.
inline constexpr QColor authLabel{0x3A, 0x3A, 0x34};     // captions above sign-in fields
inline constexpr QColor emptyTile{0xEA, 0xE8, 0xE2};     // tile of the empty-list state
inline constexpr QColor emptyIcon{0xB0, 0xAF, 0xA6};     // icon of the empty-list state
inline constexpr QColor badgeYellow{0xFF, 0xD1, 0x66};   // notification dot of the bell
inline constexpr QColor badgeRing{0x6A, 0x2F, 0xCF};     // ring around that dot
inline constexpr QColor receiptBackdrop{0x1A, 0x1A, 0x1A}; // behind the printed ticket
inline constexpr QColor mvolaGreen{0x0A, 0x8F, 0x3C};      // payment badges of the mobile money operators
inline constexpr QColor orangeMoney{0xF2, 0x6B, 0x0F};
inline constexpr QColor airtelRed{0xE4, 0x00, 0x2B};

// A style sheet with the palette's colours put in: each "$role" (the name of a colour
// above, "$brandViolet") becomes that colour, so that style sheets name roles, not
// values. A name that is no role is left as it is.
QString css(QStringView styleSheet);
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

// Dashboard, week chart and coaching.
inline constexpr QColor chartGrid{0xEF, 0xED, 0xF5};     // grid lines of the week chart
inline constexpr QColor mvolaPurple{0x9B, 0x27, 0xC4};   // MVola in the payments card
inline constexpr QColor watchOrange{0xE8, 0x9A, 0x2C};   // points to watch
inline constexpr QColor goodTint{0xE7, 0xF4, 0xEC};      // ground of a good-news emoji
inline constexpr QColor watchTint{0xFD, 0xF0, 0xE0};     // ground of a point-to-watch emoji
inline constexpr QColor coachNight{0x1E, 0x12, 0x4A};    // coach card gradient, top left
inline constexpr QColor coachDusk{0x4A, 0x1D, 0x8C};     // coach card gradient, bottom right
inline constexpr QColor illustrationSkin{0x8D, 0x5A, 0x3B}; // faces in drawn illustrations
// Period reports.
inline constexpr QColor inactiveArrow{0xC4, 0xC2, 0xCD};  // an arrow that leads nowhere
inline constexpr QColor varianceOrange{0xE8, 0x9A, 0x2C}; // a cash variance other than zero
inline constexpr QColor profitGround{0xE7, 0xF4, 0xEC};   // behind the estimated profit

// Over the brand gradient: see-through whites that let the gradient show.
inline constexpr QColor frostGround{255, 255, 255, 40};    // a card laid on the gradient
inline constexpr QColor frostChip{255, 255, 255, 56};      // a pill on the gradient
inline constexpr QColor frostLine{255, 255, 255, 60};      // outlines, a count badge on a violet tab
inline constexpr QColor onBrandSubtext{255, 255, 255, 215}; // subtitles on the gradient
inline constexpr QColor cardShadow{0, 0, 0, 40};           // drop shadow of a raised card

// Lists, tables and stock badges.
inline constexpr QColor inventoryIndigo{0x5B, 0x5B, 0xE0}; // the stock count entry
inline constexpr QColor inventoryTint{0xE7, 0xE9, 0xFC};   // its icon tile
inline constexpr QColor tableHover{0xFA, 0xF9, 0xFD};      // a table row under the pointer
inline constexpr QColor hintGround{0xE8, 0xF6, 0xEE};      // a green hint box
inline constexpr QColor stockOutGround{0xFD, 0xE8, 0xEC};  // an out-of-stock badge
inline constexpr QColor stockOutLine{0xF6, 0xB9, 0xC4};
inline constexpr QColor stockLowLine{0xF5, 0xCF, 0x9C};    // outline of a low-stock badge on watchTint

} // namespace korvi::ui::colors
