#pragma once

#include "ui/app_text.h"

#include <QString>
#include <exception>

class QLabel;
class QPushButton;
class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::ui {
class AuthField;
}

// Widgets and helpers that the sign-in, recovery, welcome and set-up screens share.
namespace korvi::auth::internal {

// A label in `style`, aligned and wrapped as asked (ui::styledLabel for one aligned
// left and not wrapped).
QLabel *styledLabel(const QString &text, const ui::TextStyle &style, Qt::Alignment alignment, bool wrap = false);

// A button drawn as a violet link.
QPushButton *linkButton(const QString &text);

// The program's logo (a shopping bag on the brand gradient), the title "Korvi+" and,
// when given, a subtitle under it, centred.
QWidget *logoHeader(const QString &subtitle = {});

// `content` scrolling inside the sign-in frame's card of `cardWidth` × `cardHeight`,
// filling `screen`.
void placeInAuthFrame(QWidget *screen, QWidget *content, int cardWidth, int cardHeight);

// A caption over its field, 7 apart.
QWidget *labelledField(const QString &caption, ui::AuthField *field);

// A sign-in field for PIN codes: digits only, at most six, hidden, spaced out.
ui::AuthField *pinField();

// An eye button at the end of `field` that shows or hides its text.
void addPasswordToggle(ui::AuthField *field);

// Whether the button looks and acts busy: dimmed to 60 % and inert.
void setDimmed(QPushButton *button, bool dimmed);

// Whether the hosted backend is configured: without it there is no cloud account to
// create, sign in to or recover a PIN with, and the program works on its own.
bool isBackendConfigured(app::AppContainer &container);

// Logs a failure that the user sees as a fixed French message.
void logFailure(const char *what, std::exception_ptr error);

} // namespace korvi::auth::internal
