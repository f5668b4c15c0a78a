/*
 * Factory functions for the small widgets of the product forms. Each one creates a new unparented
 * widget, styles it with a stylesheet whose $names ui::colors::css fills in, and applies an
 * AppText font. The caller places the widget in a layout, which gives it a parent.
 */
#include "features/products/product_form_widgets.h"

#include "ui/app_colors.h"
#include "ui/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace korvi::products::internal {

using namespace Qt::StringLiterals;

QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap)
{
    // Defers the styling to the kit's label and adds only word wrapping.
    QLabel *label = ui::styledLabel(text, style);
    label->setWordWrap(wrap);
    return label;
}

QLabel *caption(const QString &text)
{
    // A caption never wraps and is set in weight 700 at size 13.
    return styledLabel(text, ui::AppText::po(700, 13));
}

QLineEdit *textBox(const QString &hint, bool emphasised)
{
    auto *box = new QLineEdit;
    box->setPlaceholderText(hint);
    // 44 pixels of minimum height keeps every box an easy target to tap.
    box->setMinimumHeight(44);
    // Grey text when disabled: the palette's disabled text is faint grey already.
    box->setStyleSheet(
        // The emphasised box keeps a pale violet edge: the brand violet marks the box
        // that has the keyboard, and only that one.
        emphasised ? ui::colors::css(u"QLineEdit { background: $fieldGround; border: 1.5px solid $violetOutline;"
                                     " border-radius: 12px; padding: 0 12px; }"
                                     " QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s)
                   : ui::colors::css(u"QLineEdit { background: $fieldGround; border: 1px solid $line;"
                                     " border-radius: 12px; padding: 0 12px; }"
                                     " QLineEdit:focus { border: 1.5px solid $brandViolet; }"
                                     " QLineEdit:disabled { background: $disabledGround; color: $faintGrey; }"_s));
    // Emphasised boxes use weight 700 and the others 500, both at size 14.
    ui::AppText::po(emphasised ? 700 : 500, 14).applyTo(box);
    return box;
}

QToolButton *choiceTile(const QString &text, const QString &name)
{
    auto *tile = new QToolButton;
    tile->setText(text);
    tile->setObjectName(name);
    // Checkable so that the :checked rule below shows the chosen state; grouping tiles together is
    // left to the caller.
    tile->setCheckable(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tile->setStyleSheet(
        ui::colors::css(u"QToolButton { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 6px 10px; color: $ink; }"
                        " QToolButton:hover { background: $paleViolet; }"
                        " QToolButton:checked { background: $lightViolet; border: 1.5px solid $brandViolet; }"_s));
    return tile;
}

} // namespace korvi::products::internal
