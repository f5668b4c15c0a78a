#pragma once

class QLineEdit;

// What a text field lets the user type, for the kinds of fields the forms share.
namespace korvi::ui {

// Starts each word with a capital letter as the user types (a name): a lower-case
// letter typed or pasted at the start of the text or after a space becomes upper
// case. The cursor stays where it was and deleting is left alone.
void capitalizeWords(QLineEdit *field);

// Lets the field hold only what a phone number holds: digits, spaces and one "+" at
// the start. Text set by the program (a stored number) is shown as it is.
void acceptPhoneNumber(QLineEdit *field);

} // namespace korvi::ui
