/*
 * Assembles the look of the whole program and installs it on the application. buildPalette() gives
 * each colour role one colour across all colour groups, then greys the text roles of the Disabled
 * group. buildTheme() pairs that palette with a regular-weight 14 app font and the style sheet.
 * applyTheme() loads the fonts before it asks for that font, then sets the palette, font and sheet
 * and installs the focus helpers. The sheet's button rules match only push buttons whose "kind"
 * property holds one of the buttonKind values.
 */
#include "ui/app_theme.h"

#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/focus_ring.h"
#include "ui/focus_return.h"
#include "ui/focus_return.h"

#include <QApplication>

namespace korvi::ui {

namespace {

QPalette buildPalette()
{
    QPalette palette;
    // Writing to QPalette::All gives the Active, Inactive and Disabled groups the same colour; the
    // disabled text roles are overridden afterwards.
    const auto setAll = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::All, role, color);
    };
    setAll(QPalette::Window, colors::pageBackground);
    setAll(QPalette::WindowText, colors::ink);
    setAll(QPalette::Base, colors::white);
    setAll(QPalette::AlternateBase, colors::paleViolet);
    setAll(QPalette::Text, colors::ink);
    setAll(QPalette::Button, colors::white);
    setAll(QPalette::ButtonText, colors::ink);
    setAll(QPalette::BrightText, colors::white);
    setAll(QPalette::Highlight, colors::brandViolet);
    setAll(QPalette::HighlightedText, colors::white);
    setAll(QPalette::Link, colors::brandViolet);
    setAll(QPalette::LinkVisited, colors::selectedViolet);
    setAll(QPalette::PlaceholderText, colors::mutedGrey);
    setAll(QPalette::ToolTipBase, colors::ink);
    setAll(QPalette::ToolTipText, colors::white);
    setAll(QPalette::Light, colors::white);
    setAll(QPalette::Midlight, colors::line);
    setAll(QPalette::Mid, colors::line);
    setAll(QPalette::Dark, colors::faintGrey);
    setAll(QPalette::Shadow, colors::mutedGrey);
    // Must follow the setAll calls, since a later write to QPalette::All would overwrite these
    // Disabled entries again.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colors::faintGrey);
    return palette;
}

QString buildStyleSheet()
{
    // Colours of text come from the palette: a "color" rule here would override the
    // palette of every label, so the sheet names only what the palette cannot. A combo
    // box styled by its screen draws its list with the sheet, not the palette: the list
    // gets its colours here, or its current row shows white on white.
    return QStringLiteral(R"(
QMainWindow, QDialog { background-color: #F4F3F8; }
QToolBar { background-color: #F4F3F8; border: none; padding: 0; spacing: 8px; }
QMenuBar { background-color: #F4F3F8; border: none; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QToolTip { background-color: #211543; color: #FFFFFF; border: none; padding: 6px 8px; border-radius: 8px; }
QComboBox QAbstractItemView {
  background-color: #FFFFFF; color: #211543; border: 1px solid #ECE9F2; outline: none;
  selection-background-color: #EFE9FB; selection-color: #4C1D95; }
QComboBox::item:selected { background-color: #EFE9FB; color: #4C1D95; }
QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover {
  background-color: #EFE9FB; color: #4C1D95; }
QPushButton[kind="primary"] {
  background-color: #6D28D9; color: #FFFFFF; border: none; border-radius: 12px;
  padding: 10px 18px; font-weight: 700; }
QPushButton[kind="primary"]:hover { background-color: #7B2BD0; }
QPushButton[kind="primary"]:disabled { background-color: #D9D0EE; color: #FFFFFF; }
QPushButton[kind="secondary"] {
  background-color: #FFFFFF; color: #211543; border: 1px solid #ECE9F2; border-radius: 12px;
  padding: 10px 18px; font-weight: 700; }
QPushButton[kind="secondary"]:hover { background-color: #F1ECFB; }
QPushButton[kind="secondary"]:disabled { color: #A3A1AD; }
QPushButton[kind="danger"] {
  background-color: #E23D5A; color: #FFFFFF; border: none; border-radius: 12px;
  padding: 10px 18px; font-weight: 700; }
QPushButton[kind="danger"]:disabled { background-color: #F2B8C2; }
)");
}

} // namespace

Theme buildTheme()
{
    // Weight 400 at size 14 becomes the application default font; AppText styles set their own
    // fonts on top of it through applyTo().
    QFont font = appFont(400, 14);
    return Theme{buildPalette(), font, buildStyleSheet()};
}

bool applyTheme(QApplication &app)
{
    // Runs before buildTheme(), so the default font is requested only after the bundled fonts have
    // been loaded. A failure is only reported back, and the theme is still installed.
    const bool fontsLoaded = loadAppFonts();
    const Theme theme = buildTheme();
    // The static setters change the defaults for every widget, including widgets created later.
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.font);
    app.setStyleSheet(theme.styleSheet);
    FocusRing::install();
    FocusReturn::install();
    return fontsLoaded;
}

} // namespace korvi::ui
