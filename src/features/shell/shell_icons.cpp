/*
 * Substitutes the width for every "%W" in the icon text, so 1.9 becomes "1.9" and 2 becomes "2".
 */
#include "features/shell/shell_icons.h"

namespace korvi::shell::icons {

QByteArray withStroke(const char *icon, double width)
{
    return QByteArray(icon).replace("%W", QByteArray::number(width, 'g', 3));
}

} // namespace korvi::shell::icons
