#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace korvi::ui {

// The look of the whole program: the palette (violet primary, white surfaces, ink
// text on the page background), the default Poppins font and one style sheet for
// what the palette cannot say (page background of windows, flat top bars, buttons).
struct Theme
{
    QPalette palette;
    QFont font;
    QString styleSheet;
};

Theme buildTheme();

// Loads the bundled fonts and installs buildTheme() on `app`, with the ring that marks
// the button having the keyboard (FocusRing) and the keyboard's way back when what held
// it goes (FocusReturn). Returns false when the fonts could not be
// loaded (the theme is installed all the same).
bool applyTheme(QApplication &app);

// Values of the "kind" property that the style sheet knows for QPushButton:
// "primary" (violet, white text), "secondary" (white, line border),
// "danger" (red, white text).
namespace buttonKind {
inline constexpr const char *property = "kind";
inline constexpr const char *primary = "primary";
inline constexpr const char *secondary = "secondary";
inline constexpr const char *danger = "danger";
} // namespace buttonKind

} // namespace korvi::ui
