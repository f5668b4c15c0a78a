#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QFont>
#include <optional>

class QLabel;
class QString;
class QWidget;

namespace korvi::ui {

// A text style: the font, its colour and, for texts of several lines, the line
// height as a multiple of the size.
struct TextStyle
{
    QFont font;
    QColor color;
    std::optional<qreal> height;

    // Gives `widget` this font and colour (its window text, text and button text).
    void applyTo(QWidget *widget) const;
};

// A new label showing `text` in `style`, named `name` when one is given.
QLabel *styledLabel(const QString &text, const TextStyle &style, const QString &name = {});

// The text styles of the screens.
class AppText final
{
public:
    AppText() = delete;

    // Poppins of `weight` (100 to 900) and `size` in logical pixels, in `color`
    // (ink by default), with the line height and letter spacing when given.
    static TextStyle po(int weight, qreal size, QColor color = colors::ink,
                        std::optional<qreal> height = std::nullopt,
                        std::optional<qreal> letterSpacing = std::nullopt);
    // The same as po().
    static TextStyle jk(int weight, qreal size, QColor color = colors::ink,
                        std::optional<qreal> height = std::nullopt,
                        std::optional<qreal> letterSpacing = std::nullopt);
    // Weight 500, 14, body grey.
    static TextStyle body();
    // Weight 700, 23, ink, letter spacing -0.4.
    static TextStyle screenTitle();
};

} // namespace korvi::ui
