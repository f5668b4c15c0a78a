#include "l10n/plural.h"

namespace korvi::l10n {

QStringView selectPluralForm(qint64 count, const PluralForms &forms)
{
    if (count == 0 && !forms.zero.isEmpty())
        return forms.zero;
    // French: 0 and 1 are singular; there is no dual and no "many" form here.
    if (count == 0 || count == 1)
        return forms.one;
    return forms.other;
}

QString pluralText(qint64 count, const PluralForms &forms, const QString &countText)
{
    const QString form = selectPluralForm(count, forms).toString();
    // Forms without "%1" (the fixed one and zero forms) are returned as they stand.
    if (!form.contains(u"%1"))
        return form;
    return form.arg(countText);
}

QString pluralText(qint64 count, const PluralForms &forms)
{
    return pluralText(count, forms, QString::number(count));
}

} // namespace korvi::l10n
