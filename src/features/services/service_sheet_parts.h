#pragma once

#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace korvi::services {

namespace internal {

// Why a price box's text is refused: blank is no price, any other text is read as every
// amount box reads it (ui::amountFieldError). Empty when it is accepted.
QString priceError(const QString &text);
// A line of red text under a field, named `name` and hidden while it has nothing to say;
// added to `column`.
QLabel *addFieldError(QVBoxLayout *column, const QString &name);
// Shows `message` in `error`, or hides it when the message is empty.
void showFieldError(QLabel *error, const QString &message);

// An outlined box under its caption, named `name`; the pair is added to `column`.
QLineEdit *addField(QVBoxLayout *column, const QString &caption, const QString &name, QWidget *holder = nullptr);
// Lays out a sheet: `body` scrolling when the window is short, then `button` named
// `name` across the sheet.
void layOutSheet(QWidget *sheet, QWidget *body, QPushButton *button, const QString &name);
// The bold title of a sheet.
QLabel *sheetTitle(const QString &text, const QString &name);

} // namespace internal

} // namespace korvi::services
