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
// shows as "1 234 567". Only ASCII digits stay, leading zeros go, and the caret ends
// after the last digit whatever the edit.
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

// The whole Ariary an amount text stands for: its ASCII digits read as one number;
// 0 when there are none or they go beyond a signed 64-bit integer.
qint64 expenseAmountValue(const QString &text);

} // namespace korvi::expenses
