/*
 * Builds TextStyle values on top of appFont and applies them to widgets. po() makes the font and
 * adds absolute letter spacing when one is given; jk() and the named styles all go through it.
 * applyTo() sets the font and writes the one colour into the three palette roles that labels,
 * editors and buttons draw their text with.
 */
#include "ui/app_text.h"

#include "ui/app_fonts.h"

#include <QLabel>
#include <QWidget>

namespace korvi::ui {

void TextStyle::applyTo(QWidget *widget) const
{
    widget->setFont(font);
    // Copies the widget's current palette, so every role other than the three text roles keeps its
    // inherited value.
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

QLabel *styledLabel(const QString &text, const TextStyle &style, const QString &name)
{
    auto *label = new QLabel(text);
    style.applyTo(label);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

TextStyle AppText::po(int weight, qreal size, QColor color, std::optional<qreal> height,
                      std::optional<qreal> letterSpacing)
{
    QFont font = appFont(weight, size);
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return TextStyle{font, color, height};
}

TextStyle AppText::jk(int weight, qreal size, QColor color, std::optional<qreal> height,
                      std::optional<qreal> letterSpacing)
{
    return po(weight, size, color, height, letterSpacing);
}

TextStyle AppText::body()
{
    return po(500, 14, colors::bodyGrey);
}

TextStyle AppText::screenTitle()
{
    return po(700, 23, colors::ink, std::nullopt, -0.4);
}

} // namespace korvi::ui
