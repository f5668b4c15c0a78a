/*
 * Styles the caption once, at construction; the bottom contents margin supplies the gap to the
 * field.
 */
#include "ui/auth_label.h"

#include "ui/app_text.h"

namespace korvi::ui {

AuthLabel::AuthLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    AppText::po(700, 13, colors::authLabel).applyTo(this);
    setContentsMargins(0, 0, 0, 7);
}

} // namespace korvi::ui
