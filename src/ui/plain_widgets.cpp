/*
 * Factory helpers that return unparented widgets, set up the same way across screens; adding one
 * to a layout gives it a parent. Error labels pair with showFieldError, and row buttons with
 * fitRowButton, called after their labels are added. setInert toggles a disabled, faded look.
 */
#include "ui/plain_widgets.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::ui {

QLabel *wrappedLabel(const QString &text, const TextStyle &style)
{
    QLabel *label = styledLabel(text, style);
    label->setWordWrap(true);
    return label;
}

QLabel *fieldErrorLabel(const QString &name)
{
    // Starts empty and hidden, so it takes no space until showFieldError gives it a message.
    QLabel *error = wrappedLabel(QString(), AppText::po(600, 12, colors::dangerRed));
    error->setObjectName(name);
    error->hide();
    return error;
}

void showFieldError(QLabel *error, const QString &message)
{
    error->setText(message);
    // An empty message both clears and hides the label, so the same call resets an error.
    error->setVisible(!message.isEmpty());
}

QPushButton *kindButton(const QString &text, const char *kind, const QString &name, int minimumHeight)
{
    auto *button = new QPushButton(text);
    if (!name.isEmpty())
        button->setObjectName(name);
    // The kind is stored as a dynamic property for the theme to style by.
    button->setProperty(buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    if (minimumHeight > 0)
        button->setMinimumHeight(minimumHeight);
    return button;
}

QLineEdit *searchField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->addAction(QIcon(AppIcon::pixmap(QByteArray(icons::search), 18, colors::mutedGrey)),
                     QLineEdit::LeadingPosition);
    field->setMinimumHeight(44);
    // colors::css fills in the $-named colours before the sheet is applied.
    field->setStyleSheet(colors::css(u"QLineEdit { background: $white; border: 1px solid $line;"
                                     " border-radius: 12px; padding: 0 8px; }"
                                     " QLineEdit:focus { border: 1.5px solid $brandViolet; }"));
    AppText::po(500, 14).applyTo(field);
    return field;
}

QPushButton *rowButton(const QString &name, const QString &styleSheet)
{
    auto *row = new QPushButton;
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setStyleSheet(styleSheet);
    return row;
}

void fitRowButton(QPushButton *row)
{
    // Labels stop taking the mouse, so a click on the row's text reaches the button itself.
    for (QLabel *label : row->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The minimum height comes from the layout's size hint at this moment, so the labels must
    // already be in place; a row without a layout keeps its height.
    if (row->layout())
        row->setMinimumHeight(row->layout()->sizeHint().height());
}

void setInert(QWidget *widget, bool inert)
{
    widget->setEnabled(!inert);
    if (!inert) {
        // Removing the effect lets Qt delete it and brings back full opacity.
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // An effect already set is left in place, so repeated calls do not stack faded layers.
    if (!widget->graphicsEffect()) {
        auto *faded = new QGraphicsOpacityEffect(widget);
        faded->setOpacity(0.5);
        widget->setGraphicsEffect(faded);
    }
}

} // namespace korvi::ui
