#include "features/expenses/thousands_formatter.h"

#include "core/numeric/digit_groups.h"
#include "l10n/app_localizations.h"
#include "ui/number_field_check.h"

#include <QLineEdit>
#include <limits>
#include <memory>
#include <optional>

namespace korvi::expenses {

namespace {

// The digits of a text made only of ASCII digits and the spaces that group them, read
// as every amount box reads them (core::joinDigitGroups); none for any other text, which
// is left as typed for the amount check to refuse whole.
std::optional<QString> groupedDigits(const QString &text)
{
    const QString digits = core::joinDigitGroups(text);
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return digits;
}

// The digits as a number, none beyond the range of qint64.
std::optional<qint64> readDigits(const QString &digits)
{
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QString grouped(qint64 value)
{
    const QString digits = QString::number(value);
    QString text;
    text.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.append(QLatin1Char(' '));
        text.append(digits[i]);
    }
    return text;
}

} // namespace

EditingValue ThousandsFormatter::formatEditUpdate(const EditingValue &oldValue, const EditingValue &newValue)
{
    const std::optional<QString> digits = groupedDigits(newValue.text);
    if (!digits)
        return newValue;
    if (digits->isEmpty())
        return {};
    const std::optional<qint64> value = readDigits(*digits);
    if (!value)
        return oldValue;
    const QString text = grouped(*value);
    return {text, int(text.size())};
}

void ThousandsFormatter::attach(QLineEdit *field)
{
    // The text before the edit: what the field showed after its last change.
    auto shown = std::make_shared<QString>(field->text());
    // Read from the field: a change made inside textEdited is followed by a textChanged
    // that still carries the text from before it.
    QObject::connect(field, &QLineEdit::textChanged, field, [field, shown] { *shown = field->text(); });
    QObject::connect(field, &QLineEdit::textEdited, field, [field, shown](const QString &text) {
        const EditingValue before{*shown, int(shown->size())};
        const EditingValue after = formatEditUpdate(before, {text, field->cursorPosition()});
        if (after.text != text)
            field->setText(after.text);
        field->setCursorPosition(after.cursor);
    });
}

qint64 expenseAmountValue(const QString &text)
{
    return ui::readAmount(text).value_or(0);
}

QString expenseAmountError(const QString &text)
{
    if (const QString refusal = ui::optionalAmountFieldError(text); !refusal.isEmpty())
        return refusal;
    return expenseAmountValue(text) > 0 ? QString() : l10n::AppLocalizations::of().expenseFormAmountInvalid();
}

} // namespace korvi::expenses
