#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace korvi::ui {

// The family of every text of the program.
QString appFontFamily();

// Registers the bundled Poppins files (regular to extra-bold) with the font
// database, once per process. Returns false when one of them could not be loaded.
bool loadAppFonts();

// Poppins first, then the colour emoji font, so that emoji in names and thumbnails
// are drawn in colour.
QStringList appFontFamilies();

// A Poppins font of `weight` (100 to 900) and `size` in logical pixels; fractional
// sizes are kept.
QFont appFont(int weight, qreal size);

} // namespace korvi::ui
