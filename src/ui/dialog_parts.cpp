/*
 * Builds the shared dialog pieces, each made without a parent for the caller's layout to adopt.
 */
#include "ui/dialog_parts.h"

#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace korvi::ui {

QLabel *dialogTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    AppText::po(800, 18).applyTo(label);
    return label;
}

QLabel *dialogMessage(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    AppText::body().applyTo(label);
    // An empty message hides its label, so it takes no room in the dialog.
    label->setVisible(!text.isEmpty());
    return label;
}

QPushButton *themedButton(const QString &text, const char *kind)
{
    auto *button = new QPushButton(text);
    // The theme chooses the button's look by this property's value.
    button->setProperty(buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The stretch pushes both buttons to the right edge.
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(confirm);
    return row;
}

} // namespace korvi::ui
