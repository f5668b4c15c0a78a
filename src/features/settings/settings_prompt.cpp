#include "features/settings/settings_prompt.h"

#include "l10n/app_localizations.h"
#include "ui/field_input.h"
#include "ui/number_field_check.h"
#include "ui/text_input_dialog.h"

#include <QLineEdit>
#include <QPromise>
#include <QRegularExpressionValidator>
#include <functional>
#include <memory>

namespace korvi::settings {

namespace {

// The characters a kind of input lets in; none for plain text and for whole numbers,
// which are checked whole rather than filtered into other digits.
QString allowedPattern(PromptInput input)
{
    return input == PromptInput::decimal ? QStringLiteral("[0-9 ]*([.,][0-9]*)? *%?") : QString();
}

// The message under the field for a whole number that the setting cannot take.
std::function<QString(const QString &)> wholeNumberCheck(PromptInput input)
{
    switch (input) {
    case PromptInput::optionalAmount:
        // A blank answer clears the value.
        return ui::optionalAmountFieldError;
    case PromptInput::quantity:
        return ui::quantityFieldError;
    case PromptInput::text:
    case PromptInput::phone:
    case PromptInput::decimal:
        break;
    }
    return {};
}

} // namespace

QFuture<std::optional<QString>> promptSetting(QWidget *parent, const QString &title, const QString &initialText,
                                              PromptInput input)
{
    ui::TextInputDialog::Options options;
    options.title = title;
    options.initialText = initialText;
    options.confirmLabel = l10n::AppLocalizations::of().settingsSave();
    // An empty text is an answer: it clears an optional value.
    options.required = false;
    options.check = wholeNumberCheck(input);
    auto *dialog = new ui::TextInputDialog(options, parent);
    dialog->setObjectName(QStringLiteral("settings-prompt"));
    dialog->lineEdit()->setObjectName(QStringLiteral("settings-prompt-field"));
    if (const QString pattern = allowedPattern(input); !pattern.isEmpty()) {
        dialog->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(pattern), dialog->lineEdit()));
    }
    if (input == PromptInput::phone)
        ui::acceptPhoneNumber(dialog->lineEdit());
    else if (input == PromptInput::optionalAmount || input == PromptInput::quantity)
        dialog->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    else if (input == PromptInput::decimal)
        dialog->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    QObject::connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        promise->addResult(code == QDialog::Accepted ? std::optional<QString>(dialog->text()) : std::nullopt);
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->lineEdit()->setFocus();
    dialog->lineEdit()->selectAll();
    return promise->future();
}

} // namespace korvi::settings
