#include "core/format/ariary.h"

#include "core/format/digit_grouping.h"

namespace korvi::core {

QString Ariary::format(qint64 amount)
{
    // The magnitude is taken in unsigned arithmetic so that the most negative
    // value has one too.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : quint64(amount);
    QString text = internal::groupDigits(QString::number(magnitude));
    if (amount < 0)
        text.prepend(QLatin1Char('-'));
    text += QLatin1String(" Ar");
    return text;
}

QString Ariary::formatTakenOff(qint64 amount)
{
    return QStringLiteral("\u2212 ") + format(amount);
}

} // namespace korvi::core
