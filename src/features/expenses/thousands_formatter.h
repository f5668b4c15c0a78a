#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;

namespace korvi::expenses {

// The text of a field and where its caret stands.
struct EditingValue
{
    QString text{};
    int cursor = 0;

    bool operator==(const EditingValue &other) const = default;
};

// Groups the digits of an amount field by thousands while it is typed: "1234567"
// shows as "1 234 567". Leading zeros go and the caret ends after the last digit
// whatever the edit. A text with anything but ASCII digits and spaces is left as typed,
// for the amount check to refuse whole rather than read as other digits.
class ThousandsFormatter
{
public:
    // The value to show once an edit turned `oldValue` into `newValue`. Digits beyond
    // what a signed 64-bit amount holds are refused: the old value stays.
    static EditingValue formatEditUpdate(const EditingValue &oldValue, const EditingValue &newValue);

    // Formats every edit the user makes in `field` (typing, pasting, deleting); text
    // that the program sets stays as it is until the next edit.
    static void attach(QLineEdit *field);
};

// The whole Ariary an amount text stands for, read as every amount box reads it
// (ui::readAmount); 0 for any other text.
qint64 expenseAmountValue(const QString &text);

// Why an expense cannot be saved with that amount text: not a whole amount within the
// bound (ui::amountFieldError), or not above 0; empty when it can.
QString expenseAmountError(const QString &text);

} // namespace korvi::expenses
