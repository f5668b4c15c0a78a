/*
 * Builds the shared pieces of a list's placeholder: a centred column with no spacing, laid out on
 * its owner, and centred, wrapping title and message labels styled through AppText.
 */
#include "ui/list_state_parts.h"

#include "ui/app_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::ui {

QVBoxLayout *centredColumn(QWidget *owner, int margin)
{
    // Constructing the layout with `owner` installs it as the owner's layout, so the owner keeps
    // it.
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignCenter);
    return column;
}

QLabel *stateTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    AppText::po(800, 17).applyTo(label);
    return label;
}

QLabel *stateMessage(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    AppText::po(400, 13, colors::mutedGrey).applyTo(label);
    return label;
}

} // namespace korvi::ui
