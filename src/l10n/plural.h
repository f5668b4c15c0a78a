#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace korvi::l10n {

// The forms of a message that takes a count. `zero` is empty for the messages
// that have no zero form; "%1" in a form stands for the count.
struct PluralForms
{
    QStringView zero;
    QStringView one;
    QStringView other;
};

// The form for `count`: the zero form for 0 when there is one, the one form for 1,
// then the French rule (0 and 1 take the one form, every other count, negative
// ones included, the other form).
QStringView selectPluralForm(qint64 count, const PluralForms &forms);

// The selected form with "%1" replaced by `countText` (the count as written).
QString pluralText(qint64 count, const PluralForms &forms, const QString &countText);

// As above with the count in plain decimal digits.
QString pluralText(qint64 count, const PluralForms &forms);

} // namespace korvi::l10n
